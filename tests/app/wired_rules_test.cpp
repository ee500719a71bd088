// Rules that join several subsystems, played as the program plays them: the
// core mod's data as start-up loads it, with no recorder in between. Each
// suite runs in a process of its own: start-up changes the state of the
// whole process.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/log.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "draw/core_mod_support.hpp"
#include "game/ai/ai.hpp"
#include "game/chara/conditions.hpp"
#include "game/command/command.hpp"
#include "game/chara/character.hpp"
#include "game/command/spell_cast.hpp"
#include "game/state/game_data.hpp"
#include "app/initialize_quarn.hpp"
#include "game/item/inventory.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/magic.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env.hpp"
#include "media/media_support.hpp"
#include "startup_test_support.hpp"
#include "wired_support.hpp"
#include "text/message_log.hpp"

using namespace quarn;

namespace
{

// Plays game rules end to end on the loaded core data and checks the global state they leave
// behind. The window, data, texts and config schema are loaded once for the suite, while the
// characters, map, cells, game data and random seed are rebuilt before each test. A test places
// characters with chara(), then either runs an effect through cast() or calls a game entry point,
// and reads the result from the globals. Area, quest and message log state is not rebuilt by the
// fixture, so a test that depends on it has to prepare it itself.
constexpr int heal_slightly = 400;
constexpr int hungry_touch = 614;
constexpr int call_of_the_wild = 425;

class WiredRules : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Made before the logger is pointed at it, and held by a static member because the logger
        // writes there for the whole suite.
        log_dir = std::make_unique<quarn::testing::TempDir>();
        log::Logger::instance().init(log_dir->path());
        g_config.font_file = "VL-Gothic-Regular.ttf";
        quarn_test::open_test_window();
        // The texts and the config schema are loaded after the core mod data, the same order that
        // start_wired_program keeps.
        quarn_test::load_core_mod_data();
        i18n::s.init();
        config_load_all_schema();
    }

    static void TearDownTestSuite()
    {
        // The Lua environment is a global: without this reset it would live on until static
        // destruction at process exit, after the log folder has gone.
        lua::lua.reset();
        log_dir.reset();
    }

    void SetUp() override
    {
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            // Assigning a fresh Character wipes the slot's index too, so it is written back; the
            // cells and the spell calls find a character by it.
            cdata[k].index = k;
        }
        game_data = GameData{};
        map_data = MapData{};
        // The size here and the one given to cell_data.init below must stay equal; positions
        // passed to chara() have to lie within 0 to 59 and 0 to 39.
        map_data.width = 60;
        map_data.height = 40;
        map_data.type = 2;
        cell_data.init(60, 40);
        allocate_and_clear_vector(trait, 500);
        // These globals outlast a cast. cast() sets efsource and efstatus anew but leaves
        // rapidmagic alone, so a leftover value would reach the next test.
        efsource = efstatus = rapidmagic = 0;
        // A fixed seed lets the tests that count chance results draw the same numbers on each run,
        // whichever tests ran before.
        randomize(20261217);
    }

    void TearDown() override
    {
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            cdata[k].index = k;
        }
        // SetUp does not touch the items on the ground, so the stall goods of the festival test
        // would otherwise lie in the next test's map.
        g_inv.ground().clear();
        cell_data.init(0, 0);
        game_data = GameData{};
    }

    // A living character of `level` with plenty of hit points at (x, y).
    static Character& chara(int slot, int x, int y, int level = 10)
    {
        // A reference into the global table, not a copy: what the rules do to this slot later
        // shows through it.
        auto& c = cdata[slot];
        c.set_state(Character::State::alive);
        c.level = level;
        c.hp = c.max_hp = 10000;
        c.mp = c.max_mp = 10000;
        c.sp = c.max_sp = 10000;
        c.nutrition = 9000;
        c.position = {x, y};
        // Slots up to 15 get 10 and the rest -3, so the player in slot 0 and the hound in slot 1
        // are friendly, while slot 60 is hostile to them.
        c.relationship = slot <= 15 ? 10 : -3;
        c.original_relationship = c.relationship;
        // The position alone is not enough: the cell must also name its occupant for the map rules
        // to find the character there.
        cell_setchara(c, x, y);
        return c;
    }

    // A status of -1 stands for cursed, 1 for blessed and 0 for neither. The effect takes its id,
    // power, source, status and target cell from globals, so all of them are set before magic() is
    // called.
    static bool cast(Character& caster, Character& target, int id, int status)
    {
        efid = id;
        efp = 100;
        // A scroll carries its curse state into the effect.
        efsource = status != 0 ? 2 : 0;
        efstatus = status;
        tlocx = target.position.x;
        tlocy = target.position.y;
        return magic(caster, target);
    }

    static int map_local_characters()
    {
        int n = 0;
        // Counting starts at the first map-local slot, so the player is left out and a map with
        // nobody but the player gives 0.
        for (int k = CData::first_map_local; k < CData::max_chara; ++k)
            n += cdata[k].state() == Character::State::alive ? 1 : 0;
        return n;
    }

    static std::string message_history()
    {
        return quarn_test::message_history();
    }

    static std::size_t count_of(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    static inline std::unique_ptr<quarn::testing::TempDir> log_dir;
};

} // namespace



TEST_F(WiredRules, ACursedHealingScrollSometimesSickensTheReaderAndABlessedOneNever)
{
    auto& pc = chara(0, 10, 10);
    int sickened = 0;
    for (int i = 0; i < 30; ++i)
    {
        // Sickness is cleared before each cast, so that one unlucky cast is not counted again in
        // the casts after it.
        pc.sick = 0;
        pc.hp = 100;
        cast(pc, pc, heal_slightly, -1);
        sickened += pc.sick > 0 ? 1 : 0;
    }
    // At one chance in three, 30 casts without any sickness would come up about once in 190,000
    // runs of draws, so a zero points to the rule and not to luck.
    EXPECT_GT(sickened, 0) << "a cursed heal makes the target sick one time in three";
    EXPECT_LT(sickened, 30);

    for (int i = 0; i < 30; ++i)
    {
        pc.sick = 0;
        cast(pc, pc, heal_slightly, 1);
        EXPECT_EQ(pc.sick, 0);
    }
}

TEST_F(WiredRules, AHungryTouchTakesItsBiteAndRunsTheHungerClock)
{
    auto& caster = chara(60, 10, 10);
    auto& pc = chara(0, 11, 10);
    pc.nutrition = 9000;
    cast(caster, pc, hungry_touch, 0);
    // 9000 - 800 - 8 leaves 8192; the exact match also fails if the hunger tick is skipped or runs
    // twice.
    EXPECT_EQ(pc.nutrition, 9000 - 800 - 8) << "the touch's 800 and one tick of hunger";
}

TEST_F(WiredRules, SilenceStopsACastThatStillCostsItsMana)
{
    auto& caster = chara(60, 10, 10, 50);
    caster.skills[heal_slightly].level = caster.skills[heal_slightly].base_level = 100;
    caster.skills[16].level = caster.skills[16].base_level = 100;
    buff_add(caster, data::InstanceId{"core.mist_of_silence"}, 500, 100);
    // Stops here if the buff did not take, since the loop below would then report heals that have
    // nothing to do with silence.
    ASSERT_TRUE(buff_has(caster, data::InstanceId{"core.mist_of_silence"}));
    for (int i = 0; i < 10; ++i)
    {
        // One hit point makes even the smallest heal visible, and the refilled mana keeps an
        // earlier cast's cost from starving this one.
        caster.hp = 1;
        caster.mp = 10000;
        const int mana = caster.mp;
        int target = caster.index;
        efid = heal_slightly;
        EXPECT_TRUE(do_cast_magic(caster, target)) << "a silenced cast spends the turn";
        EXPECT_EQ(caster.hp, 1) << "no heal comes out of a silenced cast";
        EXPECT_LT(caster.mp, mana);
    }

    // Overwrites each buff with an empty one and keeps the vector's size. The second loop is the
    // control: it shows that the silence, not a failing spell, held back the heals above.
    caster.buffs.assign(caster.buffs.size(), Buff{});
    int healed = 0;
    for (int i = 0; i < 10; ++i)
    {
        caster.hp = 1;
        caster.mp = 10000;
        int target = caster.index;
        efid = heal_slightly;
        do_cast_magic(caster, target);
        healed += caster.hp > 1 ? 1 : 0;
    }
    EXPECT_GT(healed, 0) << "without the silence the same casts heal";
}

TEST_F(WiredRules, ASummonBringsCreaturesOntoTheMap)
{
    // Well inside the 60 by 40 map, so there are free cells on all sides for the creatures.
    auto& pc = chara(0, 20, 20, 20);
    ASSERT_EQ(map_local_characters(), 0);
    cast(pc, pc, call_of_the_wild, 0);
    EXPECT_GT(map_local_characters(), 0);
}

TEST_F(WiredRules, TheFestivalTownSetsUpItsStallsInDecember)
{
    game_data.current_map = 33;
    area_data[33].christmas_festival = true;
    // The flag has to be set before the reload, which decides from it whether the festival's
    // people and goods are placed.
    map_reload_zorav();
    int festive = 0;
    for (int k = CData::first_map_local; k < CData::max_chara; ++k)
        festive += cdata[k].state() == Character::State::alive && cdata[k].flag(CharaFlag::only_christmas) ? 1 : 0;
    EXPECT_GT(festive, 40) << "keepers, vendors and the festival's crowd";
    int goods = 0;
    for (const auto& item : g_inv.ground())
        goods += item->number > 0 && item->own_state != 0 ? 1 : 0;
    EXPECT_GE(goods, 3) << "the stalls' goods";

    area_data[33].christmas_festival = false;
    map_reload_zorav();
    // The second reload must also clear away those the first one placed, not merely add no more.
    for (int k = CData::first_map_local; k < CData::max_chara; ++k)
        EXPECT_FALSE(cdata[k].state() == Character::State::alive && cdata[k].flag(CharaFlag::only_christmas));
}

TEST_F(WiredRules, HardRainOnTheWorldMapBlindsTheTravellerWithoutAWord)
{
    // Replaces the town-like type 2 from SetUp; type 1 makes this the world map, where a step
    // becomes a journey of several turns.
    map_data.type = 1;
    game_data.weather = 4;
    // Sheltered: none of the downpour's chance incidents is told.
    game_data.bad_weather_protection = 1;
    auto& pc = chara(0, 10, 10);
    message_log.clear();

    // The first move starts the journey; every turn of it through the
    // downpour keeps the traveller blind, and nothing says so.
    pc.next_position = {11, 10};
    traveldone = 0;
    proc_movement_event(pc);
    // The three turns checked below must all fall within the journey; with fewer left, the loop
    // would run past its end.
    ASSERT_GT(pc.activity.turns, 3);
    for (int turn = 0; turn < 3; ++turn)
    {
        traveldone = 0;
        proc_movement_event(pc);
        // Staying at 3 turn after turn shows that the rain renews the blindness instead of letting
        // it run down.
        EXPECT_EQ(pc.blinded, 3) << "turn " << turn;
    }
    EXPECT_EQ(message_history(), "");

    // Out of the rain the blindness wears off and the player is told.
    message_log.clear();
    // Blindness stands at 3 here, so three turn ends are enough to bring it to 0.
    for (int turn = 0; turn < 3; ++turn)
        proc_turn_end(pc);
    EXPECT_EQ(pc.blinded, 0);
    // The history joins its lines without a break, so the phrase is found even where the narrow
    // window wrapped it.
    EXPECT_NE(message_history().find("can see again"), std::string::npos) << message_history();
}

TEST_F(WiredRules, AlliesArriveBesideThePlayerOnAHuntingField)
{
    // Fills the area table, from which the entrance of area 13 is read below.
    initialize_adata();
    auto& pc = chara(0, 10, 10, 1);
    auto& hound = chara(1, 11, 10, 1);
    hound.current_map = 0;
    // The board's hunt, as accepting it leaves the game data, entered as
    // leaving the town enters it.
    game_data.executing_immediate_quest_type = 1001;
    game_data.executing_immediate_quest = 0;
    game_data.immediate_quest_status = 1;
    quest_data.immediate().difficulty = 1;
    game_data.current_map = 13;
    game_data.current_dungeon_level = 1;
    game_data.entrance_type = area_data[13].entrance;
    for (int seed = 1; seed <= 5; ++seed)
    {
        // Each seed gives another arrival to check, and the failure text names it so that the same
        // one can be replayed.
        randomize(seed);
        mode = 2;
        initialize_map();
        ASSERT_EQ(hound.state(), Character::State::alive);
        // The cell stores the index plus one, so the hound in slot 1 must appear as 2 in the cell
        // it believes it stands on.
        EXPECT_EQ(cell_data.at(hound.position.x, hound.position.y).chara_plus_one, hound.index + 1);
        // The larger of the two axis distances counts, so a diagonal step is one: an offset of (2,
        // 2) passes and (3, 0) fails.
        EXPECT_LE(std::max(std::abs(hound.position.x - pc.position.x), std::abs(hound.position.y - pc.position.y)), 2)
            << "seed " << seed << ": the player at (" << pc.position.x << ", " << pc.position.y << "), the hound at ("
            << hound.position.x << ", " << hound.position.y << ")";
        int quarry = 0;
        for (int k = CData::first_map_local; k < CData::max_chara; ++k)
        {
            if (cdata[k].state() != Character::State::alive)
                continue;
            ++quarry;
            EXPECT_EQ(cdata[k].relationship, -3) << "the quarry attacks on sight";
        }
        EXPECT_GE(quarry, 10);
    }
}

TEST_F(WiredRules, EverySpecialActionThePlayerCanLearnHasAnEffectThatRuns)
{
    // The kinds the data-driven handler carries out; any other kind goes on
    // to the effects by id, which must know the action.
    const auto data_driven = [](int type) { return (type >= 1 && type <= 8) || type == 10 || (type >= 1000 && type < 2000); };
    std::vector<int> by_id;
    for (const auto& row : effects_by_id_table())
        by_id.push_back(row.id);
    // Covers ids 602 to 660; ids without a row in the ability table are passed over.
    for (int k = 2; k <= 60; ++k)
    {
        const auto* ability = the_ability_db[600 + k];
        if (!ability)
            continue;
        // Kind 10 passes by its kind alone, while an action of kind 9 passes if its id is in the
        // table of effects.
        EXPECT_TRUE(data_driven(ability->ability_type) || std::find(by_id.begin(), by_id.end(), 600 + k) != by_id.end())
            << "special action " << 600 + k << " of kind " << ability->ability_type;
    }

    // The three gods' gifts, cast as the player casts them.
    auto& pc = chara(0, 10, 10, 20);
    auto& foe = chara(60, 11, 10, 20);
    pc.piety = 2000;
    cast(pc, foe, 623, 0);
    // chara() starts the foe at full hit points, so any damage at all shows as a gap to the
    // maximum.
    EXPECT_LT(foe.hp, foe.max_hp) << "Wrath of Heaven strikes the foe";

    cast(pc, pc, 625, 0);
    EXPECT_TRUE(buff_has(pc, data::InstanceId{"core.hero"})) << "Battle Cry rouses the crier";

    // The buff's refresh has worked the pools out afresh.
    pc.max_mp = 10000;
    pc.mp = 1;
    cast(pc, pc, 624, 0);
    EXPECT_GT(pc.mp, 1) << "Judgement grants mana";
}
