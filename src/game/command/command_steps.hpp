#pragma once

// Where the player's commands call into the subsystems around them: the
// commands of later work (items, stairs, digging, talk, combat), the menus,
// saves, the screen, input and Lua. Each entry is a replaceable function
// object that its owner installs when it lands; tests install recorders.
// An empty command entry is a command that prints nothing and takes no
// time; an empty void entry is a step left out.

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;
class Prompt;

struct CommandSteps
{
    // Commands of their own, each giving the next step.
    std::function<TurnResult()> do_get_command;
    std::function<TurnResult(int kind)> do_use_stairs_command; // 1 down, 2 up
    std::function<TurnResult()> do_rest_command;
    std::function<TurnResult()> do_fire_command;
    std::function<TurnResult(int slot)> do_short_cut_command;
    std::function<TurnResult()> do_exit_command;
    std::function<TurnResult()> do_look_command;
    std::function<TurnResult()> do_change_ammo_command;
    std::function<TurnResult()> do_give_command;
    std::function<TurnResult()> do_interact_command;
    std::function<TurnResult()> do_bash_command;
    std::function<TurnResult()> do_dig_command;
    std::function<TurnResult()> do_search_command;
    std::function<TurnResult()> do_close_command;
    std::function<TurnResult()> do_pray_command;
    std::function<TurnResult(Character&)> do_dig_after_sp_check;
    /// The inventory menu for the operation in `invctrl(0)`.
    std::function<TurnResult()> ctrl_inventory;
    /// The same menu on a character: the receiver of a gift, or the ally
    /// whose own inventory is shown.
    std::function<TurnResult(Character&)> ctrl_inventory_on;

    // Steps of a step into a cell.
    std::function<void(Character& attacker, Character& target)> try_to_melee_attack;
    std::function<void(Character&)> talk_to_npc;
    std::function<TurnResult(Character&)> do_bash;
    std::function<TurnResult(Character&)> try_to_open_locked_door;
    /// The map effect under the character holds it (a web).
    std::function<bool(Character&)> mef_proc_from_movement;
    std::function<void(Character&)> map_global_proc_travel_events;
    std::function<void(Character&)> sense_map_feats_on_move;
    std::function<void(Character&, int turns)> chara_get_wet;
    /// A trap on the character's new cell springs; true when it set a new
    /// `next_position` to move to at once (a teleport).
    std::function<bool(Character&)> proc_trap;
    /// Spends the stamina of an action; true when the action goes ahead.
    /// Empty: it always goes ahead and costs nothing.
    std::function<bool(Character&, int amount)> action_sp;
    /// Shows the extra help page of a topic once; true when it was shown.
    /// Empty: never shown.
    std::function<bool(int topic)> maybe_show_ex_help;
    /// Saves the game with its message and sound. Empty: nothing is saved.
    std::function<bool()> save_game;
    std::function<void()> menu_voting_box;

    // Steps of the interaction prompt.
    /// Asks for a direction around the player (the chosen cell in `tlocx`,
    /// `tlocy`); false when cancelled.
    std::function<bool()> ask_direction;
    /// Shows the choice prompt at (`promptx`, `prompty`), 200 wide; the
    /// chosen value or -1.
    std::function<int(Prompt&)> query_prompt;
    /// The text entry window into `inputlog(0)`, cancellable; true when
    /// cancelled.
    std::function<bool(int x, int y, int max_chars)> input_text;
    /// A livestock character brought out to join the party. Empty until
    /// the party's joining step lands.
    std::function<void(Character&)> new_ally_joins;
    /// The character sheet of another character in investigate mode.
    /// Empty until the character sheet lands.
    std::function<void(Character&)> menu_character_sheet_investigate;
    std::function<void(Character&)> menu_change_appearance;
    /// Changes the tone file a character speaks in. Empty until the tone
    /// menu lands.
    std::function<void(Character&)> change_npc_tone;
    /// Leaves the sandbag of a released character on its cell. Empty until
    /// the core data has the sandbag item.
    std::function<void(Character&)> drop_sandbag;
    /// Draws on the main screen buffer again with the plain copy mode.
    std::function<void()> select_main_buffer;
    /// The small animation over a character hung on a sandbag. Empty: none.
    std::function<void(Character&)> play_hang_animation;
    std::function<void()> show_city_chart;

    // Menus and system actions.
    std::function<void()> show_game_help;
    std::function<void()> target_position;
    std::function<void()> menu_chat_dialog;
    std::function<std::string()> show_quick_menu;
    // Saves the game without message or sound; false when it was refused
    // (a user map) and nothing was saved.
    std::function<bool()> quicksave;
    // Reads the saved game back; the dispatcher then enters its map.
    std::function<void()> quickload;
    std::function<void()> tcgmain;
    std::function<void()> dump_player_info;
    std::function<void()> reload_autopick;
    std::function<void()> open_console;
    std::function<void()> show_map_without_hud;
    std::function<void()> find_enemy_target;
    std::function<void()> wizard_mewmewmew;
    std::function<void()> wizard_wish;
    std::function<void()> wizard_delete_map_files;
    std::function<bool()> is_wizard;
    /// The key-sequence check of the last key name; its result if any.
    std::function<std::optional<TurnResult>()> check_angband;
    /// The shortcut slot (0 to 19) of a shortcut action.
    std::function<std::optional<int>(const std::string& action)> get_shortcut;

    // Input, screen and sound.
    std::function<bool()> yes_no;
    std::function<void()> input_halt_input;
    /// Waits for a key under the message window's "more" label.
    std::function<void()> msg_halt;
    std::function<bool()> is_shift_pressed;
    /// The stick state; bit 256 is the left button just pressed. Empty: 0.
    std::function<int()> stick;
    std::function<void()> update_screen;
    std::function<void()> redraw;
    std::function<void()> ui_scroll_screen;
    std::function<void(const std::string& id)> play_sound;
    std::function<void(int ms)> await;

    // Messages. The default prints through the message seam.
    std::function<void(const std::string& text, int color)> message;
    /// A message not repeated while it is the last one shown.
    std::function<void(const std::string& text)> message_once;
    std::function<void()> message_newline;

    /// Fires "core.character_moved"; true when a handler blocked the step.
    /// The default asks the running Lua environment.
    std::function<bool(Character&)> character_moved_is_blocked;

    /// Takes the screenshot and writes it as PNG to the path; throws on
    /// failure. The default uses the application's renderer.
    std::function<void(const std::string& path)> write_screenshot;
    /// The local time the screenshot's name is stamped with.
    std::function<std::time_t()> now;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("do_get_command", do_get_command);
        v("do_use_stairs_command", do_use_stairs_command);
        v("do_rest_command", do_rest_command);
        v("do_fire_command", do_fire_command);
        v("do_short_cut_command", do_short_cut_command);
        v("do_exit_command", do_exit_command);
        v("do_look_command", do_look_command);
        v("do_change_ammo_command", do_change_ammo_command);
        v("do_give_command", do_give_command);
        v("do_interact_command", do_interact_command);
        v("do_bash_command", do_bash_command);
        v("do_dig_command", do_dig_command);
        v("do_search_command", do_search_command);
        v("do_close_command", do_close_command);
        v("do_pray_command", do_pray_command);
        v("do_dig_after_sp_check", do_dig_after_sp_check);
        v("ctrl_inventory", ctrl_inventory);
        v("ctrl_inventory_on", ctrl_inventory_on);
        v("try_to_melee_attack", try_to_melee_attack);
        v("talk_to_npc", talk_to_npc);
        v("do_bash", do_bash);
        v("try_to_open_locked_door", try_to_open_locked_door);
        v("mef_proc_from_movement", mef_proc_from_movement);
        v("map_global_proc_travel_events", map_global_proc_travel_events);
        v("sense_map_feats_on_move", sense_map_feats_on_move);
        v("chara_get_wet", chara_get_wet);
        v("proc_trap", proc_trap);
        v("action_sp", action_sp);
        v("maybe_show_ex_help", maybe_show_ex_help);
        v("save_game", save_game);
        v("menu_voting_box", menu_voting_box);
        v("ask_direction", ask_direction);
        v("query_prompt", query_prompt);
        v("input_text", input_text);
        v("new_ally_joins", new_ally_joins);
        v("menu_character_sheet_investigate", menu_character_sheet_investigate);
        v("menu_change_appearance", menu_change_appearance);
        v("change_npc_tone", change_npc_tone);
        v("drop_sandbag", drop_sandbag);
        v("select_main_buffer", select_main_buffer);
        v("play_hang_animation", play_hang_animation);
        v("show_city_chart", show_city_chart);
        v("show_game_help", show_game_help);
        v("target_position", target_position);
        v("menu_chat_dialog", menu_chat_dialog);
        v("show_quick_menu", show_quick_menu);
        v("quicksave", quicksave);
        v("quickload", quickload);
        v("tcgmain", tcgmain);
        v("dump_player_info", dump_player_info);
        v("reload_autopick", reload_autopick);
        v("open_console", open_console);
        v("show_map_without_hud", show_map_without_hud);
        v("find_enemy_target", find_enemy_target);
        v("wizard_mewmewmew", wizard_mewmewmew);
        v("wizard_wish", wizard_wish);
        v("wizard_delete_map_files", wizard_delete_map_files);
        v("is_wizard", is_wizard);
        v("check_angband", check_angband);
        v("get_shortcut", get_shortcut);
        v("yes_no", yes_no);
        v("input_halt_input", input_halt_input);
        v("msg_halt", msg_halt);
        v("is_shift_pressed", is_shift_pressed);
        v("stick", stick);
        v("update_screen", update_screen);
        v("redraw", redraw);
        v("ui_scroll_screen", ui_scroll_screen);
        v("play_sound", play_sound);
        v("await", await);
        v("message", message);
        v("message_once", message_once);
        v("message_newline", message_newline);
        v("character_moved_is_blocked", character_moved_is_blocked);
        v("write_screenshot", write_screenshot);
        v("now", now);
    }
};

/// The one table of the commands' neighbours, at its defaults on first use.
CommandSteps& command_steps();

/// Puts every entry back to its default.
void reset_command_steps();

} // namespace quarn
