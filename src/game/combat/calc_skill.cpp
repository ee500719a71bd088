// Spell, score and colour formulas.

#include "game/combat/calc_skill.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "config/wizard.hpp"
#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/conditions.hpp"
#include "game/seams.hpp"
#include "game/quest/quest.hpp"
#include "game/state/game_data.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

int sk(const Character& chara, int id)
{
    return chara.skills[id].level;
}

const AbilityData& ability(int id)
{
    return the_ability_db.ensure(id);
}

const std::vector<int> furniture_random_colors = {0, 4, 2, 5, 6};
// `generate_color` takes its seed modulo 6 to index this list, so the length and that modulus must
// change together.
const std::vector<int> item_random_colors = {0, 2, 4, 5, 6, 3};

} // namespace



// Ids from 600 on depend on their basic attribute, or are a flat 100 without one. Below that, the
// player uses the level of the spell itself (20 gives 250), while others use skill 172. A caster
// without that skill who is not an ally falls back on character level, so level 20 gives 130.
int calc_spell_power(const Character& caster, int id)
{
    if (id >= 600)
    {
        const int a = ability(id).related_basic_attribute;
        return a == 0 ? 100 : sk(caster, a) * 6 + 10;
    }
    if (caster.is_player())
    {
        return sk(caster, id) * 10 + 50;
    }
    if (sk(caster, 172) == 0 && !caster.is_player_or_ally())
    {
        return caster.level * 6 + 10;
    }
    return sk(caster, 172) * 6 + 10;
}

int calc_spell_success_rate(const Character& caster, int id)
{
    if (debug_has_wizard_flag("core.wizard.can_cast_all_spells"))
    {
        return 100;
    }
    if (!caster.is_player())
    {
        if (game_data.mount != 0 && game_data.mount == caster.index)
        {
            // A mount is judged by the player's skill 301, not its own: level 0 gives 65, level 20
            // gives 75, and 60 or more the full 95.
            return 95 - std::clamp(30 - sk(cdata.player(), 301) / 2, 0, 30);
        }
        return 95;
    }
    const int armor = chara_armor_class(caster);
    // Multiplies the difficulty of the spell below. Skill with the worn armour lowers it again,
    // but not under 4, which class 169 reaches at level 65 and class 170 at level 40.
    int penalty = 4;
    if (armor == 169)
    {
        penalty = std::max(17 - sk(caster, 169) / 5, 4);
    }
    else if (armor == 170)
    {
        penalty = std::max(12 - sk(caster, 170) / 5, 4);
    }
    if (game_data.mount != 0)
    {
        penalty += 4;
    }
    if (id == 441)
    {
        // The level of this spell raises its own penalty, although it also counts in favour of the
        // rate below.
        penalty += sk(caster, 441);
    }
    if (id == 464)
    {
        penalty += sk(caster, 464) / 3;
    }
    // Spell level 10, skill 172 at 10, difficulty 100 and penalty 4 give 10 + 90 - 400 / 45 = 92.
    // The 5 keeps the divisor above zero.
    const int r =
        sk(caster, id) + 90 - penalty * ability(id).difficulty / (sk(caster, 172) * 4 + 5);
    const int cap = armor == 169 ? 80 : armor == 170 ? 92 : 100;
    int rate = std::min(r, cap);
    // Taken off after the cap, so with armour class 169 the best rate is 80 - 6 = 74, or 62 when
    // both bits are set.
    if ((caster.combat_style & 4) != 0)
    {
        rate -= 6;
    }
    if ((caster.combat_style & 1) != 0)
    {
        rate -= 12;
    }
    return std::max(rate, 0);
}

int calc_spell_cost_mp(const Character& caster, int id)
{
    if (debug_has_wizard_flag("core.wizard.no_mp_damage"))
    {
        return 1;
    }
    const int cost = ability(id).cost;
    if (caster.is_player())
    {
        switch (id)
        {
        case 408: case 409: case 410: case 413: case 438: case 457: case 461: case 466:
            return cost;
        default: {
            // The cost rises with the level of the spell: cost 10 at level 20 gives 160 * 10 / 100
            // + 2 = 18. The ids listed above keep their base cost.
            const int s = sk(caster, id);
            return (s * 3 + 100) * cost / 100 + s / 8;
        }
        }
    }
    return (caster.level * 3 + 50) * cost / 100;
}

int calc_spell_cost_stock(const Character& caster, int id)
{
    if (debug_has_wizard_flag("core.wizard.no_spellstock_cost"))
    {
        return 1;
    }
    const int cost = ability(id).cost;
    // Practice lowers the use of stock, but not below a fifth of the base cost. Cost 30 at level
    // 20 gives 37, and the result is then drawn from 18 to 36. Each call draws anew, so two calls
    // may differ.
    int b = cost * 200 / (sk(caster, id) * 3 + 100);
    b = std::max(b, cost / 5);
    return std::max(b / 2 + rnd(b / 2 + 1), 1);
}



int calcscore()
{
    const auto& player = cdata.player();
    // Widened to 64 bits before squaring, with the limit applied at the end. Level 20, depth 10
    // and 50 kills give 550, or 56 when `score_state` is 2 or more.
    const std::int64_t s = static_cast<std::int64_t>(player.level) * player.level
        + static_cast<std::int64_t>(game_data.deepest_dungeon_level)
            * game_data.deepest_dungeon_level
        + game_data.kill_count;
    const std::int64_t score = game_data.score_state >= 2 ? s / 10 + 1 : s;
    return static_cast<int>(std::min<std::int64_t>(score, INT32_MAX));
}

// Counts the score afresh from the living characters in slots 57 and up, then prints the change
// against the stored value. Impressions from 50 to 52 count for nothing. One pleased guest of
// level 10 and one displeased give 15 - 20 = -5.
void calcpartyscore()
{
    int* field = immediate_quest_party_score();
    if (!field)
    {
        return;
    }
    int sum = 0;
    for (int slot = 57; slot < CData::max_chara; ++slot)
    {
        const auto& chara = cdata[slot];
        if (chara.state() != Character::State::alive)
        {
            continue;
        }
        if (chara.impression >= 53)
        {
            sum += chara.level + 5;
        }
        if (chara.impression < 50)
        {
            sum -= 20;
        }
    }
    const int d = sum - *field;
    if (d > 0)
    {
        seams::print_message("(+" + std::to_string(d) + ") ", ColorIndex::blue);
    }
    else if (d < 0)
    {
        // A negative number brings its own minus sign, so only the branch above spells one out.
        seams::print_message("(" + std::to_string(d) + ") ", ColorIndex::red);
    }
    *field = sum;
}

// Raises the stored score by a percentage, so `calcpartyscore` has to come first, and a second
// call would apply the bonus again. One pleased guest of level 20 and sufficient quality gives 30
// percent, turning 200 into 260.
void calcpartyscore2()
{
    int* field = immediate_quest_party_score();
    if (!field)
    {
        return;
    }
    int bonus = 0;
    for (int slot = 57; slot < CData::max_chara; ++slot)
    {
        const auto& chara = cdata[slot];
        if (chara.state() == Character::State::alive && chara.impression >= 53
            && static_cast<int>(chara.quality) >= 4)
        {
            bonus += chara.level / 2 + 20;
            seams::print_message(i18n::s.get("core.quest.party.is_satisfied", chara), ColorIndex::none);
        }
    }
    if (bonus != 0)
    {
        seams::print_message(i18n::s.get("core.quest.party.total_bonus", bonus), ColorIndex::none);
    }
    *field = (bonus + 100) * *field / 100;
}



int generate_color(ColorIndex index, int seed)
{
    int color = 0;
    switch (index)
    {
    case ColorIndex::random_any: color = rnd(21); break;
    case ColorIndex::random_seeded: {
        // The sum is made in 64 bits to avoid overflow. A negative sum leaves a negative
        // remainder, so -1 is moved to index 5. The same seeds always pick the same colour,
        // without a random draw.
        const std::int64_t k = (static_cast<std::int64_t>(game_data.random_seed) + seed) % 6;
        color = item_random_colors[static_cast<std::size_t>(k < 0 ? k + 6 : k)];
        break;
    }
    case ColorIndex::random_furniture: color = choice(furniture_random_colors); break;
    default: color = static_cast<int>(index); break;
    }
    // Brings fixed values into 0 to 20 as well: 23 becomes 2 and -1 becomes 20.
    color %= 21;
    return color < 0 ? color + 21 : color;
}



int calcexpalive(int level)
{
    return level * 100;
}

} // namespace quarn
