#include <gtest/gtest.h>

#include <set>

#include "game/game_state_fixture.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/magic.hpp"
#include "i18n/i18n.hpp"

using namespace quarn;

namespace
{

class EffectsByIdTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        cdata[0].index = 0;
        cdata[1].index = 1;
        allocate_and_clear_vector(spell, 200);
    }
};

} // namespace

TEST_F(EffectsByIdTest, TheNothingEffectsEndAtOnceAndStayObvious)
{
    for (const int id : {1115, 1126, 1134})
    {
        SCOPED_TRACE(id);
        efid = id;
        efp = 100;
        cdata[0].hp = 5;
        EXPECT_TRUE(magic(cdata[0], cdata[0]));
        EXPECT_EQ(obvious, 1);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(cdata[0].hp, 5);
    }
}

TEST_F(EffectsByIdTest, EachIdRunsItsEffectAndAnIdWithoutOneDoesNothing)
{
    // An item effect that is not a liquid (the liquids are tried first):
    // the knowledge of spells, blessed, reaches the handler with half as
    // much power again; on another than the player nothing happens.
    efid = 1104;
    efp = 100;
    efsource = 4;
    efstatus = 1;
    EXPECT_TRUE(magic(cdata[0], cdata[1]));
    EXPECT_EQ(efp, 150) << "the blessing was applied before the effect";
    EXPECT_EQ(messages, std::vector<std::string>{i18n::s.get("core.common.nothing_happens")});
    EXPECT_EQ(obvious, 0);

    // A listed id with no effect of its own (salt, which only the liquids'
    // handler knows) ends at once in the handler by id.
    messages.clear();
    int work1 = 0;
    int work2 = 0;
    cdata[0].hp = 5;
    EXPECT_TRUE(proc_magic_by_id(cdata[0], cdata[0], nullptr, 1142, work1, work2));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(cdata[0].hp, 5);
    EXPECT_EQ(work1, 0);

    // Every id of the table appears once.
    std::set<int> ids;
    for (const auto& row : effects_by_id_table())
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    for (int id = 1101; id <= 1147; ++id)
        EXPECT_TRUE(ids.count(id)) << id;
}
