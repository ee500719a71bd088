/*
 * Checks what follows when damage_hp kills: the killer's experience, the state left in the
 * victim's slot, the words and colour of the message, the dropped goods and the booked kill. Most
 * tests go through kill, which leaves the victim 1 hit point and strikes for 100. What happens
 * then depends on the victim's slot, role, quality and flags and on the current map, so a test
 * sets these before the blow. Drops are read from the ground and messages from the fixture's list;
 * both keep growing, so tests clear them between deaths.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "combat_fixture.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/kill_credit.hpp"
#include "text/message.hpp"
#include "support/printed_messages.hpp"

using namespace quarn;
using quarn::testing::CombatTest;
using quarn::testing::CreatedItem;

namespace
{

class DeathTest : public CombatTest
{
protected:
    // Reports of failed Lua callbacks and the wishes print for real.
    quarn_test::TestMessageWindow message_window;

    void SetUp() override
    {
        CombatTest::SetUp();
        // What the dead leave: gold, a corpse, a card, a figure, a
        // shopkeeper's trunk.
        define_item_kind(54, 68000);
        define_item_kind(204, 57000);
        define_item_kind(503, 64000);
        define_item_kind(504, 64000);
        define_item_kind(361, 72000);
    }

    // The blow has no element, so resistances do not matter. The check inside fails the test if
    // the victim is rescued, so deaths that may be prevented call damage_hp directly.
    void kill(Character& victim, int source)
    {
        victim.hp = 1;
        EXPECT_FALSE(damage_hp(victim, 100, source));
    }

    // Counts piles and not pieces: a single heap of 25 gold counts as 1.
    int created_count(int id) const
    {
        const auto made = created.list();
        return static_cast<int>(std::count_if(made.begin(), made.end(),
            [id](const CreatedItem& c) { return c.id == id; }));
    }
};

} // namespace

TEST_F(DeathTest, TheKillerEarnsExperienceByLevels)
{
    struct Case
    {
        int killer_level;
        bool splits;
        int experience;
    };
    // The victim is level 10. A killer of level 10 or 30 earns the same 74. At level 9, below the
    // victim, it is 18, a quarter of 74 rounded down. A victim that splits yields 3, a twentieth
    // of 74 rounded down.
    for (const auto c : {Case{10, false, 74}, Case{30, false, 74}, Case{9, false, 18},
             Case{10, true, 3}})
    {
        SCOPED_TRACE(c.killer_level);
        auto& killer = chara(61, c.killer_level, 4, 5);
        // All four cases use the same two slots. Experience has to start at 0 again, or the gains
        // would add up.
        killer.experience = 0;
        killer.hate = 5;
        auto& victim = chara(60, 10);
        // Passing the value instead of just setting the flag also clears it when the case asks for
        // false.
        victim.set_flag(CharaFlag::splits, c.splits);
        kill(victim, 61);
        EXPECT_EQ(killer.experience, c.experience);
        EXPECT_EQ(killer.hate, 0);
        EXPECT_EQ(victim.state(), Character::State::empty);
        // The victim stood on (5, 5). The cell stores the slot number plus one, so 0 means that
        // nobody stands there.
        EXPECT_EQ(cell_data.at(5, 5).chara_plus_one, 0);
    }
}

TEST_F(DeathTest, SlotsTakeTheirAfterDeathStates)
{
    game_data.date = DateTime{517, 8, 12, 16, 10, 0};
    // Revival dates are counted in hours, so the fixed date above is turned into hours once and
    // the waiting times are added to it.
    const int now = game_data.date.hours();

    auto& villager = chara(60);
    villager.role = 5;
    kill(villager, -1);
    EXPECT_EQ(villager.state(), Character::State::villager_dead);
    EXPECT_EQ(villager.revive_date, now + 48);

    auto& adventurer = chara(20);
    adventurer.role = 13;
    kill(adventurer, -1);
    EXPECT_EQ(adventurer.state(), Character::State::adventurer_dead);
    // Adventurers return after at least 24 and fewer than 36 hours. The exact hour is left to
    // chance, so only the range is checked.
    EXPECT_GE(adventurer.revive_date, now + 24);
    EXPECT_LT(adventurer.revive_date, now + 36);

    auto& ally = chara(3);
    kill(ally, -1);
    EXPECT_EQ(ally.state(), Character::State::pet_dead);
    EXPECT_TRUE(said("core.damage.you_feel_sad"));

    auto& escorted = chara(4);
    escorted.legacy_id = 77;
    // An escorted ally does not wait to be revived like the one before. Its slot is emptied and
    // event 15 is left waiting.
    escorted.set_flag(CharaFlag::is_escorted);
    kill(escorted, -1);
    EXPECT_EQ(escorted.state(), Character::State::empty);
    EXPECT_EQ(event_processing_event(), 15);

    // While a story event waits the player cannot fall.
    auto& player = chara(0);
    player.hp = 1;
    // The event from the escorted ally's death is still waiting, and it is what saves the player
    // here. Moving this block up or clearing the events sooner would let the player die.
    EXPECT_TRUE(damage_hp(player, 100, -4));
    EXPECT_EQ(player.hp, 1);
    // With the event gone the same blow with the same 1 hit point is fatal, which shows that
    // nothing else protected the player.
    event_clear();

    player.hp = 1;
    EXPECT_FALSE(damage_hp(player, 100, -4));
    EXPECT_EQ(player.state(), Character::State::empty);
    EXPECT_EQ(game_data.score_state, 1);
    EXPECT_NE(ndeathcause.find("core.death_by.other._4.death_cause"), std::string::npos);
}

TEST_F(DeathTest, DeathWordingFollowsTheMode)
{
    chara(61);
    auto& victim = chara(60);
    game_data.damage_message_mode = 2;
    kill(victim, 61);
    EXPECT_TRUE(said(".active.by_chara"));
    EXPECT_NE(ndeathcause.find("core.death_by.chara.death_cause"), std::string::npos);

    messages.clear();
    auto& other = chara(62);
    // The mode is not set again: the first death has put it back to 0, which gives the passive
    // wording.
    kill(other, 61);
    EXPECT_TRUE(said(".passive"));
}

// A death the player does not see is not told: "Something is destroyed."
// stood after a companion's kills beyond the view, "Something is caught in
// a trap and dies." after a hound's trap. The second half of a blow's
// sentence is told, as its first half was; the cause of death is kept.
TEST_F(DeathTest, ADeathOutOfSightIsNotTold)
{
    chara(61);
    struct Case
    {
        int source, element;
        const char* told;
    };
    for (const auto c : {Case{61, 0, "core.death_by.chara."}, Case{61, 50, "core.death_by.element"},
             Case{-1, 0, "core.death_by.other"}})
    {
        SCOPED_TRACE(c.told);
        messages.clear();
        auto& unseen = chara(60, 10, 15, 15);
        // This has to follow chara(), which marks the character as seen each time it is called.
        unseen.fov_stamp = 0;
        // The cause is a global text that outlives a death. It is cleared so that a text found
        // afterwards can only come from this blow. It stays empty for source -1 and is filled for
        // the killer in slot 61.
        ndeathcause.clear();
        unseen.hp = 1;
        EXPECT_FALSE(damage_hp(unseen, 100, c.source, c.element));
        EXPECT_FALSE(said(c.told));
        EXPECT_EQ(ndeathcause.empty(), c.source < 0) << "a kill keeps its cause";

        // The counterpart: the same source and element against a visible victim must give the
        // message, so its absence above is due to sight.
        auto& seen = chara(62, 10, 6, 5);
        seen.hp = 1;
        EXPECT_FALSE(damage_hp(seen, 100, c.source, c.element));
        EXPECT_TRUE(said(c.told));
    }

    messages.clear();
    auto& struck = chara(60, 10, 15, 15);
    struck.fov_stamp = 0;
    // In mode 2 the death is the second half of the sentence about the blow, so it is told
    // although the victim is out of sight.
    game_data.damage_message_mode = 2;
    kill(struck, 61);
    EXPECT_TRUE(said(".active.by_chara"));
}

TEST_F(DeathTest, EveryDeathIsToldInRed)
{
    // Each message with the window's colour as it is printed.
    std::vector<std::pair<snail::Color, std::string>> told;
    // The colour is noted while each message is printed. Reading it after the blow would show only
    // the colour the window was left with.
    const quarn_test::ReadEachMessage read{
        [&told](const std::string& text) { told.emplace_back(Message::instance().color, text); }};
    chara(61);
    struct Case
    {
        int source;
        int element;
        int mode;
        const char* key;
    };
    for (const auto& c : {
             Case{61, 0, 2, ".active.by_chara"},
             Case{61, 0, 0, ".passive"},
             Case{61, 50, 2, "core.death_by.element"},
             Case{61, 50, 0, "core.death_by.element"},
             Case{-4, 0, 0, "core.death_by.other"},
             Case{-6, 0, 0, "core.death_by.other"},
         })
    {
        told.clear();
        auto& victim = chara(60);
        victim.hp = 1;
        game_data.damage_message_mode = c.mode;
        damage_hp(victim, 100, c.source, c.element, 100);
        const auto death = std::find_if(told.begin(), told.end(),
            [&c](const auto& m) { return m.second.find(c.key) != std::string::npos; });
        // Stops here if no such message came, since the next line reads through the iterator.
        ASSERT_NE(death, told.end()) << c.key << " from " << c.source;
        EXPECT_EQ(death->first, text_color(ColorIndex::red)) << c.key << " from " << c.source;
    }
}

TEST_F(DeathTest, GoldAndRemainsDrop)
{
    auto& hoarder = chara(60);
    hoarder.set_flag(CharaFlag::drops_gold);
    hoarder.gold = 100;
    kill(hoarder, -1);
    ASSERT_GE(created.size(), 1u);
    // With the flag all the gold falls, as one pile of 100 on the victim's own cell.
    EXPECT_EQ(created[0], (CreatedItem{54, {5, 5}, 100}));
    EXPECT_EQ(hoarder.gold, 0);

    created.clear();
    auto& boss = chara(61);
    boss.quality = Quality::special;
    boss.gold = 100;
    kill(boss, -1);
    EXPECT_EQ(created_count(54), 1);
    // Gold without the flag: 100 / 4 = 25 falls and 75 stays.
    EXPECT_EQ(boss.gold, 75) << "without the flag a quarter falls";
    EXPECT_EQ(created_count(504), 1);
    EXPECT_EQ(created_count(503), 1);
    EXPECT_EQ(created_count(204), 1) << "a special creature always leaves its corpse";

    created.clear();
    auto& pauper = chara(62);
    pauper.quality = Quality::miracle;
    // 3 / 4 is 0 in whole numbers, so no empty pile is made and the three coins stay with the
    // dead.
    pauper.gold = 3;
    game_data.current_map = 6;
    kill(pauper, -1);
    EXPECT_EQ(created_count(54), 0) << "a quarter of three coins is nothing";
    EXPECT_EQ(pauper.gold, 3);

    created.clear();
    game_data.current_map = 35;
    auto& shopkeeper = chara(63);
    shopkeeper.role = 1010;
    shopkeeper.quality = Quality::special;
    kill(shopkeeper, -1);
    EXPECT_EQ(created_count(204), 0) << "the user map ends the drops before the corpse";
    EXPECT_EQ(created_count(361), 0);
}

TEST_F(DeathTest, AlliesAndSplittersLeaveLittle)
{
    auto& ally = chara(3);
    // The same gold and quality made the boss above leave gold, a corpse and more. Here nothing
    // falls, so it is the place at the player's side that counts.
    ally.gold = 100;
    ally.quality = Quality::special;
    kill(ally, -1);
    EXPECT_TRUE(created.empty());
}

TEST_F(DeathTest, KillCreditIsBookedForThePlayersSide)
{
    auto& player = chara(0);
    player.karma = 0;
    auto& citizen = chara(60);
    citizen.original_relationship = 0;
    // The credit is booked by calling check_kill directly, without a death. The citizen stays
    // alive, so the same victim can serve for the second call.
    check_kill(&player, citizen);
    EXPECT_EQ(game_data.kill_count, 1);

    game_data.current_map = 40;
    check_kill(&player, citizen);
    EXPECT_EQ(game_data.kill_count, 1) << "nothing is booked in the arena";
}
