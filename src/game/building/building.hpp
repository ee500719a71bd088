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
// hire lists, and the home map editor. What it needs of the screen and of
// the player's input goes through `building_steps()`, so that tests can
// answer in the player's place:
//
//     building_steps().yes_no = [] { return true; };
//     const auto result = build_new_building(deed);

#include <functional>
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

/// What the buildings ask of the screen and the player. Each default is
/// the real one, installed by `connect_buildings`; an empty step is left
/// out as its comment says.
struct BuildingSteps
{
    /// Redraws the whole screen. Empty: nothing is drawn.
    std::function<void()> update_screen;
    /// The yes/no question; true for yes. Empty: no.
    std::function<bool()> yes_no;
    /// Waits for a key at the message window. Empty: no wait.
    std::function<void()> msg_halt;
    /// Waits `ms` milliseconds. Empty: no wait.
    std::function<void(int ms)> await;
    /// The house board's choice among its entries (texts and values); the
    /// chosen value or -1. Empty: cancelled.
    std::function<int(const std::vector<std::pair<std::string, int>>& entries)> choose;
    /// The ally list in its "staying" operation; the chosen slot or -1.
    std::function<int()> choose_stayer;
    /// The hire list with an operation (0 move, 1 hire); the slot or -1.
    std::function<int(int operation)> show_hire_menu;
    /// A target cell picked by the player, in `tlocx`, `tlocy`; false when
    /// cancelled.
    std::function<bool()> pick_cell;
    /// The home map editor. Empty until the editor is built.
    std::function<void()> start_home_map_mode;
    /// The home value window.
    std::function<void()> show_home_value;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("update_screen", update_screen);
        v("yes_no", yes_no);
        v("msg_halt", msg_halt);
        v("await", await);
        v("choose", choose);
        v("choose_stayer", choose_stayer);
        v("show_hire_menu", show_hire_menu);
        v("pick_cell", pick_cell);
        v("start_home_map_mode", start_home_map_mode);
        v("show_home_value", show_home_value);
    }
};

BuildingSteps& building_steps();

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

/// Joins the buildings to the read command, the use command, the turn
/// loop, map entry, the hourly update and the start-up steps.
void connect_buildings();

} // namespace quarn
