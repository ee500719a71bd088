/*
 * Carries out one step of the player toward next_position, which must be set beforehand. The step
 * may first be bent by dimness, drink or confusion, then cell_check examines the cell and the
 * results in cellaccess, cellchara and cellfeat decide what follows. An empty cell is entered,
 * used or taken as the map's edge; an occupied one leads to trading places, talking or a melee
 * attack. The outcome is returned as a turn result, where pc_turn_no_advance lets the player act
 * again. The keyboard counters and the last bump carry over between steps.
 */
#include <algorithm>

#include "app/random.hpp"
#include "config/config.hpp"
#include "game/chara/chara.hpp"
#include "game/map/area_data.hpp"
#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "game/audio/audio.hpp"
#include "game/combat/attack.hpp"
#include "game/map/map_events.hpp"
#include "game/menu/town_board.hpp"
#include "game/menu/voting_box.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "ui/input_prompts.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_update.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int map_type_quest = 7;
constexpr int map_type_always_leavable = 6;
constexpr int legacy_id_pickpocket = 271;

// World-map tiles that nobody walks onto.
bool blocks_world_step(const Position& to)
{
    // The tile range matters on the world map only. Cells outside the grid are reported as not
    // blocked, which also keeps the lookup below within bounds.
    if (map_data.type != map_type_world)
        return false;
    if (to.x < 0 || to.y < 0 || to.x >= cell_data.width() || to.y >= cell_data.height())
        return false;
    const int chip = cell_data.at(to.x, to.y).chip;
    return chip >= 264 && chip <= 362;
}

bool is_off_map(const Position& to)
{
    return to.x < 0 || to.y < 0 || to.x >= map_data.width || to.y >= map_data.height;
}

// Type 6 can be left from any level, the world map and types 20 to 23 from none, and the rest from
// level 1 only: a quest map of type 7 lets the player out on level 1 but not on level 2.
bool may_leave_at_edge()
{
    const int type = map_data.type;
    if (type == map_type_always_leavable)
        return true;
    if (type == map_type_world || (type >= 20 && type <= 23))
        return false;
    return game_data.current_dungeon_level == 1;
}

void break_off_activity(Character& chara)
{
    chara.activity.type = 0;
    chara.activity.turns = 0;
    chara.activity.item = OptionalItemRef{};
}

// Asks before leaving, with an extra warning on a quest map whose quest status is not 3. Nothing
// is changed until the player agrees. The position is then noted and the level lowered, from 1 to
// 0 in the usual case, before the exit is returned.
TurnResult leave_at_edge()
{
    auto& player = cdata.player();
    seams::print_message(i18n::s.get("core.action.move.leave.prompt", mdatan(0)));
    if (map_data.type == map_type_quest && game_data.immediate_quest_status != 3)
        seams::print_message(i18n::s.get("core.action.move.leave.abandoning_quest"));
    const bool yes = yes_no() == 1;
    update_screen();
    if (!yes)
        return TurnResult::pc_turn_no_advance;
    game_data.feat_sense_x = player.position.x;
    game_data.feat_sense_y = player.position.y;
    snd("core.exitmap1");
    --game_data.current_dungeon_level;
    levelexitby = 4;
    return TurnResult::exit_map;
}

// Tries the possibilities in order: a passable cell, the edge of the map, a feature on an
// impassable cell, and last a plain obstacle. Clearing keybd_attacking here makes the next melee
// attack count as the first of a new series in confront.
TurnResult step_into_empty_cell()
{
    auto& player = cdata.player();
    keybd_attacking = 0;
    if (cellaccess == 1)
    {
        if (blocks_world_step(player.next_position))
            return TurnResult::pc_turn_no_advance;
        return proc_movement_event(player);
    }
    if (may_leave_at_edge() && is_off_map(player.next_position))
        return leave_at_edge();
    if (cellfeat != -1)
    {
        if (cellfeat == 21)
            return proc_movement_event(player);
        // The key that made the step may still be held down, so input waits for its release before
        // a board or menu opens.
        input_halt_input(HaltInput::until_released);
        if (cellfeat == 23)
        {
            snd("core.chat");
            return TurnResult::show_quest_board;
        }
        if (cellfeat == 31)
        {
            snd("core.chat");
            menu_voting_box();
            return TurnResult::turn_end;
        }
        if (cellfeat == 33)
        {
            menucycle = 1;
            show_city_chart();
            return TurnResult::pc_turn_no_advance;
        }
    }
    if (player.confused > 0)
    {
        print_message_once(i18n::s.get("core.action.move.confused"));
        update_screen();
    }
    return TurnResult::pc_turn_no_advance;
}

// Trades places with the character in the way. On the world map nothing is swapped and the step
// goes on as an ordinary move.
TurnResult displace(Character& other)
{
    auto& player = cdata.player();
    if (map_data.type == map_type_world)
    {
        if (blocks_world_step(player.next_position))
            return TurnResult::pc_turn_no_advance;
        return proc_movement_event(player);
    }
    if (g_config.anime_scroll)
    {
        // The scroll needs the other's cell as its goal, so it is set and played before the swap.
        player.next_position = other.position;
        ui_scroll_screen();
    }
    cell_swap(player, other);
    seams::print_message(i18n::s.get("core.action.move.displace.text", other));

    if (other.legacy_id == legacy_id_pickpocket && other.sleep == 0 && rnd(5) == 0)
    {
        // The loss is at most 20 and never more than the player has: with 7 gold the draw is 0 to
        // 7, with 500 it is 0 to 20, and with none or a negative sum it is 0.
        int amount = rnd(std::min(std::max(player.gold, 0), 20) + 1);
        if (player.flag(CharaFlag::is_protected_from_thieves))
            amount = 0;
        if (amount != 0)
        {
            snd("core.getgold1");
            player.gold -= amount;
            earn_gold(other, amount);
            seams::print_message(i18n::s.get("core.action.move.displace.dialog"));
        }
    }
    // Only activity type 1 is broken off by being moved; other activities keep their turns.
    if (other.activity.type == 1 && other.activity.turns > 0)
    {
        seams::print_message(i18n::s.get("core.action.move.interrupt", other));
        break_off_activity(other);
    }
    // Comes after the swap, so that the player is already on the new cell.
    sense_map_feats_on_move(player);
    return TurnResult::turn_end;
}

// The last character talked to by walking into it, and from where: a
// second step into it from the same cell, it still there, is a player
// trying to walk past, who is told how (a step into a neutral character
// talks to it, one with Shift held trades places). One asleep answers no
// step: the first is told how to pass it.
struct Bump
{
    // No character has index -1, so the very first bump cannot pass for a repeated one.
    int index = -1;
    Position player;
    Position other;
};
Bump last_bump;

// Must run before the conversation, and records the bump even when no hint is shown. With an awake
// neutral character, the first step only stores both positions and the second finds them equal and
// prints the hint; if either has moved, the count starts over.
void tell_how_to_pass(const Character& other)
{
    const Bump now{other.index, cdata.player().position, other.position};
    const bool again =
        last_bump.index == now.index && last_bump.player == now.player && last_bump.other == now.other;
    if (other.relationship == 0 && (again || other.sleep != 0))
        seams::print_message(i18n::s.get("core.action.move.displace.how", other));
    last_bump = now;
}

// Deals with a character that is not displaced. Walking talks to those with a relationship of 0 or
// more and attacks the rest. Running never talks: it halts at -2 or above, or once keybd_wait
// passes 39, and otherwise attacks.
TurnResult confront(Character& other)
{
    auto& player = cdata.player();
    if (running)
    {
        if (other.relationship >= -2 || keybd_wait > 39)
            return TurnResult::pc_turn_no_advance;
    }
    else if (other.relationship >= 0)
    {
        tell_how_to_pass(other);
        talk_to_npc(other);
        if (chatteleport == 1)
        {
            chatteleport = 0;
            return TurnResult::exit_map;
        }
        return TurnResult::turn_end;
    }

    player.enemy_id = other.index;
    // An invisible character the player cannot see, and that is not wet, is still struck but is
    // not kept as the target.
    if (other.flag(CharaFlag::is_invisible) &&
        !player.flag(CharaFlag::can_see_invisible) && other.wet == 0)
        player.enemy_id = 0;
    // Only the first attack of a series resets the wait; later ones leave it as it is until a step
    // into an empty cell clears keybd_attacking.
    if (keybd_attacking == 0)
    {
        keybd_wait = 1;
        keybd_attacking = 1;
    }
    try_to_melee_attack(player, other);
    return TurnResult::turn_end;
}

} // namespace



TurnResult do_movement_command()
{
    auto& player = cdata.player();

    // Steps disturbed by dimness, drink or confusion.
    f = 0;
    // The chance grows with dimness: at 20 the draws 0 to 29 out of 60 succeed, which is half, and
    // from 50 on every draw does.
    if (player.dimmed > 0 && rnd(60) < player.dimmed + 10)
        f = 1;
    if (player.drunk > 0 && rnd(5) == 0)
    {
        seams::print_message(i18n::s.get("core.action.move.drunk"));
        f = 1;
    }
    if (f == 1 || player.confused > 0)
    {
        // Each offset is -1, 0 or 1, so the step can go any way or stay on the player's own cell.
        // The direction first asked for is dropped.
        const int x = player.position.x + rnd(3) - 1;
        const int y = player.position.y + rnd(3) - 1;
        player.next_position = {x, y};
    }

    // The bounds keep the lookup off the player at index 0 and within the character table. A mount
    // still busy is interrupted even if the step then fails.
    if (game_data.mount > 0 && game_data.mount < CData::max_chara)
    {
        auto& mount = cdata[game_data.mount];
        if (mount.activity.type != 0 && mount.activity.turns > 0)
        {
            seams::print_message(i18n::s.get("core.action.move.interrupt", mount));
            mount.activity.type = 0;
            mount.activity.turns = 0;
        }
    }

    // Has to follow the stumbling above, since that may have replaced next_position, and precede
    // the tests on the cell below.
    cell_check(player.next_position.x, player.next_position.y);

    if (player.burden_state >= 4)
    {
        print_message_once(i18n::s.get("core.action.move.carry_too_much"));
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }

    // No character gives -1. Index 0 is the player, met when a stumble lands on the starting cell,
    // and is treated as nobody in the way.
    if (cellchara == -1 || cellchara == 0)
        return step_into_empty_cell();

    auto& other = cdata[cellchara];
    // A relationship of 10 or more always yields, 0 yields in a museum or shop or with Shift held,
    // and -1 yields unless attacking neutrals is switched on. Values from 1 to 9, and -2 or less,
    // go to confront.
    bool displaces;
    if (other.relationship >= 10)
        displaces = true;
    else if (other.relationship == 0)
        displaces = area_data.current().is_museum_or_shop() ||
            is_modifier_pressed(snail::ModKey::shift);
    else if (other.relationship == -1)
        displaces = !g_config.attack_neutral_npcs;
    else
        displaces = false;
    // Overrides each of the cases above: a character that is hung up stays in its place.
    if (displaces && other.flag(CharaFlag::is_hung_on_sand_bag))
        displaces = false;
    return displaces ? displace(other) : confront(other);
}

} // namespace quarn
