/*
 * Finds, reads and replaces the _ENV upvalue through which a Lua function reaches its globals. The
 * readers push a function, taken from a reference or from the call stack, and one shared helper
 * consumes it, so the stack returns to its former height.
 */
#include "lua_env/binding/environment.hpp"

#include <cstring>

namespace quarn::lua
{

namespace
{
/// Index of the `_ENV` upvalue of the function at `f`, or 0.
int env_upvalue(lua_State* L, int f)
{
    if (lua_type(L, f) != LUA_TFUNCTION || lua_iscfunction(L, f))
        return 0;
    for (int i = 1;; ++i)
    {
        const char* name = lua_getupvalue(L, f, i);
        if (!name)
            return 0;
        // Only the name is needed; it stays valid after this pop because the function is still on
        // the stack.
        lua_pop(L, 1);
        if (std::strcmp(name, "_ENV") == 0)
            return i;
    }
}

/// The `_ENV` table of the function on top of the stack, which it pops.
std::optional<Table> pop_function_environment(lua_State* L)
{
    const int f = lua_gettop(L);
    const int up = env_upvalue(L, f);
    std::optional<Table> result;
    if (up != 0)
    {
        lua_getupvalue(L, f, up);
        if (lua_type(L, -1) == LUA_TTABLE)
            result = Table::pop_from(L);
        else
            lua_pop(L, 1);
    }
    // Both branches above have already removed the upvalue, so this pops the function.
    lua_pop(L, 1);
    return result;
}
} // namespace

bool set_environment(const Reference& function, const Table& env)
{
    lua_State* L = function.lua_state();
    if (!L)
        return false;
    function.push(L);
    const int f = lua_gettop(L);
    const int up = env_upvalue(L, f);
    if (up == 0)
    {
        lua_pop(L, 1);
        return false;
    }
    env.push(L);
    // Pops env and assigns the upvalue itself, so other closures sharing it change environment
    // too.
    lua_setupvalue(L, f, up);
    lua_pop(L, 1);
    return true;
}

std::optional<Table> get_environment(const Reference& function)
{
    lua_State* L = function.lua_state();
    if (!L)
        return std::nullopt;
    function.push(L);
    return pop_function_environment(L);
}

std::optional<Table> calling_environment(lua_State* L, int level)
{
    lua_Debug ar;
    if (!lua_getstack(L, level, &ar))
        return std::nullopt;
    // Pushes the function running at that level; level 0 would be the C function itself.
    if (!lua_getinfo(L, "f", &ar))
        return std::nullopt;
    return pop_function_environment(L);
}

std::string calling_source(lua_State* L, int level)
{
    lua_Debug ar;
    if (!lua_getstack(L, level, &ar))
        return std::string{};
    if (!lua_getinfo(L, "S", &ar) || !ar.source)
        return std::string{};
    return std::string(ar.source);
}

} // namespace quarn::lua
