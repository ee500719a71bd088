/*
 * Keeps a 52-card deck, the hands dealt from it and their drawing and animation on the table. A
 * card is known by its index in the deck; its owner field says whether it is still in the pile,
 * and a player's slots list the cards held, with -1 for an empty slot. initcard(),
 * cardplayerinit() and cardplayeradd() must run in that order before cards are served. Serving,
 * opening and trashing change this state and animate at once, while the show functions redraw the
 * table from it.
 */
#include "game/casino/casino_card.hpp"

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/draw/draw.hpp"
#include "game/state/variables.hpp"
#include "ui/platform.hpp"

namespace quarn
{

// Indexed by field first, then by card.
quarn_vector2<int> card_at_cardcontrol;
// Indexed by field first, then by player: position fields, and card slots from cardplayer_slot0
// on.
quarn_vector2<int> cardplayer_at_cardcontrol;
int cardplayermax_at_cardcontrol = 0;
int cardholdermax_at_cardcontrol = 0;
int cardmax_at_cardcontrol = 0;
int pilex_at_cardcontrol = 0;
int piley_at_cardcontrol = 0;

namespace
{

// Pile position minus target position, set anew by each servecard() that finds a card.
int dx_at_cardcontrol = 0;
int dy_at_cardcontrol = 0;

constexpr int cardcontrol_deck_size = 52;
constexpr int cardcontrol_slot_step = 88;
constexpr int cardcontrol_card_w = 64;
constexpr int cardcontrol_card_h = 96;

// The character chip on a face-up card, by suit.
constexpr int cardcontrol_suit_chip[] = {168, 211, 241, 223};

// Returns a reference so that callers can assign the slot; it must not be kept across
// cardplayerinit(), which allocates the table again.
int& cardcontrol_slot(int player, int k)
{
    return cardplayer_at_cardcontrol(cardplayer_slot0 + k, player);
}

// Caps the configured holder count at the slots a player really has, so loops over holders stay
// inside the slot range.
int cardcontrol_holders()
{
    return cardholdermax_at_cardcontrol < cardplayer_slots ? cardholdermax_at_cardcontrol : cardplayer_slots;
}

void cardcontrol_show(int card)
{
    auto& cv = ui::platform();
    const int x = card_at_cardcontrol(card_x, card);
    const int y = card_at_cardcontrol(card_y, card);
    cv.gmode(2, 255);
    if (card_at_cardcontrol(card_face_down, card) == 1)
    {
        cv.draw("card_back", x, y);
        return;
    }
    cv.draw("card_front", x, y);
    const int suit = card_at_cardcontrol(card_suit, card);
    if (suit >= 0 && suit < 4)
    {
        if (const auto e = draw_get_rect_chara(cardcontrol_suit_chip[suit]))
        {
            // An entry without a frame width is drawn at its full width. The chip is centred on
            // the 64-pixel card (x + 32) and its lower edge rests at y + 88, whatever its height.
            const int w = e->frame_width > 0 ? e->frame_width : e->width;
            cv.gcopy(e->buffer, e->x, e->y, w, e->height, x + 32 - w / 2, y + 88 - e->height);
        }
    }
    cv.draw_indexed("card_suit", x + 8, y + 16, suit);
    // Ranks start at 1 and the image's cells at 0, so an ace uses cell 0.
    cv.draw_indexed("card_rank", x + 32, y + 16, card_at_cardcontrol(card_rank, card) - 1);
}

} // namespace



void initcard(int x, int y, int)
{
    pilex_at_cardcontrol = x;
    piley_at_cardcontrol = y;
    card_at_cardcontrol.allocate_and_clear(6, cardcontrol_deck_size + 1);
    cardmax_at_cardcontrol = cardcontrol_deck_size;
    for (int i = 0; i < cardcontrol_deck_size; ++i)
    {
        // Index 27, for example, becomes rank 2 (27 % 13 + 1) of suit 2 (27 / 13).
        card_at_cardcontrol(card_rank, i) = i % 13 + 1;
        card_at_cardcontrol(card_suit, i) = i / 13;
        card_at_cardcontrol(card_face_down, i) = 1;
        card_at_cardcontrol(card_owner, i) = -1;
    }
    // Shuffles by random swaps. Only rank and suit move, because the other fields set above are
    // equal for all cards; drawing a == b changes nothing.
    for (int n = 0; n < 200; ++n)
    {
        const int a = rnd(cardcontrol_deck_size);
        const int b = rnd(cardcontrol_deck_size);
        for (const int field : {card_rank, card_suit})
        {
            const int t = card_at_cardcontrol(field, a);
            card_at_cardcontrol(field, a) = card_at_cardcontrol(field, b);
            card_at_cardcontrol(field, b) = t;
        }
    }
}

void cardplayerinit(int players, int holders)
{
    cardplayer_at_cardcontrol.allocate_and_clear(100, static_cast<std::size_t>(players));
    cardplayermax_at_cardcontrol = players;
    cardholdermax_at_cardcontrol = holders;
}

void cardplayeradd(int player, int x, int y)
{
    cardplayer_at_cardcontrol(cardplayer_x, player) = x;
    cardplayer_at_cardcontrol(cardplayer_y, player) = y;
    // The cleared table holds zeros, and 0 is a valid card index, so empty slots have to be marked
    // with -1.
    for (int k = 0; k < cardplayer_slots; ++k)
        cardcontrol_slot(player, k) = -1;
}

// Takes the unowned card with the lowest index, puts it into the player's first empty slot and
// slides it there face down. With an empty pile it returns 0, which is also a real card's index,
// so check pileremain() beforehand where the pile may run out. The caller also keeps the hand size
// in bounds: with every slot taken, the last one is reused.
int servecard(int player)
{
    int card = -1;
    for (int i = 0; i < cardmax_at_cardcontrol; ++i)
    {
        if (card_at_cardcontrol(card_owner, i) == -1)
        {
            card = i;
            break;
        }
    }
    if (card == -1)
        return 0;
    int k = 0;
    while (k < cardplayer_slots - 1 && cardcontrol_slot(player, k) != -1)
        ++k;

    dx_at_cardcontrol =
        pilex_at_cardcontrol - (cardplayer_at_cardcontrol(cardplayer_x, player) + cardcontrol_slot_step * k);
    dy_at_cardcontrol = piley_at_cardcontrol - cardplayer_at_cardcontrol(cardplayer_y, player);
    // The owner is set before the animation because showcardpile(), called in every frame,
    // repositions cards that are still unowned.
    card_at_cardcontrol(card_owner, card) = player;
    cardcontrol_slot(player, k) = card;

    auto& cv = ui::platform();
    for (int f = 0; f < 10; ++f)
    {
        // Puts back the background saved under the previous position. This must come before the
        // next save, or the moving card would be copied into the scratch image.
        if (f > 0)
        {
            cv.gmode(0, 255);
            cv.draw("card_scratch", card_at_cardcontrol(card_x, card), card_at_cardcontrol(card_y, card));
        }
        if (f < 9)
        {
            card_at_cardcontrol(card_x, card) = pilex_at_cardcontrol - f * (dx_at_cardcontrol / 10);
            card_at_cardcontrol(card_y, card) = piley_at_cardcontrol - f * (dy_at_cardcontrol / 10);
        }
        else
        {
            // The last frame uses the full distance, since dx / 10 drops the remainder. From x 60
            // to 308, dx is -248 and a step is 24 pixels, so frame 8 is at 252 and this one lands
            // exactly on 308.
            card_at_cardcontrol(card_x, card) = pilex_at_cardcontrol - dx_at_cardcontrol;
            card_at_cardcontrol(card_y, card) = piley_at_cardcontrol - dy_at_cardcontrol;
        }
        cv.gmode(0, 255);
        cv.asset_copy_from(
            0,
            card_at_cardcontrol(card_x, card),
            card_at_cardcontrol(card_y, card),
            cardcontrol_card_w,
            cardcontrol_card_h,
            "card_scratch");
        cv.gsel(0);
        cv.gmode(2, 255);
        cardcontrol_show(card);
        showcardpile();
        cv.await(10);
        cv.redraw();
    }
    return card;
}

int opencard2(int card, int)
{
    auto& cv = ui::platform();
    snd("core.card1");
    const int x = card_at_cardcontrol(card_x, card);
    const int y = card_at_cardcontrol(card_y, card);
    // Draws the back at width w - 76, starting from the full 64 (140 - 76). The holder image is
    // drawn first in each frame to cover the previous one.
    for (int w = 140; w > 0; w -= 14)
    {
        cv.draw("card_pile", x - 8, y - 8);
        cv.gmode(2, 255);
        cv.draw_region_centered(
            "card_back", x + 32, y + 48, 0, 0, cardcontrol_card_w, cardcontrol_card_h, w - 76, cardcontrol_card_h);
        cv.await(10);
        cv.redraw();
    }
    // Cleared before the redraw, because cardcontrol_show() picks the front or the back by this
    // field.
    card_at_cardcontrol(card_face_down, card) = 0;
    cardcontrol_show(card);
    cv.redraw();
    return card;
}

// Shrinks and spins the card away, then empties its slot. The owner field stays set, so the card
// does not return to the pile. Unless it was the last in the hand, this leaves a gap at which
// cpscore() and lastcard() stop, until servecard() fills it.
int trashcard(int card)
{
    auto& cv = ui::platform();
    const int x = card_at_cardcontrol(card_x, card);
    const int y = card_at_cardcontrol(card_y, card);
    cv.gmode(2, 255);
    int w = cardcontrol_card_w;
    int h = cardcontrol_card_h;
    for (int k = 0;; ++k)
    {
        cv.draw("card_pile", x - 8, y - 8);
        // The holder is drawn before this test, so the final frame shows it empty. The width falls
        // from 64 by 3 and reaches 4 after 20 drawn frames.
        if (w <= 4)
            break;
        cv.draw_rotated("card_back", x + 32, y + 48, w, h, 0.015 * k * k);
        cv.await(10);
        cv.redraw();
        w -= 3;
        h -= 4;
    }
    cv.redraw();
    for (int player = 0; player < cardplayermax_at_cardcontrol; ++player)
    {
        for (int k = 0; k < cardcontrol_holders(); ++k)
        {
            if (cardcontrol_slot(player, k) == card)
                cardcontrol_slot(player, k) = -1;
        }
    }
    return card;
}

void showcardpile()
{
    auto& cv = ui::platform();
    cv.gmode(2, 255);
    cv.draw("card_pile", pilex_at_cardcontrol - 8, piley_at_cardcontrol - 8);
    int count = 0;
    for (int i = 0; i < cardmax_at_cardcontrol; ++i)
    {
        if (card_at_cardcontrol(card_owner, i) != -1)
            continue;
        ++count;
        // All remaining cards are counted, but only the first seven are placed and drawn, each one
        // pixel further up and left, to suggest a stack.
        if (count <= 7)
        {
            card_at_cardcontrol(card_x, i) = pilex_at_cardcontrol - count;
            card_at_cardcontrol(card_y, i) = piley_at_cardcontrol - count;
            cardcontrol_show(i);
        }
    }
    cv.font(16 - 2 * en, 1);
    bmes("X " + std::to_string(count),
         pilex_at_cardcontrol + 8,
         piley_at_cardcontrol + 70,
         {240, 240, 240, 255},
         {10, 10, 10, 255});
}

void showcardholder()
{
    auto& cv = ui::platform();
    cv.gmode(2, 255);
    for (int player = 0; player < cardplayermax_at_cardcontrol; ++player)
    {
        for (int k = 0; k < cardcontrol_holders(); ++k)
        {
            cv.draw(
                "card_pile",
                cardplayer_at_cardcontrol(cardplayer_x, player) + cardcontrol_slot_step * k - 8,
                cardplayer_at_cardcontrol(cardplayer_y, player) - 8);
        }
    }
}

void showcard()
{
    showcardpile();
    for (int i = 0; i < cardmax_at_cardcontrol; ++i)
    {
        // Trashed cards still have an owner and are drawn too. A replacement served into the same
        // slot has a higher index, so it is drawn later, at the same place.
        if (card_at_cardcontrol(card_owner, i) != -1)
            cardcontrol_show(i);
    }
}

// Scores the hand up to its first empty slot, face-down cards included. Aces start at 11, and each
// may drop to 1 while the total is over 21: two aces and a 9 make 31, then 21, and the second ace
// stays at 11.
int cpscore(int player)
{
    int total = 0;
    int aces = 0;
    for (int k = 0; k < cardcontrol_holders(); ++k)
    {
        const int card = cardcontrol_slot(player, k);
        if (card == -1)
            break;
        const int rank = card_at_cardcontrol(card_rank, card);
        if (rank == 1)
        {
            total += 11;
            ++aces;
        }
        else
        {
            total += rank > 10 ? 10 : rank;
        }
    }
    for (int n = 0; n < aces; ++n)
    {
        if (total > 21)
            total -= 10;
    }
    return total;
}

// An empty hand gives 0, which is also a valid card index, so call it only for a player who holds
// cards.
int lastcard(int player)
{
    int card = 0;
    for (int k = 0; k < cardplayer_slots; ++k)
    {
        if (cardcontrol_slot(player, k) == -1)
            break;
        card = cardcontrol_slot(player, k);
    }
    return card;
}

// Finds the first face-down card in slot order; 0 is returned when there is none, the same value
// as for card 0.
int cpblackcard(int player)
{
    for (int k = 0; k < cardplayer_slots; ++k)
    {
        const int card = cardcontrol_slot(player, k);
        if (card != -1 && card_at_cardcontrol(card_face_down, card) == 1)
            return card;
    }
    return 0;
}

// Counts filled slots even beyond a gap, unlike cpscore(), which stops there.
int cpcardnum(int player)
{
    int n = 0;
    for (int k = 0; k < cardcontrol_holders(); ++k)
    {
        if (cardcontrol_slot(player, k) != -1)
            ++n;
    }
    return n;
}

// Trashed cards keep their owner and so are not counted; only initcard() makes them available
// again.
int pileremain()
{
    int n = 0;
    for (int i = 0; i < cardmax_at_cardcontrol; ++i)
    {
        if (card_at_cardcontrol(card_owner, i) == -1)
            ++n;
    }
    return n;
}

} // namespace quarn
