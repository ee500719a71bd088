#include <gtest/gtest.h>

#include <set>

#include "game/game_state_fixture.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/magic.hpp"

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
        connect_effects_by_id();
    }

    void TearDown() override
    {
        for (const auto& row : effects_by_id_table())
            set_effect_by_id(row.id, nullptr);
        GameStateTest::TearDown();
    }
};

} // namespace

TEST_F(EffectsByIdTest, TheNothingEffectsEndAtOnceAndStayObvious)
{
    for (const int id : {1115, 1126, 1134})
    {
        SCOPED_TRACE(id);
        set_effect_by_id(id, [](EffectContext&) {
            ADD_FAILURE() << "no routine runs for an effect that does nothing";
            return false;
        });
        efid = id;
        efp = 100;
        EXPECT_TRUE(magic(cdata[0], cdata[0]));
        EXPECT_EQ(obvious, 1);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(EffectsByIdTest, InstalledRoutinesRunAndMissingOnesDoNothing)
{
    int seen_power = 0;
    // An item effect that is not a liquid (the liquids are tried first).
    set_effect_by_id(1104, [&](EffectContext& e) {
        seen_power = efp;
        ++e.work1;
        return e.efid == 1104 && e.work1 == 1;
    });
    efid = 1104;
    efp = 100;
    efsource = 4;
    efstatus = 1;
    EXPECT_TRUE(magic(cdata[0], cdata[0]));
    EXPECT_EQ(seen_power, 150) << "the blessing was applied before the routine";

    set_effect_by_id(1105, nullptr);
    efid = 1105; // listed, no routine
    messages.clear();
    EXPECT_TRUE(magic(cdata[0], cdata[0]));
    EXPECT_TRUE(messages.empty());

    // Every id of the table appears once.
    std::set<int> ids;
    for (const auto& row : effects_by_id_table())
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    for (int id = 1101; id <= 1147; ++id)
        EXPECT_TRUE(ids.count(id)) << id;
}
