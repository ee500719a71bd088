#pragma once

// The balance table, measured in the running game. A new character of a
// class, as character making builds it (its mode, the class's starting kit,
// its starting spellbooks read), enters a generated floor of a danger-1
// dungeon; every other creature of the floor is taken away and one creature
// of the kind under test is made where the player sees it. Then the turn
// loop runs as in play (the creatures' own AI and spells, regeneration,
// every rule of the turn) and the player acts through the game's input:
// each of its turns, the fighting policy below queues actions on the action
// macro queue (a step or a blow as a direction, "fire", a quick key for a
// spell or a potion, a direction when the game asks one), as a player's
// keys would give them.
//
// The policy is a sensible new player's: drink a mending potion below a
// third of its life; else cast its strongest attack spell it can pay for
// (a healing spell when hurt); else shoot when it holds a ranged weapon
// with ammunition and the foe is not next to it; else strike the foe next
// to it, or walk up to it.
//
// Usage: `start_headless_game("profile")` once per process (SDL's dummy
// drivers for no window), then `fight`, `floor_creatures` or `build_table`.

#include <iosfwd>
#include <string>
#include <vector>

namespace quarn::balance
{

/// Runs the game's start-up for the profile (made when missing, English)
/// and makes the danger-1 dungeon whose floors the fights take place on.
void start_headless_game(const std::string& profile_id);

/// The classes character making offers, in its order.
std::vector<std::string> playable_classes();

/// What a new character of the class sets out with, its starting
/// spellbooks read (it stays the player until the next one is made).
struct NewCharacter
{
    /// Spells with a stock, and of those the ones that hurt a foe.
    int spells = 0;
    int attack_spells = 0;
    /// Whether its ranged weapon and ammunition fit each other (or it
    /// throws), and whether it holds a weapon in hand.
    bool can_shoot = false;
    bool hand_weapon = false;
    /// Worn pieces: the body armour, and how many are cursed.
    bool body_armour = false;
    int cursed_pieces = 0;
};
NewCharacter new_character(const std::string& class_id, int seed);

/// A creature kind that a floor makes.
struct Kind
{
    int legacy_id = 0;
    std::string id;
    int level = 0;
    /// Its share of the creatures of the sampled floors, in per mille.
    int per_mille = 0;
};

/// The kinds that `samples` generated floors `floor` of the dungeon made,
/// each at least `min_per_mille` of their creatures, most common first.
/// Seeded.
std::vector<Kind> floor_creatures(int floor, int samples, int seed, int min_per_mille = 20);

struct FightResult
{
    bool won = false;
    /// The player's blows, shots and casts until the fight ended.
    int attacks = 0;
    /// The player's turns until the fight ended.
    int turns = 0;
    /// The game waited for input the policy does not give (a menu or a
    /// prompt it does not answer): the fight was broken off, and lost.
    bool stuck = false;
};

/// One fight of a new character of the class against one creature of the
/// kind on a generated floor. Seeded: the same arguments, the same fight.
FightResult fight(const std::string& class_id, int floor, int legacy_id, int seed);

/// One fight of a new character of the race and class against one creature
/// of the kind in the field of the world map at `hour` o'clock, the
/// creature made as a world-map ambush of level 1 makes its monsters.
/// Seeded.
FightResult field_fight(
    const std::string& class_id, const std::string& race_id, int hour, int legacy_id, int seed);

/// The kills a new character of the class makes until level 2 (fights on
/// floor 1) and until level 3 (fights on floors 1 to 3 in turn), its life
/// and mana restored between fights and the character raised again where
/// it falls. -1: not reached within `bound` kills. Seeded.
struct LevelRun
{
    int kills_to_level2 = -1;
    int kills_to_level3 = -1;
    int deaths = 0;
};
LevelRun level_run(const std::string& class_id, int seed, int bound = 150);

/// A new character of the class alone on floor `floor` of the dungeon,
/// for the tests of what a class's own acts do.
void new_character_alone(const std::string& class_id, int floor, int seed);

/// Queues `actions` as the player's input and runs the turn loop from the
/// player's turn until its next one; false when the player fell (or the
/// game waited for input the actions did not give).
bool play(const std::vector<std::string>& actions);

struct FightRow
{
    std::string class_id;
    int floor = 0;
    std::string creature;
    int fights = 0;
    double won_pct = 0;
    double median_attacks = 0;
    double median_turns = 0;
};

struct LevelRow
{
    std::string class_id;
    int seeds = 0;
    /// Medians over the seeds; -1 when the middle run did not get there.
    double kills_to_level2 = -1;
    double kills_to_level3 = -1;
};

struct Table
{
    std::vector<FightRow> fights;
    std::vector<LevelRow> levels;
};

struct Options
{
    int fights = 24;
    int seeds = 9;
    int seed = 1;
    int floors = 3;
    /// Generated floors sampled for the kinds each floor makes.
    int samples = 30;
    /// Kills a level run may take before it counts as not reached.
    int level_bound = 150;
    /// Only this class, when not empty.
    std::string only_class;
};

Table build_table(const Options& options, std::ostream* progress = nullptr);

/// The same table, the classes shared out among `jobs` processes forked
/// from this one (each class's rows depend on its seeds alone, so the table
/// is the one `build_table` gives).
Table build_table_in_processes(const Options& options, int jobs, std::ostream* progress = nullptr);

/// The rows of CSV that `format_csv` wrote.
Table parse_csv(const std::string& csv);

/// The table as Markdown, and as CSV (a header line, then `kind=fight` and
/// `kind=level` rows).
std::string format_table(const Table& table, const Options& options);
std::string format_csv(const Table& table);

} // namespace quarn::balance
