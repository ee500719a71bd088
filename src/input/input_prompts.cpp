/*
 * Runs the frame-by-frame reading of input: a pending alert wait, the name of the typed character,
 * one await, then the check of an input context. Menus and the player's turn share that step and
 * differ in the context they pass. The direction prompt loops over it, while the release and press
 * waits await and check by themselves. Characters travel from keylog(0) to key(0), where the
 * hidden key sequence picks them up. Prompts that accept an answer halt both contexts, so the key
 * that gave it does not act again in whatever reads input next.
 */
#include "input/input_prompts.hpp"

#include "config/config.hpp"
#include "game/chara/chara.hpp"
#include "game/item/randomgen.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw_asset.hpp"
#include "game/state/game_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/application.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

// An alert wait is pending for the next frame step.
bool msgalert = false;

// TurnResult values named by the hidden key sequence.
constexpr int turn_result_turn_end = 7;
constexpr int turn_result_pc_turn_no_advance = 9;

// The world map's map type.
constexpr int world_map_type = 1;

// Prototype of the hounds that the hidden key sequence calls.
constexpr int angband_hound_id = 37;

// A key that no key-up ever reaches would hold this wait for ever: after
// this many frames (about two minutes at the default frame) it gives up.
constexpr int key_release_wait_limit = 8000;

void halt_both_contexts()
{
    InputContext::instance().halt_input();
    InputContext::for_menu().halt_input();
}

// The direction prompt keeps the 144 x 144 area around the player's tile in
// buffer 4 and puts it back after each frame of arrows.
void save_direction_area(int tile_x, int tile_y)
{
    auto& cv = ui::platform();
    cv.gsel(4);
    cv.gmode(0, 255);
    // The area is three 48-pixel cells each way with the player's in the middle. With tile_x 480
    // it starts at 432, and draw_direction_frame puts it back at center_x - 72 = 504 - 72 = 432,
    // so the two offsets must change together.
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
    // The frame has to be shown before the saved area covers the arrows again; the other way round
    // they would never be seen.
    cv.redraw();
    cv.gmode(0, 255);
    cv.gcopy(4, 0, 0, 144, 144, center_x - 72, center_y - 72);
    cv.gmode(2, 255);
}

// The name is taken before the await, so a character logged during it reaches key(0) in the next
// step, while the check already sees the keys that the await took in.
std::string frame_step(InputContext& context, KeyWaitDelay delay)
{
    _handle_msgalert();
    _update_pressed_key_name();
    await(g_config.general_wait);
    return context.check_for_command(delay);
}

} // namespace






void _handle_msgalert()
{
    if (!msgalert)
        return;
    msgalert = false;
    if (g_config.alert_wait >= 2)
    {
        for (int i = 0; i < g_config.alert_wait; ++i)
            await(g_config.general_wait);
        // Characters typed up to the end of the wait are dropped here, before
        // _update_pressed_key_name could turn one into key(0).
        keylog(0).clear();
    }
}



void _update_pressed_key_name()
{
    key(0).clear();
    auto& typed = keylog(0);
    if (typed.empty())
        return;
    // One character per frame: "ab" gives "a", and the rest is lost when the log is cleared below.
    typed.resize(1);
    key(0) = typed == "\n" ? std::string{"Enter"} : typed;
    typed.clear();
}



std::string key_check(KeyWaitDelay delay)
{
    return frame_step(InputContext::for_menu(), delay);
}



std::string key_check_pc_turn(KeyWaitDelay delay)
{
    return frame_step(InputContext::instance(), delay);
}



void input_halt_input(HaltInput halt)
{
    switch (halt)
    {
    case HaltInput::until_released: halt_both_contexts(); break;
    case HaltInput::alert: msgalert = true; break;
    default: break;
    }
}



void ignore_keys_pressed_until_now()
{
    // Events still waiting must be taken in first; in the other order they would arrive with the
    // next await and act.
    snail::Application::instance().proc_event();
    snail::Input::instance().forget_pressed_keys();
}



bool is_modifier_pressed(snail::ModKey modifiers)
{
    const int bits = static_cast<int>(modifiers);
    return (snail::Input::instance().modifiers() & bits) == bits;
}



void wait_key_released()
{
    for (int frames = 0; frames < key_release_wait_limit; ++frames)
    {
        await(g_config.general_wait);
        // A pass skipped here still counts towards the limit, so a value that stays set cannot
        // hold the loop for ever.
        if (stick(768) != 0)
            continue;
        await(g_config.general_wait);
        if (InputContext::for_menu().check_for_command(KeyWaitDelay::menu).empty())
            return;
    }
}



void wait_key_pressed(bool only_enter_or_cancel)
{
    if (g_config.is_test)
        return;
    while (true)
    {
        await(g_config.general_wait);
        const auto action = InputContext::for_menu().check_for_command(KeyWaitDelay::menu);
        if (only_enter_or_cancel ? (action == "enter" || action == "cancel") : !action.empty())
            break;
    }
    halt_both_contexts();
}



bool key_direction(const std::string& action)
{
    // Zeroed first so that an unknown action leaves no step of an earlier call behind. Rows grow
    // southwards: "northeast" gives 1, -1.
    kdx = 0;
    kdy = 0;
    if (action == "north")
        kdy = -1;
    else if (action == "south")
        kdy = 1;
    else if (action == "west")
        kdx = -1;
    else if (action == "east")
        kdx = 1;
    else if (action == "northwest")
        kdx = -1, kdy = -1;
    else if (action == "northeast")
        kdx = 1, kdy = -1;
    else if (action == "southwest")
        kdx = -1, kdy = 1;
    else if (action == "southeast")
        kdx = 1, kdy = 1;
    else
        return false;
    return true;
}



int ask_direction()
{
    keywait = 1;
    auto& input = snail::Input::instance();
    // A tap can be over and still sit among the recent presses, so both stores are emptied;
    // otherwise an earlier press could answer the prompt in its first frame.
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
        // w keeps each value from 0 to 19 for two frames, so the alpha falls ever faster over a
        // cycle of 40 frames: 200 at w = 0, 100 at 10, 4 at 14, then below zero until it starts
        // again.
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
            halt_both_contexts();
            return 1;
        }
        const bool straight = action == "north" || action == "south" || action == "west" || action == "east";
        // With Alt held one arrow key alone answers nothing, which leaves time to add the second
        // key of a diagonal.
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
            halt_both_contexts();
            return 0;
        }
        // Actions that are no direction, "cancel" among them, arrive here with the cell unmoved
        // and count as cancelled.
        if (x(0) == player_x && y(0) == player_y)
            return 0;
        tlocx = x(0);
        tlocy = y(0);
        halt_both_contexts();
        return 1;
    }
}



// angband_flag counts the steps taken: "Q" leads from 0 to 1, "y" to 2 and "@" to -1, which ends
// the sequence. Each call looks at one character, and nullopt tells the caller that no step
// matched.
std::optional<TurnResult> check_angband()
{
    if (game_data.angband_flag == -1 || map_data.type == world_map_type)
        return std::nullopt;

    const auto& typed = key(0);
    if (game_data.angband_flag == 0 && typed == "Q")
    {
        seams::print_message(i18n::s.get("core.action.angband.q"));
        game_data.angband_flag = 1;
        update_screen();
        return static_cast<TurnResult>(turn_result_pc_turn_no_advance);
    }
    if (game_data.angband_flag == 1 && typed == "y")
    {
        seams::print_message(i18n::s.get("core.action.angband.y"));
        game_data.angband_flag = 2;
        update_screen();
        return static_cast<TurnResult>(turn_result_pc_turn_no_advance);
    }
    if (game_data.angband_flag == 2 && typed == "@")
    {
        seams::print_message(i18n::s.get("core.action.angband.at"));
        const auto& position = cdata.player().position;
        for (int i = 0; i < 10; ++i)
        {
            flt(0, 0);
            chara_create(-1, angband_hound_id, position.x, position.y);
        }
        game_data.angband_flag = -1;
        update_screen();
        return static_cast<TurnResult>(turn_result_turn_end);
    }
    // Any other key(0), the empty text included, starts over: "Q", "x", "y" in three calls gives
    // 1, 0, 0.
    game_data.angband_flag = 0;
    return std::nullopt;
}


} // namespace quarn
