// Leaving a map: the destination by how the map is left, the leaving
// messages, the party taken off the map, and the map saved or discarded.

#include <string>

#include "app/log.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/lua/events.hpp"
#include "lua_env/lua_env.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_fs.hpp"
#include "saves/save_game.hpp"
#include "text/place_titles.hpp"
#include "text/message.hpp"
#include "game/menu/game_help.hpp"
#include "game/quest/quest.hpp"
#include "game/chara/conditions.hpp"
#include "game/weather/weather.hpp"
#include "game/lua/lua_events.hpp"

namespace quarn
{

namespace
{

using State = Character::State;

// Feature kinds as `cell_featread` leaves them in `feat(1)`.
constexpr int feat_up_stairs = 10;
constexpr int feat_down_stairs = 11;
constexpr int feat_area_entrance = 15;

// Adds to the message that `exit_map` begins, so it has to be called after
// `buffered_message_begin`.
void append(const std::string& text)
{
    Message::instance().buffered_message_append(text);
}

// Skips stacks whose count has dropped to 0, since they can still be in the ground inventory.
bool item_at_player(int legacy_id)
{
    const auto& pos = cdata.player().position;
    for (const auto& item : g_inv.ground())
        if (item->id == static_cast<ItemId>(legacy_id) && item->number > 0 && item->pos == pos)
            return true;
    return false;
}

// Where a world map cell leads; area 2 when the way is refused or there is
// no entrance.
int world_map_destination()
{
    if (feat(2) == 0 && feat(3) == 0)
        return 2;
    // The area number is split over two fields: `feat(3)` 1 and `feat(2)` 25 lead to area 125.
    const int dest = feat(3) * 100 + feat(2);
    const auto& area = area_data[dest];
    const char* refusal = nullptr;
    if (area.id == 42 && !item_find(ItemId{742}, ItemFindLocation::player_inventory))
        refusal = "core.action.exit_map.not_permitted";
    else if (area.id == 37 && game_data.pyramid_trial == 0)
        refusal = "core.action.exit_map.no_invitation_to_pyramid";
    else if (area.id == 41)
        refusal = "core.action.exit_map.cannot_enter_jail";
    if (refusal)
    {
        txt(i18n::s.get(refusal));
        msg_halt();
        return 2;
    }
    // The refusals come first, so an area number on a cell of another feature kind can still show
    // a refusal before it ends here.
    if (feat(1) != feat_area_entrance)
        return 2;
    return dest;
}

// The destination of walking off the map (`levelexitby` 4).
void walk_destination(int& dest, int& level)
{
    const auto& pc = cdata.player();
    cell_featread(pc.position.x, pc.position.y);
    // On map 7 stairs can be items: 751 leads down and 750 up. Clearing `feat(2)` makes the level
    // move by one step. The item 750 is tested last and wins when both lie on the cell.
    if (game_data.current_map == 7)
    {
        if (item_at_player(751))
        {
            feat(1) = feat_down_stairs;
            feat(2) = 0;
        }
        if (item_at_player(750))
        {
            feat(1) = feat_up_stairs;
            feat(2) = 0;
        }
    }
    const auto& here = area_data[game_data.current_map];
    // An area with entrance 2 counts its levels the other way: from level 3, stairs up lead to 3 -
    // (-1) = 4 and stairs down to 2.
    const int tower = here.entrance == 2 ? -1 : 1;
    if (feat(1) == feat_down_stairs)
    {
        append(i18n::s.get("core.misc.walk_down_stairs"));
        game_data.entrance_type = 1;
        // Written to the header before `save_or_discard` runs, so that a saved map has it. Cell
        // (12, 7) is stored as 7012.
        map_data.stair_down_pos = pc.position.y * 1000 + pc.position.x;
        // A nonzero `feat(2)` names the target level directly; 0 means one step.
        level = feat(2) != 0 ? feat(2) : level + tower;
    }
    else if (feat(1) == feat_up_stairs)
    {
        append(i18n::s.get("core.misc.walk_up_stairs"));
        game_data.entrance_type = 2;
        map_data.stair_up_pos = pc.position.y * 1000 + pc.position.x;
        level = feat(2) != 0 ? feat(2) : level - tower;
    }
    else if (map_data.type == 1)
    {
        // Keeps the player's cell on the world map before the destination is worked out.
        game_data.world_map_x = pc.position.x;
        game_data.world_map_y = pc.position.y;
        level = 1;
        dest = world_map_destination();
    }
    else if (map_data.type >= 2 && map_data.type <= 6)
    {
        // Without stairs, leaving a map of type 2 to 6 leads to its outer map, with the level
        // unchanged.
        dest = game_data.destination_outer_map;
    }
    // Climbing above the first floor of a dungeon, a shelter or a building
    // with floors of its own (the cellar) comes out on the world map. The
    // home's stair items never lead below its danger level.
    if ((map_data.type == 5 || map_data.type == 6
         || (map_data.type >= 20 && map_data.type <= 23))
        && level < area_data[dest].danger_level)
        dest = game_data.destination_outer_map;
    // Tested after the outer map may have replaced `dest`, so it speaks only of a change of level
    // inside the same type 3 area.
    if (area_data[dest].type == 3 && dest == game_data.current_map)
        append(i18n::s.get(
            level == 1 ? "core.action.exit_map.surface.returned_to"
                       : "core.action.exit_map.surface.left",
            mapname(dest, false)));
}

// Covers the player and the 15 pet slots. It must run before the map is saved, so that their cells
// are stored as unoccupied.
void party_leaves()
{
    for (int i = 0; i < 16; ++i)
    {
        auto& c = cdata[i];
        c.hate = 0;
        c.enemy_id = 0;
        c.activity.type = 0;
        c.activity.turns = 0;
        c.activity.item = OptionalItemRef{};
        if (c.state() == State::alive)
        {
            // The position is checked against the map first, because a character may stand at
            // coordinates outside the grid.
            if (map_data.width > 0 && c.position.x >= 0 && c.position.y >= 0
                && c.position.x < map_data.width && c.position.y < map_data.height)
                cell_data.at(c.position.x, c.position.y).chara_plus_one = 0;
            // A pet with a map of its own stays behind; `initialize_map` makes it alive again when
            // that map is entered.
            if (!c.is_player() && c.current_map != 0)
                c.set_state(State::pet_left_on_map);
        }
        else if (c.state() == State::pet_in_other_map)
        {
            // A pet that was away on another map rejoins the party as the player leaves this one.
            c.set_state(State::alive);
        }
    }
}

void save_or_discard()
{
    if (map_data.is_persistent == 1)
    {
        save_map_local_data();
        log::info("map") << "exit_map save local";
        return;
    }
    // Clears item references and moves the adventurers off before the map goes.
    prepare_charas_for_map_unload();
    // `mid` still names the map being left, since `initialize_map` sets it on entry.
    if (save_fs_exists("mdata_" + mid + ".s2"))
        ctrl_file(FileOperation::map_delete);
    // Takes the discarded map's characters out of the per-kind count. Slots below the first local
    // one belong to global characters and are not counted down.
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        if (cdata[i].state() != State::empty)
            --npcmemory(1, cdata[i].legacy_id);
    log::info("map") << "exit_map clear temporary";
}

} // namespace



void prepare_charas_for_map_unload()
{
    for (int i = 0; i < CData::first_map_local; ++i)
    {
        auto& c = cdata[i];
        c.activity.type = 0;
        c.activity.turns = 0;
        c.activity.item = OptionalItemRef{};
        c.ai_item = OptionalItemRef{};
    }
    // Only adventurers that are alive here change state. Slots 0 to 15 are left to `party_leaves`.
    for (int i = 16; i < 55; ++i)
    {
        auto& c = cdata[i];
        if (c.state() != State::alive)
            continue;
        if (c.position.x >= 0 && c.position.y >= 0 && c.position.x < cell_data.width()
            && c.position.y < cell_data.height())
            cell_data.at(c.position.x, c.position.y).chara_plus_one = 0;
        c.set_state(State::adventurer_in_other_map);
    }
}



// Works in a fixed order: end the quest, find the destination, report it, take the party off, save
// or discard. `current_map` changes only after that, because the earlier steps read it as the map
// being left.
TurnResult exit_map()
{
    log::info("map") << "exit_map levelexitby begin " << levelexitby << " cur "
                     << game_data.current_map << " cur_level "
                     << game_data.current_dungeon_level;
    game_data.left_minutes_of_executing_quest = 0;
    game_data.last_forced_talk_event = 0;
    if (map_data.type == 5)
        maybe_show_ex_help(1, false);
    if (map_data.type == 7)
    {
        rq = game_data.executing_immediate_quest;
        quest_exit_map();
    }
    Message::instance().buffered_message_begin("  ");
    const int left = game_data.current_map;
    const int left_level = game_data.current_dungeon_level;
    if (left == 6 || left == 35 || left == 40)
        usermapid = 0;
    rdtry = 0;

    auto& here = area_data[left];
    // `has_been_conquered` is a character index here. Setting it to -1 afterwards keeps the same
    // character from being vanquished again on a later exit.
    if (here.id == 8 && left_level == here.deepest_level && here.has_been_conquered > 0)
    {
        chara_vanquish(cdata[here.has_been_conquered]);
        here.has_been_conquered = -1;
    }
    game_data.map_state_19 = left;

    // Starts as "stay here"; the blocks below may replace it in turn, and a later one overrides an
    // earlier one.
    int dest = left;
    int level = left_level;
    bool fixed_start = false;
    // Map 30 returns to the stored previous place. Setting `levelexitby` to 5 also keeps the block
    // for 2 below from replacing that destination.
    if (left == 30)
    {
        dest = game_data.previous_map;
        level = game_data.previous_dungeon_level;
        mapstartx = game_data.previous_x;
        mapstarty = game_data.previous_y;
        game_data.entrance_type = 7;
        levelexitby = 5;
        fixed_start = true;
    }
    else if (levelexitby == 4)
    {
        walk_destination(dest, level);
    }
    // A type 7 map returns to the previous place even if the walk above chose another destination.
    if (map_data.type == 7)
    {
        dest = game_data.previous_map;
        level = game_data.previous_dungeon_level;
        mapstartx = game_data.previous_x;
        mapstarty = game_data.previous_y;
        game_data.entrance_type = 7;
        fixed_start = true;
    }
    // The destination was set beforehand in `game_data`. The world map position follows it, except
    // during an immediate quest or when leaving map 2.
    if (levelexitby == 2)
    {
        dest = game_data.destination_map;
        level = game_data.destination_dungeon_level;
        if (game_data.executing_immediate_quest_type == 0 && left != 2)
        {
            game_data.world_map_x = area_data[dest].position.x;
            game_data.world_map_y = area_data[dest].position.y;
            weather_changes_by_location(false);
        }
        // Map 41 has a fixed arrival cell, (29, 3); `fixed_start` keeps the entrance type 7 from
        // being replaced below.
        if (dest == 41)
        {
            mapstartx = 29;
            mapstarty = 3;
            game_data.entrance_type = 7;
            fixed_start = true;
        }
    }
    // An empty player slot means that the player died. This comes after the other choices and
    // overrides them: home, map 7, level 1. The outer map is reset too, so that walking out of the
    // home uses the right one.
    if (cdata.player().state() == State::empty)
    {
        revive_player(cdata.player());
        dest = 7;
        level = 1;
        game_data.destination_outer_map = area_data[7].outer_map;
    }
    // Only for a change of area; taking stairs within one area skips the travel records and these
    // messages.
    if (dest != left)
    {
        // A new journey starts when leaving a type 2 or 3 map or map 7, or when none is recorded
        // yet. Otherwise the earlier departure keeps counting.
        if (map_data.type == 2 || map_data.type == 3 || left == 7
            || game_data.departure_date == 0)
        {
            game_data.departure_date = game_data.date.hours();
            game_data.traveled_distance = 0;
            game_data.departure_map = left;
        }
        const auto& to = area_data[dest];
        if (to.type != 1 && to.type != 4 && dest != 35)
            save_set_autosave();
        // Puts the player at the left area's place on the world map. `fixtransfermap` suppresses
        // this once and is used up, keeping the position set earlier.
        if (map_data.type != 1 && map_data.type != 4)
        {
            if (fixtransfermap)
                fixtransfermap = 0;
            else
            {
                game_data.world_map_x = here.position.x;
                game_data.world_map_y = here.position.y;
            }
        }
        if (!fixed_start)
            game_data.entrance_type = to.entrance;
        // One message is chosen, in order of priority: event 6, then entering from a type 1 area,
        // then returning from a type 7 map, then plain leaving.
        if (event_find(6))
        {
            append(i18n::s.get("core.action.exit_map.delivered_to_your_home"));
            weather_changes_by_location(false);
        }
        else if (here.type == 1)
            append(i18n::s.get("core.action.exit_map.entered", mapname(dest, false)));
        else if (map_data.type == 7)
            append(i18n::s.get("core.action.exit_map.returned_to", mapname(dest, false)));
        else
            append(i18n::s.get("core.action.exit_map.left", mapname(left, false)));
        if (game_data.cargo_weight > game_data.current_cart_limit
            && (to.type == 4 || to.type == 1))
            append(i18n::s.get("core.action.exit_map.burdened_by_cargo"));
    }
    // Joins the ends of areas 25 and 26. Level 2 of 25 becomes the level above the deepest of 26:
    // with a deepest level of 25, that is 24. Reaching level 25 there leads back to 25, level 1.
    // It stands outside the block above because stairs within 25 leave `dest` equal to `left`.
    if (dest == 25 && level == 2)
    {
        dest = 26;
        level = area_data[26].deepest_level - 1;
        game_data.entrance_type = 1;
        append(i18n::s.get("core.action.exit_map.mountain_pass"));
    }
    else if (dest == 26 && level == area_data[26].deepest_level)
    {
        dest = 25;
        level = 1;
        game_data.entrance_type = 2;
        append(i18n::s.get("core.action.exit_map.lavez"));
    }

    // The party goes first, since saving writes the cells and discarding clears references to the
    // map.
    party_leaves();
    save_or_discard();

    game_data.current_map = dest;
    game_data.current_dungeon_level = level;
    log::info("map") << "exit_map levelexitby end " << levelexitby << " cur " << dest
                     << " cur_level " << level << " prev " << left << " prev_level "
                     << left_level;
    if ((dest != left || level != left_level) && lua::lua)
        lua::events().trigger(lua::BaseEvent{"core.before_map_unload"});
    // Mode 2 makes `initialize_map` place the player on a kept map, and keeps it off the
    // save-loading path of mode 3.
    mode = 2;
    return TurnResult::initialize_map;
}

} // namespace quarn
