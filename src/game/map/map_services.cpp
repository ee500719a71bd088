#include "game/map/map_services.hpp"

#include <array>
#include <map>
#include <random>

#include "app/random.hpp"
#include "game/map/chip_data.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

using Rates = std::array<int, 8>;

// Base trade rates of the towns; every other map trades at 100.
const std::map<int, Rates>& base_trade_rates()
{
    static const std::map<int, Rates> rates{
        {5, {130, 70, 85, 110, 100, 100, 150, 120}},
        {11, {65, 110, 70, 100, 125, 65, 200, 150}},
        {12, {120, 100, 120, 75, 100, 100, 160, 100}},
        {14, {85, 100, 130, 70, 100, 120, 130, 90}},
        {15, {120, 125, 75, 100, 75, 100, 110, 80}},
        {33, {170, 175, 140, 160, 100, 130, 75, 120}},
        {36, {130, 145, 120, 100, 100, 120, 100, 70}},
    };
    return rates;
}

int now_in_hours()
{
    const auto& d = game_data.date;
    return d.day * 24 + d.hour + d.month * 720 + d.year * 8640;
}

// Adds `amount` to blood_frag at each of range + 1 marks around (x, y)
// that fall on the map and off walls, while the mark's limit allows.
template <typename Allows>
void spill(int x, int y, int range, int amount, Allows allows)
{
    for (int i = 0; i <= range; ++i)
    {
        int mx = x;
        int my = y;
        if (i != 0)
        {
            mx = x + rnd(2);
            mx -= rnd(2);
            my = y + rnd(2);
            my -= rnd(2);
        }
        if (mx < 0 || my < 0 || mx >= map_data.width || my >= map_data.height)
            continue;
        if (chip_data.for_cell(mx, my).wall_kind != 0)
            continue;
        auto& cell = cell_data.at(mx, my);
        if (allows(cell.blood_frag))
            cell.blood_frag += amount;
    }
}

} // namespace

void map_calc_trade_goods_price()
{
    trate.vector().assign(8, 100);
    if (const auto it = base_trade_rates().find(game_data.current_map);
        it != base_trade_rates().end())
    {
        for (std::size_t i = 0; i < it->second.size(); ++i)
            trate(i) = it->second[i];
    }
    randomize(now_in_hours() / 100);
    for (std::size_t i = 0; i < 10; ++i)
    {
        const int up = rnd(15);
        const int down = rnd(15);
        trate(i) += up - down;
    }
    // Back to the game's own sequence, so later draws do not repeat within
    // the same period and a loaded game goes on as the saved one would.
    randomize();
}

void map_set_caravan_destinations()
{
    p(2);
    p(0) = 0;
    p(1) = 0;
    p(2) = 0;
    switch (game_data.current_map)
    {
    case 43: p(0) = 45; p(1) = 48; break;
    case 45: p(0) = 43; p(1) = 48; break;
    case 48: p(0) = 43; p(1) = 45; break;
    default: break;
    }
}

void spillblood(int x, int y, int range)
{
    spill(x, y, range, 1, [](int value) { return value % 10 <= 4; });
}

void spillfrag(int x, int y, int range)
{
    spill(x, y, range, 10, [](int value) { return value <= 39; });
}

void addefmap(int x, int y, int kind, int turns, int direction, int variant)
{
    const auto cx = static_cast<std::size_t>(x);
    const auto cy = static_cast<std::size_t>(y);
    efmap(0, cx, cy) = kind;
    efmap(1, cx, cy) = turns;
    efmap(2, cx, cy) = direction;
    efmap(3, cx, cy) = variant;
}

} // namespace quarn
