#pragma once

// The fixed towns: the seven towns of the world (Rozare, the port Viror,
// Dovav, Vodeze, Zizive, Zorav and Zudevaz), the guild halls below three of
// them and the quest floors that their stories lead to. Each builder loads
// the place's custom map file, fills the map header, puts the town's
// keepers, guards and townspeople at their cells, adds the story stairs of
// the sub-quests that have begun and populates the town by the map's
// creature filter. It calls map generation (custom maps, placing the
// player, the creature filter), character creation, the item filter reset,
// the quest links and the shopkeepers' titles.
//
// Map initialisation calls `build_town_map` for every instance that has no
// Lua generator; it answers whether the instance at the current dungeon
// level is one of these places (and then built it).

namespace quarn
{

/// Builds the town, guild hall or quest floor of `instance` at the current
/// dungeon level; false (and nothing done) for any other place or level.
bool build_town_map(int instance);

namespace town
{

/// What a fixed row does to the character it created: a role, a shop rank,
/// a title made from its name, looks and temper (-1: left as created).
enum class Title
{
    none,
    general,
    inn,
    goods,
    trade,
    black,
    food,
    armor,
    bakery,
    magic,
    trainer,
    fish,
    /// The text of `key` with the character's name as its argument.
    key,
    /// The text of `key` alone.
    plain_key,
};

struct Row
{
    int legacy_id;
    int x;
    int y;
    int role = -1;
    int shop_rank = -1;
    Title title = Title::none;
    const char* key = nullptr;
    int image = -1;
    int ai_calm = -1;
};

/// A random free cell for `Row::x`.
inline constexpr int random_cell = -3;

/// Resets the creation filter and creates the row's character in the first
/// free map-local slot; its slot, or -1 when none was made (the row's fields
/// are then left alone).
int create_row(const Row& row);

/// `count` times: the map's creature filter, then a character of `dbid` at
/// a random free cell.
void populate_by_filter(int count);

/// The floors below the towns; false for a level without one.
bool build_town_floor(int instance, int level);

} // namespace town

} // namespace quarn

namespace quarn
{

} // namespace quarn
