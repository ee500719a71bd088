/*
 * Takes an ability from the global efid through the whole of a cast: warnings, choice of target,
 * payment, the chances of failure and at last the call to magic. Much of the state travels in
 * globals: efsource and efp describe the source and its power, tlocx and tlocy the target cell,
 * and noeffect a cast at nothing. The casting check also serves the reading of books, whose code
 * must set r2 and the ability to check beforehand. The last method softens damage to the caster's
 * own team.
 */
#include "game/command/spell_cast.hpp"

#include <cmath>

#include "app/random.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "game/screen/animation.hpp"
#include "game/chara/chara.hpp"
#include "game/item/randomgen.hpp"
#include "database/buff_db.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/combat/pools.hpp"
#include "game/combat/targeting.hpp"
#include "game/state/game_data.hpp"
#include "game/item/enchantment.hpp"
#include "game/magic/magic.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/command/map_commands.hpp"
#include "ui/input_prompts.hpp"
#include "text/message.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// The ability whose related attribute the casting check reads.
int cast_check_ability = 0;

const AbilityData* cast_ability(int id)
{
    return the_ability_db[id];
}

// The range field packs two values: the thousands are the kind of target and the remainder is the
// reach. A range of 2006 means kind 2000 with reach 6. An unknown ability gives 0 for both.
int cast_target_kind(int id)
{
    const auto* data = cast_ability(id);
    return data ? data->range / 1000 * 1000 : 0;
}

int cast_reach(int id)
{
    const auto* data = cast_ability(id);
    return data ? data->range % 1000 : 0;
}

int cast_ability_type(int id)
{
    const auto* data = cast_ability(id);
    return data ? data->ability_type : 0;
}


void cast_say(const std::string& text)
{
    seams::print_message(text);
}

bool cast_seen(const Character& c)
{
    return is_in_fov(c);
}

int cast_distance(const Position& a, const Position& b)
{
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    // The fraction is cut off, so a target three cells away on both axes (4.24) counts as distance
    // 4.
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

bool cast_within_reach(const Character& caster, const Character& target)
{
    // One cell is allowed beyond the listed reach: an ability with reach 4 still takes a target at
    // distance 5.
    return cast_reach(efid) + 1 >= cast_distance(caster.position, target.position);
}

void cast_set_location(const Character& target)
{
    tlocx = target.position.x;
    tlocy = target.position.y;
}

// The failure effects of a failed casting check.
void cast_failure_effects(Character& caster, int& target)
{
    // The tests run in order and the first hit decides. Of 64 failures, on average 16 drain mana,
    // 12 confuse, 27 teleport and 9 summon.
    if (rnd(4) == 0)
    {
        if (cast_seen(caster))
            cast_say(i18n::s.get("core.misc.fail_to_cast.mana_is_absorbed", caster));
        // The player loses the full maximum and not just what is left, so the loss can exceed the
        // mana at hand. This is the case the warnings before casting and reading reckon with.
        damage_mp(caster, caster.is_player() ? caster.max_mp : caster.max_mp / 3);
        return;
    }
    if (rnd(4) == 0)
    {
        if (cast_seen(caster))
        {
            cast_say(i18n::s.get(
                caster.confused != 0 ? "core.misc.fail_to_cast.is_confused_more" : "core.misc.fail_to_cast.too_difficult",
                caster));
        }
        status_ailment_damage(caster, StatusAilment::confused, 100);
        return;
    }
    if (rnd(4) != 0)
    {
        if (cast_seen(caster))
            cast_say(i18n::s.get("core.misc.fail_to_cast.dimension_door_opens", caster));
        target = caster.index;
        // efid is overwritten and not restored, so a caller that needs the ability afterwards must
        // keep its own copy.
        efid = 408;
        magic(caster, caster);
        return;
    }
    if (cast_seen(caster))
        cast_say(i18n::s.get("core.misc.fail_to_cast.creatures_are_summoned"));
    const int count = 2 + rnd(3);
    for (int i = 0; i < count; ++i)
    {
        // The level of the creatures follows the player's, whoever cast: at player level 10 the
        // base is 10 * 3 / 2 + 3 = 18.
        flt(calcobjlv(cdata.player().level * 3 / 2 + 3), calcfixlv(Quality::bad));
        if (auto* summoned = chara_create(-1, 0, caster.position.x, caster.position.y))
        {
            if (caster.relationship <= -3)
            {
                summoned->relationship = -1;
                summoned->original_relationship = -1;
            }
        }
    }
}

// The location case of the target prompt: a marked (9000) or chosen
// (7000) cell for the player, the target's cell for an NPC.
bool cast_prompt_location(Character& caster, int& target)
{
    if (!caster.is_player())
    {
        // An NPC must arrive with target already set to a valid index, as nothing is chosen for it
        // here.
        const auto& other = cdata[target];
        if (!fov_los(other.position, caster.position))
            return false;
        cast_set_location(other);
        return true;
    }
    bool usable = false;
    if (tg == 9000)
    {
        usable = fov_los(caster.position, {tglocx, tglocy});
        if (usable)
        {
            tlocx = tglocx;
            tlocy = tglocy;
        }
    }
    else
    {
        const int chosen = target_position(false);
        if (chosen == 1)
            return true;
        // Neither a chosen cell nor an unseen one: the choice was dropped, so no message is given.
        // A result of 0 goes on to the message below.
        if (chosen != 0)
        {
            obvious = 0;
            return false;
        }
    }
    if (usable)
        return true;
    cast_say(i18n::s.get("core.action.which_direction.cannot_see_location"));
    update_screen();
    obvious = 0;
    return false;
}

} // namespace






// Settles whom or where the ability in efid will strike, and returns false when the cast is to be
// called off. The player is prompted, while an NPC's target is only tested for reach and sight.
bool prompt_magic_location(Character& caster, int& target)
{
    // Reset for each cast, since a cast at an empty cell sets it and do_cast_magic_attempt reads
    // it later.
    noeffect = false;
    if (efid >= 662)
    {
        target = caster.index;
        return true;
    }
    tg = cast_target_kind(efid);
    if (efsource == 1 && tg == 3000)
        tg = 8000;
    if (cast_ability_type(efid) == 7 && caster.is_player())
    {
        target = 0;
        return true;
    }
    // An NPC with kind 9000 does not come this way; it is handled below as an aimed attack.
    if (tg == 7000 || (tg == 9000 && tgloc == 1 && caster.is_player()))
        return cast_prompt_location(caster, target);
    switch (tg)
    {
    case 8000:
    {
        if (!caster.is_player())
        {
            if (!cast_within_reach(caster, cdata[target]))
                return false;
            cast_set_location(cdata[target]);
            return true;
        }
        target = 0;
        cast_say(i18n::s.get("core.action.which_direction.ask"));
        update_screen();
        if (ask_direction() != 1)
            return false;
        // The cell stores the index plus one, so that 0 can mean empty: a stored 5 is character 4,
        // and a stored 0 becomes -1.
        const int on_cell = cell_data.at(tlocx, tlocy).chara_plus_one - 1;
        if (on_cell >= 0)
        {
            target = on_cell;
        }
        else
        {
            // An empty cell does not call off the cast. It goes on, is paid for, and ends with the
            // message that nothing happens.
            noeffect = true;
            obvious = 0;
        }
        return true;
    }
    case 2000:
    case 6000:
    case 9000:
    {
        if (caster.is_player())
        {
            if (!find_enemy_target(caster, false))
            {
                obvious = 0;
                return false;
            }
            target = caster.enemy_id;
            // Attacking someone who is not hostile needs the player's consent.
            if (cdata[target].relationship >= 0 && !prompt_really_attack(cdata[target]))
            {
                obvious = 0;
                return false;
            }
        }
        const auto& other = cdata[target];
        if (!cast_within_reach(caster, other))
        {
            if (caster.is_player())
            {
                // Said once however often the player tries again.
                Message::instance().no_repeat = true;
                cast_say(i18n::s.get("core.action.which_direction.out_of_range"));
                update_screen();
            }
            return false;
        }
        if (!fov_los(caster.position, other.position))
            return false;
        cast_set_location(other);
        return true;
    }
    case 3000:
    case 10000:
        // The ability is centred on the caster, but an NPC uses type 3 only when its intended
        // target is within reach and in sight. The target is then replaced by the caster.
        if (!caster.is_player() && cast_ability_type(efid) == 3)
        {
            const auto& other = cdata[target];
            if (!cast_within_reach(caster, other) || !fov_los(caster.position, other.position))
                return false;
        }
        target = caster.index;
        cast_set_location(caster);
        return true;
    case 5000:
        if (!caster.is_player())
            return true;
        cast_say(i18n::s.get(efsource == 3 ? "core.action.which_direction.spell" : "core.action.which_direction.wand"));
        update_screen();
        if (ask_direction() != 1)
        {
            cast_say(i18n::s.get("core.common.it_is_impossible"));
            obvious = 0;
            return false;
        }
        return true;
    default: return true;
    }
}

// The value stays until it is set again; try_to_cast_spell reads it and does not clear it.
void set_casting_check_ability(int ability_id)
{
    cast_check_ability = ability_id;
}

// Returns true when the check is passed; otherwise the failure effects have already been carried
// out. The target is always set to the caster, and a failure may change efid as well. Without
// confusion or dimness, r2 must hold the difficulty. A blinded caster fails whatever the rolls
// say.
bool try_to_cast_spell(Character& caster, int& target)
{
    target = caster.index;
    bool success = caster.blinded == 0;
    bool failed_at_once = false;
    if (caster.confused != 0 || caster.dimmed != 0)
    {
        if (rnd(4) != 0)
            failed_at_once = true;
    }
    else
    {
        // Without an ability to check, or with one that names no attribute, attribute 16 is used.
        const int related = cast_ability(cast_check_ability) && cast_check_ability != 0
            ? cast_ability(cast_check_ability)->related_basic_attribute
            : 16;
        const int attribute = caster.skills.level(related != 0 ? related : 16);
        const int literacy = caster.skills.level(150);
        // The caster's draw comes first, then the difficulty's.
        const int caster_roll = rnd_capped(attribute * literacy * 4 + 250);
        // With a difficulty of 0 this roll is 0, which the caster's roll cannot fall below, so the
        // check is passed. Attribute 10 with literacy 5 makes the caster's range 10 * 5 * 4 + 250
        // = 450.
        const int difficulty_roll = r2 == 0 ? 0 : rnd_capped(r2 + 1);
        // Losing this roll is not yet a failure; it only opens the further tests below.
        if (caster_roll < difficulty_roll)
        {
            // Every test is drawn, whatever the earlier ones gave.
            if (rnd(7) == 0)
                success = false;
            for (const int k : {10, 20, 30})
            {
                // A test the attribute outgrows is skipped. With attribute 10 and r2 at 250, the
                // limits 100 and 200 are tried and 300 is passed over.
                if (attribute * k >= r2)
                    continue;
                const int attempt = rnd_capped(attribute * k + 1);
                if (attempt < rnd_capped(r2 + 1))
                    success = false;
            }
        }
    }
    if (success && !failed_at_once)
        return true;
    cast_failure_effects(caster, target);
    return false;
}

namespace
{

// A confused or dimmed cast usually fails, and the worst failure drains
// the caster's whole mana: from little mana its backlash can kill a caster
// at full life, though the spell's own cost is covered. The player is told
// so and asked first, as a cast past the mana left asks; false when the
// player does not cast.
bool confused_failure_warned(const Character& caster)
{
    if ((caster.confused == 0 && caster.dimmed == 0) || g_config.skip_overcasting_warning)
        return true;
    // The spell's own cost is taken first and the worst failure after it. With 20 mana of 80 and a
    // cost of 5, left is 15 and the backlash is reckoned for -65.
    const int left = caster.mp - calc_spell_cost_mp(caster, efid);
    const int backlash = overcast_backlash(caster, left - caster.max_mp);
    if (backlash <= 0 || backlash < caster.hp)
        return true;
    cast_say(i18n::s.get("core.action.cast.failure_can_kill", left, caster.max_mp, backlash, caster.hp));
    return yes_no() == 1;
}

} // namespace

// True means the turn is spent, even if the spell failed; false means the cast was called off
// before anything was paid. An NPC passes its target in, while the player's is chosen on the way.
// Every way out sets efsource back to 0.
bool do_cast_magic_attempt(Character& caster, int& target)
{
    // 1. The source and its power.
    efsource = 3;
    efstatus = 0;
    efp = calc_spell_power(caster, efid);

    // 2. Overcasting warning, for the player.
    if (caster.is_player())
    {
        if (caster.mp < calc_spell_cost_mp(caster, efid) && !g_config.skip_overcasting_warning)
        {
            // The warning names what the backlash will take of the life.
            const int cost = calc_spell_cost_mp(caster, efid);
            cast_say(i18n::s.get(
                "core.action.cast.overcast_warning",
                caster.mp,
                cost,
                overcast_backlash(caster, caster.mp - cost),
                caster.hp));
            if (yes_no() != 1)
            {
                update_screen();
                efsource = 0;
                return false;
            }
        }
        else if (!confused_failure_warned(caster))
        {
            update_screen();
            efsource = 0;
            return false;
        }
        screenupdate = -1;
        update_screen();
    }

    // 3. The target.
    if (!prompt_magic_location(caster, target))
    {
        efsource = 0;
        return false;
    }
    // An NPC holds back type 7 at relationship 10, on map 40, or while the last digit of the turn
    // count is 5 or more. This stands before the payment, so holding back costs nothing.
    if (!caster.is_player() && cast_ability_type(efid) == 7 &&
        (caster.relationship == 10 || game_data.current_map == 40 || game_data.play_turns % 10 >= 5))
    {
        efsource = 0;
        return false;
    }

    // 4. and 5. The spell stock and the mana are paid first, so that a
    // failed cast still costs them.
    if (caster.is_player())
    {
        auto& stock = spell(static_cast<std::size_t>(efid - 400));
        // The stock stops at 0 when the cost is larger than what is left.
        stock = std::max(stock - calc_spell_cost_stock(caster, efid), 0);
    }
    int mana = calc_spell_cost_mp(caster, efid);
    if (caster.is_player() && caster.god == "core.rovodez")
        mana = 1 + rnd(mana * 140 / 100 + 1);
    damage_mp(caster, mana);
    // Paying the mana can kill the caster. The spell is then dropped, but the turn counts as
    // spent.
    if (caster.state() != Character::State::alive)
    {
        efsource = 0;
        return true;
    }

    // 6. Confusion, the cast message, silence and the success roll.
    if (caster.confused != 0 || caster.dimmed != 0)
    {
        if (cast_seen(caster))
            cast_say(i18n::s.get("core.action.cast.confused", caster));
        cast_check_ability = efid;
        // This check is reached only when confused or dimmed, where the outcome hangs on a plain
        // draw and on blindness and r2 is not read.
        if (!try_to_cast_spell(caster, target))
        {
            efsource = 0;
            return true;
        }
    }
    else if (cast_seen(caster))
    {
        const auto style = i18n::s.get_enum("core.ui.cast_style", caster.special_attack_type);
        if (caster.is_player())
            cast_say(i18n::s.get("core.action.cast.self", caster, the_ability_db.get_text(efid, "name"), style));
        else
            cast_say(i18n::s.get("core.action.cast.other", caster, style));
    }
    if (const data::InstanceId silence{"core.mist_of_silence"}; the_buff_db[silence] && buff_has(caster, silence))
    {
        if (cast_seen(caster))
            cast_say(i18n::s.get("core.action.cast.silenced", caster));
        efsource = 0;
        return true;
    }
    // A rate of 100 or more cannot fail, and a rate of 0 cannot succeed.
    if (rnd(100) >= calc_spell_success_rate(caster, efid))
    {
        if (cast_seen(caster))
        {
            cast_say(i18n::s.get("core.action.cast.fail", caster));
            FailureToCastAnimation{caster.position}.play();
        }
        efsource = 0;
        return true;
    }
    if (noeffect)
    {
        cast_say(i18n::s.get("core.common.nothing_happens"));
        efsource = 0;
        return true;
    }

    // 7. The spell, once or in a rapid-magic sequence.
    efp = calc_spell_power(caster, efid);
    // The enchantment raises the power by a tenth of its strength in percent: strength 250 makes
    // 125 percent, so a power of 80 becomes 100.
    if (const auto power = enchantment_find(caster, 34))
        efp = (*power / 10 + 100) * efp / 100;
    rapidmagic = 0;
    if (caster.flag(CharaFlag::can_cast_rapid_magic) && cast_ability_type(efid) == 2)
    {
        // One to three casts: one with a chance of 1 in 6, two with 1 in 2 and three with 1 in 3.
        int casts = 1;
        if (rnd(3) != 0)
            ++casts;
        casts += rnd(2);
        rapidmagic = casts;
        for (int i = 0; i < casts; ++i)
        {
            magic(caster, cdata[target]);
            if (cdata[target].state() == Character::State::alive)
                continue;
            // Once the target is down, the remaining casts go to the next enemy found. The
            // sequence stops early if there is none or its relation to the caster is not -3.
            if (!find_enemy_target(caster, false))
                break;
            const int next = caster.enemy_id;
            if (relation_between(caster, cdata[next]) != -3)
                break;
            target = next;
        }
        rapidmagic = 0;
        efsource = 0;
        return true;
    }
    magic(caster, cdata[target]);
    efsource = 0;
    return true;
}

bool do_cast_magic(Character& caster, int& target)
{
    // Kept because a failed cast can leave 408 in efid; the experience must go to the spell that
    // was attempted.
    const int spell_id = efid;
    if (!do_cast_magic_attempt(caster, target))
        return false;
    chara_gain_exp_casting(caster, spell_id);
    return true;
}

TurnResult do_cast_command()
{
    int target = 0;
    return do_cast_magic(cdata.player(), target) ? TurnResult::turn_end : TurnResult::pc_turn_no_advance;
}

// Lowers the global dmg for a target on the caster's own team. True means the spell passes through
// without harm; false means dmg still applies, perhaps reduced.
bool calc_magic_control(Character& caster, const Character& target)
{
    const int control = caster.skills.level(188);
    if (control == 0 || !belong_to_same_team(caster, target))
        return false;
    // With control 10, a dmg of 40 is always wiped out, as the draw stays below 50. A dmg of 200
    // is wiped out about one time in four, and is otherwise redrawn from 0 up to at most 200 * 100
    // / 200 = 100.
    if (rnd_capped(dmg + 1) < control * 5)
    {
        dmg = 0;
    }
    else
    {
        dmg = rnd_capped(dmg * 100 / (control * 10 + 100) + 1);
        if (dmg > 0)
        {
            chara_gain_skill_exp(caster, 188, 30, 2, 0);
            return false;
        }
    }
    if (cast_seen(target))
        cast_say(i18n::s.get("core.misc.spell_passes_through", target));
    chara_gain_skill_exp(caster, 188, 8, 4, 0);
    return true;
}

} // namespace quarn
