#pragma once

// Entering and leaving maps: `initialize_map` brings the current map
// (`game_data.current_map` on `game_data.current_dungeon_level`) into memory
// from a save, from its kept files, or by generating or rebuilding it, then
// places every character and runs the arrival work; `exit_map` works out the
// destination of the map being left, takes the party off it, saves or
// discards it and hands over to `initialize_map`. Both are turn steps:
//
//     levelexitby = 4;                 // by stairs
//     return TurnResult::exit_map;     // the turn loop does the rest
//
// They call the map records, map generation, the characters, the save files,
// the deferred event queue and Lua events; what other subsystems have not
// built yet goes through `map_entry::hooks()`, each hook a named empty step.

#include <functional>
#include <string>
#include <utility>

#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// Enters the current map; `TurnResult::turn_begin`, or
/// `TurnResult::pc_turn_no_advance` after a save load with no deferred event
/// queued. Throws std::runtime_error "failed to load map" when the map has
/// no width or height afterwards.
TurnResult initialize_map();

/// Leaves the current map for the destination `levelexitby` names; always
/// `TurnResult::initialize_map`, with `mode` 2.
TurnResult exit_map();

/// Drops the activities and item references of the global characters and
/// takes the adventurers off a map that is about to be discarded.
void prepare_charas_for_map_unload();

/// Connects map entry to the turn loop, the save code, map generation and
/// the input layer. Called once at start-up (and by tests).
void connect_map_entry();

namespace map_entry
{

/// Services of subsystems built elsewhere. Each is empty until its owner
/// installs it, and an empty hook leaves its step out (the comment says
/// what stands in).
struct Hooks
{
    /// Whether the player holds Backspace to ask for a fresh map. Empty:
    /// never.
    std::function<bool()> wants_fresh_map;
    /// A yes/no dialog with a localised text; true for yes. Empty: no.
    std::function<bool(const std::string&)> ask_yes_no;
    /// A dialog that shows a localised text and waits. Empty: it is only
    /// logged.
    std::function<void(const std::string&)> show_dialog;

    // Maps.
    std::function<void()> map_global_prepare;
    std::function<void()> map_global_proc_diastrophism;
    std::function<void()> map_proc_regen_and_update;
    std::function<void(const std::string&)> map_reload;
    std::function<void()> map_reload_zorav;

    // Characters.
    std::function<void(Character&)> revive_player;
    std::function<void(Character&)> chara_vanquish;
    std::function<void()> wake_up;

    // Story, quests, buildings, items.
    /// Plays cutscene `id`. Empty: the scene is skipped (the story still
    /// advances).
    std::function<void(int id)> play_scene;
    std::function<void()> quest_enter_map;
    std::function<void()> quest_exit_map;
    std::function<void()> quest_refresh_list;
    std::function<void()> update_shop;
    std::function<void()> update_museum;
    std::function<void()> building_update_home_rank;
    std::function<void()> calccosthire;
    std::function<void()> foods_get_rotten;
    std::function<void()> monster_respawn;
    /// Whether the player carries an item of the legacy id. Empty: no.
    std::function<bool(int legacy_id)> player_has_item;

    // Messages: the buffered message of a map change, and a message
    // printed at once; `connect_map_entry` installs the message window's.
    std::function<void(const std::string&)> message_begin;
    std::function<void(const std::string&)> message_append;
    std::function<void()> message_end;
    std::function<void(const std::string&)> print;

    // Screen, sound, help and weather.
    /// Tints the map chips for the map's light, and plays the map's music;
    /// `connect_map_entry` installs the media layer's.
    std::function<void()> draw_prepare_map_chips;
    std::function<void()> play_music;
    std::function<void(int topic)> maybe_show_ex_help;
    std::function<void()> update_entire_screen;
    std::function<void()> update_minimap_and_scroll;
    /// Frees the damage popups of the map left; the HUD installs it.
    std::function<void()> clear_damage_popups;
    std::function<void()> weather_changes_by_location;
    std::function<void()> msg_halt;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("wants_fresh_map", wants_fresh_map);
        v("ask_yes_no", ask_yes_no);
        v("show_dialog", show_dialog);
        v("map_global_prepare", map_global_prepare);
        v("map_global_proc_diastrophism", map_global_proc_diastrophism);
        v("map_proc_regen_and_update", map_proc_regen_and_update);
        v("map_reload", map_reload);
        v("map_reload_zorav", map_reload_zorav);
        v("revive_player", revive_player);
        v("chara_vanquish", chara_vanquish);
        v("wake_up", wake_up);
        v("play_scene", play_scene);
        v("quest_enter_map", quest_enter_map);
        v("quest_exit_map", quest_exit_map);
        v("quest_refresh_list", quest_refresh_list);
        v("update_shop", update_shop);
        v("update_museum", update_museum);
        v("building_update_home_rank", building_update_home_rank);
        v("calccosthire", calccosthire);
        v("foods_get_rotten", foods_get_rotten);
        v("monster_respawn", monster_respawn);
        v("player_has_item", player_has_item);
        v("message_begin", message_begin);
        v("message_append", message_append);
        v("message_end", message_end);
        v("print", print);
        v("draw_prepare_map_chips", draw_prepare_map_chips);
        v("play_music", play_music);
        v("maybe_show_ex_help", maybe_show_ex_help);
        v("update_entire_screen", update_entire_screen);
        v("update_minimap_and_scroll", update_minimap_and_scroll);
        v("clear_damage_popups", clear_damage_popups);
        v("weather_changes_by_location", weather_changes_by_location);
        v("msg_halt", msg_halt);
    }
};

Hooks& hooks();

/// Runs a hook when it is installed; an empty hook does nothing.
template <typename F, typename... A>
void call(const F& hook, A&&... args)
{
    if (hook)
        hook(std::forward<A>(args)...);
}

/// The tries of the search for a new position of an area that collides
/// with a fixed place on a rebuilt world map.
inline constexpr int max_area_move_tries = 10000;

/// Moves the areas 300 to 499 that stand on a fixed place (0 to 299) on the
/// current (world) map to a free cell nearby; an area that finds none keeps
/// its position.
void move_colliding_areas();

/// Moves the character to a free cell when its own is blocked or taken:
/// first near its position, then anywhere, then by a scan of every cell.
/// False when the map has no free cell (it keeps its position).
bool place_on_free_cell(Character& chara);

/// The second half of `initialize_map`: placement and arrival. Entry kind
/// 0 generated, 1 kept (both from the arrival steps), 2 restored while a
/// save is loaded (from the placement).
TurnResult finish_map_entry(int entry_kind, bool regenerated);

} // namespace map_entry

} // namespace quarn
