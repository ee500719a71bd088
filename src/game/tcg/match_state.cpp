/*
 * Holds the tables of the card game and the basic questions asked of them. tcginit clears and
 * sizes the tables, create_card fills a slot from a card's definition, and the counting and
 * listing functions then find cards by scanning the slots for zone and side. The current side and
 * its list rows are shared state, changed by cpflip, cpisme and cpisenemy. maxcard_at_tcg must be
 * set before tcginit, as both the table sizes and the scans use it.
 */
#include "game/tcg/match_state.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "game/tcg/battle_screen.hpp"
#include "game/tcg/card_info.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"

namespace quarn
{

// Indexed by field, then slot. Fields set or read here: 0 zone, 1 side, 4 target x, 9 type, 10
// cost, 11 attack, 13 skill, 16 full hit points, 17 picture, 18 card id, 19 frame colour, 20 skill
// cost, 23 domain, 30 flag bits.
quarn_vector2<int> card_at_tcg;
quarn_vector2<std::string> cardn_at_tcg;
quarn_vector1<std::string> carddetailn_at_tcg;
// Indexed by field, then side: 4 life, 5 mana, 6 max mana, 9 number of domains.
quarn_vector2<int> cpdata_at_tcg;
// Indexed by position, then row: row 0 is side 0's hand, 1 its field, 2 side 1's field, 3 its
// hand. A -1 ends each row.
quarn_vector2<int> clist_at_tcg;
quarn_vector1<int> clistmax_at_tcg;
quarn_vector2<int> landlist_at_tcg;
quarn_vector1<int> landsum_at_tcg;
quarn_vector2<int> gravelist_at_tcg;
quarn_vector1<int> gravesum_at_tcg;
quarn_vector2<int> cardstack_at_tcg;
quarn_vector2<int> elist_at_tcg;
quarn_vector2<int> efllist_at_tcg;
quarn_vector1<std::string> helpmsg_at_tcg;
quarn_vector1<int> cpx_at_tcg, cpy_at_tcg, landix_at_tcg, landiy_at_tcg,
    graveix_at_tcg, graveiy_at_tcg, spotiy_at_tcg, holderix_at_tcg,
    holderiy_at_tcg, deckix_at_tcg, deckiy_at_tcg;

int maxcard_at_tcg = 80, ct_at_tcg = 0, cp_at_tcg = 0, tp_at_tcg = 1,
    ch_at_tcg = 0, cl_at_tcg = 1, player_at_tcg = -1, turn_at_tcg = 0,
    phase_at_tcg = 0, selectmode_at_tcg = -1, sac_at_tcg = 0,
    cardmode_at_tcg = 0, stack_at_tcg = 0, attacktarget_at_tcg = -1,
    chainmode_at_tcg = 0, spellused_at_tcg = 0, aiblock_at_tcg = 0,
    emax_at_tcg = 0, efllistmax_at_tcg = 10, basex_at_tcg = 0,
    basey_at_tcg = 0;

// Copies the definition into the slot and leaves zone, side, current hit points and flags alone,
// so the caller has to set those. The index must lie below maxcard_at_tcg.
int create_card(int index, int id)
{
    CardInfo info;
    info.names.resize(1);
    const auto [frame_color, detail] = card_ref(id, info);
    card_at_tcg(18, index) = id;
    card_at_tcg(9, index) = info.type;
    card_at_tcg(10, index) = info.cost;
    card_at_tcg(16, index) = info.hp;
    card_at_tcg(11, index) = info.attack;
    card_at_tcg(13, index) = info.skill;
    card_at_tcg(17, index) = info.pic;
    card_at_tcg(19, index) = frame_color;
    carddetailn_at_tcg(index) = detail;
    // Entry 0 holds the race, not the display name; the card list compares it with
    // deckrefn_at_tcg.
    cardn_at_tcg(0, index) = info.race;
    card_at_tcg(20, index) = info.skill_cost;
    card_at_tcg(23, index) = info.domain;
    return index;
}

int cdbit(int bit, int index)
{
    return (card_at_tcg(30, index) >> bit) & 1;
}

// Changes one bit and keeps the others: bit 1 uses the mask 2. Any nonzero `on` sets it.
void cdbitmod(int bit, int index, int on)
{
    if (on)
        card_at_tcg(30, index) |= 1 << bit;
    else
        card_at_tcg(30, index) &= ~(1 << bit);
}

void tcg_reset_tables(int window_width, int window_height)
{
    turn_at_tcg = 0;
    efllistmax_at_tcg = 10;
    cardmode_at_tcg = 0;
    stack_at_tcg = 0;
    sac_at_tcg = 0;
    card_at_tcg.allocate_and_clear(50, maxcard_at_tcg);
    cardn_at_tcg.allocate_and_clear(2, maxcard_at_tcg);
    cpdata_at_tcg.allocate_and_clear(20, 2);
    // Ten fields for each of ten effects; the second size has to match efllistmax_at_tcg, which
    // efllistadd scans up to.
    efllist_at_tcg.allocate_and_clear(10, 10);
    elist_at_tcg.allocate_and_clear(10, 23);
    allocate_and_clear_vector(gravesum_at_tcg, 2);
    allocate_and_clear_vector(landsum_at_tcg, 2);
    landlist_at_tcg.allocate_and_clear(maxcard_at_tcg, 2);
    cardstack_at_tcg.allocate_and_clear(5, 100);
    gravelist_at_tcg.allocate_and_clear(4, 2);
    allocate_and_clear_vector(carddetailn_at_tcg, maxcard_at_tcg);
    clear_texts(helpmsg_at_tcg);
    // Centres an 800 by 600 table: a 1024 by 768 window puts its corner at 112, 84. Every position
    // below is relative to that corner.
    basex_at_tcg = (window_width - 800) / 2;
    basey_at_tcg = (window_height - 600) / 2;
    for (int side = 0; side < 2; ++side)
    {
        // Side 1 is laid out in the upper half and side 0 in the lower.
        const bool top = side == 1;
        cpx_at_tcg(side) = basex_at_tcg + 23;
        cpy_at_tcg(side) = basey_at_tcg + (top ? 116 : 236);
        landix_at_tcg(side) = basex_at_tcg + 150;
        landiy_at_tcg(side) = basey_at_tcg + (top ? 125 : 315);
        graveix_at_tcg(side) = basex_at_tcg + 638;
        graveiy_at_tcg(side) = basey_at_tcg + (top ? 125 : 315);
        spotiy_at_tcg(side) = basey_at_tcg + (top ? 150 : 290);
        holderix_at_tcg(side) = basex_at_tcg + 222;
        holderiy_at_tcg(side) = basey_at_tcg + (top ? 20 : 420);
        deckix_at_tcg(side) = basex_at_tcg + 800;
        deckiy_at_tcg(side) = basey_at_tcg + (top ? 20 : 420);
    }
    selectmode_at_tcg = -1;
}

void tcginit()
{
    // Runs first because it clears what the later steps fill and sets the table corner.
    tcg_reset_tables(windoww, windowh);
    tcg_show_refs();
    // Empties the edited deck as well, so a deck has to be loaded after this call.
    allocate_and_clear_vector(deck, 1000);
    // Ten entries are made and five are named; the others stay empty strings.
    domname_at_tcg.assign(10, std::string{});
    const char* const domains[5] = {"vozev", "vavazera", "vazezizi", "zevada", "mezoro"};
    for (int d = 0; d < 5; ++d)
        domname_at_tcg[d] = i18n::s.get(std::string{"core.tcg.domain."} + domains[d]);
    const char* const phases[5] = {"Begin", "Draw", "Main", "End", ""};
    for (int l = 0; l < 5; ++l)
        phasen_at_tcg(l) = phases[l];
    cursor_at_tcg = 0;
    cc_at_tcg = 0;
    auto& cv = ui::platform();
    // Both pictures take buffer 7 at their own size: the card sheet is
    // loaded last so that it is the one the screen draws from.
    cv.asset_load("interface2");
    cv.asset_load("deco_card");
    cv.gsel(tcg_art_buffer);
    cv.picload_resized("card0.bmp");
    cv.asset_load("bg_card");
    cv.gmode(2, 180);
    cv.gsel(0);
    tcgdrawbg();
}

namespace
{

// Keeps four values in step: the current side, the other side, and the current side's hand and
// field rows in clist_at_tcg. Side 1 gives rows 3 and 2, side 0 gives rows 0 and 1, matching
// makecardlist.
void tcg_state_set_current(int side)
{
    cp_at_tcg = side;
    tp_at_tcg = 1 - side;
    ch_at_tcg = 3 * side;
    cl_at_tcg = side + 1;
}

int tcg_state_count_zone(int side, int zone)
{
    int n = 0;
    for (int s = 0; s < maxcard_at_tcg; ++s)
        if (card_at_tcg(0, s) == zone && card_at_tcg(1, s) == side)
            ++n;
    return n;
}

} // namespace

void cpflip()
{
    tcg_state_set_current(cp_at_tcg == 1 ? 0 : 1);
}

// Not a mere question: it makes the side whose turn it is current, then tells whether that is side
// 0.
bool cpisme()
{
    tcg_state_set_current(ct_at_tcg != 0 ? 1 : 0);
    return cp_at_tcg == 0;
}

// Makes the side that is not on turn current; the result again tells whether the current side is
// side 0.
bool cpisenemy()
{
    tcg_state_set_current(ct_at_tcg != 0 ? 0 : 1);
    return cp_at_tcg == 0;
}

int getholdersum(int side)
{
    return tcg_state_count_zone(side, tcg_zone_hand);
}

int getspotsum(int side)
{
    return tcg_state_count_zone(side, tcg_zone_field);
}

int getdecksum(int side)
{
    return tcg_state_count_zone(side, tcg_zone_deck);
}

// Just a creature on the field with flag bit 0 clear may attack.
bool cardcandeclareattack(int slot)
{
    return card_at_tcg(0, slot) == tcg_zone_field && card_at_tcg(9, slot) == 10
        && cdbit(0, slot) == 0;
}

// Same test as for attacking, except that a value of -4 in field 14 lets the creature block even
// with bit 0 set.
bool cardcanblock(int slot)
{
    return card_at_tcg(0, slot) == tcg_zone_field && card_at_tcg(9, slot) == 10
        && (cdbit(0, slot) == 0 || card_at_tcg(14, slot) == -4);
}

// A skill cost of 0 counts as having no skill to use. The mana compared is that of the card's own
// side, not of the current side.
bool cardcanuseskill(int slot)
{
    return cardcandeclareattack(slot) && card_at_tcg(20, slot) != 0
        && cpdata_at_tcg(5, card_at_tcg(1, slot)) >= card_at_tcg(20, slot);
}

// Rebuilds all four rows from scratch, so it has to run again after cards change zone, side or
// target x. Each row is sized for ten entries, the closing -1 included.
void makecardlist()
{
    clist_at_tcg.allocate_and_clear(10, 4);
    allocate_and_clear_vector(clistmax_at_tcg, 4);
    for (int side = 0; side < 2; ++side)
    {
        const int rows[2] = {side == 0 ? 0 : 3, side == 0 ? 1 : 2};
        const int zones[2] = {tcg_zone_hand, tcg_zone_field};
        for (int k = 0; k < 2; ++k)
        {
            const int row = rows[k];
            int n = 0;
            for (int s = 0; s < maxcard_at_tcg; ++s)
                if (card_at_tcg(1, s) == side && card_at_tcg(0, s) == zones[k])
                    clist_at_tcg(n++, row) = s;
            // A stable sort by target x gives what neighbour swaps give.
            std::vector<int> slots;
            for (int i = 0; i < n; ++i)
                slots.push_back(clist_at_tcg(i, row));
            std::stable_sort(slots.begin(), slots.end(), [](int a, int b) {
                return card_at_tcg(4, a) < card_at_tcg(4, b);
            });
            for (int i = 0; i < n; ++i)
                clist_at_tcg(i, row) = slots[i];
            clist_at_tcg(n, row) = -1;
            clistmax_at_tcg(row) = n;
        }
    }
}

void tcg_clear_stack()
{
    stack_at_tcg = 0;
}

// Gives 2 when side 1 has no life left, 1 when side 0 has none, and 0 while both live. Side 1 is
// tested first, so if both are at 0 the result is 2.
int gameover()
{
    if (cpdata_at_tcg(4, 1) <= 0)
        return 2;
    if (cpdata_at_tcg(4, 0) <= 0)
        return 1;
    return 0;
}

// Takes the first entry whose field 4 is not above 0; when all are busy the effect is dropped.
// Kinds other than 1 and 2 leave field 4 as it was, so their entry still counts as free.
void efllistadd(int kind, int value, int x, int y, int x2, int y2)
{
    for (int e = 0; e < efllistmax_at_tcg; ++e)
    {
        if (efllist_at_tcg(4, e) > 0)
            continue;
        efllist_at_tcg(0, e) = kind;
        efllist_at_tcg(1, e) = value;
        if (kind == 2)
        {
            efllist_at_tcg(4, e) = 60;
            efllist_at_tcg(5, e) = x;
            efllist_at_tcg(6, e) = y;
            efllist_at_tcg(2, e) = x2;
            efllist_at_tcg(3, e) = y2;
        }
        else if (kind == 1)
        {
            efllist_at_tcg(4, e) = 60;
            // The random offset keeps effects at the same spot from covering each other exactly.
            efllist_at_tcg(5, e) = x + rnd(30);
            efllist_at_tcg(6, e) = y + rnd(20);
        }
        return;
    }
}

// The gap shrinks by one pixel for every two lands and stops at 4: 10 lands give 17, and 36 or
// more give 4.
int tcg_land_spacing(int count)
{
    return std::min(std::max(22 - count / 2, 4), 22);
}

// Counts the distinct domains among all placed cards of each side and sets the starting values
// from that: three domains give 40 - 15 = 25 life. It overwrites life and max mana, so calling it
// during play would undo damage taken.
void calcdomain()
{
    for (int p = 0; p < 2; ++p)
    {
        bool seen[5] = {};
        for (int s = 0; s < maxcard_at_tcg; ++s)
        {
            // Empty slots (zone 0) hold no card, so they name no domain.
            const int d = card_at_tcg(23, s);
            if (card_at_tcg(0, s) != 0 && card_at_tcg(1, s) == p && d >= 0
                && d < 5)
                seen[d] = true;
        }
        const int count = static_cast<int>(std::count(seen, seen + 5, true));
        cpdata_at_tcg(9, p) = count;
        cpdata_at_tcg(4, p) = 40 - 5 * count;
        cpdata_at_tcg(6, p) = 0;
    }
}

} // namespace quarn
