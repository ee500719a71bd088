// Cooking a food into a dish, the names of dishes and the rotting of raw
// food.

#include <algorithm>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/food.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_name.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// Changes food items in place, with param2 as dish quality and param3 as the hour at which
// material 35 spoils. food_cook splits off one piece, rolls a quality and lets make_dish write the
// dish's look, weight and new deadline. foods_get_rotten passes the items of characters and of the
// ground to food_gets_rotten, which compares param3 with the game clock. foodname builds the text
// for a type and quality, and eat_rotten_food fills the shared food globals with the penalties of
// a spoiled meal.
constexpr int cooking_skill = 184;
constexpr int corpse_kind_to_dry = 204;
constexpr int dried_corpse_kind = 571;
constexpr int rotten_image = 336;

int cooking_now()
{
    return game_data.date.hours();
}

// Only a positive param3 is a deadline; -1 marks food already rotten, which is therefore not
// handled twice. Items with own_state above 0 do not spoil.
void food_gets_rotten(int owner, const ItemRef& item)
{
    if (item->material != 35 || item->param3 <= 0 || cooking_now() < item->param3 || item->own_state > 0)
        return;
    if (owner == -1 && static_cast<int>(item->id) == corpse_kind_to_dry &&
        chip_data.for_cell(item->pos.x, item->pos.y).kind == 1)
    {
        // On a cell of kind 1, any weather but 0 leaves the corpse as it is, neither dried nor
        // rotten, until a later check.
        if (game_data.weather != 0)
            return;
        seams::print_message(i18n::s.get("core.misc.corpse_is_dried_up", item));
        // Printed before the id changes, so the message still names the corpse. The new deadline
        // is 2160 hours ahead, 90 days of 24 hours.
        item->param3 = cooking_now() + 2160;
        item->image = 337;
        item->id = ItemId{dried_corpse_kind};
        item->param1 = 0;
        item->param2 = 5;
        return;
    }
    if (owner >= 0 && owner <= 15)
        seams::print_message(i18n::s.get("core.misc.get_rotten", item));
    item->param3 = -1;
    item->image = rotten_image;
    if (owner == 0 && cdata.player().god == "core.vavazera" && rnd(3) == 0)
    {
        seams::print_message(i18n::s.get("core.misc.extract_seed", item));
        // The count must be read before remove() takes the stack away. The + 1 guarantees at least
        // one seed.
        const int k = rnd_capped(item->number) + 1;
        item->remove();
        flt(calcobjlv(cdata.player().level), static_cast<int>(Quality::none));
        flttypeminor = 58500;
        itemcreate_player_inv(0, k);
    }
}

} // namespace



// The thousands of param1 select the picture: 3021 gives type 3. Perishable food gets a fresh 72
// hours, but a negative param3 is kept, so cooking does not make rotten food fresh.
void make_dish(const ItemRef& food, int quality)
{
    food->image = picfood(static_cast<std::size_t>(quality), static_cast<std::size_t>(food->param1 / 1000));
    food->weight = 500;
    food->param2 = quality;
    if (food->material == 35 && food->param3 >= 0)
        food->param3 = cooking_now() + 72;
}



void food_cook(Character& cook, const ItemRef& tool, const ItemRef& food)
{
    snd("core.cook1");
    item_separate(food);
    // Taken before make_dish changes the item, because the message names both the raw food and the
    // dish.
    const std::string old_name = itemname(food, 0, true);

    const int a = cook.skills.level(cooking_skill);
    const int t = tool->param1;
    const int b = rnd_capped(a + 6);
    const int e = t >= 50 ? rnd(t / 50) : 0;
    // Skill sets the ceiling and the two rolls may lower it. With skill 20 and a tool of 100, the
    // ceiling is 20 / 5 + 7 = 11, but b = 3 and e = 1 leave m = 4. The check on m avoids a roll
    // over an empty range.
    const int m = std::min(a / 5 + 7, b + e);
    int f = m > 0 ? rnd(m) : 0;
    // A second roll below the first makes high qualities rare.
    if (f >= 4)
        f = rnd(f);
    // Lifts a poor result to 3. At skill 5 to 9 this has one chance in four; from 10 on the second
    // roll raises it to 1/4 + 3/4 * 1/3 = 1/2.
    if (a >= 5 && f <= 2 && rnd(4) == 0)
        f = 3;
    else if (a >= 10 && f <= 2 && rnd(3) == 0)
        f = 3;
    // The tool's bonus comes after the rolls and is certain: a tool of 250 adds 2. The clamp then
    // keeps the quality within the 1 to 9 that foodname can name.
    f += t / 100;
    make_dish(food, std::clamp(f, 1, 9));

    seams::print_message(i18n::s.get("core.food.cook", old_name, tool, food));
    inv_stack(g_inv.pc(), food, true);
    if (food->param2 > 2)
        chara_gain_skill_exp(cook, cooking_skill, food->param2 * 5 + 30);
    refresh_burden_state();
}



// Types 1 and 8 are named after a character if chara_id is given. Types 5 and 7 ignore origin and
// use the default, and other types do so only when origin is empty. Outside types 1 to 8 or
// qualities 1 to 9 the bare name is returned.
std::string foodname(int type, const std::string& origin, int quality, int chara_id)
{
    std::string n = origin;
    const auto default_origin = [type] {
        return i18n::s.get_enum_property("core.food.names", "default_origin", type);
    };
    if ((type == 1 || type == 8) && chara_id != 0)
        n = chara_db_get_name(chara_id);
    else if (type == 1 || type == 8 || type == 5 || type == 7 || origin.empty())
        n = default_origin();
    if (type >= 1 && type <= 8 && quality >= 1 && quality <= 9)
        return i18n::s.get_enum_property("core.food.names", "_" + std::to_string(quality), type, n);
    return n;
}



void foods_get_rotten()
{
    for (auto& c : cdata)
    {
        if (c.state() == Character::State::empty)
            continue;
        for (const auto& item : g_inv.for_chara(c))
            food_gets_rotten(c.index, item);
    }
    // Owner -1 stands for the ground, the only place where a corpse can dry.
    for (const auto& item : g_inv.ground())
        food_gets_rotten(-1, item);
}



void eat_rotten_food(Character& c)
{
    if (c.flag(CharaFlag::can_digest_rotten_food))
    {
        seams::print_message(i18n::s.get("core.food.not_affected_by_rotten", c));
        return;
    }
    // Row 0 holds skill ids and row 1 their change. fdmax must match the number of columns filled,
    // here 8.
    fdlist.allocate_and_clear(2, 10);
    const int skills[] = {10, 11, 17, 16, 12, 13, 14, 15};
    for (int k = 0; k < 8; ++k)
    {
        fdlist(0, k) = skills[k];
        fdlist(1, k) = -100;
    }
    fdmax = 8;
    nutrition = 1000;
    status_ailment_damage(c, StatusAilment::paralyzed, 100);
    status_ailment_damage(c, StatusAilment::confused, 200);
}

} // namespace quarn
