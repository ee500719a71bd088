/*
 * Builds the table of function objects through which the turn loop reaches its neighbours, and
 * holds its single instance. The first turn_steps() call finds a null pointer and goes through
 * make_turn_steps(); later calls read the pointer directly. Entries that defaults() does not
 * assign stay empty, and calling an empty std::function throws, so callers must test those first.
 */
#include "app/wizard.hpp"
#include "game/turn/turn_steps.hpp"

#include <algorithm>

#include "game/character.hpp"
#include "game/command/command.hpp"
#include "game/game_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/variables.hpp"
#include "http/net.hpp"
#include "input/input_context.hpp"
#include "input/input_prompts.hpp"
#include "input/keybind.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/events.hpp"
#include "lua_env/lua_env.hpp"
#include "media/hsp_routines.hpp"
#include "text/random_title.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

// Erasing shifts the later buffs down one index and the blank at the end keeps the size. Deleting
// slot 2 puts the old slot 3 at 2, so a loop that deletes as it walks must look at the same index
// again. A slot out of range changes nothing.
void remove_buff_record(Character& chara, int slot)
{
    auto& buffs = chara.buffs;
    if (slot < 0 || static_cast<std::size_t>(slot) >= buffs.size())
        return;
    buffs.erase(buffs.begin() + slot);
    buffs.push_back(Buff{});
}

TurnSteps defaults()
{
    TurnSteps steps;
    steps.map_header = [] {
        return TurnMapHeader{map_data.turn_cost, map_data.type, map_data.indoors_flag};
    };
    steps.fov_los = [](int x1, int y1, int x2, int y2) {
        return quarn::fov_los(Position{x1, y1}, Position{x2, y2});
    };
    steps.is_in_fov = [](const Character& chara) { return quarn::is_in_fov(chara); };
    // Unconnected, leaving a map still keeps the loop going: exit_map gives initialize_map, which
    // gives turn_begin.
    steps.initialize_map = [] { return TurnResult::turn_begin; };
    steps.exit_map = [] { return TurnResult::initialize_map; };
    steps.pc_died = [] { return TurnResult::finish_game; };
    steps.play_scene = [] { return TurnResult::pc_turn_no_advance; };
    steps.npc_turn = [](Character&) { return TurnResult::turn_end; };
    steps.open_menu = [](TurnResult) { return TurnResult::pc_turn_no_advance; };
    steps.handle_pc_action = [](const std::string& action) {
        // The dispatcher takes a non-const reference and may rewrite the action, so it works on a
        // copy.
        auto rewritten = action;
        return handle_pc_action(rewritten);
    };
    steps.key_check_pc_turn = [] { return quarn::key_check_pc_turn(KeyWaitDelay::walk_run); };
    // A legacy key or a left click alone goes to the dispatcher, which
    // steers by the pointer.
    steps.has_pending_key_or_click = [] { return !key(0).empty() || quarn::stick(0) == 256; };
    steps.is_wizard = [] { return debug_is_wizard(); };
    steps.set_wizard_actions = [](bool enabled) {
        auto& context = InputContext::instance();
        if (enabled)
            context.enable_category(ActionCategory::wizard);
        else
            context.disable_category(ActionCategory::wizard);
    };
    steps.await = [](int ms) { quarn::await(ms); };
    steps.update_screen = [] {
        if (const auto& f = seams::update_screen())
            f();
    };
    // Copies the function object as it is now: update_screen must be set first, and replacing it
    // later does not change this entry.
    steps.render_from_screensync = steps.update_screen;
    steps.real_time_ms = [] { return quarn::timeGetTime(); };
    steps.message = [](const std::string& text, int color) {
        if (color == 0)
            seams::print_message(text);
        else
            seams::print_message(text, static_cast<ColorIndex>(color));
    };
    steps.net_receive_chats = [] {
        std::vector<std::string> lines;
        for (const auto& chat : quarn::net_receive_chats(true))
            lines.push_back(chat.as_log());
        return lines;
    };
    steps.fire_event = [](const char* id) {
        // Without a Lua environment the event is dropped.
        if (lua::lua)
            lua::lua->get_event_manager().trigger(lua::BaseEvent{id});
    };
    steps.buff_delete = remove_buff_record;
    steps.weather_changes = [] { quarn::weather_changes(); };
    steps.cheer_up_message = [](int hours) { return cheer_up_message(hours); };
    return steps;
}

} // namespace



namespace detail
{

TurnSteps* turn_steps_table = nullptr;

TurnSteps& make_turn_steps()
{
    static TurnSteps steps = defaults();
    turn_steps_table = &steps;
    return steps;
}

} // namespace detail



void reset_turn_steps()
{
    // Assigns into the existing table, so references from turn_steps() stay valid, but entries
    // installed by connect_turn_steps() are lost until it runs again.
    turn_steps() = defaults();
}



std::optional<TurnResult> handle_pc_action_standin(const std::string& action)
{
    if (action == "wait")
        return TurnResult::turn_end;
    // No result means the action took no time, so the player is asked again.
    return std::nullopt;
}

} // namespace quarn
