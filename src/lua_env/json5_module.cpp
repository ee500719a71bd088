/*
 * Converts between JSON5 text and Lua values in both directions. Parsing first reads the text into
 * a json5::value tree, which push_lua_value then rebuilds on the Lua stack. Writing goes the other
 * way: ToJson5 copies the Lua value into a tree, the options are read from their table, and the
 * printer turns the tree into text. The helpers hand values over on the Lua stack, so what each
 * one leaves there matters to its caller. Their failures are C++ exceptions, and an error from a
 * script's __len is turned into one as well.
 */
#include "lua_env/json5_module.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/json5.hpp"

namespace quarn::lua::api::modules::module_JSON5
{

namespace
{

constexpr const char* invalid_type_text = "JSON5.stringify(): invalid type";

// lua_checkstack reports a full stack through its result instead of raising a Lua error; throwing
// here lets the C++ objects of the nested calls be destroyed.
void ensure_stack(lua_State* L, int slots)
{
    if (!lua_checkstack(L, slots))
        throw std::runtime_error{"JSON5: Lua stack overflow"};
}

/// Pushes the Lua form of `v`; a null pushes nil.
void push_lua_value(lua_State* L, const json5::value& v)
{
    // Asked for again at each level of recursion: an object keeps its table and the current key on
    // the stack while the member is pushed above them, so the need grows with the nesting of the
    // text.
    ensure_stack(L, 4);
    switch (v.get_type())
    {
    case json5::value_type::null: lua_pushnil(L); break;
    case json5::value_type::boolean:
        lua_pushboolean(L, v.get<json5::boolean_type>());
        break;
    case json5::value_type::integer:
        lua_pushinteger(L, static_cast<lua_Integer>(v.get<json5::integer_type>()));
        break;
    case json5::value_type::number:
        lua_pushnumber(L, v.get<json5::number_type>());
        break;
    case json5::value_type::string:
    {
        const auto& s = v.get<json5::string_type>();
        lua_pushlstring(L, s.data(), s.size());
        break;
    }
    case json5::value_type::array:
    {
        const auto& a = v.get<json5::array_type>();
        lua_createtable(L, static_cast<int>(a.size()), 0);
        // `n` counts stored elements, not positions: [1, null, 3] becomes {1, 3}. Storing nil
        // instead would leave a hole and make the table's length unreliable.
        lua_Integer n = 0;
        for (const auto& element : a)
        {
            if (element.is_null())
                continue; // later elements close up
            push_lua_value(L, element);
            lua_rawseti(L, -2, ++n);
        }
        break;
    }
    case json5::value_type::object:
    {
        const auto& o = v.get<json5::object_type>();
        lua_createtable(L, 0, static_cast<int>(o.size()));
        for (const auto& [key, member] : o)
        {
            // To Lua a nil field and an absent key are the same, so {a: null} becomes an empty
            // table.
            if (member.is_null())
                continue;
            lua_pushlstring(L, key.data(), key.size());
            push_lua_value(L, member);
            lua_rawset(L, -3);
        }
        break;
    }
    }
}

// Called through lua_pcall by table_length: lua_len may run a script's __len, and an error raised
// there unprotected would leave the conversion without passing through its C++ error handling.
int call_len(lua_State* L)
{
    lua_len(L, 1);
    return 1;
}

/// The length operator on the table at `index`, its __len run under
/// protection.
lua_Integer table_length(lua_State* L, int index)
{
    // Without the metafield nothing has been pushed, so there is nothing to pop, and the raw
    // length cannot run script code.
    if (luaL_getmetafield(L, index, "__len") == LUA_TNIL)
        return static_cast<lua_Integer>(lua_rawlen(L, index));
    lua_pop(L, 1);
    ensure_stack(L, 3);
    lua_pushcfunction(L, &call_len);
    lua_pushvalue(L, index);
    if (lua_pcall(L, 1, 1, 0) != LUA_OK)
    {
        // Copied before the pop, since Lua may free the string once it is off the stack.
        std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "error in __len";
        lua_pop(L, 1);
        throw std::runtime_error{message};
    }
    int isnum = 0;
    // An integral float passes, so a __len that returns 3.0 counts as 3, while 2.5 or nil throws.
    const lua_Integer n = lua_tointegerx(L, -1, &isnum);
    lua_pop(L, 1);
    if (!isnum)
        throw std::runtime_error{"object length is not an integer"};
    return n;
}

class ToJson5
{
public:
    explicit ToJson5(lua_State* L)
        : _L(L)
    {
    }

    json5::value convert(int index)
    {
        // Made absolute because nested conversions push onto the stack, after which an index such
        // as -1 would name another value.
        index = lua_absindex(_L, index);
        switch (lua_type(_L, index))
        {
        case LUA_TNIL:
        case LUA_TNONE: return json5::value{};
        case LUA_TBOOLEAN: return json5::value{lua_toboolean(_L, index) != 0};
        case LUA_TNUMBER: return number(index);
        case LUA_TSTRING:
        {
            std::size_t len = 0;
            const char* s = lua_tolstring(_L, index, &len);
            return json5::value{std::string(s, len)};
        }
        case LUA_TTABLE: return table(index);
        default: throw std::runtime_error{invalid_type_text};
        }
    }

private:
    json5::value number(int index)
    {
        if (lua_isinteger(_L, index))
            return json5::value{static_cast<json5::integer_type>(lua_tointeger(_L, index))};
        // The upper bound below is exclusive: 9223372036854775808.0 is one past the largest 64-bit
        // integer, and casting it would be undefined. So 3.0 becomes the integer 3, while 2.5,
        // infinity and NaN stay floating point.
        const lua_Number d = lua_tonumber(_L, index);
        // Integral floats within the 64-bit range print as integers.
        if (std::isfinite(d) && d == std::floor(d) && d >= -9223372036854775808.0 &&
            d < 9223372036854775808.0)
        {
            return json5::value{static_cast<json5::integer_type>(d)};
        }
        return json5::value{static_cast<json5::number_type>(d)};
    }

    // A positive length makes an array, and the other keys are dropped: {10, 20, x = 1} gives [10,
    // 20]. With any other length the pairs make an object, so an empty table becomes an empty
    // object, not an empty array.
    json5::value table(int index)
    {
        // `_open` is the path of tables from the outermost one down to here. A table used twice
        // side by side is accepted, since it is taken off once converted; only one met inside
        // itself throws.
        const void* identity = lua_topointer(_L, index);
        for (const void* open : _open)
        {
            if (open == identity)
                throw std::runtime_error{"JSON5.stringify(): the table contains itself"};
        }
        if (_open.size() >= json5::detail::max_nesting_depth)
            throw std::runtime_error{"JSON5.stringify(): nested too deeply"};
        _open.push_back(identity);
        ensure_stack(_L, 4);

        json5::value result;
        const lua_Integer length = table_length(_L, index);
        if (length > 0)
        {
            json5::array_type array;
            for (lua_Integer i = 1; i <= length; ++i)
            {
                // Read raw, so __index is not consulted. A slot without a value becomes null: a
                // __len of 3 on {1} gives [1, null, null].
                lua_rawgeti(_L, index, i);
                array.push_back(convert(-1));
                lua_pop(_L, 1);
            }
            result = json5::value{std::move(array)};
        }
        else
        {
            // The pairs come in the table's own order; they are sorted
            // once at the end, not moved along the map for each one.
            json5::object_type::sequence_type members;
            lua_pushnil(_L);
            while (lua_next(_L, index) != 0)
            {
                auto member = convert(-1);
                // The key as text: a string as it is, a number in Lua's
                // text form (the key itself left alone for `next`),
                // anything else empty.
                members.emplace_back(lua::detail::string_of(_L, -2), std::move(member));
                // Pops the value alone; lua_next needs the key on top to find the next pair.
                lua_pop(_L, 1);
            }
            // The first pair met with a key text wins.
            std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
                return a.first < b.first;
            });
            // The stable sort left pairs of equal text in the order met, so the first of them is
            // kept. The keys -5 and "-5" differ in Lua but share one text, and only one survives.
            // adopt_sequence depends on members being sorted and free of duplicates.
            const auto kept = std::unique(members.begin(), members.end(), [](const auto& a, const auto& b) {
                return a.first == b.first;
            });
            members.erase(kept, members.end());
            json5::object_type object;
            object.adopt_sequence(boost::container::ordered_unique_range, std::move(members));
            result = json5::value{std::move(object)};
        }
        // Not reached when a nested conversion throws, so a converter that threw must not be used
        // again; JSON5_stringify makes a new one for each call.
        _open.pop_back();
        return result;
    }

    lua_State* _L;
    std::vector<const void*> _open; // the tables being converted
};

/// The option of that key when it has the Lua type `type`.
bool option_of_type(lua_State* L, int options, const char* key, int type)
{
    // An index of 0 stands for no options table. On true the value stays on top of the stack for
    // the caller to pop; on false the stack is as it was.
    if (options == 0)
        return false;
    lua_pushstring(L, key);
    if (lua_rawget(L, options) == type)
        return true;
    lua_pop(L, 1);
    return false;
}

bool boolean_option(lua_State* L, int options, const char* key, bool fallback)
{
    // Nothing is coerced: a number or the string "true" counts as missing and gives the fallback.
    if (!option_of_type(L, options, key, LUA_TBOOLEAN))
        return fallback;
    const bool value = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return value;
}

bool is_nonempty_container(const json5::value& v)
{
    if (v.is_array())
        return !v.get<json5::array_type>().empty();
    if (v.is_object())
        return !v.get<json5::object_type>().empty();
    return false;
}

} // namespace



std::tuple<Object, std::optional<std::string>> JSON5_parse(
    const std::string& text,
    ThisState state)
{
    json5::value parsed;
    try
    {
        parsed = json5::parse(text);
    }
    catch (const json5::syntax_error& e)
    {
        // The message is what tells a failure from the valid text null, whose value is nil too.
        return {Object{}, std::string{e.what()}};
    }
    lua_State* L = state;
    push_lua_value(L, parsed);
    return {Object::pop_from(L), std::nullopt};
}



std::string JSON5_stringify(const Object& value, const Object& options)
{
    lua_State* L = value.lua_state();
    if (!L)
        L = options.lua_state();
    if (!L)
        return json5::stringify(json5::value{});
    const int top = lua_gettop(L);
    detail::StackRestore restore{L, top};

    ensure_stack(L, 4);
    value.push(L);
    // The tree is complete before any option is read, so a value that cannot be converted throws
    // whatever the options say.
    const auto converted = ToJson5{L}.convert(-1);

    int opts = 0;
    if (options.get_type() == Type::table)
    {
        options.push(L);
        // An absolute index, still right while option keys and values are pushed above the table.
        opts = lua_gettop(L);
    }
    json5::stringify_options o;
    o.prettify = boolean_option(L, opts, "prettify", false);
    int indentation = 2;
    if (option_of_type(L, opts, "indentation_width", LUA_TNUMBER))
    {
        indentation = lua::detail::to_integer<int>(L, -1);
        lua_pop(L, 1);
    }
    o.insert_trailing_comma = boolean_option(L, opts, "insert_trailing_comma", false);
    o.unquote_key = boolean_option(L, opts, "unquote_key", false);
    o.sort_by_key = boolean_option(L, opts, "sort_by_key", false);
    if (option_of_type(L, opts, "line_ending", LUA_TSTRING))
    {
        // The match is exact: any other string, "lf" included, selects CRLF. Without the option
        // the default of `o` stands.
        o.line_ending = std::string{lua_tostring(L, -1)} == "LF"
            ? json5::line_ending_type::lf
            : json5::line_ending_type::crlf;
        lua_pop(L, 1);
    }

    // A width of -1 throws only where it would be used, that is, when prettifying a container with
    // content. Otherwise it becomes 0, because the cast to std::size_t below would turn it into a
    // huge width.
    if (indentation < 0)
    {
        // Nothing can be indented by a negative width.
        if (o.prettify && is_nonempty_container(converted))
            throw std::runtime_error{"JSON5.stringify(): negative indentation width"};
        indentation = 0;
    }
    o.indentation_width = static_cast<std::size_t>(indentation);
    return json5::detail::pretty_printer{o}.stringify(converted);
}



void bind(const Table& module)
{
    module.set_function("parse", overload(&JSON5_parse));
    module.set_function("stringify", overload(&JSON5_stringify));
}

} // namespace quarn::lua::api::modules::module_JSON5
