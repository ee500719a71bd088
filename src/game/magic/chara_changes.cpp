// Change creature, mutation and curse.

#include "game/magic/chara_changes.hpp"

#include <vector>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/relocation.hpp"
#include "game/chara/traits.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/map/fov.hpp"
#include "game/audio/audio.hpp"
#include "game/screen/animation.hpp"
#include "game/quest/quest.hpp"
#include "game/item/inventory.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/item_name.hpp"
#include "game/item/randomgen.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// The slot that holds a new creature before it moves into its place.
constexpr int change_scratch_slot = 56;
// The enchantments that guard against mutation and against curses.
constexpr int enchantment_against_mutation = 33;
// Its strength is halved and added to the resistance in `magic_curse`, whereas the mutation guard
// counts only as present or absent.
constexpr int enchantment_against_curses = 43;
// The trait that keeps curses off the player's side.
constexpr int trait_against_curses = 42;
// Limits the draws for one change, so the loop ends even when no trait can take a step.
constexpr int mutation_tries = 100;
constexpr int curse_slot_tries = 200;

void changes_say(const std::string& text)
{
    seams::print_message(text);
}

void changes_nothing_happens()
{
    changes_say(i18n::s.get("core.common.nothing_happens"));
    obvious = 0;
}

void changes_quest_check()
{
    quest_check();
}

} // namespace



// The outcome is 1 for changed, 0 for resisted and -1 for a target that cannot be changed at all.
void magic_change_creature(Character& caster, Character& target)
{
    if (target.is_player())
    {
        changes_nothing_happens();
        return;
    }
    // With `efp` 100 the limit is 100 / 10 + 10 = 20: a level 20 target changes and a level 21
    // target resists.
    int outcome = efp / 10 + 10 >= target.level ? 1 : 0;
    if (static_cast<int>(target.quality) > 3 || target.role != 0 ||
        target.flag(CharaFlag::is_escorted) || target.flag(CharaFlag::is_lord_of_dungeon))
    {
        outcome = -1;
    }
    // This comes last on purpose: a global character that also has a role goes from -1 back to 0,
    // and so gets the resist message.
    if (target.is_global())
        outcome = 0;

    if (outcome == 1)
    {
        animeload(8, target);
        changes_say(i18n::s.get("core.magic.change.apply", target));
        // The filter has to be set before `chara_create`, which is given no fixed character id
        // here and takes its pick from it.
        flt(calcobjlv(target.level + 3), static_cast<int>(Quality::good));
        // The newcomer is built in the scratch slot and only then moved over the target, so a
        // failed creation leaves the target as it was.
        if (Character* created = chara_create(change_scratch_slot, 0, -3, 0))
        {
            chara_relocate(*created, &target, CharaRelocationMode::change);
            // After the move `target` names the same slot with the new creature in it, so these
            // lines set up the newcomer. The quest flag is cleared before the quest check so that
            // the check sees the slot without it.
            target.enemy_id = caster.index;
            target.set_flag(CharaFlag::is_quest_target, false);
            changes_quest_check();
        }
    }
    else if (outcome == -1)
    {
        changes_say(i18n::s.get("core.magic.change.cannot_be_changed", target));
    }
    else
    {
        changes_say(i18n::s.get("core.magic.common.resists", target));
    }
}



// The early exits for a resisted or failed effect leave `obvious` alone; only a mutation that
// finds no trait to move clears it.
void magic_mutation(Character& caster, Character& target, bool skip_checks)
{
    if (!skip_checks)
    {
        if (!target.is_player())
        {
            magic_change_creature(caster, target);
            return;
        }
        // The spell gets past this point one time in three, and its message is printed either way.
        if (efid == 632)
        {
            changes_say(i18n::s.get("core.magic.mutation.spell", caster, target));
            if (rnd(3) != 0)
                return;
        }
        // The guard stops four mutations out of five.
        if (enchantment_find(target, enchantment_against_mutation) && rnd(5) != 0)
        {
            changes_say(i18n::s.get("core.magic.mutation.resist"));
            return;
        }
    }

    // From here on the player is the one who changes, whoever `target` is; with `skip_checks` the
    // target is not looked at.
    auto& player = cdata.player();
    const int changes = efid == 1144 ? 2 + rnd(3) : 1;
    bool changed = false;
    for (int change = 0; change < changes; ++change)
    {
        // A rejected draw uses up one attempt, and the first step taken ends the loop for this
        // change.
        for (int attempt = 0; attempt < mutation_tries; ++attempt)
        {
            // `trait_get_info` has to run before `traitref` is read, since it loads the data of
            // this id: the kind in 0, the lowest level in 1 and the highest in 2.
            const int id = rnd(45);
            if (trait_get_info(0, id) == 0 || traitref(0) != 1)
                continue;
            // A coin toss picks the direction, then the limits overrule it. With limits -3 and 3,
            // a trait at 3 can only go down and one at -3 can only go up.
            int step = rnd(2) == 1 ? 1 : -1;
            if (trait(id) >= traitref(2))
                step = -1;
            if (trait(id) <= traitref(1))
                step = 1;
            // A cursed effect accepts downward steps only, and this test comes first, so it holds
            // for a cursed 1144 as well. Otherwise 1144 rejects every downward step, and a blessed
            // effect rejects one in three of them.
            if (efstatus < 0)
            {
                if (step == 1)
                    continue;
            }
            else if (step == -1 && ((efstatus == 1 && rnd(3) == 0) || efid == 1144))
            {
                continue;
            }
            trait(id) += step;
            changes_say(i18n::s.get("core.magic.mutation.apply"));
            if (step > 0)
                seams::print_message(traitrefn(0), ColorIndex::green);
            else
                seams::print_message(traitrefn(1), ColorIndex::red);
            animeload(8, player);
            changed = true;
            break;
        }
    }
    // Reached with `changed` false only when every attempt of every change was rejected. The
    // refresh below runs in both cases.
    if (!changed)
        changes_nothing_happens();
    chara_refresh(player);
}



void magic_curse(Character& caster, Character& target)
{
    if (efid == 645 && is_in_fov(target))
        changes_say(i18n::s.get("core.magic.curse.spell", caster, target));

    // Skill 19 at level 25 gives 100, and a guard of strength 50 raises that to 125. A higher
    // total widens the roll that the power has to match.
    int resistance = target.skills.level(19) + 75;
    if (const auto guard = enchantment_find(target, enchantment_against_curses))
        resistance += *guard / 2;
    const int roll = rnd_capped(resistance);
    // With `efp` 300 the power is 150, or 250 when the effect is itself cursed. A roll equal to
    // the power still lets the curse through.
    if (efp / 2 + (efstatus < 0 ? 100 : 0) < roll)
        return;

    // The die comes before the trait in the condition, so it is rolled for the player's side
    // whether or not the trait is there. With the trait, two curses in three are stopped.
    if (target.is_player_or_ally() && rnd(3) != 0 && trait(trait_against_curses) != 0)
    {
        changes_say(i18n::s.get("core.magic.curse.no_effect"));
        return;
    }

    auto& inventory = g_inv.for_chara(target);
    std::vector<ItemRef> candidates;
    // The worn items in the order of the body parts that wear them.
    for (const auto& slot : target.equipment_slots)
    {
        if (slot.type == 0 || !slot.equipment)
            continue;
        const auto& item = slot.equipment.unwrap();
        // A blessed item is let in only one time in ten, which makes it a rare victim but not an
        // immune one.
        if (item->curse_state == CurseState::blessed && rnd(10) != 0)
            continue;
        candidates.push_back(item);
    }
    // Only when no worn item qualified are random inventory slots tried. Empty slots and spared
    // blessed items use up tries, and the first item accepted becomes the sole candidate.
    if (candidates.empty())
    {
        for (int attempt = 0; attempt < curse_slot_tries; ++attempt)
        {
            const auto slot = inv_get_random_slot(inventory);
            const auto& item = Inventory::at(slot);
            if (!item)
                continue;
            if (item->curse_state == CurseState::blessed && rnd(10) != 0)
                continue;
            candidates.push_back(item.unwrap());
            break;
        }
    }
    if (candidates.empty())
    {
        changes_nothing_happens();
        return;
    }

    const auto item = candidates[static_cast<std::size_t>(rnd(static_cast<int>(candidates.size())))];
    // A blessed item drops straight to cursed, with no stop in between.
    item->curse_state = item->curse_state == CurseState::cursed ? CurseState::doomed : CurseState::cursed;
    if (is_in_fov(target))
        changes_say(i18n::s.get("core.magic.curse.apply", target, itemname(item, 1)));
    // The refresh follows the change of state so that the recomputed values take it into account.
    // Stacking comes last, once the item has its final state.
    chara_refresh(target);
    snd("core.curse3");
    animeload(14, target);
    inv_stack(inventory, item, true);
}

} // namespace quarn
