// Plants: seed, bud, tree and withered, one stage per growth period of 4
// to 8 days, each period rolled against the gardening skill; a tree gives
// a crop chosen by its seed type and may grow again.
//
// The plant is the cell feature read into `feat`: 0 the stage tile, 1 the
// feature id, 2 the seed type, 3 the days left (plus 50 when the period
// ends in withering).

#include <algorithm>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/economy/economy.hpp"
#include "game/economy/item_sets.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_ops.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"

namespace quarn
{

namespace
{

// Runs a plant's life on the shared feat array, which must hold the plant before these functions
// are called. try_to_grow_plant opens a period by rolling its length and its fate at once, and
// grow_plant counts it down and moves to the next stage. create_harvested_item turns the seed type
// into item filters for a crop, while harvest_plant either clears the player's cell or plants it
// anew. Only harvest_plant writes feat back to the map.
constexpr int skill_gardening = 180;
constexpr int seed_strange = 39;
constexpr int seed_artifact = 40;
constexpr int plant_fixed_good = 559;
constexpr int withering = 50;

struct SeedType
{
    int type;
    int grow_difficulty;
    int regrow_difficulty;
};

constexpr SeedType seed_types[] = {
    {36, 10, 15}, {37, 10, 15}, {38, 30, 40}, {39, 25, 35},
    {40, 40, 15}, {41, 15, 25}, {42, 25, 30},
};

// Returns null for a type outside the table; callers then fall back to a default difficulty.
const SeedType* plant_seed_type(int type)
{
    for (const auto& seed : seed_types)
    {
        if (seed.type == type)
            return &seed;
    }
    return nullptr;
}

int plant_gardening()
{
    return cdata.player().skills.level(skill_gardening);
}

bool plant_weather_is_dry()
{
    return game_data.weather <= 2;
}

// Whether the roll against the difficulty beats the gardener.
bool plant_roll_fails(int difficulty)
{
    p(0) = difficulty;
    // The roll runs from 0 to the difficulty, so a skill equal to it cannot fail. With skill 4
    // against difficulty 10, the rolls 5 to 10 fail, 6 cases in 11.
    return plant_gardening() < rnd(std::max(difficulty, 0) + 1);
}

} // namespace

void try_to_grow_plant(int on_field)
{
    // The length must be set before the roll below, which may add 50 to it: 4 to 8 becomes 54 to
    // 58.
    feat(3) = rnd(5) + 4;
    const auto* seed = plant_seed_type(feat(2));
    int difficulty = seed ? seed->grow_difficulty : 10;
    if (on_field == 0)
        difficulty = difficulty * 3 / 2;
    // Dry weather weighs only on the seed stage. Type 38 off a field in dry weather has 30 * 3 / 2
    // * 2 = 90.
    if (feat(0) == tile_plant && plant_weather_is_dry())
        difficulty *= 2;
    // Even a gardener who cannot fail the roll loses one period in twenty.
    if (plant_roll_fails(difficulty) || rnd(20) == 0)
        feat(3) += withering;
}

void grow_plant(int on_field)
{
    --feat(3);
    // Both kinds of period end on a multiple of 50: a healthy 4 runs down to 0, a doomed 54 to 50.
    if (feat(3) % withering != 0)
        return;
    if (feat(3) >= withering)
    {
        feat(0) = tile_plant + 3;
        return;
    }
    // The stage tiles are consecutive, so adding one moves to the next. It comes before the new
    // roll, which looks at the stage.
    ++feat(0);
    try_to_grow_plant(on_field);
}

void create_harvested_item()
{
    auto& player = cdata.player();
    chara_gain_skill_exp(player, skill_gardening, 75);
    snd("core.bush1");
    flt(plant_gardening() / 2 + 15, 2);
    int id = 0;
    const int type = feat(2);
    if (type == seed_strange)
    {
        flttypemajor = pick_from_item_set(fsetplantunknown);
        if (rnd(100) == 0)
            id = plant_fixed_good;
    }
    // This follows the block for strange seeds so that its category replaces the one picked there;
    // one strange seed in fifty gets here.
    if (type == seed_artifact || (type == seed_strange && rnd(50) == 0))
    {
        flttypemajor = pick_from_item_set(fsetplantartifact);
        fixlv = 4;
        save_set_autosave();
    }
    switch (type)
    {
    case 36: flttypeminor = 57003; break;
    case 37: flttypeminor = 57004; break;
    case 38: flttypeminor = 58005; break;
    case 41: flttypeminor = 77001; break;
    case 42: flttypemajor = 56000; break;
    default: break;
    }
    // If no item could be made, there is neither message nor stacking.
    if (auto crop = itemcreate_player_inv(id, 0))
    {
        seams::print_message(i18n::s.get("core.action.plant.harvest", crop.unwrap()));
        inv_stack(g_inv.pc(), crop.unwrap(), true);
    }
}

void harvest_plant(int on_field)
{
    const auto at = cdata.player().position;
    const int type = feat(2);
    const auto* seed = plant_seed_type(type);
    int difficulty = seed ? seed->regrow_difficulty : 15;
    if (on_field == 0)
        difficulty *= 2;
    if (plant_weather_is_dry())
        difficulty = difficulty * 4 / 3;
    // An artifact seed never regrows, and any other plant is lost at least one time in five. Type
    // 37 off a field in dry weather faces 15 * 2 * 4 / 3 = 40.
    if (plant_roll_fails(difficulty) || rnd(5) == 0 || type == seed_artifact)
    {
        cell_featclear(at.x, at.y);
        return;
    }
    // The stage must be back at seed before the growth roll, and the cell is written after it
    // because the roll fills in feat(3).
    feat(0) = tile_plant;
    try_to_grow_plant(0);
    cell_featset(at.x, at.y, feat(0), feat(1), feat(2), feat(3));
    seams::print_message(i18n::s.get("core.action.plant.new_plant_grows"), ColorIndex::green);
}

} // namespace quarn
