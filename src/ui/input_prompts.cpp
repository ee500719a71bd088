/*
 * Advances the game frame by frame and reads keys as commands. Both key checks go through
 * frame_step with a different InputContext: it serves a pending alert wait, names the typed
 * character, awaits a frame and then asks the context for a command. An alert passed to
 * input_halt_input is only a flag until that step. The blocking waits run their own loops on the
 * menu context, without the alert and key-name steps.
 */
#include "ui/input_prompts.hpp"

#include "app/config_mirror.hpp"
#include "ui/sound.hpp"
#include "legacy/globals.hpp"
#include "media/application.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

// An alert wait is pending for the next frame step.
bool msgalert = false;

// A key that no key-up ever reaches would hold this wait for ever: after
// this many frames (about two minutes at the default frame) it gives up.
constexpr int key_release_wait_limit = 8000;

void halt_both_contexts()
{
    InputContext::instance().halt_input();
    InputContext::for_menu().halt_input();
}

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
    // Cleared before the wait, so one request is served once. A setting of 0 or 1 uses it up
    // without waiting; 3 awaits three frames.
    msgalert = false;
    if (g_config.alert_wait >= 2)
    {
        for (int i = 0; i < g_config.alert_wait; ++i)
            await(g_config.general_wait);
        // Drops what was typed up to the end of the wait, so _update_pressed_key_name finds
        // nothing to name.
        keylog(0).clear();
    }
}



void _update_pressed_key_name()
{
    key(0).clear();
    auto& typed = keylog(0);
    if (typed.empty())
        return;
    // One character is named per step: "ab" gives "a" and the rest is dropped.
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
    // Pending events are taken in first; presses still queued would otherwise arrive after the
    // forgetting.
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
        if (stick(768) != 0)
            continue;
        // A zero from stick is not enough: one frame later the menu context must report no command
        // either, or the wait goes on.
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
    // Zeroed first, so an action that is no direction leaves no old step behind.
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

} // namespace quarn
