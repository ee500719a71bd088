// Hit-point damage: scaling, the Lua events, the damage message, the
// reactions of a hurt character and the road into its death.

#include "game/combat/damage.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "game/chara/conditions.hpp"
#include "config/wizard.hpp"
#include "config/config.hpp"
#include "database/buff_db.hpp"
#include "game/chara/character.hpp"
#include "game/combat/combat_internal.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/chara/chara.hpp"
#include "game/screen/animation.hpp"
#include "game/combat/element.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_elemental.hpp"
#include "game/map/map_services.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/event_result.hpp"
#include "game/lua/events.hpp"

namespace quarn
{

using combat_detail::is_element;
using combat_detail::is_source;

namespace
{

// The damage of the call in progress (read by the death sequence and the
// sand bag's readout after the call's own locals are gone).
int dmg_at_m141 = 0;

// The legacy id of the reaper's contingency buff; -1 when no buff is it.
int contingency_buff_id()
{
    for (const auto& [legacy_id, id] : the_buff_db.legacy_id_table)
    {
        if (id == data::InstanceId{"core.contingency"})
        {
            return legacy_id;
        }
    }
    // damage_hp compares this with the victim's buff ids, so a missing database entry simply
    // leaves contingency without effect.
    return -1;
}

bool in_view(const Character& c)
{
    return is_in_fov(c);
}

// Resistance to the element, then the resistance to magic, for elements
// that resistances know (magic's is the last).
int scale_by_resistance(const Character& victim, int element, int d)
{
    // Ids outside this range skip both steps, the resistance to magic included.
    if (element < 1 || element > static_cast<int>(Element::magic))
    {
        return d;
    }
    // The element's id is also the id of the skill that holds its resistance.
    const int r = victim.skills.level(element);
    const int q = r / 50;
    if (r <= 149)
    {
        // Works in steps of 50: resistance 0 divides by 50 and triples the damage, 50 gives one
        // and a half times, 100 leaves it as it is. The lower bound of 40 keeps the divisor
        // positive for negative resistances, where damage peaks at 3.75 times.
        d = d * 150 / std::clamp(q * 50 + 50, 40, 150);
    }
    else if (r > 499)
    {
        d = 0;
    }
    else
    {
        // From 150 the damage is halved (divisor 200), and at 450 to 499 a fifth is left (divisor
        // 500); from 500 nothing gets through.
        d = d * 100 / (q * 50 + 50);
    }
    // Skill 60 scales what is left: level 0 doubles it, 100 changes nothing, 200 leaves two
    // thirds.
    return d * 100 / (victim.skills.level(60) / 2 + 50);
}

// A lay-hand ally saves a dying member of the player's side.
bool lay_hands_on(Character& victim)
{
    for (int k = 0; k <= 15; ++k)
    {
        Character& healer = cdata[k];
        if (healer.index == victim.index || healer.state() != Character::State::alive
            || !healer.flag(CharaFlag::has_lay_hand)
            || !healer.flag(CharaFlag::is_lay_hand_available))
        {
            continue;
        }
        // Spends the healer's rescue; later searches pass it over while the flag is off.
        healer.set_flag(CharaFlag::is_lay_hand_available, false);
        combat_detail::say(i18n::s.get("core.damage.lay_hand", healer), ColorIndex::cyan);
        combat_detail::say(i18n::s.get("core.damage.is_healed", victim));
        // Overwrites the negative hit points, so the size of the fatal blow does not matter: a
        // maximum of 45 gives 22.
        victim.hp = victim.max_hp / 2;
        MiracleAnimation{0, victim}.play();
        combat_detail::sound("core.pray2");
        return true;
    }
    return false;
}

void print_damage_level(Character& victim, Character* attacker, int level, int wording)
{
    struct Row
    {
        const char* name;
        ColorIndex color;
    };
    static constexpr Row rows[] = {
        {"scratch", ColorIndex::none},
        {"slightly", ColorIndex::orange},
        {"moderately", ColorIndex::gold},
        {"severely", ColorIndex::light_red},
        {"critically", ColorIndex::red},
    };
    // Shifts the level by one to make an index: -1 is row 0 (scratch), 0 is row 1, and 3 or more
    // ends at row 4. The clamp is needed because react can raise the level past 3.
    const Row& row = rows[std::clamp(level, -1, 3) + 1];
    const std::string key = std::string{"core.damage.levels."} + row.name;
    // The held half has to be printed before the wound's text, which then continues the same
    // sentence. A level below 0 means no harm and picks the harmless form.
    combat_detail::say_held_blow(level < 0);
    combat_detail::continue_sentence();
    if (wording == 1 || !attacker)
    {
        combat_detail::say(i18n::s.get(key + ".by_spell", victim), row.color);
    }
    else
    {
        combat_detail::say(i18n::s.get(key + ".by_chara", victim, *attacker), row.color);
    }
}

void print_reaction(Character& victim, int level, int d)
{
    if (in_view(victim))
    {
        if (level == 1)
        {
            combat_detail::say(
                i18n::s.get("core.damage.reactions.screams", victim), ColorIndex::gold);
        }
        else if (level == 2)
        {
            combat_detail::say(
                i18n::s.get("core.damage.reactions.writhes_in_pain", victim),
                ColorIndex::light_red);
        }
        else if (level >= 3)
        {
            combat_detail::say(
                i18n::s.get("core.damage.reactions.is_severely_hurt", victim), ColorIndex::red);
        }
    }
    if (d < 0)
    {
        // A negative `d` was already subtracted by damage_hp and so raised the hit points, perhaps
        // past the maximum: 90 of 100 with d = -30 becomes 120 and is cut to 100 here.
        victim.hp = std::min(victim.hp, victim.max_hp);
        if (in_view(victim))
        {
            combat_detail::say(i18n::s.get("core.damage.is_healed", victim), ColorIndex::blue);
        }
    }
}

void element_side_effect(Character& victim, int element, int element_power)
{
    // A lambda, so a power is drawn only in the cases that use one; the other elements consume no
    // random number here.
    const auto p = [element_power] { return rnd_capped(element_power + 1); };
    switch (element)
    {
    case 52:
        // One chance in three, or one in six for a victim of a quality above great.
        if (rnd(victim.quality > Quality::great ? 6 : 3) == 0)
        {
            victim.paralyzed += 1;
        }
        break;
    case 53: status_ailment_damage(victim, StatusAilment::blinded, p()); break;
    case 54:
    case 57: status_ailment_damage(victim, StatusAilment::confused, p()); break;
    case 55: status_ailment_damage(victim, StatusAilment::poisoned, p()); break;
    case 58: status_ailment_damage(victim, StatusAilment::paralyzed, p()); break;
    case 61: status_ailment_damage(victim, StatusAilment::bleeding, p()); break;
    case 62:
        if (victim.is_player())
        {
            modify_ether_disease_stage(p());
        }
        break;
    case 63:
        // The player's items are exposed to acid on every such hit, another character's on about
        // one in three.
        if (victim.is_player() || rnd(3) == 0)
        {
            item_acid(victim);
        }
        break;
    case 59: {
        // Every chance is drawn, whatever the earlier ones gave; each
        // ailment that takes hold draws its own power.
        const auto power = [element_power] { return rnd_capped(element_power / 3 * 2 + 1); };
        // Chances grow with power: at 150 this is 6 in 10, and each ailment in the loop below has
        // 7 in 20. Blindness is certain from 450, the others from 800.
        if (element_power / 75 + 4 > rnd(10))
        {
            status_ailment_damage(victim, StatusAilment::blinded, power());
        }
        for (const auto a :
             {StatusAilment::paralyzed,
              StatusAilment::confused,
              StatusAilment::poisoned,
              StatusAilment::sleep})
        {
            if (element_power / 50 + 4 > rnd(20))
            {
                status_ailment_damage(victim, a, power());
            }
        }
        break;
    }
    default: break;
    }
}

void maybe_split(Character& victim, int d)
{
    bool splits = false;
    if (victim.flag(CharaFlag::splits))
    {
        // A hit above a twentieth of the maximum always splits, over 10 for a maximum of 200; a
        // smaller one has one chance in ten.
        splits = d > victim.max_hp / 20 || rnd(10) == 0;
    }
    // This second kind of splitting ignores the size of the hit but needs a victim free of all
    // five ailments.
    if (victim.flag(CharaFlag::splits2) && rnd(3) == 0 && victim.confused == 0
        && victim.dimmed == 0 && victim.poisoned == 0 && victim.paralyzed == 0
        && victim.blinded == 0)
    {
        splits = true;
    }
    if (!splits || map_data.type == 1)
    {
        return;
    }
    // The copy is attempted first and takes place even out of sight; only the message depends on
    // the view. The result -1 means no copy was made.
    if (chara_copy(victim) != -1 && in_view(victim))
    {
        combat_detail::say(i18n::s.get("core.damage.splits", victim));
    }
}

void retaliate(Character& victim, Character& attacker)
{
    bool turns = false;
    // Compares the victim's present relationship with the attacker's original one; -3 and below is
    // the hostile side, so the two must stand on different sides.
    const bool opposite =
        (victim.relationship > -3 && attacker.original_relationship <= -3)
        || (victim.relationship <= -3 && attacker.original_relationship >= -2);
    // A victim without hate always turns on an opponent; one that already hates switches its
    // target on about one hit in four.
    if (opposite && (victim.hate == 0 || rnd(4) == 0))
    {
        turns = true;
    }
    // Also lets characters of the same side fight back, when the attacker is already after this
    // victim.
    if (!attacker.is_player() && attacker.enemy_id == victim.index && rnd(3) == 0)
    {
        turns = true;
    }
    // The player never gets an enemy assigned, though the draws above have been made by then.
    if (!turns || victim.is_player())
    {
        return;
    }
    victim.enemy_id = attacker.index;
    if (victim.hate > 0)
    {
        victim.hate += 2;
    }
    else
    {
        victim.emotion_icon = 218;
        victim.hate = 20;
    }
}

// Everything a surviving victim does after the hit.
void react(
    Character& victim,
    Character* attacker,
    int d,
    int level,
    int element,
    int element_power,
    int source,
    int wording)
{
    if (level >= 2)
    {
        // Uses the level as it came from the damage alone, before low hit points raise it below.
        spillblood(victim.position.x, victim.position.y, 1 + rnd(2));
    }
    // Raises the level by how little is left. With a maximum of 100, a hit of 20 has level 1; left
    // at 40 hit points it becomes 2, at 20 it becomes 3, and at 8 it becomes 4.
    if (level >= 1 && victim.hp < victim.max_hp / 2)
    {
        if (victim.hp < victim.max_hp / 4)
        {
            level += 2;
            if (victim.hp < victim.max_hp / 10)
            {
                level += 1;
            }
        }
        else
        {
            level += 1;
        }
    }

    const int mode = game_data.damage_message_mode;
    if (mode == 2)
    {
        print_damage_level(victim, attacker, level, wording);
    }
    else if (mode == 1)
    {
        txteledmg(0, nullptr, victim, element);
    }
    else
    {
        print_reaction(victim, level, d);
    }

    combat_detail::rowact_check(victim);

    if (victim.hp < victim.max_hp / 5 && !victim.is_player() && victim.fear == 0
        && !victim.flag(CharaFlag::is_immune_to_fear))
    {
        const int x = rnd(200);
        // The share of hit points lost plus 10, against a draw from 200: 15 damage of a maximum of
        // 100 gives 25, about one chance in eight. The inner max prevents a division by zero.
        bool flees = d * 100 / std::max(victim.max_hp, 1) + 10 > x;
        // With trait 44 the player's blows frighten nobody; other attackers' still do.
        if (attacker && attacker->is_player() && trait(44) != 0)
        {
            flees = false;
        }
        if (flees)
        {
            victim.fear = rnd(20) + 5;
            if (in_view(victim))
            {
                combat_detail::say(
                    i18n::s.get("core.damage.runs_away_in_terror", victim), ColorIndex::blue);
            }
        }
    }

    element_side_effect(victim, element, element_power);

    // A wet victim's belongings do not burn. Burning as a source counts even when the hit carries
    // no fire element.
    if ((is_element(element, Element::fire) || is_source(source, DamageSource::burn)) && victim.wet == 0)
    {
        item_fire(g_inv.for_chara(victim));
    }
    if (is_element(element, Element::cold))
    {
        item_cold(g_inv.for_chara(victim));
    }

    // Has to follow element_side_effect: element 59 may just have put the victim to sleep, and
    // waking it here would undo that. Elements 54 and 58 leave a sleeper asleep as well.
    if (victim.sleep != 0 && element != 54 && element != 58 && element != 59)
    {
        victim.sleep = 0;
        if (in_view(victim))
        {
            combat_detail::say(i18n::s.get("core.damage.sleep_is_disturbed", victim));
        }
    }

    if (attacker && attacker->is_player())
    {
        chara_act_hostile_action(*attacker, victim);
        game_data.last_attacked_character = victim.index;
    }

    if (victim.is_player() && g_config.screen_sound && g_config.heartbeat)
    {
        const int threshold = config_get<int>("core.screen.heartbeat_threshold");
        // The threshold is a percentage of the maximum: 25 with a maximum of 200 sounds below 50
        // hit points.
        if (threshold * 0.01 * victim.max_hp > victim.hp)
        {
            combat_detail::sound("core.Heart1");
        }
    }

    if (victim.flag(CharaFlag::explodes) && rnd(3) == 0)
    {
        // Only marks the victim; nothing explodes during this call.
        victim.set_flag(CharaFlag::will_explode_soon);
        combat_detail::say(i18n::s.get("core.damage.explode_click"), ColorIndex::cyan);
    }

    if (mode != 1)
    {
        maybe_split(victim, d);
        if (victim.flag(CharaFlag::is_quick_tempered) && victim.furious == 0 && rnd(20) == 0)
        {
            if (in_view(victim))
            {
                combat_detail::say(
                    i18n::s.get("core.damage.is_engulfed_in_fury", victim), ColorIndex::blue);
            }
            victim.furious += rnd(30) + 15;
        }
    }

    if (attacker)
    {
        retaliate(victim, *attacker);
    }
}

} // namespace



namespace combat_detail
{

int current_damage()
{
    return dmg_at_m141;
}

void end_dmghp(const Character& victim)
{
    // A blow whose victim was past hurting still tells that it was struck.
    say_held_blow(false);
    // Only the victim is passed in, so the readout takes its number from the file's stored damage.
    if (victim.flag(CharaFlag::is_hung_on_sand_bag) && in_view(victim))
    {
        say("(" + std::to_string(dmg_at_m141) + ")" + i18n::space_if_needed());
        if (rnd(20) == 0)
        {
            say(i18n::s.get_enum("core.damage.sand_bag", rnd(6), victim));
        }
    }
    // Both are globals that the next damage call reads; left set, they would word an unrelated
    // hit.
    game_data.damage_message_mode = 0;
    txt3rd = 0;
}

} // namespace combat_detail



// Returns true when the victim lives on, also when Lua blocks the hit, and false when it dies or
// was not alive to begin with. The order of the scaling steps matters, since each works on the
// rounded result of the one before. A `source` of 0 or more must be a valid character slot; a
// negative one is a cause without an attacker.
bool damage_hp(Character& victim, int amount, int source, int element, int element_power)
{
    // Setting up: who attacks, and whether there is anyone to hurt.
    Character* attacker = source >= 0 ? &cdata[source] : nullptr;
    if (victim.state() != Character::State::alive)
    {
        combat_detail::end_dmghp(victim);
        return false;
    }
    // Copied so that the later steps keep this caller's wording even if the global is zeroed in
    // the meantime.
    const int wording = txt3rd;

    // Scaling by fury, resistances, wetness, immunity, metal, contingency
    // and nullification.
    int d = amount;
    if (victim.furious > 0)
    {
        d *= 2;
    }
    if (attacker && attacker->furious > 0)
    {
        // Stacks with the victim's own fury: 10 becomes 40 when both are furious.
        d *= 2;
    }
    d = scale_by_resistance(victim, element, d);
    if (attacker && attacker->is_player())
    {
        combat_detail::sound_at(critical != 0 ? "core.atk2" : "core.atk1", victim.position);
    }
    if (victim.wet > 0)
    {
        if (is_source(source, DamageSource::burn) || is_element(element, Element::fire))
        {
            d /= 3;
        }
        if (is_element(element, Element::lightning))
        {
            d = d * 3 / 2;
        }
    }
    // Damage without an element and element 60 still get through.
    if (element != 0 && element != 60 && victim.flag(CharaFlag::is_immune_to_elemental_damage))
    {
        d = 0;
    }
    if (victim.flag(CharaFlag::is_metal))
    {
        // Almost nothing is left of a blow: 200 becomes a draw from 22. It follows the immunity
        // step, so even 0 is replaced by a draw from 2.
        d = rnd_capped(d / 10 + 2);
    }
    // Tested on the scaled damage, and only for a hit that would leave no hit points.
    if (victim.flag(CharaFlag::is_contracting_with_reaper) && d >= victim.hp)
    {
        const int buff_id = contingency_buff_id();
        const auto contingency = std::find_if(
            victim.buffs.begin(), victim.buffs.end(), [buff_id](const Buff& b) {
                return b.id != 0 && b.id == buff_id;
            });
        if (contingency != victim.buffs.end())
        {
            // The chance follows the buff's power within 25 to 80: power 340 gives 20 + 25 = 45,
            // and 1000 gives 83, cut to 80.
            const int chance = std::clamp(contingency->power / 17 + 25, 25, 80);
            if (chance >= rnd(100))
            {
                // The fatal damage changes its sign, so the subtraction further down heals by the
                // same amount.
                d = -d;
            }
        }
    }
    if (victim.nullify_damage > 0 && victim.nullify_damage > rnd(100))
    {
        d = 0;
    }
    if (is_element(element, Element::vorpal))
    {
        // Vorpal damage goes back to the caller's amount and drops every step above: fury,
        // resistance, immunity, contingency and nullification.
        d = amount;
    }
    else
    {
        amount = d;
    }
    // Taken before the didori reduction, the wizard flag and Lua, so it can differ from what the
    // victim really loses.
    rtdmg = amount;
    if (victim.is_player() && victim.god == "core.didori")
    {
        d = d * 90 / 100;
    }
    if (victim.is_player() && debug_has_wizard_flag("core.wizard.no_hp_damage"))
    {
        d = 0;
    }
    // Stored before the event fires, and again after it, because Lua may change the number.
    dmg_at_m141 = d;

    // Lua may change the damage or block it altogether.
    if (const auto result = combat_detail::fire_event(lua::CalcCharacterDamageEvent{
            "core.calc_character_damage", victim, d, element, source}))
    {
        // A changed damage wins: "blocked" is looked at only when no "damage" was given.
        if (const auto changed = result->optional_int("damage"))
        {
            d = *changed;
        }
        else if (result->optional_bool("blocked").value_or(false))
        {
            // Nothing of the hit happens; the message state is still spent
            // so that the next, unrelated damage is worded as its caller
            // asked.
            combat_detail::say_held_blow(false);
            game_data.damage_message_mode = 0;
            txt3rd = 0;
            return true;
        }
    }
    dmg_at_m141 = d;
    victim.hp -= d;
    combat_detail::fire_event(
        lua::CharacterDamagedEvent{"core.character_damaged", victim, d, element, source});
    if (in_view(victim))
    {
        combat_detail::damage_popup(std::to_string(d), victim, element_color_id(element));
    }

    // The nether drains its victim into the attacker; the player does not
    // fall while a story event waits or in the arena of area 40.
    if (is_element(element, Element::nether) && attacker && d > 0)
    {
        const int a = rnd_capped(d * (element_power * 2 + 150) / 1000 + 10);
        const int b = rnd(5);
        // The attacker gains at least 1, at most a tenth of its maximum plus a small draw, and
        // never rises above its maximum. For example, 100 damage at power 100 bounds the draw at
        // 45, but a maximum of 200 limits the gain to 20 plus `b`.
        attacker->hp = std::min(
            attacker->hp + std::min(std::max(a, 1), attacker->max_hp / 10 + b),
            attacker->max_hp);
    }
    if (victim.is_player() && victim.hp < 0)
    {
        // A waiting event keeps the player at 1 hit point, except while event 21 is being
        // processed.
        if (event_has_pending_events() && event_processing_event() != 21)
        {
            victim.hp = 1;
        }
        if (game_data.current_map == 40)
        {
            victim.hp = 1;
        }
    }

    // Sixths of the maximum lost, rounded down: of 100, 16 damage is level 0, 17 is 1 and 50 is 3.
    // No damage or healing gives -1, the harmless level.
    int level = d > 0 ? d * 6 / std::max(victim.max_hp, 1) : -1;

    // Exactly 0 hit points is still alive; death starts below that.
    if (victim.hp < 0)
    {
        bool saved = false;
        if (victim.is_player_or_ally())
        {
            saved = lay_hands_on(victim);
        }
        else if (victim.flag(CharaFlag::is_hung_on_sand_bag))
        {
            // A sand bag victim is refilled instead of dying, so it can be struck again and again.
            victim.hp = victim.max_hp;
            saved = true;
        }
        if (!saved)
        {
            return combat_detail::character_dies(
                victim, attacker, d, element, element_power, source, wording);
        }
    }

    react(victim, attacker, d, level, element, element_power, source, wording);
    // Has to come after react, which still reads the message mode that this call resets.
    combat_detail::end_dmghp(victim);
    return true;
}

} // namespace quarn
