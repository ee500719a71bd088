/*
 * Keeps Lua values reachable from C++ through registry slots and carries errors between the two
 * languages. A Reference owns one slot (none for nil) and a hold on its state's token, which tells
 * whether the state is still open. Table methods push the referenced value, work on it there and
 * bring the stack back to its height, while a Result leaves its values on the stack from _base up
 * and takes them out later. Lookups and lengths that may run metamethods go through lua_pcall;
 * pop_call_error turns a failure into an Error holding the Lua value, and push_current_exception
 * turns a C++ exception back into a Lua value.
 */
#include "lua_env/binding/reference.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <typeinfo>

#include "lua_env/binding/convert.hpp"

#if defined(__GNUC__) || defined(__clang__)
#include <cxxabi.h>
#define QUARN_LUA_HAS_CXXABI 1
#endif

namespace quarn::lua
{

const char* type_name(Type type)
{
    switch (type)
    {
    case Type::none: return "no value";
    case Type::nil: return "nil";
    case Type::boolean: return "boolean";
    case Type::light_userdata: return "light userdata";
    case Type::integer: return "integer";
    case Type::number: return "number";
    case Type::string: return "string";
    case Type::table: return "table";
    case Type::function: return "function";
    case Type::userdata: return "userdata";
    case Type::thread: return "thread";
    }
    // Reached only by a value that is none of the enumerators, so the result is never null.
    return "?";
}


// ---- Reference ------------------------------------------------------------

Reference::Reference(lua_State* L, int index)
{
    // Checked before anything is pushed: without a live token the destructor could not tell
    // whether the slot may still be released.
    detail::StateToken* token = detail::token_of(L);
    if (!token || !token->alive())
        throw Error("reference to a value of a state not made by the binding layer");
    // luaL_ref pops what it stores, so it gets a copy and the caller's value stays at index. For
    // nil it takes no slot and returns LUA_REFNIL.
    lua_pushvalue(L, index);
    _ref = luaL_ref(L, LUA_REGISTRYINDEX);
    _token = token;
    _token->retain();
}

Reference Reference::pop_from(lua_State* L)
{
    Reference r{L, -1};
    lua_pop(L, 1);
    return r;
}

// Gives the copy a slot of its own. Sharing the number would make two destructors release one
// slot, which Lua may have handed to another value in between. From a closed state nothing is
// copied.
Reference::Reference(const Reference& other)
{
    if (other.state_alive())
    {
        lua_State* L = other._token->L;
        // These two numbers stand for no slot, so there is nothing to fetch from the registry.
        if (other._ref == LUA_REFNIL || other._ref == LUA_NOREF)
        {
            _ref = other._ref;
        }
        else
        {
            lua_rawgeti(L, LUA_REGISTRYINDEX, other._ref);
            _ref = luaL_ref(L, LUA_REGISTRYINDEX);
        }
        _token = other._token;
        _token->retain();
    }
}

Reference::Reference(Reference&& other) noexcept
    : _token(other._token)
    , _ref(other._ref)
{
    other._token = nullptr;
    other._ref = LUA_NOREF;
}

Reference& Reference::operator=(const Reference& other)
{
    if (this != &other)
    {
        // The new slot is made before the old one is released, so a copy that throws leaves this
        // object as it was.
        Reference copy{other};
        *this = std::move(copy);
    }
    return *this;
}

Reference& Reference::operator=(Reference&& other) noexcept
{
    // On self-assignment reset() would release the very value that is to be kept.
    if (this != &other)
    {
        reset();
        _token = other._token;
        _ref = other._ref;
        other._token = nullptr;
        other._ref = LUA_NOREF;
    }
    return *this;
}

Reference::~Reference()
{
    reset();
}

// Can be called repeatedly: the first call clears _token, and later ones find nothing to release.
void Reference::reset() noexcept
{
    if (_token)
    {
        // Once the state is closed its registry is gone, so the slot is left alone; the hold on
        // the token is still given back, to match the retain() of the constructors.
        if (_token->alive() && _ref != LUA_REFNIL && _ref != LUA_NOREF)
            luaL_unref(_token->L, LUA_REGISTRYINDEX, _ref);
        _token->release();
        _token = nullptr;
    }
    _ref = LUA_NOREF;
}

// Tells two kinds of empty reference apart: one without a token, such as a moved-from one, stands
// for nil, while one whose state has closed is an error.
void Reference::push_nil_or_throw(lua_State* L) const
{
    if (_token && !_token->alive())
        throw Error("use of a value of a closed Lua state");
    lua_pushnil(L);
}

Type Reference::get_type() const
{
    lua_State* L = lua_state();
    if (!L || _ref == LUA_NOREF || _ref == LUA_REFNIL)
        return Type::nil;
    push(L);
    const Type t = detail::type_at(L, -1);
    lua_pop(L, 1);
    return t;
}

bool Reference::is_callable() const
{
    lua_State* L = lua_state();
    if (!L)
        return false;
    push(L);
    const bool result = detail::is_callable(L, -1);
    lua_pop(L, 1);
    return result;
}

std::optional<std::string> Reference::string_value() const
{
    lua_State* L = lua_state();
    if (!L)
        return std::nullopt;
    push(L);
    std::optional<std::string> result;
    // Tested first because lua_tolstring would convert a number too; here a number gives no value.
    if (lua_type(L, -1) == LUA_TSTRING)
    {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        // Copied before the pop, as Lua guarantees the pointer only while the string is on the
        // stack. The explicit length keeps embedded zeros.
        result.emplace(s, len);
    }
    lua_pop(L, 1);
    return result;
}

// Compares the values, not the slot numbers, so two references to one table are equal although
// their slots differ. The comparison is raw: no __eq runs, hence no script error can arise here.
bool Reference::operator==(const Reference& other) const
{
    lua_State* L = lua_state();
    lua_State* L2 = other.lua_state();
    if (!L || !L2)
        return !valid() && !other.valid();
    // A value of one state must not be pushed onto the stack of another.
    if (L != L2)
        return false;
    push(L);
    other.push(L);
    const bool result = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return result;
}

const void* Reference::pointer() const
{
    lua_State* L = lua_state();
    if (!L || !valid())
        return nullptr;
    push(L);
    const void* p = lua_topointer(L, -1);
    lua_pop(L, 1);
    return p;
}


// ---- Table ----------------------------------------------------------------

std::optional<Table> Table::metatable() const
{
    lua_State* L = lua_state();
    if (!L)
        return std::nullopt;
    push(L);
    // Pushes nothing when there is no metatable, so only the table itself has to be popped on that
    // path.
    if (!lua_getmetatable(L, -1))
    {
        lua_pop(L, 1);
        return std::nullopt;
    }
    Table mt = Table::pop_from(L);
    lua_pop(L, 1);
    return mt;
}

void Table::set_metatable(const Table& mt) const
{
    lua_State* L = lua_state();
    if (!L)
        throw Error("use of a table of a closed Lua state");
    push(L);
    // For a value other than a table or full userdata, lua_setmetatable would change the metatable
    // shared by all values of that type.
    if (lua_type(L, -1) != LUA_TTABLE)
    {
        lua_pop(L, 1);
        throw Error("setting the metatable of a value that is not a table");
    }
    mt.push(L);
    lua_setmetatable(L, -2);
    lua_pop(L, 1);
}

void Table::clear_metatable() const
{
    lua_State* L = lua_state();
    if (!L)
        return;
    push(L);
    if (lua_type(L, -1) == LUA_TTABLE)
    {
        lua_pushnil(L);
        lua_setmetatable(L, -2);
    }
    lua_pop(L, 1);
}

namespace
{
int len_k(lua_State* L)
{
    lua_len(L, 1);
    return 1;
}
} // namespace

// A table without a metatable is measured directly. Anything else goes through lua_len in a
// protected call, since __len may run script code and raise an error.
std::size_t Table::length() const
{
    lua_State* L = lua_state();
    if (!L)
        throw Error("use of a table of a closed Lua state");
    const int top = lua_gettop(L);
    push(L);
    if (lua_type(L, -1) == LUA_TTABLE && !lua_getmetatable(L, -1))
    {
        const std::size_t n = lua_rawlen(L, -1);
        lua_settop(L, top);
        return n;
    }
    lua_settop(L, top);
    lua_pushcfunction(L, &len_k);
    push(L);
    // The lambda limits the budget's life to the call itself, so it has ended before the error is
    // read or the result converted.
    const int code = [&] {
        detail::CallBudget budget{L};
        return lua_pcall(L, 1, 1, 0);
    }();
    if (code != LUA_OK)
        throw detail::pop_call_error(L, detail::status_from_code(code), false);
    int isint = 0;
    // Accepts what Lua can convert to an integer: a __len that returns 2.0 gives 2, one that
    // returns 2.5 leaves isint at 0 and throws.
    const lua_Integer n = lua_tointegerx(L, -1, &isint);
    lua_settop(L, top);
    if (!isint)
        throw Error("object length is not an integer");
    // A __len may return a negative number; cast directly, -1 would become the largest size_t.
    return n < 0 ? 0 : static_cast<std::size_t>(n);
}

std::size_t Table::raw_length() const
{
    lua_State* L = lua_state();
    if (!L)
        return 0;
    push(L);
    const std::size_t n = lua_type(L, -1) == LUA_TTABLE ? lua_rawlen(L, -1) : 0;
    lua_pop(L, 1);
    return n;
}


// ---- Result ---------------------------------------------------------------

Result::Result(Result&& other) noexcept
    : _L(other._L)
    , _base(other._base)
    , _count(other._count)
    , _status(other._status)
{
    // With a count of 0 the moved-from result removes nothing in pop_values(), so the values have
    // one owner.
    other._count = 0;
}

Result& Result::operator=(Result&& other) noexcept
{
    if (this != &other)
    {
        _L = other._L;
        _base = other._base;
        _count = other._count;
        _status = other._status;
        other._count = 0;
    }
    return *this;
}

// Removes at _base each time, because the values above move down by one. With _base 3, _count 2
// and a top of 6, index 3 is removed twice and the former 5 and 6 end up at 3 and 4. If the stack
// has already been cut below the last value, nothing is removed.
void Result::pop_values() noexcept
{
    // Values pushed above the result since: take out the result's own.
    if (lua_gettop(_L) >= _base + _count - 1)
    {
        for (int i = 0; i < _count; ++i)
            lua_remove(_L, _base);
    }
}

std::string Result::error() const
{
    if (valid() || _count <= 0)
        return std::string{};
    return detail::error_text_at(_L, _base);
}

Type Result::type(int i) const
{
    if (i < 0 || i >= _count)
        return Type::none;
    return detail::type_at(_L, _base + i);
}


// ---- details --------------------------------------------------------------

namespace detail
{

// Looks __call up raw, so no metamethod runs. A __call that is itself a callable table does not
// count, only a function does.
bool is_callable(lua_State* L, int index)
{
    const int t = lua_type(L, index);
    if (t == LUA_TFUNCTION)
        return true;
    if (t != LUA_TTABLE && t != LUA_TUSERDATA)
        return false;
    if (!lua_getmetatable(L, index))
        return false;
    lua_pushliteral(L, "__call");
    lua_rawget(L, -2);
    const bool callable = lua_type(L, -1) == LUA_TFUNCTION;
    lua_pop(L, 2);
    return callable;
}

// The metatable must be the very one stored in the registry under key; only then is the block read
// as a UserdataHeader. For a key with no entry the registry gives nil, which equals no metatable,
// so the result is null.
void* userdata_object(lua_State* L, int index, const void* key)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
        return nullptr;
    if (!lua_getmetatable(L, index))
        return nullptr;
    lua_rawgetp(L, LUA_REGISTRYINDEX, key);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    if (!same)
        return nullptr;
    // Null once the finaliser has run (a finaliser called by hand).
    return static_cast<UserdataHeader*>(lua_touserdata(L, index))->object;
}

std::string error_text_at(lua_State* L, int index)
{
    switch (lua_type(L, index))
    {
    case LUA_TSTRING:
    {
        // Lua's own text for a refused allocation, with the limit that
        // refused it.
        auto text = string_of(L, index);
        const auto* token = token_of(L);
        // The text alone is not enough, since a script can raise the same words itself.
        if (token && token->memory_refused && text.find("not enough memory") != std::string::npos)
        {
            // The shift turns bytes into whole MiB: 67108864 gives 64.
            text += " (the Lua memory limit of " +
                std::to_string(token->memory_limit >> 20) + " MiB is reached)";
        }
        return text;
    }
    case LUA_TNUMBER: return string_of(L, index);
    case LUA_TNIL: return "(error object is a nil value)";
    default:
        return std::string("(error object is a ") +
            lua_typename(L, lua_type(L, index)) + " value)";
    }
}

namespace
{

// Whether the text begins with a position, "<source>:<line>:", on its first
// line.
bool has_position(std::string_view text)
{
    // Without a line break find() returns npos, and min() then makes the end of the text the
    // limit.
    const auto end = std::min(text.find('\n'), text.size());
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos && colon < end;
         colon = text.find(':', colon + 1))
    {
        // Tries each colon in turn. In "C:/a.lua:7: x" the first is followed by no digit, the
        // second by "7" and another colon, so the text has a position.
        std::size_t digits = colon + 1;
        while (digits < end && text[digits] >= '0' && text[digits] <= '9')
            ++digits;
        if (digits > colon + 1 && digits < text.size() && text[digits] == ':')
            return true;
    }
    return false;
}

// Only its address matters, as a registry key that no other object can share.
const char library_source_key = 0;

// Message handler for pcall_with_position. It runs before the stack is unwound, so the frames that
// raised the error can still be walked. An error value that is not a string, or already has a
// position, is returned unchanged.
int add_error_position(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TSTRING)
        return 1;
    std::size_t length = 0;
    const char* message = lua_tolstring(L, 1, &length);
    if (has_position(std::string_view{message, length}))
        return 1;
    lua_rawgetp(L, LUA_REGISTRYINDEX, &library_source_key);
    const std::string library = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);

    // The innermost Lua code that is not the program's own scripts: a file
    // names its place, a string (the console, a test) does not. Where only
    // those scripts are left (a tail call replaced the caller's frame), no
    // place is named: theirs would mislead.
    lua_Debug ar{};
    for (int level = 1; lua_getstack(L, level, &ar); ++level)
    {
        // C functions have no current line (-1) and are passed over.
        if (!lua_getinfo(L, "Sl", &ar) || ar.currentline <= 0 || !ar.source)
            continue;
        const std::string_view source{ar.source};
        if (!library.empty() && source.rfind(library, 0) == 0)
            continue;
        if (source[0] != '@')
            return 1;
        lua_pushfstring(L, "%s:%d: %s", ar.short_src, ar.currentline, message);
        return 1;
    }
    return 1;
}

} // namespace

// Stored with the "@" that Lua puts before the source name of a chunk loaded from a file, so that
// add_error_position can compare it with ar.source as a plain prefix.
void set_library_source(lua_State* L, const std::string& folder)
{
    lua_pushlstring(L, ("@" + folder).data(), folder.size() + 1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &library_source_key);
}

int pcall_with_position(lua_State* L, int nargs, int nresults)
{
    // The index of the function, below its arguments. With a top of 5 and nargs 2 it is 3; the
    // handler goes in there and the function moves up to 4. The results then start at 4, and
    // removing the handler brings them down to 3.
    const int handler = lua_gettop(L) - nargs;
    lua_pushcfunction(L, &add_error_position);
    lua_insert(L, handler);
    const int code = lua_pcall(L, nargs, nresults, handler);
    lua_remove(L, handler);
    return code;
}

// Expects the error value on top of the stack and pops it. The Error is returned, not thrown, so
// that callers throw it themselves.
Error pop_call_error(lua_State* L, CallStatus status, bool with_status_name)
{
    std::string text = error_text_at(L, -1);
    if (with_status_name)
        text = std::string(call_status_name(status)) + ": " + text;
    Error error{text, status};
    // Keeps the original value, for instance an error table, so that push_current_exception can
    // hand it back to Lua. A Reference cannot be made without a token, so then only the text
    // remains.
    if (token_of(L))
        error.set_lua_value(std::make_shared<Reference>(L, -1));
    lua_pop(L, 1);
    return error;
}

namespace
{
int gettable_k(lua_State* L)
{
    lua_gettable(L, 1);
    return 1;
}

int settable_k(lua_State* L)
{
    lua_settable(L, 1);
    return 0;
}
} // namespace

// Replaces the key on top with the value found. Only a table without a metatable is read raw;
// other values may run __index or raise an error, so they are read inside a protected call.
void safe_gettable(lua_State* L, int t)
{
    // A relative index would point elsewhere after the pushes below: with a table and a key on the
    // stack, -2 becomes 1.
    t = lua_absindex(L, t);
    if (lua_type(L, t) == LUA_TTABLE)
    {
        if (!lua_getmetatable(L, t))
        {
            lua_rawget(L, t);
            return;
        }
        lua_pop(L, 1);
    }
    // key on top: arrange function, table, key
    lua_pushcfunction(L, &gettable_k);
    lua_pushvalue(L, t);
    // Moves the key from below the function and the table to the top: key, function, table becomes
    // function, table, key.
    lua_rotate(L, -3, -1);
    const int code = [&] {
        detail::CallBudget budget{L};
        return lua_pcall(L, 2, 1, 0);
    }();
    if (code != LUA_OK)
        throw pop_call_error(L, status_from_code(code), false);
}

void safe_settable(lua_State* L, int t)
{
    t = lua_absindex(L, t);
    if (lua_type(L, t) == LUA_TTABLE)
    {
        if (!lua_getmetatable(L, t))
        {
            lua_rawset(L, t);
            return;
        }
        lua_pop(L, 1);
    }
    // key, value on top: arrange function, table, key, value
    lua_pushcfunction(L, &settable_k);
    lua_pushvalue(L, t);
    // Turns key, value, function, table into function, table, key, value.
    lua_rotate(L, -4, 2);
    const int code = [&] {
        detail::CallBudget budget{L};
        return lua_pcall(L, 3, 0, 0);
    }();
    if (code != LUA_OK)
        throw pop_call_error(L, status_from_code(code), false);
}

void throw_no_match()
{
    throw ScriptError(no_match_text);
}

void throw_not_registered(const char* type_name)
{
    throw Error(std::string("usertype not registered in this state: ") + type_name);
}

namespace
{
/// Whether the exception being handled is the Lua library's own unwinding
/// (the C++ build throws a pointer to its internal jump record).
bool handling_lua_error() noexcept
{
#ifdef QUARN_LUA_HAS_CXXABI
    // A search within the name, because type->name() is mangled and describes a pointer type.
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type && std::strstr(type->name(), "lua_longjmp") != nullptr;
#else
    return false;
#endif
}
} // namespace

// Must be called from within a catch block: rethrowing with no exception in flight ends the
// program. Leaves one value on the stack for the caller to raise.
void push_current_exception(lua_State* L)
{
    try
    {
        throw;
    }
    catch (const Error& e)
    {
        const auto& value = e.lua_value();
        // The value lives in the registry of its own state, so it is pushed only if that state is
        // open and is the one L belongs to; otherwise the text has to do.
        if (value && value->state_alive() && token_of(L) &&
            value->lua_state() == token_of(L)->L)
        {
            value->push(L);
        }
        else
        {
            lua_pushstring(L, e.what());
        }
    }
    catch (const std::exception& e)
    {
        lua_pushstring(L, e.what());
    }
    catch (const char* text)
    {
        lua_pushstring(L, text ? text : "");
    }
    catch (const std::string& text)
    {
        lua_pushlstring(L, text.data(), text.size());
    }
    catch (...)
    {
        // Lua's own jump has to travel on to the lua_pcall that waits for it; swallowing it here
        // would replace the real error.
        if (handling_lua_error())
            throw;
        lua_pushliteral(L, "caught (...) exception");
    }
}

} // namespace detail
} // namespace quarn::lua
