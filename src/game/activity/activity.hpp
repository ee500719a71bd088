#pragma once

// Activities: what a character does over many turns. A starter fills the
// character's `activity` record (kind, turns left, item); each of the
// character's turns then goes to `activity_proc`, which counts it down and
// runs the handler of its kind, until the count runs out, the handler ends
// it or damage interrupts it:
//
//     game_data.activity_about_to_start = 100;   // the sleep action
//     activity_others(cdata.player(), bed);      // starts it
//
// This folder owns the record's rules, the eating and sleeping, and the
// short timed actions of kind "other". It calls the characters, items,
// combat, the message window and the screen; the handlers and food effects
// built elsewhere go through `activity_steps()`, each a named empty step.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// The kinds of activity, as saves store them.
namespace ActivityKind
{
enum : int
{
    none = 0,
    eat = 1,
    read = 2,
    travel = 3,
    rest = 4,
    mine = 5,
    perform = 6,
    fish = 7,
    search_material = 8,
    dig = 9,
    others = 10,
    sex = 11,
    blend = 12,
};
} // namespace ActivityKind

/// The sub-kinds of the "other" activity (`game_data.activity_about_to_start`).
namespace OtherActivityKind
{
enum : int
{
    sleep = 100,
    construct = 101,
    pull_hatch = 102,
    harvest = 103,
    study = 104,
    steal = 105,
};
} // namespace OtherActivityKind

/// One step of a running activity: the character's turn step, or none when
/// the activity has just ended and the character acts now.
std::optional<TurnResult> activity_proc(Character& c);
/// Damage since the last turn: the player may go on or stop.
void activity_handle_damage(Character& c);
/// Marks the activity as interrupted (travel never is).
void rowact_check(Character& c);
/// Ends every meal and reading that uses the item.
void rowact_item(const ItemRef& item);
/// Clears the record (kind, turns, item); the interruption flag stays.
void activity_finish(Character& c);

/// The eat command: checks, then a step of the meal; the turn step.
TurnResult do_eat_command(Character& eater, const ItemRef& food);
/// Starts, or on its last turn finishes, a meal.
void activity_eating(Character& c, const ItemRef& food);
/// The effects of a finished meal, one piece used up.
void activity_eating_finish(Character& c, const ItemRef& food);
/// The player sleeps for 7 to 11 hours.
void sleep_start(const OptionalItemRef& bed);
/// The short timed actions of the player (sleep, shelter, hatch, harvest,
/// study; stealing through its step).
void activity_others(Character& c, const OptionalItemRef& item);
/// Studying a textbook (item 563, teaching the skill of its `param1`) or
/// training with any other item: its start, turns and completion.
void activity_study(Character& c, const OptionalItemRef& item);

/// Services of subsystems built elsewhere; each is empty until its owner
/// installs it (the comment says what stands in).
struct ActivitySteps
{
    /// The handlers of kinds 2 to 12 (index = kind); for read and travel
    /// the turn step. Empty: the activity only counts down.
    std::array<std::function<std::optional<TurnResult>(Character&, const OptionalItemRef&)>, 13>
        handlers;
    /// Nutrition and every effect of a food. Empty: none.
    std::function<void(Character&, const ItemRef& food)> apply_general_eating_effect;
    /// The player's message after a meal. Empty: none.
    std::function<void(Character&)> show_eating_message;
    /// Anorexia after a meal, and its cure. Empty: none.
    std::function<void(Character&)> chara_anorexia;
    std::function<void(Character&)> cure_anorexia;
    /// The window of a random event with one choice. Empty: not shown.
    std::function<void(const std::string& title, const std::string& text, const std::string& choice,
                       const std::string& picture)>
        show_random_event_window;
    /// Builds the shelter of a construction kit. Empty: nothing built.
    std::function<void(const ItemRef& item)> item_build_shelter;
    /// Takes a harvested crop into the backpack. Empty: not taken.
    std::function<void(const ItemRef& item)> pick_up_crop;
    /// Stealing's start, turn and completion. Empty: it stops at once.
    std::function<void(Character&, const OptionalItemRef& item)> steal;
    /// Updates the player's shop after a night. Empty: none.
    std::function<void()> update_shop;
    /// The message window's halt (the "more" label, waiting for a key)
    /// before and after the night. Empty: no halt.
    std::function<void()> msg_halt;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        // No activity (0), eating (1) and the other activities (10) are run
        // directly, never through a handler.
        for (std::size_t kind = 2; kind < handlers.size(); ++kind)
        {
            if (kind != 10)
                v("handlers[" + std::to_string(kind) + "]", handlers[kind]);
        }
        v("apply_general_eating_effect", apply_general_eating_effect);
        v("show_eating_message", show_eating_message);
        v("chara_anorexia", chara_anorexia);
        v("cure_anorexia", cure_anorexia);
        v("show_random_event_window", show_random_event_window);
        v("item_build_shelter", item_build_shelter);
        v("pick_up_crop", pick_up_crop);
        v("steal", steal);
        v("update_shop", update_shop);
        v("msg_halt", msg_halt);
    }
};

ActivitySteps& activity_steps();

/// Connects activities to the turn loop and the commands. Called once at
/// start-up.
void connect_activities();

} // namespace quarn
