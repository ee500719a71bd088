/*
 * Opens, limits and closes one Lua state, and runs code in it. Source text or a file becomes a
 * LoadResult, which run() calls in protected mode; a failure to load and a failure to run both
 * reach the chosen handler as a Result holding one error value on the stack. The allocator, the
 * count hook and the references share one StateToken. It must exist before the state and outlast
 * lua_close, because every allocation and every free goes through it.
 */
#include "lua_env/binding/state.hpp"

#include "lua_env/binding/environment.hpp"

#include <algorithm>
#include <cstdlib>

namespace quarn::lua
{

namespace
{
/// An error raised outside any protected call would abort the program;
/// throw instead, so that the C++ caller sees it.
int panic(lua_State* L)
{
    std::string text = "unprotected error in call to Lua API (" +
        detail::error_text_at(L, -1) + ")";
    lua_pop(L, 1);
    throw Error(text);
}

void set_chunk_environment(const LoadResult& chunk, const Table& env)
{
    // A chunk's first upvalue is its _ENV.
    lua_State* L = chunk.function.lua_state();
    chunk.function.push(L);
    env.push(L);
    // lua_setupvalue pops the table only on success. For a function without upvalues it leaves the
    // table there, so it is popped here, and the last pop then removes the function in both cases.
    if (!lua_setupvalue(L, -2, 1))
        lua_pop(L, 1);
    lua_pop(L, 1);
}

/// The outcome of a load call: the chunk it pushed, or its error text
/// (popped).
LoadResult finish_load(lua_State* L, int code)
{
    LoadResult result;
    result.status = detail::status_from_code(code);
    if (code == LUA_OK)
    {
        result.function = ProtectedFunction{Reference::pop_from(L)};
    }
    else
    {
        result.error = detail::error_text_at(L, -1);
        lua_pop(L, 1);
    }
    return result;
}

/// The state's allocator: counts what the state holds and refuses to grow
/// past the limit (Lua then collects garbage and tries once more, and else
/// raises its memory error).
void* limited_alloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize)
{
    auto* token = static_cast<detail::StateToken*>(ud);
    // For a new block (null ptr) Lua passes a tag for the kind of object in osize, not a size, so
    // it must not be counted.
    const std::size_t old = ptr ? osize : 0;
    if (nsize == 0)
    {
        std::free(ptr);
        token->memory_used -= old;
        return nullptr;
    }
    // Shrinking is never refused. With a limit of 1000 and 900 in use, growing a block from 50 to
    // 150 bytes fits exactly, and growing it to 200 is refused. The min keeps the unsigned
    // subtraction from wrapping when the limit was set below current use: the room left is then 0.
    if (token->memory_limit > 0 && nsize > old &&
        nsize - old > token->memory_limit - std::min(token->memory_used, token->memory_limit))
    {
        token->memory_refused = true;
        return nullptr;
    }
    // A failed realloc leaves the old block in place, so the count changes only on success.
    void* p = std::realloc(ptr, nsize);
    if (p)
        token->memory_used = token->memory_used - old + nsize;
    return p;
}

// Gives a load error the shape of a failed call, so that handlers need only one path.
Result failed_load(lua_State* L, const LoadResult& chunk)
{
    lua_pushlstring(L, chunk.error.data(), chunk.error.size());
    return Result{L, lua_gettop(L), 1, chunk.status};
}
} // namespace

Result script_pass_on_error(lua_State*, Result result)
{
    return result;
}

Result script_throw_on_error(lua_State* L, Result result)
{
    // A failed result is the one error value, on top of the stack.
    const CallStatus status = result.status();
    // pop_call_error takes the value off the stack, so the result must give it up first; otherwise
    // its destructor would try to remove it again while the exception leaves.
    result.release();
    throw detail::pop_call_error(L, status, true);
}


namespace detail
{

void budget_hook(lua_State* L, lua_Debug*)
{
    auto* token = token_of(L);
    if (!token || token->call_depth == 0 || token->instruction_budget <= 0)
        return;
    // The hook count is the number of instructions since the previous hook. With an interval of
    // 1000 and a budget of 2500, the third hook finds 3000 and raises, so the overrun stays below
    // one interval.
    token->instructions_used += lua_gethookcount(L);
    if (!token->budget_spent && token->instructions_used <= token->instruction_budget)
        return;
    if (!token->budget_spent)
    {
        // A script can catch the error with pcall. From now on the hook fires at every instruction
        // of this thread and raises again, so catching it does not let the code run on.
        token->budget_spent = true;
        lua_sethook(L, &budget_hook, LUA_MASKCOUNT, 1);
    }
    // The text is pushed before the error is raised: with the plain C build
    // of Lua the raise jumps over this frame without running destructors.
    {
        std::string text = "the Lua instruction budget of " +
            std::to_string(token->instruction_budget) + " instructions is spent";
        if (token->running_ref != LUA_NOREF)
        {
            lua_rawgeti(L, LUA_REGISTRYINDEX, token->running_ref);
            if (lua_type(L, -1) == LUA_TTABLE)
            {
                for (const char* field : {"handler", "event"})
                {
                    lua_pushstring(L, field);
                    lua_rawget(L, -2);
                    // Raw reads keep metamethods from running inside the hook, and a field that is
                    // not a string is left out. With both set, the text ends like "is spent in
                    // handler h1 of event e1".
                    if (lua_type(L, -1) == LUA_TSTRING)
                        text += std::string{field[0] == 'h' ? " in handler " : " of event "} +
                            lua_tostring(L, -1);
                    lua_pop(L, 1);
                }
            }
            lua_pop(L, 1);
        }
        lua_pushlstring(L, text.data(), text.size());
    }
    lua_error(L);
}

} // namespace detail

State::State()
{
    _token = new detail::StateToken{nullptr};
    _L = lua_newstate(&limited_alloc, _token);
    if (!_L)
    {
        delete _token;
        throw Error("cannot create a Lua state: out of memory");
    }
    // Coroutines start with a copy of the main thread's extra space, so the token stored there
    // reaches them as well.
    _token->L = _L;
    *static_cast<detail::StateToken**>(lua_getextraspace(_L)) = _token;
    lua_atpanic(_L, &panic);
    lua_sethook(_L, &detail::budget_hook, LUA_MASKCOUNT, detail::budget_hook_interval);
}

void State::set_memory_limit(std::size_t bytes) noexcept
{
    _token->memory_limit = bytes;
}

std::size_t State::memory_limit() const noexcept
{
    return _token->memory_limit;
}

void State::set_instruction_budget(long long instructions) noexcept
{
    _token->instruction_budget = instructions;
}

long long State::instruction_budget() const noexcept
{
    return _token->instruction_budget;
}

long long State::instructions_used() const noexcept
{
    return _token->instructions_used;
}

long long State::instructions_peak() const noexcept
{
    return _token->instructions_peak;
}

void State::set_running_note(const Table& note)
{
    if (_token->running_ref != LUA_NOREF)
        luaL_unref(_L, LUA_REGISTRYINDEX, _token->running_ref);
    note.push(_L);
    // The registry holds the table itself, not a copy, so fields changed later show up in the
    // error text.
    _token->running_ref = luaL_ref(_L, LUA_REGISTRYINDEX);
}

State::~State()
{
    // References released from here on (finalisers of bound objects
    // included) leave the closing state alone.
    _token->L = nullptr;
    lua_close(_L);
    // lua_close still frees its blocks through limited_alloc, which writes to the token, so this
    // comes last.
    _token->release();
}

void State::open_libraries()
{
    static const luaL_Reg libraries[] = {
        {"_G", luaopen_base},
        {LUA_LOADLIBNAME, luaopen_package},
        {LUA_COLIBNAME, luaopen_coroutine},
        {LUA_DBLIBNAME, luaopen_debug},
        {LUA_IOLIBNAME, luaopen_io},
        {LUA_MATHLIBNAME, luaopen_math},
        {LUA_OSLIBNAME, luaopen_os},
        {LUA_STRLIBNAME, luaopen_string},
        {LUA_TABLIBNAME, luaopen_table},
        {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const auto& lib : libraries)
    {
        luaL_requiref(_L, lib.name, lib.func, 1);
        lua_pop(_L, 1);
    }
}

void State::collect_garbage()
{
    lua_gc(_L, LUA_GCCOLLECT, 0);
}

std::size_t State::memory_used() const
{
    // Lua reports whole kilobytes and the remaining bytes separately: 300 and 17 make 307217.
    return static_cast<std::size_t>(lua_gc(_L, LUA_GCCOUNT, 0)) * 1024 +
        static_cast<std::size_t>(lua_gc(_L, LUA_GCCOUNTB, 0));
}

Table State::globals() const
{
    lua_rawgeti(_L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    return Table::pop_from(_L);
}

Table State::registry() const
{
    lua_pushvalue(_L, LUA_REGISTRYINDEX);
    return Table::pop_from(_L);
}

Table State::create_table(int array_size, int hash_size) const
{
    return lua::create_table(_L, array_size, hash_size);
}

Table State::create_environment(const Reference& fallback) const
{
    lua_newtable(_L);
    lua_createtable(_L, 0, 1);
    fallback.push(_L);
    lua_setfield(_L, -2, "__index");
    lua_setmetatable(_L, -2);
    return Table::pop_from(_L);
}

LoadResult State::load(std::string_view code, std::string_view chunk_name) const
{
    const std::string name = chunk_name.empty() ? std::string(code) : std::string(chunk_name);
    return finish_load(_L, luaL_loadbufferx(_L, code.data(), code.size(), name.c_str(), "t"));
}

LoadResult State::load_file(const std::string& path) const
{
    // A file that cannot be opened gives LUA_ERRFILE, which is 7, one past LUA_ERRERR;
    // status_from_code accepts codes up to 7 for this reason.
    return finish_load(_L, luaL_loadfilex(_L, path.c_str(), "t"));
}

Result State::run(const LoadResult& chunk, const Table* env, ScriptHandler handler) const
{
    if (!chunk.valid())
        return handler(_L, failed_load(_L, chunk));
    // Without an environment the upvalue is left alone; loading has set it to the globals.
    if (env)
        set_chunk_environment(chunk, *env);
    Result result = chunk.function.call();
    if (!result.valid())
        return handler(_L, std::move(result));
    return result;
}

Result State::safe_script(std::string_view code) const
{
    // The chunk is a temporary whose reference is released when this statement ends; the returned
    // values stay on the stack under the Result.
    return run(load(code), nullptr, &script_throw_on_error);
}

Result State::safe_script(std::string_view code, const Table& env) const
{
    return run(load(code), &env, &script_throw_on_error);
}

Result State::safe_script(
    std::string_view code,
    const Table& env,
    ScriptHandler handler) const
{
    return run(load(code), &env, handler);
}

Result State::safe_script_file(const std::string& path) const
{
    return run(load_file(path), nullptr, &script_throw_on_error);
}

Result State::safe_script_file(const std::string& path, const Table& env) const
{
    return run(load_file(path), &env, &script_throw_on_error);
}

Result State::safe_script_file(
    const std::string& path,
    const Table& env,
    ScriptHandler handler) const
{
    return run(load_file(path), &env, handler);
}

} // namespace quarn::lua
