/*
 * Runs proc_turn_end and update_emoicon on single characters and checks the counters, hit points,
 * stamina and icons they leave behind. A test sets an ailment or a need, calls the function once
 * or in a loop, and compares with the state before. Where the amount is drawn at random, a range
 * or a run of many turns takes the place of an exact number. Level gain and getting wet are
 * checked through update_emoicon alone.
 */
#include "ai_fixture.hpp"
#include "support/printed_messages.hpp"

using namespace quarn;
using quarn::testing::AiTest;

namespace
{

class TurnEndTest : public AiTest
{
protected:
    // Reports of failed Lua callbacks and the wishes print for real.
    quarn_test::TestMessageWindow message_window;

    void SetUp() override
    {
        AiTest::SetUp();
        open(10, 10);
    }
};

} // namespace

TEST_F(TurnEndTest, BleedingStopsFourTimesAsFastForQuickHealers)
{
    struct Case
    {
        bool quick;
        int left;
    };
    for (const auto c : {Case{false, 19}, Case{true, 16}})
    {
        auto& chara = put(60, 3, 3);
        chara.bleeding = 20;
        chara.set_flag(CharaFlag::cures_bleeding_quickly, c.quick);
        proc_turn_end(chara);
        EXPECT_EQ(chara.bleeding, c.left);
        EXPECT_EQ(chara.emotion_icon, 109);
        // The blood lost: 1 + a number below (20 / 4 + 1) * 100 / 100 + 3.
        EXPECT_GE(chara.max_hp - chara.hp, 1);
        // From 20 the bound is 5 + 1 + 3 = 9, so the draw is 0 to 8 and the loss 1 to 9.
        EXPECT_LE(chara.max_hp - chara.hp, 9);
    }
}

TEST_F(TurnEndTest, ChokingPastFifteenActionsDeals500AtEachFurtherOne)
{
    auto& chara = put(60, 3, 3);
    chara.hp = chara.max_hp = 100000;
    chara.choked = 1;
    // Each call adds one to choked: fourteen calls bring it from 1 to 15 without harm, and the two
    // after them, ending at 16 and 17, cost 500 each.
    for (int action = 1; action <= 14; ++action)
        proc_turn_end(chara);
    EXPECT_EQ(chara.hp, 100000);
    proc_turn_end(chara);
    proc_turn_end(chara);
    EXPECT_EQ(chara.hp, 100000 - 2 * 500);
    EXPECT_EQ(chara.choked, 17);
}

TEST_F(TurnEndTest, ADeadlyAilmentEndsTheProcessing)
{
    // The choking blow of 500 kills before the bleeding is counted down.
    auto& chara = put(60, 3, 3);
    chara.hp = 100;
    chara.choked = 20;
    chara.bleeding = 5;
    proc_turn_end(chara);
    EXPECT_NE(chara.state(), Character::State::alive);
    EXPECT_EQ(chara.bleeding, 5);
}

TEST_F(TurnEndTest, AilmentsCountDownWithTheirIconsAndStopRegeneration)
{
    struct Case
    {
        // A pointer to member lets the one loop below set and read a different ailment field for
        // each case.
        int Character::*ailment;
        int icon;
        bool regenerates;
    };
    const Case cases[]{
        {&Character::blinded, 110, true},
        {&Character::paralyzed, 115, false},
        {&Character::confused, 111, true},
        {&Character::fear, 113, true},
        {&Character::dimmed, 112, true},
        {&Character::drunk, 106, true},
    };
    for (const auto& c : cases)
    {
        auto& chara = put(60, 3, 3);
        chara.hp = 10;
        chara.skills[154].level = 300;
        int healed_turns = 0;
        for (int n = 0; n < 60; ++n)
        {
            // Set back to 100 before each call, so the ailment lasts through all 60 turns and must
            // read 99 after every one.
            chara.*c.ailment = 100;
            const int before = chara.hp;
            proc_turn_end(chara);
            EXPECT_EQ(chara.*c.ailment, 99);
            EXPECT_EQ(chara.emotion_icon, c.icon);
            healed_turns += chara.hp > before;
        }
        // Only whether any turn healed is compared, since regeneration need not come every turn.
        EXPECT_EQ(healed_turns > 0, c.regenerates) << c.icon;
    }
}

TEST_F(TurnEndTest, AStarvingPlayerTakesDamageAndDoesNotRegenerate)
{
    auto& player = cdata.player();
    player.hp = player.max_hp = 500;
    player.skills[154].level = 300;
    player.nutrition = 900;
    for (int n = 0; n < 20; ++n)
    {
        const int before = player.hp;
        proc_turn_end(player);
        const int lost = before - player.hp;
        // A loss of at least 10 also rules out healing. Twenty turns cost at most 220 of the 500
        // hit points, so the player lives through the loop.
        EXPECT_TRUE(lost == 10 || lost == 11) << lost;
    }

    // While eating it only stops regenerating.
    player.hp = 50;
    // Nutrition is still low here, yet hit points neither fall nor rise over the 30 turns.
    player.activity.type = 1;
    for (int n = 0; n < 30; ++n)
        proc_turn_end(player);
    EXPECT_EQ(player.hp, 50);
}

TEST_F(TurnEndTest, ASleepyPlayerLosesStaminaPastFiftyHours)
{
    auto& player = cdata.player();
    player.sp = 20;
    // Fifty itself already counts: one action at exactly 50 hours costs one stamina and prints one
    // message.
    game_data.continuous_active_hours = 50;
    game_data.play_turns = 100;
    proc_turn_end(player);
    EXPECT_EQ(player.sp, 19);
    ASSERT_EQ(messages.size(), 1u);
}

TEST_F(TurnEndTest, SeveralLevelsAreGainedInOneUpdate)
{
    // Each level asks more than the one before; 100 000 points are
    // several levels from level 1 and leave less than the next one asks.
    auto& chara = put(60, 3, 3);
    chara.level = 1;
    chara.experience = 100000;
    chara.required_experience = 100;
    chara.emotion_icon = 318;
    update_emoicon(chara);
    EXPECT_GT(chara.level, 3);
    EXPECT_GT(chara.required_experience, 100);
    EXPECT_LT(chara.experience, chara.required_experience);
    // The icon drops by 100 once per call, from 318 to 218, however many levels the call grants.
    EXPECT_EQ(chara.emotion_icon, 218);

    // A record without a requirement gains nothing.
    const int level = chara.level;
    chara.experience = 100000;
    // Any experience is at least 0, so a plain comparison would grant levels here; a requirement
    // of 0 has to switch the gain off.
    chara.required_experience = 0;
    update_emoicon(chara);
    EXPECT_EQ(chara.level, level);
}

TEST_F(TurnEndTest, RainOutdoorsWetsForFiftyActions)
{
    auto& chara = put(60, 3, 3);
    struct Case
    {
        int indoors_flag;
        int weather;
        int wet;
    };
    // With indoors_flag 2, weather 3 and 4 wet the character and weather 2 does not; with flag 1
    // even weather 4 leaves it dry.
    for (const auto c : {Case{2, 3, 50}, Case{2, 4, 50}, Case{2, 2, 0}, Case{1, 4, 0}})
    {
        map_data.indoors_flag = c.indoors_flag;
        game_data.weather = c.weather;
        chara.wet = 0;
        update_emoicon(chara);
        EXPECT_EQ(chara.wet, c.wet);
    }
}
