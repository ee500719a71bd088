#include "app/init.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "game/activity/activity.hpp"
#include "game/building/building.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pc_death.hpp"
#include "game/item/food.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/scene/scene_menu.hpp"
#include "game/seams.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "media/hsp_routines.hpp"
#include "text/message.hpp"
#include "ui/message_menus.hpp"
#include "ui/quest_board.hpp"
#include "game/state/game_data.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int color_cyan = 9;
constexpr int damage_source_backpack_weight = -6;
constexpr int activity_kind_sleep = 100;

// The player's end of an action: a requested sleep, the backpack's
// weight, hunger and speed. Out of line: NPCs are the common case.
[[gnu::noinline]] void turn_end_player(Character& chara)
{
    // A sleep asked for by a menu or a bed begins now.
    if (game_data.sleep_request != 0 && game_data.sleep_request <= 9999)
    {
        game_data.sleep_request += 10000;
        game_data.activity_about_to_start = activity_kind_sleep;
        activity_others(cdata.player(), OptionalItemRef{});
    }
    if (chara.burden_state >= 3 && rnd(20) == 0)
    {
        seams::print_message(i18n::s.get("core.action.backpack_squashing"));
        const int max_weight = chara.max_inventory_weight > 0
            ? chara.max_inventory_weight
            : 1;
        const int amount =
            (chara.inventory_weight * 10 / max_weight + 10) * chara.max_hp /
                200 +
            1;
        damage_hp(chara, amount, damage_source_backpack_weight);
    }
    get_hungry(chara);
    refresh_speed(chara);
}

// One action of stopped time: the one who stopped it acts again until
// the count runs out.
[[gnu::noinline]] TurnResult time_stop_turn(Character& chara)
{
    const int before = game_data.time_stop_turns;
    --game_data.time_stop_turns;
    const bool alive = chara.state() == Character::State::alive;
    if (before > 1 && alive)
    {
        if (!chara.is_player())
        {
            update_screen();
            await(g_config.anime_wait * 10);
        }
        seams::print_message(" *tick* ", static_cast<ColorIndex>(color_cyan));
        return TurnResult::pass_one_turn_freeze_time;
    }
    seams::print_message(i18n::s.get("core.action.time_stop.ends"), static_cast<ColorIndex>(color_cyan));
    return TurnResult::pass_one_turn;
}

// The scan of a cycle from `result` on: the characters' turns follow one
// another here, each NPC's action and its end without a round trip through
// the dispatcher. Gives the first step that is not part of an NPC's turn
// (the player's turn, a step of its own, or turn_begin once the scan has
// passed the last slot).
TurnResult run_actions(TurnResult result, NpcTurn npc)
{
    // Bounded: a cycle gives each slot a finite number of actions, but a
    // neighbour that keeps time frozen must not hold the game here.
    for (int guard = 0; guard < 1'000'000; ++guard)
    {
        switch (result)
        {
        case TurnResult::pass_one_turn:
        case TurnResult::pass_one_turn_freeze_time:
            result = pass_one_turn(result == TurnResult::pass_one_turn);
            break;
        case TurnResult::npc_turn: result = npc(cdata[ct]); break;
        case TurnResult::turn_end: result = turn_end(); break;
        // The scan has passed the last slot: the next cycle begins.
        case TurnResult::all_turns_finished: return TurnResult::turn_begin;
        default: return result;
        }
    }
    return result;
}

} // namespace



bool turn_wrapper(PcTurn pc)
{
    auto result = turn_begin();
    while (result != TurnResult::finish_game)
    {
        result = run_turn_step(result, npc_turn, pc);
    }
    finish_quarn();
    return true;
}



TurnResult run_turn_step(TurnResult result, NpcTurn npc, PcTurn pc)
{
    switch (result)
    {
    case TurnResult::all_turns_finished:
    case TurnResult::turn_begin: return turn_begin();
    case TurnResult::initialize_map: return initialize_map();
    case TurnResult::pass_one_turn:
    case TurnResult::pass_one_turn_freeze_time: return run_actions(result, npc);
    case TurnResult::play_scene: return play_scene_menu();
    case TurnResult::turn_end: return run_actions(turn_end(), npc);
    case TurnResult::pc_turn: return pc(true);
    case TurnResult::pc_turn_no_advance: return pc(false);
    case TurnResult::npc_turn: return run_actions(npc(cdata[ct]), npc);
    case TurnResult::exit_map: return exit_map();
    case TurnResult::pc_died: return pc_died();
    case TurnResult::finish_game: return TurnResult::finish_game;
    default: return open_menu(result);
    }
}



TurnResult open_menu(TurnResult menu)
{
    switch (menu)
    {
    case TurnResult::show_house_board: return show_house_board();
    case TurnResult::show_skill_list: return show_skill_list();
    case TurnResult::show_spell_list: return show_spell_list();
    case TurnResult::show_chat_history: return show_chat_history();
    case TurnResult::show_message_log: return show_message_log();
    case TurnResult::show_quest_board: return show_quest_board();
    case TurnResult::show_journal: return show_journal();
    case TurnResult::menu_materials:
    case TurnResult::menu_character_sheet:
    case TurnResult::menu_equipment:
    case TurnResult::menu_feats: return open_character_menu(menu);
    case TurnResult::ctrl_inventory: return ctrl_inventory(nullptr).turn_result;
    default: return TurnResult::pc_turn_no_advance;
    }
}



TurnResult pass_turns(bool time_passes)
{
    while (true)
    {
        const auto r = pass_one_turn(time_passes);
        if (r == TurnResult::all_turns_finished)
            return r;
        if (r == TurnResult::pass_one_turn)
            time_passes = true;
        else if (r == TurnResult::pass_one_turn_freeze_time)
            time_passes = false;
        else
            return r;
    }
}



TurnResult turn_end()
{
    if (ct < 0 || ct >= CData::max_chara)
        return TurnResult::pass_one_turn;
    auto& chara = cdata[ct];
    if (chara.state() != Character::State::alive)
        return TurnResult::pass_one_turn;

    // The NPC AI's end-of-action work: ailments, regeneration, status.
    proc_turn_end(chara);

    if (chara.is_player())
    {
        // The view is still the one from before the player's action: the
        // others act next, and what they do is told as the player sees it
        // now ("Something bites the snail" for a cat in plain view).
        update_slight_where_the_player_stands();
        turn_end_player(chara);
    }
    else if (map_data.type != 1)
    {
        chara.nutrition -= 16;
        if (chara.nutrition < 6000 && !chara.flag(CharaFlag::has_anorexia))
            chara.nutrition = 6000;
    }

    // While time is stopped the one who stopped it acts again at once.
    if (game_data.time_stop_turns > 0)
        return time_stop_turn(chara);
    return TurnResult::pass_one_turn;
}

} // namespace quarn
