// Drinking a potion or from a well, and the effects of liquids on whoever
// drinks them or is hit by them.

#include <algorithm>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/pregnancy.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/screen/animation.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "game/state/game_data.hpp"
#include "game/item/food.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_elemental.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/screen/animation.hpp"
#include "game/magic/item_effects.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/mef/mef.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

// Resolves what a drink or splash does, working mostly through global effect variables instead of
// arguments. A potion sets efstatus and then runs magic on the drinker, while a well first rolls a
// number into p(0), and that number picks an outcome. Effect ids are matched to concrete results
// in liquid_effect, whose helpers read efp as strength and efstatus as curse state, so both must
// be set before the call. The thrown and spilled flags have to stay set until the effect has run,
// because the love potion reads them.
constexpr int holy_well = 602;

bool drink_is_cursed()
{
    // Negative curse states count as cursed here; 0 and above do not.
    return efstatus < 0;
}

CurseState drink_state()
{
    // This reverses the cast made in drink_potion, so efstatus must hold a curse state value
    // whenever the helpers run.
    return static_cast<CurseState>(efstatus);
}

void drink_effect_on_self(Character& drinker, int id)
{
    // Just the id changes. efp and efstatus keep their current values, so a caller that needs a
    // fixed power sets efp first.
    efid = id;
    magic(drinker, drinker);
}

void drink_ailment(Character& target, const char* key, StatusAilment ailment, bool melts_children)
{
    const bool seen = is_in_fov(target);
    if (seen)
        seams::print_message(i18n::s.get(key, target));
    // The pregnancy ends whether or not anyone sees it; sight decides just the message.
    if (melts_children && target.flag(CharaFlag::is_pregnant))
    {
        target.set_flag(CharaFlag::is_pregnant, false);
        if (seen)
            seams::print_message(i18n::s.get("core.magic.common.melts_alien_children", target));
    }
    status_ailment_damage(target, ailment, efp);
}

bool drink_is_dry(const ItemRef& well)
{
    // The limits are exclusive: param1 of -5 or param3 of 19 still gives a drink, while -6 or 20
    // does not. Holy wells also depend on a counter in the game data, not on the item.
    return well->param1 < -5 || well->param3 > 19 ||
        (static_cast<int>(well->id) == holy_well && game_data.holy_well_count <= 0);
}

void drink_well_outcome(Character& drinker)
{
    // Expects 0 to 99 from drink_well and copies it first, since some branches overwrite p(0). The
    // chances are 29% ailment, 15% gold, 10% skill change, 5% pregnancy, 5% monsters, 2% for
    // effect 1113, 13% for 454, 20% nothing and 1% wish.
    const int roll = p(0);
    if (roll >= 71)
    {
        const int t = rnd(5);
        p(0) = t;
        // These ids lead to sleep, paralysis, blindness, confusion and poison in liquid_effect,
        // with equal chances.
        constexpr int effects[] = {1112, 1110, 1111, 1109, 1108};
        efid = effects[t];
        // A fixed power keeps a value left over from an earlier effect from deciding how strong
        // the ailment is.
        efp = 100;
        magic(drinker, drinker);
    }
    else if (roll >= 56)
    {
        flt(0, static_cast<int>(Quality::none));
        const int d = drinker.skills.level(159);
        // The halving is an integer division, so odd levels gain nothing extra: level 7 gives 3 *
        // 50 + 100 = 250 as the bound of the roll.
        itemcreate_map_inv(54, drinker.position, rnd_capped(d / 2 * 50 + 100) + 1);
        seams::print_message(i18n::s.get("core.action.drink.well.effect.finds_gold", drinker));
    }
    else if (roll >= 46)
    {
        // Picks one of the ids 10 to 17. Three times in five it loses 1000 experience, otherwise
        // it gains 1000.
        const int a = 10 + rnd(8);
        p(0) = a;
        chara_gain_fixed_skill_exp(drinker, a, rnd(5) < 3 ? -1000 : 1000);
    }
    else if (roll >= 41)
    {
        // At level 4 or below this outcome passes without effect or message.
        if (drinker.level > 4)
        {
            if (is_in_fov(drinker))
                seams::print_message(i18n::s.get("core.action.drink.well.effect.pregnancy", drinker));
            get_pregnant(drinker);
        }
    }
    else if (roll >= 36)
    {
        seams::print_message(i18n::s.get("core.action.drink.well.effect.monster"));
        const int n = 1 + rnd(3);
        for (int i = 0; i < n; ++i)
        {
            // The filter is set before each creation. A level 10 drinker gives 10 * 3 / 2 + 3 = 18
            // as the level handed to calcobjlv.
            flt(calcobjlv(drinker.level * 3 / 2 + 3), calcfixlv(Quality::bad));
            chara_create(-1, 0, drinker.position.x, drinker.position.y);
        }
    }
    else if (roll >= 34)
    {
        drink_effect_on_self(drinker, 1113);
    }
    else if (roll >= 21)
    {
        drink_effect_on_self(drinker, 454);
    }
    else if (roll >= 1)
    {
        if (drinker.is_player())
            seams::print_message(i18n::s.get("core.action.drink.well.effect.default"));
    }
    else
    {
        const int c = game_data.well_wish_count;
        // The first wish is certain once this branch is reached. After that the chance is 1 in c +
        // 1, so with three wishes granted rnd(4) must give 0.
        if (c >= 1 && rnd(c + 1) != 0)
        {
            seams::print_message(i18n::s.get("core.action.drink.well.effect.wish_too_frequent"), ColorIndex::orange);
        }
        else
        {
            // Counted on success alone, so a refused wish does not make the next one rarer.
            game_data.well_wish_count = c + 1;
            drink_effect_on_self(drinker, 441);
        }
    }
}

bool liquid_milk(Character& target)
{
    // Sound and text need a witness; the changes to height and nutrition below happen regardless.
    if (is_in_fov(target))
    {
        snd("core.atk_elec");
        const bool self = target.is_player();
        if (drink_is_cursed())
        {
            if (self)
                seams::print_message(i18n::s.get("core.magic.milk.cursed.self"));
            else
                seams::print_message(i18n::s.get("core.magic.milk.cursed.other"), ColorIndex::cyan);
        }
        else if (self)
        {
            seams::print_message(i18n::s.get("core.magic.milk.self"));
        }
        else
        {
            seams::print_message(i18n::s.get("core.magic.milk.other"), ColorIndex::cyan);
        }
    }
    // A status of 1 adds 1 to 5 to the height, a negative one takes off 1 to 5, and 0 leaves it
    // alone.
    if (efstatus == 1)
    {
        const int amount = rnd(5) + 1;
        modify_height(target, amount);
    }
    else if (drink_is_cursed())
    {
        const int amount = -(rnd(5) + 1);
        modify_height(target, amount);
    }
    // Dividing first makes power count in whole hundreds: 250 gives 2000 nutrition, and 99 gives
    // none.
    target.nutrition += efp / 100 * 1000;
    if (target.is_player())
        show_eating_message(target);
    food_apply_curse_state(target, drink_state());
    animeload(15, target);
    return true;
}

bool liquid_love_potion(Character& caster, Character& target)
{
    (void)caster;
    if (!drink_is_cursed())
    {
        target.emotion_icon = 317;
        // These flags are still set here because drink_potion clears them after magic returns. A
        // splash is weaker than a drink: at efp 100 the impression rises by 6 instead of 25, and
        // dimmed gets 100 instead of 500.
        if (potionthrow != 0 || potionspill != 0)
        {
            seams::print_message(i18n::s.get("core.magic.love_potion.spill", target));
            chara_modify_impression(target, std::clamp(efp / 15, 0, 15));
            status_ailment_damage(target, StatusAilment::dimmed, 100);
            lovemiracle(target);
            return true;
        }
        if (!target.is_player())
        {
            seams::print_message(i18n::s.get("core.magic.love_potion.other", target));
            lovemiracle(target);
            chara_modify_impression(target, std::clamp(efp / 4, 0, 25));
        }
        else
        {
            seams::print_message(i18n::s.get("core.magic.love_potion.self", target));
        }
        status_ailment_damage(target, StatusAilment::dimmed, 500);
        return true;
    }
    if (!target.is_player())
    {
        seams::print_message(i18n::s.get("core.magic.love_potion.cursed", target));
        chara_modify_impression(target, -15);
    }
    else
    {
        food_apply_curse_state(target, drink_state());
    }
    // drink_potion wants obvious to be 1 before it partly identifies the potion, so 0 withholds
    // that hint.
    obvious = 0;
    return true;
}

} // namespace



bool drink_potion(Character& drinker, const OptionalItemRef& potion)
{
    efsource = 4;
    const bool thrown = potionthrow != 0;
    // Throwing takes precedence when both flags are set. A spill never unwraps the potion, so it
    // may be empty then, and efstatus stays as the caller left it; the other two ways need a real
    // potion.
    const bool spilled = !thrown && potionspill != 0;
    if (thrown)
    {
        // potionthrow is a percentage of the power: 50 with efp 200 leaves 100.
        efp = potionthrow * efp / 100;
        efstatus = static_cast<int>(potion.unwrap()->curse_state);
    }
    else if (!spilled)
    {
        efstatus = static_cast<int>(potion.unwrap()->curse_state);
        if (is_in_fov(drinker))
        {
            snd_at("core.drink1", drinker.position);
            seams::print_message(i18n::s.get("core.action.drink.potion", drinker, potion.unwrap()));
        }
    }
    // efid and, unless thrown, efp come from the caller; nothing above sets them.
    magic(drinker, drinker);
    if (thrown || spilled)
    {
        // Cleared after the effect so that the next potion is not taken for a splash.
        potionthrow = 0;
        potionspill = 0;
    }
    else
    {
        // Identification comes before the count drops, while the stack still holds the potion just
        // drunk.
        if (obvious == 1 && drinker.is_player())
            item_identify(potion.unwrap(), IdentifyState::partly);
        potion.unwrap()->modify_number(-1);
    }
    drinker.nutrition += 150;
    // The new total is what counts: 11900 becomes 12050 and risks vomiting, one time in five.
    if (drinker.is_player_or_ally() && drinker.nutrition > 12000 && rnd(5) == 0)
        chara_vomit(drinker);
    return true;
}



bool drink_well(Character& drinker, const ItemRef& well)
{
    const int kind = static_cast<int>(well->id);
    // A dry well returns before the roll, the nutrition and the wear.
    if (drink_is_dry(well))
    {
        seams::print_message(i18n::s.get("core.action.drink.well.is_dry", itemname(well, 0, true)));
        return true;
    }
    item_separate(well);
    snd_at("core.drink1", drinker.position);
    seams::print_message(i18n::s.get("core.action.drink.well.draw", drinker, itemname(well, 0, true)));
    // drink_well_outcome reads this roll, so nothing may change p(0) before that call.
    p(0) = rnd(100);

    // The player is tested first and so never falls in; others do one time in 15.
    const bool falls = !drinker.is_player() && rnd(15) == 0;
    if (falls)
    {
        seams::print_message(i18n::s.get("core.action.drink.well.effect.falls.text", drinker));
        seams::print_message(i18n::s.get("core.action.drink.well.effect.falls.dialog", drinker), ColorIndex::cyan);
        // Floating saves the drinker only when gravity is 0.
        if (drinker.flag(CharaFlag::is_floating) && drinker.gravity == 0)
            seams::print_message(i18n::s.get("core.action.drink.well.effect.falls.floats", drinker));
        else
            damage_hp(drinker, 9999, static_cast<int>(DamageSource::trap));
    }
    else if (kind == holy_well && rnd(2) == 0)
    {
        drink_effect_on_self(drinker, 1113);
    }
    else
    {
        drink_well_outcome(drinker);
    }

    drinker.nutrition += drinker.is_player() ? 500 : 4000;
    if (kind == holy_well)
    {
        // A holy well spends the shared counter and leaves its own parameters untouched.
        --game_data.holy_well_count;
        return true;
    }
    // Both parameters drift by 0 to 2 per drink towards the limits in drink_is_dry. From param1
    // -4, a roll of 2 gives -6 and dries the well.
    well->param1 -= rnd(3);
    well->param3 += rnd(3);
    // Tested first and returning, so a well that passes both limits at once gives one message.
    if (well->param3 > 19)
    {
        seams::print_message(i18n::s.get("core.action.drink.well.completely_dried_up", well));
        return true;
    }
    if (well->param1 < -5)
        seams::print_message(i18n::s.get("core.action.drink.well.dried_up", well));
    return true;
}



TurnResult do_drink_command(Character& drinker, const ItemRef& item)
{
    // The turn ends whatever the item did.
    item_db_on_drink(drinker, item, static_cast<int>(item->id));
    return TurnResult::turn_end;
}



std::optional<bool> liquid_effect(Character& caster, Character& target, int id)
{
    const bool seen = is_in_fov(target);
    // Handled ids return true; an empty result tells the caller that the id is not a liquid known
    // here.
    switch (id)
    {
    case 1101: return liquid_milk(target);
    case 1102:
        if (seen)
            seams::print_message(
                i18n::s.get(drink_is_cursed() ? "core.magic.alcohol.cursed" : "core.magic.alcohol.normal"),
                ColorIndex::cyan);
        status_ailment_damage(target, StatusAilment::drunk, efp);
        food_apply_curse_state(target, drink_state());
        return true;
    case 1103:
    // The two waters differ in their text alone; either sickens through its curse state.
    case 1130: {
        if (seen)
        {
            const std::string base = id == 1103 ? "core.magic.water." : "core.magic.dirty_water.";
            seams::print_message(i18n::s.get(base + (target.is_player() ? "self" : "other")));
        }
        get_sick_if_cursed(drink_state(), target);
        return true;
    }
    case 1146:
    case 1147: {
        const bool greater = id == 1147;
        if (seen)
        {
            seams::print_message(i18n::s.get(
                greater ? "core.magic.restore_stamina_greater.dialog" : "core.magic.restore_stamina.dialog"));
            seams::print_message(i18n::s.get(
                greater ? "core.magic.restore_stamina_greater.apply" : "core.magic.restore_stamina.apply",
                target));
        }
        heal_sp(target, greater ? 100 : 25);
        get_sick_if_cursed(drink_state(), target);
        return true;
    }
    // Of these five ailments, poison alone ends a pregnancy.
    case 1108: drink_ailment(target, "core.magic.poison_attack", StatusAilment::poisoned, true); return true;
    case 1109: drink_ailment(target, "core.magic.confusion", StatusAilment::confused, false); return true;
    case 1110: drink_ailment(target, "core.magic.paralysis", StatusAilment::paralyzed, false); return true;
    case 1111: drink_ailment(target, "core.magic.ink_attack", StatusAilment::blinded, false); return true;
    case 1112: drink_ailment(target, "core.magic.sleep", StatusAilment::sleep, false); return true;
    case 1116:
        if (seen)
        {
            // The player gets this line as well as the general one below.
            if (target.is_player())
                seams::print_message(i18n::s.get("core.magic.acid.self"));
            seams::print_message(i18n::s.get("core.magic.acid.apply", target));
        }
        if (target.flag(CharaFlag::is_pregnant))
        {
            target.set_flag(CharaFlag::is_pregnant, false);
            if (seen)
                seams::print_message(i18n::s.get("core.magic.common.melts_alien_children", target));
        }
        // The factor chosen by efstatusfix is per thousand of efp: with efp 200, a factor of 100
        // gives 20 damage and 500 gives 100.
        damage_hp(
            target,
            efstatusfix(500, 400, 100, 50) * efp / 1000,
            static_cast<int>(DamageSource::acid),
            static_cast<int>(Element::acid),
            efp);
        return true;
    case 1133:
        if (seen)
            seams::print_message(i18n::s.get("core.magic.molotov", target));
        // The caster is passed on here and to the fire, while both start at the target's position.
        // The rolled argument lies between 25 and 39.
        mef_add(target.position.x, target.position.y, 5, 24, rnd(15) + 25, efp, caster.index, 0, 0, 0);
        mapitem_fire(&caster, target.position.x, target.position.y);
        return true;
    case 1135: return liquid_love_potion(caster, target);
    case 1142:
        if (target.new_id().get() == "core.snail")
        {
            if (seen)
                seams::print_message(i18n::s.get("core.magic.salt.snail", target), ColorIndex::red);
            // Above 10 hit points the damage falls short of the total by at most 9: with 50 it is
            // 41 to 50. At 10 or fewer it is anything from 0 to 19999.
            const int d = target.hp > 10 ? target.hp - rnd(10) : rnd(20000);
            damage_hp(target, d, static_cast<int>(DamageSource::acid));
        }
        else if (seen)
        {
            seams::print_message(i18n::s.get("core.magic.salt.apply"), ColorIndex::cyan);
        }
        return true;
    case 1120:
        seams::print_message(i18n::s.get("core.magic.prayer", target), ColorIndex::orange);
        heal_completely(target);
        BrightAuraAnimation{target.position, 2}.play();
        return true;
    default: return std::nullopt;
    }
}

} // namespace quarn
