#pragma once

// The card game. This folder owns the card definitions (the fixed table of
// cards by id, their names, frame colours, detail texts and rarity stars).
// It calls the localisation store, the character database (a character
// card is named after the character kind of its id) and talk_conv.
//
//     CardInfo info;
//     info.names.resize(1);
//     const auto [frame_color, detail] = card_ref(28, info);   // info.cost == 6

#include <string>
#include <utility>
#include <vector>

namespace quarn
{

struct CardInfo
{
    int attack = 0;
    int cost = 0;
    int domain = 0;
    int hp = 0;
    // Entry 0 is the display name; callers give the list one entry.
    std::vector<std::string> names;
    // Above 0 a character sprite (chip + 1000 × colour); 0 or below a cell
    // of the card-art sheet (cell = -pic).
    int pic = 0;
    // 100 the commonest, lower rarer.
    int rarity = 0;
    int skill = 0;
    int skill_cost = 0;
    // 10 creature, 20 spell, 30 land; 0 not set.
    int type = 0;
    std::string race;
};

// The display names of the domains and the skill texts that the detail text
// names; filled when the card game initialises.
extern std::vector<std::string> domname_at_tcg;
extern std::vector<std::string> cdrefn_at_tcg;
// The card game's scratch string (entry 0).
extern std::vector<std::string> s_at_tcg;

// Writes the name and the fields of the id's row; true when the id has a
// row. An id without a name keeps `info` untouched.
bool get_card_info(int id, CardInfo& info);

// Clears `info`, fills it and normalises it (no type: a creature of domain
// 4); gives the frame colour and the detail text.
std::pair<int, std::string> card_ref(int id, CardInfo& info);

// One to five "*": five for the rarest.
std::string cnvrare(int rarity);

} // namespace quarn
