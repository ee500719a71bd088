/*
 * Checks blackjack both through its rule functions and by playing whole games with scripted
 * answers. The rule tests call the judging, cheating and prize functions directly with tables of
 * cases. The game tests set the chips in mat(1), seed the random numbers, and let a callback
 * answer each prompt after looking at the choices and the win count on screen. Since a seed may
 * not produce the wanted situation, they try seeds in turn, stop at the first that does, and fail
 * if none does. Chips, prizes, karma and the last screen's lines are then compared.
 */
#include <gtest/gtest.h>

#include "app/random.hpp"
#include "casino_fixture.hpp"
#include "game/item/item.hpp"

using namespace quarn;

namespace
{

using BlackjackTest = quarn_casino_test::CasinoTest;

// Reads the number after the six characters of "Wins: ", so a text with "Wins: 3" gives 3. Without
// that label it gives -1, which is below any real streak and so never counts as a win.
int wins_shown()
{
    const auto at = atxinfon(2).find("Wins: ");
    return at == std::string::npos ? -1 : std::stoi(atxinfon(2).substr(at + 6));
}

// The row count is tested first, so the first row is read only when the list has one.
bool on_players_turn()
{
    return listmax >= 1 && listn(0, 0) == i18n::s.get("core.casino.blackjack.game.choices.stay");
}

} // namespace

// The result is 1 when the player wins, 0 when the dealer wins and -1 for a draw. Two busts draw
// even with different totals, as 22 against 23 shows, while a single bust loses to any hand that
// is not bust, such as 12 against 30.
TEST_F(BlackjackTest, RoundsAreJudgedWithBothBustsADraw)
{
    struct Case
    {
        int player, dealer, result;
    };
    for (const auto& c : std::vector<Case>{
             {20, 20, -1}, {22, 23, -1}, {21, 22, 1}, {22, 18, 0}, {21, 20, 1}, {17, 19, 0}, {12, 30, 1}})
    {
        EXPECT_EQ(blackjack_judge(c.player, c.dealer), c.result) << c.player << " against " << c.dealer;
    }
}

// A bet is offered once the chips cover it exactly: 19 chips stop at the bet of 5, and 20 chips
// add the bet of 20. The value 0 is present in every case, even without chips.
TEST_F(BlackjackTest, TheBetScreenOffersTheBetsThePlayerCanPay)
{
    struct Case
    {
        int chips;
        std::vector<int> values;
    };
    for (const auto& c : std::vector<Case>{
             {0, {0}}, {4, {0, 1}}, {5, {0, 1, 5}}, {19, {0, 1, 5}}, {20, {0, 1, 5, 20}}, {300, {0, 1, 5, 20}}})
    {
        mat(1) = c.chips;
        // The answer is queued before the game starts, because the call below does not return
        // until the bet screen has been left.
        push({"cancel"});
        EXPECT_TRUE(casino_blackjack());
        EXPECT_EQ(choice_values(), c.values) << c.chips << " chips";
        const auto shown = lines();
        const bool no_chips_line = std::find(shown.begin(), shown.end(), text("core.casino.blackjack.no_chips")) !=
            shown.end();
        EXPECT_EQ(no_chips_line, c.chips == 0);
        // Leaving the bet screen pays nothing.
        EXPECT_EQ(mat(1), c.chips);
    }
    // Reads the choices left by the last case; a bet of one chip is worded in the singular.
    EXPECT_EQ(choices()[1], "Bet 1 chip");
}

TEST_F(BlackjackTest, CheatsPassByTheCheatingSkillAgainstTheBet)
{
    // A fixed seed makes the sampled rates the same on every run.
    randomize(78);
    struct Case
    {
        int level, bet;
        double chance;
    };
    for (const auto& c : std::vector<Case>{{20, 1, 210.0 / 400}, {20, 20, 210.0 / 1200}, {20, 5, 210.0 / 800}, {0, 1, 1.0 / 20}})
    {
        // With 40000 tries the standard deviation is at most 0.0025, so the tolerance of 0.015 is
        // about six of them, yet far smaller than the gaps between the expected chances of 0.525,
        // 0.2625, 0.175 and 0.05.
        constexpr int tries = 40000;
        int passed = 0;
        for (int i = 0; i < tries; ++i)
            passed += blackjack_cheat_passes(c.level, c.bet) ? 1 : 0;
        EXPECT_NEAR(static_cast<double>(passed) / tries, c.chance, 0.015) << c.level << " at " << c.bet;
    }
}

TEST_F(BlackjackTest, LongerStreaksAtHigherBetsGiveBetterPrizes)
{
    struct Case
    {
        int wins, bet;
        Quality quality;
    };
    // Neither wins nor bet decides alone: 8 wins give great at a bet of 1 but miracle at 5, and 16
    // wins reach godly at 20 but not at 5.
    for (const auto& c : std::vector<Case>{
             {1, 20, Quality::good},
             {3, 1, Quality::great},
             {8, 1, Quality::great},
             {8, 5, Quality::miracle},
             {8, 20, Quality::miracle},
             {16, 5, Quality::miracle},
             {16, 20, Quality::godly}})
    {
        EXPECT_EQ(blackjack_prize_quality(c.wins, c.bet), static_cast<int>(c.quality)) << c.wins << " at " << c.bet;
    }
}

TEST_F(BlackjackTest, AGameBetsOnceAndEndsAtTheFirstLostRoundWithThePrizeOfItsStreak)
{
    // Stand on every hand; the first game whose streak reaches one win is
    // paid out.
    for (int seed = 1; seed <= 40; ++seed)
    {
        randomize(seed);
        g_inv.tmp().clear();
        mat(1) = 30;
        int payout_screens = 0;
        int streak = 0;
        bool first_choice = true;
        play_by([&] {
            if (first_choice)
            {
                first_choice = false;
                return std::string{"select_3"}; // a bet of 5
            }
            // A lone "leave" choice marks the payout screen, so a game that pays must show it
            // exactly once.
            if (listmax == 1 && listn(0, 0) == text("core.casino.blackjack.game.leave"))
                ++payout_screens;
            if (wins_shown() > streak)
                streak = wins_shown();
            // Enter takes the preselected choice, which stands during a hand and moves on from the
            // other screens.
            return std::string{"enter"};
        });
        EXPECT_TRUE(casino_blackjack());
        // 30 chips less one bet of 5, however many rounds were played, and whether or not a prize
        // was paid.
        EXPECT_EQ(mat(1), 25) << "seed " << seed;
        const int prizes = inv_count(g_inv.tmp());
        if (payout_screens == 0)
        {
            EXPECT_EQ(prizes, 0);
            continue;
        }
        EXPECT_EQ(payout_screens, 1);
        EXPECT_GE(prizes, 1);
        const auto shown = lines();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].rfind("Your streak ends at ", 0), 0u) << shown[0];
        EXPECT_EQ(shown[1].rfind("@GRYou win ", 0), 0u) << shown[1];
        // One line for the streak and one for each prize.
        EXPECT_EQ(static_cast<int>(shown.size()), 1 + prizes);
        // "Your streak ends at " is 20 characters long, so the number starts at index 20.
        const int wins = std::stoi(shown[0].substr(20));
        EXPECT_GE(wins, 1);
        for (const auto& item : g_inv.tmp())
        {
            // Item 559 is exempt from the quality that the streak and the bet set for the other
            // prizes.
            if (item->id != ItemId{559})
            {
                EXPECT_EQ(static_cast<int>(item->quality), blackjack_prize_quality(wins, 5));
            }
        }
        return;
    }
    FAIL() << "no streak in 40 games";
}

TEST_F(BlackjackTest, ACaughtCheatCostsKarmaAndTheStreak)
{
    // Level 0 at a bet of 1 lets only about one cheat in twenty pass, so a caught one turns up
    // within few seeds.
    cdata.player().skills[12].level = 0;
    for (int seed = 1; seed <= 60; ++seed)
    {
        randomize(seed);
        g_inv.tmp().clear();
        // Reset for each seed, so that the -5 below is the penalty of a single game.
        cdata.player().karma = 0;
        mat(1) = 10;
        int longest = 0;
        bool caught = false;
        bool first_choice = true;
        play_by([&] {
            if (first_choice)
            {
                first_choice = false;
                return std::string{"select_2"};
            }
            if (listmax == 1 && listn(0, 0) == text("core.casino.blackjack.game.cheat.response"))
                caught = true;
            longest = std::max(longest, wins_shown());
            // With a streak going, cheat whenever the cheat is offered.
            if (on_players_turn() && wins_shown() >= 1 && listmax == 3)
                return std::string{"select_3"};
            return std::string{"enter"};
        });
        casino_blackjack();
        EXPECT_EQ(mat(1), 9);
        // Only a game with at least one win and a caught cheat shows that a streak is lost.
        if (!caught || longest < 1)
            continue;
        EXPECT_EQ(cdata.player().karma, -5);
        // The wins already made earn nothing, and the last screen holds the cheat dialog instead
        // of a streak line.
        EXPECT_EQ(inv_count(g_inv.tmp()), 0);
        EXPECT_EQ(lines(), std::vector<std::string>{text("core.casino.blackjack.game.cheat.dialog")});
        EXPECT_NE(std::find(messages.begin(), messages.end(), text("core.casino.blackjack.game.cheat.text")),
                  messages.end());
        return;
    }
    FAIL() << "no streak ended by a caught cheat in 60 games";
}

TEST_F(BlackjackTest, APrizeThatCannotBeMadeIsSkippedAfterBoundedAttempts)
{
    // A full temporary inventory takes no prize: the game still ends.
    for (int seed = 1; seed <= 40; ++seed)
    {
        randomize(seed);
        g_inv.tmp().clear();
        // Filled after the clearing and before the game, so that every attempt to create a prize
        // finds no room.
        fill(g_inv.tmp(), 25);
        mat(1) = 10;
        int payout_screens = 0;
        bool first_choice = true;
        play_by([&] {
            if (first_choice)
            {
                first_choice = false;
                return std::string{"select_2"};
            }
            if (listmax == 1 && listn(0, 0) == text("core.casino.blackjack.game.leave"))
                ++payout_screens;
            return std::string{"enter"};
        });
        casino_blackjack();
        if (payout_screens == 0)
            continue;
        const auto shown = lines();
        // Only the streak line remains, with no line for a prize. Reaching this point also shows
        // that the attempts end, since endless retries would never return from the game.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind("Your streak ends at ", 0), 0u);
        return;
    }
    FAIL() << "no streak in 40 games";
}
