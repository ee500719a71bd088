#pragma once

#include <utility>

namespace range
{

// Copies every element of `range`, in order, to `out`; returns `out`.
template <typename Range, typename OutputIterator>
OutputIterator copy(Range&& range, OutputIterator out)
{
    for (auto&& element : std::forward<Range>(range))
    {
        *out = element;
        ++out;
    }
    return out;
}

} // namespace range
