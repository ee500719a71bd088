/*
 * Exercises rods, special actions, scrolls and books, and the tables that turn an item kind into
 * an effect. The effect and its power travel in the globals efid and efp: tests of the inner
 * functions set them first, and tests of the tables read them back. The fixture builds a small map
 * and the ability records, and results show in the recorded messages, item counts and the reader's
 * activity. Messages pile up during a test, so a check that one is absent, or came from a later
 * step, needs them cleared first.
 */
#include <optional>
#include <algorithm>

#include <gtest/gtest.h>

#include "support/default_options.hpp"
#include "app/filesystem.hpp"
#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/activity/activity.hpp"
#include "game/command/read.hpp"
#include "game/command/spell_cast.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item.hpp"
#include "game/magic/item_effects.hpp"
#include "game/magic/magic.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// The player and an NPC on a small map, with ability records of four
// effects aimed at their user.
class ZapTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        map_data.width = 10;
        map_data.height = 10;
        cell_data.init(10, 10);
        // Slot 0 is the player, at (2, 2), and slot 60 the NPC, at (4, 2).
        for (const int i : {0, 60})
        {
            cdata[i].load_state(Character::State::alive);
            cdata[i].position = {i == 0 ? 2 : 4, 2};
        }
        // Effects aimed at the user: alchemy, the harvest of mana, and
        // alcohol and water, whose outcome shows that they took place (the
        // drink makes drunk by a tenth of its power, the water is remarked
        // on).
        for (const int id : {1132, alcohol, water, 621})
        {
            const data::InstanceId name{"core.test_effect" + std::to_string(id)};
            // A record is stored under its string id, and the legacy table leads from the number
            // to that id. Both entries are needed for an effect to be found by its number.
            auto& ability = the_ability_db.storage[name];
            ability.id = name;
            ability.legacy_id = id;
            ability.range = 10000;
            the_ability_db.legacy_id_table[id] = name;
        }
        default_options.emplace();
        randomize(99);
    }

    void TearDown() override
    {
        default_options.reset();
        // The ability database and the map are globals, so what SetUp put there is removed before
        // the next test.
        the_ability_db.storage.clear();
        the_ability_db.legacy_id_table.clear();
        map_data.clear();
        cell_data.init(0, 0);
        GameStateTest::TearDown();
    }

    // Looks for the key anywhere in a message, so text around the key does not matter.
    bool said(const std::string& key) const
    {
        for (const auto& m : messages)
            if (m.find(key) != std::string::npos)
                return true;
        return false;
    }

    // A count shows how many times the water took effect, which said() cannot tell.
    int waters_said() const
    {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
            [](const std::string& m) { return m.find("core.magic.water.self") != std::string::npos; }));
    }

    static constexpr int alcohol = 1102;
    static constexpr int harvest_rod = 391; // the rod of the harvest of mana, 621
    static constexpr int water = 1103;
    // Held in an optional so that it is built after the base fixture's SetUp and gone before its
    // TearDown.
    std::optional<quarn::testing::DefaultOptions> default_options;
};

// The zap is announced along with the remark that nothing happens, the turn does not advance, and
// the count stays at 0 instead of going negative.
TEST_F(ZapTest, AnEmptyRodDoesNothingAndTakesNoTime)
{
    auto rod = put(g_inv.pc(), 518, 1);
    rod->count = 0;
    EXPECT_EQ(do_zap_command(rod), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.zap.execute"));
    EXPECT_TRUE(said("core.common.nothing_happens"));
    EXPECT_EQ(rod->count, 0);
}

TEST_F(ZapTest, OneRodOfTheStackLosesACharge)
{
    auto rods = put(g_inv.pc(), harvest_rod, 3);
    rods->count = 5;
    EXPECT_EQ(do_zap_command(rods), TurnResult::turn_end);
    // Pairs of number and charges, sorted so that slot order does not matter. Three rods with 5
    // charges become one rod with 4 and two that keep 5.
    std::vector<std::pair<int, int>> stacks;
    for (const auto& item : g_inv.pc())
        stacks.emplace_back(item->number, item->count);
    std::sort(stacks.begin(), stacks.end());
    EXPECT_EQ(stacks, (std::vector<std::pair<int, int>>{{1, 4}, {2, 5}}));
}

TEST_F(ZapTest, TheMagicDeviceSkillRaisesThePower)
{
    auto& npc = cdata[60];
    // The drink shows which power arrived: a tenth of 165, cut to a whole number, is 16, while the
    // unraised 100 would leave the NPC at 10.
    npc.skills[174].base_level = npc.skills[174].level = 5;
    npc.skills[13].base_level = npc.skills[13].level = 10;
    npc.skills[16].base_level = npc.skills[16].level = 20;
    auto rod = put(g_inv.for_chara(npc), 518, 1);
    rod->count = 2;
    // do_zap takes the effect and its power from the globals, so the test chooses them itself and
    // the rod's own kind does not decide them.
    efid = alcohol;
    efp = 100;
    ASSERT_TRUE(do_zap(npc, rod));
    // An NPC's zap reaches the effect even when it failed: the drink at
    // power 165.
    EXPECT_EQ(npc.drunk, 16);
    EXPECT_EQ(rod->count, 1);
}

TEST_F(ZapTest, SpecialActionsCostThePlayerStamina)
{
    auto& player = cdata.player();
    int target = 0;
    auto& action = the_ability_db.storage[data::InstanceId{"core.test_action"}];
    action.id = data::InstanceId{"core.test_action"};
    action.legacy_id = water;
    action.range = 10000;
    action.cost = 20;
    // From here the number leads to the record with a cost. The fixture's record for water stays
    // in storage, but its number no longer points to it.
    the_ability_db.legacy_id_table[water] = action.id;
    efid = water;
    player.sp = 100;
    EXPECT_TRUE(do_spact(player, target));
    // The stamina spent for a cost of 20 varies, so a range is checked: between 11 and 22 is lost,
    // which leaves 78 to 89.
    EXPECT_LE(player.sp, 100 - 11);
    EXPECT_GE(player.sp, 100 - 22);
    EXPECT_EQ(waters_said(), 1);

    auto& npc = cdata[60];
    // Less stamina than the cost of 20. The NPC's action still succeeds and its stamina stays at
    // 10, so the cost falls on the player alone.
    npc.sp = 10;
    efid = water;
    int npc_target = 60;
    EXPECT_TRUE(do_spact(npc, npc_target));
    EXPECT_EQ(npc.sp, 10);
}

TEST_F(ZapTest, ABlindUserOfASelfTargetedActionNeverShakesItsHead)
{
    auto& action = the_ability_db.storage[data::InstanceId{"core.test_burst"}];
    action.id = data::InstanceId{"core.test_burst"};
    action.legacy_id = water;
    action.range = 3002; // aimed at the user, with a reach of 2
    the_ability_db.legacy_id_table[water] = action.id;
    auto& player = cdata.player();
    player.blinded = 10;
    // A head shake that came only now and then could slip through a single try, hence twenty.
    // Stamina and efid are set anew in each round so that no round depends on what the one before
    // left behind.
    for (int k = 0; k < 20; ++k)
    {
        player.sp = 100;
        efid = water;
        int target = 0;
        EXPECT_TRUE(do_spact(player, target));
    }
    // One remark for each of the twenty rounds shows that the blind user's action took effect
    // every time, not merely that it returned true.
    EXPECT_EQ(waters_said(), 20);
    EXPECT_FALSE(said("core.misc.shakes_head"));
}

// The special-action command the skill list calls carries the chosen
// action out and ends the turn.
TEST_F(ZapTest, TheSkillListUsesTheChosenAction)
{
    // The command gets its action through efid. The fixture's record has range 10000, aimed at the
    // user, so the script needs no key for a target.
    efid = water;
    cdata.player().sp = 100;
    const auto result = do_spact_command();
    EXPECT_EQ(result, TurnResult::turn_end);
    EXPECT_EQ(waters_said(), 1);
}

TEST(ItemEffectTables, KindsBecomeEffects)
{
    // There is no fixture here, so the test takes a free slot of the temporary inventory itself
    // and gives it up at the end by setting the number to 0.
    auto item = Inventory::create(*g_inv.tmp().get_free_slot());
    item->set_number(1);
    // A number that no fixed power in the table equals. Kind 511 returns it as efp, which shows
    // that this kind takes its power from the item, while the others bring their own.
    item->param1 = 777;
    for (const auto& [kind, want_efid, want_efp, want_action] :
         {std::tuple{16, 408, 100, ItemAction::read_scroll}, {17, 458, 300, ItemAction::read_scroll},
          {511, 1128, 777, ItemAction::read_scroll}, {20, 408, 100, ItemAction::decode_book},
          {732, 464, 100, ItemAction::decode_book}})
    {
        // Cleared for each kind, so that values left by the previous one cannot pass for a result.
        efid = efp = 0;
        EXPECT_EQ(item_db_read_effect(item, kind), want_action) << kind;
        EXPECT_EQ(efid, want_efid) << kind;
        EXPECT_EQ(efp, want_efp) << kind;
    }

    // The 5 is a marker. Kind 344 sets the effect but leaves the power alone, so the marker must
    // survive, and the returned action is none.
    efid = 0;
    efp = 5;
    EXPECT_EQ(item_db_read_effect(item, 344), ItemAction::none) << "a deed is not read here";
    EXPECT_EQ(efid, 1115);
    EXPECT_EQ(efp, 5);

    // The lookup can also change the item: for kind 23 the param1 of 9 comes back as 1.
    item->param1 = 9;
    EXPECT_EQ(item_db_read_effect(item, 23), ItemAction::read_normal_book);
    EXPECT_EQ(item->param1, 1);

    // Kind 1 must leave both globals at their markers 3 and 4, whereas kind 290 replaces both.
    efid = 3;
    efp = 4;
    item_db_on_zap(item, 1);
    EXPECT_EQ(std::pair(efid, efp), std::pair(3, 4));
    item_db_on_zap(item, 290);
    EXPECT_EQ(std::pair(efid, efp), std::pair(441, 100));

    // Kinds 26 and 704 share effect 1130 but differ in power: the first keeps the 250 already in
    // efp, the second sets 100.
    efp = 250;
    EXPECT_EQ(item_db_drink_effect(26), ItemAction::drink_potion);
    EXPECT_EQ(std::pair(efid, efp), std::pair(1130, 250));
    EXPECT_EQ(item_db_drink_effect(704), ItemAction::drink_potion);
    EXPECT_EQ(std::pair(efid, efp), std::pair(1130, 100));
    EXPECT_EQ(item_db_drink_effect(109), ItemAction::drink_well);
    // This call handles a well, which needs the item itself, so an empty reference ends in an
    // exception.
    EXPECT_THROW(item_db_on_drink(cdata.player(), OptionalItemRef{}, 109), eobject::bad_optional_error);

    item->set_number(0);
}

} // namespace

namespace
{

using ReadTest = ZapTest;

TEST_F(ReadTest, TheCurseStateOfASpellbookSetsTheDifficulty)
{
    auto& spell_data = the_ability_db.storage[data::InstanceId{"core.test_effect1132"}];
    // From 600 a blessed book comes down to 500, which is 600 / 1.2, and a cursed one goes up to
    // 900, which is 600 * 1.5. A doomed book is no harder than a cursed one.
    spell_data.difficulty = 600;
    auto& reader = cdata.player();
    auto book = put(g_inv.pc(), 20, 1);
    book->count = 5;
    for (const auto& [curse, difficulty] :
         {std::pair{CurseState::blessed, 500}, {CurseState::none, 600}, {CurseState::cursed, 900},
          {CurseState::doomed, 900}})
    {
        book->curse_state = curse;
        // A reading already under way. It is set up again for each curse state because a failed
        // check ends the activity.
        reader.activity.type = 2;
        reader.activity.turns = 5;
        efid = 1132;
        // decode_book leaves the difficulty in r2, and clearing it keeps the previous state's
        // value from passing.
        r2 = 0;
        decode_book(reader, book);
        EXPECT_EQ(r2, difficulty) << static_cast<int>(curse);
    }
}

TEST_F(ReadTest, ABookFallsApartAtItsLastReading)
{
    auto& reader = cdata.player();
    reader.blinded = 5; // every check fails
    auto book = put(g_inv.pc(), 20, 1);
    book->count = 3;
    // The book has 3 charges and each failure uses one. After the first two the book is still
    // there, and after the third its number is 0. Every failure also ends the activity, so it is
    // set again at the top.
    for (int failure = 1; failure <= 3; ++failure)
    {
        reader.activity.type = 2;
        reader.activity.turns = 5;
        efid = 1132;
        decode_book(reader, book);
        EXPECT_EQ(reader.activity.type, 0);
        EXPECT_EQ(book->number, failure < 3 ? 1 : 0) << failure;
    }
    EXPECT_TRUE(said("core.action.read.book.falls_apart"));
}

TEST_F(ReadTest, AScrollIsUsedUpAndCastOnItsReader)
{
    auto& reader = cdata.player();
    auto scrolls = put(g_inv.pc(), 16, 2);
    EXPECT_EQ(do_read_command(reader, scrolls), TurnResult::turn_end);
    EXPECT_EQ(scrolls->number, 1);
    EXPECT_EQ(efid, 408); // the scroll's effect was started

    // Reading kind 783 gives its information at once: the turn ends, but no lasting activity
    // begins.
    auto recipe = put(g_inv.pc(), 783, 1);
    EXPECT_EQ(do_read_command(reader, recipe), TurnResult::turn_end);
    EXPECT_TRUE(said("core.action.read.recipe.info"));
    EXPECT_EQ(reader.activity.type, 0);
}

// An ancient book of level 2 is read against (20 * 2 + 50) * 2 + 50 = 230,
// is decoded once, and then refuses to be read again.
TEST_F(ReadTest, AnAncientBookIsDecodedOnce)
{
    auto& reader = cdata.player();
    auto book = put(g_inv.pc(), 687, 1);
    book->param1 = 2;
    book->count = 2;
    EXPECT_EQ(do_read_command(reader, book), TurnResult::turn_end);
    EXPECT_EQ(reader.activity.type, 2);
    // The difficulty of the reading just started is left in p(0).
    EXPECT_EQ(p(0), 230);
    EXPECT_TRUE(said("core.activity.read.start"));

    // With no turns left, the next call finishes the reading, so the turns between need not be
    // played.
    reader.activity.turns = 0;
    do_read_command(reader, book);
    EXPECT_TRUE(said("core.action.read.book.finished_decoding"));
    // param2 becomes 1 on the decoded book, and one of its two charges is spent.
    EXPECT_EQ(book->param2, 1);
    EXPECT_EQ(book->count, 1);
    EXPECT_EQ(book->number, 1) << "decoding does not wear the book";
    EXPECT_EQ(book->identify_state, IdentifyState::completely);
    EXPECT_EQ(reader.activity.type, 0);

    // Clears the record of the first reading, so the refusal found below must come from this third
    // call.
    messages.clear();
    do_read_command(reader, book);
    EXPECT_TRUE(said("core.action.read.book.already_decoded"));
    EXPECT_EQ(reader.activity.type, 0);
}

// The books that are not studied as spells: each kind reads its own way.
// The book window finds its file through the core mod and draws into the
// recorder; the textbook's question reads the scripted keys.
TEST_F(ReadTest, EachPlainBookReadsItsOwnWay)
{
    // The core mod of the program folder, enabled in the fixture's Lua
    // environment.
    const auto core = lib::filesystem::glob_dirs(filesystem::dirs::mod(), "core-.*");
    ASSERT_FALSE(core.empty());
    auto& mods = lua::lua->get_mod_manager();
    const auto manifest = lua::ModManifest::load(core.front().path() / "mod.json");
    // Enables the mod for the length of this test. The entry is erased again on the last line.
    mods.mod_versions[manifest.id] = manifest.version;
    quarn_test::ScreenFixture screen;
    // Counts how often the book window's picture was loaded since the recorded calls were last
    // cleared.
    const auto windows = [&] { return static_cast<int>(screen.with("asset_load book").size()); };
    auto& reader = cdata.player();
    struct Case
    {
        // A null message marks the kinds that open the window, for which the window count is the
        // evidence instead.
        int kind;
        const char* message;
        int windows;
    };
    for (const auto& c : {Case{668, "core.action.read.book.book_of_rachel", 0},
                          Case{742, "core.action.read.book.void_permit", 0},
                          Case{24, nullptr, 1}, Case{747, nullptr, 1}, Case{25, nullptr, 1}})
    {
        messages.clear();
        screen.calls.clear();
        auto book = put(g_inv.pc(), c.kind, 1);
        do_read_command(reader, book);
        if (c.message)
        {
            EXPECT_TRUE(said(c.message)) << c.kind;
        }
        EXPECT_EQ(windows(), c.windows) << c.kind;
        EXPECT_EQ(book->number, 1) << c.kind;
        EXPECT_EQ(reader.activity.type, 0) << c.kind;
        book->set_number(0);
    }

    // A textbook of a skill the player lacks asks first.
    auto textbook = put(g_inv.pc(), 563, 1);
    // The textbook teaches the skill in its param1. A base level of 0 makes the player lack it,
    // which brings up the question.
    textbook->param1 = 173;
    reader.skills[173].base_level = 0;
    screen.push({"cancel"});
    do_read_command(reader, textbook);
    EXPECT_TRUE(said("core.action.read.book.not_interested"));
    EXPECT_EQ(reader.activity.type, 0);
    // The same book again, now accepted. The player's activity must hold this very textbook, since
    // the study goes on from it over later turns.
    screen.push({"enter"});
    do_read_command(reader, textbook);
    EXPECT_EQ(game_data.activity_about_to_start, 104);
    EXPECT_EQ(reader.activity.type, ActivityKind::others);
    ASSERT_TRUE(reader.activity.item);
    EXPECT_EQ(reader.activity.item.unwrap(), textbook);
    EXPECT_TRUE(said("core.activity.study.start.studying"));

    // The study begun above is ended first, so that an activity seen afterwards could only have
    // been started by the blind reader.
    reader.activity.type = 0;
    reader.blinded = 3;
    messages.clear();
    do_read_command(reader, textbook);
    EXPECT_TRUE(said("core.action.read.cannot_see"));
    EXPECT_EQ(reader.activity.type, 0);
    // No key is left over, so the question consumed exactly the cancel and the enter.
    EXPECT_TRUE(screen.script.empty());
    mods.mod_versions.erase(manifest.id);
}

} // namespace

TEST_F(ZapTest, TheLastTurnOfReadingASpellbookTeachesItsSpell)
{
    auto& reader = cdata.player();
    auto book = put(g_inv.pc(), 257, 1);
    book->count = 3;
    reader.activity.type = 2;
    // One turn left makes the next activity_proc the one that completes the reading. No
    // do_read_command is needed, because the activity and its book are set directly.
    reader.activity.turns = 1;
    reader.activity.item = book;
    EXPECT_EQ(activity_proc(reader), TurnResult::turn_end);
    EXPECT_GT(reader.skills.base_level(414), 0);
    // The stock of a spell is indexed by its id less 400, so spell 414 is entry 14.
    EXPECT_GT(spell(414 - 400), 0);
    EXPECT_EQ(reader.activity.type, 0) << "the reading ends";
    EXPECT_EQ(book->count, 2);
    // The player is told what was learnt and how much it can be cast.
    EXPECT_TRUE(said("core.action.read.book.learned_spell"));

    // Read again, the known spell only gains stock, and the message says so.
    const int stock = spell(414 - 400);
    // The first reading's message would still be on record and would spoil the check that
    // learned_spell is absent.
    messages.clear();
    reader.activity.type = 2;
    reader.activity.turns = 1;
    reader.activity.item = book;
    activity_proc(reader);
    EXPECT_GT(spell(414 - 400), stock);
    EXPECT_TRUE(said("core.action.read.book.spell_stock_rises"));
    EXPECT_FALSE(said("core.action.read.book.learned_spell"));
}
