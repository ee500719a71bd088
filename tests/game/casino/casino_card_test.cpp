/*
 * Checks the casino's card table through the shared cardcontrol state: scoring hands, dealing,
 * discarding, turning cards over and drawing the pile. The state is rebuilt in a fixed order, with
 * initcard for the deck, cardplayerinit for the seats and then cardplayeradd for a seat in use.
 * Some cases write ranks, owners or slots directly so that the hand is known, while others deal
 * with servecard and compare the state with the draw calls recorded by the screen.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "app/random.hpp"
#include "casino_fixture.hpp"

using namespace quarn;

namespace
{

using CardTableTest = quarn_casino_test::CasinoTest;

// Player 0 holds cards 0, 1, ... of the given ranks, in slot order.
void hold(std::initializer_list<int> ranks)
{
    initcard(60, 160, 0);
    cardplayerinit(1, 5);
    cardplayeradd(0, 220, 124);
    int k = 0;
    for (const int rank : ranks)
    {
        card_at_cardcontrol(card_rank, k) = rank;
        card_at_cardcontrol(card_owner, k) = 0;
        // A slot stores the card's index, not its rank, so slot k points at card k, whose rank was
        // set just above.
        cardplayer_at_cardcontrol(cardplayer_slot0 + k, 0) = k;
        ++k;
    }
}

std::string pile_counter(const quarn::ui::HeadlessPlatform& canvas)
{
    // The latest match counts, because the pile may have been drawn several times; with no match
    // the result is empty instead of a read from an empty list.
    const auto texts = canvas.with("bmes");
    return texts.empty() ? std::string{} : texts.back();
}

} // namespace

TEST_F(CardTableTest, HandsScoreAcesAsElevenUntilTheHandWouldBust)
{
    // 1, 1, 9 scores 11 + 1 + 9 = 21, as a second eleven would bust; in the last row the four tens
    // already bust, so the ace adds 1 and gives 41.
    const std::vector<std::pair<std::vector<int>, int>> cases{
        {{1, 13}, 21},
        {{1, 1}, 12},
        {{1, 1, 9}, 21},
        {{1, 6, 13}, 17},
        {{13, 12, 2}, 22},
        {{10, 11, 12, 13, 1}, 41},
    };
    for (const auto& [ranks, score] : cases)
    {
        initcard(60, 160, 0);
        cardplayerinit(1, 5);
        cardplayeradd(0, 220, 124);
        for (std::size_t k = 0; k < ranks.size(); ++k)
        {
            card_at_cardcontrol(card_rank, static_cast<int>(k)) = ranks[k];
            cardplayer_at_cardcontrol(cardplayer_slot0 + k, 0) = static_cast<int>(k);
        }
        EXPECT_EQ(cpscore(0), score) << ranks.size() << " cards, first " << ranks[0];
    }

    // After a discard the hand is scored up to its first empty slot.
    hold({13, 9, 5});
    // Card 1, the 9, leaves a gap between the 13 and the 5. Scoring and lastcard stop at the gap,
    // while cpcardnum still counts both cards.
    trashcard(1);
    EXPECT_EQ(cpscore(0), 10);
    EXPECT_EQ(cpcardnum(0), 2);
    EXPECT_EQ(lastcard(0), 0);
}

TEST_F(CardTableTest, AFreshDeckHoldsEveryCardOnceAndThePileCountsDownAsCardsAreServed)
{
    for (const int seed : {1, 2, 3})
    {
        randomize(seed);
        initcard(60, 160, 0);
        std::map<std::pair<int, int>, int> seen;
        for (int i = 0; i < 52; ++i)
        {
            ++seen[{card_at_cardcontrol(card_rank, i), card_at_cardcontrol(card_suit, i)}];
            EXPECT_EQ(card_at_cardcontrol(card_face_down, i), 1);
            EXPECT_EQ(card_at_cardcontrol(card_owner, i), -1);
        }
        ASSERT_EQ(seen.size(), 52u);
        for (const auto& [card, count] : seen)
        {
            EXPECT_GE(card.first, 1);
            EXPECT_LE(card.first, 13);
            EXPECT_EQ(count, 1);
        }
    }

    cardplayerinit(2, 5);
    cardplayeradd(0, 220, 124);
    cardplayeradd(1, 220, 240);
    screen->calls.clear();
    showcardpile();
    EXPECT_EQ(pile_counter(*screen), "bmes 68 230 [X 52] 240,240,240,255 10,10,10,255");
    // The pile shows as a stack of seven backs.
    EXPECT_EQ(screen->with("draw card_back").size(), 7u);

    EXPECT_EQ(servecard(1), 0);
    EXPECT_EQ(servecard(1), 1);
    EXPECT_EQ(pileremain(), 50);
    // The test does not call showcardpile again: serving redraws the counter itself, now 52 - 2 =
    // 50.
    EXPECT_EQ(pile_counter(*screen), "bmes 68 230 [X 50] 240,240,240,255 10,10,10,255");
    // A discarded card does not go back to the pile.
    trashcard(1);
    EXPECT_EQ(pileremain(), 50);
    // Card 2 fills slot 1, which the discard emptied.
    EXPECT_EQ(servecard(1), 2);

    // Served cards land face down in the player's next slot, 88 pixels on.
    EXPECT_EQ(card_at_cardcontrol(card_x, 2), 220 + 88);
    EXPECT_EQ(card_at_cardcontrol(card_y, 2), 240);
    // cpblackcard gives the index of a card still face down: 0 until that one is opened, then 2.
    EXPECT_EQ(cpblackcard(1), 0);
    opencard2(0, 0);
    EXPECT_EQ(card_at_cardcontrol(card_face_down, 0), 0);
    EXPECT_EQ(cpblackcard(1), 2);
    EXPECT_TRUE(screen->has("sound core.card1"));

    // With fewer than seven cards left the stack shrinks with them.
    while (pileremain() > 3)
        servecard(0);
    screen->calls.clear();
    showcardpile();
    EXPECT_EQ(screen->with("draw card_back").size(), 3u);
    EXPECT_EQ(pile_counter(*screen), "bmes 68 230 [X 3] 240,240,240,255 10,10,10,255");
}

TEST_F(CardTableTest, ServingFromAnEmptyPileGivesCardZeroAndChangesNothing)
{
    initcard(60, 160, 0);
    cardplayerinit(1, 10);
    cardplayeradd(0, 220, 124);
    for (int i = 0; i < 52; ++i)
        card_at_cardcontrol(card_owner, i) = 0;
    // Zero is also the index of a real card, so the empty hand is what shows that nothing was
    // served.
    EXPECT_EQ(servecard(0), 0);
    EXPECT_EQ(cpcardnum(0), 0);
}
