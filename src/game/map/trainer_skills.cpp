/*
 * Fills the shared list with the skills on offer to one character. The two common skills are tried
 * first, then the table picked by the current map and, for three maps, by the level. Every
 * candidate goes through the same filter, which drops skills the character already has. Rows are
 * added at `listmax`, so rows that are already there stay in front.
 */
#include "game/map/trainer_skills.hpp"

#include <initializer_list>

#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// Every trainer teaches these first.
constexpr int trainer_common[] = {159, 173};

// None of these tables holds 159 or 173. Rows already listed are not checked, so a skill in both
// places would be offered twice.
constexpr int trainer_dovav[] = {154, 162, 184, 176, 177, 180, 301, 167, 153};
constexpr int trainer_rozare[] = {178, 154, 184, 163, 182, 185, 158};
constexpr int trainer_zizive[] = {151, 150, 161, 179, 301, 156, 160, 172, 178};
constexpr int trainer_zorav[] = {181, 150, 162, 184, 182, 155, 153};
constexpr int trainer_zudevaz[] = {172, 154, 150, 174, 185, 171, 160, 167};
constexpr int trainer_mages_guild[] = {172, 165, 155, 164, 178, 188, 171, 187};
constexpr int trainer_vodeze[] = {158, 157, 170, 171, 176, 174, 183, 163};
constexpr int trainer_thieves_guild[] = {300, 175, 158, 157, 189};
constexpr int trainer_port_viror[] = {156, 160, 183, 185, 174, 151};
constexpr int trainer_fighters_guild[] = {153, 166, 167, 169, 152, 189, 168, 186};

// A half-open range over one of the static tables. Left at its defaults it is empty: both ends are
// null, so the loop over it runs zero times.
struct TrainerSkillList
{
    const int* begin = nullptr;
    const int* end = nullptr;
};

// The length is deduced from the array, so a table can grow or shrink without another number to
// update.
template <std::size_t N>
constexpr TrainerSkillList trainer_list(const int (&skills)[N])
{
    return {skills, skills + N};
}

// The list of the current map and level; none for a map without a trainer
// table (and for the guild towns on levels other than 1 and 3).
TrainerSkillList trainer_list_of_current_map()
{
    const int level = game_data.current_dungeon_level;
    switch (game_data.current_map)
    {
    case 12: return trainer_list(trainer_dovav);
    case 5: return trainer_list(trainer_rozare);
    case 15: return trainer_list(trainer_zizive);
    case 33: return trainer_list(trainer_zorav);
    case 36:
        if (level == 1)
            return trainer_list(trainer_zudevaz);
        if (level == 3)
            return trainer_list(trainer_mages_guild);
        return {};
    case 14:
        if (level == 1)
            return trainer_list(trainer_vodeze);
        if (level == 3)
            return trainer_list(trainer_thieves_guild);
        return {};
    case 11:
        if (level == 1)
            return trainer_list(trainer_port_viror);
        if (level == 3)
            return trainer_list(trainer_fighters_guild);
        return {};
    default: return {};
    }
}

void trainer_offer(const Character& c, int skill)
{
    // A base level of 0 is what counts as not known.
    if (c.skills.base_level(skill) != 0)
        return;
    const auto* data = the_ability_db[skill];
    list(0, listmax) = skill;
    // A related attribute of 12 gives 21012. A skill without an ability record is still listed,
    // with plain 21000.
    list(1, listmax) = (data ? data->related_basic_attribute : 0) + 21000;
    ++listmax;
}

} // namespace

void map_get_trainer_skills(const Character& c)
{
    for (const int skill : trainer_common)
        trainer_offer(c, skill);
    const auto town = trainer_list_of_current_map();
    for (const int* skill = town.begin; skill != town.end; ++skill)
        trainer_offer(c, *skill);
}

} // namespace quarn
