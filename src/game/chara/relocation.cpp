/*
 * Moves a character record between slots of cdata and brings the things tied to a slot into line
 * with it. chara_relocate settles the destination, saves what must outlive the overwrite, moves
 * the items, copies the record and blanks the source. Only then does it fix the handle, the state
 * and the cell according to the mode. Equipment is put on afresh and the character refreshed at
 * the end, since the copied slots are emptied on the way.
 */
#include "game/chara/relocation.hpp"

#include <stdexcept>
#include <vector>

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/equipment.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/cell_data.hpp"
#include "game/state/variables.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "game/lua/chara_handles.hpp"

namespace quarn
{

namespace
{

constexpr int relocation_first_resistance = 50;
constexpr int relocation_last_resistance = 60;

// A cell holds the index plus one, so that 0 can mean nobody; a position outside the map is
// skipped.
void relocation_set_cell_of(const Character& c)
{
    if (cell_data.contains(c.position.x, c.position.y))
        cell_data.at(c.position.x, c.position.y).chara_plus_one = c.index + 1;
}

// The first empty map-local slot; else the slot of a random living
// map character without a role, vanquished to make room.
Character& relocation_free_slot_force()
{
    if (const int slot = chara_get_free_slot(); slot != -1)
        return cdata[slot];
    std::vector<int> candidates;
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        if (cdata[i].state() == Character::State::alive && cdata[i].role == 0)
            candidates.push_back(i);
    }
    if (candidates.empty())
        throw std::runtime_error{"chara_get_free_slot_force() failed"};
    auto& chosen = cdata[choice(candidates)];
    // This also takes the victim off its cell and out of the crowd count, so the count added at
    // the end of the move stays balanced.
    chara_vanquish(chosen);
    return chosen;
}

struct RelocationKept
{
    Position position;
    Position initial_position;
    int relationship;
    int original_relationship;
    int hate;
    int enemy_id;
    int hp;
};

} // namespace



void chara_relocate(
    Character& source,
    Character* destination,
    CharaRelocationMode mode)
{
    // The ride ends first: a ridden character stands on no cell, so it
    // takes the rider's place.
    if (game_data.mount != 0 && game_data.mount == source.index)
    {
        ride_end();
        source.position = cdata.player().position;
    }

    Character& to = destination ? *destination : relocation_free_slot_force();
    // Saved now because the copy overwrites the destination's index and the blanking resets the
    // source's.
    const int source_index = source.index;
    const int to_index = to.index;

    RelocationKept kept{};
    // In a change the destination keeps its own Lua handle, so it keeps the
    // object id that handle is saved under.
    const auto kept_object_id = to.obj_id;
    if (mode == CharaRelocationMode::change)
    {
        kept = {to.position, to.initial_position, to.relationship,
            to.original_relationship, to.hate, to.enemy_id, to.hp};
    }

    Inventory::move_all(g_inv.for_chara(source), g_inv.for_chara(to));
    // Cleared on the source before the copy, so the destination receives neither.
    source.ai_item = OptionalItemRef{};
    source.set_flag(CharaFlag::is_livestock, false);

    // Plain copies: the record's own state moves along with it, and neither
    // assignment renews a handle.
    to = source;
    to.index = to_index;
    // From here on the source is a blank record: whatever is still needed must be read from the
    // destination or the saved values.
    source = Character{};
    source.index = source_index;

    if (mode == CharaRelocationMode::normal)
    {
        if (lua::lua)
            lua::lua->get_handle_manager().relocate_handle(source, to);
    }
    else if (lua::lua)
    {
        lua::remove_chara_handle_run_callbacks(lua::lua->get_handle_manager(), source);
    }

    // The slots came over with the copy; emptying them lets the re-equipping below start from bare
    // slots.
    for (auto& slot : to.equipment_slots)
        slot.equipment = OptionalItemRef{};

    if (mode == CharaRelocationMode::change)
    {
        to.load_state(Character::State::alive);
        to.obj_id = kept_object_id;
        to.position = kept.position;
        to.initial_position = kept.initial_position;
        to.relationship = kept.relationship;
        to.original_relationship = kept.original_relationship;
        to.hate = kept.hate;
        to.enemy_id = kept.enemy_id;
        to.hp = kept.hp;
        relocation_set_cell_of(to);
    }
    else
    {
        // A character from the scratch slot is placed from the player's position; one from another
        // slot keeps its own position, and just the cell is updated.
        if (source_index == CData::scratch_slot)
        {
            to.load_state(Character::State::alive);
            cxinit = cdata.player().position.x;
            cyinit = cdata.player().position.y;
            chara_place(to);
        }
        else
        {
            relocation_set_cell_of(to);
        }
        to.enemy_id = 0;
        to.hate = 0;
    }

    if (to.is_player_or_ally())
    {
        // For the player and allies, resistances keep two ceilings: 650 becomes 500, 300 becomes
        // 100, and 80 stays as it is.
        for (int id = relocation_first_resistance; id <= relocation_last_resistance; ++id)
        {
            auto& ability = to.skills[id];
            if (ability.base_level >= 500)
                ability.base_level = 500;
            else if (ability.base_level > 100)
                ability.base_level = 100;
            ability.experience = 0;
        }
    }

    wear_most_valuable_equipment_for_all_body_parts(to);
    // Must follow the re-equipping, or the new gear would be missing from the derived values.
    chara_refresh(to);
    modify_crowd_density(to_index, 1);
    modify_crowd_density(source_index, -1);
}


} // namespace quarn
