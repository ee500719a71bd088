// Zapping rods and using special actions.

#include "game/command/zap_and_actions.hpp"

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/combat/pools.hpp"
#include "game/command/spell_cast.hpp"
#include "game/item/item.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/item_effects.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Carries out two commands that aim through prompt_magic_location and end in magic: zapping a rod
// and using a special action. A zap runs from do_zap_command through do_zap to do_zap_internal,
// and only a true result from the last costs a charge. A special action runs from do_spact_command
// to do_spact, where a true result means the turn is spent. Both paths talk to the effect code
// through shared globals: efid and, for a zap, efp must be set beforehand, while efstatus,
// efsource and f are filled in along the way.
constexpr int rod_of_wishes = 290;
constexpr int self_target_kind = 3000;
constexpr int own_self_target_kind = 10000;
constexpr int death_sentence_action = 646;

bool zap_is_spell_effect()
{
    return efid >= 400 && efid <= 466;
}

void zap_say(const std::string& text)
{
    seams::print_message(text);
}


const AbilityData* zap_ability(int id)
{
    return the_ability_db[id];
}

/// The rod is charged once for a zap that happened: one rod leaves its
/// stack and loses a charge. A rod its own effect destroyed is not.
void charge_rod(const ItemRef& rod)
{
    if (rod->number == 0)
    {
        return;
    }
    // count belongs to the whole stack, so lowering it before the split would take a charge from
    // every rod in it.
    item_separate(rod); // the rod keeps one piece; the rest moves off
    --rod->count;
}

} // namespace



// A false result means no charge is spent: the rod was empty or the prompt was cancelled. Every
// other ending returns true, including a zap suppressed by noeffect and a failed roll, so do_zap
// still takes the charge.
bool do_zap_internal(Character& zapper, const ItemRef& rod)
{
    const bool seen = is_in_fov(zapper);
    if (rod->count <= 0)
    {
        if (seen)
        {
            zap_say(i18n::s.get("core.action.zap.execute", rod));
            zap_say(i18n::s.get("core.common.nothing_happens"));
        }
        return false;
    }
    const auto curse = rod->curse_state;
    efstatus = curse == CurseState::blessed ? 0 : static_cast<int>(curse);
    // Stays 1 while magic runs. The cancelled prompt below clears it here; after a true result
    // do_zap clears it, so a direct caller of this function has to do that itself.
    efsource = 1;
    int target = zapper.index;
    if (!prompt_magic_location(zapper, target))
    {
        efsource = 0;
        return false;
    }
    if (noeffect && zap_is_spell_effect())
    {
        if (seen)
        {
            zap_say(i18n::s.get("core.action.zap.execute", rod));
            zap_say(i18n::s.get("core.common.nothing_happens"));
        }
        return true;
    }
    if (seen)
    {
        zap_say(i18n::s.get("core.action.zap.execute", rod));
    }
    const int device = zapper.skills.level(174);
    // efp comes in as a percentage of the zapper's strength. With levels of 10 in skills 16 and 13
    // and a device level of 5, the sum is 5 + 50 + 5 + 100 = 160, so an efp of 200 becomes 320.
    efp = (zapper.skills.level(16) / 2 + device * 10 + zapper.skills.level(13) / 2 + 100) * efp / 100;

    bool success = true;
    if (zap_is_spell_effect())
    {
        // m is the limit the difficulty roll must not pass. Device level 5 gives 200, raised to
        // 250 by a blessing or halved to 100 by a curse. A rod that is not cursed, blessed ones
        // included, also has a coin flip that skips the roll.
        int m = device * 20 + 100;
        const bool cursed = curse == CurseState::cursed || curse == CurseState::doomed;
        if (curse == CurseState::blessed)
        {
            m = m * 125 / 100;
        }
        if (cursed)
        {
            m /= 2;
        }
        else if (rnd(2) == 1)
        {
            m = -1; // succeeds outright
        }
        if (m >= 0)
        {
            const auto* ability = zap_ability(efid);
            const int difficulty = ability ? ability->difficulty : 0;
            const int t = difficulty > 0 ? rnd(difficulty + 1) : 0;
            // With m at 200, a t of 401 halves to 200 and succeeds, while 402 halves to 201 and
            // fails.
            success = t / 2 <= m;
        }
    }
    // This last roll applies to every effect, even one that had already succeeded outright.
    if (rnd(30) == 0)
    {
        success = false;
    }
    f = success ? 1 : 0;
    // Only the player is stopped by a failure, and not with rod 290. In the other cases magic
    // still runs, with f at 0.
    if (!success && zapper.is_player() && static_cast<int>(rod->id) != rod_of_wishes)
    {
        if (seen)
        {
            zap_say(i18n::s.get("core.action.zap.fail", zapper));
        }
        return true;
    }
    magic(zapper, cdata[target]);
    if (zapper.is_player() && obvious == 1)
    {
        item_identify(rod, IdentifyState::partly);
    }
    chara_gain_exp_magic_device(zapper);
    return true;
}

bool do_zap(Character& zapper, const ItemRef& rod)
{
    if (!do_zap_internal(zapper, rod))
    {
        return false;
    }
    efsource = 0;
    // Charged after the effect, because the effect may have used up the rod, which charge_rod
    // detects by its number being 0.
    charge_rod(rod);
    return true;
}

TurnResult do_zap_command(const ItemRef& rod)
{
    // Must come before do_zap, which expects efid and efp to be set already.
    item_db_on_zap(rod, static_cast<int>(rod->id));
    if (!do_zap(cdata.player(), rod))
    {
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    return TurnResult::turn_end;
}



bool do_spact(Character& user, int& target)
{
    if (efid == death_sentence_action &&
        cdata[target].flag(CharaFlag::is_sentenced_daeth))
    {
        if (user.relationship == -3)
        {
            // The first living character with relationship 10 becomes the user's enemy. When none
            // is found, enemy_id keeps its value; either way no turn is spent.
            for (int i = 0; i <= CData::scratch_slot; ++i)
            {
                const auto& c = cdata[i];
                if (c.state() == Character::State::alive && c.relationship == 10)
                {
                    user.enemy_id = i;
                    break;
                }
            }
        }
        return false;
    }
    if (!prompt_magic_location(user, target))
    {
        return false;
    }
    const auto* ability = zap_ability(efid);
    // The target kind; the range's last three digits are its reach.
    const int kind = ability ? ability->range / 1000 * 1000 : 0;
    // A confused or blinded user may lose the turn here, before any stamina is paid. Actions of
    // the two self-target kinds skip the roll.
    if (kind != self_target_kind && kind != own_self_target_kind &&
        (user.confused != 0 || user.blinded != 0) && rnd(5) == 0)
    {
        if (is_in_fov(user))
        {
            zap_say(i18n::s.get("core.misc.shakes_head", user));
        }
        return true;
    }
    if (user.is_player() && efid >= 600)
    {
        const int cost = ability ? ability->cost : 0;
        // At 50 stamina or more the action never fails from exhaustion. At 30, it fails when the
        // draw is 31 or higher.
        if (user.sp < 50 && user.sp < rnd(75))
        {
            zap_say(i18n::s.get("core.magic.common.too_exhausted"));
            damage_sp(user, cost / 2 + 1);
            return true;
        }
        // A cost of 10 takes at least 6, plus a random part. The exhausted branch above takes the
        // fixed 6 and trains nothing.
        damage_sp(user, cost / 2 + 1 + rnd(cost / 2 + 1));
        chara_gain_skill_exp(user, ability ? ability->related_basic_attribute : 0, 25, 0, 0);
    }
    efp = calc_spell_power(user, efid);
    // With noeffect set, only action 300 still reaches magic. Any other spends the turn, and the
    // player's stamina is already gone by now.
    if (!noeffect || efid == 300)
    {
        return magic(user, cdata[target]);
    }
    zap_say(i18n::s.get("core.common.nothing_happens"));
    return true;
}

TurnResult do_spact_command()
{
    int target = 0;
    if (do_spact(cdata.player(), target))
    {
        return TurnResult::turn_end;
    }
    update_screen();
    return TurnResult::pc_turn_no_advance;
}



} // namespace quarn
