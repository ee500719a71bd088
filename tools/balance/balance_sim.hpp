#pragma once

// The balance table: how a new character of every class, with the starting
// kit it is given, fares in one-on-one fights against the creatures that
// the first floors of a danger-1 dungeon make, and how many kills of the
// first floor bring it to level 2.
//
// Everything runs through the game itself: the real start-up loads the
// core mod and connects the subsystems, the player is built as character
// making builds it, in its mode (race, class, rolled attributes, the whole
// starting kit, the starting spellbooks read), the creature is made by
// `chara_create`, the creature acts through the NPC AI, the player attacks
// with the melee and ranged attack sequences and casts through the cast
// command, and the turns follow the turn loop's action gauge. Only the
// player's choice of action is decided here: cast an attack spell when it
// can, heal itself when badly hurt, else shoot or strike.
//
// Usage: `start_headless_game("balance")` once in the process (it opens a
// window through SDL, so set SDL_VIDEODRIVER=dummy for no window), then
// `build_table(fights, seed)` and `format_table(table)`.

#include <iosfwd>
#include <string>
#include <vector>

namespace quarn::balance
{

/// A creature that a floor can make.
struct Creature
{
    int legacy_id = 0;
    std::string id;
    int level = 0;
};

/// One class's shares of won fights, one per creature of the table.
struct ClassRow
{
    std::string class_id;
    std::vector<double> won;
    /// Floor-1 kills that brought the new character to level 2 (the median
    /// of the runs); -1 when it did not get there within the bound.
    int kills_to_level_two = -1;
    /// The kills of every run, sorted; -1 for a run that did not get there.
    std::vector<int> kills_of_runs;
};

struct Table
{
    std::vector<Creature> creatures;
    std::vector<ClassRow> rows;
    int fights = 0;
};

/// Runs the game's start-up for the profile `profile_id` (made when
/// missing, with English as its language) and prepares an empty dungeon
/// floor for the fights.
void start_headless_game(const std::string& profile_id);

/// The classes that character making offers, in its order.
std::vector<std::string> playable_classes();

/// The creatures that a dungeon floor of `floor` (1 to 3) of danger level 1
/// makes in the ordinary draw: every kind drawn at random whose level is
/// at most the floor's object level. Sorted by level, then legacy id.
std::vector<Creature> creatures_up_to_level(int level);

/// What a new character of the class sets out with, its starting
/// spellbooks read.
struct NewCharacter
{
    /// Spells with a stock, and of those the ones that hurt a foe.
    int spells = 0;
    int attack_spells = 0;
    /// Whether its ranged weapon and ammunition fit each other (or it
    /// throws), and whether it holds a weapon in hand.
    bool can_shoot = false;
    bool hand_weapon = false;
    /// Worn pieces: character making gives every piece of the class's set,
    /// the body armour among them, and none of them cursed.
    bool body_armour = false;
    int cursed_pieces = 0;
};

NewCharacter new_character(const std::string& class_id, int seed);

/// The share (0 to 1) of `fights` one-on-one fights that a new character of
/// the class wins against the creature. Seeded: the same arguments give
/// the same share.
double won_share(const std::string& class_id, int creature_legacy_id, int fights, int seed);

/// The floor-1 kills a new character of the class needs for level 2 in one
/// seeded run (resting to full between fights); -1 when it died first or
/// needed more than `bound` kills.
int kills_to_level_two(const std::string& class_id, int seed, int bound = 60);

/// The floor-1 kills to level 2 of `runs` seeded runs (seeds `seed`,
/// `seed` + 1, ...), sorted with the runs that did not get there last as
/// -1, and their median (-1 when the middle run did not get there).
struct KillsToLevelTwo
{
    std::vector<int> runs;
    int median = -1;
};
KillsToLevelTwo kills_to_level_two_runs(const std::string& class_id, int seed, int runs);

/// The whole table: every playable class against every creature of floors
/// 1 to 3, `fights` fights a cell, and the kills to level 2 (median of
/// `level_runs` runs).
Table build_table(int fights, int seed, int level_runs = 5, std::ostream* progress = nullptr);

/// The table as Markdown: creatures as columns, then the mean share of the
/// floor-1 creatures and of the others, then the kills to level 2 (the
/// median, and every run).
std::string format_table(const Table& table);

} // namespace quarn::balance
