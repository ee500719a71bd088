/*
 * Asks the player for one of the cells around them, or their own, while arrows pulse on the
 * screen. The tiles under the arrows are saved once, and each frame is drawn over them, shown and
 * wiped again until a key decides. The answer is 1 with the cell in x(0), y(0) and in tlocx,
 * tlocy, or 0 when no cell was chosen, with tlocx and tlocy left as they were.
 */
#include "app/position.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/command/map_commands.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "media/input.hpp"
#include "ui/input_prompts.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

// The direction prompt keeps the 144 x 144 area around the player's tile in
// buffer 4 and puts it back after each frame of arrows.
void save_direction_area(int tile_x, int tile_y)
{
    auto& cv = ui::platform();
    cv.gsel(4);
    cv.gmode(0, 255);
    cv.gcopy(0, tile_x - 48, tile_y - 48, 144, 144, 0, 0);
    cv.gsel(0);
}

// One frame of arrows around the centre; the straight four only without
// Alt. Presents the frame and puts the saved area back.
void draw_direction_frame(int center_x, int center_y, int alpha, bool straight)
{
    auto& cv = ui::platform();
    const auto [w, h] = cv.asset_size("direction_arrow");
    const auto arrow = [&](int x, int y, double degrees) { cv.draw_rotated("direction_arrow", x, y, w, h, degrees); };
    cv.gmode(2, alpha);
    if (straight)
    {
        arrow(center_x, center_y - 48, 0);
        arrow(center_x, center_y + 48, 180);
        arrow(center_x + 48, center_y, 90);
        arrow(center_x - 48, center_y, 270);
    }
    arrow(center_x - 48, center_y - 48, 315);
    arrow(center_x + 48, center_y + 48, 135);
    arrow(center_x + 48, center_y - 48, 45);
    arrow(center_x - 48, center_y + 48, 225);
    // The frame is shown before the saved area goes back, so the arrows are seen but the next
    // frame starts from bare tiles. The corner matches the saved one: the centre is the tile plus
    // 24, and 24 - 72 is -48.
    cv.redraw();
    cv.gmode(0, 255);
    cv.gcopy(4, 0, 0, 144, 144, center_x - 72, center_y - 72);
    cv.gmode(2, 255);
}

} // namespace

int ask_direction()
{
    keywait = 1;
    auto& input = snail::Input::instance();
    // Drops earlier key presses, so that the key that opened the prompt does not answer it.
    input.pressed_keys().clear();
    input.take_recent_presses();
    snd("core.pop2");

    const auto& player = cdata.player();
    const int player_x = player.position.x;
    const int player_y = player.position.y;
    const int tile_x = inf_screenx + (player_x - scx) * inf_tiles;
    const int tile_y = inf_screeny + (player_y - scy) * inf_tiles;
    const int center_x = tile_x + 24;
    const int center_y = tile_y + 24;
    save_direction_area(tile_x, tile_y);
    t = 0;

    x(0) = player_x;
    y(0) = player_y;
    while (true)
    {
        ++t;
        // Makes the arrows fade and start over: t at 20 gives w 10 and alpha 100, and at 40 w is
        // back at 0 and alpha at 200.
        const int w = (t / 2) % 20;
        const bool alt = is_modifier_pressed(snail::ModKey::alt);
        draw_direction_frame(center_x, center_y, 200 - w * w, !alt);

        const auto action = key_check(KeyWaitDelay::walk_run);
        if (action.empty())
            continue;
        if (action == "wait" || action == "enter")
        {
            tlocx = player_x;
            tlocy = player_y;
            input_halt_input(HaltInput::until_released);
            return 1;
        }
        const bool straight = action == "north" || action == "south" || action == "west" || action == "east";
        // With Alt held the straight arrows are not drawn, so their keys are ignored too.
        if (straight && alt)
            continue;
        if (key_direction(action))
        {
            x(0) += kdx;
            y(0) += kdy;
        }

        if (x(0) < 0 || y(0) < 0 || x(0) >= map_data.width || y(0) >= map_data.height)
        {
            x(0) = player_x;
            y(0) = player_y;
            input_halt_input(HaltInput::until_released);
            return 0;
        }
        // A key that is no direction leaves the cell unmoved and so cancels the prompt.
        if (x(0) == player_x && y(0) == player_y)
            return 0;
        tlocx = x(0);
        tlocy = y(0);
        input_halt_input(HaltInput::until_released);
        return 1;
    }
}

} // namespace quarn
