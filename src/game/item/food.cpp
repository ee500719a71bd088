// A meal and its effects, hunger, vomiting and anorexia.

#include "game/item/food.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "config/wizard.hpp"
#include "database/ability_db.hpp"
#include "database/buff_db.hpp"
#include "database/item_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/pregnancy.hpp"
#include "game/chara/traits.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/talk/talk.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "ui/ui_input.hpp"

namespace quarn
{

// Turns an eaten item into changes on its eater, and handles the hunger, vomiting and anorexia
// that follow. apply_general_eating_effect drives a meal: it collects skill and value pairs in
// fdlist and a food value in nutrition, adjusts both, pays them out as experience and satiety, and
// then applies poison, enchantments and the curse state. fdlist, fdmax and nutrition are shared
// working state, valid for one meal at a time, and the helpers rely on the driver's order of
// steps. A cursed meal ends in chara_vomit, which can bring on anorexia, and chara_anorexia in
// turn leads back to chara_vomit.
quarn_vector2<int> fdlist;
// Counts the entries offered, not those stored, so it can pass fdlist_capacity; loops over fdlist
// must use meal_entries as their bound.
int fdmax = 0;
// The food value of the current meal, not to be confused with a character's own nutrition member,
// which holds the satiety it is added to.
int nutrition = 0;

namespace
{

constexpr int corpse_kind = 204;
constexpr int vomit_kind = 704;
constexpr int food_category = 57000;
constexpr int fdlist_capacity = 10;

// Entries past the tenth are dropped without a write, yet still counted in fdmax. meal_clear_list
// must have allocated fdlist before the first call.
void meal_add_entry(int skill, int value)
{
    if (fdmax < fdlist_capacity)
    {
        fdlist(0, fdmax) = skill;
        fdlist(1, fdmax) = value;
    }
    ++fdmax;
}

void meal_clear_list()
{
    fdlist.allocate_and_clear(2, fdlist_capacity);
    fdmax = 0;
}

int meal_entries()
{
    return std::min(fdmax, fdlist_capacity);
}

// The entries pair a skill id with its value before quality is applied; nutrition likewise is the
// value before quality.
struct FoodTypeRow
{
    std::vector<std::pair<int, int>> entries;
    int nutrition;
};

// Types run from 1 to 8 and sit one lower in the array: a param1 of 7000 is type 7, rows[6], with
// nutrition 2800. Other types give null, and the caller keeps its default. The array is static, so
// the returned pointer stays valid.
const FoodTypeRow* meal_food_type(int type)
{
    static const FoodTypeRow rows[] = {
        {{{10, 30}, {11, 40}, {17, 10}}, 3500},
        {{{15, 50}, {14, 50}}, 2000},
        {{{16, 50}, {17, 20}, {13, 30}}, 1500},
        {{{16, 40}, {12, 30}, {14, 30}}, 1500},
        {{{11, 60}, {12, 40}}, 3500},
        {{{14, 40}, {12, 40}, {13, 20}}, 3000},
        {{{10, 25}, {12, 25}, {14, 25}, {11, 25}}, 2800},
        {{{17, 20}, {13, 20}, {15, 20}}, 2000},
    };
    if (type < 1 || type > 8)
        return nullptr;
    return &rows[type - 1];
}

// The herbs list eight attributes in this order.
constexpr int herb_order[] = {10, 11, 17, 16, 12, 13, 14, 15};

// values runs parallel to herb_order, so values[3] belongs to skill 16. A potential_a of 0 means
// that neither potential is raised, and a null message means that nothing is printed.
struct HerbRow
{
    int id;
    int values[8];
    int nutrition;
    int potential_a;
    int potential_b;
    const char* message;
};

const HerbRow* meal_herb(int id)
{
    static const HerbRow rows[] = {
        {425, {100, 100, 100, 100, 100, 100, 100, 100}, 2500, 0, 0, "core.food.effect.herb.kuvaria"},
        {422, {900, 700, 10, 10, 10, 10, 10, 10}, 500, 10, 11, "core.food.effect.herb.mozira"},
        {423, {10, 10, 10, 800, 10, 10, 10, 800}, 500, 16, 15, "core.food.effect.herb.mavorel"},
        {424, {10, 10, 10, 10, 750, 800, 10, 10}, 500, 12, 13, "core.food.effect.herb.vespeweed"},
        {426, {10, 10, 850, 10, 10, 10, 700, 10}, 500, 17, 14, "core.food.effect.herb.alzovia"},
        {427, {50, 50, 50, 50, 50, 50, 50, 50}, 20000, 0, 0, nullptr},
    };
    for (const auto& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// Higher quality strengthens gains and softens losses. A value of 40 becomes 20 at quality 2 or
// less and 60 at quality 5 (40 * 150 / 100).
int meal_scaled(int v, int q)
{
    if (v > 0)
        return q <= 2 ? v / 2 : v * (20 * q + 50) / 100;
    // For losses, -40 becomes -120 at quality 1 and -20 at quality 4. The split at 2 also keeps a
    // quality of 0 out of the divisor below.
    if (q <= 2)
        return v * (400 - 100 * q) / 100;
    return v * 100 / (50 * q);
}

// The slashes belong to the search, so that only a whole tag matches and not a longer word that
// ends in the same letters.
bool meal_is_human(int chara_kind)
{
    return chara_db_get_filter(chara_kind).find("/man/") != std::string::npos;
}

// Returns a text key, and the first match wins: with trait 41, human flesh is delicious even when
// rotten. The food type matters only at quality 0; above that, each pair of qualities shares a
// text up to 8, and 9 or more is delicious.
std::string meal_taste(const ItemRef& food, int q)
{
    if (trait(41) != 0 && static_cast<int>(food->id) == corpse_kind && meal_is_human(food->subname))
        return "core.food.effect.human.delicious";
    if (is_rotten(*food))
        return "core.food.effect.rotten";
    if (q == 0)
    {
        switch (food->param1 / 1000)
        {
        case 7: return "core.food.effect.powder";
        case 5: return "core.food.effect.raw";
        case 1: return "core.food.effect.raw_meat";
        default: return "core.food.effect.boring";
        }
    }
    if (q <= 2)
        return "core.food.effect.quality.bad";
    if (q <= 4)
        return "core.food.effect.quality.so_so";
    if (q <= 6)
        return "core.food.effect.quality.good";
    if (q <= 8)
        return "core.food.effect.quality.great";
    return "core.food.effect.quality.delicious";
}

void meal_modify_weight(Character& c, int amount, bool ignore_limit)
{
    modify_weight(c, amount, ignore_limit);
}

// Must run before the driver adds nutrition to the eater, because it can still lower it: with
// trait 41, a corpse that is not human loses a third, so 2500 becomes 1666. Eaters other than the
// player are unaffected.
void meal_corpse(Character& eater, const ItemRef& food)
{
    if (!eater.is_player())
        return;
    const bool human = meal_is_human(food->subname);
    if (human && trait(41) != 0)
    {
        seams::print_message(i18n::s.get("core.food.effect.human.like"));
    }
    else if (human)
    {
        seams::print_message(i18n::s.get("core.food.effect.human.dislike"));
        damage_insanity(eater, 15);
        status_ailment_damage(eater, StatusAilment::insane, 150);
        // Only a player without the trait gets here, and one such meal in five grants it, which
        // switches later corpses to the other branches.
        if (trait(41) == 0 && rnd(5) == 0)
        {
            // The first line of the trait's texts announces the taste.
            trait_get_info(0, 41);
            seams::print_message(traitrefn(0), ColorIndex::green);
            trait(41) = 1;
        }
    }
    else if (trait(41) != 0)
    {
        seams::print_message(i18n::s.get("core.food.effect.human.would_have_rather_eaten"));
        nutrition = nutrition * 2 / 3;
    }
}

void meal_little_sister(Character& eater)
{
    if (is_in_fov(eater))
        seams::print_message(i18n::s.get("core.food.effect.little_sister", eater), ColorIndex::green);
    for (const int skill : {2, 3})
    {
        const int b = eater.skills.base_level(skill);
        const int limit = b * b + 1;
        // A base level of 0 gives a limit of 1 and passes without a draw. Up to level 44 the limit
        // is at most 1937, so any draw below it passes too; from 45 on (2026) the gain can fail,
        // and more often as the level rises.
        if (limit <= 1 || rnd_capped(limit) < 2000)
            chara_gain_fixed_skill_exp(eater, skill, 1000);
    }
    for (int j = 100; j <= 399; ++j)
    {
        const auto* ability = the_ability_db[j];
        if (!ability || ability->related_basic_attribute == 0)
            continue;
        // Only skills the eater already has gain potential, 1 to 10 points each; ids without an
        // ability or without a related attribute were skipped above.
        if (eater.skills.base_level(j) != 0)
            modify_potential(eater, j, rnd(10) + 1);
    }
}

void meal_special_foods(Character& eater, const ItemRef& food)
{
    const int id = static_cast<int>(food->id);
    if (id == 755)
    {
        seams::print_message(i18n::s.get("core.food.effect.hero_cheese"));
        chara_gain_fixed_skill_exp(eater, 19, 2000);
    }
    if (id == 702)
        chara_gain_fixed_skill_exp(eater, 19, 1000);
    if (id == 639)
        chara_gain_fixed_skill_exp(eater, 19, 20000);
    if (id == 655)
        chara_gain_fixed_skill_exp(eater, 2, 3000);
    if (id == 662)
        chara_gain_fixed_skill_exp(eater, 3, 3000);
    if (id == 738 && eater.is_player_or_ally())
    {
        seams::print_message(i18n::s.get("core.food.effect.fortune_cookie", eater));
        read_talk_file("%COOKIE2");
        // The second file is read for a blessed cookie, and for half of those with no curse state;
        // a cursed one stays with the first. The text is printed only after both reads, so it is
        // whatever buff(0) holds last.
        if (food->curse_state == CurseState::blessed ||
            (food->curse_state == CurseState::none && rnd(2) == 1))
        {
            read_talk_file("%COOKIE1");
        }
        if (!buff(0).empty())
            seams::print_message(buff(0), ColorIndex::orange);
    }
    if (id == 667)
    {
        if (is_in_fov(eater))
            seams::print_message(i18n::s.get("core.food.effect.sisters_love_fueled_lunch", eater));
        heal_insanity(eater, 30);
    }
}

// False when the eater died of the poison.
bool meal_poison(Character& eater, const ItemRef& food)
{
    // Returning true lets the driver carry on with the remaining effects.
    if (!food->has_flag(ItemFlag::is_poisoned))
        return true;
    if (is_in_fov(eater))
    {
        seams::print_message(i18n::s.get("core.food.effect.poisoned.text", eater));
        seams::print_message(i18n::s.get("core.food.effect.poisoned.dialog"));
    }
    // The damage is 250 to 499 and may kill, so the state is checked straight afterwards. A death
    // other than the player's costs the player 1 karma if the eater's relationship was 0 or
    // higher.
    damage_hp(eater, rnd(250) + 250, static_cast<int>(DamageSource::poisoning));
    if (eater.state() == Character::State::alive)
        return true;
    if (!eater.is_player() && eater.relationship >= 0)
        modify_karma(cdata.player(), -1);
    return false;
}

// The player only gets the message, the dimmed ailment and the icon. For anyone else the player's
// karma drops by 10, with no check of who prepared the food, while the eater's impression rises by
// 30.
void meal_aphrodisiac(Character& eater, const ItemRef& food)
{
    if (!food->has_flag(ItemFlag::is_aphrodisiac))
        return;
    if (eater.is_player())
    {
        seams::print_message(i18n::s.get("core.food.effect.spiked.self"));
    }
    else
    {
        if (is_in_fov(eater))
            seams::print_message(i18n::s.get("core.food.effect.spiked.other", eater), ColorIndex::cyan);
        eater.emotion_icon = 317;
        chara_modify_impression(eater, 30);
        modify_karma(cdata.player(), -10);
        lovemiracle(eater);
    }
    status_ailment_damage(eater, StatusAilment::dimmed, 500);
    eater.emotion_icon = 317;
}

void meal_enchantments(Character& eater, const ItemRef& food)
{
    for (const auto& e : food->enchantments)
    {
        // An id of 0 ends the list, so an enchantment stored behind an empty slot would have no
        // effect.
        if (e.id == 0)
            break;
        const int p = e.power;
        if (e.id == 38)
        {
            // Power 450 draws x from 1 to 19 and heals x / 5, that is 0 to 3; a draw below 5 heals
            // nothing.
            const int x = rnd_capped(p / 25 + 1) + 1;
            heal_mp(eater, x / 5);
        }
        else if (e.id == 37)
        {
            event_add(18, eater.index, 0);
        }
        else if (e.id == 36)
        {
            heal_sp(eater, rnd_capped(p / 50 + 1) + 1);
        }
        else if (e.id == 40)
        {
            // A stop already running is neither extended nor replaced. Power 550 sets 550 / 100 +
            // 2 = 7.
            if (game_data.time_stop_turns == 0)
            {
                seams::print_message(i18n::s.get("core.action.time_stop.begins", eater), ColorIndex::cyan);
                game_data.time_stop_turns = p / 100 + 2;
            }
        }
        else if (e.id >= 10000 && e.id < 20000)
        {
            const int a = e.id % 10000;
            if (is_in_fov(eater))
            {
                std::string name;
                if (const auto* ability = the_ability_db[a])
                    name = i18n::s.get_data_text("core.ability", ability->id.get(), "name");
                // The limit of -99 agrees with describe_compound, where power / 50 falls below -1
                // from -100 downwards, so the message and the item's description turn negative
                // together.
                seams::print_message(i18n::s.get(
                    p < -99 ? "core.food.effect.ability.deteriorates" : "core.food.effect.ability.develops",
                    eater,
                    name));
            }
            const int f = eater.is_player() ? 1 : 6;
            // Power 150 gives 3 * 100 + 100 = 400, or 2400 for anyone but the player. Power -150
            // gives -200, a loss.
            chara_gain_skill_exp(eater, a, f * (p / 50 * 100 + 100));
        }
        else if (e.id >= 60000 && e.id < 70000)
        {
            // The buff number is the detail plus 10, so id 60010 applies buff 20, while
            // describe_compound names ability 10 for the same id.
            const int b = e.id % 10000 + 10;
            const auto* buff = the_buff_db[b];
            // An unknown buff skips just this enchantment; the ones after it still apply.
            if (!buff)
                continue;
            if (is_in_fov(eater))
                seams::print_message(i18n::s.get_enum_property("core.buff", "apply", b, eater));
            const int g = eater.is_player() ? 1 : 3;
            // Power 100 gives 2 * 5 + 5 = 15 for the player and 45 for others. The local buff
            // hides the text function of the same name inside this block.
            buff_add(eater, buff->id, (p / 50 * 5 + 5) * g, 2000);
        }
    }
}

} // namespace



// Both conditions are needed: a negative param3 means rot only on material 35.
bool is_rotten(const Item& food)
{
    return food.material == 35 && food.param3 < 0;
}



// The order of steps matters. Quality is applied before herbs replace the list, experience is
// worked out before the satiety rises, and nutrition must have its final value before it is added.
// The item kind may be null, so each use of it is guarded.
void apply_general_eating_effect(Character& eater, const ItemRef& food)
{
    const auto* kind = the_item_db[static_cast<int>(food->id)];
    const int id = static_cast<int>(food->id);
    const int q = food->param2;

    // 1-3: the list of the food type and its nutrition, raised by quality.
    meal_clear_list();
    // Cargo food starts from 5000, but a known food type below replaces either starting value
    // altogether.
    nutrition = 2500;
    if (kind && kind->is_cargo)
        nutrition += 2500;
    if (const auto* row = meal_food_type(food->param1 / 1000))
    {
        for (const auto& [skill, value] : row->entries)
            meal_add_entry(skill, value);
        nutrition = row->nutrition;
    }
    // Quality 5 makes 175 percent, so 3500 becomes 6125. Items outside the food category keep
    // their value.
    if (kind && kind->category == food_category)
        nutrition = (q * 15 + 100) * nutrition / 100;

    // 4: the quality scales every entry.
    for (int k = 0; k < meal_entries(); ++k)
        fdlist(1, k) = meal_scaled(fdlist(1, k), q);

    // 5: how it tastes.
    if (eater.is_player())
        seams::print_message(i18n::s.get(meal_taste(food, q), eater));
    else if (is_rotten(*food) && is_in_fov(eater))
        seams::print_message(i18n::s.get("core.food.effect.raw_glum", eater));

    // 6: herbs and the fortune cookie.
    if (const auto* herb = meal_herb(id))
    {
        // The herb's list and nutrition replace those of the food type after scaling, so quality
        // has no influence on them.
        meal_clear_list();
        for (int k = 0; k < 8; ++k)
            meal_add_entry(herb_order[k], herb->values[k]);
        nutrition = herb->nutrition;
        if (herb->potential_a != 0)
        {
            modify_potential(eater, herb->potential_a, 2);
            modify_potential(eater, herb->potential_b, 2);
        }
        if (eater.is_player() && herb->message)
            seams::print_message(i18n::s.get(herb->message), ColorIndex::green);
    }
    if (id == 738)
        nutrition = 750;

    // 7: rotten food.
    if (eater.is_player() && is_rotten(*food))
        eat_rotten_food(eater);

    // 8-9: corpses and the eating callbacks of character kinds.
    if (id == corpse_kind)
        meal_corpse(eater, food);
    // For a corpse the callback runs at each meal, for the two other ids in one meal out of three.
    // In both cases subname is taken as the character kind.
    if (id == corpse_kind || ((id == 571 || id == 573) && rnd(3) == 0))
        chara_db_invoke_eating_effect(eater, food->subname);

    // 10: the list becomes experience, less of it the fuller the eater.
    for (int k = 0; k < meal_entries(); ++k)
    {
        int m = 100;
        // At satiety 5000 the share is still 100 percent; at 10000 the divisor is 5000 / 25 + 100
        // = 300 and the share 33 percent. This is the satiety before the meal.
        if (eater.nutrition >= 5000)
            m = m * 100 / ((eater.nutrition - 5000) / 25 + 100);
        // Others ignore fullness and get a flat 1500 percent, or 500 for rotten food. An entry of
        // 45 gives them 675, where a player at 33 percent gets 14.
        if (!eater.is_player())
            m = is_rotten(*food) ? 500 : 1500;
        if (m >= 1)
            chara_gain_skill_exp(eater, fdlist(0, k), m * fdlist(1, k) / 100);
    }

    // 11: blessing and curse, then the meal fills the eater.
    if (food->curse_state == CurseState::blessed)
        nutrition = nutrition * 150 / 100;
    else if (static_cast<int>(food->curse_state) < 0)
        nutrition = nutrition / 2;
    // From here nutrition includes the blessing or curse, and the weight check reads that value: a
    // plain 2500 meal becomes 3750 when blessed and can then add weight.
    eater.nutrition += nutrition;

    // 12: weight.
    if (nutrition >= 3000)
    {
        const int draw = rnd(10);
        if (eater.nutrition > 11999 || draw == 0)
        {
            const int amount = rnd(3) + 1;
            bool ignore_limit = false;
            // At 20000 the draw is rnd(3), and above 30000 it is rnd(2), so the chance to pass the
            // weight limit grows with satiety.
            if (eater.nutrition >= 20000)
                ignore_limit = rnd(30000 / eater.nutrition + 2) == 0;
            meal_modify_weight(eater, amount, ignore_limit);
        }
    }

    // 13: the kind that leaves a seed after a big meal.
    if (eater.legacy_id == 261 && nutrition >= 2000)
    {
        // flt and flttypeminor are shared settings for item creation, so they must be in place
        // just before the call. Creation can fail, and then no message appears.
        flt(calcobjlv(eater.level), static_cast<int>(Quality::none));
        flttypeminor = 58500;
        if (const auto seed = itemcreate_map_inv(0, eater.position, 0); seed && is_in_fov(eater))
        {
            seams::print_message(i18n::s.get("core.food.effect.bomb_fish", eater, seed.unwrap()), ColorIndex::cyan);
        }
    }

    // 14-15: the little sister and the special foods.
    if (id == corpse_kind && food->subname == 319)
        meal_little_sister(eater);
    // Runs ahead of the poison check, so these gains are paid out even when the meal then kills
    // the eater.
    meal_special_foods(eater, food);

    // 16-19: poison, aphrodisiacs, enchantments and the curse state.
    if (!meal_poison(eater, food))
        return;
    meal_aphrodisiac(eater, food);
    meal_enchantments(eater, food);
    food_apply_curse_state(eater, food->curse_state);
}



// The steps reach down to 1000, and anything lower, negative satiety included, reads as starving.
void show_eating_message(const Character& c)
{
    const int n = c.nutrition;
    const char* key = n >= 12000 ? "core.food.eating_message.bloated"
        : n >= 10000             ? "core.food.eating_message.satisfied"
        : n >= 5000              ? "core.food.eating_message.normal"
        : n >= 2000              ? "core.food.eating_message.hungry"
        : n >= 1000              ? "core.food.eating_message.very_hungry"
                                 : "core.food.eating_message.starving";
    seams::print_message(i18n::s.get(key), ColorIndex::green);
}



void get_hungry(Character& c)
{
    if (trait(158) != 0 && rnd(3) == 0)
        return;
    if (debug_has_wizard_flag("core.wizard.no_hungry"))
        return;
    const int before = c.nutrition;
    c.nutrition -= 8;
    // Only crossing a multiple of 1000 goes further: 5003 drops to 4995, leaves the 5000s and
    // reports hunger. A step of 8 can cross at most one such line.
    if (before / 1000 == c.nutrition / 1000)
        return;
    const char* key = nullptr;
    if (before >= 1000 && before <= 1999)
        key = "core.food.hunger_status.starving";
    else if (before >= 2000 && before <= 2999)
        key = "core.food.hunger_status.very_hungry";
    else if (before >= 5000 && before <= 5999)
        key = "core.food.hunger_status.hungry";
    if (key)
    {
        ui::input::input_halt_input(1);
        seams::print_message(i18n::s.get(key));
    }
    // Reached at each thousand crossed, with or without a message, so the speed follows the
    // satiety.
    refresh_speed(c);
}



// Satiety, weight and experience are all lost here, and the call can kill through starvation, so
// callers must be ready for a dead character afterwards.
void chara_vomit(Character& c)
{
    ++c.anorexia_count;
    if (is_in_fov(c))
    {
        snd("core.vomit");
        seams::print_message(i18n::s.get("core.food.vomits", c));
    }
    if (c.flag(CharaFlag::is_pregnant))
    {
        c.set_flag(CharaFlag::is_pregnant, false);
        if (is_in_fov(c))
            seams::print_message(i18n::s.get("core.food.spits_alien_children", c));
    }
    for (int slot = 0; slot < static_cast<int>(c.buffs.size()); ++slot)
    {
        auto& buff = c.buffs[static_cast<std::size_t>(slot)];
        if (buff.id == 0)
            break;
        const auto* data = the_buff_db[buff.id];
        if (data && data->type == BuffType::food)
        {
            // Stepping back makes the loop look at the same slot again, which now holds the next
            // buff after the deletion. Without it, the second of two adjacent food buffs would be
            // missed.
            buff_delete(c, slot);
            --slot;
        }
    }
    if (map_data.type != 1)
    {
        // The chance falls with the cube of the count: an empty floor gives 2 * 2 * 2, one in 8,
        // and three piles give one in 125. The player leaves a pile without a draw.
        int n = 2;
        for (const auto& item : g_inv.ground())
            if (static_cast<int>(item->id) == vomit_kind)
                ++n;
        if (c.is_player() || rnd_capped(n * n * n) == 0)
        {
            flt(0, static_cast<int>(Quality::none));
            if (const auto vomit = itemcreate_map_inv(vomit_kind, c.position, 0))
                if (!c.is_player())
                    vomit.unwrap()->subname = c.legacy_id;
        }
    }
    if (c.flag(CharaFlag::has_anorexia))
    {
        chara_gain_fixed_skill_exp(c, 10, -50);
        chara_gain_fixed_skill_exp(c, 11, -75);
        chara_gain_fixed_skill_exp(c, 17, -100);
    }
    else
    {
        bool develops = false;
        // The count already includes this vomit, so the eleventh is the first that can bring on
        // anorexia in the player or an ally. Others ignore the count and have a chance of one in
        // twenty.
        if (c.is_player_or_ally())
            develops = c.anorexia_count >= 11 && rnd(5) == 0;
        else
            develops = rnd(4) == 0 && rnd(5) == 0;
        if (develops)
        {
            c.set_flag(CharaFlag::has_anorexia);
            if (is_in_fov(c))
            {
                seams::print_message(i18n::s.get("core.food.anorexia.develops", c));
                snd("core.offer1");
            }
        }
    }
    status_ailment_damage(c, StatusAilment::dimmed, 100);
    meal_modify_weight(c, -(rnd(5) + 1), false);
    // The test comes before the 3000 are taken: from 500, satiety drops to -2500 without harm, and
    // the damage comes at the next vomit if it is still 0 or less.
    if (c.nutrition <= 0)
        damage_hp(c, 9999, static_cast<int>(DamageSource::starvation));
    c.nutrition -= 3000;
}



void chara_anorexia(Character& c)
{
    if (c.flag(CharaFlag::has_anorexia))
        chara_vomit(c);
}



// Leaves anorexia_count as it is. Allies are reported even out of sight.
void cure_anorexia(Character& c)
{
    if (!c.flag(CharaFlag::has_anorexia))
        return;
    c.set_flag(CharaFlag::has_anorexia, false);
    if (is_in_fov(c) || c.is_player_or_ally())
    {
        seams::print_message(i18n::s.get("core.food.anorexia.recovers_from", c));
        snd("core.offer1");
    }
}



// Runs at the end of a meal, and a cursed one costs 4500 satiety in all: 1500 here and 3000 in
// chara_vomit. The first loss comes before the vomiting, so it can push the eater to the point
// where chara_vomit deals starvation damage. With no curse state, nothing happens.
void food_apply_curse_state(Character& c, CurseState state)
{
    if (c.state() != Character::State::alive)
        return;
    if (static_cast<int>(state) < 0)
    {
        c.nutrition -= 1500;
        if (is_in_fov(c))
            seams::print_message(i18n::s.get("core.food.eat_status.bad", c));
        chara_vomit(c);
    }
    else if (state == CurseState::blessed)
    {
        if (is_in_fov(c))
            seams::print_message(i18n::s.get("core.food.eat_status.good", c));
        if (rnd(5) == 0)
        {
            // The buff is looked up first, so a database without it skips the bonus and the sanity
            // gain below still follows.
            if (the_buff_db[data::InstanceId{"core.luck"}])
                buff_add(c, data::InstanceId{"core.luck"}, 100, rnd(500) + 500);
        }
        heal_insanity(c, 2);
    }
}



// Unlike food_apply_curse_state, this causes sickness rather than vomiting, and a blessed item
// brings no bonus.
void get_sick_if_cursed(CurseState state, Character& c)
{
    if (static_cast<int>(state) >= 0)
        return;
    if (is_in_fov(c))
        seams::print_message(i18n::s.get("core.food.eat_status.cursed_drink", c));
    status_ailment_damage(c, StatusAilment::sick, 200);
}

} // namespace quarn
