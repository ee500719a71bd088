// Prices, costs, bills, money, generation levels and fame.

#include "game/economy/calc_economy.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/map_data.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/kind_data.hpp"
#include "game/map/area_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

int skill(const Character& chara, int id)
{
    return chara.skills[id].level;
}

// Saturates at the int limits instead of wrapping, so the formulas can work in 64 bits and narrow
// once at the end.
int to_int(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// The share of the player's bills that karma and the trait of thrift
// leave.
int karma_factor()
{
    const auto& player = cdata.player();
    // Karma 0 without the trait gives 95 + 5 = 100 percent; karma 100 gives 95 - 50 = 45. The
    // inner clamp stops at 0, so negative karma costs no more than karma 0.
    return std::clamp(
        95 - 7 * trait(38) - std::clamp(player.karma / 2, 0, 50)
            + (player.karma < 20 ? 5 : 0),
        25,
        200);
}

bool is_shopkeeper(const Character& chara)
{
    return chara.role == 2003 || (chara.role >= 1000 && chara.role <= 1999);
}

// The price of an item of unknown identity: fixed per inventory slot and
// game, near the player's level.
std::int64_t unidentified_price(const Item& item)
{
    // A player without a level yet (level 0) would divide by zero.
    const int level = std::max(cdata.player().level, 1);
    // No random draw is made, so the price stays the same while the slot and the player's level
    // do. Slot 3, seed 5 and level 12 give (93 + 5) % 12 = 2, then (2 + 4) * 2 + 10 = 22. Below
    // level 5 the factor level / 5 is 0 and the price is 10.
    const std::int64_t pseudo =
        (static_cast<std::int64_t>(item.index) * 31 + game_data.random_seed) % level;
    return (pseudo + 4) * (level / 5) + 10;
}

} // namespace



// Works in stages whose order matters: a base from how well the item is identified, then
// adjustments by kind and charges, and last the limits of the trading mode. The parameter `mode`
// hides the global of the same name, which is therefore written `quarn::mode` below.
int calcitemvalue(const ItemRef& item, int mode)
{
    const auto& player = cdata.player();
    const int category = the_item_db.ensure(static_cast<int>(item->id)).category;
    const std::int64_t v = item->value;
    std::int64_t price = 0;
    bool equipment_partly_known = false;

    if (item->identify_state == IdentifyState::unidentified)
    {
        // Outside mode 2 the price does not depend on the item's value, so it gives away nothing
        // about what the item is.
        price = mode == 2 ? v * 4 / 10 : unidentified_price(*item);
    }
    else if (category > 50000 || item->identify_state == IdentifyState::completely)
    {
        // Categories above 50000 count at full value even before full identification, but the
        // curse state matters only after it: 1000 becomes 1200 blessed, 500 cursed or 200 doomed.
        price = v;
        if (item->identify_state == IdentifyState::completely)
        {
            switch (item->curse_state)
            {
            case CurseState::blessed: price = price * 120 / 100; break;
            case CurseState::cursed: price /= 2; break;
            case CurseState::doomed: price /= 5; break;
            default: break;
            }
        }
    }
    else
    {
        equipment_partly_known = true;
        switch (item->identify_state)
        {
        case IdentifyState::almost: price = v / 2; break;
        case IdentifyState::partly: price = v / 5; break;
        default: price = 0; break;
        }
    }

    if (!equipment_partly_known && category == 57000 && item->param2 > 0)
    {
        // Grows with the square of `param2`: a price of 100 becomes 250 at 5, but only 90 at 3.
        price = price * item->param2 * item->param2 / 10;
    }
    if (static_cast<int>(item->id) == 333 && mode == 0)
    {
        // Fame 800 and a price of 1000 add 10 * 1000 / 100 + 800 / 40 = 120; the surcharge stops
        // at 800.
        price += std::clamp<std::int64_t>(
            player.fame / 80 * price / 100 + player.fame / 40, 0, 800);
    }
    if (category == 92000 && item->weight < 0 && quarn::mode == 6)
    {
        // This case returns early, so negotiation, the stolen flag and the selling caps do not
        // apply to it. The index is held at 0 or above.
        price = price * trate(static_cast<std::size_t>(std::max(item->param1, 0))) / 100;
        if (mode == 1)
        {
            price = price * 65 / 100;
        }
        return to_int(price);
    }
    if (item->has_flag(ItemFlag::has_charge))
    {
        // Has to run before `ichargelevel` is read in the divisions below.
        item_db_get_charge_level(item, static_cast<int>(item->id));
        if (item->count < 0)
        {
            price /= 10;
        }
        else if (category == 54000)
        {
            // A price of 1000 with 4 charges at charge level 5 gives 200 + 4000 / 11 = 563 here,
            // and 500 + 4000 / 16 = 750 in the other branch. No charges leave a fifth or a half.
            price = price / 5 + price * item->count / (ichargelevel * 2 + 1);
        }
        else
        {
            price = price / 2 + price * item->count / (ichargelevel * 3 + 1);
        }
    }
    if (category == 72000 && item->param1 == 0)
    {
        price = price / 100 + 1;
    }

    const bool stolen = item->has_flag(ItemFlag::is_stolen);
    if (mode == 0)
    {
        std::int64_t p = price * 100 / (skill(player, 156) + 100);
        if (category == 54000 && game_data.belongs_to_mages_guild)
        {
            p = p * 80 / 100;
        }
        // Skill and guild discount together cannot go below half. At skill 50 a price of 100 falls
        // to 66, with the guild to 52; at skill 100 it is already 50.
        price = std::max(p, price / 2);
    }
    else if (mode == 1)
    {
        const int s = skill(player, 156);
        // At skill 20 the player gets 1 percent for categories up to 50000 and 20 percent for
        // others. The cut for stolen goods comes before the caps, one of which is a third of the
        // price.
        std::int64_t p = price * (s * 5 + 100) / (category <= 50000 ? 20000 : 1000);
        if (stolen)
        {
            p = game_data.belongs_to_thieves_guild ? p / 3 * 2 : p / 10;
        }
        price = std::min({p, static_cast<std::int64_t>(s) * 250 + 5000, price / 3});
    }
    else if (mode == 2)
    {
        price = std::min<std::int64_t>(price / (category <= 50000 ? 15 : 5), 15000);
        if (stolen)
        {
            price = 1;
        }
    }
    return std::max(to_int(price), 1);
}



int calcmedalvalue(const ItemRef& item)
{
    switch (static_cast<int>(item->id))
    {
    case 56: return 65;
    case 421: return 15;
    case 430: return 5;
    case 615: return 5;
    case 431: return 8;
    case 480: return 20;
    case 603: return 20;
    case 502: return 7;
    case 505: return 12;
    case 516: return 3;
    case 559: return 10;
    case 616: return 18;
    case 623: return 85;
    case 624: return 25;
    case 625: return 11;
    case 626: return 30;
    case 627: return 55;
    case 742: return 72;
    case 760: return 94;
    default: return 1;
    }
}



int calcinvestvalue(const Character& shopkeeper)
{
    // The 64-bit type keeps the product from overflowing. Rank 10 gives 1700, so 1900 at skill 0
    // and 1050 at skill 10; from rank 183 on the 500000 cap applies.
    const std::int64_t r = std::clamp(shopkeeper.shop_rank, 1, 200);
    return to_int(
        std::min<std::int64_t>(r * r * 15 + 200, 500000) * 100
            / (skill(cdata.player(), 160) * 10 + 100)
        + 200);
}

int calcguiltvalue()
{
    const auto& player = cdata.player();
    // Positive only when karma is below -30: fame 1000, level 10 and karma -40 give (500 + 2000) *
    // 10 = 25000.
    return to_int(
        (static_cast<std::int64_t>(player.fame) / 2 + player.level * 200)
        * (-30 - player.karma));
}

int calc_adventurer_hire_cost(const Character& chara)
{
    return chara.level * chara.level * 30 + 250;
}

int calc_servant_hire_cost(const Character& chara)
{
    switch (chara.role)
    {
    case 5: return 750;
    case 7:
    case 8: return 250;
    case 9: return 350;
    case 12: return 500;
    case 14: return 50;
    case 18: return 450;
    case 1007: return 4000;
    case 2003: return 0;
    // Role 1007 has its own case above, so it does not get the 1000 of the other roles in this
    // range.
    default: return chara.role >= 1000 && chara.role <= 1999 ? 1000 : 0;
    }
}

void generatemoney(Character& chara)
{
    int t = rnd(100);
    t += rnd_capped(chara.level * 50 + 1);
    if (is_shopkeeper(chara))
    {
        t += chara.shop_rank * 250 + 2500;
    }
    // Money is replaced, not added, and only when the character holds less than half of the amount
    // drawn; richer characters keep what they have.
    if (chara.gold < t / 2)
    {
        chara.gold = t;
    }
}

int calccosthire()
{
    std::int64_t sum = 0;
    for (int slot = 57; slot < CData::max_chara; ++slot)
    {
        const auto& chara = cdata[slot];
        if (chara.state() == Character::State::alive && chara.role != 0)
        {
            sum += calc_servant_hire_cost(chara);
        }
    }
    const int cost = to_int(sum * karma_factor() / 100);
    // `income_bill` reads this stored sum rather than counting the staff again, so a change of
    // staff reaches the bill only through a call here.
    game_data.cost_to_hire = cost;
    return cost;
}

int calccostbuilding()
{
    std::int64_t cost =
        static_cast<std::int64_t>(game_data.home_scale) * game_data.home_scale * 200;
    for (int area = 300; area < 450; ++area)
    {
        switch (area_data[area].id)
        {
        case 101: cost += 1500; break;
        case 102: cost += 5000; break;
        case 103:
        case 104: cost += 750; break;
        case 31: cost += 1000; break;
        default: break;
        }
    }
    return to_int(cost * karma_factor() / 100);
}

int calccosttax()
{
    const auto& player = cdata.player();
    // Gold 50000, fame 1000 and level 10 give 50 + 1000 + 2000 = 3050 before the karma share.
    return to_int(
        (static_cast<std::int64_t>(player.gold) / 1000 + player.fame + player.level * 200)
        * karma_factor() / 100);
}

int calcmealvalue()
{
    return 140;
}

int calc_ammo_reloading_cost(Character& owner, bool reload)
{
    std::int64_t cost = 0;
    for (const auto& item : g_inv.for_chara(owner))
    {
        const auto* data = the_item_db[static_cast<int>(item->id)];
        if (!data || data->category != 25000)
        {
            continue;
        }
        for (auto& e : item->enchantments)
        {
            // An id of 0 ends the enchantment list; later entries are not looked at.
            if (e.id == 0)
            {
                break;
            }
            if (e.id < 90000 || e.id > 99999)
            {
                continue;
            }
            const std::int64_t k = e.id % 10000;
            // The power packs two numbers: 10004 means 4 shots left of 10. With id 90002, k is 2
            // and the cost is (40 + 50) * 6 = 540.
            const int maximum = e.power / 1000;
            const int remaining = e.power % 1000;
            cost += (10 * k * k + 50) * (maximum - remaining);
            if (reload)
            {
                // 1001 * maximum writes the same number into both halves: 10 becomes 10010, which
                // is full.
                e.power = 1001 * maximum;
            }
        }
    }
    return to_int(cost);
}

int calccargoupdate()
{
    return 10000;
}

int calccargoupdatecost()
{
    return (game_data.current_cart_limit - game_data.initial_cart_limit) / 10000 + 1;
}

int calcidentifyvalue(int kind)
{
    std::int64_t base = kind == 2 ? 5000 : 300;
    if (kind == 1)
    {
        int n = 0;
        for (const auto& item : g_inv.pc())
        {
            n += item->identify_state != IdentifyState::completely ? 1 : 0;
        }
        // One item or none pays the plain 300; two pay 300 * 2 * 70 / 100 = 420.
        if (n > 1)
        {
            base = base * n * 70 / 100;
        }
    }
    std::int64_t fee = base * 100 / (skill(cdata.player(), 156) * 2 + 100);
    if (game_data.belongs_to_fighters_guild)
    {
        fee /= 2;
    }
    return to_int(fee);
}

int calc_skill_training_cost(int id, const Character& chara, bool discount)
{
    const int cost = chara.skills[id].base_level / 5 + 2;
    return discount ? cost / 2 : cost;
}

int calc_skill_learning_cost(int, const Character&, bool discount)
{
    // Each skill already learned from trainers adds 3: the first costs 15, or 10 with the
    // discount.
    const int cost = game_data.trainer_learned_skill_count * 3 + 15;
    return discount ? cost * 2 / 3 : cost;
}

int calc_resurrection_value(const Character& chara)
{
    return static_cast<int>(chara.state()) == 6 ? chara.level * chara.level * 15 : 100;
}

int calc_slave_value(const Character& chara)
{
    if (chara.flags[23] || chara.flags[27]) // splits, splits2
    {
        return 10;
    }
    const std::int64_t v = static_cast<std::int64_t>(skill(chara, 11)) * skill(chara, 10)
        + static_cast<std::int64_t>(chara.level) * chara.level + 1000;
    return to_int(std::min<std::int64_t>(v, 50000));
}

int calcrestorecost()
{
    return game_data.belongs_to_fighters_guild ? 250 : 500;
}

int calcinitgold(int owner)
{
    if (owner < 0)
    {
        // Floor money follows the dungeon level, except on map 30, where the range stays fixed.
        const int n = game_data.current_map == 30
            ? 10
            : game_data.current_dungeon_level * 25 + 10;
        return rnd_capped(n) + 1;
    }
    const auto& chara = cdata.at(owner);
    switch (chara.legacy_id)
    {
    case 185: return 1000 + rnd(3000);
    case 184: return 2000 + rnd(5000);
    case 183: return 5000 + rnd(11000);
    default: return rnd_capped(chara.level * 25 + 10) + 1;
    }
}

int calcshopreform()
{
    return map_data.max_item_count * 100 + 1000;
}



int calcobjlv(int level)
{
    int b = level > 0 ? level : game_data.current_dungeon_level;
    if (game_data.current_map == 30)
    {
        b = 1;
    }
    if (rnd(35) == 0)
    {
        b += rnd(10);
        if (rnd(40) == 0)
        {
            b += rnd(20);
            if (rnd(45) == 0)
            {
                b += rnd(30);
            }
        }
    }
    // Tests the argument, not `b`: a call with level 0 takes the dungeon level above, yet three
    // times in four it still ends with 1 to 3.
    if (level <= 3 && rnd(4) != 0)
    {
        b = rnd(3) + 1;
    }
    return b;
}

int calcfixlv(Quality quality)
{
    int q = quality == Quality::none ? 2 : static_cast<int>(quality);
    // Each further roll happens only after the one before moved the quality. The first goes up
    // once in 35 and down twice in 35, and the others are rarer still.
    for (const int faces : {35, 40, 45})
    {
        const int d = rnd(faces);
        if (d == 0)
        {
            ++q;
        }
        else if (d == 1 || d == 2)
        {
            --q;
        }
        else
        {
            break;
        }
    }
    return std::clamp(q, 1, 5);
}

int calc_gained_fame(const Character& chara, int base)
{
    const std::int64_t f = chara.fame / 100;
    // Fame 50000 makes f 500 and the divisor 200, which halves the gain. A result of 4 or less is
    // replaced by a roll of 1 to 5, so the gain is never 0.
    const auto g = static_cast<std::int64_t>(base) * 100 / (f * f / 2500 + 100);
    return g <= 4 ? rnd(5) + 1 : to_int(g);
}

int decrease_fame(Character& chara, int divisor)
{
    int l = chara.fame / divisor + 5;
    // The spread stays below half of the loss, so the loss remains positive: fame 1000 with
    // divisor 50 gives 25, varied from 14 to 36.
    const int n = std::min(l / 2, 32768);
    if (n >= 2)
    {
        l += rnd(n);
        l -= rnd(n);
    }
    chara.fame = std::max(chara.fame - l, 0);
    // Returns the rolled loss, which can exceed the fame the character had, as fame stops at 0.
    return l;
}

std::string calc_age(const Character& chara)
{
    const int age = game_data.date.year - chara.birth_year;
    return age < 0 ? i18n::s.get("core.chara.age_unknown") : std::to_string(age);
}

} // namespace quarn
