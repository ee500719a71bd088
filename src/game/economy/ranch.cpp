// The ranch: the breeder raises new livestock and the livestock leave
// their products on the ranch floor, one day per elapsed renewal.

#include <algorithm>
#include <cstdint>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/economy/economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// Plays each elapsed day in two steps: the breeder may add one animal, then every livestock
// creature may leave a product on a random cell. update_ranch counts the herd once and ranch_breed
// keeps that count current, so a newborn can produce on the day it is born. The herd size works
// against both steps, lowering the breeding chance and adding refusals to production. Items and
// creatures are made through the shared generation filters, which are set just before each
// creation.
constexpr int ranch_egg = 573;
constexpr int ranch_milk = 574;
constexpr int ranch_dung = 575;
constexpr int ranch_fur = 222;
constexpr int ranch_bone = 45;
// chara_create hands back this slot when it made nobody on the map.
constexpr int ranch_scratch_slot = 56;

bool ranch_is_livestock(const Character& c)
{
    return c.state() == Character::State::alive && c.flag(CharaFlag::is_livestock);
}

int ranch_place_x()
{
    // x falls in 4 to 14 and, below, y in 4 to 11, so births and products share one rectangle of
    // the map.
    return rnd(11) + 4;
}

int ranch_place_y()
{
    return rnd(8) + 4;
}

void ranch_breed(Character& breeder, int& livestock)
{
    if (!ranch_breeds_today(chara_breed_power(breeder), livestock))
        return;
    flt(calcobjlv(breeder.level), 1);
    // Half the time the young is the breeder's own kind. Otherwise id stays 0 and the choice is
    // left to the filters, which name the breeder's race nine times in ten.
    int id = rnd(2) == 1 ? breeder.legacy_id : 0;
    if (rnd(10) != 0)
        fltnrace(0) = breeder.race.get();
    // Overrides the roll above, so a breeder of kind 319 always asks for 176.
    if (breeder.legacy_id == 319)
        id = 176;
    const int x = ranch_place_x();
    const int y = ranch_place_y();
    Character* born = chara_create(-1, id, x, y);
    if (!born || born->index == ranch_scratch_slot)
        return;
    born->set_flag(CharaFlag::is_livestock);
    ++livestock;
}

// Whether the creature passes the rolls that thin out a crowded day and a
// big herd.
bool ranch_may_produce(int products, int livestock)
{
    // The first three products of a day meet no refusal here, as the roll cannot exceed 2 until
    // products reaches 3. At 5 products, half the rolls refuse.
    if (products >= 1 && rnd(products + 1) > 2)
        return false;
    // Each threshold reached adds its own one in four refusal: a herd of 25 passes two of them and
    // gets through 9 times in 16.
    for (const int herd : {11, 21, 31, 41})
    {
        if (livestock >= herd && rnd(4) == 0)
            return false;
    }
    return true;
}

void ranch_produce(const Character& c, int& products, int livestock)
{
    const int x = ranch_place_x();
    const int y = ranch_place_y();
    // A product is only laid on a cell showing no items; an occupied cell costs the creature its
    // turn for the day.
    if (!cell_data.contains(x, y) || cell_data.at(x, y).shown_items != 0)
        return;
    flt(calcobjlv(c.level), 2);
    if (!ranch_may_produce(products, livestock))
        return;
    // One kind of product is tried per creature and day, and a roll of 4 yields nothing. Only eggs
    // and milk raise the day's product count.
    switch (rnd(5))
    {
    case 0:
        // Any livestock may lay an egg one time in 60; a chicken that misses gets a second roll at
        // one in 20. Milk works the same way for sheep.
        if (rnd(60) == 0 || (c.race == data::InstanceId{"core.chicken"} && rnd(20) == 0))
        {
            if (auto egg = itemcreate_map_inv(ranch_egg, x, y, 0))
            {
                egg->subname = c.legacy_id;
                egg->weight = c.weight * 10 + 250;
                egg->value = ranch_product_value(ranch_egg, c.weight);
            }
            ++products;
        }
        break;
    case 1:
        if (rnd(60) == 0 || (c.race == data::InstanceId{"core.sheep"} && rnd(20) == 0))
        {
            if (auto milk = itemcreate_map_inv(ranch_milk, x, y, 0))
                milk->subname = c.legacy_id;
            ++products;
        }
        break;
    case 2:
        if (rnd(80) == 0)
        {
            if (auto dung = itemcreate_map_inv(ranch_dung, x, y, 0))
            {
                dung->subname = c.legacy_id;
                dung->weight = c.weight * 40 + 300;
                dung->value = ranch_product_value(ranch_dung, c.weight);
            }
        }
        break;
    case 3:
        if (rnd(80) == 0)
            itemcreate_map_inv(rnd(2) == 0 ? ranch_fur : ranch_bone, x, y, 0);
        break;
    default: break;
    }
}

} // namespace

bool ranch_breeds_today(int power, int livestock)
{
    // Power 500 with 10 animals gives 50000 / 300 - 20 = 146, so 147 rolls in 5000 succeed. A
    // large herd can push the chance below zero, where no roll succeeds.
    const int chance = power * 100 / (livestock * 20 + 100) - livestock * 2;
    if (rnd(5000) <= chance)
        return true;
    // An empty ranch may still get its first beast.
    return livestock == 0 && rnd(30) == 0;
}

// The worth grows with the square of the creature's weight, taken in 64
// bits so that a giant does not overflow.
int ranch_product_value(int product, int weight)
{
    const auto w = static_cast<std::int64_t>(weight);
    // An egg from weight 2000 is worth 400, any other product 800. Eggs stay between 200 and
    // 40000, the rest between 1 and 20000.
    if (product == ranch_egg)
        return static_cast<int>(std::clamp<std::int64_t>(w * w / 10000, 200, 40000));
    return static_cast<int>(std::clamp<std::int64_t>(w * w / 5000, 1, 20000));
}

void update_ranch()
{
    int livestock = 0;
    for (int i = 0; i < CData::max_chara; ++i)
        livestock += ranch_is_livestock(cdata[i]) ? 1 : 0;
    Character* breeder = building_worker(game_data.current_map);
    // Without a breeder no young are born, but the herd still produces.
    for (int day = 0; day < renewmulti; ++day)
    {
        if (breeder)
            ranch_breed(*breeder, livestock);
        // Reset each day, so crowding by products does not carry over to the next.
        int products = 0;
        for (int i = 0; i < CData::max_chara; ++i)
        {
            if (ranch_is_livestock(cdata[i]))
                ranch_produce(cdata[i], products, livestock);
        }
    }
}

} // namespace quarn
