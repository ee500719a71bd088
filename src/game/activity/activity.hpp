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
// combat, the message window and the screen, and the handler of each kind
// in the folder that owns it (reading, travel, resting, gathering,
// performing, blending).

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

/// One step of the screen refresh of a continuous activity.
void auto_turn(int wait_ms);

} // namespace quarn
