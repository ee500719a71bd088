#pragma once

#include <cstddef>
#include <string>

namespace lib
{

// Orders strings the way people expect names with numbers in them to be
// ordered: "item2" before "item10". The strings are compared chunk by chunk,
// a chunk being a maximal run of ASCII digits or of other bytes; two digit
// chunks compare as unsigned numbers (fewer digits is smaller, leading zeros
// count as digits), any other pair as strings. When every chunk compared is
// equal, the shorter string comes first. A strict weak ordering, usable with
// std::sort and ordered sets.
template <typename String>
struct basic_natural_order_comparator
{
    bool operator()(const String& a, const String& b) const
    {
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < a.size() && j < b.size())
        {
            const auto ca = _get_chunk(a, i);
            const auto cb = _get_chunk(b, j);
            if (_is_digit(ca[0]) && _is_digit(cb[0]))
            {
                if (ca.size() != cb.size())
                {
                    return ca.size() < cb.size();
                }
                if (ca != cb)
                {
                    return ca < cb;
                }
            }
            else if (ca != cb)
            {
                return ca < cb;
            }
            i += ca.size();
            j += cb.size();
        }
        return a.size() < b.size();
    }

    // The chunk of `s` that starts at byte `pos` (`pos` < size of `s`).
    String _get_chunk(const String& s, std::size_t pos) const
    {
        const bool digits = _is_digit(s[pos]);
        std::size_t end = pos + 1;
        while (end < s.size() && _is_digit(s[end]) == digits)
        {
            ++end;
        }
        return s.substr(pos, end - pos);
    }

private:
    template <typename Char>
    static bool _is_digit(Char c)
    {
        return c >= Char('0') && c <= Char('9');
    }
};

extern template struct basic_natural_order_comparator<std::string>;

} // namespace lib
