#pragma once

// Enumerations that data definitions and the Lua API name: text colours,
// buff kinds, map kinds, elements, damage sources, an item's quality,
// identification and curse, where item_find looks, and the rest. Each value is fixed: saves, the
// legacy arrays and the mods' data all use these numbers, and Lua sees
// them by name only (lua_env/enums.hpp).

namespace quarn
{

/// Colour of a text, a sprite tint or an item.
enum class ColorIndex : int
{
    none = 0,
    white = 1,
    green = 2,
    red = 3,
    blue = 4,
    orange = 5,
    yellow = 6,
    grey = 7,
    purple = 8,
    cyan = 9,
    light_red = 10,
    gold = 11,
    white2 = 12,
    light_brown = 13,
    dark_green = 14,
    light_grey = 15,
    pale_red = 16,
    light_blue = 17,
    light_purple = 18,
    light_green = 19,
    yellow_green = 20,
    random_furniture = 21,
    random_seeded = 22,
    random_any = 23,
};

/// Kind of a timed effect on a character.
enum class BuffType : int
{
    buff = 0,
    hex = 1,
    food = 2,
};

/// Kind of a map; the map header's type (`mdata_t::MapType`) is this one.
enum class MapType : int
{
    world_map = 1,
    guild = 2,
    town = 3,
    field = 4,
    player_owned = 5,
    shelter = 6,
    temporary = 7,
    dungeon = 20,
    dungeon_tower = 21,
    dungeon_forest = 22,
    dungeon_castle = 23,
};

/// Causes of damage that are not a character; every value is negative, a
/// character slot number (0 or more) stands for an attacker instead.
enum class DamageSource : int
{
    trap = -1,
    overcasting = -2,
    starvation = -3,
    poisoning = -4,
    curse = -5,
    backpack_weight = -6,
    fall_from_stairs = -7,
    audience = -8,
    burn = -9,
    adventuring = -10,
    unseen_hand = -11,
    food_poisoning = -12,
    blood_loss = -13,
    ether_disease = -14,
    acid = -15,
    shatter = -16,
    atomic_bomb = -17,
    iron_maiden = -18,
    guillotine = -19,
    hanging = -20,
    mochi = -21,
};

/// Status ailments; each has its own field in the character record.
enum class StatusAilment : int
{
    poisoned = 1,
    sleep = 2,
    paralyzed = 3,
    blinded = 4,
    confused = 5,
    fear = 6,
    dimmed = 7,
    drunk = 8,
    bleeding = 9,
    insane = 11,
    sick = 12,
};

/// Elements of damage; the values are the legacy ids of the matching
/// resistance abilities.
enum class Element : int
{
    fire = 50,
    cold = 51,
    lightning = 52,
    darkness = 53,
    mind = 54,
    poison = 55,
    nether = 56,
    sound = 57,
    nerve = 58,
    chaos = 59,
    magic = 60,
    cut = 61,
    ether = 62,
    acid = 63,
    vorpal = 658,
};

/// Kinds of tiles that map generation places.
enum class TileKind : int
{
    normal = 0,
    wall = 1,
    tunnel = 2,
    room = 3,
    fog = 4,
};

/// Where a character search looks.
enum class CharaFindLocation : int
{
    allies = 0,
    others = 1,
};

/// What the ally list is opened for.
enum class ControlAllyOperation : int
{
    call_back = 0,
    sell = 1,
    pet_arena = 2,
    staying = 3,
    investigate = 4,
    gene_engineer = 5,
};

/// Kinds of random titles.
enum class RandomTitleType : int
{
    character = 0,
    weapon = 1,
    party = 2,
    living_weapon = 3,
};

/// How a wish text is matched against a pattern.
enum class WishMatchType : int
{
    prefix = 0,
    suffix = 1,
    include = 2,
    perfect = 3,
};

/// Where a wish hook runs among the built-in wish steps.
enum class WishHook : int
{
    first = 0,
    before_classic_special = 1,
    after_classic_special = 2,
    before_classic_item = 3,
    after_classic_item = 4,
    before_classic_skill = 5,
    after_classic_skill = 6,
    last = 7,
};

enum class Quality : int
{
    none = 0,
    bad = 1,
    good = 2,
    great = 3,
    miracle = 4,
    godly = 5,
    special = 6,
};

enum class IdentifyState : int
{
    unidentified = 0,
    partly = 1,
    almost = 2,
    completely = 3,
};

enum class CurseState : int
{
    doomed = -2,
    cursed = -1,
    none = 0,
    blessed = 1,
};

/// Where item_find looks.
enum class ItemFindLocation : int
{
    player_inventory = 0,
    ground = 1,
    player_inventory_and_ground = 2,
};

} // namespace quarn
