// The museum: its rank follows the creatures its exhibits depict, each
// counted fully the first time and little after.

#include <algorithm>
#include <cmath>

#include "database/character_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/draw/draw.hpp"
#include "game/economy/economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

// Scores every figure and card lying alone on its cell and turns the total into the museum's rank
// and crowd limit. update_museum clears the tally in dblist, then calls calc_collection_value once
// per accepted exhibit; that call raises the tally and leaves the worth in rtval(0), which must be
// read before the next call. A lower rank number is a better museum.
constexpr int museum_rank_index = 3;
constexpr int exhibit_figure = 503;
constexpr int exhibit_card = 504;
constexpr int scratch_slot = 56;

// Alone on its cell: the cell shows exactly one stack.
bool museum_exhibit_stands_alone(const ItemRef& item)
{
    // The position is checked first because cell_data.at is only meaningful inside the map.
    if (!cell_data.contains(item->pos.x, item->pos.y))
        return false;
    const auto shown = cell_data.at(item->pos.x, item->pos.y).shown_items;
    return shown > 0 && shown < (std::uint64_t{1} << 15);
}

bool museum_chip_is_tall(int image)
{
    // The image number is reduced modulo 1000 before the lookup; an image without a rect counts as
    // not tall.
    const auto rect = draw_get_rect_chara(image % 1000);
    return rect && rect->height > inf_tiles;
}

} // namespace

void calc_collection_value(int creature, bool card)
{
    rtval(0) = 0;
    const auto* kind = the_character_db[creature];
    // An exhibit of a kind that no longer exists is worth nothing.
    if (!kind)
        return;
    fixlv = 2;
    auto& scratch = cdata[scratch_slot];
    chara_db_set_stats(scratch, creature);
    if (kind->fixlv == 6)
        fixlv = 6;
    // Row 0 tallies figures and row 1 cards, so a figure and a card of one creature each count as
    // a first exhibit.
    const int count = ++dblist(card ? 1 : 0, creature);
    int worth = 0;
    if (fixlv == 6)
    {
        worth = scratch.level + 70;
    }
    else
    {
        // Level 30 with rarity 50000 on a normal chip gives 30 / 10 + 2 = 5, plus 80 - 50, so 35.
        worth = scratch.level / 10 + 2;
        if (museum_chip_is_tall(kind->image))
            worth = worth / 2 * 3 + 40;
        p(0) = kind->rarity / 1000;
        if (kind->rarity <= 79999)
            worth += 80 - kind->rarity / 1000;
    }
    // A repeat earns a third, at most 15: 35 becomes 11, 47 becomes 15, and anything higher stays
    // at 15.
    if (count >= 2)
        worth = worth > 47 ? 15 : worth / 3;
    rtval(0) = worth;
}

void update_museum()
{
    auto& rank = game_data.ranks.at(museum_rank_index);
    const int before = rank;
    long long sum = 0;
    // Without this reset, exhibits counted by an earlier run would be taken for repeats.
    dblist.allocate_and_clear(2, 800);
    for (const auto& item : g_inv.ground())
    {
        const int id = static_cast<int>(item->id);
        if (id != exhibit_figure && id != exhibit_card)
            continue;
        if (!museum_exhibit_stands_alone(item))
            continue;
        if (item->subname < 0)
            continue;
        calc_collection_value(item->subname, id == exhibit_card);
        sum += id == exhibit_card ? rtval(0) / 2 : rtval(0);
    }
    // A sum of 400 gives 10000 - 20 * 100 = 8000. An empty museum stays at 10000, and the best
    // rank, 100, is reached at a sum of 9801.
    const int after = std::max(10000 - static_cast<int>(std::sqrt(static_cast<double>(sum)) * 100), 100);
    rank = after;
    // The message names the rank in hundreds: a change inside the same
    // place says nothing.
    if (after / 100 != before / 100)
    {
        Message::instance().linebreak();
        seams::print_message(
            i18n::s.get("core.building.museum.rank_change", cnvrank(before / 100), cnvrank(after / 100),
                        ranktitle(museum_rank_index), rankn(10, museum_rank_index)),
            after < before ? ColorIndex::green : ColorIndex::purple);
    }
    // Rank 10000 allows a density of 1, rank 8000 allows 11 and rank 100 allows 50.
    map_data.max_crowd_density = (100 - after / 100) / 2 + 1;
}

} // namespace quarn
