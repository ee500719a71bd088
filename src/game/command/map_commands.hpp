#pragma once

// The player's commands on the map around the player: resting, shortcut
// slots, looking for a target, changing the loaded ammunition, the rules
// of hidden traps and paths (spotting, evading, disarming, springing) and
// of noticing the player, bashing, digging, searching, throwing and
// closing doors. NPCs reuse the character-taking forms (bash, throw, rest).
//
// What is built elsewhere (the gathering activities, the material picker,
// map effects, the animations) goes through `map_command_steps()`; an
// empty entry is a step left out.

#include <functional>
#include <optional>
#include <string>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;
struct Position;

/// Starts resting (50 turns) and performs each of its turns.
TurnResult do_rest_command();
void do_rest(Character& chara);

/// Runs what the shortcut slot 0 to 19 holds.
TurnResult do_short_cut_command(int slot);

/// Chooses the player's target among the visible characters; never takes
/// time.
TurnResult do_look_command();

/// Loads the next ammo enchantment of the equipped ammunition (normal
/// ammunition after the last) and lists the choices; never takes time.
TurnResult do_change_ammo_command();

// Hidden traps and paths. The cell in question is in `refx`, `refy`; the
// trap of a rule is the one `cell_featread` left in `feat`.
bool try_to_reveal(Character& chara);
bool can_evade_trap(Character& chara);
bool try_to_disarm_trap(Character& chara);
void disarm_trap(Character& chara, int x, int y);
void discover_trap();
void discover_hidden_path();
/// Whether the watcher notices the target (the player).
bool try_to_perceive_npc(const Character& watcher, const Character& target);
/// Leaves for the user map through the strange gate.
TurnResult do_enter_strange_gate();
/// Springs the trap on the character's cell; true when a teleport set a
/// new `next_position` to move to at once.
bool proc_trap(Character& chara);

/// The player's bash at a neighbouring cell; bashes the cell `x(0)`,
/// `y(0)` for any basher.
TurnResult do_bash_command();
TurnResult do_bash(Character& basher);

TurnResult do_dig_command();
TurnResult do_search_command();

/// Whether a throw from `distance` cells lands on its target, given the
/// draw below the skill + 10 and the following draw below 10.
bool throw_is_exact(int skill, int distance, int first_draw, int second_draw);
/// Throws one piece of the item at (`tlocx`, `tlocy`), with scatter.
TurnResult do_throw_command(Character& thrower, const ItemRef& item);
/// What the thrown piece does where it lands.
TurnResult do_throw_command_internal(Character& thrower, const ItemRef& item);

/// The only free open door next to the player, else the direction prompt;
/// 1 with the cell in `x(0)`, `y(0)`.
int ask_direction_to_close();
TurnResult do_close_command();

/// Opens a box, a container or one of the special items; the sounds only
/// with `play_sound`.
TurnResult do_open_command(const ItemRef& item, bool play_sound);
/// One lock-picking attempt of the player; empty when the player tries
/// again.
std::optional<bool> try_unlock_internal(int difficulty);
bool try_unlock(int difficulty);
/// The character walks into the closed door at (`dx(0)`, `dy`).
TurnResult try_to_open_locked_door(Character& chara);
/// Empties a box onto the player's cell; its goods follow from its seed.
void open_box(const ItemRef& box);
/// The `count` goods of a box on the player's cell, drawn after seeding
/// the random engine from the box; the engine is seeded afresh afterwards.
void fill_box(const ItemRef& box, int count);
/// Opens a new year's gift: by its grade creatures, a curse, a fire trap,
/// goods or guests.
void open_new_year_gift(const ItemRef& gift);

/// Plants the seed on the player's cell; no time when refused.
TurnResult do_plant(const ItemRef& seed);
/// Trades one gacha material for a capsule on the ground; always takes
/// the turn.
TurnResult do_gatcha(const ItemRef& machine);

/// The neighbours of these commands.
struct MapCommandSteps
{
    // Gathering activities on the player (digging, fishing without a rod,
    // mining, a material spot). Empty until the activities land.
    std::function<void(Character&)> spot_digging;
    std::function<void(Character&)> spot_fishing;
    std::function<void(Character&)> spot_mining_or_wall;
    std::function<void(Character&)> spot_material;
    /// One random material of the level picked up by the player (the
    /// material spot kind is in `atxspot`). Empty until the materials land.
    std::function<void(int level)> pick_random_material;
    /// A map effect; the last three are the spilled potion's kind, curse
    /// state and colour. Empty until the map effects land.
    std::function<void(int x, int y, int type, int image, int turns, int power, int owner,
                       int param1, int param2, int color)>
        mef_add;
    /// Prepares `feat(3)`, the growth of a plant about to be planted (on
    /// field soil or not). Empty until the plants' growth lands: 0.
    std::function<void(bool on_field)> try_to_grow_plant;
    /// Spends crafting materials. The default only lowers the count; the
    /// loss messages come with the crafting materials.
    std::function<void(int material, int amount)> matdelmain;
    /// The player falls asleep at the end of a rest (no bed).
    std::function<void()> sleep_start;
    /// The debug flag that opens every lock.
    std::function<bool()> can_unlock_all_keys;
    /// Asks yes or no.
    std::function<bool()> yes_no;
    /// The sale from a dead shopkeeper's stock. Empty until the shops land.
    std::function<void()> shop_sell_item;
    /// Sets the travel destination with the current map as the previous
    /// one. Empty until the travel lands: nothing is set.
    std::function<void(int area, int level)> map_prepare_for_travel_with_prev;

    // Animations.
    std::function<void(const Position& from, const Position& to, int image, int color)>
        throwing_object_animation;
    std::function<void(const Position& at)> breaking_animation;
    std::function<void(const Position& at)> ball_animation;
    /// The small animation `kind` over a character.
    std::function<void(int kind, const Character&)> animeload;
    /// The visible characters into `list` and `listmax`, nearest first.
    std::function<void(const Character&)> build_target_list;
    /// The route and target highlights of the look menu, and its keys.
    std::function<void(int x, int y, int w, int h, int r, int g, int b, int a)> fill_rect;
    std::function<void(int x, int y, int index)> display_key;
    std::function<void(int x, int y)> txttargetnpc;
    std::function<void()> render_hud;
    /// Reads one input of the look menu into the chosen list value (-1
    /// none); gives the action.
    std::function<std::string(int& chosen)> get_selected_item;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("spot_digging", spot_digging);
        v("spot_fishing", spot_fishing);
        v("spot_mining_or_wall", spot_mining_or_wall);
        v("spot_material", spot_material);
        v("pick_random_material", pick_random_material);
        v("mef_add", mef_add);
        v("try_to_grow_plant", try_to_grow_plant);
        v("matdelmain", matdelmain);
        v("sleep_start", sleep_start);
        v("can_unlock_all_keys", can_unlock_all_keys);
        v("yes_no", yes_no);
        v("shop_sell_item", shop_sell_item);
        v("map_prepare_for_travel_with_prev", map_prepare_for_travel_with_prev);
        v("throwing_object_animation", throwing_object_animation);
        v("breaking_animation", breaking_animation);
        v("ball_animation", ball_animation);
        v("animeload", animeload);
        v("build_target_list", build_target_list);
        v("fill_rect", fill_rect);
        v("display_key", display_key);
        v("txttargetnpc", txttargetnpc);
        v("render_hud", render_hud);
        v("get_selected_item", get_selected_item);
    }
};

MapCommandSteps& map_command_steps();
void reset_map_command_steps();

/// Installs these commands in the dispatcher, the activities, the NPC AI
/// and the inventory menu. Called once at start-up.
void connect_map_commands();

} // namespace quarn
