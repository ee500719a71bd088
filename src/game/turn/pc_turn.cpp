/*
 * Plays the player's turn: one round of start-of-turn work, then a loop of input frames that lasts
 * until an action yields a result. pc_turn_advance_time can end the turn before input is read,
 * through death or the pet arena. The dispatcher returns a result to end the turn or nothing to
 * stay in the loop. The frame counter t is shared between the two stages.
 */
#include "app/random.hpp"
#include "game/combat/damage.hpp"
#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/cell_data.hpp"
#include "game/magic/item_effects.hpp"
#include "game/magic/magic.hpp"
#include "database/item_db.hpp"
#include "saves/save_game.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/command/command.hpp"
#include "game/god/god.hpp"
#include "game/map/map_data.hpp"
#include "http/net.hpp"
#include "input/input_context.hpp"
#include "input/input_prompts.hpp"
#include "input/keybind.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/events.hpp"
#include "lua_env/lua_env.hpp"
#include "media/hsp_routines.hpp"
#include "text/random_title.hpp"
#include "app/wizard.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int color_orange = 5;
constexpr int color_yellow = 6;
constexpr int map_type_world = 1;
constexpr int map_pet_arena = 40;
constexpr int potion_category = 52000;
constexpr int damage_source_ether_disease = -14;
constexpr int god_talk_first_turn = 11;
constexpr int god_talk_random = 12;
constexpr int god_talk_color = 5; // orange

// Bound on the input frames of one player turn: past it the turn is waited
// out, so a game left with no input source cannot hang here for ever.
constexpr int max_idle_frames_without_input = 1'000'000;

bool has_trait(int id)
{
    // The size is compared first, so an id beyond the table reads as not having the trait.
    return static_cast<std::size_t>(id) < trait.size() && trait(id) != 0;
}

// One pass of the play-time report: once per hour of real play.
void report_play_time()
{
    const int now = static_cast<int>(timeGetTime() / 1000);
    // More than 3600 seconds must pass: with time_warn at 100, second 3700 is still silent and
    // 3701 reports. The next hour is counted from the report itself.
    if (now - time_warn <= 3600)
        return;
    time_warn = now;
    ++hour_played;
    std::string text = i18n::s.get("core.action.playtime_report", hour_played);
    text += cheer_up_message(hour_played);
    turn_say(text, color_orange);
}

} // namespace



void cast_on_player(int effect, int power)
{
    auto& player = cdata.player();
    // The effect and its power reach magic through these shared variables, so they must be set
    // before the call. The player is passed as both arguments.
    efid = effect;
    efp = power;
    magic(player, player);
}

void drink_random_potion(Character& player)
{
    auto& inv = g_inv.pc();
    // The slot is drawn without regard to its content. An empty slot or something other than a
    // potion means that nothing is drunk this time.
    const auto slot = inv_get_random_slot(inv);
    const auto& entry = Inventory::at(slot);
    if (!entry)
        return;
    const auto item = entry.unwrap();
    const auto* kind = the_item_db[static_cast<int>(item->id)];
    if (kind && kind->category == potion_category)
        item_db_on_drink(player, item, static_cast<int>(item->id));
}



std::optional<TurnResult> pc_turn_advance_time()
{
    auto& player = cdata.player();
    const auto map = turn_map_header();

    if (game_data.hears_god && rnd(1000) == 0)
        turn_say(txtgod_text(player.god, god_talk_random), god_talk_color);

    // Cleared at the start of the turn so that an earlier change of equipment does not end this
    // one; the input loop tests it in each frame.
    game_data.equipment_change_pending = 0;
    tgloc = 0;

    // A ridden character is moved along to the player's cell.
    if (game_data.mount != 0)
        cdata[game_data.mount].position = player.position;
    if (map.type == map_type_world)
        cell_data.at(player.position.x, player.position.y).chara_plus_one = 1;

    // The damage comes before the life check below, so a death from the disease ends the turn at
    // once and the autosave is not reached.
    if (game_data.ether_disease_stage >= 20000)
        damage_hp(player, 999999, damage_source_ether_disease);
    if (player.state() != Character::State::alive)
        return TurnResult::pc_died;

    save_autosave_if_needed();
    if (autoturn == 1)
        autoturn = 0;
    update_screen();

    if (lua::lua)
        lua::lua->get_event_manager().trigger(lua::BaseEvent{"core.player_turn_started"});

    if (game_data.current_map == map_pet_arena)
    {
        if (const auto result = pc_turn_pet_arena())
            return result;
    }

    if (has_trait(210) && rnd(5) == 0)
        drink_random_potion(player);
    if (has_trait(214) && map.type != map_type_world && rnd(250) == 0)
        cast_on_player(408, 0);

    const int target = player.enemy_id;
    if (target >= 0 && target < CData::max_chara)
    {
        const auto& enemy = cdata[target];
        // Drops a target the player can no longer see by setting the index to 0. A wet target
        // stays, even if invisible. The range check above keeps the lookup inside the table.
        if (enemy.flag(CharaFlag::is_invisible) &&
            !player.flag(CharaFlag::can_see_invisible) && enemy.wet == 0)
            player.enemy_id = 0;
    }

    // Restarts the frame count. The loop raises it before testing, so with a refresh setting of 10
    // the first redraw comes in the ninth frame.
    t = 1;
    return std::nullopt;
}



TurnResult pc_turn(bool advance_time)
{
    return pc_turn(advance_time, handle_pc_action);
}



// With advance_time false the start-of-turn work is skipped and input is read straight away.
// Passing the dispatcher in lets a caller replace the game's own.
TurnResult pc_turn(bool advance_time, PcActionHandler dispatch)
{
    if (advance_time)
    {
        if (const auto result = pc_turn_advance_time())
            return *result;
    }

    for (int idle = 0; idle < max_idle_frames_without_input; ++idle)
    {
        auto& context = InputContext::instance();
        // Looked up in each frame, so switching wizard mode within a turn affects the keys from
        // the next frame on.
        if (debug_is_wizard())
            context.enable_category(ActionCategory::wizard);
        else
            context.disable_category(ActionCategory::wizard);

        if (firstturn == 1)
        {
            if (game_data.hears_god)
                turn_say(txtgod_text(cdata.player().god, god_talk_first_turn), god_talk_color);
            // Cleared even when no god speaks, so the greeting has a single chance.
            firstturn = 0;
        }

        // An action that changed equipment without ending the turn is charged for here, one frame
        // later and before new input is read.
        if (game_data.equipment_change_pending)
        {
            turn_say(i18n::s.get("core.action.equip.you_change"), 0);
            return TurnResult::turn_end;
        }

        ++t;
        // The test for a positive setting comes first: 0 turns the periodic redraw off and must
        // not reach the modulo.
        if (g_config.screen_refresh > 0 && t % g_config.screen_refresh == 0)
        {
            ++scrturn;
            update_screen();
        }

        for (const auto& chat : net_receive_chats(true))
            turn_say(chat.as_log(), color_yellow);
        report_play_time();

        await(g_config.general_wait);

        auto action = key_check_pc_turn(KeyWaitDelay::walk_run);
        // A legacy key or a left click alone goes to the dispatcher, which
        // steers by the pointer.
        if (action.empty() && key(0).empty() && stick(0) != 256)
            continue;

        // Input restarts the count, so the limit applies to consecutive frames without input and
        // not to the length of the turn.
        idle = 0;
        if (const auto result = dispatch(action))
            return *result;
    }
    // No input source answered for a very long time: the player waits.
    return TurnResult::turn_end;
}

} // namespace quarn
