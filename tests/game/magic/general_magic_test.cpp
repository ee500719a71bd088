#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "database/buff_db.hpp"
#include "game/chara/conditions.hpp"
#include "game/combat/combat_fixture.hpp"
#include "config/config.hpp"
#include "lua_env/config_table.hpp"
#include "lua_env/binding/binding.hpp"
#include "game/command/spell_cast.hpp"
#include "game/magic/general_magic.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/magic/magic.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/animation.hpp"
#include "game/magic/effects_by_id.hpp"
#include "ui/headless_platform.hpp"
#include "ui/ui_support.hpp"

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
        efstatus = efsource = rapidmagic = 0;
    }

    void TearDown() override
    {
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        the_buff_db.storage.clear();
        the_buff_db.legacy_id_table.clear();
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

    // A buff of the test's own Lua state, lasting power / 2 turns.
    void buff(int legacy_id, const std::string& type, const std::string& id)
    {
        auto result = state.safe_script(
            "return { legacy_id = " + std::to_string(legacy_id) + ", buff_type = '" + type +
                "', duration = function(power) return power // 2 end,"
                " on_refresh = function(self, args) end,"
                " description = function(self, power) return '' end }",
            state.globals(), lua::script_pass_on_error);
        ASSERT_TRUE(result.valid());
        const lua::ConfigTable table{lua::Table{result.get<lua::Object>(0)}, id};
        the_buff_db.storage[data::InstanceId{id}] = BuffDB::convert(table, id);
        the_buff_db.legacy_id_table[legacy_id] = data::InstanceId{id};
    }

    lua::State state;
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

TEST_F(GeneralMagicTest, ShadowStepTellsWhomTheCasterStandsBesideOnceItIsThere)
{
    ability(619, 5, 0);
    auto& caster = chara(0, 10, 2, 2);
    auto& target = chara(60, 10, 14, 14);
    // The step is followed by a real screen update, whose view pass marks
    // whom the player sees.
    quarn::testing::prepare_screen_update();
    init_fovlist();
    const int view_before = msync;
    std::vector<std::string> events;
    const quarn_test::ReadEachMessage read{[&](const std::string&) {
        const auto at = caster.position;
        const bool beside = std::abs(at.x - target.position.x) <= 4 && std::abs(at.y - target.position.y) <= 4;
        events.push_back(beside ? "told beside" : "told afar");
    }};
    efid = 619;
    EXPECT_TRUE(magic(caster, target));
    // The view is brought up to date, so the name is one the player can
    // see: the target stands in the view drawn after the step.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "told beside");
    EXPECT_EQ(msync, view_before + 1);
    EXPECT_EQ(target.fov_stamp, msync);
    EXPECT_EQ(std::find(events.begin(), events.end(), "told afar"), events.end());
}

TEST_F(GeneralMagicTest, UnknownKindsFallThroughToTheHandlerById)
{
    auto& caster = chara(0);
    caster.max_mp = 1000;

    // An ability record of a kind the data-driven handler does not know:
    // the harvest of mana by id takes place.
    ability(621, 0, 0);
    caster.mp = 0;
    efid = 621;
    efp = 100;
    EXPECT_TRUE(magic(caster, caster));
    EXPECT_GE(caster.mp, 50);

    // No ability record at all: the absorption of magic by id, with the
    // dice as they were set.
    caster.mp = 0;
    efid = 624;
    dice1 = dice2 = 1;
    bonus = 10;
    EXPECT_TRUE(magic(caster, caster));
    EXPECT_EQ(caster.mp, 11);
}

TEST_F(GeneralMagicTest, BuffSpellsLayTheirBuffWithTheCurseScalingOfTheirKind)
{
    buff(3, "buff", "core.holy_veil"); // hexes look for it
    buff(5, "buff", "core.test_buff");
    buff(20, "hex", "core.test_hex");
    ability(510, 1005, 0);
    ability(511, 1020, 8005);
    std::vector<std::string> shown;
    // The buff's sparkle over the target is drawn on the screen: a canvas
    // that records it, with animations on.
    quarn::ui::HeadlessPlatform canvas;
    // The screen is updated under the animation; its sight pass sees the
    // target from where the player stands.
    quarn::testing::prepare_screen_update();
    quarn::testing::prepare_sight();
    const int saved_wait = g_config.anime_wait;
    g_config.anime_wait = 20;
    chara(0, 10, 4, 5);
    auto& caster = chara(60, 10, 5, 5);
    auto& target = chara(61, 10, 6, 5);

    struct Case
    {
        int id;
        int curse_state;
        int power;
        const char* shown;
    };
    // A buff grows when blessed and withers when cursed; a hex the other
    // way round.
    for (const auto& c : std::vector<Case>{
             {510, 0, 200, "anime 11"}, {510, 1, 300, "anime 11"}, {510, -1, 50, "anime 11"},
             {511, 0, 200, "aura 0"}, {511, 1, 50, "aura 0"}, {511, -2, 300, "aura 0"}})
    {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.curse_state));
        for (auto& slot : target.buffs)
            slot = Buff{};
        shown.clear();
        canvas.calls.clear();
        efid = c.id;
        efp = 200;
        efsource = 2;
        efstatus = c.curse_state;
        canvas.calls.clear();
        EXPECT_TRUE(magic(caster, target));
        if (!canvas.with("picload_resized anime11.bmp").empty())
            shown.push_back("anime 11");
        if (canvas.has("item_image 8 0"))
            shown.push_back("aura 0");
        EXPECT_EQ(shown, (std::vector<std::string>{c.shown}));
        EXPECT_EQ(target.buffs[0].id, c.id == 510 ? 5 : 20);
        EXPECT_EQ(target.buffs[0].power, c.power);
        EXPECT_EQ(target.buffs[0].turns, c.power / 2);
    }
    g_config.anime_wait = saved_wait;
}

TEST_F(GeneralMagicTest, ShadowSpellsSpreadFartherWithEachAttempt)
{
    ability(620, 5, 0);
    auto& caster = chara(0, 10, 10, 10);
    auto& target = chara(60, 10, 2, 2);
    efid = 620;
    // Attempt a allows offsets up to a / 8 + 1 on each axis around the
    // caster, every one of them reachable.
    for (const auto& [attempt, reach] : std::map<int, int>{{0, 1}, {8, 2}, {199, 25}})
    {
        SCOPED_TRACE(attempt);
        int low = 0;
        int high = 0;
        for (int n = 0; n < 20000; ++n)
        {
            const auto at = teleport_attempt_cell(caster, target, target, attempt);
            for (const int offset : {at.x - 10, at.y - 10})
            {
                low = std::min(low, offset);
                high = std::max(high, offset);
            }
        }
        EXPECT_EQ(low, -reach);
        EXPECT_EQ(high, reach);
    }
}

// What the summoning test's creation of characters drew.
struct SummonDraws
{
    static inline int created = 0;
    static inline int kind_after = 0; // the draw from which on another kind comes; 0 never
    static inline std::vector<int> slots;
    static inline std::vector<int> qualities;

    static Character* create(int, int x, int y)
    {
        qualities.push_back(fixlv);
        ++created;
        auto& summoned = cdata[100 + created % 100];
        summoned.set_state(Character::State::alive);
        summoned.level = 10;
        summoned.position = {x, y};
        cell_setchara(summoned, x, y);
        summoned.legacy_id = kind_after != 0 && created >= kind_after ? 8 : 7;
        slots.push_back(summoned.index);
        return &summoned;
    }
};

TEST_F(GeneralMagicTest, SummonsOfTheCastersOwnKindAreRedrawnABoundedNumberOfTimes)
{
    ability(425, 7, 0);
    auto& caster = chara(60, 10, 5, 5);
    caster.legacy_id = 7;
    SummonDraws::created = SummonDraws::kind_after = 0;
    SummonDraws::slots.clear();
    SummonDraws::qualities.clear();
    // Only the caster's kind can come: each summon ends after the bound,
    // counting as failed, and none of them stays.
    efid = 425;
    efp = 100;
    cast_summon(caster, caster, SummonDraws::create);
    ASSERT_GT(SummonDraws::created, 0);
    EXPECT_EQ(SummonDraws::created % summon_redraw_limit, 0);
    EXPECT_LE(SummonDraws::created, 3 * summon_redraw_limit);
    for (const int slot : SummonDraws::slots)
        EXPECT_NE(cdata[slot].state(), Character::State::alive) << slot;
    // Every summon is drawn at quality good, never at a random one.
    for (const int q : SummonDraws::qualities)
        EXPECT_EQ(q, static_cast<int>(Quality::good));

    // Another kind on the third draw ends the redraws of that summon.
    SummonDraws::created = 0;
    SummonDraws::kind_after = 3;
    SummonDraws::slots.clear();
    efid = 425;
    efp = 100;
    cast_summon(caster, caster, SummonDraws::create);
    EXPECT_EQ(cdata[SummonDraws::slots[2]].legacy_id, 8);
    EXPECT_EQ(cdata[SummonDraws::slots[2]].state(), Character::State::alive);
    EXPECT_NE(cdata[SummonDraws::slots[0]].state(), Character::State::alive);
}
