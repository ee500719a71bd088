#pragma once

// The item effects of the handler by id, one group a file beside this
// header: growth, decline and faith (growth_effects.cpp), item enhancing
// and the forging hammer (item_enhancing.cpp), recharging, alchemy and the
// deed of inheritance (recharge_alchemy.cpp), companion books
// (companion_books.cpp), escape and treasure maps (escape_treasure.cpp) and
// the skill actions of cooking and riding (skill_actions.cpp). Each
// `connect_*` installs its routines with `set_effect_by_id`;
// `connect_effects_by_id` calls them all.

#include <vector>

namespace quarn
{

void connect_growth_effects();
void connect_item_enhancing_effects();
void connect_recharge_alchemy_effects();
void connect_companion_books();
void connect_escape_treasure_effects();
void connect_skill_action_effects();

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
