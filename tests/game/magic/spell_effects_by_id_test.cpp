/*
 * Casts numbered spell effects through magic() and checks what they leave in shared game state:
 * buffs, curses, attributes, cells, map effects, life and messages. The fixture adds Lua-defined
 * buffs, a scripted screen and recognisable tile numbers to the combat setup, then empties those
 * global tables after each test so nothing carries over. A test prepares characters or items,
 * queues menu answers before the cast that reads them, calls cast(), and inspects the result.
 * Small lookups over the buff slots and the map effect table keep the assertions independent of
 * slot order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "database/asset_db.hpp"
#include "database/buff_db.hpp"
#include "lua_env/config_table.hpp"
#include "database/trait_db.hpp"
#include "game/map/chip_data.hpp"
#include "game/combat/combat_fixture.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/magic.hpp"
#include "game/mef/mef.hpp"
#include "game/magic/spell_effects_by_id.hpp"
#include "lua_env/binding/binding.hpp"
#include "media/media_support.hpp"
#include "ui/ui_support.hpp"
#include "support/printed_messages.hpp"

using namespace quarn;
using quarn::testing::CombatTest;

namespace
{

struct PlacedMef
{
    // list() fills these by position from the table's columns, so the order here and the order
    // there must change together.
    int x, y, type, image, turns, power, owner;
};

// The combat fixture, a few buffs defined in a Lua state of the test's own
// and map effects recorded. The menus the
// effects open (the inventory menu, the list of dead allies) take the
// screen's scripted actions.
class SpellEffectsTest : public CombatTest
{
protected:
    // Reports of failed Lua callbacks and the wishes print for real.
    quarn_test::TestMessageWindow message_window;

    // The base fixture goes first, and the Lua libraries are opened before define_buff runs its
    // scripts. Globals such as efstatus and homemapmode are zeroed because an earlier test may
    // have changed them.
    void SetUp() override
    {
        CombatTest::SetUp();
        screen.emplace();
        maxitemid = 1000; // the inventory menu's bound on the item kinds
        state.open_libraries();
        define_buff("core.holy_veil", 3, "buff");
        define_buff("core.speed", 6, "buff");
        define_buff("core.hero", 5, "buff");
        define_buff("core.contingency", 18, "buff");
        define_buff("core.test_hex_a", 20, "hex");
        define_buff("core.test_hex_b", 21, "hex");
        define_buff("core.test_hex_c", 22, "hex");
        // Typed as a hex here to show that its id alone keeps it.
        define_buff("core.steadfast_vow", 13, "hex");
        efstatus = efsource = 0;
        // Each tile number is different, so an assertion on a chip shows which table it was taken
        // from: 7 for forgotten cells, 40 for walls, 41 for a tunnelled wall.
        tile_default(0) = 7;
        tile_wall(0) = 40;
        tile_tunnel(0) = 41;
        tile_doorclosed = 50;
        tile(0) = 44;
        homemapmode = 0;
        artifactlocation.clear();
    }

    // Runs while the Lua state member still exists, so the buffs converted from its tables are
    // dropped before that state is destroyed. The base teardown comes last, mirroring SetUp.
    void TearDown() override
    {
        screen.reset();
        the_buff_db.storage.clear();
        the_buff_db.legacy_id_table.clear();
        the_trait_db.storage.clear();
        the_trait_db.legacy_id_table.clear();
        for (auto& chip : chip_data.at(0))
            chip.second.effect = chip.second.kind = 0;
        homemapmode = 0;
        artifactlocation.clear();
        CombatTest::TearDown();
    }

    // Builds a buff from Lua source and registers it under both its string id and its number,
    // since the tests refer to buffs by number. The scripted duration is a constant 10, which
    // makes turns chosen by an effect itself stand out. A failed assertion leaves just this
    // helper, and the calling SetUp continues.
    void define_buff(const std::string& id, int legacy_id, const std::string& type)
    {
        const std::string code = "return { legacy_id = " + std::to_string(legacy_id) +
            ", buff_type = '" + type + "'," + " duration = function(power) return 10 end," +
            " on_refresh = function(self, args) end," +
            " description = function(self, power) return '' end }";
        auto result = state.safe_script(code, state.globals(), lua::script_pass_on_error);
        ASSERT_TRUE(result.valid());
        const lua::ConfigTable table{lua::Table{result.get<lua::Object>(0)}, id};
        the_buff_db.storage[data::InstanceId{id}] = BuffDB::convert(table, id);
        the_buff_db.legacy_id_table[legacy_id] = data::InstanceId{id};
    }

    // Passes the effect number, power and curse status through globals, as magic() takes only the
    // characters here. A nonzero status also sets the source to 4, while a plain cast has source
    // 0. The globals outlive the call, so a test can read efp afterwards.
    static bool cast(Character& caster, Character& target, int id, int power, int status = 0)
    {
        efid = id;
        efp = power;
        efstatus = status;
        efsource = status == 0 ? 0 : 4;
        return magic(caster, target);
    }

    static int count_buff(const Character& c, int id)
    {
        int n = 0;
        for (const auto& b : c.buffs)
            n += b.id == id ? 1 : 0;
        return n;
    }

    // Gives the first slot with this id, or null when there is none. The pointer leads into the
    // character's own vector, so it must not be kept across anything that may resize or replace
    // that vector.
    static const Buff* find_buff(const Character& c, int id)
    {
        for (const auto& b : c.buffs)
            if (b.id == id)
                return &b;
        return nullptr;
    }

    lua::State state;
    // The map effects in the table.
    struct PlacedMefs
    {
        // Rebuilds the list from the global table at each call, treating type 0 as a free row.
        // Nothing is cached, so a later cast shows up without any refresh.
        std::vector<PlacedMef> list() const
        {
            std::vector<PlacedMef> found;
            for (int i = 0; i < max_mefs; ++i)
                if (mef(mef_type, i) != 0)
                    found.push_back({mef(mef_x, i), mef(mef_y, i), mef(mef_type, i), mef(mef_image, i),
                                     mef(mef_turns, i), mef(mef_power, i), mef(mef_owner, i)});
            return found;
        }
        bool empty() const { return list().empty(); }
        std::size_t size() const { return list().size(); }
        void clear() { mef_clear_all(); }
    } mefs;
    std::optional<quarn_test::ScreenFixture> screen;
};

} // namespace

TEST_F(SpellEffectsTest, HexRemovalLiftsOneOrAllAndAlwaysVeils)
{
    for (const int id : {406, 407})
    {
        SCOPED_TRACE(id);
        auto& target = chara(0);
        // The second pass reuses character 0, so fresh slots are needed to drop the veil and the
        // hexes left over from effect 406.
        target.buffs = std::vector<Buff>(16);
        target.buffs[0] = {13, 0, 50};
        target.buffs[1] = {20, 0, 50};
        target.buffs[2] = {21, 0, 50};
        target.buffs[3] = {22, 0, 50};
        cast(target, target, id, 300);
        // Counting the three hexes together leaves open which one is lifted: 406 must leave two of
        // them, 407 none.
        const int hexes = count_buff(target, 20) + count_buff(target, 21) + count_buff(target, 22);
        EXPECT_EQ(hexes, id == 406 ? 2 : 0);
        EXPECT_EQ(count_buff(target, 13), 1) << "the vow is never lifted";
        const auto* veil = find_buff(target, 3);
        ASSERT_NE(veil, nullptr);
        EXPECT_EQ(veil->power, 300);
        // The turns come from the spell's power and not from the scripted duration of 10: 5 + 300
        // / 30 = 15 here, and 5 + 60 / 30 = 7 for the bare target below.
        EXPECT_EQ(veil->turns, 15);
    }

    // Nothing to lift still veils.
    auto& bare = chara(60);
    cast(bare, bare, 406, 60);
    ASSERT_NE(find_buff(bare, 3), nullptr);
    EXPECT_EQ(find_buff(bare, 3)->turns, 7);
}

TEST_F(SpellEffectsTest, UncurseTestsWornItemsUnlessBlessed)
{
    auto& target = chara(0);
    auto& inv = g_inv.for_chara(target);
    auto carried = put(inv, 100, 1);
    carried->curse_state = CurseState::cursed;

    // Only a carried curse: a plain uncurse finds nothing.
    cast(target, target, 412, 1000);
    EXPECT_EQ(carried->curse_state, CurseState::cursed);
    EXPECT_TRUE(said("core.common.nothing_happens"));
    EXPECT_EQ(obvious, 0);

    // Worn, even doomed, it gives way to 1000.
    auto worn = put(inv, 101, 1);
    worn->curse_state = CurseState::doomed;
    // A nonzero body part is what makes the item count as worn. The carried one has none, so the
    // same plain cast passes it by.
    worn->body_part = 100;
    cast(target, target, 412, 1000);
    EXPECT_EQ(worn->curse_state, CurseState::none);
    EXPECT_EQ(carried->curse_state, CurseState::cursed);

    // A blessed uncurse reaches the backpack.
    cast(target, target, 412, 1000, 1);
    EXPECT_EQ(carried->curse_state, CurseState::none);
    EXPECT_TRUE(said("core.magic.uncurse.item"));
}

TEST_F(SpellEffectsTest, RestorationAndManaHarvest)
{
    auto& target = chara(0);
    // Skills 10 to 12 are the bases for adjustments 0 to 2. The starting values cover a loss, a
    // gain above the blessed result of 9 and a gain below it.
    target.skills[10].base_level = 40;
    target.skills[11].base_level = 40;
    target.skills[12].base_level = 40;
    target.attr_adjs[0] = -7;
    target.attr_adjs[1] = 30;
    target.attr_adjs[2] = 4;

    cast(target, target, 439, 100);
    EXPECT_EQ(target.attr_adjs[0], 0) << "a drain is cleared";
    EXPECT_EQ(target.attr_adjs[1], 30) << "a plain restore leaves a gain";

    cast(target, target, 439, 100, 1);
    for (const int i : {0, 1, 2})
        EXPECT_EQ(target.attr_adjs[static_cast<std::size_t>(i)], 9) << "base 40 / 10 + 5, higher or lower";
    // The same formula with nothing to divide: 0 / 10 + 5 = 5.
    EXPECT_EQ(target.attr_adjs[8], 5) << "speed with base 0";

    // Harvest mana: efp 3 gives 1 or 2, efp 1 nothing.
    for (const auto& [power, low, high] : {std::tuple{3, 1, 2}, std::tuple{1, 0, 0}})
    {
        for (int n = 0; n < 20; ++n)
        {
            // Starting from zero makes the final mp equal to the gain, and a maximum of 100 keeps
            // the cap out of the way. The draw is random, hence the twenty rounds.
            target.mp = 0;
            target.max_mp = 100;
            cast(target, target, 621, power);
            EXPECT_GE(target.mp, low);
            EXPECT_LE(target.mp, high);
        }
    }
}

TEST_F(SpellEffectsTest, MagicMappingAndTheOracle)
{
    auto& player = chara(0, 10, 10, 10);
    // Chip 3 differs from both the unseen value 0 and the default tile 7, so revealed, untouched
    // and forgotten cells can be told apart.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            cell_data.at(x, y).chip = 3;
    // The minimap the mapping redraws.
    the_asset_db.storage.emplace(
        data::InstanceId{"core.minimap_scratch"}, AssetData{data::InstanceId{"core.minimap_scratch"}, 3, 688, 528, 336, 172});
    quarn_test::fresh_buffer(3, 1024, 700); // the buffer it lies in
    quarn::snail::hsp::gsel(0);

    cast(player, player, 429, 0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const int dx = x - 10, dy = y - 10;
            // Squared distance below 49 means nearer than seven cells: (16, 10) gives 36 and is
            // checked, (17, 10) gives 49 and is not.
            if (dx * dx + dy * dy < 49)
            {
                EXPECT_EQ(cell_data.at(x, y).remembered_chip, 3) << x << "," << y;
            }
        }
    EXPECT_EQ(cell_data.at(0, 0).remembered_chip, 0) << "power 0 reveals nothing farther";

    // A cursed mapping forgets the whole map; the screen update after it
    // sees the player's own cell again, as it is.
    cast(player, player, 429, 500, -1);
    // A forgotten cell takes tile_default(0), which SetUp made 7, and not 0.
    EXPECT_EQ(cell_data.at(0, 19).remembered_chip, 7);
    EXPECT_EQ(cell_data.at(19, 0).remembered_chip, 7);
    EXPECT_EQ(cell_data.at(10, 10).remembered_chip, 3);

    artifactlocation = {"a blade was found.", "a bow was found."};
    messages.clear();
    cast(player, player, 413, 100);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "A blade was found.");
    messages.clear();
    // Telling the finds uses them up, so a second oracle has nothing to report.
    cast(player, player, 413, 100);
    EXPECT_TRUE(said("core.magic.oracle.no_artifacts"));
}

TEST_F(SpellEffectsTest, CloudsWallsAndDoors)
{
    auto& caster = chara(0, 10, 2, 2);
    // The target cell lies well away from the caster at (2, 2), so effects placed around the
    // caster would fail the distance check.
    tlocx = 10;
    tlocy = 10;
    cast(caster, caster, 436, 100);
    ASSERT_FALSE(mefs.empty());
    EXPECT_LE(mefs.size(), 4u);
    for (const auto& m : mefs.list())
    {
        EXPECT_EQ(m.type, 1);
        EXPECT_EQ(m.turns, -1);
        EXPECT_EQ(m.power, 200);
        EXPECT_EQ(m.owner, 0);
        EXPECT_LT((m.x - 10) * (m.x - 10) + (m.y - 10) * (m.y - 10), 9);
    }
    // The first effects have -1 turns and would still be in the table, mixed with those of the
    // next cast.
    mefs.clear();
    cast(caster, caster, 456, 100);
    for (const auto& m : mefs.list())
        EXPECT_EQ(m.owner, 0) << "fire records its caster, here the player";

    // A wall on a monster's cell: nothing happens, silently in the editor.
    chara(60, 10, 5, 5);
    tlocx = tlocy = 5;
    messages.clear();
    cast(caster, caster, 438, 100);
    EXPECT_TRUE(said("core.common.nothing_happens"));
    EXPECT_EQ(obvious, 0);
    homemapmode = 1;
    messages.clear();
    cast(caster, caster, 438, 100);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(obvious, 0);
    homemapmode = 0;

    tlocx = tlocy = 6;
    cast(caster, caster, 438, 100);
    EXPECT_EQ(cell_data.at(6, 6).chip, 40);
    EXPECT_EQ(cell_data.at(6, 6).remembered_chip, 40);

    // A door in that wall tunnels the chip.
    chip_data.at(0)[40].effect = 4;
    cast(caster, caster, 457, 100);
    EXPECT_TRUE(said("core.magic.create.door.apply"));
    EXPECT_EQ(cell_data.at(6, 6).chip, 41);
    EXPECT_EQ(decode_feat(cell_data.at(6, 6).feat_word).id, 21);
}

TEST_F(SpellEffectsTest, MeteorHitsEveryoneAlike)
{
    auto& caster = chara(0, 10, 3, 3);
    caster.skills[16].level = 20;
    auto& foe = chara(60, 10, 15, 15);
    auto& ally = chara(1, 10, 4, 3);
    cast(caster, caster, 465, 100);
    // The caster is hit by the spell too, and that loss is the yardstick for a distant foe and an
    // adjacent ally. All three have level 10. The raw damage is 100 x 20 / 10 = 200.
    const int lost = caster.max_hp - caster.hp;
    EXPECT_GT(lost, 0);
    EXPECT_EQ(foe.max_hp - foe.hp, lost);
    EXPECT_EQ(ally.max_hp - ally.hp, lost);
    EXPECT_EQ(dmg, 200) << "efp x skill 16 / 10";
}

TEST_F(SpellEffectsTest, PocketAndDrawCharge)
{
    for (const auto& [power, capacity] : {std::pair{0, 10}, {100, 20}, {2900, 300}, {9000, 300}})
        EXPECT_EQ(four_dimensional_pocket_capacity(power), capacity) << power;

    // The pocket opens the inventory menu's "put in" and "take out"
    // operation; the player closes it.
    auto& player = chara(0);
    screen->push({"cancel"});
    cast(player, player, 463, 500);
    EXPECT_TRUE(screen->script.empty());
    EXPECT_EQ(invctrl(0), 22);
    EXPECT_EQ(invctrl(1), 5);
    EXPECT_EQ(invcontainer(0), 0) << "closed after the menu";

    define_item_kind(120, 56000);
    auto empty_rod = put(g_inv.pc(), 120, 1);
    // With no charges in the rod there is nothing to draw, so the stored power must stay at 7
    // although the rod is lost.
    empty_rod->count = 0;
    game_data.charge_power = 7;
    screen->push({"select_1"}); // the rod, the one item the menu lists
    cast(player, player, 629, 100);
    EXPECT_TRUE(screen->script.empty());
    EXPECT_EQ(game_data.charge_power, 7);
    EXPECT_EQ(empty_rod->number, 0) << "destroyed all the same";
}

TEST_F(SpellEffectsTest, DominationResurrectionAndVorpal)
{
    auto& player = chara(0);
    auto& foe = chara(60, 1);
    foe.quality = Quality::miracle;
    // Carrying item 663 turns the power of 100 into 150, even though the domination itself is then
    // refused.
    put(g_inv.pc(), 663, 1);
    cast(player, foe, 435, 100);
    EXPECT_EQ(efp, 150) << "the charm raised the power and it stays raised";
    EXPECT_TRUE(said("core.magic.domination.cannot_be_charmed"));

    // Resurrection succeeds when rnd(100) <= bonus.
    // The list of dead allies shows the one there is; the player chooses it.
    for (const auto& [bonus_value, revives] : {std::pair{99, true}, {-1, false}})
    {
        // rnd(100) gives 0 to 99, so a bonus of 99 succeeds on any draw and -1 on none. Ten rounds
        // of each therefore have a fixed outcome.
        for (int n = 0; n < 10; ++n)
        {
            // A successful round leaves this ally alive, so the slot is rebuilt and marked dead
            // again before the next one.
            cdata[3] = Character{};
            cdata[3].index = 3;
            cdata[3].set_state(Character::State::pet_dead);
            bonus = bonus_value;
            screen->push({"select_1"});
            cast(player, player, 461, 100);
            EXPECT_TRUE(screen->script.empty());
            EXPECT_EQ(cdata[3].state() == Character::State::alive, revives) << bonus_value;
        }
    }

    // Vorpal: nothing above an eighth, the whole life at or below it.
    auto& victim = chara(61);
    // An eighth of 800 is 100, so 101 is the lowest life that is spared and 100 the highest that
    // is taken.
    victim.max_hp = 800;
    victim.hp = 101;
    cast(foe, victim, 658, 100);
    EXPECT_EQ(victim.hp, 101);
    victim.hp = 100;
    cast(foe, victim, 658, 100);
    EXPECT_LT(victim.hp, 0);
}
