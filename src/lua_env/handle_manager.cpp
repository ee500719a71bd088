/*
 * Connects characters to their Lua handles by calling the functions of the Lua module `handle`.
 * The constructor loads that module into the environment as `Handle`, and each operation fetches
 * its function from there by name. Characters are identified to the module by slot address and
 * kind, while lookups in the other direction pass the handle table itself. `ref`, `ref_opt` and
 * `LuaRef` all end in `get_ref` or `handle_is_valid`, so the module decides whether a handle still
 * counts.
 */
#include "lua_env/handle_manager.hpp"

#include <cstdint>

#include "app/log.hpp"
#include "app/config_mirror.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

namespace
{

// The slot's address: the 245 slots never move during a run, so it names
// the slot.
std::int64_t address_of(const Character& chara)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&chara));
}

} // namespace



HandleManager::HandleManager(LuaEnv& lua)
    : LuaSubmodule(lua)
{
    // Set before the module is loaded, so the flag is already there when the module's own code
    // runs.
    state().globals().set("_IS_TEST", g_config.is_test);
    safe_script("Handle = require(\"handle\")", _env);
}



HandleManager::~HandleManager() = default;



Table HandleManager::_module() const
{
    return _env.raw_get<Table>("Handle");
}



void HandleManager::create_handle(Character& chara, const eobject::Id& id)
{
    Function{_module().get<Object>("create_handle")}.call(
        &chara, address_of(chara), character_kind, id.to_string());
}



void HandleManager::remove_handle(Character& chara)
{
    Function{_module().get<Object>("remove_handle")}.call(
        &chara, address_of(chara), character_kind);
}



void HandleManager::clear_all_handles()
{
    Function{_module().get<Object>("clear")}.call();
}



// Anything but a table from the module counts as no handle, so callers need to test only the
// optional.
std::optional<Table> HandleManager::get_handle(const Character& chara)
{
    const auto handle = Function{_module().get<Object>("get_handle")}.call<Object>(
        address_of(chara), character_kind);
    if (handle.get_type() != Type::table)
        return std::nullopt;
    return Table{handle};
}



void HandleManager::resolve_handle(Character& chara)
{
    const auto handle = get_handle(chara);
    if (!handle)
        return;
    Function{_module().get<Object>("set_ref")}.call(*handle, &chara);
}



// Both the pointers and the addresses are passed, because the module receives the address as a
// plain number beside the object.
void HandleManager::relocate_handle(Character& from, Character& to)
{
    Function{_module().get<Object>("relocate_handle")}.call(
        &from, address_of(from), &to, address_of(to), character_kind);
}



// Follows Lua's own truth rule: only nil and false mean invalid, so a result of 0 or an empty
// string would count as valid.
bool HandleManager::handle_is_valid(const Table& handle)
{
    const auto valid =
        Function{_module().get<Object>("is_valid")}.call<Object>(handle);
    return valid.get_type() != Type::nil &&
        !(valid.get_type() == Type::boolean && !valid.as<bool>());
}



// A result that does not hold a Character pointer becomes nullptr, which `ref` turns into an error
// and `ref_opt` hands on.
Character* HandleManager::get_ref(const Table& handle)
{
    const auto object = Function{_module().get<Object>("get_ref")}.call<Object>(
        handle, character_kind);
    if (!object.is<Character*>())
        return nullptr;
    return object.as<Character*>();
}



template <>
Character& ref<Character>(const Table& handle)
{
    if (auto* chara = lua->get_handle_manager().get_ref(handle))
        return *chara;
    throw Error{"Handle reference is not valid. Was the object removed?"};
}



template <>
Character* ref_opt<Character>(const Table& handle)
{
    return lua->get_handle_manager().get_ref(handle);
}

} // namespace quarn::lua



namespace quarn::lua::api::classes
{

// Built from the stored id alone, without asking the module, so it works for a removed character
// too. It is never the same table as the one `get_handle` returns; compare the `__uuid` fields,
// not the tables.
Table LuaRef<Character>::make_handle() const
{
    Table handle = lua->get_state()->create_table();
    handle.set("__kind", HandleManager::character_kind);
    handle.set("__uuid", _id.to_string());
    handle.set("__handle", true);
    return handle;
}

bool LuaRef<Character>::is_valid() const
{
    return lua->get_handle_manager().handle_is_valid(make_handle());
}

Character* LuaRef<Character>::get_ref() const
{
    return lua->get_handle_manager().get_ref(make_handle());
}

} // namespace quarn::lua::api::classes
