// Taking characters off the map, copying them into a free map slot, and a
// new ally joining (moved into the party by chara_relocate). Each keeps the
// cell grid, the crowd counter and the Lua handles in step.

#include <cstdlib>
#include <string>

#include "saves/save_fs.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/lua/lua_events.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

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
    lua::events().remove_chara_handle(chara);
}

void run_handle_creation(Character& chara)
{
    lua::events().create_chara_handle(chara);
}

void release_equipment_references(Character& chara)
{
    for (auto& slot : chara.equipment_slots)
    {
        slot.equipment = nullptr;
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
        save_fs_remove("shop" + std::to_string(chara.shop_store_id) + ".s2");
        chara.shop_store_id = 0;
    }
    modify_crowd_density(chara.index, -1);
}

int chara_copy(const Character& source)
{
    const int slot = chara_get_free_slot();
    if (slot < 0)
    {
        return -1;
    }
    Position at;
    bool found = false;
    for (int attempt = 0; attempt < cell_tries_for_copy && !found; ++attempt)
    {
        // Four draws in a fixed order: x plus, x minus, y plus, y minus.
        int x = source.position.x + rnd(2);
        x -= rnd(2);
        int y = source.position.y + rnd(2);
        y -= rnd(2);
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
    // A newcomer made a moment ago has not met a view pass yet: standing on
    // a cell in view, it is seen at once, so that the message names it; and
    // so is one beside the player, met face to face, even when the player
    // was just moved there and the view not yet worked out (the quest
    // board's step to a client whose escort it takes).
    const auto& at = ally.position;
    const auto& pc = cdata.player().position;
    const bool beside = std::abs(at.x - pc.x) <= 1 && std::abs(at.y - pc.y) <= 1;
    if (beside ||
        (at.x >= 0 && at.y >= 0 && static_cast<std::size_t>(at.y) < mapsync.size() &&
         static_cast<std::size_t>(at.x) < mapsync.row_size(static_cast<std::size_t>(at.y)) && is_in_fov(at)))
    {
        ally.fov_stamp = msync;
    }
    snd("core.pray1");
    conditions_detail::say(i18n::s.get("core.action.ally_joins.success", ally), ColorIndex::orange);
    return &ally;
}

} // namespace quarn
