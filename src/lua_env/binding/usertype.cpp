/*
 * Gives Lua scripts field, method and fallback access to C++ objects held in userdata.
 * `create_usertype` builds the tables, and assignments then go through `newindex_body`. Reads go
 * straight to the member table until `use_index_function` routes them through `index_body`. Both
 * bodies verify the object first, then look the key up in the member table, where a function is a
 * method and a userdata is a boxed `MemberEntry`. Their closures carry the member table as upvalue
 * 1 and the metatable as upvalue 2, and that order must match wherever they are made.
 */
#include "lua_env/binding/usertype.hpp"

namespace quarn::lua::detail
{

namespace
{
// Only the addresses of these markers matter: used as light userdata keys, they cannot collide
// with a name or number a script uses.
const char index_fallback_marker = 0;
const char new_index_fallback_marker = 0;
const char entry_metatable_marker = 0;

// Entries are polymorphic and differ in size, so the userdata block holds just a pointer and the
// entry lives on the C++ heap.
struct EntryBox
{
    MemberEntry* entry;
};

int entry_gc(lua_State* L) noexcept
{
    auto* box = static_cast<EntryBox*>(lua_touserdata(L, 1));
    delete box->entry;
    // A second run of the finaliser then deletes null, which does nothing.
    box->entry = nullptr;
    return 0;
}

/// Checks that argument 1 is a value of the usertype whose metatable is the
/// upvalue `mt`, and gives its object.
void* self_object(lua_State* L, int mt)
{
    if (lua_type(L, 1) != LUA_TUSERDATA || !lua_getmetatable(L, 1))
        throw ScriptError("sol: usertype member accessed without its object");
    // Comparing metatables by identity rejects userdata of another usertype before the cast below
    // trusts its layout.
    const bool same = lua_rawequal(L, -1, mt) != 0;
    lua_pop(L, 1);
    if (!same)
        throw ScriptError("sol: usertype member accessed without its object");
    void* object = static_cast<UserdataHeader*>(lua_touserdata(L, 1))->object;
    // `usertype_gc` nulls the pointer, so a value still reachable after finalisation raises an
    // error here.
    if (!object)
        throw ScriptError("sol: usertype object already destroyed");
    return object;
}

int index_body(lua_State* L)
{
    lua_settop(L, 2);
    void* object = self_object(L, lua_upvalueindex(2));
    lua_pushvalue(L, 2);
    // The lookup replaces the key copy in slot 3 with what it found. For `obj[5]` with nothing
    // bound to 5 that is nil, so the fallback, if set, is called as `f(obj, 5)`.
    switch (lua_rawget(L, lua_upvalueindex(1)))
    {
    case LUA_TFUNCTION: return 1;
    case LUA_TUSERDATA:
    {
        MemberEntry* entry = static_cast<EntryBox*>(lua_touserdata(L, 3))->entry;
        return entry->get(L, object, 1);
    }
    default: break;
    }
    lua_pop(L, 1);
    if (lua_rawgetp(L, lua_upvalueindex(1), &index_fallback_marker) ==
        LUA_TFUNCTION)
    {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_call(L, 2, 1);
        return 1;
    }
    lua_pushnil(L);
    return 1;
}

int newindex_body(lua_State* L)
{
    lua_settop(L, 3);
    void* object = self_object(L, lua_upvalueindex(2));
    lua_pushvalue(L, 2);
    // Only a boxed entry accepts a write. Assigning to a method's name finds a function, so it
    // ends in the fallback or the error like an unbound key.
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TUSERDATA)
    {
        MemberEntry* entry = static_cast<EntryBox*>(lua_touserdata(L, 4))->entry;
        entry->set(L, object, 1, 3);
        return 0;
    }
    lua_pop(L, 1);
    if (lua_rawgetp(L, lua_upvalueindex(1), &new_index_fallback_marker) ==
        LUA_TFUNCTION)
    {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, 3);
        lua_call(L, 3, 0);
        return 0;
    }
    throw ScriptError(new_index_text);
}

int usertype_index(lua_State* L)
{
    return guarded_call(L, [L] { return index_body(L); });
}

int usertype_newindex(lua_State* L)
{
    return guarded_call(L, [L] { return newindex_body(L); });
}

int usertype_gc(lua_State* L) noexcept
{
    auto* header = static_cast<UserdataHeader*>(lua_touserdata(L, 1));
    if (header && header->destroy && header->object)
    {
        void* object = header->object;
        auto destroy = header->destroy;
        // Both pointers are cleared before the destructor runs, so a repeated or nested call
        // cannot destroy the object twice.
        header->object = nullptr;
        header->destroy = nullptr;
        destroy(object);
    }
    return 0;
}

/// Default `__eq`: the same object.
int usertype_identity_eq(lua_State* L) noexcept
{
    bool equal = false;
    if (lua_type(L, 1) == LUA_TUSERDATA && lua_type(L, 2) == LUA_TUSERDATA &&
        lua_getmetatable(L, 1))
    {
        const bool first = lua_rawequal(L, -1, lua_upvalueindex(1)) != 0;
        lua_pop(L, 1);
        if (first && lua_getmetatable(L, 2))
        {
            const bool second = lua_rawequal(L, -1, lua_upvalueindex(1)) != 0;
            lua_pop(L, 1);
            if (second)
            {
                auto* a = static_cast<UserdataHeader*>(lua_touserdata(L, 1));
                auto* b = static_cast<UserdataHeader*>(lua_touserdata(L, 2));
                // Two separate views of one record are different userdata with the same address,
                // so they compare equal; a finalised value has no address and matches nothing.
                equal = a->object && a->object == b->object;
            }
        }
    }
    lua_pushboolean(L, equal);
    return 1;
}

int non_constructible(lua_State* L)
{
    lua_pushstring(L, non_constructible_text);
    return lua_error(L);
}
} // namespace

const void* index_fallback_key() noexcept
{
    return &index_fallback_marker;
}

const void* new_index_fallback_key() noexcept
{
    return &new_index_fallback_marker;
}

void use_index_function(lua_State* L, int metatable, int members)
{
    // Relative indexes must be fixed before anything is pushed: given -2 and -1, one push would
    // make -2 mean the member table.
    metatable = lua_absindex(L, metatable);
    members = lua_absindex(L, members);
    lua_pushvalue(L, members);
    lua_pushvalue(L, metatable);
    lua_pushcclosure(L, &usertype_index, 2);
    lua_setfield(L, metatable, "__index");
}

void push_member_entry(lua_State* L, MemberEntry* entry)
{
    auto* box = static_cast<EntryBox*>(lua_newuserdata(L, sizeof(EntryBox)));
    // Stored before the metatable is attached, so `entry_gc` cannot meet an unset pointer. `entry`
    // must come from `new`, and the userdata owns it from then on.
    box->entry = entry;
    push_finaliser_metatable(L, &entry_metatable_marker, &entry_gc);
    lua_setmetatable(L, -2);
}

void create_usertype(lua_State* L, const void* key, std::string_view name)
{
    luaL_checkstack(L, 8, "creating a usertype");
    lua_newtable(L); // class table
    const int cls = lua_gettop(L);
    lua_newtable(L); // instance metatable
    const int mt = lua_gettop(L);
    lua_newtable(L); // member table
    const int members = lua_gettop(L);

    lua_pushcfunction(L, &non_constructible);
    lua_setfield(L, cls, "new");

    lua_pushlstring(L, name.data(), name.size());
    lua_setfield(L, mt, "__name");
    // A usertype with methods only is indexed through its member table
    // directly; the first field or fallback switches to `use_index_function`.
    lua_pushvalue(L, members);
    lua_setfield(L, mt, "__index");
    lua_pushvalue(L, members);
    lua_pushvalue(L, mt);
    lua_pushcclosure(L, &usertype_newindex, 2);
    lua_setfield(L, mt, "__newindex");
    // Lua marks a userdata for finalisation when its metatable is set, so `__gc` has to be in
    // place before the first value is pushed.
    lua_pushcfunction(L, &usertype_gc);
    lua_setfield(L, mt, "__gc");
    lua_pushvalue(L, mt);
    lua_pushcclosure(L, &usertype_identity_eq, 1);
    lua_setfield(L, mt, "__eq");

    lua_pushvalue(L, mt);
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);

    // The class table is a global of the state under the usertype's name.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, cls);
    // A raw write skips any metatable on the globals table and replaces a global that already has
    // this name.
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

} // namespace quarn::lua::detail
