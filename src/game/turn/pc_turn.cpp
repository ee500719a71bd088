#include "app/random.hpp"
#include "config/config.hpp"
#include "game/character.hpp"
#include "game/game_data.hpp"
#include "game/turn/turn_sequence.hpp"
#include "game/turn/turn_steps.hpp"
#include "game/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int color_orange = 5;
constexpr int color_yellow = 6;
constexpr int map_type_world = 1;
constexpr int map_pet_arena = 40;
constexpr int damage_source_ether_disease = -14;
constexpr int god_talk_first_turn = 11;
constexpr int god_talk_random = 12;
constexpr int god_talk_color = 5; // orange

// Bound on the input frames of one player turn: past it the turn is waited
// out, so a game left with no input source cannot hang here for ever.
constexpr int max_idle_frames_without_input = 1'000'000;

bool has_trait(int id)
{
    return static_cast<std::size_t>(id) < trait.size() && trait(id) != 0;
}

// One pass of the play-time report: once per hour of real play.
void report_play_time()
{
    auto& steps = turn_steps();
    const int now = static_cast<int>(steps.real_time_ms() / 1000);
    if (now - time_warn <= 3600)
        return;
    time_warn = now;
    ++hour_played;
    std::string text = i18n::s.get("core.action.playtime_report", hour_played);
    if (steps.cheer_up_message)
        text += steps.cheer_up_message(hour_played);
    steps.message(text, color_orange);
}

} // namespace



std::optional<TurnResult> pc_turn_advance_time()
{
    auto& steps = turn_steps();
    auto& player = cdata.player();
    const auto map = steps.map_header();

    if (game_data.hears_god && rnd(1000) == 0 && steps.txtgod)
        steps.message(steps.txtgod(player.god, god_talk_random), god_talk_color);

    game_data.equipment_change_pending = 0;
    tgloc = 0;

    if (game_data.mount != 0 && steps.move_mount_to_player)
        steps.move_mount_to_player();
    if (map.type == map_type_world && steps.mark_player_cell)
        steps.mark_player_cell();

    if (game_data.ether_disease_stage >= 20000 && steps.damage_hp)
        steps.damage_hp(player, 999999, damage_source_ether_disease);
    if (player.state() != Character::State::alive)
        return TurnResult::pc_died;

    if (steps.save_autosave_if_needed)
        steps.save_autosave_if_needed();
    if (autoturn == 1)
        autoturn = 0;
    if (steps.update_screen)
        steps.update_screen();

    steps.fire_event("core.player_turn_started");

    if (game_data.current_map == map_pet_arena && steps.pc_turn_pet_arena)
    {
        if (const auto result = steps.pc_turn_pet_arena())
            return result;
    }

    if (has_trait(210) && rnd(5) == 0 && steps.drink_random_potion)
        steps.drink_random_potion();
    if (has_trait(214) && map.type != map_type_world && rnd(250) == 0 &&
        steps.cast_on_player)
        steps.cast_on_player(408, 0);

    const int target = player.enemy_id;
    if (target >= 0 && target < CData::max_chara)
    {
        const auto& enemy = cdata[target];
        if (enemy.flag(CharaFlag::is_invisible) &&
            !player.flag(CharaFlag::can_see_invisible) && enemy.wet == 0)
            player.enemy_id = 0;
    }

    t = 1;
    return std::nullopt;
}



TurnResult pc_turn(bool advance_time)
{
    auto& steps = turn_steps();
    if (advance_time)
    {
        if (const auto result = pc_turn_advance_time())
            return *result;
    }

    for (int idle = 0; idle < max_idle_frames_without_input; ++idle)
    {
        if (steps.set_wizard_actions)
            steps.set_wizard_actions(steps.is_wizard && steps.is_wizard());

        if (firstturn == 1)
        {
            if (game_data.hears_god && steps.txtgod)
                steps.message(steps.txtgod(cdata.player().god, god_talk_first_turn), god_talk_color);
            firstturn = 0;
        }

        if (game_data.equipment_change_pending)
        {
            steps.message(i18n::s.get("core.action.equip.you_change"), 0);
            return TurnResult::turn_end;
        }

        ++t;
        if (g_config.screen_refresh > 0 && t % g_config.screen_refresh == 0)
        {
            ++scrturn;
            if (steps.render_from_screensync)
                steps.render_from_screensync();
        }

        if (steps.net_receive_chats)
        {
            for (const auto& line : steps.net_receive_chats())
                steps.message(line, color_yellow);
        }
        report_play_time();

        steps.await(g_config.general_wait);

        const auto action = steps.key_check_pc_turn ? steps.key_check_pc_turn()
                                                    : std::string{};
        if (action.empty() &&
            !(steps.has_pending_key_or_click && steps.has_pending_key_or_click()))
            continue;

        idle = 0;
        if (const auto result = steps.handle_pc_action(action))
            return *result;
    }
    // No input source answered for a very long time: the player waits.
    return TurnResult::turn_end;
}

} // namespace quarn
