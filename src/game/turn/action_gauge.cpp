/*
 * Times the turns: energy gauges fill, the clock moves on and one character at a time is picked to
 * act. turn_begin runs a pending event if there is one; otherwise it fills the gauges far enough
 * for the player to act and advances the clock. pass_one_turn then walks the shared index ct over
 * the characters, charges the map's turn cost to the one it picks, does the upkeep and returns
 * which step follows. turn_begin has to come first in a cycle because it sets ct back to 0. An
 * empty optional from a helper means the turn simply goes on.
 */
#include <algorithm>
#include <cmath>

#include "app/random.hpp"
#include "config/config.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/pregnancy.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "game/ai/ai.hpp"
#include "game/item/food.hpp"
#include "game/item/item_verbs.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_events.hpp"
#include "game/mef/mef.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/lua/events.hpp"
#include "lua_env/lua_env.hpp"
#include "media/hsp_routines.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/platform.hpp"
#include "game/lua/lua_events.hpp"

namespace quarn
{

namespace
{

constexpr int color_cyan = 9;
constexpr int indoors_flag_outdoors = 2;
constexpr int weather_ether_wind = 1;
constexpr int damage_source_unseen_hand = -11;
constexpr int buff_legacy_id_doom = 16;
constexpr int map_return_destination_changed = 41;

bool is_alive(const Character& chara)
{
    return chara.state() == Character::State::alive;
}

// The legacy id of the current area's map; 0 outside the area table.
int current_area_id()
{
    const int index = game_data.current_map;
    // The range is checked before area_data is indexed, so a map number outside the table gives 0
    // instead of a read past its end.
    if (index < 0 || index >= static_cast<int>(AreaData::size))
        return 0;
    return area_data[index].id;
}

// The clock's minute and hour work once the seconds have passed 59.
void advance_minutes()
{
    auto& date = game_data.date;

    // play_turns counts calls of this function, that is, clock steps that reached a full minute,
    // not actions. Respawning falls on multiples of 20 and identifying on remainder 1 of 10, so
    // the two do not share a step.
    ++game_data.play_turns;
    if (game_data.play_turns % 20 == 0)
        monster_respawn();
    if (game_data.play_turns % 10 == 1)
        auto_identify();

    // Several minutes can pass at once: 130 seconds give 2 minutes here, and the modulo further
    // down leaves 10 seconds.
    const int minutes = date.second / 60;
    date.minute += minutes;

    auto& left = game_data.left_minutes_of_executing_quest;
    if (left > 0)
    {
        left -= minutes;
        // The message appears when the count of full tens drops. With 2 shown and the time going
        // from 20 to 19, 19 / 10 = 1 is below 2, so the text says 20 (left + 1) and 1 is stored.
        if (left / 10 < game_data.immediate_quest_minutes_shown)
        {
            turn_say(i18n::s.get("core.quest.minutes_left", left + 1), color_cyan);
            game_data.immediate_quest_minutes_shown = left / 10;
        }
        if (left <= 0)
        {
            // Held at 0 so that the test for time left fails from now on and the event is not
            // queued a second time. The event itself waits for the next turn_begin.
            left = 0;
            event_add(DeferredEventId::immediate_quest_time_up, 0, 0);
        }
    }

    date.second %= 60;
    // Minute 59 plus 2 gives 61: the hour goes up by one and minute 1 remains. The hour may reach
    // 24 here; weather_changes carries it into the day, so it must run after this addition.
    if (date.minute >= 60)
    {
        date.hour += date.minute / 60;
        date.minute %= 60;
        weather_changes();
    }
}

// The Return whose countdown has run out; the next step when it takes place.
std::optional<TurnResult> proc_return()
{
    // The checks that refuse the Return come first and change nothing but the message log. The
    // caller has already set the countdown to 0, so a refused Return is used up and not tried
    // again next turn.
    for (int slot = 1; slot < 16; ++slot)
    {
        const auto& ally = cdata[slot];
        if (is_alive(ally) && ally.flag(CharaFlag::is_escorted_in_sub_quest))
        {
            turn_say(i18n::s.get("core.magic.return.prevented.ally"), 0);
            return std::nullopt;
        }
    }
    if (cdata.player().burden_state >= 4)
    {
        turn_say(i18n::s.get("core.magic.return.prevented.overweight"), 0);
        return std::nullopt;
    }
    if (game_data.destination_map == game_data.destination_outer_map &&
        game_data.current_map == game_data.destination_outer_map)
    {
        turn_say(i18n::s.get("core.common.nothing_happens"), 0);
        return std::nullopt;
    }
    // A crime does not stop the Return: the karma is lost and the door opens all the same.
    if (quest_is_return_forbidden())
    {
        turn_say(i18n::s.get("core.magic.return.you_commit_a_crime"), 0);
        modify_karma(cdata.player(), -10);
    }
    snd("core.teleport1");
    turn_say(i18n::s.get("core.magic.return.door_opens"), 0);
    if (game_data.destination_map == map_return_destination_changed)
        turn_say(i18n::s.get("core.magic.return.destination_changed"), 0);
    msg_halt();
    update_screen();
    // Set before exit_map is returned, so that the step which leaves the map finds it.
    levelexitby = 2;
    return TurnResult::exit_map;
}

// The per-action upkeep of the player; the next step when it decides one.
// Kept out of line, like the other rare paths below, so that the common
// action of an NPC stays short.
[[gnu::noinline]] std::optional<TurnResult> proc_player_upkeep(Character& player, const TurnMapHeader& map)
{
    Message::instance().new_turn = true;
    refresh_speed(player);

    // Spreads the slow gains over a cycle of ten turns, one kind per turn. The caller has already
    // raised player.turns, so a character's first turn counts as 1.
    switch (player.turns % 10)
    {
    case 1:
        for (int slot = 0; slot < 16; ++slot)
        {
            if (is_alive(cdata[slot]))
                chara_gain_exp_healing_and_meditation(cdata[slot]);
        }
        break;
    case 2:
        chara_gain_exp_stealth(player);
        break;
    case 3:
        chara_gain_exp_weight_lifting(player);
        break;
    case 4:
        if (player.activity.type == 0)
            heal_sp(player, 2);
        break;
    default: break;
    }

    if (game_data.return_countdown != 0)
    {
        // A countdown of 1 becomes 0 here and the Return is attempted in the same turn. A map that
        // prevents it cancels the countdown at once, however much of it was left.
        --game_data.return_countdown;
        if (map_prevents_return())
        {
            game_data.return_countdown = 0;
            turn_say(i18n::s.get("core.magic.return.prevented.normal"), 0);
        }
        else if (game_data.return_countdown <= 0)
        {
            // With deferred events pending the Return lapses.
            game_data.return_countdown = 0;
            if (!event_has_pending_events())
            {
                if (const auto result = proc_return())
                    return result;
            }
        }
    }

    map_proc_special_events();
    // The map's events can kill the player, so life is checked again before the ether effects are
    // applied.
    if (!is_alive(player))
        return TurnResult::pc_died;

    if (game_data.weather != weather_ether_wind)
    {
        if (rnd(1500) == 0 && game_data.current_map != 30 &&
            current_area_id() != 7)
        {
            modify_ether_disease_stage(10);
        }
    }
    else if (map.indoors_flag == indoors_flag_outdoors)
    {
        if (rnd(2) == 0)
        {
            if (game_data.ether_wind_protection)
            {
                if (rnd(10) == 0)
                    modify_ether_disease_stage(5);
            }
            else
            {
                // The dose grows with time played: at 100000 play_turns it is 5 + 5 = 10, and from
                // 300000 on it stays at 20.
                modify_ether_disease_stage(
                    5 + std::clamp(game_data.play_turns / 20000, 0, 15));
            }
        }
        const bool protected_now = game_data.ether_wind_protection != 0;
        // Protection puts a further rnd(4) test in front of rnd(2000), making the cast rarer
        // without ruling it out.
        if ((!protected_now || rnd(4) == 0) && rnd(2000) == 0)
            cast_on_player(454, 100);
    }
    return std::nullopt;
}

// A drunk NPC picks on someone close by.
[[gnu::noinline]] void proc_drunk_brawl(Character& chara, const TurnMapHeader& map)
{
    // Takes the first slot that passes the tests and then returns, so one call starts at most one
    // quarrel. The rnd(3) test is drawn anew for each candidate that gets that far.
    for (int slot = 0; slot < CData::max_chara; ++slot)
    {
        auto& other = cdata[slot];
        if (!is_alive(other) || slot == chara.index)
            continue;
        const double dx = chara.position.x - other.position.x;
        const double dy = chara.position.y - other.position.y;
        // The distance is cut to a whole number before the comparison, so anything below 6 is
        // close enough: offsets 3 and 5 give 5.83, which counts as 5.
        if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) > 5)
            continue;
        if (!fov_los(chara.position, other.position))
            continue;
        if (rnd(3) != 0 || map.type == map_type_world)
            continue;

        const auto in_view = [&] {
            return is_in_fov(chara) || is_in_fov(other);
        };
        if (in_view())
        {
            turn_say(
                i18n::s.get("core.action.npc.drunk.gets_the_worse", chara, other),
                color_cyan);
            turn_say(i18n::s.get("core.action.npc.drunk.dialog"), 0);
        }
        if (rnd(4) == 0 && !other.is_player())
        {
            if (in_view())
            {
                turn_say(
                    i18n::s.get("core.action.npc.drunk.annoyed.text", other), color_cyan);
                turn_say(i18n::s.get("core.action.npc.drunk.annoyed.dialog"), 0);
            }
            // The anger is set whether or not the player could see the scene; in_view governs the
            // messages alone.
            other.hate = 20;
            other.enemy_id = chara.index;
            other.emotion_icon = 218;
        }
        return;
    }
}

// A buff that ran out: doom kills as it ends.
[[gnu::noinline]] void end_buff(Character& chara, int slot)
{
    // The id is read before buff_delete, because afterwards the slot may hold the buff that moved
    // up.
    if (chara.buffs[static_cast<std::size_t>(slot)].id == buff_legacy_id_doom)
        damage_hp(chara, 9999, damage_source_unseen_hand);
    buff_delete(chara, slot);
}

// The player cannot act this turn: the screen shows the lost time.
[[gnu::noinline]] void show_player_held(const Character& player)
{
    // A choking player waits nine units in total: six here and the usual three below.
    if (player.choked)
        await(g_config.anime_wait * 6);
    await(g_config.anime_wait * 3);
    sxfix = 0;
    syfix = 0;
    update_screen();
}

} // namespace



void turn_say(const std::string& text, int color)
{
    // Colour 0 stands for no colour given and picks the overload without one.
    if (color == 0)
        seams::print_message(text);
    else
        seams::print_message(text, static_cast<ColorIndex>(color));
}




TurnMapHeader turn_map_header()
{
    return TurnMapHeader{map_data.turn_cost, map_data.type, map_data.indoors_flag};
}



int effective_speed(const Character& chara)
{
    // The floor of 10 keeps the gauges moving and the division in turn_begin away from zero. A
    // speed of 70 with a percentage of 50 gives 150 * 70 / 100 = 105; a percentage of -100 gives
    // 0, raised to 10.
    return std::max(10, (chara.speed_percentage + 100) * chara.current_speed / 100);
}



TurnResult turn_begin()
{
    ct = 0;
    mef_update();

    const auto map = turn_map_header();
    auto& player = cdata.player();
    gspd = effective_speed(player);
    // The number of fills that lifts the player's gauge to the turn cost. With cost 1000, energy
    // 200 and speed 70, 800 / 70 + 1 = 12 fills add 840 and reach 1040; without the + 1 the gauge
    // would stop at 970.
    const int fills = (map.turn_cost - player.energy) / gspd + 1;

    // Returns before gauges or clock are touched, so a queued event costs no game time. Several
    // queued events take several calls, one for each.
    if (event_has_pending_events())
        return event_start_proc();
    if (!is_alive(player))
        return TurnResult::pc_died;

    if (map.type == map_type_world && player.activity.turns > 2)
    {
        // A journey: only the traveller's gauge is set.
        player.energy = map.turn_cost;
    }
    else
    {
        for (auto& chara : cdata)
        {
            // The others get the same number of fills at their own speed, so someone twice as fast
            // as the player gains twice the energy.
            if (is_alive(chara))
                chara.energy += fills * effective_speed(chara);
        }
    }

    // At least one second passes per cycle; 12 fills make 12 / 5 + 1 = 3 seconds.
    game_data.date.second += fills / 5 + 1;
    if (game_data.date.second >= 60)
        advance_minutes();
    return TurnResult::pass_one_turn;
}



// With time_passes false, the character at ct takes another turn without paying for it; ct must
// then still point at a valid slot.
TurnResult pass_one_turn(bool time_passes)
{
    const auto map = turn_map_header();

    if (time_passes)
    {
        // ct is not moved past a character who has acted. With cost 1000 and energy 2100 the same
        // one is picked twice running, and the search goes on once 100 is left.
        while (ct < CData::max_chara)
        {
            auto& chara = cdata[ct];
            if (is_alive(chara) && chara.energy >= map.turn_cost)
                break;
            ++ct;
        }
        if (ct >= CData::max_chara)
        {
            if (lua::lua)
                lua::events().trigger(lua::BaseEvent{"core.all_turns_finished"});
            return TurnResult::all_turns_finished;
        }
        cdata[ct].energy -= map.turn_cost;
    }

    auto& chara = cdata[ct];
    // A percentage set for the next turn takes effect here, ahead of the player's refresh_speed.
    chara.speed_percentage = chara.speed_percentage_in_next_turn;
    ++chara.turns;
    update_emoicon(chara);

    if (chara.is_player())
    {
        if (const auto result = proc_player_upkeep(chara, map))
            return *result;
    }

    mef_proc(chara);

    // Buffs that run out end; a later buff moves into the slot just freed.
    for (int slot = 0, guard = 0;
         slot < static_cast<int>(chara.buffs.size()) && guard < 64; ++guard)
    {
        auto& buff = chara.buffs[static_cast<std::size_t>(slot)];
        if (buff.id == 0)
            break;
        --buff.turns;
        // True while the buff had more than one turn left: 2 becomes 1 and stays, 1 becomes 0 and
        // ends.
        if (buff.turns + 1 > 1)
        {
            ++slot;
            continue;
        }
        end_buff(chara, slot);
    }

    // Tested after the buffs have counted down, so they run out even while their bearer cannot
    // act. The energy is already spent, so the turn is lost.
    if (chara.choked >= 1 || chara.sleep >= 1 || chara.paralyzed >= 1 ||
        chara.dimmed >= 60)
    {
        if (chara.is_player())
            show_player_held(chara);
        return TurnResult::turn_end;
    }

    if (!chara.is_player() && chara.drunk != 0 && rnd(200) == 0)
        proc_drunk_brawl(chara, map);

    // Vomiting uses up the turn, and the activity and the status refresh below are not reached.
    if ((chara.drunk > 44 || chara.nutrition > 35000) && rnd(60) == 0)
    {
        chara_vomit(chara);
        return TurnResult::turn_end;
    }

    // The interruption is dealt with before activity_proc runs, so the activity sees its outcome.
    if (chara.activity_interrupted == 1)
        activity_handle_damage(chara);

    if (chara.turns % 25 == 0)
    {
        if (chara.curse_power != 0)
            damage_by_cursed_equipments(chara);
        if (chara.flag(CharaFlag::has_cursed_equipments))
            proc_negative_enchantments(chara);
        if (chara.flag(CharaFlag::is_pregnant))
            proc_pregnant(chara);
    }

    // An activity that returns a result decides the turn; otherwise the character goes on to act
    // as usual.
    if (chara.activity.type != 0)
    {
        if (const auto result = activity_proc(chara))
            return *result;
    }

    if (chara.flag(CharaFlag::needs_refreshing_status))
        chara_refresh(chara);

    // Upkeep may have killed the character. Going back to pass_one_turn looks for the next one
    // instead of letting the dead act.
    if (!is_alive(chara))
        return TurnResult::pass_one_turn;
    return chara.is_player() ? TurnResult::pc_turn : TurnResult::npc_turn;
}

} // namespace quarn
