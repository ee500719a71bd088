/*
 * Carries one step of a character from the chosen cell through to its consequences.
 * proc_movement_event takes next_position and may end the turn early for a script handler, a
 * ridden character, a door or bashable feat, or a mef on the cell being left. Otherwise
 * move_character makes the move and repeats it while traps send the character on. The ground then
 * takes effect, and for the player on the world map an encounter roll may end in exit_map. Much is
 * passed through shared globals such as dx, dy, feat and encounter, so they must be set before the
 * call that reads them.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/random.hpp"
#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/command/command.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_services.hpp"
#include "game/chara/conditions.hpp"
#include "game/combat/pools.hpp"
#include "game/map/map_events.hpp"
#include "game/mef/mef.hpp"
#include "game/world/world.hpp"
#include "game/command/map_commands.hpp"
#include "game/seams.hpp"
#include "lua_env/event_result.hpp"
#include "game/lua/events.hpp"
#include "lua_env/lua_env.hpp"
#include "text/message.hpp"
#include "game/screen/screen_update.hpp"
#include "game/quest/quest.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/lua/lua_events.hpp"

namespace quarn
{

namespace
{

constexpr int area_type_town = 3;
constexpr int chip_kind_water = 3;
constexpr int chip_kind2_healing_water = 5;
constexpr int feat_id_bashable = 30;
constexpr int feat_id_locked_door = 21;
constexpr int weather_ether_wind = 1;
constexpr int weather_rain = 4;
// Bound on the trap chain of one step: a teleport trap removes itself, so
// a longer chain means the map keeps sending the character on.
constexpr int max_steps_of_one_move = 64;

// Fires "core.character_moved"; true when a handler blocked the step.
bool character_moved_is_blocked(Character& chara)
{
    // Without a script environment there is no handler to object, so the step goes ahead.
    if (!lua::lua)
        return false;
    const auto result = lua::events().trigger(
        lua::CharacterInstanceEvent{"core.character_moved", chara});
    // A handler result that lacks "blocked" counts as consent.
    return result.optional_bool("blocked").value_or(false);
}

// The first escort quest among the taken ones that assassins may still
// attack (a running escort of kind 0, attacked fewer than twice); its index,
// the attack counted.
std::optional<int> take_assassin_quest()
{
    for (const int index : game_data.taken_quests)
    {
        // Written before the range check, so rq ends up as the last index looked at, even when no
        // quest qualifies.
        rq = index;
        if (index < 0 || index >= QuestData::max_quests)
            continue;
        auto& quest = quest_data[index];
        // For these quests target_item doubles as the attack counter: 0 and 1 pass, and after the
        // second increment the quest is passed over.
        if (quest.type == QuestType::escort && quest.progress == 1 && quest.escort_kind == 0 &&
            quest.target_item < 2)
        {
            ++quest.target_item;
            return index;
        }
    }
    return std::nullopt;
}

// The grid is indexed directly after this check, so a position that may lie off the map has to
// pass here first.
bool inside_map(const Position& at)
{
    return at.x >= 0 && at.y >= 0 && at.x < cell_data.width() && at.y < cell_data.height();
}

bool is_wilderness_tile(int tile)
{
    return tile >= 33 && tile <= 65;
}

// Each bound is exclusive: level 4 still gives the first rank, 5 gives the second, and 40 or more
// gives the last.
const char* rank_key(int level)
{
    if (level < 5)
        return "core.action.move.global.ambush.rank.puvoz";
    if (level < 10)
        return "core.action.move.global.ambush.rank.orc";
    if (level < 20)
        return "core.action.move.global.ambush.rank.grizzly_bear";
    if (level < 30)
        return "core.action.move.global.ambush.rank.drake";
    if (level < 40)
        return "core.action.move.global.ambush.rank.lich";
    return "core.action.move.global.ambush.rank.dragon";
}

// The random encounters of a step on the world map.
TurnResult proc_world_map_encounter(Character& player)
{
    // The rolls below run in order and a later hit overwrites an earlier one, so 3 beats 4, 4
    // beats 2 and 2 beats 1. Reordering them changes how often each encounter occurs.
    encounter = 0;
    const auto& cell = cell_data.at(player.position.x, player.position.y);
    const int tile = cell.chip;
    game_data.stood_world_map_tile = tile;
    if (cell.feat_word == 0)
    {
        p(0) = tile;
        if (rnd(30) == 0)
            encounter = 1;
        if (game_data.weather == weather_rain && rnd(10) == 0)
            encounter = 1;
        if (game_data.weather == weather_ether_wind && rnd(13) == 0)
            encounter = 1;
        if (is_wilderness_tile(tile))
        {
            // Half of the ambushes rolled so far are dropped in the wilderness, which has its own
            // 1 in 100 roll for kind 2 instead.
            if (rnd(2) == 0)
                encounter = 0;
            if (rnd(100) == 0)
                encounter = 2;
        }
        const int level = player.level;
        // Heavier cargo narrows the roll below. At level 10 with cargo 1000 and a cart limit of
        // 999, v is 1000 * 150 / 1000 = 150 and the bound is 320 - 150 = 170. The upper clamp
        // keeps the bound at 10 or more, and the + 1 avoids dividing by zero when the limit is 0.
        const int v = std::clamp(
            game_data.cargo_weight * 150 / (game_data.current_cart_limit + 1),
            0,
            level * 10 + 210);
        if (rnd_capped(level * 10 + 220 - v) == 0)
            encounter = 4;
        // The dice come first because take_assassin_quest already counts an attack when it finds a
        // quest; calling it on every step would use the attacks up.
        if (rnd(20) == 0)
        {
            if (const auto quest = take_assassin_quest())
            {
                encounter = 3;
                encounterref = *quest;
            }
        }
    }

    switch (encounter)
    {
    case 0: return TurnResult::turn_end;
    case 1:
    {
        p(0) = dist_town();
        // Strength grows with the distance from town: 20 cells give 20 * 3 / 2 - 10 = 20. A player
        // below level 6 halves that to 10, and a wilderness tile halves it again to 5. Outside the
        // wilderness an ether wind turns 20 into 40.
        encounterlv = p(0) * 3 / 2 - 10;
        if (player.level < 6)
            encounterlv /= 2;
        if (is_wilderness_tile(tile))
            encounterlv /= 2;
        else if (game_data.weather == weather_ether_wind)
            encounterlv = encounterlv * 3 / 2 + 10;
        // Close to a town the formula drops below zero; a distance of 2 gives -7, which becomes 1
        // here.
        if (encounterlv < 0)
            encounterlv = 1;
        seams::print_message(i18n::s.get("core.action.move.global.ambush.text") +
                i18n::s.get("core.action.move.global.ambush.distance_from_nearest_town", p(0)) +
                " " + i18n::s.get("core.action.move.global.ambush.enemy_strength") +
                i18n::s.get(rank_key(encounterlv)) + ")");
        // The player reads what is coming before the map changes.
        msg_halt();
        break;
    }
    case 2: encounterlv = rnd(100) + 10; break;
    case 3:
        seams::print_message(i18n::s.get("core.misc.caught_by_assassins"));
        msg_halt();
        // Stores the map, level and cell being left while current_map still names the world map.
        game_data.previous_map = game_data.current_map;
        game_data.previous_dungeon_level = game_data.current_dungeon_level;
        game_data.previous_x = player.position.x;
        game_data.previous_y = player.position.y;
        break;
    default:
        encounterlv = 1;
        // Fame strictly between -1000 and 1000 keeps level 1; a fame of 5400 gives 5.
        if (player.fame >= 1000 || player.fame <= -1000)
            encounterlv = player.fame / 1000;
        break;
    }
    levelexitby = 4;
    return TurnResult::exit_map;
}

} // namespace



// Gives null both for a cell off the map and for a chip the table does not hold, so callers must
// test the pointer. They do not own what it points to.
const MapChip* cell_chip_or_null(int x, int y)
{
    if (!inside_map(Position{x, y}))
        return nullptr;
    try
    {
        return &chip_data.for_cell(x, y);
    }
    catch (const std::out_of_range&)
    {
        return nullptr;
    }
}



// Scans the whole map for feats that lead to a town area and keeps the smallest straight-line
// distance, cut to an integer: offsets of 3 and 4 give 5. With no town on the map the result stays
// at 1000, and no larger value is returned.
int dist_town()
{
    const auto& player = cdata.player();
    int nearest = 1000;
    for (int y = 0; y < cell_data.height(); ++y)
    {
        for (int x = 0; x < cell_data.width(); ++x)
        {
            const auto parts = decode_feat(cell_data.at(x, y).feat_word);
            // param1 is used as an area index just below, so it has to be in range before
            // area_data is read.
            if (parts.id == 0 || parts.param1 < 0 ||
                parts.param1 >= static_cast<int>(AreaData::size))
                continue;
            if (area_data[parts.param1].type != area_type_town)
                continue;
            const double dx = player.position.x - x;
            const double dy = player.position.y - y;
            nearest = std::min(nearest, static_cast<int>(std::sqrt(dx * dx + dy * dy)));
        }
    }
    return nearest;
}



// Makes a single move to next_position and returns the answer of proc_trap; true makes
// move_character go round again.
bool move_character_internal(Character& chara)
{
    // The scroll runs before cell_movechara, while the player still has the old position.
    if (chara.is_player() && g_config.anime_scroll)
        ui_scroll_screen();
    cell_movechara(chara, chara.next_position.x, chara.next_position.y);
    // The mount takes no step of its own, as proc_movement_event stops ridden characters, so its
    // position is copied from the rider here.
    if (chara.is_player() && game_data.mount > 0 && game_data.mount < CData::max_chara)
        cdata[game_data.mount].position = chara.position;
    // The traps of the new cell.
    return proc_trap(chara);
}



// Each round reads next_position afresh, so a trap that wants the character moved on has to change
// it before proc_trap returns true.
void move_character(Character& chara)
{
    for (int i = 0; i < max_steps_of_one_move; ++i)
    {
        if (!move_character_internal(chara))
            return;
    }
}



TurnResult proc_movement_event(Character& chara)
{
    // Asked before anything is changed, so a blocked step leaves position, direction and map as
    // they were.
    if (character_moved_is_blocked(chara))
        return TurnResult::turn_end;
    if (chara.flag(CharaFlag::is_ridden))
        return TurnResult::turn_end;

    const auto to = chara.next_position;
    // try_to_open_locked_door takes its target cell from dx and dy, so they must be set before it
    // is called.
    dx(0) = to.x;
    dy = to.y;

    if (chara.is_ally())
    {
        // The vertical tests come last and win on a diagonal: a step left and up sets 1, then 3.
        if (to.x < chara.position.x)
            chara.direction = 1;
        if (to.x > chara.position.x)
            chara.direction = 2;
        if (to.y < chara.position.y)
            chara.direction = 3;
        if (to.y > chara.position.y)
            chara.direction = 0;
    }

    if (inside_map(to) && cell_data.at(to.x, to.y).feat_word != 0)
    {
        // Fills the feat globals from the target cell; feat(1) then decides whether the step turns
        // into a bash or an attempt on a door, and in both cases the move itself is skipped.
        cell_featread(to.x, to.y);
        if (feat(1) == feat_id_bashable)
        {
            x(0) = to.x;
            y(0) = to.y;
            return do_bash(chara);
        }
        if (feat(1) == feat_id_locked_door)
            return try_to_open_locked_door(chara);
    }

    // This concerns the cell the character still stands on, not the target, so a mef can hold it
    // in place before the move.
    if (inside_map(chara.position) &&
        cell_data.at(chara.position.x, chara.position.y).mef_plus_one != 0 &&
        mef_proc_from_movement(chara))
        return TurnResult::turn_end;

    const bool world_player = map_data.type == map_type_world && chara.is_player();
    if (world_player)
    {
        // While traveldone is 0 the turn goes to the travel events and the player stays put. Once
        // it is set the move happens, and it is cleared so that the next step starts its own
        // travel.
        if (traveldone == 0)
        {
            map_global_proc_travel_events(chara);
            keybd_wait = 1;
            return TurnResult::turn_end;
        }
        traveldone = 0;
    }

    move_character(chara);

    // The position is read again because a trap may have carried the character beyond the cell it
    // aimed for.
    if (inside_map(chara.position))
    {
        const int tile = cell_data.at(chara.position.x, chara.position.y).chip;
        p(0) = tile;
        const auto* chip = cell_chip_or_null(chara.position.x, chara.position.y);
        if (chip && chip->kind == chip_kind_water)
        {
            if (chip->kind2 == chip_kind2_healing_water)
                heal_insanity(chara, 1);
            addefmap(chara.position.x, chara.position.y, 1, 3, 0, 0);
            if (chara.wet == 0)
                chara_get_wet(chara, 20);
        }
    }

    sense_map_feats_on_move(chara);

    // Checked after the move, since proc_world_map_encounter reads the player's cell without a
    // bounds check of its own.
    if (!world_player || !inside_map(chara.position))
        return TurnResult::turn_end;
    return proc_world_map_encounter(chara);
}

} // namespace quarn
