// Mana, stamina, sanity and the healing of every pool.

#include "game/combat/pools.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "game/chara/conditions.hpp"
#include "config/wizard.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/combat_internal.hpp"
#include "game/map/fov.hpp"
#include "game/screen/hud.hpp"
#include "game/combat/damage.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{



// The cap applies to the sum, so a pool already above its maximum is brought down to it even by an
// amount of 0. The two methods below work alike.
void heal_hp(Character& c, int amount)
{
    c.hp = std::min(c.hp + amount, c.max_hp);
}

void heal_mp(Character& c, int amount)
{
    c.mp = std::min(c.mp + amount, c.max_mp);
}

void heal_sp(Character& c, int amount)
{
    c.sp = std::min(c.sp + amount, c.max_sp);
}



void damage_mp(Character& c, int amount)
{
    c.mp = std::max(c.mp - amount, -999999);
    if (c.mp >= 0)
    {
        return;
    }
    // Overcasting earns this experience even when the backlash turns out to be 0.
    chara_gain_exp_mana_capacity(c);
    const int d = overcast_backlash(c, c.mp);
    // Only others leave silently at 0; the player goes on to the message and damage_hp whatever
    // the value.
    if (d == 0 && !c.is_player())
    {
        return;
    }
    if (is_in_fov(c))
    {
        combat_detail::say(i18n::s.get("core.damage.magic_reaction_hurts", c));
    }
    damage_hp(c, d, -2);
}

int overcast_backlash(const Character& c, int mp_after)
{
    if (mp_after >= 0)
    {
        return 0;
    }
    // With mana at -20 and skill 164 at 10 this gives 8000 / 200 = 40. The player loses 40, or 20
    // with trait 156 at 1, while others lose nothing below 50. At -50 it gives 100, of which
    // others lose 20.
    int d = mp_after * -400 / (c.skills.level(164) * 10 + 100);
    if (c.is_player())
    {
        if (trait(156) == 1)
        {
            d /= 2;
        }
        return d;
    }
    return d < 50 ? 0 : d / 5;
}

void damage_sp(Character& c, int amount)
{
    // Once stamina is below -100 nothing more is taken, though the last payment may overshoot:
    // -100 less 10 gives -110.
    if (!c.is_player() || debug_has_wizard_flag("core.wizard.no_sp_damage") || c.sp < -100)
    {
        return;
    }
    c.sp -= amount;
}

bool action_sp(Character& c, int amount)
{
    if (!c.is_player() || debug_has_wizard_flag("core.wizard.no_sp_damage"))
    {
        return true;
    }
    damage_sp(c, amount);
    // Judged on what is left after paying, and a failed action has still cost its stamina. With 30
    // left, rolls 0 to 30 out of 0 to 74 succeed; below zero the action fails.
    return c.sp >= 50 || c.sp >= rnd(75);
}



void damage_insanity(Character& c, int amount)
{
    if (c.quality > Quality::great)
    {
        return;
    }
    // Every 50 points of skill 54 divide the dose further: level 150 turns 30 into 10. From level
    // 550 the divisor is 11 and the character is immune.
    const int r = std::max(c.skills.level(54) / 50, 1);
    if (r >= 11)
    {
        return;
    }
    amount /= r;
    if (c.is_player_or_ally() && trait(166) != 0)
    {
        amount -= rnd(4);
    }
    // The trait's reduction can push a small dose below zero, which must not heal.
    const int a = std::max(amount, 0);
    c.insanity += a;
    if (rnd(10) == 0)
    {
        status_ailment_damage(c, StatusAilment::insane, 100);
        return;
    }
    // A large dose, and failing that the madness already gathered, may
    // tip the balance.
    if (a > 0 && rnd_capped(a + 1) > 5)
    {
        status_ailment_damage(c, StatusAilment::insane, 100);
        return;
    }
    // The roll stays below insanity plus 1, so gathered madness of 50 or less cannot trigger this.
    if (c.insanity > 0 && rnd_capped(c.insanity + 1) >= 51)
    {
        status_ailment_damage(c, StatusAilment::insane, 100);
    }
}

void heal_insanity(Character& c, int amount)
{
    c.insanity = std::max(c.insanity - amount, 0);
}



// Rider and mount heal together whichever of them is passed in; anyone else heals alone.
void heal_both_rider_and_mount(Character& c)
{
    std::vector<Character*> targets{&c};
    if (game_data.mount != 0)
    {
        if (c.index == game_data.mount)
        {
            targets.push_back(&cdata.player());
        }
        else if (c.is_player())
        {
            targets.push_back(&cdata[game_data.mount]);
        }
    }
    for (Character* t : targets)
    {
        // Rolled anew for each target. The popup shows this roll, even where the maximum cut the
        // healing short.
        const int h = roll(dice1, dice2, bonus);
        t->hp = std::min(t->hp + h, t->max_hp);
        status_ailment_heal(*t, StatusAilment::fear, 0);
        status_ailment_heal(*t, StatusAilment::poisoned, 50);
        status_ailment_heal(*t, StatusAilment::confused, 50);
        status_ailment_heal(*t, StatusAilment::dimmed, 30);
        status_ailment_heal(*t, StatusAilment::bleeding, 20);
        t->insanity = std::max(t->insanity - 1, 0);
        if (is_in_fov(*t))
        {
            add_damage_popup(std::to_string(h), t->index, 127, 255, 127, 255);
        }
    }
}

void heal_completely(Character& c)
{
    // Insanity and fear are not among the conditions cleared here.
    c.choked = 0;
    c.dimmed = 0;
    c.drunk = 0;
    c.bleeding = 0;
    c.confused = 0;
    c.paralyzed = 0;
    c.blinded = 0;
    c.poisoned = 0;
    c.sleep = 0;
    game_data.continuous_active_hours = 0;
    c.hp = c.max_hp;
    c.mp = c.max_mp;
    c.sp = c.max_sp;
}

} // namespace quarn
