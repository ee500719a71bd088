/*
 * Prepares the global generation filter and draws an item kind under it. `flt` resets the globals,
 * `fltn` and direct assignments narrow them, and `get_random_item_id` weighs each kind that passes
 * and picks one.
 */
#include "game/item/randomgen.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/item/kind_filter.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

bool passes_filter(const ItemData& kind)
{
    // Category and subcategory 0 match anything, but `fltselect` 0 matches only kinds whose own
    // value is 0.
    if (kind.level > objlv || kind.fltselect != fltselect)
    {
        return false;
    }
    if (flttypemajor != 0 && flttypemajor != kind.category)
    {
        return false;
    }
    if (flttypeminor != 0 && flttypeminor != kind.subcategory)
    {
        return false;
    }
    return has_every_filter_tag(kind.tags);
}

} // namespace



void flt(int level, int quality)
{
    // Enough to drop the old tags, as the filter reads only elements below `filtermax`.
    filtermax = 0;
    fltselect = 0;
    flttypemajor = 0;
    flttypeminor = 0;
    fltnrace(0) = "";
    objlv = level != 0 ? level : calcobjlv(game_data.current_dungeon_level);
    fixlv = quality != 0 ? quality : calcfixlv(Quality::bad);
}



void fltn(const std::string& tags)
{
    std::size_t position = 0;
    // Writes from element 0 while only adding to `filtermax`, so call `flt` first. "a/b" gives
    // "/a/" and "/b/".
    for (int k = 0; k < 5; ++k)
    {
        if (position > tags.size())
        {
            break;
        }
        const auto end = tags.find_first_of("/\n", position);
        const auto piece = tags.substr(
            position,
            end == std::string::npos ? std::string::npos : end - position);
        filtern(static_cast<std::size_t>(k)) = "/" + piece + "/";
        ++filtermax;
        position += piece.size() + 1;
    }
}



int fltsetdungeon()
{
    // About 5% rare, 63% `fsetitem` and 32% `fsetwear`.
    if (rnd(20) == 0)
    {
        return choice(fsetrare);
    }
    if (rnd(3) != 0)
    {
        return choice(fsetitem);
    }
    return choice(fsetwear);
}



int get_random_item_id()
{
    struct Candidate
    {
        int id;
        std::int64_t running_sum;
    };
    std::vector<Candidate> candidates;
    std::int64_t sum = 0;
    for (const auto* kind : kinds_by_legacy_id(the_item_db))
    {
        if (!passes_filter(*kind))
        {
            continue;
        }
        // With rarity 100000 and coefficient 100, a kind at `objlv` weighs 101, and one five
        // levels away 100000 / 1500 + 1 = 67.
        const std::int64_t divisor =
            static_cast<std::int64_t>(std::abs(kind->level - objlv)) *
                kind->coefficient +
            1000;
        // A weight below 1 (a negative rarity) never makes a kind likelier.
        const std::int64_t weight =
            divisor > 0 ? std::max<std::int64_t>(kind->rarity / divisor + 1, 0)
                        : 1;
        sum += weight;
        candidates.push_back({kind->legacy_id, sum});
    }
    if (candidates.empty() || sum == 0)
    {
        return fallback_item_id;
    }
    // With running sums 101 and 168, draws 0 to 100 pick the first kind and 101 to 167 the second.
    const std::int64_t r = rnd(sum);
    for (const auto& c : candidates)
    {
        if (c.running_sum > r)
        {
            return c.id;
        }
    }
    return fallback_item_id;
}

} // namespace quarn
