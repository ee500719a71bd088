// Item effects that turn power or items into other goods: recharging a rod
// or spellbook (the scroll, and the spell that first spends stored charge
// power), alchemy and the deed of inheritance.

#include "app/log.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/kind_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/item_effects_by_id.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"

namespace quarn
{

namespace
{

// The one `efid` for which `recharge_effect` takes stored charge power; with a different id the
// same method goes straight to the item choice.
constexpr int recharge_spell = 630;
constexpr int spellbook_category = 54000;
constexpr int recharge_ancient_book = 687;

// Reads the category from the item database by id; an id without an entry gives 0, which matches
// no category tested here.
int recharge_category_of(const ItemRef& item)
{
    const auto* kind = the_item_db[static_cast<int>(item->id)];
    return kind ? kind->category : 0;
}

// Reads the global `ichargelevel`, so `item_db_get_charge_level` must have run for this same item
// first; otherwise the answer rests on whichever item was looked up last. The listed ids are
// refused at every level, and `recharge_ancient_book` is refused once its `param2` is nonzero.
bool recharge_cannot_take_charges(const ItemRef& item)
{
    const int id = static_cast<int>(item->id);
    return ichargelevel < 1 || id == 289 || id == 290 || id == 480 || id == 732 ||
        (id == recharge_ancient_book && item->param2 != 0);
}

} // namespace

// Walks from payment through item choice and refusals to a chance test whose result sits in the
// global `f`: 1 for success, 0 for failure, -1 for an item already too full.
bool recharge_effect(EffectContext& e)
{
    auto& caster = e.caster;
    if (!caster.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    if (e.efid == recharge_spell)
    {
        if (game_data.charge_power < 10)
        {
            effect_say(i18n::s.get("core.magic.fill_charge.more_power_needed"));
            return true;
        }
        // The 10 points go before an item is chosen, so a cancelled choice or a refused item does
        // not bring them back.
        game_data.charge_power -= 10;
        effect_say(i18n::s.get("core.magic.fill_charge.spend", game_data.charge_power));
    }
    const auto chosen = effect_choose_item(23, 3);
    if (!chosen)
    {
        obvious = 0;
        return true;
    }
    const auto& item = *chosen;
    item_db_get_charge_level(item, static_cast<int>(item->id));
    if (recharge_cannot_take_charges(item))
    {
        effect_say(i18n::s.get("core.magic.fill_charge.cannot_recharge"));
        return true;
    }
    f = 1;
    // A count equal to the level still passes, so an item can end one charge above its level and
    // is refused from then on.
    if (item->count > ichargelevel)
    {
        f = -1;
        effect_say(i18n::s.get("core.magic.fill_charge.cannot_recharge_anymore", item));
        return true;
    }
    // A single failed test is enough to spoil the attempt. With `efp` 100 the first fails 1 time
    // in 5; a level of 4 makes the last fail 1 time in 17, while a level of 1 makes it fail 1 time
    // in 2.
    const bool spellbook = recharge_category_of(item) == spellbook_category;
    // Each test draws whatever the earlier ones gave.
    if (rnd_capped(efp / 25 + 1) == 0)
        f = 0;
    if (spellbook && rnd(4) == 0)
        f = 0;
    if (rnd(ichargelevel * ichargelevel + 1) == 0)
        f = 0;
    if (f == 1)
    {
        // At level 4 the draw gives 1 to 3. With 3 charges held, a draw of 3 would reach 6, so it
        // is cut to 4 - 3 + 1 = 2 and the count becomes 5. A spellbook gains one charge whatever
        // was drawn.
        int amount = rnd(ichargelevel / 2 + 1) + 1;
        if (amount + item->count > ichargelevel)
            amount = ichargelevel - item->count + 1;
        if (spellbook)
            amount = 1;
        p(0) = amount;
        effect_say(i18n::s.get("core.magic.fill_charge.apply", item, amount));
        item->count += amount;
        effect_anime(8, caster);
    }
    else if (rnd(4) == 0)
    {
        effect_say(i18n::s.get("core.magic.fill_charge.explodes", item));
        // One failure in four costs a single item of the stack, so the burden has to be worked out
        // again.
        item->modify_number(-1);
        refresh_burden_state();
    }
    else
    {
        effect_say(i18n::s.get("core.magic.fill_charge.fail", item));
    }
    return true;
}

// Swaps the chosen stack for a random product whose value stays under a cap derived from the old
// one, trying up to `alchemy_creation_limit` times.
bool alchemy_effect(EffectContext& e)
{
    auto& caster = e.caster;
    if (!caster.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    const auto chosen = effect_choose_item(23, 4);
    if (!chosen)
    {
        effect_nothing_happens();
        return true;
    }
    const auto& item = *chosen;
    if (static_cast<int>(item->quality) >= static_cast<int>(Quality::godly) || item->has_flag(ItemFlag::is_precious))
    {
        effect_nothing_happens();
        return true;
    }
    save_set_autosave();
    effect_anime(8, caster);
    // Category and value are read while the item still exists; both steer the loop after its
    // removal.
    e.work1 = recharge_category_of(item);
    e.work2 = calcitemvalue(item, 0);
    // The chosen stack waits aside, so it can come back when no new item
    // turns up; its own slot is free for the new item meanwhile.
    OptionalItemRef kept;
    if (const auto aside = inv_get_free_slot(g_inv.tmp()))
        kept = item_copy(item, *aside);
    item->remove();
    for (int k = 0; k < alchemy_creation_limit; ++k)
    {
        // The filter is set anew for every try. The first ten tries also ask for the old item's
        // category; later ones drop that demand, which widens the choice when the category yields
        // nothing cheap enough.
        flt(calcobjlv(efp / 10) + 5, calcfixlv(Quality::good));
        if (k < 10)
            flttypemajor = e.work1;
        const auto created = itemcreate_player_inv(0, 0);
        if (!created)
            continue;
        const auto& product = created.unwrap();
        // The cap is one and a half times the old value plus 1000: a value of 2000 admits products
        // up to 4000, and a worthless item still admits 1000.
        if (product->value <= e.work2 * 3 / 2 + 1000)
        {
            if (kept)
                kept.unwrap()->remove();
            effect_say(i18n::s.get("core.magic.alchemy", product));
            refresh_burden_state();
            return true;
        }
        // A product above the cap is removed before the next try, so rejected ones do not pile up
        // in the inventory.
        product->remove();
    }
    log::warn("magic") << "alchemy made no item worth at most " << e.work2 * 3 / 2 + 1000 << " in "
                       << alchemy_creation_limit << " tries; the chosen item stays";
    if (kept)
    {
        if (const auto back = inv_get_free_slot(g_inv.pc()))
            item_copy(kept.unwrap(), *back);
        kept.unwrap()->remove();
    }
    effect_nothing_happens();
    refresh_burden_state();
    return true;
}

bool deed_of_inheritance_effect(EffectContext& e)
{
    if (!e.caster.is_player())
    {
        effect_nothing_happens();
        return true;
    }
    effect_sound("core.ding2");
    // With `efp` 250 the draw is 0 to 250, which gives 1 to 3 rights; the added 1 means even a
    // power of 0 grants one.
    p(0) = rnd_capped(efp + 1) / 100 + 1;
    game_data.inheritance_rights += p(0);
    effect_say(ColorIndex::orange, i18n::s.get("core.magic.deed_of_inheritance.claim", p(0)));
    effect_say(i18n::s.get("core.magic.deed_of_inheritance.can_now_inherit", game_data.inheritance_rights));
    return true;
}

} // namespace quarn
