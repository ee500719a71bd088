#pragma once

// The localisation store: every text the game shows, by key, in the
// player's language.
//
//     const auto text = i18n::s.get("core.item.stacked", item, item->number);
//
// The texts live in the Lua environment of the localisation manager
// (lua::I18NManager), filled from the locale files of the loaded mods; the
// store forwards each lookup there. A key without a text gives the marker
// "<Unknown ID: key>" (or nothing, from the optional forms).
//
// A text whose Lua side fails while it is built (a failing locale function,
// a call of a function nobody registered) must not end the running game:
// the lookups of `i18n::s` log the error and answer as for a missing text.
// Scripts want to see their errors instead: the Lua I18N module looks up
// through `i18n::s.raising()`, whose lookups let the `lua::Error` through.
//
// This header stays light: arguments are packed into a small array of
// views and handed to the implementation, which alone sees Lua.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "lua_env/binding/fwd.hpp"

namespace quarn
{
class Character;
class Item;
namespace eobject
{
template <typename T>
class Ref;
} // namespace eobject
} // namespace quarn



namespace quarn::i18n
{

/// One lookup of a list looked up at once, without arguments: the key, and
/// the position in the list of an earlier lookup that must have given no
/// text for this one to be made (-1: made always).
struct ListedLookup
{
    std::string key;
    int after_missing = -1;
};

/// The texts of the lookups, in their order, as `s.get_optional(key)` gives
/// them one at a time (a text that fails to be built is logged and shows as
/// missing), in few calls into Lua; nothing for a lookup not made.
std::vector<std::optional<std::string>>
get_optional_many(const std::vector<ListedLookup>& lookups);

/// The number of the last get_optional_many, unique in the program's run
/// (0: none, or no Lua).
std::uint64_t last_listed_lookup();

/// Whether get_optional_many, called again with the lookups of the call
/// numbered `call`, would give its texts again: that call is still the last
/// one, and the texts it gave were all plain entries (or none) of the
/// kernel's lookup, with no text added since.
bool listed_lookup_would_repeat(std::uint64_t call);


namespace detail
{

/// One lookup argument, viewed for the duration of the lookup (the caller's
/// value outlives it).
class Arg
{
public:
    enum class Kind
    {
        integer,
        unsigned_integer,
        string,
        character,
        item,
        lua_value,
    };

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
             !std::is_same_v<T, char>)
    Arg(T value) noexcept
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t))
        {
            _kind = Kind::unsigned_integer;
            _unsigned = value;
        }
        else
        {
            _kind = Kind::integer;
            _integer = static_cast<std::int64_t>(value);
        }
    }

    Arg(const std::string& value) noexcept
        : _kind(Kind::string)
        , _string(value)
    {
    }
    Arg(std::string_view value) noexcept
        : _kind(Kind::string)
        , _string(value)
    {
    }
    Arg(const char* value) noexcept
        : _kind(Kind::string)
        , _string(value)
    {
    }
    Arg(const Character& value) noexcept
        : _kind(Kind::character)
        , _pointer(&value)
    {
    }
    Arg(const eobject::Ref<Item>& value) noexcept
        : _kind(Kind::item)
        , _pointer(&value)
    {
    }
    Arg(const lua::Object& value) noexcept
        : _kind(Kind::lua_value)
        , _pointer(&value)
    {
    }

    Kind kind() const noexcept
    {
        return _kind;
    }
    std::int64_t integer() const noexcept
    {
        return _integer;
    }
    std::uint64_t unsigned_integer() const noexcept
    {
        return _unsigned;
    }
    std::string_view string() const noexcept
    {
        return _string;
    }
    const Character& character() const noexcept
    {
        return *static_cast<const Character*>(_pointer);
    }
    const eobject::Ref<Item>& item() const noexcept
    {
        return *static_cast<const eobject::Ref<Item>*>(_pointer);
    }
    const lua::Object& lua_value() const noexcept
    {
        return *static_cast<const lua::Object*>(_pointer);
    }

private:
    Kind _kind;
    union
    {
        std::int64_t _integer;
        std::uint64_t _unsigned;
        const void* _pointer;
    };
    std::string_view _string;
};

using Args = std::span<const Arg>;

template <class... A>
std::array<Arg, sizeof...(A)> pack(const A&... args)
{
    return {Arg(args)...};
}

/// What a lookup does when the Lua side fails while building a text.
enum class OnLuaError
{
    log_and_mark,
    raise,
};

std::optional<std::string>
get_optional(const std::string& key, Args args, OnLuaError on_error);

std::optional<std::string>
get_data_text_optional(const std::string& key, OnLuaError on_error);

/// "<Unknown ID: key>".
std::string missing_text(std::string_view key);

/// key + "._" + index.
std::string enum_key(const std::string& key, int index);

/// key + "._" + index + "." + property.
std::string enum_property_key(
    const std::string& key,
    const std::string& property,
    int index);

/// prototype + "#" + id + "." + property.
std::string data_text_key(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property);


/// The typed lookups, with their answer to Lua failures fixed.
template <OnLuaError on_error>
class Lookups
{
public:
    /// The text of `key` formatted with the arguments, or "<Unknown ID:
    /// key>".
    template <class... A>
    std::string get(const std::string& key, const A&... args) const
    {
        if (auto text = get_optional(key, args...))
        {
            return std::move(*text);
        }
        return missing_text(key);
    }

    /// The text of `key` formatted with the arguments, or nothing.
    template <class... A>
    std::optional<std::string>
    get_optional(const std::string& key, const A&... args) const
    {
        const auto packed = pack(args...);
        return detail::get_optional(key, packed, on_error);
    }

    /// Entry `index` of the enumerated texts under `key` ("key._index").
    template <class... A>
    std::string get_enum(const std::string& key, int index, const A&... args)
        const
    {
        return get(enum_key(key, index), args...);
    }

    template <class... A>
    std::optional<std::string> get_enum_optional(
        const std::string& key,
        int index,
        const A&... args) const
    {
        return get_optional(enum_key(key, index), args...);
    }

    /// Text `property` of entry `index` under `key`
    /// ("key._index.property").
    template <class... A>
    std::string get_enum_property(
        const std::string& key,
        const std::string& property,
        int index,
        const A&... args) const
    {
        return get(enum_property_key(key, property, index), args...);
    }

    template <class... A>
    std::optional<std::string> get_enum_property_optional(
        const std::string& key,
        const std::string& property,
        int index,
        const A&... args) const
    {
        return get_optional(enum_property_key(key, property, index), args...);
    }

    /// Text `property` of the data entry `instance_id` of the prototype
    /// `prototype_id` ("prototype#instance.property"). The interned data
    /// ids pass as their text.
    std::string get_data_text(
        const std::string& prototype_id,
        const std::string& instance_id,
        const std::string& property) const
    {
        if (auto text =
                get_data_text_optional(prototype_id, instance_id, property))
        {
            return std::move(*text);
        }
        return missing_text(data_text_key(prototype_id, instance_id, property));
    }

    std::optional<std::string> get_data_text_optional(
        const std::string& prototype_id,
        const std::string& instance_id,
        const std::string& property) const
    {
        return detail::get_data_text_optional(
            data_text_key(prototype_id, instance_id, property), on_error);
    }
};

} // namespace detail



/// The lookups for scripts: a Lua failure while a text is built is thrown
/// as `lua::Error`, to travel back to the calling script.
using RaisingStore = detail::Lookups<detail::OnLuaError::raise>;


class Store : public detail::Lookups<detail::OnLuaError::log_and_mark>
{
public:
    /// Loads the locale files of every loaded mod, in load order, for the
    /// configured language. The first failing file stops it with
    /// std::runtime_error.
    void init() const;

    /// Runs a locale text given as a string for the loaded mod `mod_id`.
    void load_from_string(const std::string& code, const std::string& mod_id)
        const;

    const RaisingStore& raising() const noexcept
    {
        static constexpr RaisingStore lookups{};
        return lookups;
    }
};

inline constexpr Store s{};



/// A single space in English, nothing in Japanese: put where English
/// separates two words that Japanese writes together.
std::string space_if_needed();

} // namespace quarn::i18n
