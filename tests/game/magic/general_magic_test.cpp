#include <gtest/gtest.h>

#include "database/ability_db.hpp"
#include "game/combat/combat_fixture.hpp"
#include "game/command/spell_cast.hpp"
#include "game/magic/general_magic.hpp"
#include "game/magic/magic.hpp"
#include "i18n/i18n.hpp"

using namespace quarn;
using quarn::testing::CombatTest;

namespace
{

// The combat fixture with test abilities of every kind at ids that have no
// damage formula of their own, so each test sets the dice itself.
class GeneralMagicTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        saved_steps = general_magic_steps();
        general_magic_steps() = {};
        connect_general_magic();
        reset_cast_steps();
        cast_steps().message = [this](const std::string& text) { messages.push_back(text); };
        efstatus = efsource = rapidmagic = 0;
    }

    void TearDown() override
    {
        general_magic_steps() = saved_steps;
        magic_handlers().general = nullptr;
        reset_cast_steps();
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        game_data.crowd_density = 0;
        CombatTest::TearDown();
    }

    static void ability(int legacy_id, int type, int range)
    {
        const data::InstanceId id{"core.test_" + std::to_string(legacy_id)};
        auto& a = the_ability_db.storage[id];
        a.id = id;
        a.legacy_id = legacy_id;
        a.ability_type = type;
        a.range = range;
        the_ability_db.legacy_id_table[legacy_id] = id;
    }

    static int lost(const Character& c)
    {
        return c.max_hp - c.hp;
    }

    // Casts `id` with a fixed damage of `flat`.
    static bool cast(Character& caster, Character& target, int id, int flat)
    {
        efid = id;
        efp = 100;
        dice1 = 1;
        dice2 = 1;
        bonus = flat - 1;
        ele = elep = 0;
        return magic(caster, target);
    }

    GeneralMagicSteps saved_steps;
};

} // namespace

TEST_F(GeneralMagicTest, BallDamageFallsWithDistanceAndSparesTheCaster)
{
    ability(500, 3, 1); // radius 2
    auto& caster = chara(0, 10, 4, 10);
    auto& centre = chara(60, 10, 5, 10);
    auto& near = chara(61, 10, 6, 10);
    auto& far = chara(62, 10, 7, 10);
    auto& outside = chara(63, 10, 8, 10);
    tlocx = 5;
    tlocy = 10;
    EXPECT_TRUE(cast(caster, centre, 500, 30));
    EXPECT_EQ(lost(centre), 40);
    EXPECT_EQ(lost(near), 30);
    EXPECT_EQ(lost(far), 24);
    EXPECT_EQ(lost(outside), 0);
    EXPECT_EQ(lost(caster), 0) << "the caster beside the centre is never hit";
}

TEST_F(GeneralMagicTest, BoltStopsAtItsReach)
{
    ability(501, 1, 2); // reach 3
    auto& caster = chara(0, 10, 2, 5);
    std::vector<Character*> line;
    for (int d = 1; d <= 5; ++d)
        line.push_back(&chara(59 + d, 10, 2 + d, 5));
    tlocx = 12;
    tlocy = 5;
    EXPECT_TRUE(cast(caster, *line[0], 501, 10));
    for (int d = 1; d <= 5; ++d)
    {
        SCOPED_TRACE(d);
        EXPECT_EQ(lost(*line[static_cast<std::size_t>(d - 1)]), d <= 3 ? 10 : 0);
    }
}

TEST_F(GeneralMagicTest, MagicControlSparesOnlyItsOwnTeam)
{
    auto& caster = chara(0);
    auto& ally = chara(1, 10, 6, 5);
    auto& foe = chara(60, 10, 7, 5);

    // Without the skill nobody is spared.
    dmg = 50;
    EXPECT_FALSE(calc_magic_control(caster, ally));
    EXPECT_EQ(dmg, 50);

    // A master of the skill lets the spell pass through an ally, but never
    // through a foe.
    caster.skills[188].level = 200;
    dmg = 50;
    EXPECT_TRUE(calc_magic_control(caster, ally));
    EXPECT_EQ(dmg, 0);
    EXPECT_TRUE(said(i18n::s.get("core.misc.spell_passes_through", ally)));
    dmg = 50;
    EXPECT_FALSE(calc_magic_control(caster, foe));
    EXPECT_EQ(dmg, 50);

    // A ball cast by that master hurts the foe and not the ally.
    ability(500, 3, 2);
    tlocx = 6;
    tlocy = 5;
    cast(caster, foe, 500, 30);
    EXPECT_EQ(lost(ally), 0);
    EXPECT_GT(lost(foe), 0);
}

TEST_F(GeneralMagicTest, SummonLevelAndCrowd)
{
    ability(425, 7, 0);
    auto& caster = chara(60, 10, 5, 5);
    efid = 425;
    efp = 500;
    EXPECT_TRUE(magic(caster, caster));
    EXPECT_EQ(efp, 27);

    auto& pc = chara(0, 10, 3, 3);
    game_data.crowd_density = 88;
    messages.clear();
    efid = 425;
    efp = 500;
    EXPECT_TRUE(magic(pc, pc));
    EXPECT_EQ(obvious, 0);
    EXPECT_TRUE(said(i18n::s.get("core.common.nothing_happens")));
}

TEST_F(GeneralMagicTest, TeleportWithoutAFreeCellMovesNobody)
{
    ability(620, 5, 0);
    auto& caster = chara(0, 10, 5, 5);
    auto& target = chara(60, 10, 9, 9);
    // Every other cell is taken.
    for (int y = 0; y < map_data.height; ++y)
        for (int x = 0; x < map_data.width; ++x)
            if (cell_data.at(x, y).chara_plus_one == 0)
                cell_data.at(x, y).chara_plus_one = 100;
    efid = 620;
    EXPECT_TRUE(magic(caster, target));
    EXPECT_EQ(target.position, (Position{9, 9}));

    // One free cell beside the caster draws the target there.
    cell_data.at(6, 5).chara_plus_one = 0;
    efid = 620;
    EXPECT_TRUE(magic(caster, target));
    EXPECT_EQ(target.position, (Position{6, 5}));
}

TEST_F(GeneralMagicTest, UnknownKindsFallThroughToTheHandlerById)
{
    ability(502, 0, 0);
    int by_id = 0;
    magic_handlers().by_id = [&](Character&, Character&, const OptionalItemRef&, int id, int&, int&) {
        by_id = id;
        return true;
    };
    auto& caster = chara(0);
    efid = 502;
    EXPECT_TRUE(magic(caster, caster));
    EXPECT_EQ(by_id, 502);
    by_id = 0;
    efid = 503; // no ability record at all
    EXPECT_TRUE(magic(caster, caster));
    EXPECT_EQ(by_id, 503);
    magic_handlers().by_id = nullptr;
}
