/*
 * Holds fixed starting values for item kinds in an array indexed by id and copies one kind's row
 * onto a new item. The array is built once, on first use, by setters that each fill a few columns
 * from lists of ids, and is read-only afterwards. Applying a row writes skill, function,
 * parameters, charges and flags straight into the item, while special quality and enchantments go
 * into the globals `fixlv` and `fixeditemenc`, for code that runs later in the creation. A row
 * takes effect only if its id is also listed in `ids_with_rows`.
 */
#include "game/item/item_stats_table.hpp"

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "app/random.hpp"
#include "game/item/kind_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// Marks a skill or function column as unset, so -1 itself cannot be given to an item through the
// table.
constexpr int no_value = -1;

// One kind's row. Every column left at its "unset" value keeps what the new
// item already had.
struct StatsRow
{
    // Set from `ids_with_rows` alone. Filling other columns does not set it, and without it the
    // row is never applied.
    bool present = false;
    int skill = no_value;
    int function = no_value;
    // Optional, because 0 is a real value here: kind 24 sets its first parameter to 0, which
    // differs from leaving the item's own value alone.
    std::array<std::optional<int>, 4> params{};
    int charges = 0; // base of the charge draw; 0 none
    // Gives a count of exactly 1 instead of a draw around `charges`.
    bool one_fixed_charge = false;
    bool precious = false;
    bool cooldown = false;
    bool showroom_only = false;
    bool hard_to_identify = false;
    // Does not touch the item itself; it makes `apply_stats_table_row` raise the global `fixlv` to
    // special quality.
    bool special = false;
    std::vector<Enchantment> enchantments;
    // Parameters drawn at creation, after the fixed columns.
    void (*draw)(Item&) = nullptr;
};

using Table = std::array<StatsRow, stats_table_last_id + 1>;

// A list of ids written with ranges: {first, last} pairs.
using Ranges = std::vector<std::pair<int, int>>;

// Calls `f` for each id of each pair, both ends included: {449, 454} gives six calls, and a pair
// from `one` gives a single call. A pair whose last id is below its first gives none.
template <class F>
void for_each_id(const Ranges& ranges, F&& f)
{
    for (const auto& [first, last] : ranges)
    {
        for (int id = first; id <= last; ++id)
        {
            f(id);
        }
    }
}

std::pair<int, int> one(int id)
{
    return {id, id};
}

void set_skills(Table& t)
{
    const std::pair<int, Ranges> skills[] = {
        {100, {one(1), one(56), one(57), one(64), one(73), one(224), one(232),
               one(719), one(741), one(759), one(791)}},
        {101, {one(2), one(206), one(225), one(266), one(678), one(781)}},
        {102, {one(3), one(226), one(234), one(695)}},
        {103, {one(4), one(227), one(356), one(679)}},
        {104, {one(213), one(228), one(235), one(359), one(677)}},
        {105, {one(212), one(229), one(358), one(676)}},
        {107, {one(63), one(211), one(675), one(735), one(739)}},
        {108, {one(58), one(61), one(207), one(230), one(673), one(788)}},
        {109, {one(482), one(483)}},
        {110, {one(60), one(62), one(231), one(496), one(512), one(513),
               one(514), one(674), one(758)}},
        {111, {one(210), one(633), one(713), one(714), one(716), one(718),
               one(725)}},
        {168, {one(59), {449, 454}, one(726), one(727)}},
        {183, {one(88), one(254), one(690), one(691), one(692), one(693),
               one(707), one(761)}},
    };
    // An id belongs in one list only; if it stood in two, the later list would overwrite the
    // earlier. The same holds for the charge, function and food type lists.
    for (const auto& [skill, ids] : skills)
    {
        for_each_id(ids, [&](int id) { t[id].skill = skill; });
    }
}

void set_charges(Table& t)
{
    // The first number is the base of the draw made in `apply_stats_table_row`, not the final
    // count: base 2 gives 1 to 3 charges, base 12 gives 1 to 23.
    const std::pair<int, Ranges> charges[] = {
        {2, {one(247), one(252), one(434), one(480), one(481), one(687),
             one(696), one(697)}},
        {3, {one(248), one(251), one(263), one(264), one(265), one(367),
             one(371), one(373), one(380), one(381), one(386), one(387),
             one(412), one(518), one(548), one(551), one(710), one(731),
             one(732)}},
        {4, {one(21), one(22), one(32), one(33), one(34), one(116), one(118),
             one(125), one(246), one(250), {267, 272}, one(369), one(374),
             one(383), one(391), one(396), one(410), one(484), one(517),
             one(546), one(550), one(564), one(565), one(569), one(570),
             one(582), one(628), one(629)}},
        {5, {one(20), one(249), one(257), one(365), one(378), one(397),
             one(660)}},
        {6, {one(385), one(581)}},
        {7, {one(366), one(545)}},
        {8, {one(18), one(119), one(121), one(122), one(176), one(203),
             one(377), one(485)}},
        {9, {one(202)}},
        {10, {one(120), one(123), one(175)}},
        {12, {one(19), one(567), one(568)}},
    };
    for (const auto& [base, ids] : charges)
    {
        for_each_id(ids, [&](int id) { t[id].charges = base; });
    }
    t[289].one_fixed_charge = true;
    t[290].one_fixed_charge = true;
}

void set_functions(Table& t)
{
    // Each entry pairs a function number with the kinds that use it. Function 17 covers all the
    // kinds given skill 183 in `set_skills`, and kind 328 besides, so a new kind of that sort
    // needs an entry in both tables.
    const std::pair<int, Ranges> functions[] = {
        {1, {one(161)}}, {2, {one(127)}}, {3, {one(393)}}, {4, {one(160)}},
        {5, {one(478)}}, {6, {one(544)}}, {7, {one(555)}},
        {8, {one(562), one(611)}}, {9, {one(488)}}, {10, {one(576)}},
        {11, {one(578)}}, {13, {one(583)}}, {14, {one(587)}},
        {15, {one(112), one(142), one(153), one(154), one(155), one(223),
              one(255), one(256), one(306), one(606), one(789), one(790)}},
        {16, {one(342)}},
        {17, {one(88), one(254), one(328), {690, 693}, one(707), one(761)}},
        {19, {one(299), one(309), one(322)}}, {20, {one(629)}},
        {21, {one(630)}}, {22, {one(343)}}, {23, {one(634)}},
        {24, {one(635)}}, {25, {one(640)}},
        {26, {one(665), one(776), one(777)}}, {27, {one(666)}},
        {28, {one(671)}}, {29, {one(672)}},
        {30, {one(680), one(681), one(683), {743, 746}}}, {31, {one(682)}},
        {32, {one(684)}}, {33, {one(685)}}, {34, {one(686)}},
        {35, {one(688)}}, {36, {one(689)}}, {37, {one(701)}},
        {38, {one(504)}}, {39, {one(703)}}, {41, {one(715)}},
        {42, {one(717)}}, {43, {one(721)}},
        {44, {one(77), one(81), one(92), one(101), one(102), one(327),
              one(330), one(334), one(603), one(648), one(778)}},
        {45, {one(733)}}, {46, {one(219)}}, {47, {one(748)}},
        {48, {one(749)}}, {49, {one(760)}},
    };
    for (const auto& [function, ids] : functions)
    {
        for_each_id(ids, [&](int id) { t[id].function = function; });
    }
}

void set_flags(Table& t)
{
    for_each_id(
        {one(56), one(57), one(63), one(64), one(73), one(206), one(207),
         {355, 360}, one(514), one(627), one(637), one(639), one(641),
         one(655), {661, 663}, one(665), one(666), {671, 683}, one(686),
         one(695), one(702), one(705), one(707), one(716), one(718),
         one(719), {721, 723}, {725, 728}, {739, 742}, one(757), one(758),
         one(760), one(761), one(771), one(776), one(777), one(791)},
        [&](int id) {
            t[id].special = true;
            // Special kinds are precious as well, with 771 as the one exception; the later list of
            // precious kinds does not name it either.
            t[id].precious = id != 771;
        });
    // All of these are also in the special list above. The flag turns into an identification
    // difficulty of 500 when the row is applied.
    for_each_id(
        {one(56), one(57), one(63), one(64), one(73), one(206), one(207),
         {355, 360}, one(514), one(627), one(661), {673, 679}, one(695),
         one(705), one(716), one(718), one(719), one(722), one(723),
         {725, 728}, {739, 741}, one(757), one(758), one(791)},
        [&](int id) { t[id].hard_to_identify = true; });
    for_each_id(
        {one(505), one(560), one(600), one(603), one(615), one(616),
         {622, 626}, one(684), one(699), one(724), one(730), {743, 746},
         one(748), one(749), one(775)},
        [&](int id) { t[id].precious = true; });
    // The flag goes together with the third parameter, which `set_parameters` fills for each of
    // these ids: 12 for 682, 24 for 680, 681, 683 and 743 to 746, and 720 for the rest. A kind
    // added here needs a value there too.
    for_each_id(
        {one(665), one(666), {680, 683}, one(686), one(721), {743, 746},
         one(776), one(777)},
        [&](int id) { t[id].cooldown = true; });
    t[748].showroom_only = true;
}

void set_parameters(Table& t)
{
    // The index is one lower than the item's field name: `params[0]` ends up in `param1` and
    // `params[2]` in `param3`.
    t[23].params[0] = 1;
    t[24].params[0] = 0;
    t[25].params[0] = 2;
    t[88].params[0] = 200;
    for_each_id({{345, 354}, one(618)}, [&](int id) {
        t[id].params[0] = 6000;
        t[id].params[2] = 4;
    });
    for (const int id : {177, 178})
    {
        t[id].params[0] = 3000;
        t[id].params[2] = 72;
    }
    for (int id = 743; id <= 746; ++id)
    {
        t[id].params[0] = 1132;
        t[id].params[1] = 100;
        t[id].params[2] = 24;
    }
    // The gods' first gifts: the statues cast their god's spell on the
    // user (effect, power) once a day, the gem stone works twice a day.
    const std::array<std::array<int, 3>, 3> gift_statues{{
        {680, 442, 300}, // Vozev: a shield of deep roots
        {681, 408, 100}, // Zevada: a step along hidden ways
        {683, 446, 300}, // Mezoro: the speed of the gale
    }};
    // Row 680, for example, leaves the item with `param1` 442, `param2` 300 and `param3` 24. Kind
    // 682 has no effect or power here and gets only its wait, below.
    for (const auto& [id, effect, power] : gift_statues)
    {
        t[id].params[0] = effect;
        t[id].params[1] = power;
        t[id].params[2] = 24;
    }
    t[682].params[2] = 12;
    // Foods by their food type (times 1000): 1 meat, 2 vegetables, 3
    // fruit, 4 sweets, 5 noodles, 6 fish, 7 bread and flour, 8 eggs.
    const std::pair<int, Ranges> food_types[] = {
        {1000, {one(204), one(233)}},
        {2000, {one(188)}},
        {3000, {one(180), one(181), one(183), one(192), one(196), one(197)}},
        {4000, {one(179), one(738)}},
        {5000, {one(182)}},
        {7000, {one(200), one(333)}},
        {8000, {one(184)}},
    };
    for (const auto& [type, ids] : food_types)
    {
        for_each_id(ids, [&](int id) { t[id].params[0] = type; });
    }
    // A corpse spoils after two days, a dried one has no type any more.
    t[204].params[2] = 48;
    // The great statues of the gods wait a month between uses, as
    // Zevada's does.
    for (const int id : {665, 666, 686, 721, 776, 777})
        t[id].params[2] = 720;
    t[787].params[1] = 5;
    t[787].params[2] = 720;

    // These draws run each time a row is applied, not when the table is built, so each piece gets
    // its own value, here 100 to 299. `draw` is a plain function pointer, so the lambdas cannot
    // capture anything.
    t[511].draw = [](Item& item) { item.param1 = rnd(200) + 100; };
    // Gives a first parameter from 2 to 6 and picks the second from the global list `isetfruit`,
    // as it stands at the moment of creation.
    t[526].draw = [](Item& item) {
        item.param1 = rnd(5) + 2;
        item.param2 = choice(isetfruit);
    };
    t[544].draw = [](Item& item) { item.param1 = discsetmc(); };
    // Mixes both ways: the first parameter is fixed at 1, and the second is drawn from 1 to 4
    // after the fixed columns have been written.
    for (const int id : {668, 747})
    {
        t[id].params[0] = 1;
        t[id].draw = [](Item& item) { item.param2 = rnd(4) + 1; };
    }
    t[760].draw = [](Item& item) { item.param1 = rnd(20000) + 1; };
}

void set_enchantments(Table& t)
{
    // Each pair is an enchantment id and its power, and the order here is the order in which they
    // reach `fixeditemenc`. A power may be negative, as with 10018 on kind 357.
    t[6].enchantments = {{33, 100}};
    t[520].enchantments = {{32, 100}};
    t[552].enchantments = {{32, 100}};
    t[63].enchantments = {
        {32, 100}, {38, 500}, {34, 450}, {20060, 250}, {80025, 100}};
    t[64].enchantments = {
        {36, 300},
        {70059, 300},
        {70056, 250},
        {30166, 300},
        {20059, 250},
        {20056, 200}};
    t[357].enchantments = {
        {42, 100},
        {20060, 250},
        {20052, 450},
        {10010, 450},
        {30153, 550},
        {10018, -1400},
        {26, 100},
        {24, 100}};
    // The power of this kind's one enchantment is drawn for each piece.
    t[664].draw = [](Item&) {
        // Writes the same layout as the fixed enchantments: id, power, then a closing 0. It starts
        // at index 0, so it would overwrite fixed enchantments if the row had them as well.
        fixeditemenc(0) = 10018;
        // The nested draw favours low powers within 400 to 1399. If the inner draw gives 499, the
        // outer one is `rnd(500)` and the power lies between 400 and 899.
        fixeditemenc(1) = rnd(rnd(1000) + 1) + 400;
        fixeditemenc(2) = 0;
    };
}

// The ids that carry a row; a kind only named by a column above has one
// too.
constexpr int ids_with_rows[] = {
    1, 2, 3, 4, 6, 18, 19, 20, 21, 22, 23, 24, 25, 32, 33, 34, 56, 57, 58,
    59, 60, 61, 62, 63, 64, 73, 77, 80, 81, 88, 92, 101, 102, 109, 112, 116,
    118, 119, 120, 121, 122, 123, 125, 127, 142, 153, 154, 155, 160, 161,
    173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186,
    187, 188, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201,
    202, 203, 204, 206, 207, 210, 211, 212, 213, 219, 223, 224, 225, 226,
    227, 228, 229, 230, 231, 232, 233, 234, 235, 246, 247, 248, 249, 250,
    251, 252, 254, 255, 256, 257, 258, 259, 260, 261, 263, 264, 265, 266,
    267, 268, 269, 270, 271, 272, 289, 290, 297, 299, 303, 304, 305, 306,
    307, 309, 310, 319, 322, 325, 327, 328, 330, 333, 334, 342, 343, 344,
    345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356, 357, 358,
    359, 360, 365, 366, 367, 369, 371, 373, 374, 377, 378, 380, 381, 383,
    385, 386, 387, 391, 393, 396, 397, 399, 400, 401, 402, 403, 404, 405,
    406, 407, 408, 409, 410, 412, 417, 418, 419, 420, 421, 422, 423, 424,
    425, 426, 427, 428, 434, 449, 450, 451, 452, 453, 454, 478, 480, 481,
    482, 483, 484, 485, 488, 496, 497, 498, 499, 504, 505, 511, 512, 513,
    514, 517, 518, 520, 521, 522, 526, 544, 545, 546, 548, 550, 551, 552,
    553, 554, 555, 556, 557, 558, 560, 562, 563, 564, 565, 567, 568, 569,
    570, 571, 573, 576, 578, 581, 582, 583, 587, 597, 598, 600, 602, 603,
    606, 611, 613, 615, 616, 618, 622, 623, 624, 625, 626, 627, 628, 629,
    630, 633, 634, 635, 637, 639, 640, 641, 643, 648, 654, 655, 660, 661,
    662, 663, 664, 665, 666, 667, 668, 669, 670, 671, 672, 673, 674, 675,
    676, 677, 678, 679, 680, 681, 682, 683, 684, 685, 686, 687, 688, 689,
    690, 691, 692, 693, 695, 696, 697, 699, 701, 702, 703, 705, 707, 710,
    713, 714, 715, 716, 717, 718, 719, 720, 721, 722, 723, 724, 725, 726,
    727, 728, 730, 731, 732, 733, 735, 738, 739, 740, 741, 742, 743, 744,
    745, 746, 747, 748, 749, 755, 756, 757, 758, 759, 760, 761, 767, 771,
    772, 775, 776, 777, 778, 781, 785, 786, 787, 788, 789, 790, 791, 792,
};

const Table& table()
{
    // A function-local static is initialised once, on the first call, and later calls return the
    // same table. Index 0 stays unused, as ids start at 1.
    static const Table the_table = [] {
        Table t{};
        for (const int id : ids_with_rows)
        {
            // The index is not checked, so an id above `stats_table_last_id` in the list would
            // write past the end of the array.
            t[static_cast<std::size_t>(id)].present = true;
        }
        // The setters fill separate columns, or separate ids in the case of `draw`, so their order
        // among themselves does not matter.
        set_skills(t);
        set_charges(t);
        set_functions(t);
        set_flags(t);
        set_parameters(t);
        set_enchantments(t);
        return t;
    }();
    return the_table;
}

} // namespace



bool stats_table_has_row(int id)
{
    // The range test comes first and stops the evaluation, so a zero, negative or too large id
    // never reaches the array.
    return id >= 1 && id <= stats_table_last_id &&
        table()[static_cast<std::size_t>(id)].present;
}



void apply_stats_table_row(const ItemRef& item, int id)
{
    if (!stats_table_has_row(id))
    {
        return;
    }
    const auto& row = table()[static_cast<std::size_t>(id)];
    if (row.skill != no_value)
    {
        item->skill = row.skill;
    }
    if (row.function != no_value)
    {
        item->function = row.function;
    }
    // Ties the four table columns to the item's separate fields, so that the loop below can skip
    // the unset ones.
    int* const params[] = {
        &item->param1, &item->param2, &item->param3, &item->param4};
    for (std::size_t k = 0; k < 4; ++k)
    {
        if (row.params[k])
        {
            *params[k] = *row.params[k];
        }
    }
    if (row.charges > 0)
    {
        // The first draw has its own statement because C++ leaves the order of two calls within
        // one expression open, and a given seed must yield the same count. With base 5 the result
        // is 5 plus 0 to 4 minus 0 to 4, so 1 to 9; it never falls to 0.
        const int added = rnd(row.charges);
        item->count = row.charges + added - rnd(row.charges);
        item->set_flag(ItemFlag::has_charge);
    }
    if (row.one_fixed_charge)
    {
        item->count = 1;
        item->set_flag(ItemFlag::has_charge);
    }
    if (row.precious)
    {
        item->set_flag(ItemFlag::is_precious);
    }
    if (row.cooldown)
    {
        item->set_flag(ItemFlag::has_cooldown_time);
    }
    if (row.showroom_only)
    {
        item->set_flag(ItemFlag::is_showroom_only);
    }
    if (row.hard_to_identify)
    {
        item->identify_difficulty = 500;
    }
    // Written only for special kinds. For others `fixlv` keeps the value it had before the call.
    if (row.special)
    {
        fixlv = static_cast<int>(Quality::special);
    }
    // Without fixed enchantments the global list is not cleared, so whatever it held before stays
    // in place.
    if (!row.enchantments.empty())
    {
        std::size_t k = 0;
        for (const auto& e : row.enchantments)
        {
            fixeditemenc(k++) = e.id;
            fixeditemenc(k++) = e.power;
        }
        // The closing 0 marks the end of the list and hides older entries behind it. Kind 6 gives
        // 33, 100, 0; the longest row, kind 357 with eight pairs, puts the 0 at index 16.
        fixeditemenc(k) = 0;
    }
    // Runs last, so a drawn value wins over a fixed one, and its random numbers come after those
    // of the charges.
    if (row.draw)
    {
        row.draw(*item);
    }
}

} // namespace quarn
