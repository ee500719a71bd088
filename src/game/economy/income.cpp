// The pay of the ranks on the 1st and the 15th, and the tax office's bill
// on the 1st, both into the income box.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/economy/economy.hpp"
#include "game/economy/item_sets.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/menu/game_help.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"

namespace quarn
{

namespace
{

constexpr const char* income_box_file = "shop4.s2";
constexpr int income_box_number = 4;
constexpr int gold_pieces = 54;
constexpr int fixed_good = 559;
constexpr int tax_bill = 615;

void income_gold(int amount)
{
    flt(0, 0);
    itemcreate_tmp_inv(gold_pieces, amount);
}

// A few goods of the rank's level; a blessed trade sends better ones.
void income_goods(int rank)
{
    const int g = rnd(3);
    // Two nested draws favour small numbers: one item comes 11 times in 18, two 5 times and three
    // twice.
    const int count = 1 + rnd(g + 1);
    for (int n = 0; n < count; ++n)
    {
        // A lower rank number is better: rank 1000 asks for level 90 / 2 + 1 = 46, rank 9999 for
        // level 1.
        const int level = calcobjlv((100 - rank / 100) / 2 + 1);
        // Each point of the trait adds one chance in 12 of the higher quality; from 12 points on
        // it is certain.
        const Quality quality = trait(39) > rnd(12) ? Quality::miracle : Quality::great;
        flt(level, calcfixlv(quality));
        flttypemajor = pick_from_item_set(fsetincome);
        if (rnd(5) == 0)
            flttypemajor = pick_from_item_set(fsetwear);
        // Two results of the roll give the fixed good: one chance in 60 at rank 100, one in 550 at
        // rank 5000.
        const int roll = rnd(rank / 5 + 100);
        itemcreate_tmp_inv(roll <= 1 ? fixed_good : 0, 0);
        ++income(1);
    }
}

int income_fame_pay(int fame)
{
    // Fame 500 still pays the minimum of 100, and fame 30000 pays 3000 + 50. Past fame 250000 only
    // the hundredth part keeps growing.
    int pay = std::clamp(fame / 10, 100, 25000);
    if (fame >= 25000)
        pay += (fame - 25000) / 100;
    return pay;
}

void income_red(const std::string& text)
{
    seams::print_message(text, ColorIndex::red);
}

void income_bill()
{
    auto& player = cdata.player();
    if (player.level < 6)
    {
        seams::print_message(i18n::s.get("core.misc.tax.no_duty"));
        return;
    }
    save_set_autosave();
    // A full box is compressed first to make room for the bill.
    if (!g_inv.tmp().has_free_slot())
        inv_compress(g_inv.tmp());
    flt(0, 0);
    if (auto bill = itemcreate_tmp_inv(tax_bill, 0))
    {
        const long long due =
            static_cast<long long>(game_data.cost_to_hire) + calccostbuilding() + calccosttax();
        // Adds 0 to 19 percent at random and stores the amount in `subname`; the limit of two
        // thousand million keeps it within an int.
        bill->subname = static_cast<int>(std::min<long long>(due * (100 + rnd(20)) / 100, 2'000'000'000));
    }
    ++game_data.left_bill;
    mode = 0;
    seams::print_message(i18n::s.get("core.misc.tax.bill"));
    // The count already includes the bill just sent, so the messages give one less. From the fifth
    // on, each new bill costs fame and 60 karma.
    const int left = game_data.left_bill;
    if (left == 2 || left == 3)
    {
        s(0) = i18n::s.get("core.misc.tax.caution");
        s(1) = "";
        income_red(s(0) + i18n::s.get("core.misc.tax.left_bills", left - 1) + s(1));
    }
    else if (left == 4)
    {
        s(0) = i18n::s.get("core.misc.tax.warning");
        s(1) = i18n::s.get("core.misc.tax.have_to_go_embassy");
        income_red(s(0) + i18n::s.get("core.misc.tax.left_bills", left - 1) + s(1));
    }
    else if (left >= 5)
    {
        income_red(i18n::s.get("core.misc.tax.accused", left - 1));
        const int lost = decrease_fame(player, 50);
        income_red(i18n::s.get("core.misc.tax.lose_fame", lost));
        modify_karma(player, -60);
    }
}

} // namespace

int calcincome(int type)
{
    if (type < 0 || type > 19)
        throw std::out_of_range{"calcincome: ranking " + std::to_string(type) + " does not exist"};
    const int a = game_data.ranks.at(static_cast<std::size_t>(type)) / 100;
    // Rank 100 to 199 has a fixed 6930 instead of the 4950 of the line; rank 500 gives 95 * 50 =
    // 4750. The type's percentage is applied afterwards, so type 0 at the top gets 5544.
    int pay = a == 1 ? 6930 : (100 - a) * 50;
    switch (type)
    {
    case 0: pay = pay * 80 / 100; break;
    case 1: pay = pay * 70 / 100; break;
    case 2: pay = pay * 120 / 100; break;
    case 4: pay = pay * 60 / 100; break;
    default: break;
    }
    if (type == 5)
        pay /= 5;
    if (type == 6)
        pay /= 4;
    if (type == 8)
        pay = pay * 15 / 100;
    return pay;
}

// The income box must stay open from here to `inv_close_tmp_inv`, because pay, goods and the bill
// are all created in the temporary inventory.
void supply_income()
{
    invfile = income_box_number;
    inv_open_tmp_inv(income_box_file);
    mode = 6;
    income(0) = 0;
    income(1) = 0;
    for (int type = 0; type <= 8; ++type)
    {
        const int rank = game_data.ranks.at(static_cast<std::size_t>(type));
        // A rank of 10000 or more earns nothing, neither money nor goods.
        if (rank > 9999)
            continue;
        const int amount = calcincome(type);
        // Subtracting one draw from another keeps the average at the base pay: 4750 gives a bound
        // of 1584, so the result varies by at most 1583 either way.
        const int bound = std::min(amount / 3 + 1, 32768);
        const int d1 = rnd(bound);
        const int d2 = rnd(bound);
        const int gold = amount + d1 - d2;
        income(0) += gold;
        income_gold(gold);
        if (type != 3 && type != 5 && type != 6)
            income_goods(rank);
    }
    const int fame = cdata.player().fame;
    if (fame > 0)
    {
        const int pay = income_fame_pay(fame);
        income(0) += pay;
        income_gold(pay);
    }
    if (income(0) != 0 || income(1) != 0)
    {
        snd("core.ding2");
        seams::print_message(income(1) != 0
                ? i18n::s.get("core.misc.income.sent_to_your_house2", income(0), income(1))
                : i18n::s.get("core.misc.income.sent_to_your_house", income(0)),
            ColorIndex::orange);
        save_set_autosave();
    }
    // Does not depend on any income having been paid, but has to come before the box is closed.
    if (game_data.date.day == 1)
        income_bill();
    inv_close_tmp_inv(income_box_file);
    mode = 0;
    maybe_show_ex_help(16, false);
}

} // namespace quarn
