// The neighbours of the map commands, and their places in the dispatcher,
// the activities, the NPC AI and the inventory menu.

#include "app/wizard.hpp"
#include "game/activity/activity.hpp"
#include "game/ai/ai_steps.hpp"
#include "game/character.hpp"
#include "game/combat/targeting.hpp"
#include "game/command/command_steps.hpp"
#include "game/command/map_commands.hpp"
#include "game/game_data.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/variables.hpp"
#include "input/list_input.hpp"
#include "media/application.hpp"
#include "media/color.hpp"
#include "media/renderer.hpp"
#include "saves/save_game.hpp"
#include "ui/prompt.hpp"
#include "text/look_texts.hpp"
#include "ui/animation.hpp"
#include "ui/hud.hpp"
#include "ui/list_draw.hpp"

namespace quarn
{

namespace
{

MapCommandSteps map_command_defaults()
{
    MapCommandSteps steps;
    steps.sleep_start = [] { sleep_start(nullptr); };
    steps.yes_no = [] { return yes_no() == 1; };
    steps.can_unlock_all_keys = [] { return debug_has_wizard_flag("core.wizard.can_unlock_all_keys"); };
    steps.save_set_autosave = [] { save_set_autosave(); };
    steps.build_target_list = [](const Character& chooser) { build_target_list(chooser); };
    steps.map_prepare_for_travel_with_prev = [](int area, int level) {
        const auto& player = cdata.player();
        game_data.previous_map = game_data.current_map;
        game_data.previous_dungeon_level = game_data.current_dungeon_level;
        game_data.previous_x = player.position.x;
        game_data.previous_y = player.position.y;
        game_data.destination_map = area;
        game_data.destination_dungeon_level = level;
        levelexitby = 2;
    };
    return steps;
}

void install_map_command_drawing(MapCommandSteps& steps)
{
    steps.throwing_object_animation = [](const Position& from, const Position& to, int image, int color) {
        ThrowingObjectAnimation{from, to, image, color}.play();
    };
    steps.breaking_animation = [](const Position& at) { BreakingAnimation{at}.play(); };
    steps.ball_animation = [](const Position& at) { BallAnimation{at, 0, 0, 0}.play(); };
    steps.animeload = [](int kind, const Character& chara) { animeload(kind, chara); };
    steps.fill_rect = [](int x, int y, int w, int h, int r, int g, int b, int a) {
        auto* renderer = snail::Application::instance().get_renderer();
        if (!renderer)
            return;
        const auto previous = renderer->blend_mode();
        renderer->set_blend_mode(snail::BlendMode::blend);
        renderer->set_draw_color(
            {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                static_cast<std::uint8_t>(a)});
        renderer->fill_rect(x, y, w, h);
        renderer->set_blend_mode(previous);
    };
    steps.display_key = [](int x, int y, int index) { display_key(x, y, index); };
    steps.txttargetnpc = [](int x, int y) { txttargetnpc(x, y); };
    steps.render_hud = [] { render_hud(); };
    steps.get_selected_item = [](int& chosen) { return get_selected_item(chosen); };
}

} // namespace



MapCommandSteps& map_command_steps()
{
    static MapCommandSteps steps = map_command_defaults();
    return steps;
}



void reset_map_command_steps()
{
    map_command_steps() = map_command_defaults();
}



void connect_map_commands()
{
    install_map_command_drawing(map_command_steps());

    auto& commands = command_steps();
    commands.do_rest_command = [] { return do_rest_command(); };
    commands.do_short_cut_command = [](int slot) { return do_short_cut_command(slot); };
    commands.do_look_command = [] { return do_look_command(); };
    commands.do_change_ammo_command = [] { return do_change_ammo_command(); };
    commands.do_bash_command = [] { return do_bash_command(); };
    commands.do_bash = [](Character& basher) { return do_bash(basher); };
    commands.do_dig_command = [] { return do_dig_command(); };
    commands.do_search_command = [] { return do_search_command(); };
    commands.do_close_command = [] { return do_close_command(); };
    commands.try_to_open_locked_door = [](Character& chara) { return try_to_open_locked_door(chara); };
    commands.proc_trap = [](Character& chara) { return proc_trap(chara); };

    activity_steps().handlers[ActivityKind::rest] = [](Character& chara, const OptionalItemRef&) {
        do_rest(chara);
        return std::optional<TurnResult>{};
    };

    auto& ai = ai_steps();
    ai.try_to_perceive_npc = [](Character& watcher, Character& target) {
        return try_to_perceive_npc(watcher, target);
    };
    ai.do_throw_command = [](Character& thrower, const ItemRef& item) {
        return do_throw_command(thrower, item);
    };
    inventory_steps().do_open_command = [](const ItemRef& item, bool play_sound) {
        return do_open_command(item, play_sound);
    };
    inventory_steps().do_throw_command = [](Character& thrower, const ItemRef& item) {
        return do_throw_command(thrower, item);
    };
}

} // namespace quarn
