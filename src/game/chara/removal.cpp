// Taking characters off the map, copying them into a free map slot, moving
// them between slots with their Lua handle, and a new ally joining. Each
// keeps the cell grid, the crowd counter and the Lua handles in step.

#include <stdexcept>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/chara_seams.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/equipment.hpp"
#include "game/character.hpp"
#include "game/chip_data.hpp"
#include "game/game_data.hpp"
#include "game/inventory.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn
{

namespace
{

constexpr int movement_blocking_effect = 4;
constexpr int cell_tries_for_copy = 4;

bool removal_chip_blocks(const MapChip& chip)
{
    return (chip.effect & movement_blocking_effect) != 0;
}

bool copy_cell_is_free(int x, int y)
{
    if (x < 0 || y < 0 || x >= map_data.width || y >= map_data.height || !cell_data.contains(x, y))
    {
        return false;
    }
    const auto& cell = cell_data.at(x, y);
    if (cell.feat_word != 0 && removal_chip_blocks(chip_data.for_feat(x, y)))
    {
        return false;
    }
    return cell.chara_plus_one == 0 && !removal_chip_blocks(chip_data.for_cell(x, y));
}

void run_handle_removal(Character& chara)
{
    if (const auto& f = seams::character_handles().remove_chara_handle_run_callbacks)
    {
        f(chara);
    }
}

void run_handle_creation(Character& chara)
{
    if (const auto& f = seams::character_handles().create_chara_handle_run_callbacks)
    {
        f(chara);
    }
}

void release_equipment_references(Character& chara)
{
    for (auto& slot : chara.equipment_slots)
    {
        slot.equipment = nullptr;
    }
}

int first_free_map_slot()
{
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        if (cdata[i].state() == Character::State::empty)
        {
            return i;
        }
    }
    return -1;
}

/// A free map-local slot, vanquishing a random roleless one when none is
/// free.
Character& free_map_slot_by_force()
{
    if (const int slot = first_free_map_slot(); slot >= 0)
    {
        return cdata[slot];
    }
    std::vector<int> candidates;
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        if (cdata[i].state() == Character::State::alive && cdata[i].role == 0)
        {
            candidates.push_back(i);
        }
    }
    if (candidates.empty())
    {
        throw std::runtime_error{"chara_get_free_slot_force() failed"};
    }
    auto& victim = cdata[choice(candidates)];
    chara_vanquish(victim);
    return victim;
}

/// A resistance of a new party member is capped: 500 and above stays, 101
/// to 499 becomes 100.
void cap_party_resistances(Character& chara)
{
    for (int id = 50; id <= 60; ++id)
    {
        auto& skill = chara.skills[id];
        if (skill.base_level >= 500)
        {
            skill.base_level = 500;
        }
        else if (skill.base_level > 100)
        {
            skill.base_level = 100;
        }
        skill.experience = 0;
    }
}

} // namespace



void chara_vanquish(Character& chara)
{
    if (chara.is_player())
    {
        return;
    }
    if (game_data.mount == chara.index)
    {
        ride_end();
    }
    else if (chara.state() == Character::State::alive ||
             chara.state() == Character::State::servant_being_selected)
    {
        cell_removechara(chara.position);
    }
    if (chara.state() != Character::State::empty)
    {
        chara.load_state(Character::State::empty);
    }
    chara.role = 0;
    if (chara.shop_store_id != 0)
    {
        if (const auto& remove = chara_seams::save_fs_remove())
        {
            remove("shop" + std::to_string(chara.shop_store_id) + ".s2");
        }
        chara.shop_store_id = 0;
    }
    modify_crowd_density(chara.index, -1);
}

int chara_copy(const Character& source)
{
    const int slot = first_free_map_slot();
    if (slot < 0)
    {
        return -1;
    }
    Position at;
    bool found = false;
    for (int attempt = 0; attempt < cell_tries_for_copy && !found; ++attempt)
    {
        const int x = source.position.x + rnd(2) - rnd(2);
        const int y = source.position.y + rnd(2) - rnd(2);
        if (copy_cell_is_free(x, y))
        {
            at = Position{x, y};
            found = true;
        }
    }
    if (!found)
    {
        return -1;
    }
    auto& copy = cdata[slot];
    run_handle_removal(copy);
    chara_delete(copy);
    copy = source;
    copy.index = slot;
    run_handle_creation(copy);

    cell_data.at(at.x, at.y).chara_plus_one = slot + 1;
    copy.position = at;
    copy.impression = 0;
    copy.gold = 0;
    copy.original_relationship = -3;
    for (const auto flag : {CharaFlag::is_livestock, CharaFlag::is_married,
                            CharaFlag::has_own_sprite, CharaFlag::is_ridden,
                            CharaFlag::is_hung_on_sand_bag})
    {
        copy.set_flag(flag, false);
    }
    copy.set_flag(CharaFlag::needs_refreshing_status);
    release_equipment_references(copy);
    modify_crowd_density(slot, 1);
    npcmemory(1, static_cast<std::size_t>(std::max(copy.legacy_id, 0))) += 1;
    return slot;
}

void chara_relocate(Character& source, Character* destination, CharaRelocationMode mode)
{
    const int source_index = source.index;
    if (game_data.mount == source_index && source_index != 0)
    {
        ride_end();
        source.position = cdata.player().position;
    }
    Character& dest = destination ? *destination : free_map_slot_by_force();
    const int dest_index = dest.index;

    struct Kept
    {
        Position position, initial_position;
        int relationship, original_relationship, hate, enemy_id, hp;
    };
    // In a change the destination keeps its own Lua handle, so it keeps
    // the object id that handle is saved under.
    const auto dest_object_id = dest.obj_id;
    const Kept kept{dest.position, dest.initial_position, dest.relationship,
                    dest.original_relationship, dest.hate, dest.enemy_id, dest.hp};

    Inventory::move_all(g_inv.for_chara(source), g_inv.for_chara(dest));
    source.ai_item = nullptr;
    source.set_flag(CharaFlag::is_livestock, false);

    dest = source;
    dest.index = dest_index;
    source.clear();

    if (mode == CharaRelocationMode::normal)
    {
        if (lua::lua)
        {
            lua::lua->get_handle_manager().relocate_handle(source, dest);
        }
    }
    else
    {
        run_handle_removal(source);
    }
    release_equipment_references(dest);

    if (mode == CharaRelocationMode::change)
    {
        dest.load_state(Character::State::alive);
        dest.obj_id = dest_object_id;
        dest.position = kept.position;
        dest.initial_position = kept.initial_position;
        dest.relationship = kept.relationship;
        dest.original_relationship = kept.original_relationship;
        dest.hate = kept.hate;
        dest.enemy_id = kept.enemy_id;
        dest.hp = kept.hp;
        if (cell_data.contains(dest.position.x, dest.position.y))
        {
            cell_data.at(dest.position.x, dest.position.y).chara_plus_one = dest_index + 1;
        }
    }
    else
    {
        if (source_index == CData::scratch_slot)
        {
            dest.load_state(Character::State::alive);
            cxinit = cdata.player().position.x;
            cyinit = cdata.player().position.y;
            chara_place(dest);
        }
        else if (cell_data.contains(dest.position.x, dest.position.y))
        {
            cell_data.at(dest.position.x, dest.position.y).chara_plus_one = dest_index + 1;
        }
        dest.enemy_id = 0;
        dest.hate = 0;
    }

    if (dest.is_player_or_ally())
    {
        cap_party_resistances(dest);
    }
    wear_most_valuable_equipment_for_all_body_parts(dest);
    chara_refresh(dest);
    modify_crowd_density(dest_index, 1);
    modify_crowd_density(source_index, -1);
}

int ally_slot_limit(int charisma)
{
    const int n = charisma / 5;
    return std::min(n <= 0 ? 2 : n + 1, CData::last_ally);
}

Character* new_ally_joins(Character& chara)
{
    const int slot = chara_get_free_slot_ally();
    if (slot == 0)
    {
        conditions_detail::say(i18n::s.get("core.action.ally_joins.party_full"));
        return nullptr;
    }
    auto& ally = cdata[slot];
    chara_relocate(chara, &ally, CharaRelocationMode::normal);
    ally.relationship = 10;
    ally.original_relationship = 10;
    ally.role = 0;
    for (const auto flag : {CharaFlag::is_temporary, CharaFlag::is_quest_target,
                            CharaFlag::is_not_attacked_by_enemy, CharaFlag::is_hung_on_sand_bag,
                            CharaFlag::only_christmas})
    {
        ally.set_flag(flag, false);
    }
    if (const auto& sound = chara_seams::play_sound())
    {
        sound("core.pray1");
    }
    conditions_detail::say(i18n::s.get("core.action.ally_joins.success", ally), ColorIndex::orange);
    return &ally;
}

} // namespace quarn
