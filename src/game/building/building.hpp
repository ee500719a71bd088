#pragma once

// The player's property: the home (always area 7, sized by
// `game_data.home_scale`), the buildings that deeds put on the world map
// (area slots 300 to 449), the towns' shop buildings of `bddata`, the home's
// value and rank, and the house board that manages a player-owned map
// (stayers, workers, servants, the shop's item limit).
//
// An ally's stay or job is its `current_map`: the area where it stays (the
// home) or works (a shop's shopkeeper, a ranch's breeder); `getworker` and
// `removeworker` read and clear it.
//
// It calls the map entry and world map (travel, `map_global_prepare`), the
// save files (`ctrl_file`), the characters (creation, removal), the ally and
// hire lists, the target prompt, the home map editor, and the screen and
// the player's input (the yes/no question, the "more" halt, the board's
// choice).

#include <string>
#include <utility>
#include <vector>

#include "game/item/item.hpp"
#include "game/turn/turn_result.hpp"

namespace quarn
{

class Character;

/// The area of the player's home.
inline constexpr int home_area = 7;
/// Map definition ids of the buildings with rules of their own.
inline constexpr int ranch_map_id = 31;
inline constexpr int museum_map_id = 101;
inline constexpr int shop_map_id = 102;
/// The legacy id of the home deed; its `param1` is the new home scale.
inline constexpr int home_deed_id = 344;
/// Area slots of the buildings made from deeds.
inline constexpr int first_building_area = 300;
inline constexpr int last_building_area = 449;

// Home and buildings.

/// Brings area 7's tile, position and outer map in step with `home_scale`.
void initialize_home_adata();

/// Uses a deed on the world map: 9 when nothing was built, 7 after a
/// building, 11 after the home deed (the player travels home).
TurnResult build_new_building(const ItemRef& deed);

/// Adds a shop building to the first free slot of the town's ten; a full
/// town is left as it is.
void addbuilding(int town, int kind, int x, int y);

// Workers and stayers.

/// The first ally (slots 1 to 15) whose workplace is `area` and, when
/// `chara` is not 0, whose index is `chara`; -1 for none.
int getworker(int area, int chara = 0);
/// Relieves every ally whose workplace is `area`.
void removeworker(int area);
/// Takes the player's building of area `area` off the world map: the area
/// record is freed, its workers relieved, the world map prepared again and
/// the area's map files deleted.
void remove_building(int area);

// Home value and rank.

struct HomeRankHeirloom
{
    ItemRef item;
    int value = 0;
};

/// The heirloom value of an item by its kind's category.
int heirloom_value(const Item& item);

/// Keeps the ten most valuable items, highest first; an equal value does
/// not displace an entry.
void add_heirloom_if_valuable_enough(std::vector<HomeRankHeirloom>& list, const ItemRef& item);

/// Recomputes the home's decoration and heirloom values and its rank on
/// level 1 of the current map, announcing a change; returns the heirlooms.
std::vector<HomeRankHeirloom> building_update_home_rank();

/// The home value window, until cancelled.
void show_home_value();

/// The home rank before and after the last recomputation.
extern int rankorg;
extern int rankcur;

// The house board.

/// Servants living on the current map: slots 57 to 244 alive (or kept
/// dead) with a role.
int servant_count();

/// The house board's choice among its entries (texts and values): the
/// chosen value, or -1 when cancelled.
int house_board_choose(const std::vector<std::pair<std::string, int>>& entries);
/// The board of a player-owned map: 14 after an action (the board opens
/// again), 9 on cancel or when refused.
TurnResult show_house_board();
/// The house board's use: the board's menu on a player-owned map, a
/// message anywhere else.
TurnResult use_house_board();
void prompt_move_ally();
void prompt_ally_staying();
void try_extend_shop();
void prompt_hiring();

/// Restores the whole game screen after a window was drawn over it.
void house_board_update_screen();

} // namespace quarn
