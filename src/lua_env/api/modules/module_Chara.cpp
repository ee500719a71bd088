#include <optional>
#include <string>

#include "database/character_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/relocation.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/position.hpp"
#include "game/state/variables.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/enums.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn::lua::api::modules::module_Chara
{

namespace
{

std::optional<CharaHandle> chara_handle_of(const Character& chara)
{
    return lua->get_handle_manager().get_handle(chara);
}

std::optional<CharaHandle> chara_handle_of_created(Character* chara)
{
    if (!chara)
        return std::nullopt;
    return chara_handle_of(*chara);
}

// Appends the handles of slots [first, end) to `list` in slot order.
void chara_append_handles(Table& list, int first, int end)
{
    auto n = list.raw_length();
    for (int i = first; i < end; ++i)
    {
        if (auto handle = chara_handle_of(cdata[i]))
            list.raw_set(static_cast<long long>(++n), *handle);
    }
}

} // namespace



/// True while the handle names a living character; false for nil, a removed
/// character or a dead one.
bool Chara_is_alive(std::optional<Table> handle)
{
    if (!handle)
        return false;
    const auto* chara = lua::ref_opt<Character>(*handle);
    return chara && chara->state() == Character::State::alive;
}

/// True for the player.
bool Chara_is_player(Table handle)
{
    return lua::ref<Character>(handle).is_player();
}

/// True for one of the player's allies.
bool Chara_is_ally(Table handle)
{
    return lua::ref<Character>(handle).is_ally();
}

/// How many characters the current map holds (the crowd density).
int Chara_count()
{
    return game_data.crowd_density;
}

/// The character in slot `slot` (0 the player, 1 to 15 the allies, 57 and up
/// the characters of the current map), or nil for an empty or unknown slot.
std::optional<CharaHandle> Chara_get(int slot)
{
    if (slot < 0 || slot >= CData::max_chara)
        return std::nullopt;
    return chara_handle_of(cdata[slot]);
}

/// The player.
std::optional<CharaHandle> Chara_player()
{
    return Chara_get(0);
}

/// Makes a character and places it on the current map at the position (or a
/// free cell near it): of the kind `id`, or of a random kind. Nil when none
/// could be made.
std::optional<CharaHandle> Chara_create_random_xy(int x, int y)
{
    flt();
    return chara_handle_of_created(chara_create(-1, 0, x, y));
}

std::optional<CharaHandle> Chara_create_random(const Position& position)
{
    return Chara_create_random_xy(position.x, position.y);
}

std::optional<CharaHandle> Chara_create_from_id_xy(int x, int y, const std::string& id)
{
    const auto& kind = the_character_db.ensure(data::InstanceId{id});
    return chara_handle_of_created(chara_create(-1, kind.legacy_id, x, y));
}

std::optional<CharaHandle> Chara_create_from_id(const Position& position, const std::string& id)
{
    return Chara_create_from_id_xy(position.x, position.y, id);
}

/// Makes a character of a kind the current map generates (its dungeon level
/// and filters), as the map's own spawns are made; at a random free cell when
/// no position is given. Nil when none could be made.
std::optional<CharaHandle> Chara_generate_from_map_xy(int x, int y)
{
    map_set_chara_generation_filter();
    return chara_handle_of_created(chara_create(-1, dbid, x, y));
}

std::optional<CharaHandle> Chara_generate_from_map()
{
    return Chara_generate_from_map_xy(-3, 0);
}

std::optional<CharaHandle> Chara_generate_from_map_pos(const Position& position)
{
    return Chara_generate_from_map_xy(position.x, position.y);
}

std::optional<CharaHandle> Chara_generate_from_map_id_xy(int x, int y, const std::string& id)
{
    map_set_chara_generation_filter();
    return Chara_create_from_id_xy(x, y, id);
}

std::optional<CharaHandle> Chara_generate_from_map_id_pos(const Position& position, const std::string& id)
{
    return Chara_generate_from_map_id_xy(position.x, position.y, id);
}

/// How many characters of the kind `id` the player has killed.
int Chara_kill_count(const std::string& id)
{
    const auto* kind = the_character_db[data::InstanceId{id}];
    if (!kind)
        return 0;
    return npcmemory(0, static_cast<std::size_t>(kind->legacy_id));
}

/// The first character of the kind `id`: among the allies when `location` is
/// "allies", else among the other characters ("others", the default). Nil when
/// there is none.
std::optional<CharaHandle> Chara_find(const std::string& id, std::optional<std::string> location)
{
    const auto* kind = the_character_db[data::InstanceId{id}];
    if (!kind)
        return std::nullopt;
    auto where = CharaFindLocation::others;
    if (location)
        where = LuaEnums::CharaFindLocationTable.ensure_from_string(*location);
    if (where == CharaFindLocation::allies)
    {
        const int slot = chara_find_ally(kind->legacy_id);
        if (slot < 0)
            return std::nullopt;
        return chara_handle_of(cdata[slot]);
    }
    return chara_handle_of_created(chara_find(kind->id));
}

/// Whether an ally slot is free.
bool Chara_can_recruit_allies()
{
    return chara_get_free_slot_ally() != 0;
}

/// Takes an ally out of the party: it stays on the map as one of its
/// characters. Nothing for a character that is not an ally.
void Chara_remove_from_party(Table handle)
{
    if (!Chara_is_ally(handle))
        return;
    chara_relocate(lua::ref<Character>(handle), nullptr, CharaRelocationMode::normal);
}

/// Every character in use, the player and allies first.
CharaHandleList Chara_all(ThisState state)
{
    Table list = create_table(state);
    chara_append_handles(list, 0, CData::max_chara);
    return list;
}

/// Every character in use that is neither the player nor an ally.
CharaHandleList Chara_non_allies(ThisState state)
{
    Table list = create_table(state);
    chara_append_handles(list, CData::first_adventurer, CData::last_adventurer + 1);
    chara_append_handles(list, CData::first_map_local, CData::max_chara);
    return list;
}



void bind(const Table& module)
{
    module.set_function("is_alive", overload(&Chara_is_alive));
    module.set_function("is_player", overload(&Chara_is_player));
    module.set_function("is_ally", overload(&Chara_is_ally));
    module.set_function("count", overload(&Chara_count));
    module.set_function("get", overload(&Chara_get));
    module.set_function("player", overload(&Chara_player));
    module.set_function(
        "create",
        overload(
            &Chara_create_random,
            &Chara_create_random_xy,
            &Chara_create_from_id,
            &Chara_create_from_id_xy));
    module.set_function(
        "generate_from_map",
        overload(
            &Chara_generate_from_map,
            &Chara_generate_from_map_pos,
            &Chara_generate_from_map_xy,
            &Chara_generate_from_map_id_pos,
            &Chara_generate_from_map_id_xy));
    module.set_function("kill_count", overload(&Chara_kill_count));
    module.set_function("find", overload(&Chara_find));
    module.set_function("can_recruit_allies", overload(&Chara_can_recruit_allies));
    module.set_function("remove_from_party", overload(&Chara_remove_from_party));
    module.set_function("all", overload(&Chara_all));
    module.set_function("non_allies", overload(&Chara_non_allies));
}

} // namespace quarn::lua::api::modules::module_Chara
