// Item effects that change what a character knows or can become: spells
// and skills learned or forgotten, attribute and skill experience, growth
// potentials, resistances, levels, faith, mutations and the ether
// corruption.

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/traits.hpp"
#include "game/screen/animation.hpp"
#include "game/combat/element.hpp"
#include "game/god/god.hpp"
#include "game/item/item_verbs.hpp"
#include "game/magic/chara_changes.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/screen/animation.hpp"
#include "game/magic/item_effects_by_id.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"

namespace quarn
{

namespace
{

// Resolves each effect on e.target in the same pattern: read the curse state, draw what to change,
// apply it, then report by text, sound or animation. The strength comes from efstatusfix, which
// picks one of four values running from the worst curse to a blessing, and in some effects from
// the global efp. Random choices are drawn and rejected in bounded loops, so an effect ends even
// if nothing fits. Every handler returns true, also when nothing happens, and those meant for the
// player alone turn others away before changing anything.
bool growth_ability_exists(int id)
{
    return the_ability_db[id] != nullptr;
}

std::string growth_ability_name(int id)
{
    return the_ability_db.get_text(id, "name");
}

void growth_miracle(const Character& c)
{
    MiracleAnimation{0, c}.play();
}

// A skill from 100 to 399 that the target has learned (its base level is
// not 0), drawn again and again; none when the draws run out.
std::optional<int> growth_draw_learned_skill(const Character& target)
{
    // The bound matters for a target without a single suitable skill, for whom an open loop would
    // never end.
    for (int draw = 0; draw < skill_search_draw_limit; ++draw)
    {
        const int p = rnd(300) + 100;
        if (growth_ability_exists(p) && target.skills.base_level(p) != 0)
            return p;
    }
    return std::nullopt;
}

} // namespace

bool growth_gain_knowledge(EffectContext& e)
{
    if (!e.target.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    auto& player = e.target;
    int learned = 0;
    // A blessing teaches twice. Each pass has its own 2000 attempts, and the second may draw the
    // same spell again.
    const int passes = effect_blessed() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
    {
        for (int attempt = 0; attempt < 2000; ++attempt)
        {
            // Draws ids from 400 to 466. The next test throws away nine in ten draws of 441, which
            // makes that spell a rare find.
            const int id = rnd(67) + 400;
            if (id == 441 && rnd(10) != 0)
                continue;
            if (effect_cursed())
            {
                // The spell array counts from 400, so id 412 is entry 12.
                const int q = id - 400;
                p(0) = q;
                // Only a spell the player still has something of can be lost; other draws are
                // repeated. The one found is emptied completely.
                if (spell(q) <= 0)
                    continue;
                spell(q) = 0;
                effect_say(i18n::s.get("core.magic.common.it_is_cursed"));
                effect_say(ColorIndex::red, i18n::s.get("core.magic.gain_knowledge.lose", growth_ability_name(q + 400)));
                effect_sound("core.curse3");
                effect_anime(14, player);
                learned = 1;
                break;
            }
            if (!growth_ability_exists(id))
                continue;
            const auto prefix = i18n::s.get(
                pass == 0 ? "core.magic.gain_knowledge.suddenly" : "core.magic.gain_knowledge.furthermore");
            chara_gain_skill(player, id, 1, 200);
            effect_say(ColorIndex::green, prefix + i18n::s.get("core.magic.gain_knowledge.gain", growth_ability_name(id)));
            effect_sound("core.ding2");
            learned = 1;
            break;
        }
    }
    // The outcome also goes into the global f, where it outlives this call.
    f = learned;
    if (learned == 1)
        save_set_autosave();
    else
        effect_nothing_happens();
    return true;
}

bool growth_gain_skill(EffectContext& e)
{
    auto& target = e.target;
    // The number of attempts that insist on a skill the target does not know: 100 normally, 2000
    // when blessed. The cursed branch does not use it.
    const int patience = efstatusfix(0, 0, 100, 2000);
    for (int attempt = 0; attempt < skill_search_draw_limit; ++attempt)
    {
        const int id = rnd(300) + 100;
        if (!growth_ability_exists(id))
            continue;
        const bool known = target.skills.level(id) != 0;
        if (effect_cursed())
        {
            // A curse can only take experience from a skill the target has, so unknown ones are
            // drawn again.
            if (!known)
                continue;
            if (effect_seen(target))
            {
                effect_sound("core.curse1");
                effect_say(i18n::s.get("core.magic.common.it_is_cursed"));
            }
            chara_gain_skill_exp(target, id, -1000, 0, 0);
        }
        else
        {
            // Known skills are passed over while patience lasts. After that a known one is
            // accepted as well, so a target who knows nearly everything still gains.
            if (attempt < patience && known)
                continue;
            chara_gain_skill(target, id, 1, 0);
            if (effect_seen(target))
            {
                effect_sound("core.ding2");
                effect_say(ColorIndex::green, i18n::s.get("core.magic.gain_skill", target, growth_ability_name(id)));
            }
        }
        effect_refresh(target);
        save_set_autosave();
        return true;
    }
    // Nothing the target could lose (or learn) turned up.
    effect_nothing_happens();
    return true;
}

bool growth_attribute_exp_loss(EffectContext& e)
{
    auto& target = e.target;
    i(0) = rnd(10) + 10;
    // A loss in every case: 2000 when cursed, 1000 normally, and a blessing softens it to 250.
    chara_gain_skill_exp(target, i(0), efstatusfix(-2000, -2000, -1000, -250), 0, 0);
    BrightAuraAnimation{target.position, 0}.play();
    effect_refresh(target);
    return true;
}

bool growth_attribute_potential(EffectContext& e)
{
    auto& target = e.target;
    if (effect_blessed())
    {
        // A blessing raises all eight attributes from 10 to 17, each by its own draw. A potential
        // of 100 gives 1 to 8.
        for (int k = 10; k <= 17; ++k)
        {
            const int potential = target.skills[k].potential;
            modify_potential(target, k, rnd(potential / 20 + 3) + 1);
        }
        effect_say(i18n::s.get("core.magic.gain_potential.blessed", target));
        growth_miracle(target);
        effect_sound("core.ding3");
    }
    else
    {
        i(0) = rnd(8) + 10;
        const auto name = growth_ability_name(i(0));
        const int potential = target.skills[i(0)].potential;
        // One amount serves both directions. A potential of 100 gives 1 to 20, added normally and
        // taken away when cursed.
        const int amount = rnd(potential / 10 + 10) + 1;
        if (efstatus == 0)
        {
            effect_say(i18n::s.get("core.magic.gain_potential.increases", target, name));
            modify_potential(target, i(0), amount);
            effect_sound("core.ding2");
        }
        else if (effect_cursed())
        {
            effect_say(i18n::s.get("core.magic.gain_potential.decreases", target, name));
            modify_potential(target, i(0), -amount);
            effect_sound("core.curse3");
        }
    }
    if (target.is_player())
        save_set_autosave();
    return true;
}

bool growth_weaken_resistance(EffectContext& e)
{
    auto& target = e.target;
    int lowered = 0;
    for (int k = 0; k < 10; ++k)
    {
        // Ten draws from the resistances 50 to 60. The same one may come up twice, and a draw that
        // hits a base level below 150 is used up without effect.
        const int id = rnd(11) + 50;
        if (target.skills.base_level(id) < 150)
            continue;
        ++lowered;
        chara_gain_registance(target, id, -50);
        // Tested after a loss, so even a power below 100 can lower one resistance; power 200 stops
        // after two.
        if (lowered >= efp / 100)
            break;
    }
    f = lowered;
    if (lowered == 0)
    {
        effect_say(i18n::s.get("core.magic.weaken_resistance.nothing_happens"));
        obvious = 0;
    }
    else
    {
        effect_sound("core.curse1");
    }
    effect_refresh(target);
    return true;
}

bool growth_skill_potential(EffectContext& e)
{
    auto& target = e.target;
    const int passes = effect_blessed() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
    {
        // Each pass draws independently, so a blessing may improve the same skill twice.
        const auto id = growth_draw_learned_skill(target);
        if (!id)
        {
            // The target has no skill whose growth could change.
            effect_nothing_happens();
            continue;
        }
        // The base value grows with power: at power 200 a normal use gives 5 * 200 / 100 = 10, a
        // simple curse -4.
        modify_potential(target, *id, efstatusfix(-4, -2, 5, 5) * efp / 100);
        const auto prefix = i18n::s.get(
            pass == 0 ? "core.magic.gain_skill_potential.the" : "core.magic.gain_skill_potential.furthermore_the");
        // An unseen target has already been changed at this point; only sound and text are left
        // out.
        if (!effect_seen(target))
            continue;
        if (effect_cursed())
        {
            effect_sound("core.curse3");
            effect_say(ColorIndex::red,
                i18n::s.get("core.magic.gain_skill_potential.decreases", target, growth_ability_name(*id)));
        }
        else
        {
            effect_sound("core.ding2");
            effect_say(ColorIndex::green,
                prefix + i18n::s.get("core.magic.gain_skill_potential.increases", target, growth_ability_name(*id)));
        }
    }
    effect_refresh(target);
    save_set_autosave();
    return true;
}

bool growth_troll_blood(EffectContext& e)
{
    auto& target = e.target;
    effect_say(i18n::s.get("core.magic.troll_blood.apply", target));
    // Experience for attribute 18 is 8000 normally and 12000 when blessed, while a curse takes
    // away 1000 or 4000. Only the blessing below touches the potential too.
    chara_gain_skill_exp(target, 18, efstatusfix(-4000, -1000, 8000, 12000), 0, 0);
    if (effect_blessed())
    {
        modify_potential(target, 18, 15);
        effect_say(ColorIndex::green, i18n::s.get("core.magic.troll_blood.blessed"));
    }
    effect_refresh(target);
    return true;
}

bool growth_level(EffectContext& e)
{
    auto& target = e.target;
    if (effect_blessed())
    {
        // The experience is raised to the threshold before gain_level runs, so the target gains
        // the level as if it had been earned. Without a blessing, the rest of the function takes a
        // level away instead.
        target.experience = target.required_experience;
        r2 = 0;
        gain_level(target);
        if (effect_seen(target))
            effect_sound("core.ding1");
        effect_refresh(target);
        return true;
    }
    // Keeps the level from falling below 1.
    if (target.level < 2)
    {
        effect_nothing_happens();
        return true;
    }
    --target.level;
    target.experience = 0;
    // Must follow the decrement, because the requirement has to match the new, lower level.
    update_required_experience(target);
    effect_say(ColorIndex::purple, i18n::s.get("core.magic.descent", target));
    if (effect_cursed())
    {
        effect_say(i18n::s.get("core.magic.common.it_is_cursed"));
        // One draw for every id from 10 to 49, so what follows draws the
        // same numbers whichever attributes were hit.
        for (int k = 10; k <= 49; ++k)
        {
            const int draw = rnd(3);
            // Each known attribute from 10 to 17 has one chance in three of losing 1000
            // experience.
            if (k <= 17 && draw == 0 && target.skills.level(k) != 0)
                chara_gain_skill_exp(target, k, -1000, 0, 0);
        }
        effect_anime(8, target);
    }
    effect_refresh(target);
    return true;
}

bool growth_faith(EffectContext& e)
{
    auto& player = e.target;
    // A player without a god has no faith to change, so nothing happens.
    if (!player.is_player() || player.god.empty())
    {
        effect_nothing_happens();
        return true;
    }
    if (effect_cursed())
    {
        effect_say(i18n::s.get("core.magic.faith.doubt"));
        effect_sound("core.curse3");
        effect_anime(14, player);
        // The curse costs experience in skill 181, but leaves the god, the prayer points and the
        // piety alone.
        chara_gain_skill_exp(player, 181, -1000, 0, 0);
        return true;
    }
    effect_say(ColorIndex::green, i18n::s.get("core.magic.faith.apply", god_name(player.god)));
    if (effect_blessed())
        effect_say(i18n::s.get("core.magic.faith.blessed"));
    growth_miracle(player);
    effect_sound("core.pray2");
    player.prayer_point += 500;
    god_modify_piety(75);
    chara_gain_skill_exp(player, 181, effect_blessed() ? 1750 : 1000, 6, 1000);
    effect_refresh(player);
    return true;
}

bool growth_cure_mutation(EffectContext& e)
{
    auto& player = e.target;
    if (!player.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    if (effect_cursed())
    {
        if (effect_seen(player))
            effect_say(i18n::s.get("core.magic.common.it_is_cursed"));
        // A cursed cure does the opposite and hands over to the mutation effect instead of
        // removing anything.
        magic_mutation(e.caster, player, true);
        return true;
    }
    int cured = 0;
    // Two or three cures, one more with a blessing. A pass that finds nothing in its 100 attempts
    // is lost, so fewer may happen.
    const int passes = rnd(2) + 2 + (effect_blessed() ? 1 : 0);
    for (int pass = 0; pass < passes; ++pass)
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const int t = rnd(217);
            // trait_get_info has to run first, as it fills traitref and traitrefn for this trait.
            // Only entries of type 1 that the player has now are accepted.
            if (trait_get_info(0, t) == 0 || traitref(0) != 1 || trait(t) == 0)
                continue;
            // The direction is noted before the trait is cleared, since the message depends on it:
            // losing a positive trait is told in red, losing a negative one in green.
            p(0) = trait(t) > 0 ? -1 : 1;
            // Goes straight to 0, so a trait of several levels disappears in one cure.
            trait(t) = 0;
            effect_say(i18n::s.get("core.magic.cure_mutation"));
            if (p(0) == -1)
                effect_say(ColorIndex::red, traitrefn(1));
            else
                effect_say(ColorIndex::green, traitrefn(0));
            cured = 1;
            break;
        }
    }
    f = cured;
    if (cured == 0)
        effect_nothing_happens();
    effect_refresh(player);
    return true;
}

bool growth_cure_corruption(EffectContext& e)
{
    if (!e.target.is_player())
    {
        // The potion is known for what it is all the same.
        effect_say(i18n::s.get("core.common.nothing_happens"));
        return true;
    }
    effect_sound("core.pray1");
    if (effect_cursed())
    {
        effect_say(ColorIndex::purple, i18n::s.get("core.magic.cure_corruption.cursed"));
        modify_ether_disease_stage(200);
    }
    else
    {
        effect_say(ColorIndex::green, i18n::s.get("core.magic.cure_corruption.apply"));
        // The cure grows with power: 100 lowers the corruption by 1000, while the cursed potion
        // adds a fixed 200.
        modify_ether_disease_stage(efp * -10);
    }
    return true;
}

} // namespace quarn
