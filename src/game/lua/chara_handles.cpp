/*
 * Keeps each character's object id in step with its Lua handle. The plain functions change the two
 * together; the callback versions wrap them with events, announcing a creation after the handle
 * step and a removal while the handle still exists. The bulk functions walk `cdata` without
 * events. Restoring goes the other way: it makes no new ids but passes the stored ones to the Lua
 * handle module, then resolves the slots.
 */
#include "game/lua/chara_handles.hpp"

#include <cstdint>

#include "app/log.hpp"
#include "game/chara/character.hpp"
#include "game/lua/events.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua
{

namespace
{

// The first slot saved with the map rather than with the game.
constexpr int first_map_local_slot = 57;

} // namespace

void create_handle(HandleManager& handles, Character& chara)
{
    // The id must be new before the handle is made, since the handle is registered under it.
    chara.obj_id = eobject::Id::generate();
    handles.create_handle(chara, chara.obj_id);
}

void remove_handle(HandleManager& handles, Character& chara)
{
    handles.remove_handle(chara);
    chara.obj_id = eobject::Id{};
}

void create_chara_handle(HandleManager& handles, Character& chara)
{
    if (chara.state() != Character::State::empty)
        create_handle(handles, chara);
}

void create_chara_handle_run_callbacks(HandleManager& handles, Character& chara)
{
    create_chara_handle(handles, chara);
    handles.lua_env().get_event_manager().trigger(CharacterInstanceEvent{"core.character_created", chara});
}

void remove_chara_handle_run_callbacks(HandleManager& handles, Character& chara)
{
    // Without a handle nothing is announced, so a second removal of the same character fires no
    // second event.
    if (!handles.get_handle(chara))
        return;
    handles.lua_env().get_event_manager().trigger(CharacterInstanceEvent{"core.character_removed", chara});
    remove_handle(handles, chara);
}

void clear_map_local_handles(HandleManager& handles)
{
    for (int i = first_map_local_slot; i < static_cast<int>(cdata.size()); ++i)
        remove_handle(handles, cdata[i]);
}

void remove_all_chara_handles(HandleManager& handles)
{
    for (auto& chara : cdata)
    {
        if (chara.state() != Character::State::empty)
            remove_handle(handles, chara);
    }
}

void restore_handles(int first, int end)
{
    // The handle module names a character by its slot's address: the 245
    // slots never move during a run.
    const auto address_of = [](const Character& chara) {
        // An address holds only for the current run, so the keys are built afresh at each load.
        return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&chara));
    };
    auto& handles = lua->get_handle_manager();
    Table ids = lua->get_state()->create_table();
    for (int i = first; i < end; ++i)
        ids.set(address_of(cdata[i]), cdata[i].obj_id.to_string());
    Function{handles.env().raw_get<Table>("Handle").get<Object>("merge_handles")}.call(
        HandleManager::character_kind, ids);
    log::info("lua.mod") << "Loaded handle data for " << HandleManager::character_kind << " in [" << first << ","
                         << end << "]";
    // Resolving waits until `merge_handles` has received the ids of the whole range.
    for (int i = first; i < end; ++i)
        handles.resolve_handle(cdata[i]);
}

} // namespace quarn::lua
