// The neighbours of the map commands, and their places in the dispatcher,
// the activities, the NPC AI and the inventory menu.

#include <algorithm>
#include <cstdint>

#include "app/wizard.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/combat/targeting.hpp"
#include "game/command/map_commands.hpp"
#include "game/state/game_data.hpp"
#include "game/chara/conditions.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/item/item_verbs.hpp"
#include "game/map/cell_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/list_input.hpp"
#include "media/application.hpp"
#include "media/color.hpp"
#include "media/renderer.hpp"
#include "saves/save_game.hpp"
#include "ui/prompt.hpp"
#include "text/look_texts.hpp"
#include "ui/animation.hpp"
#include "ui/canvas.hpp"
#include "ui/hud.hpp"
#include "ui/list_draw.hpp"

namespace quarn
{

namespace
{

// Builds the steps that work without drawing: game state, questions and target lists. The drawing
// steps are filled in separately by install_map_command_drawing.
MapCommandSteps map_command_defaults()
{
    MapCommandSteps steps;
    steps.sleep_start = [] { sleep_start(nullptr); };
    // Subtracts without a lower bound, so the caller must know that enough of the material is
    // there.
    steps.matdelmain = [](int material, int amount) { mat(static_cast<std::size_t>(material)) -= amount; };
    steps.yes_no = [] { return yes_no() == 1; };
    steps.can_unlock_all_keys = [] { return debug_has_wizard_flag("core.wizard.can_unlock_all_keys"); };
    steps.build_target_list = [](const Character& chooser) { build_target_list(chooser); };
    // Records where the player stands as the way back, then sets the destination. The current map
    // and level are copied, not changed, so this only prepares the journey; the caller still has
    // to end the turn by leaving the map.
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

// Adds the animations, the list keys, the HUD and the menu input to the given steps, overwriting
// whatever those members held and leaving the others alone.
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
        // Without a renderer the rectangle is skipped.
        if (!renderer)
            return;
        // The blend mode is shared by everything drawn on this renderer, so it is put back after
        // the fill.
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



// The one shared set of steps, built from the defaults on the first call. The reference stays
// valid for the rest of the run, and changes made through it are seen by every later caller.
MapCommandSteps& map_command_steps()
{
    static MapCommandSteps steps = map_command_defaults();
    return steps;
}



// Assigns a fresh default set into the same object, so references already handed out remain good.
// The drawing steps are lost with it until connect_map_commands is called again.
void reset_map_command_steps()
{
    map_command_steps() = map_command_defaults();
}



// Needs no earlier setup, since asking for the steps creates them. Calling it again merely
// installs the same drawing steps, and replacements of the other steps survive.
void connect_map_commands()
{
    install_map_command_drawing(map_command_steps());

}

} // namespace quarn
