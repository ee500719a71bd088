// Item effects that let the player pick one of the own items and improve
// or reshape it: enhancement, a new material (or a rebuilt artifact), the
// forging hammer, lightening and naming an artifact.

#include <algorithm>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_material.hpp"
#include "game/item/item_name.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/item_effects_by_id.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"

namespace quarn
{

namespace
{

// Each handler here serves one kind of item improvement and follows the same path: turn away
// casters other than the player, let the player choose an item, test whether it qualifies, change
// it, then refresh what depends on it. Strength comes from the shared `efp`, while `fixmaterial`
// and `objfix` are shared settings around the material change. Handlers that change the material
// or rebuild the item note its body part first and put it back there afterwards. All of them
// return true, even when the choice is cancelled or the item refused.
constexpr int enhancing_select = 23;

// Puts the item back into the body part it was worn on (0: none).
void enhancing_reequip(Character& caster, const ItemRef& item, int body_part)
{
    if (body_part == 0)
        return;
    // Body parts are numbered from 100, so 103 means slot 3. A number below 100 turns into a huge
    // unsigned value and fails the bounds test.
    const auto slot = static_cast<std::size_t>(body_part - 100);
    if (slot < caster.equipment_slots.size())
        caster.equipment_slots[slot].equipment = item;
    item->body_part = body_part;
}

// Clears the shared material settings so that they do not carry over into the next item made or
// changed.
void enhancing_done(Character& caster)
{
    effect_refresh(caster);
    fixmaterial = 0;
    objfix = 0;
}

} // namespace

bool enhancing_enchant(EffectContext& e)
{
    if (!e.caster.is_player())
    {
        effect_say(i18n::s.get("core.common.nothing_happens"));
        return true;
    }
    // The second argument picks the menu's item filter, and effect 1124 uses a different one from
    // 1125.
    const auto chosen = effect_choose_item(enhancing_select, e.efid == 1124 ? 1 : 2);
    if (!chosen)
    {
        // `magic` sets `obvious` to 1 on entry, so a cancelled choice has to clear it here.
        obvious = 0;
        return true;
    }
    const auto& item = *chosen;
    // Whole hundreds of power form the ceiling. At `efp` 200 the limit is 2: an item at +1 rises
    // to +2, and one at +2 resists. At 50 the limit is 0, so only a negative enhancement can rise.
    if (item->enhancement < efp / 100)
    {
        effect_sound("core.ding2");
        effect_say(i18n::s.get("core.magic.enchant.apply", item));
        ++item->enhancement;
    }
    else
    {
        effect_say(i18n::s.get("core.magic.enchant.resist", item));
    }
    effect_refresh(e.caster);
    return true;
}

bool enhancing_change_material(EffectContext& e)
{
    auto& caster = e.caster;
    if (!caster.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    const auto chosen = effect_choose_item(enhancing_select, 0);
    if (!chosen)
    {
        effect_nothing_happens();
        return true;
    }
    const auto& item = *chosen;
    // The quality and living-item refusal applies to effect 1127 only; the other id that uses this
    // handler skips it.
    if (e.efid == 1127 && (item->quality == Quality::godly || item->has_flag(ItemFlag::is_alive)))
    {
        effect_nothing_happens();
        return true;
    }
    // Starts from the material the caller may have fixed beforehand; the weak-power roll below can
    // replace it.
    int material = fixmaterial;
    const int body_part = item->body_part;
    if (item->quality == Quality::special)
    {
        // The 350 of scroll kind 502 just meets this. The 180 of kind 501 does not, even when
        // raised to 270.
        if (efp < 350)
        {
            effect_say(i18n::s.get("core.magic.change_material.more_power_needed"));
            return true;
        }
        effect_anime(8, caster);
        effect_say(i18n::s.get("core.magic.change_material.artifact_reconstructed", caster, item));
        // The id is read before the count drops, since the old item may be gone after that. The
        // rebuilt item then takes over the body part saved above.
        const int id = static_cast<int>(item->id);
        item->modify_number(-1);
        flt(0, 0);
        if (const auto rebuilt = itemcreate_player_inv(id, 0))
            enhancing_reequip(caster, rebuilt.unwrap(), body_part);
    }
    else
    {
        effect_anime(8, caster);
        if (efp < 51 && rnd(3) == 0)
            material = 35;
        // The name is stored before the change so that the message can give the old name beside
        // the altered item.
        s(0) = itemname(item, 1, false);
        // Power sets both values by whole division: 180 gives `objlv` 18 and `objfix` 1, while 350
        // gives 35 and 3.
        objlv = efp / 10;
        objfix = efp / 100;
        randomize();
        change_item_material(item, material);
        effect_say(i18n::s.get("core.magic.change_material.apply", caster, s(0), item));
        enhancing_reequip(caster, item, body_part);
    }
    enhancing_done(caster);
    return true;
}

bool enhancing_forging_hammer(EffectContext& e)
{
    auto& caster = e.caster;
    if (!caster.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    // The hammer must be present here, as its `param1` supplies the seed and it is used up at the
    // end.
    const ItemRef hammer = e.item.unwrap();
    const auto chosen = effect_choose_item(enhancing_select, 7);
    if (!chosen)
        return true;
    const auto& item = *chosen;
    // Qualities above great and living items are refused, and the hammer is kept.
    if (static_cast<int>(item->quality) > static_cast<int>(Quality::great) || item->has_flag(ItemFlag::is_alive))
    {
        effect_say(i18n::s.get("core.magic.gadrovs_hammer.no_effect"));
        fixmaterial = 0;
        objfix = 0;
        return true;
    }
    // Every random step of the forging is seeded by the hammer, so one
    // hammer forges equal items alike.
    const int seed = hammer->param1;
    randomize(seed);
    const int body_part = item->body_part;
    effect_anime(8, caster);
    item->quality = Quality::miracle;
    change_item_material(item, item->material);
    // Seeding again makes the following rolls independent of how many draws the material change
    // used.
    randomize(seed);
    item->subname = rnd(30000) + 40000;
    // With `rnd(n)` giving 0 to n - 1, the nested rolls yield 3 to 14 enchantments, leaning
    // towards the low end.
    const int count = rnd(rnd(rnd(10) + 1) + 3) + 3;
    p(0) = count;
    egolv = rnd(std::min(rnd(6), 4) + 1);
    const bool eternal = item->has_flag(ItemFlag::is_eternal_force);
    const bool godly = fixlv == static_cast<int>(Quality::godly);
    for (int n = 0; n < count; ++n)
    {
        randomize(seed);
        const int id = enchantment_generate(enchantment_gen_level(egolv));
        const int power = enchantment_gen_p(100) + (eternal ? 100 : 0) + (godly ? 100 : 0);
        // Gives 20 for a plain item, 10 with `godly`, 0 with `eternal` and -10 with both.
        const int reversal = (godly ? 10 : 20) - (eternal ? 20 : 0);
        enchantment_add(item, id, power, reversal, false, false, false);
    }
    // Leaves the seeded sequence; otherwise later random draws would go on following the hammer's
    // number.
    randomize();
    effect_say(i18n::s.get("core.magic.gadrovs_hammer.apply", item));
    enhancing_reequip(caster, item, body_part);
    effect_refresh(caster);
    fixmaterial = 0;
    objfix = 0;
    // Reached only after a finished forging, so a cancelled choice costs no hammer.
    hammer->modify_number(-1);
    save_set_autosave();
    return true;
}

bool enhancing_lighten(EffectContext& e)
{
    auto& caster = e.caster;
    if (!caster.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    const auto chosen = effect_choose_item(enhancing_select, 6);
    if (!chosen)
    {
        effect_nothing_happens();
        effect_refresh(caster);
        return true;
    }
    const auto& item = *chosen;
    save_set_autosave();
    effect_anime(8, caster);
    const int weight = item->weight;
    if (effect_cursed())
    {
        // A curse makes the item heavier: 1000 becomes 2500. In return, positive `pv` and
        // `damage_bonus` grow by a tenth, at least 1 and at most 5, so 9 becomes 10 and 80 becomes
        // 85.
        item->weight = weight * 150 / 100 + 1000;
        for (int* value : {&item->pv, &item->damage_bonus})
            if (*value > 0)
                *value += std::min(*value <= 9 ? 1 : *value / 10, 5);
        effect_say(i18n::s.get("core.magic.flying.cursed", item));
    }
    else
    {
        if (weight > 0)
            item->weight = std::min(std::max((100 - efp / 10) * weight / 100, 1), weight);
        for (int* value : {&item->pv, &item->damage_bonus})
            if (*value > 0)
                *value = *value - *value / 10 - 1 - (effect_blessed() ? 0 : 1);
        effect_say(i18n::s.get("core.magic.flying.apply", item));
    }
    // The item's weight has just changed, so the burden is worked out again.
    refresh_burden_state();
    effect_refresh(caster);
    return true;
}

bool enhancing_name_artifact(EffectContext& e)
{
    if (!e.caster.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    const auto chosen = effect_choose_item(enhancing_select, 0);
    // The empty test must come first, as the quality checks dereference the choice. Cancelling and
    // picking an unsuitable item end the same way.
    if (!chosen || ((*chosen)->quality != Quality::miracle && (*chosen)->quality != Quality::godly))
    {
        effect_say(i18n::s.get("core.common.it_is_impossible"));
        obvious = 0;
        return true;
    }
    const auto& item = *chosen;
    effect_say(i18n::s.get("core.magic.name.prompt"));
    const int row = select_alias(3);
    if (row == 0)
    {
        obvious = 0;
        randomize();
        return true;
    }
    p(0) = row;
    // Stored from 40000 upwards, the same base the forging hammer uses for its rolled names.
    item->subname = list(1, row) + 40000;
    randomize();
    effect_say(i18n::s.get("core.magic.name.apply", listn(0, row)));
    return true;
}

} // namespace quarn
