// The balance table in the running game, and the acts a class sets out
// with: a new character of every class, through the game's input.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "balance_test_support.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/state/variables.hpp"

using namespace quarn;

namespace
{

constexpr int category_food = 57000;
constexpr int inventory_eat = 5;

class Balance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        quarn::testing::start_balance_game();
    }
};

std::vector<std::string> csv_lines(const std::string& csv)
{
    std::vector<std::string> lines;
    std::istringstream in{csv};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A small table: every row of the CSV has its kind's columns, and the same
// seed gives the same table, a different one a table of its own draw.
TEST_F(Balance, TheTableIsMadeFromFightsAndIsSeedDetermined)
{
    balance::Options options;
    options.fights = 2;
    options.seeds = 1;
    options.floors = 1;
    options.samples = 3;
    options.level_bound = 2;
    options.only_class = "core.warrior";
    const auto first = balance::format_csv(balance::build_table(options));
    const auto again = balance::format_csv(balance::build_table(options));
    EXPECT_EQ(first, again);

    const auto lines = csv_lines(first);
    ASSERT_GE(lines.size(), 3u) << first;
    EXPECT_EQ(lines[0], "kind,class,floor,creature,fights,won_pct,median_attacks,median_turns");
    int fight_rows = 0;
    int attacks_seen = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        const auto commas = std::count(lines[i].begin(), lines[i].end(), ',');
        if (lines[i].rfind("fight,core.warrior,1,core.", 0) == 0)
        {
            EXPECT_EQ(commas, 7) << lines[i];
            ++fight_rows;
            // Every fight had the player strike, shoot or cast.
            const auto attacks = lines[i].substr(lines[i].rfind(',', lines[i].rfind(',') - 1) + 1);
            attacks_seen += std::stoi(attacks) > 0 ? 1 : 0;
        }
        else
        {
            EXPECT_EQ(lines[i].rfind("level,core.warrior,1,", 0), 0u) << lines[i];
            EXPECT_EQ(commas, 4) << lines[i];
        }
    }
    EXPECT_GE(fight_rows, 1);
    EXPECT_EQ(attacks_seen, fight_rows) << first;
}

// No class's own act kills a character of that class at full life in one
// turn: casting each spell it starts with (at the creature-free floor around
// it, as a player tries them out), praying, and eating each food it carries.
TEST_F(Balance, AClassesOwnActsDoNotKillItAtFullLife)
{
    for (const auto& class_id : balance::playable_classes())
    {
        balance::new_character_alone(class_id, 1, 5);
        std::vector<int> spells;
        for (int id = 400; id < 600; ++id)
        {
            if (spell(id - 400) > 0)
                spells.push_back(id);
        }
        for (const int id : spells)
        {
            balance::new_character_alone(class_id, 1, 5);
            game_data.skill_shortcuts.at(0) = id;
            // A direction for the spells that ask one; the others leave it.
            EXPECT_TRUE(balance::play({"shortcut_1", "north", "escape"})) << class_id << " casting " << id;
        }
        balance::new_character_alone(class_id, 1, 5);
        EXPECT_TRUE(balance::play({"pray", "enter", "escape"})) << class_id << " praying";

        std::vector<int> foods;
        for (auto item : g_inv.pc())
        {
            const auto* kind = the_item_db[static_cast<int>(item->id)];
            if (kind && kind->category == category_food)
                foods.push_back(static_cast<int>(item->id));
        }
        for (const int food : foods)
        {
            balance::new_character_alone(class_id, 1, 5);
            const int life = cdata.player().hp;
            ASSERT_EQ(life, cdata.player().max_hp);
            game_data.skill_shortcuts.at(2) = inventory_eat * 10000 + food;
            EXPECT_TRUE(balance::play({"shortcut_3", "escape"})) << class_id << " eating " << food;
        }
    }
}

} // namespace

namespace
{

// In the field at night a world-map ambush makes its monsters where the
// player stands, so a new ranger fights a dusk bat beside it from the first
// turn: its bow at point-blank range and the short blade of its kit, whose
// dice the kit's bad quality scales down, against the bat's protection and
// its quick healing. The short sword's own dice keep such a fight short.
TEST_F(Balance, ANewRangerAmbushedByADuskBatInTheNightFieldWinsInAFewBlows)
{
    constexpr int dusk_bat = 5;
    constexpr int one_at_night = 1;
    for (const char* race : {"core.dwarf", "core.human"})
    {
        std::vector<int> attacks;
        for (int seed = 1; seed <= 8; ++seed)
        {
            const auto r = balance::field_fight("core.ranger", race, one_at_night, dusk_bat, seed);
            EXPECT_TRUE(r.won) << race << ", seed " << seed;
            EXPECT_FALSE(r.stuck) << race << ", seed " << seed;
            EXPECT_LE(r.attacks, 20) << race << ", seed " << seed;
            attacks.push_back(r.attacks);
        }
        std::sort(attacks.begin(), attacks.end());
        EXPECT_LE((attacks[3] + attacks[4]) / 2.0, 8) << race << ": the median of its attacks";
    }
}

} // namespace
