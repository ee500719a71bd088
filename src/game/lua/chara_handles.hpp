#pragma once

// The game's rules on its characters' Lua handles (lua_env/handle_manager.hpp
// keeps the handles): a character in use gets a new object id and a handle
// when its slot comes to life, announced by "core.character_created"; it
// loses both when the slot empties, after "core.character_removed"; the
// slots saved with the map drop theirs when the map is left; and after a
// load the handles are bound again to the slots that were read.

namespace quarn
{
class Character;
}

namespace quarn::lua
{

class HandleManager;

/// A new object id and a new handle for the character.
void create_handle(HandleManager& handles, Character& chara);
/// Drops the character's handle (it becomes invalid) and clears its object
/// id.
void remove_handle(HandleManager& handles, Character& chara);

/// `create_handle` when the character's slot is in use.
void create_chara_handle(HandleManager& handles, Character& chara);
/// `create_chara_handle`; then, in every case, fires
/// "core.character_created".
void create_chara_handle_run_callbacks(HandleManager& handles, Character& chara);
/// When the character has a handle: fires "core.character_removed", then
/// `remove_handle`.
void remove_chara_handle_run_callbacks(HandleManager& handles, Character& chara);

/// `remove_handle` for every slot saved with the map (57 to 244), without
/// events.
void clear_map_local_handles(HandleManager& handles);

/// `remove_handle` for every slot in use, without events (the environment
/// is cleared).
void remove_all_chara_handles(HandleManager& handles);

/// After loading the characters of slots [first, end): gives the handle
/// module their object ids and binds every slot of the range again.
void restore_handles(int first, int end);

} // namespace quarn::lua
