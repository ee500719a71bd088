/*
 * Runs a card match on the shared tables of match_state.hpp. tcgmain deals the decks and hands,
 * then alternates the sides (refresh, draw a card, act) until gameover() reports a side without
 * life. Putting or sacrificing a card changes its zone at once, while attacks and skills are
 * pushed on the action stack and settled by actionproc from the top down. actionproc can call
 * tcg_proc_ai again to choose a blocker, so the two share attacktarget_at_tcg, spellused_at_tcg
 * and the current side. After a zone change makecardlist() has to run before the AI reads the card
 * lists again.
 */
#include "game/tcg/rules.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/draw/draw.hpp"
#include "game/tcg/action_prompt.hpp"
#include "game/tcg/battle_screen.hpp"
#include "game/tcg/deck_editor.hpp"
#include "game/tcg/card_info.hpp"
#include "game/tcg/match_state.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

// Cleared at the start of tcgmain and again when tcg_proc_ai acts on it, so one key press counts
// once.
int stopkey_at_tcg = 0;

namespace
{

// Card types as column 9 of a slot holds them.
constexpr int tcg_rules_creature = 10;
constexpr int tcg_rules_spell = 20;
constexpr int tcg_rules_land = 30;
// A match ends by damage or empty decks long before this; the bound only
// guards against a rule change that would let both sides stall.
constexpr int tcg_rules_turn_limit = 1000;

// Speaks only to the side a user plays. tcgmain sets player_at_tcg to -1, which no side equals, so
// refusals there stay silent.
void tcg_rules_refuse(int side, const char* key)
{
    if (side != player_at_tcg)
        return;
    snd("core.fail1");
    helpmsg_at_tcg(0) = i18n::s.get(key);
}

// Moves the hand cards to the right of the slot 80 pixels to the left. Their order is judged by
// the current x in column 2 while the shift goes to the target x in column 4, so the slot must
// still stand at its hand position when this runs.
void tcg_rules_close_hand(int slot, int side)
{
    for (int s = 0; s < maxcard_at_tcg; ++s)
        if (s != slot && card_at_tcg(1, s) == side && card_at_tcg(0, s) == tcg_zone_hand
            && card_at_tcg(2, s) > card_at_tcg(2, slot))
            card_at_tcg(4, s) -= 80;
}

// The number of lands is both the list index and the offset of the new one, so it is read before
// it is raised: with two lands present the card becomes entry 2, heads for landix + 2 *
// tcg_land_spacing(2), and the sum becomes 3.
void tcg_rules_to_land_row(int slot, int side)
{
    cdbitmod(1, slot, 1);
    const int count = landsum_at_tcg(side);
    card_at_tcg(4, slot) = landix_at_tcg(side) + count * tcg_land_spacing(count);
    card_at_tcg(5, slot) = landiy_at_tcg(side);
    landlist_at_tcg(count, side) = slot;
    landsum_at_tcg(side) = count + 1;
    tcgdraw();
    makecardlist();
    card_at_tcg(0, slot) = tcg_zone_land;
    makecardlist();
    tcg_update_mana();
}

// Starts the vanishing and draws it while the card is still in its zone; the callers move it to
// the grave with gravecard only afterwards.
void tcg_rules_vanish(int slot)
{
    card_at_tcg(6, slot) = 2;
    card_at_tcg(7, slot) = 18;
    tcgdraw();
}

void tcg_rules_draw_and_wait()
{
    tcgdraw();
    ui::platform().await(50);
}

} // namespace

// Returns 1 when the card was put, -1 when the side already has eight cards on the field and -3
// when the mana is short; the refusals come before any card or mana is touched. The field limit is
// tested for lands too, although they go to the land row.
int putcard(int slot, int side)
{
    if (getspotsum(side) > 7)
    {
        tcg_rules_refuse(side, "core.tcg.put.field_full");
        return -1;
    }
    if (cpdata_at_tcg(5, side) < card_at_tcg(10, slot))
    {
        tcg_rules_refuse(side, "core.tcg.put.not_enough_mana");
        return -3;
    }
    cpdata_at_tcg(5, side) -= card_at_tcg(10, slot);
    card_at_tcg(5, slot) += side == 0 ? -25 : 25;
    tcgdraw();
    tcg_rules_close_hand(slot, side);
    if (card_at_tcg(9, slot) == tcg_rules_land)
    {
        tcg_rules_to_land_row(slot, side);
        return 1;
    }
    card_at_tcg(0, slot) = tcg_zone_field;
    // Face down for the drawing below and face up after the sound, so the card is seen turning
    // over.
    cdbitmod(1, slot, 0);
    // State -4 marks a card put this turn and bit 0 exhausts it; tcgmain clears both when the
    // side's next turn begins.
    card_at_tcg(14, slot) = -4;
    cdbitmod(0, slot, 1);
    cardpos(side, slot);
    tcgdraw();
    makecardlist();
    snd("core.card1");
    cdbitmod(1, slot, 1);
    tcgdraw();
    return 1;
}

// Turns a hand card into a land. Maximum and current mana both rise by one, so the gain can be
// spent in the same turn. tcg_try_sacrifice reads sac_at_tcg to keep the AI to one sacrifice a
// turn.
void saccard(int slot, int side)
{
    snd("core.feat");
    ++sac_at_tcg;
    helpmsg_at_tcg(0) = i18n::s.get(side == 0 ? "core.tcg.sacrifice.you" : "core.tcg.sacrifice.opponent");
    tcg_rules_close_hand(slot, side);
    ++cpdata_at_tcg(6, side);
    ++cpdata_at_tcg(5, side);
    // Column 23 of the old card picks the land and is read before create_card refills the slot: a
    // 3 there gives id 506 or 507. The side and position cells survive, so the slot can go
    // straight to the land row.
    create_card(slot, 500 + 2 * card_at_tcg(23, slot) + rnd(2));
    tcg_rules_to_land_row(slot, side);
    efllistadd(2, 1, card_at_tcg(2, slot), card_at_tcg(3, slot), cpx_at_tcg(side), cpy_at_tcg(side));
}

// For a field card the neighbours to its right close the gap by 80 pixels. A hand card skips this
// step, as delbottomcard has already shifted the hand.
void gravecard(int slot)
{
    const int owner = card_at_tcg(1, slot);
    if (card_at_tcg(0, slot) == tcg_zone_field)
    {
        for (int s = 0; s < maxcard_at_tcg; ++s)
            if (s != slot && card_at_tcg(1, s) == owner && card_at_tcg(0, s) == tcg_zone_field
                && card_at_tcg(2, s) > card_at_tcg(2, slot))
                card_at_tcg(4, s) -= 80;
    }
    card_at_tcg(0, slot) = tcg_zone_grave;
    ++cpdata_at_tcg(8, owner);
    if (gravesum_at_tcg(owner) < 3)
    {
        gravelist_at_tcg(gravesum_at_tcg(owner), owner) = slot;
        ++gravesum_at_tcg(owner);
    }
    else
    {
        // The list keeps the last three graves, oldest first, while column 8 of the side counts
        // them all: slots 5, 9, 12 followed by 20 become 9, 12, 20.
        gravelist_at_tcg(0, owner) = gravelist_at_tcg(1, owner);
        gravelist_at_tcg(1, owner) = gravelist_at_tcg(2, owner);
        gravelist_at_tcg(2, owner) = slot;
    }
    makecardlist();
    cardpos(owner, -1);
    tcg_update_mana();
}

// Hit points stop at 0, so 5 damage to a card with 3 leaves 0, and a card at 0 goes to the grave
// within this call.
void dmgcard(int slot, int damage)
{
    if (damage > 0)
        snd("core.atk1");
    efllistadd(1, -damage, card_at_tcg(2, slot), card_at_tcg(3, slot), 0, 0);
    card_at_tcg(12, slot) = std::max(card_at_tcg(12, slot) - damage, 0);
    if (card_at_tcg(12, slot) == 0)
    {
        tcg_rules_vanish(slot);
        gravecard(slot);
    }
}

// Only lowers the side's life, never below 0; the match ends where a caller next asks gameover().
void dmgplayer(int side, int damage)
{
    if (damage > 0)
        snd("core.atk1");
    efllistadd(1, -damage, cpx_at_tcg(side), cpy_at_tcg(side), 0, 0);
    cpdata_at_tcg(4, side) = std::max(cpdata_at_tcg(4, side) - damage, 0);
}

// The current side is stored with the action because it may have changed by the time actionproc
// takes the entry off the stack.
void tcg_push_action(int slot, int code)
{
    cardstack_at_tcg(0, stack_at_tcg) = slot;
    cardstack_at_tcg(1, stack_at_tcg) = code;
    cardstack_at_tcg(2, stack_at_tcg) = cp_at_tcg;
    ++stack_at_tcg;
}

// An attack on top of the stack stays there while the other side may answer, and is popped and
// resolved afterwards. A spell pushed as the answer lies above the attack, so it resolves first.
void actionproc()
{
    spellused_at_tcg = 0;
    while (stack_at_tcg > 0)
    {
        const int top = stack_at_tcg - 1;
        const int a = cardstack_at_tcg(0, top);
        // spellused_at_tcg stays 1 after an answering spell, so the attack resolves when it is
        // back on top instead of stepping forward and asking for an answer a second time.
        if (spellused_at_tcg == 0 && cardstack_at_tcg(1, top) == -1)
        {
            card_at_tcg(5, a) += cp_at_tcg == 0 ? -25 : 25;
            card_at_tcg(14, a) = -1;
            cdbitmod(0, a, 1);
            tcgdraw();
            // -1 means no blocker, and the attack then hits the side itself; a blocking choice
            // replaces it with the blocker's slot.
            attacktarget_at_tcg = -1;
            cpisenemy();
            chainmode_at_tcg = 1;
            if (cp_at_tcg == player_at_tcg)
            {
                cs_at_tcg = -1;
                for (int k = 0; k < clistmax_at_tcg(cl_at_tcg); ++k)
                {
                    const int s = clist_at_tcg(k, cl_at_tcg);
                    // The cursor starts on the first card that is ready, or that is exhausted but
                    // still in the just-put state -4.
                    if (cdbit(0, s) == 0 || card_at_tcg(14, s) == -4)
                    {
                        cs_at_tcg = k;
                        break;
                    }
                }
                selectmode_at_tcg = 1;
                tcg_prompt_action();
                selectmode_at_tcg = -1;
            }
            else
            {
                // With this flag set the AI lists only blockers and leaves its choice in
                // attacktarget_at_tcg instead of pushing an action.
                aiblock_at_tcg = 1;
                tcg_proc_ai();
                aiblock_at_tcg = 0;
            }
            chainmode_at_tcg = 0;
            if (spellused_at_tcg == 1)
                continue;
        }
        const int owner_side = cardstack_at_tcg(2, top);
        int act = cardstack_at_tcg(1, top);
        --stack_at_tcg;
        // The answer may have left the other side current, but the action has to run for the side
        // that pushed it.
        if (owner_side != cp_at_tcg)
            cpflip();
        // Code -3 stands for the card's own skill, taken from column 13: a card with skill 2 goes
        // on to draw two cards below.
        if (act == -3)
        {
            act = card_at_tcg(13, a);
            card_at_tcg(14, a) = -3;
        }
        // A card that has left the field since its action was pushed loses that action.
        if (card_at_tcg(0, a) != tcg_zone_field)
            continue;
        if (act == 0 || act == 1)
        {
            deckmode_at_tcg(0) = act == 0 ? 2 : 1;
            if (act == 1)
                deckrefn_at_tcg = cardn_at_tcg(0, a);
            tcg_draw_menu();
        }
        else if (act == 2)
        {
            getrandomcard(owner_side);
            tcgdraw();
            getrandomcard(owner_side);
            tcgdraw();
        }
        else if (act == -1)
        {
            const int b = attacktarget_at_tcg;
            // The reverse of the attacker's first step: side 0 moved up by 25, so 25 brings it
            // back, and the same value moves the blocker towards it.
            const int step = cp_at_tcg == 0 ? 25 : -25;
            if (b == -1)
            {
                dmgplayer(tp_at_tcg, card_at_tcg(11, a));
            }
            else
            {
                card_at_tcg(14, b) = -2;
                cdbitmod(0, b, 1);
                card_at_tcg(5, b) += step;
                tcgdraw();
                // Both blows land even when the first one kills, since the blocker's attack is
                // still read from its slot after gravecard.
                dmgcard(b, card_at_tcg(11, a));
                dmgcard(a, card_at_tcg(11, b));
                card_at_tcg(5, b) -= step;
            }
            card_at_tcg(5, a) += step;
            tcgdraw();
        }
        // A spell lies on the field only until its skill has resolved. The zone test keeps one
        // that has already left from being buried twice.
        if (card_at_tcg(9, a) == tcg_rules_spell && card_at_tcg(0, a) == tcg_zone_field)
        {
            tcg_rules_vanish(a);
            gravecard(a);
        }
    }
    stack_at_tcg = 0;
}

// Side 0 gets slots 0 to 29 and side 1 slots 40 to 69; the ten slots after each block stay out of
// the decks.
bool tcg_deal_cards()
{
    std::array<bool, 1000> payable{};
    bool any_payable = false;
    for (int id = 0; id < 1000; ++id)
    {
        CardInfo info;
        info.names.resize(1);
        card_ref(id, info);
        payable[static_cast<std::size_t>(id)] = info.cost > 0;
        any_payable = any_payable || info.cost > 0;
    }
    // Without a single card that has a cost the redraws below would never
    // end.
    if (!any_payable)
    {
        log::warn("tcg") << "No card id from 0 to 999 has a cost; no match starts";
        return false;
    }
    // Each slot draws ids from 0 to 999 until one has a cost, so a seeded
    // match deals the same cards from the same draws.
    for (int side = 0; side < 2; ++side)
    {
        for (int b = 0; b < 30; ++b)
        {
            const int slot = 40 * side + b;
            int id = rnd(1000);
            while (!payable[static_cast<std::size_t>(id)])
                id = rnd(1000);
            create_card(slot, id);
            card_at_tcg(0, slot) = tcg_zone_deck;
            card_at_tcg(1, slot) = side;
        }
    }
    return true;
}

// Drawing from an empty deck sets the side's life to 0, so the next gameover() ends the match. The
// hand is counted before the card joins it, which gives its place: with three cards held it starts
// at the deck and heads for holderix + 240.
void getrandomcard(int side)
{
    if (getdecksum(side) == 0)
    {
        cpdata_at_tcg(4, side) = 0;
        return;
    }
    const int n = getholdersum(side);
    // Slots are drawn over the whole table until one holds a card of the
    // side's deck; there is one, so the draws end.
    int slot = rnd(maxcard_at_tcg);
    while (card_at_tcg(0, slot) != tcg_zone_deck || card_at_tcg(1, slot) != side)
        slot = rnd(maxcard_at_tcg);
    card_at_tcg(0, slot) = tcg_zone_hand;
    card_at_tcg(1, slot) = side;
    card_at_tcg(2, slot) = deckix_at_tcg(side);
    card_at_tcg(3, slot) = deckiy_at_tcg(side);
    card_at_tcg(4, slot) = holderix_at_tcg(side) + 80 * n;
    card_at_tcg(5, slot) = holderiy_at_tcg(side);
    card_at_tcg(6, slot) = 0;
    card_at_tcg(7, slot) = 0;
    card_at_tcg(12, slot) = card_at_tcg(16, slot);
    --cpdata_at_tcg(7, side);
    cdbitmod(1, slot, side == 0 ? 1 : 0);
    // An eighth card pushes the leftmost one out, which brings the hand back to seven.
    if (getholdersum(side) > 7)
        delbottomcard(side);
    makecardlist();
}

// Shifts the whole hand by 80 pixels and buries the card that ends up left of holderix. A first
// card at holderix lands at holderix - 80, while the second arrives exactly at holderix and stays.
void delbottomcard(int side)
{
    int oldest = -1;
    for (int s = 0; s < maxcard_at_tcg; ++s)
    {
        if (card_at_tcg(0, s) != tcg_zone_hand || card_at_tcg(1, s) != side)
            continue;
        card_at_tcg(4, s) -= 80;
        if (card_at_tcg(4, s) < holderix_at_tcg(side))
            oldest = s;
    }
    if (oldest == -1)
        return;
    tcg_rules_vanish(oldest);
    gravecard(oldest);
}

// Up to two domains give 6 cards, three give 5, four give 4, and five or more give 3.
int tcg_start_hand_size(int domains)
{
    return 6 - (domains > 2) - (domains > 3) - (domains > 4);
}

int tcgmain()
{
    // Has to precede tcginit(), which sizes the tables by it; the dealing uses slots up to 69.
    maxcard_at_tcg = 80;
    tcginit();
    stopkey_at_tcg = 0;
    for (int a = 0; a < 2; ++a)
    {
        cpx_at_tcg(a) = basex_at_tcg + 23;
        cpy_at_tcg(a) = basey_at_tcg + 236 - 120 * a;
        cpdata_at_tcg(8, a) = 0;
        // Matches the 30 cards dealt to each side below; getrandomcard counts it down.
        cpdata_at_tcg(7, a) = 30;
    }
    if (!tcg_deal_cards())
        return 0;
    // Needs the dealt cards to count their domains, and has to come before the hands, whose size
    // depends on that count in column 9.
    calcdomain();
    for (int a = 0; a < 2; ++a)
    {
        const int n = tcg_start_hand_size(cpdata_at_tcg(9, a));
        cp_at_tcg = a;
        for (int i = 0; i < n; ++i)
            getrandomcard(a);
    }
    ct_at_tcg = 0;
    player_at_tcg = -1;
    while (true)
    {
        const int s = ct_at_tcg;
        cp_at_tcg = s;
        tp_at_tcg = 1 - s;
        // Rows of clist_at_tcg for the current side: the hands are rows 0 and 3, the fields rows 1
        // and 2.
        ch_at_tcg = 3 * s;
        cl_at_tcg = s + 1;
        phase_at_tcg = 0;
        ++turn_at_tcg;
        tcg_rules_draw_and_wait();
        sac_at_tcg = 0;
        cpdata_at_tcg(5, s) = cpdata_at_tcg(6, s);
        for (int c = 0; c < maxcard_at_tcg; ++c)
        {
            if (card_at_tcg(1, c) != s || card_at_tcg(0, c) != tcg_zone_field)
                continue;
            // Readies the side's field cards: the state of the last turn and the exhaustion go,
            // and hit points return to the full value in column 16.
            card_at_tcg(14, c) = 0;
            card_at_tcg(12, c) = card_at_tcg(16, c);
            cdbitmod(0, c, 0);
        }
        if (gameover() != 0)
            break;
        if (turn_at_tcg > tcg_rules_turn_limit)
        {
            log::warn("tcg") << "The match reached " << tcg_rules_turn_limit << " turns; side 0 loses";
            // Makes gameover() return 1, so a stalled match still has a result.
            cpdata_at_tcg(4, 0) = 0;
            break;
        }
        phase_at_tcg = 1;
        tcg_rules_draw_and_wait();
        getrandomcard(s);
        tcgdraw();
        if (gameover() != 0)
            break;
        phase_at_tcg = 2;
        tcg_rules_draw_and_wait();
        if (s == player_at_tcg)
        {
            selectmode_at_tcg = 0;
            tcg_prompt_action();
        }
        else
        {
            selectmode_at_tcg = -1;
            tcg_proc_ai();
        }
        if (gameover() != 0)
            break;
        phase_at_tcg = 3;
        selectmode_at_tcg = cp_at_tcg == player_at_tcg ? 0 : -1;
        for (int i = 0; i < 5; ++i)
            tcgdraw();
        ct_at_tcg = 1 - ct_at_tcg;
    }
    return gameover();
}

// Higher scores are tried first. A card that draws two cards is worth more the emptier the hand:
// 60 with two cards held, 0 with five, which keeps the AI from putting it. A creature is best when
// its cost is near the maximum mana: cost 4 at maximum 6 scores 18.
int tcg_ai_put_score(int slot)
{
    if (card_at_tcg(13, slot) == 2)
        return (5 - clistmax_at_tcg(ch_at_tcg)) * 20;
    if (card_at_tcg(9, slot) == tcg_rules_creature)
        return 20 - std::abs(cpdata_at_tcg(6, cp_at_tcg) - card_at_tcg(10, slot));
    return 10;
}

// Outside blocking, hand cards are listed even when they cost too much, since tcg_proc_ai may
// answer such an option with a sacrifice.
void tcg_proc_ai_elist()
{
    emax_at_tcg = 0;
    auto add = [](int score, int slot, int code) {
        elist_at_tcg(0, emax_at_tcg) = score;
        elist_at_tcg(1, emax_at_tcg) = slot;
        elist_at_tcg(2, emax_at_tcg) = code;
        ++emax_at_tcg;
    };
    if (aiblock_at_tcg != 1)
        for (int k = 0; k < clistmax_at_tcg(ch_at_tcg); ++k)
            add(tcg_ai_put_score(clist_at_tcg(k, ch_at_tcg)), clist_at_tcg(k, ch_at_tcg), -5);
    for (int k = 0; k < clistmax_at_tcg(cl_at_tcg); ++k)
    {
        const int slot = clist_at_tcg(k, cl_at_tcg);
        // Rolled before the tests, so the number of random draws does not depend on which cards
        // may act. A 0 leaves the card idle, because tcg_proc_ai stops at scores of 0.
        const int score = rnd(40);
        if (aiblock_at_tcg != 1 && cardcandeclareattack(slot))
            add(score, slot, -1);
        else if (aiblock_at_tcg == 1 && cardcanblock(slot))
            add(score, slot, -2);
    }
    struct Option
    {
        int score, slot, code;
    };
    std::vector<Option> options;
    for (int e = 0; e < emax_at_tcg; ++e)
        options.push_back({elist_at_tcg(0, e), elist_at_tcg(1, e), elist_at_tcg(2, e)});
    // A stable sort keeps equal scores in the order they were listed, so the same rolls give the
    // same choices.
    std::stable_sort(options.begin(), options.end(), [](const Option& l, const Option& r) {
        return l.score > r.score;
    });
    for (int e = 0; e < emax_at_tcg; ++e)
    {
        elist_at_tcg(0, e) = options[e].score;
        elist_at_tcg(1, e) = options[e].slot;
        elist_at_tcg(2, e) = options[e].code;
    }
}

int tcg_try_sacrifice()
{
    if (sac_at_tcg > 0)
        return 0;
    // A small hand is usually spared: at maximum mana 8 the limit is 8 / 4 + 1 = 3, and with three
    // cards or fewer only one roll in four goes on.
    if (clistmax_at_tcg(ch_at_tcg) <= cpdata_at_tcg(6, cp_at_tcg) / 4 + 1 && rnd(4) != 0)
        return 0;
    int chosen = -1;
    int lowest = 50;
    for (int e = 0; e < emax_at_tcg; ++e)
    {
        const int slot = elist_at_tcg(1, e);
        if (card_at_tcg(0, slot) != tcg_zone_hand || card_at_tcg(1, slot) != cp_at_tcg)
            continue;
        // The lowest score is given up, the first one on a tie. Drawing cards count as a flat 40,
        // above the 20 a creature can reach, so they tend to be kept.
        const int score = card_at_tcg(13, slot) == 2 ? 40 : elist_at_tcg(0, e);
        if (score < lowest)
        {
            lowest = score;
            chosen = slot;
        }
    }
    if (chosen == -1)
        return 0;
    saccard(chosen, cp_at_tcg);
    tcgdraw();
    return 1;
}

void tcg_proc_ai()
{
    // Two walks at most: a second one only after the sacrifice that ends
    // the first, and one sacrifice a turn.
    for (int walk = 0; walk < 2; ++walk)
    {
        spellused_at_tcg = 0;
        if (stopkey_at_tcg != 0 || tcg_stop_key_pressed())
        {
            stopkey_at_tcg = 0;
            cpdata_at_tcg(4, 0) = 0;
        }
        tcg_proc_ai_elist();
        const int side = cp_at_tcg;
        for (int e = 0; e < emax_at_tcg; ++e)
        {
            if (gameover() != 0 || elist_at_tcg(0, e) <= 0)
                break;
            const int slot = elist_at_tcg(1, e);
            const int code = elist_at_tcg(2, e);
            cc_at_tcg = slot;
            if (code == -5)
            {
                if (card_at_tcg(10, slot) <= cpdata_at_tcg(5, side))
                {
                    putcard(slot, side);
                    if (gameover() != 0)
                        return;
                    if (card_at_tcg(9, slot) != tcg_rules_spell)
                        return;
                    // The skill waits on the stack. During an answer the actionproc already
                    // running picks it up once this returns; otherwise it is resolved here.
                    tcg_push_action(slot, -3);
                    if (chainmode_at_tcg == 1)
                    {
                        spellused_at_tcg = 1;
                        return;
                    }
                    actionproc();
                    return;
                }
                if (tcg_try_sacrifice() == 1)
                    return;
            }
            else if (code == -1)
            {
                tcg_push_action(slot, -1);
                actionproc();
                // The attack's resolution may have switched the current side.
                if (cp_at_tcg != side)
                    cpflip();
            }
            else if (code == -2)
            {
                attacktarget_at_tcg = slot;
                return;
            }
        }
        if (aiblock_at_tcg == 1 || sac_at_tcg > 0)
            return;
        // The sacrifice adds one mana, which may pay for a card the first walk could not, hence
        // the second walk with a rebuilt list.
        if (tcg_try_sacrifice() == 0)
            return;
    }
}

bool tcg_stop_key_pressed()
{
    return stick(0) != 0;
}

} // namespace quarn
