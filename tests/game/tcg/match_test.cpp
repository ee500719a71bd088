/*
 * Checks the rules of a card match, from single moves up to whole games played by the AI. The
 * state lives in shared tables: card_at_tcg(cell, slot) for cards and cpdata_at_tcg(cell, side)
 * for the two sides, where cell 4 is life, 5 the mana left and 6 its maximum. Tests write these
 * cells directly, call makecardlist to rebuild the rows where a rule reads them, then run one rule
 * and read the cells back. Loops over cases reset the tables first, so that no card of one case
 * counts in the next.
 */
#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/tcg/battle_screen.hpp"
#include "game/tcg/card_info.hpp"
#include "game/tcg/match_state.hpp"
#include "game/tcg/rules.hpp"
#include "game/state/variables.hpp"
#include "i18n/store_fixture.hpp"
#include "media/application.hpp"
#include "media/media_support.hpp"
#include "game/tcg/tcg_fixture.hpp"
#include "ui/ui_support.hpp"

namespace
{

using namespace quarn;

using CardMatchTest = quarn_tcg_test::CardTableTest;

TEST_F(CardMatchTest, CreateCardWritesOnlyTheDefinitionCells)
{
    // These cells belong to the match, not to the definition, and get values that card 28 would
    // not give, so an overwrite would show. Cell 12 is the current hp, apart from the printed hp
    // in cell 16.
    card_at_tcg(0, 5) = 2;
    card_at_tcg(1, 5) = 1;
    card_at_tcg(12, 5) = 9;
    card_at_tcg(30, 5) = 1;
    EXPECT_EQ(create_card(5, 28), 5);
    EXPECT_EQ(card_at_tcg(18, 5), 28);
    EXPECT_EQ(card_at_tcg(9, 5), 10);
    EXPECT_EQ(card_at_tcg(10, 5), 6);
    EXPECT_EQ(card_at_tcg(11, 5), 5);
    EXPECT_EQ(card_at_tcg(16, 5), 6);
    EXPECT_EQ(card_at_tcg(19, 5), 3);
    EXPECT_EQ(card_at_tcg(23, 5), 3);
    EXPECT_EQ(cardn_at_tcg(0, 5), "juvaze");
    EXPECT_FALSE(carddetailn_at_tcg(5).empty());
    // Zone, owner, current hp and flags stay.
    EXPECT_EQ(card_at_tcg(0, 5), 2);
    EXPECT_EQ(card_at_tcg(1, 5), 1);
    EXPECT_EQ(card_at_tcg(12, 5), 9);
    // The flags share cell 30 as bits: the 1 written there above is flag 0. Changing one flag must
    // leave the other alone.
    cdbitmod(1, 5, 1);
    EXPECT_EQ(cdbit(1, 5), 1);
    EXPECT_EQ(cdbit(0, 5), 1);
    cdbitmod(0, 5, 0);
    EXPECT_EQ(cdbit(0, 5), 0);
    EXPECT_EQ(cdbit(1, 5), 1);
}

TEST_F(CardMatchTest, SideSwitchesAndTheResult)
{
    // Both calls set cp from ct, the side whose turn it is: cpisme to that side, cpisenemy to the
    // other. ch and cl follow as the cursor rows of cp's hand and field, 3 and 2 for side 1, 0 and
    // 1 for side 0.
    ct_at_tcg = 1;
    EXPECT_FALSE(cpisme());
    EXPECT_EQ(cp_at_tcg, 1);
    EXPECT_EQ(ch_at_tcg, 3);
    EXPECT_EQ(cl_at_tcg, 2);
    EXPECT_TRUE(cpisenemy());
    EXPECT_EQ(cp_at_tcg, 0);
    EXPECT_EQ(ch_at_tcg, 0);
    EXPECT_EQ(cl_at_tcg, 1);
    cpflip();
    EXPECT_EQ(cp_at_tcg, 1);
    EXPECT_EQ(tp_at_tcg, 0);

    const struct
    {
        int life0, life1, result;
    } cases[] = {{5, 5, 0}, {0, 5, 1}, {5, 0, 2}, {0, 0, 2}, {-3, 4, 1}};
    // Result 1 means side 0 has lost and 2 that side 1 has. When both are at 0 the answer is 2, so
    // side 1's life decides first.
    for (const auto& c : cases)
    {
        cpdata_at_tcg(4, 0) = c.life0;
        cpdata_at_tcg(4, 1) = c.life1;
        EXPECT_EQ(gameover(), c.result) << c.life0 << " " << c.life1;
    }
}

TEST_F(CardMatchTest, WhatACardMayDo)
{
    const int fresh = creature(0, 0, tcg_zone_field, 2, 2);
    // An attack also ends with flag 0 set and cell 14 below 0. A creature in that state may not
    // attack but is still free to block.
    card_at_tcg(14, fresh) = -4;
    cdbitmod(0, fresh, 1);
    EXPECT_TRUE(cardcanblock(fresh));
    EXPECT_FALSE(cardcandeclareattack(fresh));

    const int ready = creature(1, 1, tcg_zone_field, 2, 2);
    // Cell 20 is the price of the skill. A price of 0 means there is no skill to use, however much
    // mana there is; otherwise mana equal to the price is enough.
    card_at_tcg(20, ready) = 0;
    cpdata_at_tcg(5, 1) = 9;
    EXPECT_FALSE(cardcanuseskill(ready));
    card_at_tcg(20, ready) = 3;
    cpdata_at_tcg(5, 1) = 3;
    EXPECT_TRUE(cardcanuseskill(ready));
    cpdata_at_tcg(5, 1) = 2;
    EXPECT_FALSE(cardcanuseskill(ready));
}

TEST_F(CardMatchTest, CardListsKeepSlotOrderForEqualTargets)
{
    for (int s : {3, 1, 2})
        creature(s, 0, tcg_zone_hand, 1, 1);
    // Cell 4, the target x, sorts the row. Slots 1 and 2 tie at 300 and stay in slot order, and -1
    // marks the end of the list.
    card_at_tcg(4, 3) = 100;
    card_at_tcg(4, 1) = 300;
    card_at_tcg(4, 2) = 300;
    makecardlist();
    ASSERT_EQ(clistmax_at_tcg(0), 3);
    EXPECT_EQ(clist_at_tcg(0, 0), 3);
    EXPECT_EQ(clist_at_tcg(1, 0), 1);
    EXPECT_EQ(clist_at_tcg(2, 0), 2);
    EXPECT_EQ(clist_at_tcg(3, 0), -1);
}

TEST_F(CardMatchTest, LandSpacing)
{
    // The values agree with 22 - count / 2 and a floor of 4: 20 lands give 22 - 10 = 12, while 60
    // would give -8 and so get 4.
    const std::pair<int, int> cases[] = {{0, 22}, {1, 22}, {20, 12}, {36, 4}, {60, 4}};
    for (const auto& [count, spacing] : cases)
        EXPECT_EQ(tcg_land_spacing(count), spacing) << count;
}

TEST_F(CardMatchTest, PuttingIsRefusedOnAFullFieldOrWithoutMana)
{
    const struct
    {
        // A field of 8 is full and answers -1, too little mana answers -3. A refusal costs nothing
        // and leaves the card in the hand; a success pays the cost, 9 - 3 = 6.
        int on_field, mana, cost, result, mana_left;
    } cases[] = {
        {8, 9, 3, -1, 9},
        {7, 9, 3, 1, 6},
        {0, 3, 3, 1, 0},
        {0, 2, 3, -3, 2},
    };
    for (const auto& c : cases)
    {
        tcg_reset_tables();
        for (int i = 0; i < c.on_field; ++i)
            creature(10 + i, 0, tcg_zone_field, 1, 1);
        const int card = creature(0, 0, tcg_zone_hand, 1, 1);
        card_at_tcg(10, card) = c.cost;
        cpdata_at_tcg(5, 0) = c.mana;
        makecardlist();
        EXPECT_EQ(putcard(card, 0), c.result) << c.on_field << " " << c.mana;
        EXPECT_EQ(cpdata_at_tcg(5, 0), c.mana_left) << c.on_field << " " << c.mana;
        EXPECT_EQ(card_at_tcg(0, card), c.result == 1 ? tcg_zone_field : tcg_zone_hand);
    }
}

TEST_F(CardMatchTest, SacrificeMakesALandOfTheCardsDomain)
{
    randomize(7);
    const int card = creature(4, 0, tcg_zone_hand, 1, 1);
    card_at_tcg(23, card) = 2;
    cpdata_at_tcg(5, 0) = 1;
    cpdata_at_tcg(6, 0) = 3;
    saccard(card, 0);
    // Each domain has two lands, starting at 500 + 2 * domain, so domain 2 gives 504 or 505 and
    // the random draw picks one. The slot is reused: the sacrificed card itself becomes the land.
    EXPECT_TRUE(card_at_tcg(18, card) == 504 || card_at_tcg(18, card) == 505);
    EXPECT_EQ(card_at_tcg(0, card), tcg_zone_land);
    EXPECT_EQ(card_at_tcg(1, card), 0);
    EXPECT_EQ(cpdata_at_tcg(5, 0), 2);
    EXPECT_EQ(cpdata_at_tcg(6, 0), 4);
    EXPECT_EQ(sac_at_tcg, 1);
    EXPECT_EQ(landsum_at_tcg(0), 1);
    EXPECT_EQ(landlist_at_tcg(0, 0), card);
    EXPECT_EQ(card_at_tcg(4, card), landix_at_tcg(0));
    EXPECT_EQ(helpmsg_at_tcg(0), i18n::s.get("core.tcg.sacrifice.you"));
}

TEST_F(CardMatchTest, AFourthGraveCardPushesTheOldestOut)
{
    for (int s = 0; s < 4; ++s)
    {
        creature(s, 1, tcg_zone_hand, 1, 1);
        gravecard(s);
    }
    // The list shows three cards at most, so slot 0 drops out and slot 1 moves to the front. Slot
    // 0 still counts as a grave card, and cell 8 goes on counting to 4.
    EXPECT_EQ(gravesum_at_tcg(1), 3);
    EXPECT_EQ(gravelist_at_tcg(0, 1), 1);
    EXPECT_EQ(gravelist_at_tcg(2, 1), 3);
    EXPECT_EQ(card_at_tcg(0, 0), tcg_zone_grave);
    EXPECT_EQ(cpdata_at_tcg(8, 1), 4);
}

TEST_F(CardMatchTest, AttacksAgainstLifeAndBlockers)
{
    // Unblocked: life never goes below 0.
    const int attacker = creature(0, 0, tcg_zone_field, 5, 4);
    // Attack 5 against life 3 would give -2; the life must stop at 0.
    cpdata_at_tcg(4, 1) = 3;
    attacktarget_at_tcg = -1;
    // The action is only queued here, with -1 for no target; actionproc carries it out, including
    // the defender's choice of a blocker.
    tcg_push_action(attacker, -1);
    // Side 1 has no field: the AI answers without a blocker.
    actionproc();
    EXPECT_EQ(cpdata_at_tcg(4, 1), 0);
    EXPECT_EQ(card_at_tcg(14, attacker), -1);
    EXPECT_EQ(cdbit(0, attacker), 1);

    // Blocked: a 2/2 blocker dies and still hits a 3/4 attacker for 2.
    tcg_reset_tables();
    cp_at_tcg = 0;
    const int big = creature(0, 0, tcg_zone_field, 3, 4);
    const int small = creature(40, 1, tcg_zone_field, 2, 2);
    cpdata_at_tcg(4, 0) = 10;
    cpdata_at_tcg(4, 1) = 10;
    makecardlist();
    // The blocker's random score is the first draw: take a seed where it is
    // above 0 (a score of 0 means no block).
    int seed = 0;
    for (randomize(seed); rnd(40) == 0; randomize(++seed))
    {
    }
    // The loop's own test used up the first draw, so the seed is set again to let the AI meet that
    // same number.
    randomize(seed);
    tcg_push_action(big, -1);
    actionproc();
    EXPECT_EQ(card_at_tcg(0, small), tcg_zone_grave);
    // The attacker had 4 hp and took the blocker's 2. The life of side 1 stays at 10, as a blocked
    // attack does not reach it.
    EXPECT_EQ(card_at_tcg(12, big), 2);
    EXPECT_EQ(cpdata_at_tcg(4, 1), 10);
    EXPECT_EQ(cp_at_tcg, 0);
}

TEST_F(CardMatchTest, MoreDomainsMeanLessLifeAndFewerCards)
{
    // Life agrees with 40 - 5 * domains, and the hand with 8 - domains but no more than 6: 3
    // domains give 25 life and 5 cards.
    const struct
    {
        int domains, life, hand;
    } cases[] = {{2, 30, 6}, {3, 25, 5}, {4, 20, 4}, {5, 15, 3}};
    for (const auto& c : cases)
    {
        tcg_reset_tables();
        for (int d = 0; d < c.domains; ++d)
        {
            place(d, 28, 0, tcg_zone_deck);
            // Card 28 has domain 3 in each slot, so the domain cell is overwritten to make the
            // domains differ.
            card_at_tcg(23, d) = d;
        }
        place(40, 28, 1, tcg_zone_deck);
        calcdomain();
        EXPECT_EQ(cpdata_at_tcg(9, 0), c.domains);
        EXPECT_EQ(cpdata_at_tcg(4, 0), c.life) << c.domains;
        EXPECT_EQ(tcg_start_hand_size(c.domains), c.hand) << c.domains;
        // Side 1's count is its own.
        EXPECT_EQ(cpdata_at_tcg(9, 1), 1);
    }
}

TEST_F(CardMatchTest, AiScoresPutOptions)
{
    cpdata_at_tcg(6, 0) = 4;
    const struct
    {
        // A creature scores 20 less the distance between its cost and the maximum mana of 4: cost
        // 2 gives 18 and cost 7 gives 17. The spell with skill 2 falls from 40 to -20 as the hand
        // grows from 3 to 6 cards.
        int type, cost, skill, hand, score;
    } cases[] = {
        {10, 4, 0, 3, 20}, {10, 2, 0, 3, 18}, {10, 7, 0, 3, 17}, {30, 0, 0, 3, 10},
        {20, 3, 3, 3, 10}, {20, 3, 2, 3, 40}, {20, 3, 2, 6, -20},
    };
    for (const auto& c : cases)
    {
        tcg_reset_tables();
        for (int i = 0; i < c.hand; ++i)
            creature(10 + i, 0, tcg_zone_hand, 1, 1);
        cpdata_at_tcg(6, 0) = 4;
        // Slot 10, the first card of the hand, is turned into the card to be scored; the others
        // only fill the hand.
        card_at_tcg(9, 10) = c.type;
        card_at_tcg(10, 10) = c.cost;
        card_at_tcg(13, 10) = c.skill;
        makecardlist();
        EXPECT_EQ(tcg_ai_put_score(10), c.score) << c.type << " " << c.cost << " " << c.skill;
    }
}

TEST_F(CardMatchTest, FieldRowPutsCreaturesBeforeSpells)
{
    for (int s = 0; s < 3; ++s)
        creature(s, 0, tcg_zone_field, 1, 1);
    place(3, 508, 0, tcg_zone_field);
    for (int s = 0; s < 4; ++s)
        card_at_tcg(4, s) = s * 80;
    makecardlist();
    const int fresh = creature(5, 0, tcg_zone_hand, 1, 1);
    // The new creature takes the place after the three creatures, index 3, and the spell moves
    // from there to index 4. Places are 80 apart, starting at basex_at_tcg + 266.
    cardpos(0, fresh);
    EXPECT_EQ(card_at_tcg(4, 0), basex_at_tcg + 266);
    EXPECT_EQ(card_at_tcg(4, fresh), basex_at_tcg + 266 + 3 * 80);
    EXPECT_EQ(card_at_tcg(4, 3), basex_at_tcg + 266 + 4 * 80);
    EXPECT_EQ(card_at_tcg(5, fresh), spotiy_at_tcg(0));
}

TEST_F(CardMatchTest, SeededAiMatchesEnd)
{
    for (int seed : {1, 2, 3})
    {
        // Two players of the AI: the match waits many frames and reads no
        // key.
        screen.restart(100'000);
        randomize(seed);
        const int result = tcgmain();
        EXPECT_TRUE(result == 1 || result == 2) << seed;
        // A later turn than the first shows that the match was really played and not decided at
        // the start.
        EXPECT_GT(turn_at_tcg, 1) << seed;
    }
}

TEST_F(CardMatchTest, AnEighthCardDiscardsTheOldestAndAnEmptyDeckLoses)
{
    for (int s = 0; s < 8; ++s)
        creature(s, 0, tcg_zone_deck, 1, 1);
    cpdata_at_tcg(4, 0) = 10;
    for (int i = 0; i < 7; ++i)
        getrandomcard(0);
    makecardlist();
    // Cards are drawn at random, so the oldest one has to be read from the list and not taken as
    // slot 0.
    const int first = clist_at_tcg(0, 0);
    const int second = clist_at_tcg(1, 0);
    getrandomcard(0);
    EXPECT_EQ(card_at_tcg(0, first), tcg_zone_grave);
    EXPECT_EQ(clistmax_at_tcg(0), 7);
    EXPECT_EQ(clist_at_tcg(0, 0), second);
    EXPECT_EQ(card_at_tcg(4, second), holderix_at_tcg(0));
    EXPECT_EQ(cpdata_at_tcg(4, 0), 10);
    // Eight draws have emptied the deck, so this ninth one finds no card and costs side 0 its
    // whole life.
    getrandomcard(0);
    EXPECT_EQ(cpdata_at_tcg(4, 0), 0);
}

class CardMatchWithoutNamesTest : public quarn::testing::StoreTest
{
protected:
    quarn_test::ScreenFixture screen;
};

TEST_F(CardMatchWithoutNamesTest, NoMatchStartsWhenNoCardHasACost)
{
    // No mod gives the cards names, so every id keeps cost 0.
    i18n::s.init();
    // 0 stands for no match at all, apart from the results 1 and 2 of a finished one.
    EXPECT_EQ(tcgmain(), 0);
}

} // namespace

namespace
{

using StopKeyTest = quarn_tcg_test::CardTableTest;

TEST_F(StopKeyTest, AKeyPressedWhileTheTableAnimatesMakesSideZeroLose)
{
    // One click of the mouse, long before the end: the button goes down
    // at the table's 40th frame and up at the next one.
    int frames = 0;
    screen.on_await = [&frames] {
        ++frames;
        if (frames != 40 && frames != 41)
            return;
        // The click goes through the SDL event queue and the application's own handler, so the
        // match meets it as real input. Press and release fall on separate frames, which lets the
        // table see the button down in between.
        SDL_Event event{};
        event.button = quarn_test::mouse_button_event(SDL_BUTTON_LEFT, frames == 40, 10, 10);
        SDL_PushEvent(&event);
        snail::Application::instance().proc_event();
    };
    randomize(7);
    EXPECT_EQ(tcgmain(), 1);
    EXPECT_EQ(cpdata_at_tcg(4, 0), 0);
    // Side 1 still has life, so the result comes from the click and not from a game played to its
    // end. The stop flag must be back at 0 afterwards.
    EXPECT_GT(cpdata_at_tcg(4, 1), 0);
    EXPECT_EQ(stopkey_at_tcg, 0);
}

} // namespace
