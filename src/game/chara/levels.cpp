/*
 * Raises a character's level and hands out what comes with it: skill points, feats, body parts and
 * ability growth; gold and platinum are added here too. gain_level drives the levelling, and its
 * order matters. Experience is paid while required_experience still belongs to the old level, and
 * max_level is raised only after the rewards that compare against it.
 */
#include <algorithm>
#include <climits>

#include "game/quest/adventurers.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int adventurer_role = 13;
constexpr int color_green = 2;
constexpr int color_none = 0;
constexpr int max_skill_level = 2000;

// Adds 0 to 2 and stops at the cap: 1999 with a draw of 2 becomes 2000.
void grow(Character& c, int id)
{
    auto& ability = c.skills[id];
    ability.base_level = std::min(ability.base_level + rnd(3), max_skill_level);
}

// Each draw happens only when those before it failed, so a later divisor is not the final chance:
// type 3 comes up in 6/7 * 1/9 = 2/21 of the calls. Type 1 takes what is left.
int new_body_part_type()
{
    if (rnd(7) == 0)
        return 2;
    if (rnd(9) == 0)
        return 3;
    if (rnd(8) == 0)
        return 5;
    if (rnd(4) == 0)
        return 6;
    if (rnd(6) == 0)
        return 7;
    if (rnd(5) == 0)
        return 8;
    if (rnd(5) == 0)
        return 9;
    return 1;
}

// Compares before adding, since a signed overflow could not be detected afterwards. The amount
// must not be negative, or INT_MAX - amount would itself overflow.
void saturating_add(int& value, int amount)
{
    value = value > INT_MAX - amount ? INT_MAX : value + amount;
}

} // namespace



void update_required_experience(Character& c)
{
    // Level 1 needs 3 * 4 * 1 * 2 + 3000 = 3024; from level 99 on the cap of 100000000 applies.
    const long long l = std::clamp(c.level, 1, 200);
    c.required_experience = static_cast<int>(
        std::min((l + 2) * (l + 3) * l * (l + 1) + 3000, 100000000LL));
}



void gain_level(Character& c)
{
    c.experience = std::max(0, c.experience - c.required_experience);
    ++c.level;
    if (c.role == adventurer_role)
    {
        adventurer_add_news(NewsType::growth, c, "");
    }
    else if (r2 == 0)
    {
        conditions_detail::say(
            c.is_player()
                ? i18n::s.get("core.chara.gain_level.self", c, c.level)
                : i18n::s.get("core.chara.gain_level.other", c),
            color_green);
    }
    // Uses the level just reached: a base level of 10 in skill 14 at level 2 gives 1000 / 330 + 1
    // = 4 points.
    int bonus =
        (c.skills.base_level(14) * 50 + 500) / (c.level * 15 + 300) + 1;
    if (c.is_player())
    {
        // max_level still holds the old peak here, so a level that was lost and regained pays no
        // second feat.
        if (c.level % 5 == 0 && c.level <= 50 && c.max_level < c.level)
        {
            ++game_data.acquirable_feat_count;
        }
        gain_special_action();
        bonus += trait(154);
    }
    c.skill_bonus += bonus;
    c.total_skill_bonus += bonus;
    if (c.race == data::InstanceId{"core.mutant"} ||
        (c.is_player() && trait(0) == 1))
    {
        if (c.level <= 36 && c.level % 3 == 0 && c.max_level < c.level)
        {
            gain_new_body_part(c);
        }
    }
    c.max_level = std::max(c.max_level, c.level);
    if (!c.is_player_or_ally())
    {
        grow_primary_skills(c);
    }
    update_required_experience(c);
    chara_refresh(c);
}



void grow_primary_skills(Character& c)
{
    for (int id = 10; id <= 19; ++id)
    {
        grow(c, id);
    }
    for (std::size_t i = 0; i < mainskill.size(); ++i)
    {
        grow(c, mainskill(i));
    }
}



void gain_new_body_part(Character& c)
{
    // Type 0 marks a free slot. With none left no part is added, though the speed correction is
    // still refreshed.
    const auto free = std::find_if(
        c.equipment_slots.begin(),
        c.equipment_slots.end(),
        [](const EquipmentSlot& slot) { return slot.type == 0; });
    if (free != c.equipment_slots.end())
    {
        free->type = new_body_part_type();
        free->equipment = nullptr;
        if (cm == 0)
        {
            conditions_detail::say(
                i18n::s.get(
                    "core.chara_status.gain_new_body_part",
                    c,
                    i18n::s.get_enum("core.ui.body_part", free->type)),
                color_none);
        }
    }
    refresh_speed_correction_value(c);
}



void earn_gold(Character& c, int amount)
{
    saturating_add(c.gold, amount);
}

void earn_platinum(Character& c, int amount)
{
    saturating_add(c.platinum, amount);
}

} // namespace quarn
