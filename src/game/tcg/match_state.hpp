#pragma once

// The state of one card match: card slots by column, the two sides' data,
// the derived card lists, land rows, grave piles, the action stack and the
// AI's option list, with the small routines every part of the match uses to
// read and switch it. Nothing of a match is saved.
//
//     maxcard_at_tcg = 80;
//     tcg_reset_tables();
//     create_card(0, 28);              // slot 0 becomes card 28
//     card_at_tcg(0, 0) = tcg_zone_hand;

#include "app/quarn_vector.hpp"

namespace quarn
{

// Zones (column 0 of a slot).
inline constexpr int tcg_zone_deck = -1;
inline constexpr int tcg_zone_grave = -2;
inline constexpr int tcg_zone_field = 1;
inline constexpr int tcg_zone_hand = 2;
inline constexpr int tcg_zone_land = 4;

// card_at_tcg(column, slot); cpdata_at_tcg(column, side).
extern quarn_vector2<int> card_at_tcg;
extern quarn_vector2<std::string> cardn_at_tcg;
extern quarn_vector1<std::string> carddetailn_at_tcg;
extern quarn_vector2<int> cpdata_at_tcg;
extern quarn_vector2<int> clist_at_tcg;
extern quarn_vector1<int> clistmax_at_tcg;
extern quarn_vector2<int> landlist_at_tcg;
extern quarn_vector1<int> landsum_at_tcg;
extern quarn_vector2<int> gravelist_at_tcg;
extern quarn_vector1<int> gravesum_at_tcg;
extern quarn_vector2<int> cardstack_at_tcg;
extern quarn_vector2<int> elist_at_tcg;
extern quarn_vector2<int> efllist_at_tcg;
extern quarn_vector1<std::string> helpmsg_at_tcg;
extern quarn_vector1<int> cpx_at_tcg, cpy_at_tcg, landix_at_tcg, landiy_at_tcg,
    graveix_at_tcg, graveiy_at_tcg, spotiy_at_tcg, holderix_at_tcg,
    holderiy_at_tcg, deckix_at_tcg, deckiy_at_tcg;

extern int maxcard_at_tcg, ct_at_tcg, cp_at_tcg, tp_at_tcg, ch_at_tcg,
    cl_at_tcg, player_at_tcg, turn_at_tcg, phase_at_tcg, selectmode_at_tcg,
    sac_at_tcg, cardmode_at_tcg, stack_at_tcg, attacktarget_at_tcg,
    chainmode_at_tcg, spellused_at_tcg, aiblock_at_tcg, emax_at_tcg,
    efllistmax_at_tcg, basex_at_tcg, basey_at_tcg;

// Fills slot `index` from the card's definition (type, cost, attack, skill,
// hp, picture, id, frame colour, skill cost, domain, race, detail); every
// other cell keeps its value. Returns `index`.
int create_card(int index, int id);
// Bit `bit` of the slot's flags word (bit 0 exhausted, bit 1 face up).
int cdbit(int bit, int index);
void cdbitmod(int bit, int index, int on);

// Sizes and zeroes every table for `maxcard_at_tcg` slots and lays out the
// table for a window of the given size.
void tcg_reset_tables(int window_width = 800, int window_height = 600);
// The start of a match or of the deck editor: the tables as above for the
// game window, the deck counts zeroed, the domain, phase and skill texts,
// the card pictures loaded (buffer 7 the card sheet, buffer 2 the card art)
// and the window's surround drawn.
void tcginit();

void cpflip();
bool cpisme();
bool cpisenemy();
int getholdersum(int side);
int getspotsum(int side);
int getdecksum(int side);
bool cardcandeclareattack(int slot);
bool cardcanblock(int slot);
bool cardcanuseskill(int slot);
void makecardlist();
void tcg_clear_stack();
// 2 when side 1 has no life left, else 1 when side 0 has none, else 0.
int gameover();
void efllistadd(int kind, int value, int x, int y, int x2, int y2);
// Pixels between the lands of a row of `count` lands.
int tcg_land_spacing(int count);
// Counts each side's domains and sets its starting life and max mana.
void calcdomain();

} // namespace quarn
