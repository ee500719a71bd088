#pragma once

// The item effects of the handler by id, one group a file beside this
// header: growth, decline and faith (growth_effects.cpp), item enhancing
// and the forging hammer (item_enhancing.cpp), recharging, alchemy and the
// deed of inheritance (recharge_alchemy.cpp), companion books
// (companion_books.cpp), escape and treasure maps (escape_treasure.cpp) and
// the skill actions of cooking and riding (skill_actions.cpp). The
// handler by id (`proc_magic_by_id`) calls them by their effect's id.

#include <vector>

namespace quarn
{

struct EffectContext;

// Growth, decline and faith.
bool growth_gain_knowledge(EffectContext& e); // 1104
bool growth_gain_skill(EffectContext& e); // 1105
bool growth_attribute_exp_loss(EffectContext& e); // 1106
bool growth_faith(EffectContext& e); // 1107
bool growth_attribute_potential(EffectContext& e); // 1113
bool growth_weaken_resistance(EffectContext& e); // 1118
bool growth_skill_potential(EffectContext& e); // 1119
bool growth_cure_mutation(EffectContext& e); // 1121
bool growth_cure_corruption(EffectContext& e); // 1131
bool growth_troll_blood(EffectContext& e); // 1139
bool growth_level(EffectContext& e); // 1143

// Item enhancing and the forging hammer.
bool enhancing_change_material(EffectContext& e); // 21, 1127
bool enhancing_forging_hammer(EffectContext& e); // 49
bool enhancing_enchant(EffectContext& e); // 1124, 1125
bool enhancing_lighten(EffectContext& e); // 1140
bool enhancing_name_artifact(EffectContext& e); // 1145

// Recharging, alchemy and the deed of inheritance.
bool recharge_effect(EffectContext& e); // 630, 1129
bool alchemy_effect(EffectContext& e); // 1132
bool deed_of_inheritance_effect(EffectContext& e); // 1128

// Companion books.
bool companion_book_effect(EffectContext& e); // 1122, 1123, 1137, 1138

// Escape and treasure maps.
bool escape_effect(EffectContext& e); // 1141
bool treasure_map_effect(EffectContext& e); // 1136

// The skill actions.
bool skill_cook_effect(EffectContext& e); // 184
bool skill_ride_effect(EffectContext& e); // 301

/// How many draws the searches of gain a skill (cursed), skill potential
/// and alchemy make before they give up.
inline constexpr int skill_search_draw_limit = 10000;
inline constexpr int alchemy_creation_limit = 1000;

/// The spot of a treasure map on the current map: up to 1000 tries; the
/// last try when none was fit.
struct TreasureSpot
{
    int x;
    int y;
};
TreasureSpot treasure_map_choose_spot();

/// Whether cell (x, y) may hold part of a treasure spot; a cell off the
/// map never may.
bool treasure_map_cell_fit(int x, int y);

/// The 7 x 5 chips the paper of a spot shows, row by row from the top
/// (columns x - 3 to x + 3, rows y - 2 to y + 2); -1 for a cell off the map.
std::vector<int> treasure_map_cells(int x, int y);

} // namespace quarn
