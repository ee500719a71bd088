/*
 * Applies a race or a class from the data tables to a character and lists the races and classes
 * that can be chosen. Initialising with an unknown id leaves the character as it was.
 * race_init_chara also depends on shared state: mode and cmsex can settle the sex, and the year in
 * game_data gives the birth year. init_skills and available serve races and classes alike, while
 * gain_race_feat works on the player alone and writes to the shared trait table.
 */
#include <algorithm>

#include "app/log.hpp"
#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "database/class_db.hpp"
#include "database/race_db.hpp"
#include "game/chara/chara.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int ranged_weapon_part = 10;
constexpr int ammunition_part = 11;

// Gives each known ability its starting level; unknown ids are logged
// against the race or class that names them.
void init_skills(
    Character& c,
    const std::unordered_map<data::InstanceId, int>& skills,
    const char* owner_kind,
    data::InstanceId owner)
{
    for (const auto& [ability_id, value] : skills)
    {
        const auto* ability = the_ability_db[ability_id];
        if (!ability)
        {
            log::warn("lua.data") << "Undefined skill ID: " << ability_id
                                  << " (" << owner_kind << " " << owner << ")";
            // One bad id costs only its own entry; the remaining skills are still applied.
            continue;
        }
        chara_init_skill(c, ability->legacy_id, value);
    }
}

// The result refers to the entries in storage and copies none, so it must not outlive them.
template <class Data>
std::vector<std::reference_wrapper<const Data>>
available(const std::unordered_map<data::InstanceId, Data>& storage, bool is_extra)
{
    std::vector<std::reference_wrapper<const Data>> result;
    for (const auto& [id, data] : storage)
    {
        if (data.is_extra == is_extra)
        {
            result.emplace_back(data);
        }
    }
    // An unordered_map has no dependable order, so the list is sorted by the ordering field.
    // Entries with equal values may come out in either order.
    std::sort(result.begin(), result.end(), [](const Data& a, const Data& b) {
        return a.ordering < b.ordering;
    });
    return result;
}

// An empty id stands for having no class and gives null without a lookup, the same answer as for
// an id that is not found.
const ClassData* find_class(data::InstanceId id)
{
    return id.empty() ? nullptr : the_class_db[id];
}

} // namespace



void race_init_chara(Character& c, data::InstanceId race_id)
{
    const auto* race = the_race_db[race_id];
    if (!race)
    {
        return;
    }
    c.race = race_id;
    c.melee_attack_type = race->melee_attack_type;
    c.special_attack_type = race->special_attack_type;
    c.dv_correction = race->dv_multiplier;
    c.pv_correction = race->pv_multiplier;
    // Both ends of the age range count: ages 15 to 30 draw from rnd(16), so r is 0 to 15 and in
    // the year 500 the birth year is 470 to 485. When the maximum is not above the minimum, r is 0
    // and rnd is never given an empty range.
    const int r = race->max_age > race->min_age
        ? rnd(race->max_age - race->min_age + 1)
        : 0;
    c.birth_year = game_data.date.year - race->min_age - r;
    c.height = race->height;
    // Mode 1 takes the sex from cmsex instead of drawing it. The image below depends on the
    // outcome, so the sex has to be settled first.
    if (mode == 1)
    {
        c.sex = cmsex;
    }
    else
    {
        // male_ratio is a percentage: with 60, the draws 60 to 99 give sex 1, which is 40 in 100.
        c.sex = rnd(100) >= race->male_ratio ? 1 : 0;
    }
    c.image = c.sex != 0 ? race->female_image : race->male_image;
    if (race->is_made_of_rock)
    {
        c.set_flag(CharaFlag::breaks_into_debris);
    }
    // Two slots stay for the ranged weapon and the ammunition.
    const std::size_t parts =
        std::min(race->body_parts.size(), Character::equipment_slot_count - 2);
    for (std::size_t k = 0; k < parts; ++k)
    {
        c.equipment_slots[k] = EquipmentSlot{race->body_parts[k], {}};
    }
    // Both follow directly behind the race's own parts: with 7 parts in slots 0 to 6 they take
    // slots 7 and 8. Parts beyond the limit are dropped, and slots further back are left as they
    // were.
    c.equipment_slots[parts] = EquipmentSlot{ranged_weapon_part, {}};
    c.equipment_slots[parts + 1] = EquipmentSlot{ammunition_part, {}};
    init_skills(c, race->skills, "race", race_id);
    for (const auto& [ability_id, value] : race->resistances)
    {
        const auto* ability = the_ability_db[ability_id];
        if (!ability)
        {
            log::warn("lua.data") << "Undefined resistance ID: " << ability_id
                                  << " (race " << race_id << ")";
            continue;
        }
        // Written straight to the level and not through chara_init_skill. As this runs after the
        // skills, an ability named in both lists ends with the level given here.
        c.skills[ability->legacy_id].level = value;
    }
}



std::vector<std::reference_wrapper<const RaceData>> race_get_available(bool is_extra)
{
    return available(the_race_db.storage, is_extra);
}



// Sets the levels outright and does not add to them, so a second call changes nothing more. A race
// that is not in the table gets no feat.
void gain_race_feat()
{
    struct Feat
    {
        const char* race;
        std::initializer_list<std::pair<int, int>> levels;
    };
    // Each pair is a trait index and its level: a golem gets trait(157) = 1 and trait(152) = 2.
    // The mutant's trait(0) = 1 is the value that gain_level tests before it grants the player a
    // new body part.
    static const Feat feats[] = {
        {"core.dwarf", {{152, 2}, {155, 1}}},
        {"core.evazel", {{168, 1}, {156, 1}}},
        {"core.udrevaz", {{153, 1}}},
        {"core.lich", {{151, 1}, {155, 2}, {152, 1}}},
        {"core.golem", {{157, 1}, {152, 2}}},
        {"core.yevoran", {{154, 1}}},
        {"core.juvaze", {{158, 1}, {159, 1}}},
        {"core.goblin", {{155, 1}, {159, 1}}},
        {"core.mutant", {{0, 1}}},
        {"core.fairy", {{160, 1}, {161, 1}}},
    };
    const auto race = cdata.player().race;
    for (const auto& feat : feats)
    {
        if (race == data::InstanceId{feat.race})
        {
            for (const auto& [id, level] : feat.levels)
            {
                trait(static_cast<std::size_t>(id)) = level;
            }
        }
    }
}



// The class id is stored only once its record is found, so c.class_ is not overwritten by an
// unknown or empty id.
void class_init_chara(Character& c, data::InstanceId class_id)
{
    const auto* data = find_class(class_id);
    if (!data)
    {
        return;
    }
    c.class_ = class_id;
    init_skills(c, data->skills, "class", class_id);
}



std::string class_get_name(data::InstanceId class_id)
{
    // Having no class is a valid state with a name of its own, so it is answered before the data
    // text is asked.
    if (class_id.empty())
    {
        return i18n::s.get("core.class.unemployed");
    }
    return i18n::s.get_data_text("core.class", class_id, "name");
}



int class_get_equipment_type(data::InstanceId class_id)
{
    const auto* data = find_class(class_id);
    // 0 covers both an empty and an unknown id; class_get_item_type does the same.
    return data ? data->equipment_type : 0;
}



int class_get_item_type(data::InstanceId class_id)
{
    const auto* data = find_class(class_id);
    return data ? data->item_type : 0;
}



std::vector<std::reference_wrapper<const ClassData>> class_get_available(bool is_extra)
{
    return available(the_class_db.storage, is_extra);
}

} // namespace quarn
