// The player's shops: once a day customers come, buy off the floor and pay
// into the sales box; the day is reported in the message window.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "config/config.hpp"
#include "database/item_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/economy/economy.hpp"
#include "game/building/building.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_fs.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

// Simulates a day of trade for each shop the player owns and pays the result into a shared sales
// box. update_shop_and_report sets area and mid for one shop at a time, and show_shop_log relies
// on both. The sales run on the ground inventory, so ShopFloorSwap loads the floor of a shop the
// player is not in and puts the current floor back afterwards. ShopDay carries the takings from
// the sales to the box and the report, which come after the floors are swapped back. Rank,
// charisma and negotiation set the number of customers, the prices and what customers will pay.
constexpr int shop_area_id = 102;
constexpr int shop_rank_index = 5;
constexpr int skill_charisma = 17;
constexpr int skill_negotiation = 156;
constexpr int shop_gold_pieces = 54;
constexpr const char* parked_floor_file = "shoptmp.s2";
constexpr const char* sales_box_file = "shop5.s2";

struct ShopCandidate
{
    ItemRef item;
    int category;
};

// A sale paid in goods: the level, quality and category steer what is generated for it, and
// proceeds is the price the goods must answer for.
struct ShopBarter
{
    int level;
    Quality quality;
    int category;
    int proceeds;
};

struct ShopDay
{
    int customers = 0;
    int sold = 0;
    int gold = 0;
    int received = 0;
    std::vector<ShopBarter> barter;
};

int shop_rank()
{
    return game_data.ranks.at(shop_rank_index);
}

// 0 at rank 10000 up to 99 at rank 100.
int shop_rank_step()
{
    // Rank falls as the shop improves, so this turns it into a number that grows: rank 4000 gives
    // 60.
    return 100 - shop_rank() / 100;
}

const ItemData* shop_item_kind(const ItemRef& item)
{
    return the_item_db[static_cast<int>(item->id)];
}

bool shop_sells(const ItemRef& item)
{
    switch (static_cast<int>(item->id))
    {
    case 24:
    case shop_gold_pieces:
    case 344:
    case 555:
    case 561:
    case 562: return false;
    default: break;
    }
    if (item->weight < 0 || static_cast<int>(item->quality) > 5 || item->value < 50)
        return false;
    const auto* kind = shop_item_kind(item);
    // An item whose kind is not in the database is still for sale.
    return !(kind && kind->category == 60000);
}

// The list is taken once per day of trade and not rebuilt, so a stack sold out by one customer can
// still be picked by a later one.
std::vector<ShopCandidate> shop_candidates()
{
    std::vector<ShopCandidate> candidates;
    for (const auto& item : g_inv.ground())
    {
        if (!shop_sells(item))
            continue;
        const auto* kind = shop_item_kind(item);
        candidates.push_back({item, kind ? kind->category : 0});
    }
    return candidates;
}

int shop_customers(const Character& keeper)
{
    // At rank 10000 n is 5 and the three rolls sum to 0 to 12; at rank 100 n is 38 and they reach
    // 111.
    const int n = shop_rank_step() / 3 + 5;
    const int base = rnd(n) + rnd(n) + rnd(n);
    return shop_customers_from(base, keeper.skills.level(skill_charisma));
}

// Whoever was busy with the sold item in the current shop stops.
void shop_stop_users(const ItemRef& item)
{
    for (int i = 0; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        if (c.state() != Character::State::alive)
            continue;
        if (c.activity.type != 0 && c.activity.turns != 0 && c.activity.item == item)
        {
            c.activity.type = 0;
            c.activity.turns = 0;
            c.activity.item = OptionalItemRef{};
        }
    }
}

void shop_serve_customers(const Character& keeper, bool current, ShopDay& day)
{
    const auto candidates = shop_candidates();
    const int negotiation = keeper.skills.level(skill_negotiation);
    // The most a customer's price roll may reach: 500 at rank 10000, 10400 at rank 100.
    const int limit = shop_rank_step() * 100 + 500;
    for (int n = 0; n < day.customers && !candidates.empty(); ++n)
    {
        const auto& picked = candidates[static_cast<std::size_t>(rnd(static_cast<int>(candidates.size())))];
        const auto& item = picked.item;
        const int price = shop_sale_price(calcitemvalue(item, 2), negotiation);
        // This also keeps a zero price out of the rnd call below.
        if (price == 0)
            continue;
        // Prices up to 501 always pass a limit of 500, since the roll stays below the price. At a
        // price of 1000 the rolls 501 to 999 turn the customer away, about half.
        if (rnd(std::min(price, 32768)) > limit)
            continue;
        // Skips a stack emptied by an earlier customer; the roll for pieces below needs at least
        // one.
        if (item->number <= 0)
            continue;
        if (rnd(8) != 0)
            continue;
        // Between one piece and the whole stack, as the roll stays below the number.
        const int pieces = 1 + rnd(std::min(item->number, 32768));
        item->modify_number(-pieces);
        day.sold += pieces;
        // The product is taken in 64 bits and capped at a thousand million, which also lets the
        // barter check double it within an int.
        const int proceeds = static_cast<int>(std::min<long long>(static_cast<long long>(price) * pieces, 1'000'000'000));
        // Three sales in four are paid in gold, the rest in goods chosen later.
        if (rnd(4) != 0)
        {
            day.gold += proceeds;
        }
        else
        {
            const auto* kind = shop_item_kind(item);
            day.barter.push_back({kind ? kind->level : 0, item->quality, picked.category, proceeds});
        }
        if (current)
            shop_stop_users(item);
    }
}

// The sales box receives the gold and the goods taken in barter; a barter
// whose goods are all too poor is paid in gold.
void shop_fill_sales_box(ShopDay& day)
{
    if (day.gold > 0)
    {
        flt(0, 0);
        itemcreate_tmp_inv(shop_gold_pieces, day.gold);
    }
    for (const auto& entry : day.barter)
    {
        bool taken = false;
        // Up to four tries to generate goods worth more than twice the proceeds: a sale of 300
        // needs an item above 600. A failed creation ends the tries at once.
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            flt(entry.level, static_cast<int>(entry.quality));
            flttypemajor = entry.category;
            // Keeps the new item apart from what is already in the box, so a rejected one can be
            // removed alone; an accepted one is stacked explicitly.
            nostack = 1;
            auto created = itemcreate_tmp_inv(0, 0);
            if (!created)
                break;
            const auto item = created.unwrap();
            if (item->value > entry.proceeds * 2)
            {
                inv_stack(g_inv.tmp(), item, false);
                ++day.received;
                taken = true;
                break;
            }
            item->remove();
        }
        if (!taken)
        {
            flt(0, 0);
            itemcreate_tmp_inv(shop_gold_pieces, entry.proceeds);
            // Added to the day's gold so that the report and the keeper's experience include it.
            day.gold += entry.proceeds;
        }
    }
}

// The shopkeeper is named even when the shop is another map than the one
// the player is on: the report is about an ally the player knows.
void shop_report(const Character& keeper, const ShopDay& day)
{
    if (g_config.hide_shop_updates)
        return;
    const std::string keeper_name = known_name(keeper.index);
    if (day.sold > 0)
    {
        std::string text = i18n::s.get("core.building.shop.log.gold", day.gold);
        if (day.received > 0)
            text += i18n::s.get("core.building.shop.log.and_items", day.received);
        snd("core.ding2");
        seams::print_message(
            i18n::s.get("core.building.shop.log.sold_items", day.customers, keeper_name, day.sold, text),
            ColorIndex::orange);
    }
    else
    {
        seams::print_message(i18n::s.get("core.building.shop.log.could_not_sell", day.customers, keeper_name));
    }
}

bool shop_floor_file_exists(const std::string& name)
{
    return save_fs_exists(name);
}

void shop_read_floor(const std::string& name)
{
    ctrl_file(FileOperation2::map_items_read, name);
}

void shop_write_floor(const std::string& name)
{
    ctrl_file(FileOperation2::map_items_write, name);
}

// Empties the floor and the inventories kept with it.
void shop_clear_floor()
{
    for (auto& inv : g_inv.map_local())
        inv.clear();
}

// The shop's floor becomes the ground inventory while its day is
// simulated, and the floor of the current map is parked; whatever happens
// in between, the parked floor comes back.
class ShopFloorSwap
{
public:
    explicit ShopFloorSwap(const std::string& floor_file)
        : _floor_file(floor_file)
    {
        // The current floor must be on disk before the shop's floor is read over it.
        shop_write_floor(parked_floor_file);
        try
        {
            // A shop never visited since its floor was laid has no file:
            // its floor is empty.
            if (shop_floor_file_exists(_floor_file))
                shop_read_floor(_floor_file);
            else
                shop_clear_floor();
        }
        catch (...)
        {
            // The destructor does not run for an object whose constructor throws, so the floor has
            // to be restored here.
            restore();
            throw;
        }
    }

    ShopFloorSwap(const ShopFloorSwap&) = delete;
    ShopFloorSwap& operator=(const ShopFloorSwap&) = delete;

    /// Keeps the shop's floor and brings the parked one back.
    void commit()
    {
        // The shop's floor is written first, because restoring replaces the ground inventory. If
        // this write throws, the destructor still restores.
        shop_write_floor(_floor_file);
        restore();
    }

    ~ShopFloorSwap()
    {
        if (!_restored)
        {
            // An exception leaving a destructor would end the program, so a failed restore is
            // swallowed here.
            try
            {
                restore();
            }
            catch (...)
            {
            }
        }
    }

private:
    void restore()
    {
        // Set before the read, so that a read that throws is not tried again by the destructor.
        _restored = true;
        shop_read_floor(parked_floor_file);
    }

    std::string _floor_file;
    bool _restored = false;
};

} // namespace

int shop_customers_from(int base, int charisma)
{
    // Charisma 20 gives 20 * 3 / 2 + 80 = 110 percent, so a base of 12 becomes 13. The floor of 1
    // brings a customer even on a base of 0.
    return std::max(base * ((charisma * 3) / 2 + 80) / 100, 1);
}

int shop_sale_price(int value, int negotiation)
{
    // The rate is a percentage of the value: negotiation 50 gives the root of 10000 plus 10, or
    // 110, and a value of 300 sells for 330.
    const int rate = static_cast<int>(std::sqrt(std::max(negotiation, 0) * 200.0) + 10);
    const long long product = static_cast<long long>(value) * rate;
    // Anything that would fetch less than 2 gold is reported as 0, which the caller treats as no
    // sale.
    if (product < 200)
        return 0;
    return static_cast<int>(std::min<long long>(product / 100, 1'000'000'000));
}

// Returns null when the area has no worker; the pointer leads into cdata and is not owned by the
// caller.
Character* building_worker(int area)
{
    const int worker = getworker(area);
    return worker < 0 ? nullptr : &cdata[worker];
}

void show_shop_log()
{
    Character* keeper = building_worker(area);
    if (!keeper)
    {
        seams::print_message(i18n::s.get("core.building.shop.log.no_shopkeeper"));
        return;
    }
    const bool current = area == game_data.current_map;
    ShopDay day;
    {
        std::optional<ShopFloorSwap> swap;
        // The shop the player stands in is already the ground inventory, so it needs no swap. For
        // mid 7_101 the floor file is inv_7_101.s2.
        if (!current)
            swap.emplace("inv_" + mid + ".s2");
        mode = 6;
        day.customers = shop_customers(*keeper);
        shop_serve_customers(*keeper, current, day);
        mode = 0;
        // Without the commit the destructor would bring the old floor back and the day's sales
        // would be lost from the shop's floor.
        if (swap)
            swap->commit();
    }

    inv_open_tmp_inv(sales_box_file);
    mode = 6;
    shop_fill_sales_box(day);
    shop_report(*keeper, day);
    if (day.sold > 0)
    {
        // Takings of 400 give 20 * 6 = 120 experience; the result stays between 25 and 1000.
        const int amount = std::clamp(static_cast<int>(std::sqrt(day.gold)) * 6, 25, 1000);
        chara_gain_skill_exp(*keeper, skill_negotiation, amount, 0, 0);
    }
    // The better the shop, the more it must sell to move its rank: at least 2 pieces at rank
    // 10000, at least 11 at rank 100.
    if (day.sold > (110 - shop_rank() / 100) / 10)
        modrank(shop_rank_index, 30, 2);
    mode = 0;
    inv_close_tmp_inv(sales_box_file);
}

void update_shop_and_report()
{
    // Saved because the loop points mid at each shop in turn; it is put back on both the normal
    // and the failing path.
    const std::string kept_mid = mid;
    area = -1;
    for (int i = first_building_area; i <= last_building_area; ++i)
    {
        if (area_data[i].id != shop_area_id)
            continue;
        area = i;
        mid = std::to_string(i) + "_101";
        try
        {
            show_shop_log();
        }
        catch (...)
        {
            mid = kept_mid;
            mode = 0;
            throw;
        }
    }
    mid = kept_mid;
    if (area_data[game_data.current_map].id == shop_area_id)
        update_shop();
}

void update_shop()
{
    map_data.max_crowd_density = shop_rank_step() / 4 + 1;
    // Every cell is cleared first because the loop below refreshes only cells that hold an item,
    // and a sold-out cell would keep its old picture.
    for (auto& cell : cell_data.cells())
    {
        cell.shown_items = 0;
        cell.remembered_items = 0;
        cell.light = 0;
    }
    for (const auto& item : g_inv.ground())
    {
        if (cell_data.contains(item->pos.x, item->pos.y))
            cell_refresh(item->pos.x, item->pos.y);
    }
}

} // namespace quarn
