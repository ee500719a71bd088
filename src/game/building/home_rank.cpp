// The home's value and rank: a base value by its size, a decoration value
// from its furniture and an heirloom value from its ten most valuable
// items.

#include <algorithm>

#include "database/item_db.hpp"
#include "game/building/building.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/cell_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

// Scores the home from the items lying on the current map and turns the score into a rank where a
// lower number is better. One pass over the ground items adds up decoration and collects the top
// heirlooms, then both sums are capped and averaged with the base value. The results go into
// `game_data`, from which the home value window reads them, and `rankorg` and `rankcur` keep the
// ranks before and after.
int rankorg = 0;
int rankcur = 0;

namespace
{

constexpr int furniture_category = 60000;
constexpr int home_rank_index = 4;
constexpr int heirloom_list_size = 10;
constexpr int home_value_cap = 10000;

int home_rank_category(const Item& item)
{
    const auto* kind = the_item_db[static_cast<int>(item.id)];
    return kind ? kind->category : 0;
}

// An item counts only where it lies alone on its cell.
bool home_rank_lies_alone(const Item& item)
{
    if (item.pos.x < 0 || item.pos.y < 0 || item.pos.x >= cell_data.width() || item.pos.y >= cell_data.height())
        return false;
    // Positions outside the map are refused first, since the cell lookup here needs valid
    // coordinates.
    return single_shown_item_slot(cell_data.at(item.pos.x, item.pos.y).shown_items) != -1;
}

void home_rank_sort(std::vector<HomeRankHeirloom>& list)
{
    // A stable sort keeps earlier items ahead of later ones of equal value.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.value > b.value; });
}

} // namespace



// The divisor depends on the category: an item worth 5000 scores 250 as furniture, 500 in category
// 77000 or 80000, and 5 otherwise.
int heirloom_value(const Item& item)
{
    const int category = home_rank_category(item);
    if (category == furniture_category)
        return item.value / 20;
    if (category == 77000 || category == 80000)
        return item.value / 10;
    return item.value / 1000;
}

void add_heirloom_if_valuable_enough(std::vector<HomeRankHeirloom>& list, const ItemRef& item)
{
    const int value = heirloom_value(*item);
    if (static_cast<int>(list.size()) < heirloom_list_size)
    {
        list.push_back({item, value});
        home_rank_sort(list);
        return;
    }
    // The list is sorted highest first, so the last entry is the one to beat. The newcomer is
    // added, sorted in and the new last entry dropped, which keeps the size at ten.
    if (list.back().value < value)
    {
        list.push_back({item, value});
        home_rank_sort(list);
        list.pop_back();
    }
}

std::vector<HomeRankHeirloom> building_update_home_rank()
{
    std::vector<HomeRankHeirloom> list;
    // On other levels nothing is recomputed: the stored values, `rankorg` and `rankcur` stay as
    // they were and the list is empty.
    if (game_data.current_dungeon_level != 1)
        return list;

    auto& ranks = game_data.ranks;
    rankorg = ranks[home_rank_index];
    rankcur = 0;
    int deco = 0;
    int heir = 0;
    for (const auto& item : g_inv.ground())
    {
        if (item->number <= 0 || !home_rank_lies_alone(*item))
            continue;
        // Furniture counts twice, here and as a possible heirloom. A piece worth 10000 adds 200
        // here; cheap ones still add 50 and costly ones at most 500.
        if (home_rank_category(*item) == furniture_category)
            deco += std::clamp(item->value / 50, 50, 500);
        add_heirloom_if_valuable_enough(list, item);
    }
    // Ten entries at 2000 would make 20000, so the cap below matters here too.
    for (const auto& entry : list)
        heir += std::clamp(entry.value, 100, 2000);
    deco = std::min(deco, home_value_cap);
    heir = std::min(heir, home_value_cap);
    game_data.home_rank_deco_value = deco;
    game_data.home_rank_heirloom_value = heir;

    const int average = (deco + game_data.home_rank_base_value + heir) / 3;
    // With deco 3000, base 1000 and heirlooms 2000 the average is 2000 and the rank 8000, shown as
    // place 80. The floor of 100 keeps the best place at 1.
    const int rank = std::max(10000 - average, 100);
    ranks[home_rank_index] = rank;
    rankcur = rank;
    // The message names the rank in hundreds: a change inside the same
    // place says nothing.
    if (rank / 100 != rankorg / 100)
    {
        Message::instance().linebreak();
        seams::print_message(
            i18n::s.get(
                "core.building.home.rank.change",
                deco / 100,
                heir / 100,
                cnvrank(rankorg / 100),
                cnvrank(rank / 100),
                ranktitle(home_rank_index),
                rankn(10, home_rank_index)),
            rank < rankorg ? ColorIndex::green : ColorIndex::purple);
    }
    return list;
}

} // namespace quarn
