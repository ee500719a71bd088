/*
 * Keeps one shared table of functions through which commands reach the rest of the game: prompts,
 * messages, sound, drawing, Lua events, files and other commands. `defaults` builds a complete
 * table, `command_steps` creates it on first use and hands out a reference, and callers can
 * replace single entries through that reference. `reset_command_steps` puts a newly built table in
 * the place of the current one, which undoes such replacements. Several entries adapt a call on
 * the way, for example by turning a number into a yes or no or by supplying fixed arguments.
 */
#include "game/command/command_steps.hpp"

#include "app/wizard.hpp"
#include "game/audio/audio.hpp"
#include "game/autopick/autopick.hpp"
#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "game/magic/magic.hpp"
#include "game/seams.hpp"
#include "game/title/making_screens.hpp"
#include "game/state/variables.hpp"
#include "ui/prompt.hpp"
#include "ui/screen_update.hpp"
#include "input/input_prompts.hpp"
#include "input/list_input.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/event_result.hpp"
#include "lua_env/events.hpp"
#include "lua_env/lua_env.hpp"
#include "media/application.hpp"
#include "media/hsp_routines.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"
#include "saves/ctrl_file.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

// Fits entries without parameters directly; those that take an argument wrap it in a lambda that
// ignores the argument.
TurnResult no_time()
{
    return TurnResult::pc_turn_no_advance;
}

// The lambdas capture nothing, so the table can be returned and assigned freely. Globals such as
// `playerid` or `promptx` are read when an entry is called, not when the table is built.
CommandSteps defaults()
{
    CommandSteps steps;
    // Commands that later work fills in print nothing and take no time.
    for (auto* command :
         {&steps.do_get_command, &steps.do_rest_command, &steps.do_fire_command,
             &steps.do_look_command,
             &steps.do_change_ammo_command,
             &steps.do_bash_command,
             &steps.do_dig_command, &steps.do_search_command,
             &steps.do_close_command, &steps.do_pray_command,
             &steps.ctrl_inventory})
    {
        *command = no_time;
    }
    steps.do_exit_command = [] { return quarn::do_exit_command(); };
    steps.do_use_stairs_command = [](int kind) { return quarn::do_use_stairs_command(kind); };
    steps.do_interact_command = [] { return quarn::do_interact_command(); };
    steps.do_give_command = [] { return quarn::do_give_command(); };
    steps.reload_autopick = [] { Autopick::instance().load(playerid); };
    steps.ctrl_inventory_on = [](Character&) { return no_time(); };
    // `ask_direction` gives 1 for an accepted direction; any other result becomes false.
    steps.ask_direction = [] { return quarn::ask_direction() == 1; };
    steps.query_prompt = [](Prompt& prompt) { return prompt.query(promptx, prompty, 200); };
    steps.input_text = [](int x, int y, int max_chars) { return input_text_dialog(x, y, max_chars, true); };
    steps.select_main_buffer = [] {
        gsel(0);
        gmode(2);
    };
    steps.menu_change_appearance = [](Character& chara) { quarn::menu_change_appearance(chara); };
    steps.do_short_cut_command = [](int) { return no_time(); };
    steps.do_dig_after_sp_check = [](Character&) { return no_time(); };
    steps.do_bash = [](Character&) { return TurnResult::turn_end; };
    steps.try_to_open_locked_door = [](Character&) { return TurnResult::turn_end; };
    steps.yes_no = [] { return false; };
    steps.check_angband = [] { return quarn::check_angband(); };
    // The debug keys act only while wizard mode is on.
    steps.is_wizard = [] { return debug_is_wizard(); };
    // The effect id has to be in the global `efid` before `magic` runs. The player is both caster
    // and target.
    steps.wizard_mewmewmew = [] {
        efid = 657;
        magic(cdata.player(), cdata.player());
    };
    steps.get_shortcut = [](const std::string& action) { return quarn::get_shortcut(action); };
    steps.input_halt_input = [] { quarn::input_halt_input(HaltInput::until_released); };
    steps.msg_halt = [] { quarn::msg_halt(); };
    steps.stick = [] { return quarn::stick(0); };
    steps.is_shift_pressed = [] { return is_modifier_pressed(snail::ModKey::shift); };
    steps.await = [](int ms) { quarn::await(ms); };
    // The seam may hold no function, and the step then does nothing.
    steps.update_screen = [] {
        if (const auto& f = seams::update_screen())
            f();
    };
    steps.redraw = [] { quarn::redraw(); };
    // The step's smooth scroll also paces a held direction key: its frames
    // pass before the next input check, so a short press moves one cell.
    steps.ui_scroll_screen = [] { quarn::ui_scroll_screen(); };
    // The second argument is accepted to fit the entry's signature but has no influence on the
    // output.
    steps.message = [](const std::string& text, int) { seams::print_message(text); };
    steps.message_newline = [] { Message::instance().linebreak(); };
    steps.play_sound = [](const std::string& id) { snd(id); };
    steps.show_map_without_hud = [] { quarn::show_map_without_hud(); };
    steps.wizard_delete_map_files = [] { ctrl_file(FileOperation::map_delete); };
    // The last text is a static of this lambda, so it outlives `reset_command_steps`: a hint
    // printed before a reset is still held back after it. Messages printed by other routes don't
    // change it, so the same hint stays silent even with other text in between.
    steps.message_once = [](const std::string& text) {
        static std::string last;
        if (text == last)
            return;
        last = text;
        seams::print_message(text);
    };
    // Lets Lua handlers veto a step. Without a Lua environment, or when no handler sets "blocked",
    // the answer is false and the character moves on.
    steps.character_moved_is_blocked = [](Character& chara) {
        if (!lua::lua)
            return false;
        const auto result = lua::lua->get_event_manager().trigger(
            lua::CharacterInstanceEvent{"core.character_moved", chara});
        return result.optional_bool("blocked").value_or(false);
    };
    // A missing renderer raises an exception instead of returning quietly, so the caller can tell
    // that no picture was written and must be ready to catch it.
    steps.write_screenshot = [](const std::string& path) {
        auto* renderer = snail::Application::instance().get_renderer();
        if (!renderer)
            throw std::runtime_error{"no renderer to take a screenshot from"};
        renderer->take_screenshot().save(path);
    };
    // The clock is an entry like the others, so a caller can put a fixed time in its place.
    steps.now = [] { return std::time(nullptr); };
    return steps;
}

} // namespace



// The table is built on the first call and lives until the program ends. Changes made through the
// reference are seen by every later caller.
CommandSteps& command_steps()
{
    static CommandSteps steps = defaults();
    return steps;
}



// Assigns into the existing table instead of making another, so references obtained earlier stay
// valid and see the defaults again. A function copied out of the table beforehand is not affected.
void reset_command_steps()
{
    command_steps() = defaults();
}

} // namespace quarn
