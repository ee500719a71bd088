// The element services: random draw, names, colours, resistance changes
// and the element-specific damage and death messages.

#include "game/combat/element.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/map/fov.hpp"
#include "game/chara/chara.hpp"
#include "game/audio/audio.hpp"
#include "game/screen/animation.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

int difficulty_of(int element)
{
    // An id without an ability record counts as difficulty 0, which randomele treats as the
    // easiest.
    const auto* data = the_ability_db[element];
    return data ? data->difficulty : 0;
}

} // namespace



int randomele()
{
    int element = 50 + rnd(11);
    // The number of tries comes from the first draw and isn't renewed after a swap. A first
    // element of difficulty 3 gets three chances to give way, each to a strictly easier one and
    // then only half the time; one of difficulty 0 is kept at once.
    const int tries = difficulty_of(element);
    for (int k = 0; k < tries; ++k)
    {
        const int other = 50 + rnd(11);
        if (difficulty_of(other) < difficulty_of(element) && rnd(2) == 0)
        {
            element = other;
        }
    }
    return element;
}



std::string elename(int element)
{
    // The running effect decides before the element does: under these four effect ids the argument
    // is ignored. Otherwise an element without a name gives "?".
    switch (efid)
    {
    case 613: return i18n::s.get("core.element.name.rotten");
    case 614: return i18n::s.get("core.element.name.starving");
    case 617: return i18n::s.get("core.element.name.fearful");
    case 618: return i18n::s.get("core.element.name.silky");
    default: break;
    }
    return i18n::s.get_enum_optional("core.element.name", element).value_or("?");
}



ColorIndex element_color_id(int element)
{
    switch (static_cast<Element>(element))
    {
    case Element::fire: return ColorIndex::red;
    case Element::cold: return ColorIndex::white2;
    case Element::lightning: return ColorIndex::orange;
    case Element::darkness: return ColorIndex::blue;
    case Element::mind: return ColorIndex::light_red;
    case Element::poison: return ColorIndex::green;
    case Element::nether: return ColorIndex::grey;
    case Element::sound: return ColorIndex::gold;
    case Element::nerve: return ColorIndex::cyan;
    case Element::chaos: return ColorIndex::purple;
    case Element::acid: return ColorIndex::green;
    // Magic has no case of its own and takes this default.
    default: return ColorIndex::none;
    }
}



void chara_gain_registance(Character& chara, int element, int amount)
{
    // The message follows the amount asked for, not the change that results: +50 at a resistance
    // of 200 still announces a gain. Smaller amounts pass without words but keep the sound and
    // animation.
    if (amount >= 50)
    {
        seams::print_message(i18n::s.get_enum("core.element.resist.gain", element, chara), ColorIndex::green);
    }
    else if (amount <= -50)
    {
        seams::print_message(i18n::s.get_enum("core.element.resist.lose", element, chara), ColorIndex::purple);
    }
    auto& resistance = chara.skills[element];
    // The clamp works on the base level, so 180 + 50 stops at 200. chara_refresh comes last so
    // that it works from the new value.
    resistance.base_level = std::clamp(resistance.base_level + amount, 50, 200);
    snd("core.atk_elec");
    animeload(15, chara);
    chara_refresh(chara);
}



void txteledmg(
    int kind,
    const Character* attacker,
    const Character& victim,
    int element,
    ColorIndex color)
{
    // Only kind 0 checks the view. For kinds 1 and 2 the caller must decide whether the player
    // should be told, as print_death does. An element without its own text falls back to the
    // default entry, and any other kind prints nothing.
    switch (kind)
    {
    case 0:
        if (is_in_fov(victim))
        {
            seams::print_message(i18n::s.get_enum_optional("core.element.damage", element, victim)
                    .value_or(i18n::s.get("core.element.damage.default", victim)), color);
        }
        break;
    case 1:
        if (attacker)
        {
            seams::print_message(i18n::s
                    .get_enum_property_optional(
                        "core.death_by.element", "active.by_chara", element, victim, *attacker)
                    .value_or(i18n::s.get(
                        "core.death_by.element.default.active.by_chara", victim, *attacker)), color);
        }
        else
        {
            seams::print_message(i18n::s
                    .get_enum_property_optional(
                        "core.death_by.element", "active.by_spell", element, victim)
                    .value_or(i18n::s.get(
                        "core.death_by.element.default.active.by_spell", victim)), color);
        }
        break;
    case 2:
        seams::print_message(i18n::s
                .get_enum_property_optional("core.death_by.element", "passive", element, victim)
                .value_or(i18n::s.get("core.death_by.element.default.passive", victim)), color);
        break;
    default: break;
    }
}

} // namespace quarn
