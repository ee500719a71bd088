#pragma once

// Interned text ids of data: `data::PrototypeId` names a kind of data
// ("core.chara"), `data::InstanceId` one entry ("core.chicken"). Every text
// is stored once for the whole run, so ids are one pointer wide, compare and
// hash in constant time and are passed by value.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace quarn::data
{

namespace detail
{
/// The one stored copy of `text`; the same address for equal texts, valid
/// until the program ends.
const std::string* intern(std::string_view text);

/// The stored empty text.
const std::string* interned_empty();
} // namespace detail



template <class Tag>
class InternedId
{
public:
    /// The empty id.
    InternedId() noexcept
        : _text(detail::interned_empty())
    {
    }

    InternedId(std::string_view text)
        : _text(detail::intern(text))
    {
    }
    InternedId(const std::string& text)
        : _text(detail::intern(text))
    {
    }
    InternedId(const char* text)
        : _text(detail::intern(text))
    {
    }

    const std::string& get() const noexcept
    {
        return *_text;
    }

    operator const std::string&() const noexcept
    {
        return *_text;
    }

    bool empty() const noexcept
    {
        return _text->empty();
    }

    friend bool operator==(InternedId a, InternedId b) noexcept
    {
        return a._text == b._text;
    }

    /// Orders by text, for sorted output.
    friend bool operator<(InternedId a, InternedId b) noexcept
    {
        return *a._text < *b._text;
    }

    friend std::ostream& operator<<(std::ostream& out, InternedId id)
    {
        return out << *id._text;
    }

    std::size_t hash() const noexcept
    {
        return std::hash<const void*>{}(_text);
    }

private:
    const std::string* _text;
};

struct PrototypeIdTag;
struct InstanceIdTag;

using PrototypeId = InternedId<PrototypeIdTag>;
using InstanceId = InternedId<InstanceIdTag>;

} // namespace quarn::data



template <class Tag>
struct std::hash<quarn::data::InternedId<Tag>>
{
    std::size_t operator()(quarn::data::InternedId<Tag> id) const noexcept
    {
        return id.hash();
    }
};
