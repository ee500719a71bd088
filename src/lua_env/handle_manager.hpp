#pragma once

#include <optional>

#include "game/core/eobject.hpp"
#include "lua_env/lua_submodule.hpp"

namespace quarn
{
class Character;
}

namespace quarn::lua
{

/// A character's handle as an API function gives it: a plain table to the
/// binding layer, named LuaCharacter in the Lua API reference.
using CharaHandle = Table;
/// A list of handles, indexed from 1.
using CharaHandleList = Table;

/// The game's side of the kernel's handle module: every character in use
/// has a Lua handle, a table that stands for it, survives its removal as an
/// invalid handle and is bound again after loading. Handles exist for
/// characters only.
class HandleManager : public LuaSubmodule
{
public:
    explicit HandleManager(LuaEnv& lua);
    ~HandleManager() override;

    /// `create_handle` when the character's slot is in use.
    void create_chara_handle(Character& chara);
    /// A new object id and a new handle for the character.
    void create_handle(Character& chara);
    void remove_chara_handle(Character& chara);
    /// Drops the character's handle (it becomes invalid) and clears its
    /// object id.
    void remove_handle(Character& chara);
    /// `create_handle` when the slot is in use; then, in every case, fires
    /// "core.character_created".
    void create_chara_handle_run_callbacks(Character& chara);
    /// When the character has a handle: fires "core.character_removed",
    /// then `remove_handle`.
    void remove_chara_handle_run_callbacks(Character& chara);
    void clear_all_handles();
    /// `remove_handle` for every slot saved with the map (57 to 244),
    /// without events.
    void clear_map_local_handles();

    std::optional<Table> get_handle(const Character& chara);
    /// Binds the character's handle to it again (after loading).
    void resolve_handle(Character& chara);
    /// The character moved to another slot; its handle moves with it.
    void relocate_handle(Character& from, Character& to);
    bool handle_is_valid(const Table& handle);
    /// The character a handle stands for, if it still does.
    Character* get_ref(const Table& handle);

private:
    Table _module() const;
};

/// The character of a handle passed from Lua. `ref` throws `Error` "Handle
/// reference is not valid. Was the object removed?" when there is none.
template <class T>
T& ref(const Table& handle);
template <class T>
T* ref_opt(const Table& handle);

template <>
Character& ref<Character>(const Table& handle);
template <>
Character* ref_opt<Character>(const Table& handle);

/// After loading the characters of slots [first, end): gives the handle
/// module their object ids and binds every slot of the range again.
void restore_handles(int first, int end);

} // namespace quarn::lua



namespace quarn::lua::api::classes
{

template <class T>
class LuaRef;

/// Names a character by its object id and checks it through the handle
/// module.
template <>
class LuaRef<Character>
{
public:
    explicit LuaRef(eobject::Id id)
        : _id(id)
    {
    }

    /// { __kind = "LuaCharacter", __uuid = <id>, __handle = true }, new on
    /// every call.
    Table make_handle() const;
    bool is_valid() const;
    Character* get_ref() const;

    const eobject::Id& id() const noexcept
    {
        return _id;
    }

private:
    eobject::Id _id;
};

} // namespace quarn::lua::api::classes
