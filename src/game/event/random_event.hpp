#pragma once

// Random events: once an hour the hourly tick gives the player a chance of
// a small scene (found gold, a lost meal, a curse, a gift) chosen by what
// the player is doing: sleeping, travelling the world map, staying in a
// town or elsewhere. Each shows its picture and text in the event window
// and carries out the effect of the choice. The rules do not draw the
// world: the hourly tick hands in the screen update, which runs between an
// awake player's effect and the window.

#include <cstdint>
#include <functional>

namespace quarn
{

namespace RandomEventId
{
enum : int
{
    misfortune_avoided = 1,
    gain_knowledge = 2,
    gain_skill_potential = 3,
    weaken_resistances = 4,
    curse_or_blaggers = 5,
    train_skill_154 = 6,
    train_skill_155 = 7,
    lose_gold = 8,
    find_platinum = 9,
    find_items = 10,
    corpse = 11,
    create_materials = 12,
    lose_nutrition = 13,
    offered_meal = 14,
    scream = 15,
    find_gold = 16,
    spell_451 = 17,
    train_skill_181 = 18,
    gift_621 = 19,
    luck_blessing = 20,
    gift_721 = 21,
    spell_454 = 22,
    create_many_materials = 23,
    gain_potential = 24,
};
} // namespace RandomEventId

struct RandomEvent
{
    std::uint8_t id = 0;
    /// 0: no luck test; otherwise a luck roll above it avoids the event.
    int luck_threshold = 0;
};

/// What draws the world again before an event's window opens.
using ShowTheWorld = std::function<void()>;

/// The hourly chance of a random event. An awake player's event draws the
/// world through `show_the_world` once its effect is done, so that its
/// window stands over the world as the effect left it (the gold a found
/// purse gave on the HUD, not the count before it); a sleeper's window
/// stands over the night picture.
void proc_random_event(const ShowTheWorld& show_the_world = {});

/// Applies the event's effect, draws the world through `show_the_world`
/// (when given), shows its window and carries out the choice.
void run_random_event(RandomEvent event, const ShowTheWorld& show_the_world = {});

} // namespace quarn
