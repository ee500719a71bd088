#pragma once

// Where the turn loop calls into the subsystems around it: the map, the
// characters' rules, the NPC AI, combat, items, activities, menus, saves,
// input and the Lua events. Each entry is a replaceable function object that
// the owning subsystem installs when it lands (tests install recorders and
// scripted input). An entry left empty is a step the turn loop leaves out,
// as its comment says; the defaults that are not empty are set by
// turn_steps() itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// What the turn loop reads of the current map's header.
struct TurnMapHeader
{
    int turn_cost = 10000; // gauge a character pays for one action
    int type = 0; // 1 is the world map
    int indoors_flag = 0; // 2 is outdoors
};

struct TurnSteps
{
    // The current map.

    /// The current map's turn cost, type and indoors flag; read once per
    /// step. The default reads `map_data`.
    std::function<TurnMapHeader()> map_header;
    /// Map effects: updated once per `turn_begin`, and the effect under a
    /// character applied before each of its actions. Empty: no map effects.
    std::function<void()> mef_update;
    std::function<void(Character&)> mef_proc;
    /// The per-map timed events, once per player action. Empty: none.
    std::function<void()> map_proc_special_events;
    /// Whether the current map forbids Return. Empty: it does not.
    std::function<bool()> map_prevents_return;
    /// Line of sight between two cells, and whether the player sees a
    /// character. The defaults are the map's sight.
    std::function<bool(int x1, int y1, int x2, int y2)> fov_los;
    std::function<bool(const Character&)> is_in_fov;
    /// Marks the player's cell on the world map as holding slot 0.
    std::function<void()> mark_player_cell;
    /// Puts the mount on the player's position.
    std::function<void()> move_mount_to_player;

    // Steps of their own, each returning the next step.

    /// Enters the current map. Until the map entry is connected, the turn
    /// cycle simply begins.
    std::function<TurnResult()> initialize_map;
    /// Leaves the map for the destination `levelexitby` names. Until then
    /// the map is entered again.
    std::function<TurnResult()> exit_map;
    /// The player's death: the death screen, once connected (until then
    /// the game ends).
    std::function<TurnResult()> pc_died;
    /// The scene playback. Until then back to the player's input.
    std::function<TurnResult()> play_scene;
    /// An NPC's turn through the AI. Until the AI is connected the NPC
    /// stands still and its action ends.
    std::function<TurnResult(Character&)> npc_turn;
    /// The menus opened as steps of their own (values 14 to 25), by their
    /// value; each gives the next step. Until the menus are connected, back
    /// to the player's input.
    std::function<TurnResult(TurnResult menu)> open_menu;
    /// The pet-arena turn, which replaces the player's input there. Empty:
    /// no decision.
    std::function<std::optional<TurnResult>()> pc_turn_pet_arena;

    // The player's input.

    /// Reads one action id from the game input context after one input
    /// frame (key_check_pc_turn with the walk-and-run pacing); empty when
    /// nothing was pressed. The default reads the game input context.
    std::function<std::string()> key_check_pc_turn;
    /// Whether the legacy last-key string or a click (stick state exactly
    /// the left button) asks for the dispatcher although the action is
    /// empty. Empty: never.
    std::function<bool()> has_pending_key_or_click;
    /// Runs the player's action; empty when it took no time. The default is
    /// the player action dispatcher `handle_pc_action`.
    std::function<std::optional<TurnResult>(const std::string& action)>
        handle_pc_action;
    /// Enables or disables the wizard category of the game input context.
    std::function<void(bool enabled)> set_wizard_actions;
    /// Wizard mode is on. Empty: it is off.
    std::function<bool()> is_wizard;

    // Time and screen.

    /// Waits `ms` milliseconds of real time, pumping the window's events.
    /// The default is the media layer's `await`.
    std::function<void(int ms)> await;
    /// Milliseconds of real time. The default is `timeGetTime`.
    std::function<std::uint32_t()> real_time_ms;
    /// Redraws the map view while the game waits for input, and redraws
    /// the whole screen. Empty: nothing is drawn.
    std::function<void()> render_from_screensync;
    std::function<void()> update_screen;
    /// Waits for a key after a message that must be read.
    std::function<void()> msg_halt;
    /// Plays a sound by id.
    std::function<void(const std::string& id)> play_sound;

    // Messages.

    /// Prints a localised text in a colour index (0 none). The default
    /// prints through the message seam without colour.
    std::function<void(const std::string& text, int color)> message;
    /// Marks the message window for a new turn.
    std::function<void()> message_new_turn;
    /// Online chat lines that are due, already formatted.
    std::function<std::vector<std::string>()> net_receive_chats;
    /// A cheer-up line for the hour of play; the god's talk of a kind.
    std::function<std::string(int hour)> cheer_up_message;
    std::function<std::string(const std::string& god, int kind)> txtgod;

    // Lua.

    /// Fires a plain Lua event. The default fires it through the event
    /// manager of the running Lua environment.
    std::function<void(const char* id)> fire_event;

    // The characters' rules.

    /// Recomputes a character's speed.
    std::function<void(Character&)> refresh_speed;
    std::function<void(Character&)> update_emoicon;
    std::function<void(Character&)> chara_refresh;
    std::function<void(Character&)> gain_exp_healing_and_meditation;
    std::function<void(Character&)> gain_exp_stealth;
    std::function<void(Character&)> gain_exp_weight_lifting;
    std::function<void(Character&, int amount)> heal_sp;
    std::function<void(int amount)> modify_ether_disease_stage;
    std::function<void(Character&, int amount)> modify_karma;
    /// Ends the buff in `slot`; the later buffs move up. The default only
    /// removes the record; the characters subsystem also undoes its effect.
    std::function<void(Character&, int slot)> buff_delete;
    std::function<void(Character&)> damage_by_cursed_equipments;
    std::function<void(Character&)> proc_negative_enchantments;
    std::function<void(Character&)> proc_pregnant;
    /// The NPC AI's end-of-action processing of a character.
    std::function<void(Character&)> proc_turn_end;
    /// Re-creates the monsters of the map; once every 20 minutes.
    std::function<void()> monster_respawn;

    // Combat, items, magic and activities.

    /// Damages a character by an amount with a (negative) damage source.
    std::function<void(Character&, int amount, int source)> damage_hp;
    std::function<void(Character&)> chara_vomit;
    std::function<void(Character&)> get_hungry;
    std::function<void()> auto_identify;
    /// Casts an effect from the player on the player at a power.
    std::function<void(int effect, int power)> cast_on_player;
    /// The player drinks a random potion of the backpack (trait 210).
    std::function<void()> drink_random_potion;
    std::function<void(Character&)> activity_handle_damage;
    /// A running activity's step; its result, if any, is the next step.
    std::function<std::optional<TurnResult>(Character&)> activity_proc;
    /// The player falls asleep (the sleep activity).
    std::function<void()> start_sleep;
    /// A quest forbids the Return.
    std::function<bool()> quest_is_return_forbidden;
    /// The autosave when it is due.
    std::function<void()> save_autosave_if_needed;

    // The clock.

    /// The hourly tick of the world (game/turn/hourly_tick.hpp), carrying
    /// the hour into the calendar.
    std::function<void()> weather_changes;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("map_header", map_header);
        v("mef_update", mef_update);
        v("mef_proc", mef_proc);
        v("map_proc_special_events", map_proc_special_events);
        v("map_prevents_return", map_prevents_return);
        v("fov_los", fov_los);
        v("is_in_fov", is_in_fov);
        v("mark_player_cell", mark_player_cell);
        v("move_mount_to_player", move_mount_to_player);
        v("initialize_map", initialize_map);
        v("exit_map", exit_map);
        v("pc_died", pc_died);
        v("play_scene", play_scene);
        v("npc_turn", npc_turn);
        v("open_menu", open_menu);
        v("pc_turn_pet_arena", pc_turn_pet_arena);
        v("key_check_pc_turn", key_check_pc_turn);
        v("has_pending_key_or_click", has_pending_key_or_click);
        v("handle_pc_action", handle_pc_action);
        v("set_wizard_actions", set_wizard_actions);
        v("is_wizard", is_wizard);
        v("await", await);
        v("real_time_ms", real_time_ms);
        v("render_from_screensync", render_from_screensync);
        v("update_screen", update_screen);
        v("msg_halt", msg_halt);
        v("play_sound", play_sound);
        v("message", message);
        v("message_new_turn", message_new_turn);
        v("net_receive_chats", net_receive_chats);
        v("cheer_up_message", cheer_up_message);
        v("txtgod", txtgod);
        v("fire_event", fire_event);
        v("refresh_speed", refresh_speed);
        v("update_emoicon", update_emoicon);
        v("chara_refresh", chara_refresh);
        v("gain_exp_healing_and_meditation", gain_exp_healing_and_meditation);
        v("gain_exp_stealth", gain_exp_stealth);
        v("gain_exp_weight_lifting", gain_exp_weight_lifting);
        v("heal_sp", heal_sp);
        v("modify_ether_disease_stage", modify_ether_disease_stage);
        v("modify_karma", modify_karma);
        v("buff_delete", buff_delete);
        v("damage_by_cursed_equipments", damage_by_cursed_equipments);
        v("proc_negative_enchantments", proc_negative_enchantments);
        v("proc_pregnant", proc_pregnant);
        v("proc_turn_end", proc_turn_end);
        v("monster_respawn", monster_respawn);
        v("damage_hp", damage_hp);
        v("chara_vomit", chara_vomit);
        v("get_hungry", get_hungry);
        v("auto_identify", auto_identify);
        v("cast_on_player", cast_on_player);
        v("drink_random_potion", drink_random_potion);
        v("activity_handle_damage", activity_handle_damage);
        v("activity_proc", activity_proc);
        v("start_sleep", start_sleep);
        v("quest_is_return_forbidden", quest_is_return_forbidden);
        v("save_autosave_if_needed", save_autosave_if_needed);
        v("weather_changes", weather_changes);
    }
};

namespace detail
{
/// The table once it exists; null until the first use. A plain pointer, so
/// that the loop's many look-ups are one load.
extern TurnSteps* turn_steps_table;
TurnSteps& make_turn_steps();
} // namespace detail

/// The one table of the turn loop's neighbours, set to its defaults on
/// first use.
inline TurnSteps& turn_steps()
{
    auto* table = detail::turn_steps_table;
    return table ? *table : detail::make_turn_steps();
}

/// Puts every entry back to its default.
void reset_turn_steps();

/// A dispatcher that only knows "wait" (it ends the turn; every other
/// action takes no time), for scripted runs of the loop.
std::optional<TurnResult> handle_pc_action_standin(const std::string& action);

} // namespace quarn
