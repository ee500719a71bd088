/*
 * Checks how a wish text becomes an effect, and the magic that changes creatures, curses items and
 * mutates traits. The wish tests either hand a text to what_do_you_wish_for, which normalises it
 * and offers it to the stages in order, or call a single stage such as grant_special_wishing or
 * grant_item_wish. The magic tests set the globals efid, efp and efstatus before the call, as the
 * effects take their kind, power and curse state from there. Outcomes are read from `created`,
 * said() and the characters, so `created` and `messages` are cleared where an earlier step could
 * have filled them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "app/random.hpp"
#include "config/wizard.hpp"
#include "database/ability_db.hpp"
#include "database/trait_db.hpp"
#include "game/combat/combat_fixture.hpp"
#include "game/magic/chara_changes.hpp"
#include "game/wish/wish.hpp"
#include "game/wish/wish_granting.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/handle_manager.hpp"
#include "support/printed_messages.hpp"
#include "text/message.hpp"
#include "ui/english_core_mod.hpp"
#include "game/lua/chara_handles.hpp"

using namespace quarn;
using quarn::testing::CombatTest;

namespace
{

// The combat fixture with an item kind of gold.
class WishGrantingTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // The wishes of an English game: they are lower-cased before the
        // stages read them.
        saved_language = g_config.language;
        g_config.language = "en";
        define_item_kind(54, 68000);
        chara(0, 7, 4, 4);
        // A cursed source (-1) adds power to magic_curse, so the tests start from a plain one.
        efstatus = 0;
    }

    void TearDown() override
    {
        // define_trait writes into the global trait database, and its entries must not outlive the
        // test.
        the_trait_db.storage.clear();
        the_trait_db.legacy_id_table.clear();
        g_config.language = saved_language;
        CombatTest::TearDown();
    }

    static void define_trait(int legacy_id, int min, int max)
    {
        // A trait is stored under its id and found by number through legacy_id_table, so both
        // tables have to be filled with the same id.
        const data::InstanceId id{"core.test_trait_" + std::to_string(legacy_id)};
        TraitData t;
        t.id = id;
        t.legacy_id = legacy_id;
        t.trait_type = 1;
        t.min = min;
        t.max = max;
        the_trait_db.storage[id] = t;
        the_trait_db.legacy_id_table[legacy_id] = id;
    }

    std::string saved_language;
};

} // namespace

TEST_F(WishGrantingTest, SpecialWishesMatchWholeWishes)
{
    EXPECT_TRUE(grant_special_wishing("god inside"));
    EXPECT_TRUE(said("core.wish.wish_god_inside"));
    // A shorter text, a longer one and a near miss: a match on the beginning or on a part would
    // let some of these through.
    for (const char* text : {"god", "god inside me", "gods inside"})
        EXPECT_FALSE(grant_special_wishing(text)) << text;

    // Youth never makes the player younger than 12.
    auto& player = cdata.player();
    game_data.date.year = 517;
    // Youth takes off 20 years. Born in 492 the player is 25 and would become 5, so the limit of
    // 12 gives 517 - 12 = 505. Born in 477 the player is 40 and becomes 20, born in 497.
    for (const auto& [born, after] : {std::pair{492, 505}, {477, 497}})
    {
        player.birth_year = born;
        EXPECT_TRUE(grant_special_wishing("youth"));
        EXPECT_EQ(player.birth_year, after) << born;
    }

    // Gold by level; redemption halves the karma owed.
    created.clear();
    EXPECT_TRUE(grant_special_wishing("gold"));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].id, 54);
    EXPECT_EQ(created[0].count, 30000);
    player.karma = -5;
    EXPECT_TRUE(grant_special_wishing("redemption"));
    // Of an odd debt the larger half stays: 2 of the 5 are forgiven.
    EXPECT_EQ(player.karma, -3);
    player.karma = 0;
    messages.clear();
    // Another text for the same wish. True means that the text was recognised, even when there is
    // no karma to redeem and only a message follows.
    EXPECT_TRUE(grant_special_wishing("atonement"));
    EXPECT_EQ(player.karma, 0);
    EXPECT_TRUE(said("core.wish.wish_redemption.you_are_not_a_sinner"));
}

TEST_F(WishGrantingTest, WishProcessingLowerCasesAndKeepsItsOrder)
{
    // "GOLD" in English reaches the special wishes lower-cased.
    created.clear();
    EXPECT_TRUE(what_do_you_wish_for(cdata.player(), std::string{"GOLD"}));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].count, 30000);

    // One blank is an empty wish: no stage sees it.
    created.clear();
    messages.clear();
    // The wish's own texts go to the message window itself.
    quarn_test::prepare_message_window();
    {
        quarn_test::PrintedMessages printed;
        EXPECT_FALSE(what_do_you_wish_for(cdata.player(), std::string{" "}));
        // said() looks in `messages`, so the window's texts are copied there while `printed` still
        // exists.
        messages.insert(messages.end(), printed.texts.begin(), printed.texts.end());
    }
    quarn_test::forget_message_window();
    EXPECT_TRUE(said("core.common.nothing_happens"));
    EXPECT_TRUE(created.empty());

    // A card wish reaches the character stage; "item card" is an item wish,
    // which skips it.
    define_item_kind(504, 72000);
    // Counts only the cards, as a wish may create other items too. The list is kept in a local so
    // that both iterators belong to the same one.
    const auto cards = [this] {
        const auto items = created.list();
        return std::count_if(items.begin(), items.end(), [](const auto& c) { return c.id == 504; });
    };
    created.clear();
    EXPECT_TRUE(what_do_you_wish_for(cdata.player(), std::string{"card"}));
    EXPECT_EQ(cards(), 1);
    created.clear();
    // The result is left unchecked: whether the item stage finds something does not matter, only
    // that no card was made by the character stage.
    what_do_you_wish_for(cdata.player(), std::string{"item card"});
    EXPECT_EQ(cards(), 0);
}

TEST_F(WishGrantingTest, MatchingAndNormalising)
{
    struct Case
    {
        const char* text;
        WishMatchType type;
        bool passes;
    };
    // The list key has no entry, so the fallback {""} is what the text is compared with. Each text
    // begins with the empty string, so a prefix match passes both texts, while a perfect match
    // passes only the empty one.
    for (const auto& c : {Case{"anything", WishMatchType::prefix, true}, Case{"", WishMatchType::prefix, true},
                          Case{"anything", WishMatchType::perfect, false}, Case{"", WishMatchType::perfect, true}})
    {
        EXPECT_EQ(wish_match(c.text, c.type, "core.no.such.list", {""}), c.passes) << c.text;
    }
    // The text equals the fallback, so only the unknown match type can be the reason for the
    // exception.
    EXPECT_THROW(wish_match("x", static_cast<WishMatchType>(9), "core.no.such.list", {"x"}), std::logic_error);

    EXPECT_EQ(fix_wish("Skill mining"), "mining");
    // Taking out "item" leaves "itemm", which holds the word again; the second removal leaves "m".
    EXPECT_EQ(fix_wish("itemitemm"), "m") << "a removal that makes a new word removes it too";
    // An unknown name does not fail but gives the fixed id 37.
    EXPECT_EQ(select_wished_character("no creature has this name"), 37);
}

TEST_F(WishGrantingTest, ItemWishOfGoldByLevel)
{
    cdata.player().level = 10;
    ioriginalnameref(54) = "gold piece";
    // grant_item_wish takes no text as a parameter; it reads the wish from inputlog(0).
    inputlog(0) = "gold piece";
    EXPECT_TRUE(grant_item_wish(cdata.player()));
    const auto gold = itemfind(g_inv.ground(), ItemId{54});
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->number, 25000);

    // A kind that cannot be made (no loaded mod defines it any more) is
    // dropped and the wish ends.
    the_item_db.legacy_id_table.erase(54);
    EXPECT_FALSE(grant_item_wish(cdata.player()));
}

TEST_F(WishGrantingTest, ChangeCurseAndMutation)
{
    // Change creature on an ally resists.
    auto& ally = chara(3, 1);
    // The power of 1000 is high on purpose: an ally resists whatever the power.
    efid = 628;
    efp = 1000;
    magic_change_creature(cdata.player(), ally);
    EXPECT_TRUE(said("core.magic.common.resists"));

    // Cursing a doomed item makes it cursed; a cursed source adds 100.
    auto& foe = chara(60, 1);
    // With this skill at 0 the roll against the curse stays below 75, which makes the outcomes
    // below predictable.
    foe.skills[19].level = 0;
    auto worn = put(g_inv.for_chara(foe), 100, 1);
    // The item and the equipment slot refer to each other, and both sides are set so that the item
    // counts as worn.
    worn->body_part = 100;
    foe.equipment_slots[0] = EquipmentSlot{1, worn};
    worn->curse_state = CurseState::doomed;
    efid = 645;
    efp = 0;
    // The power is 0 + 100 here, so the curse must take hold; the doomed item then ends up merely
    // cursed.
    efstatus = -1;
    magic_curse(foe, foe);
    EXPECT_EQ(worn->curse_state, CurseState::cursed) << "100 beats any roll below 75";
    efstatus = 0;
    worn->curse_state = CurseState::none;
    magic_curse(foe, foe);
    EXPECT_EQ(worn->curse_state, CurseState::none) << "without the curse, power 0 passes only a roll of 0";

    // Effect 1144 raises traits only, two to four times.
    for (int id = 1; id <= 4; ++id)
        define_trait(id, -3, 3);
    // The number of raises is drawn at random, so one round would show just one outcome.
    for (int n = 0; n < 10; ++n)
    {
        // Without this the traits would fill up to their maximum of 3: four traits have room for
        // 12 raises, while ten rounds make at least 20.
        for (int id = 1; id <= 4; ++id)
            trait(id) = 0;
        efid = 1144;
        efstatus = 0;
        magic_mutation(cdata.player(), cdata.player(), true);
        int raised = 0;
        for (int id = 1; id <= 4; ++id)
        {
            EXPECT_GE(trait(id), 0);
            // Each trait starts the round at 0, so the sum of the levels is the number of raises.
            raised += trait(id);
        }
        EXPECT_GE(raised, 2);
        EXPECT_LE(raised, 4);
    }
}

TEST_F(WishGrantingTest, AWholeNameWinsOverKeywordsAndSharedLetters)
{
    quarn_test::EnglishCoreMod english;
    english.set_up();
    // "Casting Spells" holds every letter of "stealing " and scores more by
    // letters alone than "Stealing" does.
    i18n::s.load_from_string(R"(QUARN.i18n.add_data_text("core.ability", {
        test_casting = { name = "Casting Spells" },
        test_stealing = { name = "Stealing" },
    }))", "core");
    for (const auto& [legacy_id, name] : {std::pair{150, "core.test_casting"}, {300, "core.test_stealing"}})
    {
        // The part after "core." must equal the key of the ability texts loaded above, which is
        // how the ability gets its name.
        const data::InstanceId id{name};
        auto& a = the_ability_db.storage[id];
        a.id = id;
        a.legacy_id = legacy_id;
        the_ability_db.legacy_id_table[legacy_id] = id;
    }
    define_item_kind(504, 72000);
    define_item_kind(701, 59000);
    ioriginalnameref(504) = "card";
    ioriginalnameref(701) = "card deck";

    struct Case
    {
        const char* wish;
        int item; // the item created, 0 for none
        int skill; // the skill learned, 0 for none
    };
    // "Card Deck" is a whole item name and wins over the keyword "card", which in "card putit"
    // asks for a creature's card, item 504. The skill keyword may stand before or after the name.
    for (const auto& c : {Case{"Card Deck", 701, 0}, Case{"card putit", 504, 0}, Case{"stealing skill", 0, 300},
                          Case{"skill stealing", 0, 300}, Case{"skill casting spells", 0, 150}})
    {
        created.clear();
        // The same seed for each case keeps its outcome independent of the cases before it.
        randomize(1234);
        auto& skills = cdata.player().skills;
        // A skill learned in an earlier case would otherwise still have a base level and count as
        // learned again.
        skills[150] = Ability{};
        skills[300] = Ability{};
        EXPECT_TRUE(what_do_you_wish_for(cdata.player(), std::string{c.wish})) << c.wish;
        EXPECT_EQ(created.empty() ? 0 : created.back().id, c.item) << c.wish;
        EXPECT_EQ(skills.base_level(150) != 0, c.skill == 150) << c.wish;
        EXPECT_EQ(skills.base_level(300) != 0, c.skill == 300) << c.wish;
    }

    // The fixture's TearDown clears the trait tables but not these, so the test removes its
    // abilities itself.
    the_ability_db.storage.clear();
    the_ability_db.legacy_id_table.clear();
    english.tear_down();
}

TEST_F(WishGrantingTest, TheSexWishNamesTheNewSexFromTheSexList)
{
    quarn_test::EnglishCoreMod english;
    english.set_up();
    // {$2} takes the wish text's second argument, the name of the new sex from ui.sex, where _0
    // and _1 are the values of player.sex.
    i18n::s.load_from_string(
        "QUARN.i18n.add { ui = { sex = { _0 = 'Male', _1 = 'Female' } }, wish = { wish_sex = 'You become {$2}!' } }",
        "core");
    auto& player = cdata.player();
    lua::create_chara_handle(lua::lua->get_handle_manager(), player);
    // Only 0 turns into 1. The odd value 5 shows that anything else falls back to 0 and is named
    // accordingly.
    for (const auto& [before, text] : {std::pair{0, "Female"}, {1, "Male"}, {5, "Male"}})
    {
        player.sex = before;
        messages.clear();
        EXPECT_TRUE(what_do_you_wish_for(player, std::string{"Sex"}));
        EXPECT_EQ(player.sex, before == 0 ? 1 : 0);
        EXPECT_TRUE(said(std::string{"You become "} + text + "!")) << before;
    }
    english.tear_down();
}

TEST_F(WishGrantingTest, ChangeCreatureAsksForAGoodQualityCreature)
{
    // The new creature's quality is good itself, not a quality drawn
    // around it.
    for (int seed = 1; seed <= 100; ++seed)
    {
        randomize(seed);
        auto& foe = chara(60, 1);
        foe.quality = Quality::good;
        efid = 628;
        efp = 1000;
        // fixlv is a global that the change writes; cleared first, it cannot still hold the value
        // from the seed before.
        fixlv = 0;
        messages.clear();
        magic_change_creature(cdata.player(), foe);
        EXPECT_TRUE(said("core.magic.change.apply")) << seed;
        EXPECT_EQ(fixlv, static_cast<int>(Quality::good)) << seed;
    }
}
