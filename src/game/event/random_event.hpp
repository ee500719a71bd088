#pragma once

// Random events: once an hour the hourly tick gives the player a chance of
// a small scene (found gold, a lost meal, a curse, a gift) chosen by what
// the player is doing: sleeping, travelling the world map, staying in a
// town or elsewhere. Each shows its picture and text in the event window
// and carries out the effect of the choice.

#include <cstdint>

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

/// The hourly chance of a random event.
void proc_random_event();

/// Applies the event's effect, shows its window and carries out the choice.
void run_random_event(RandomEvent event);

} // namespace quarn
