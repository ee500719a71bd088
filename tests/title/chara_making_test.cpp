// The rolls of the attribute menu and the rows of the alias menu, on the
// player's scratch character of a small race and class.

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <set>

#include "app/filesystem.hpp"
#include "app/startup_test_support.hpp"
#include "chara/chara_fixture.hpp"
#include "database/ability_db.hpp"
#include "database/class_db.hpp"
#include "database/race_db.hpp"
#include "game/title/chara_making_menus.hpp"
#include "game/title/title_menu.hpp"
#include "text/random_title.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

class CharaMakingTest : public quarn::testing::CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        mode = 1;
        // The tests read attributes as 10 + i, and these numbers match that range. Each ability
        // goes into both tables, since the number leads to the id and the id to the record.
        const std::pair<const char*, int> abilities[] = {
            {"core.might", 10}, {"core.endurance", 11}, {"core.deftness", 12}, {"core.insight", 13}};
        for (const auto& [id, legacy] : abilities)
        {
            auto& a = the_ability_db.storage[data::InstanceId{id}];
            a.id = data::InstanceId{id};
            a.legacy_id = legacy;
            the_ability_db.legacy_id_table[legacy] = data::InstanceId{id};
        }
        auto& race = the_race_db.storage[data::InstanceId{"test.folk"}];
        race.id = data::InstanceId{"test.folk"};
        race.body_parts = {1, 2};
        race.skills = {{data::InstanceId{"core.might"}, 9},
                       {data::InstanceId{"core.endurance"}, 1},
                       {data::InstanceId{"core.deftness"}, 2}};
    }

    void TearDown() override
    {
        the_race_db.storage.clear();
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        CharaTest::TearDown();
    }

    // The unrolled base level of each attribute of the race.
    std::vector<int> unrolled()
    {
        auto& pc = cdata.player();
        // Clears the player first, so levels from an earlier roll do not mix with the race's own.
        chara_delete(pc);
        race_init_chara(pc, data::InstanceId{"test.folk"});
        std::vector<int> levels;
        for (int i = 0; i < 8; ++i)
            levels.push_back(pc.skills.base_level(10 + i));
        return levels;
    }

    // The interface sounds played so far, from the recording canvas.
    std::vector<std::string> title_sounds() const
    {
        std::vector<std::string> ids;
        for (const auto& call : screen.with("sound "))
            ids.push_back(call.substr(6));
        return ids;
    }

    quarn_test::ScreenFixture screen;
    // The first eight entries are the attributes' locks, and entry 8 counts the locks still to
    // give out, two at the start. The menu writes into this vector itself, so it must outlive the
    // menu, and tests can read it directly.
    std::vector<int> locks = std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 2, 0};
};

} // namespace

TEST_F(CharaMakingTest, RollsStayBetweenHalfAndTheWholeLevelAndLocksKeepThem)
{
    const auto b = unrolled();
    // With a level of 1 or less, half and whole would be the same and the range below would prove
    // nothing.
    ASSERT_GT(b[0], 1);
    ui::UIMenuCharamakeAttributes menu{data::InstanceId{"test.folk"}, data::InstanceId{}, {}, locks};
    for (int roll = 0; roll < 50; ++roll)
    {
        menu._reroll_attributes();
        for (int i = 0; i < 8; ++i)
        {
            // Each attribute is packed with its level in the millions, so the division drops the
            // rest.
            const int v = menu.attributes()[static_cast<std::size_t>(i)] / 1000000;
            EXPECT_LE(v, b[static_cast<std::size_t>(i)]);
            // The half is rounded down before it is taken off: a level of 9 gives rolls from 9 - 4
            // = 5 up to 9.
            EXPECT_GE(v, b[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)] / 2);
        }
    }

    menu._minimum_roll = true;
    menu._reroll_attributes();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(menu.attributes()[static_cast<std::size_t>(i)] / 1000000,
                  b[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)] / 2);

    // Locking the first attribute (row 2) keeps its minimum through rolls.
    const int kept = menu.attributes()[0];
    menu.cursor = 2;
    // The empty key chooses the row under the cursor. On an attribute it toggles the lock and
    // returns nothing, so the menu stays open.
    EXPECT_FALSE(menu.on_key("").has_value());
    EXPECT_EQ(locks[0], 1);
    EXPECT_EQ(locks[8], 1);
    // Full-range rolls are switched back on, so an unlocked attribute would soon leave its
    // minimum.
    menu._minimum_roll = false;
    for (int roll = 0; roll < 20; ++roll)
    {
        menu._reroll_attributes();
        EXPECT_EQ(menu.attributes()[0], kept);
    }
}

TEST_F(CharaMakingTest, AtMostTwoLocksAndTheProceedRowGivesTheValues)
{
    ui::UIMenuCharamakeAttributes menu{data::InstanceId{"test.folk"}, data::InstanceId{}, {}, locks};
    menu._reroll_attributes();
    // Three are tried but there are two to give, so row 4 stays unlocked. The sound plays for that
    // refused try as well, which makes four with the unlocking below.
    for (const int row : {2, 3, 4})
    {
        menu.cursor = row;
        menu.on_key("");
    }
    EXPECT_EQ(locks, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    menu.cursor = 2;
    menu.on_key("");
    EXPECT_EQ(locks[0], 0);
    EXPECT_EQ(locks[8], 1);
    EXPECT_EQ(title_sounds(), (std::vector<std::string>{"core.ok1", "core.ok1", "core.ok1", "core.ok1"}));

    menu.cursor = 1;
    const auto result = menu.on_key("");
    // Both the result and the value inside it may be absent, so both are checked before the reads
    // below.
    ASSERT_TRUE(result && result->value);
    EXPECT_EQ(*result->value, menu.attributes());
    EXPECT_EQ(result->value->size(), 8u);

    // The packed values go back into the player as they were rolled.
    unpack_attributes(*result->value);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cdata.player().skills.base_level(10 + i), (*result->value)[static_cast<std::size_t>(i)] / 1000000);
}

TEST_F(CharaMakingTest, AliasRowsKeepTheStoredAliasAndTheLockedRows)
{
    quarn::testing::TempDir folder;
    {
        std::ofstream out{(folder.path() / "ndata.csv").string()};
        out << "Storm,Storm,Wild,Loud,,,,,,,Storm,Storm,,,sky\n"
               "Wolf,Wolf,Grey,Howling,,,,,,,Wolf,Wolf,,,beast\n"
               "Ember,Ember,Burning,Red,,,,,,,Ember,Ember,,,fire\n";
    }
    load_random_title_table(folder.path() / "ndata.csv");
    en = 1;

    ui::UIMenuCharamakeAlias menu{std::string{"Keeper of Keys"}};
    list(0, 0) = -1;
    menu._reroll_aliases();
    EXPECT_EQ(listn(0, 1), "Keeper of Keys");
    for (int row = 2; row <= 16; ++row)
        EXPECT_FALSE(listn(0, row).empty());

    // Lock row 3; a reroll replaces every other row, and the stored alias
    // is offered only once.
    menu._lock_alias(3);
    // Row 0 cannot be locked and makes no sound, which is why only one is recorded at the end.
    menu._lock_alias(0);
    EXPECT_EQ(menu._locks[0], 0);
    // A copy, so the reroll cannot change what the row is compared with.
    const auto locked = listn(0, 3);
    // The same alias could be rolled twice, so comparing with the old text could fail by chance. A
    // marker that is not in the table shows that the row was written anew.
    listn(0, 1) = "marker";
    listn(0, 4) = "marker";
    list(0, 0) = -1;
    menu._reroll_aliases();
    EXPECT_EQ(listn(0, 3), locked);
    EXPECT_NE(listn(0, 1), "marker");
    EXPECT_NE(listn(0, 4), "marker");
    EXPECT_EQ(title_sounds(), (std::vector<std::string>{"core.ok1"}));

}
