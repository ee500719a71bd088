// Stealing: the player takes an item that belongs to somebody else over a
// few turns, while the characters around may notice; refusals and trap
// furniture end the attempt early.

#include "game/activity/steal_sex_perform.hpp"

#include <algorithm>
#include <cmath>

#include "app/random.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/combat/damage.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Carries out a theft by the player over several turns. start_stealing selects the sub-kind and
// enters activity_others, which hands each call to activity_steal to start, continue or complete
// the attempt. Each turn rolls for traps and witnesses and then checks that the item can still be
// taken; one discovery or refusal ends the attempt. Completion checks owner and item again, moves
// the goods to the backpack or purse, and grants experience.
constexpr int steal_iron_maiden = 688;
constexpr int steal_guillotine = 689;
constexpr int steal_gold_pieces = 54;
constexpr int steal_role_guard = 14;
constexpr int steal_role_not_robbed = 20;
constexpr int steal_never_angered = 202;
constexpr int steal_first_witness = 16;

// The distance is cut down to a whole number: offsets of 2 and 2 give 2.83 and count as 2, still
// within reach of the owner.
int steal_distance(const Position& a, const Position& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

void steal_impression(Character& c, int delta)
{
    chara_modify_impression(c, delta);
}

// Null means that no character holds the item, for example when it lies on the ground; callers
// then skip the checks on the owner.
Character* steal_owner(const ItemRef& item)
{
    const auto owner = item_get_owner(item);
    return owner.kind == InventoryOwnerKind::character ? owner.character : nullptr;
}

void steal_start(Character& thief, const ItemRef& item)
{
    seams::print_message(i18n::s.get("core.activity.steal.start", item));
    thief.activity.type = ActivityKind::others;
    thief.activity.item = item;
    thief.activity.turns = steal_turns(item->weight);
    update_screen();
}

// True when a trap furniture killed the thief this turn.
bool steal_trap(Character& thief, const ItemRef& item)
{
    const int id = static_cast<int>(item->id);
    // The roll is made only for the two trap items, each turn with a chance of one in 15.
    if ((id != steal_iron_maiden && id != steal_guillotine) || rnd(15) != 0)
        return false;
    // The activity is closed before the damage, so the theft is already over when the thief is
    // struck.
    activity_finish(thief);
    seams::print_message(i18n::s.get(id == steal_iron_maiden ? "core.activity.iron_maiden" : "core.activity.guillotine"));
    damage_hp(thief, 9999,
        static_cast<int>(id == steal_iron_maiden ? DamageSource::iron_maiden : DamageSource::guillotine), 0, 0);
    return true;
}

// The loop does not stop at the first witness, so everyone who notices reacts and loses
// impression. Slots below 16 are not checked at all.
bool steal_witnesses(Character& thief, const Character* owner, bool owner_only, int stealth)
{
    bool found = false;
    for (int w = steal_first_witness; w < CData::max_chara; ++w)
    {
        auto& c = cdata[w];
        if (c.state() != Character::State::alive || c.sleep != 0)
            continue;
        const int d = steal_distance(c.position, thief.position);
        if (d > 5 || (owner_only && &c != owner))
            continue;
        const bool seen = is_in_fov(c);
        // A higher threshold favours the thief. A stealth roll of 40 at distance 2 gives 40 * 120
        // / 100 = 48 in view and 40 * 170 / 100 = 68 out of view; for slots up to 56 the 48 falls
        // to 32.
        int threshold = rnd_capped(stealth + 1) * ((seen ? 80 : 130) + 20 * d) / 100;
        if (w <= 56)
            threshold = threshold * 2 / 3;
        // The character's own roll on skill 13 must beat the threshold; a tie goes to the thief.
        if (rnd_capped(c.skills.level(13) + 1) <= threshold)
            continue;
        seams::print_message(i18n::s.get(seen ? "core.activity.steal.notice.in_fov"
                                              : "core.activity.steal.notice.out_of_fov",
            c));
        seams::print_message(i18n::s.get(c.role == steal_role_guard ? "core.activity.steal.notice.dialog.guard"
                                                             : "core.activity.steal.notice.dialog.other"));
        steal_impression(c, -5);
        c.emotion_icon = 520;
        found = true;
    }
    return found;
}

void steal_turn(Character& thief, const ItemRef& item)
{
    if (steal_trap(thief, item))
        return;
    auto* owner = steal_owner(item);
    // With an owner whose original relationship is -3, nobody but that owner can notice the theft.
    const bool owner_only = owner && owner->original_relationship == -3;
    const int stealth = steal_stealth(thief, game_data.date.hour, item->quality);
    make_sound(thief, 5, 8, false);
    const bool found = steal_witnesses(thief, owner, owner_only, stealth);
    if (found)
    {
        seams::print_message(i18n::s.get("core.activity.steal.notice.you_are_found"));
        // The karma loss is applied once a turn, however many witnesses there were.
        modify_karma(thief, -5);
        // An awake owner turns hostile whoever noticed the theft. The 20 points come on top of the
        // 5 lost if the owner was among the witnesses.
        if (owner && owner->legacy_id != steal_never_angered && owner->sleep == 0)
        {
            owner->relationship = -2;
            chara_act_hostile_action(thief, *owner);
            steal_impression(*owner, -20);
        }
        go_hostile();
    }

    // Being found already counts as an abort, which keeps refuse silent. Otherwise the first
    // refusal prints its reason and later ones add nothing.
    bool abort = found;
    const auto refuse = [&abort](const char* key) {
        if (abort)
            return;
        seams::print_message(i18n::s.get(key));
        abort = true;
    };
    if (owner)
    {
        if (owner->state() != Character::State::alive)
            refuse("core.activity.steal.target_is_dead");
        else if (owner->role == steal_role_not_robbed)
            refuse("core.activity.steal.cannot_be_stolen");
        if (steal_distance(owner->position, thief.position) >= 3)
            refuse("core.activity.steal.you_lose_the_target");
    }
    // A stack that has run out aborts without a reason of its own; only the general abort message
    // follows.
    if (item->number <= 0)
        abort = true;
    else if (item->has_flag(ItemFlag::is_precious))
        refuse("core.activity.steal.cannot_be_stolen");
    // Each level of skill 10 allows 500 of weight, and the limit itself is refused: at level 10 an
    // item of 5000 is too heavy.
    if (item->weight >= 500 * thief.skills.level(10))
        refuse("core.activity.steal.it_is_too_heavy");
    if (itemusingfind(item, true) != -1)
        refuse("core.action.someone_else_is_using");
    if (abort)
    {
        seams::print_message(i18n::s.get("core.activity.steal.abort"));
        activity_finish(thief);
    }
}

void steal_complete(Character& thief, const ItemRef& item)
{
    auto* owner = steal_owner(item);
    // Checked again because the owner may have died or the stack been used up since the last turn.
    if ((owner && owner->state() != Character::State::alive) || item->number <= 0)
    {
        seams::print_message(i18n::s.get("core.activity.steal.abort"));
        activity_finish(thief);
        return;
    }
    const bool gold = static_cast<int>(item->id) == steal_gold_pieces;
    // Gold is taken as a whole pile, other goods one unit at a time.
    const int n = gold ? item->number : 1;
    in = n;
    auto& backpack = g_inv.pc();
    // The slot is found before the item is altered, so a full backpack leaves it as it was. Gold
    // needs a free slot too, because it passes through the backpack.
    const auto slot = backpack.get_free_slot();
    if (!slot)
    {
        seams::print_message(i18n::s.get("core.action.pick_up.your_inventory_is_full"));
        activity_finish(thief);
        return;
    }
    item->set_flag(ItemFlag::is_quest_target, false);
    // A worn item is taken off and its owner refreshed before the split, so the owner does not
    // keep the benefit of stolen equipment.
    if (item->body_part != 0 && owner)
    {
        chara_unequip(item);
        chara_refresh(*owner);
    }
    const auto stolen = item_separate(item, *slot, n);
    stolen->set_flag(ItemFlag::is_stolen);
    stolen->own_state = 0;
    seams::print_message(i18n::s.get("core.activity.steal.succeed", stolen));
    // Read now because the stolen item may be removed or merged into another stack before the
    // experience is computed.
    const int weight = stolen->weight;
    if (gold)
    {
        snd("core.getgold1", false, true);
        earn_gold(thief, n);
        // The amount has already been credited, so leaving the item would count the gold twice.
        stolen->remove();
    }
    else
    {
        inv_stack(backpack, stolen, true);
        sound_pick_up();
    }
    refresh_burden_state();
    chara_gain_skill_exp(thief, 300, steal_experience(weight), 0, 0);
    // Guilt costs one karma in one theft out of three, and stops once karma is below -30.
    if (thief.karma >= -30 && rnd(3) == 0)
    {
        seams::print_message(i18n::s.get("core.activity.steal.guilt"));
        modify_karma(thief, -1);
    }
    activity_finish(thief);
}

} // namespace

int steal_turns(int weight)
{
    // A weight of 5000 takes 10 + 2 = 12 turns; from 25000 on the count stays at 52.
    return std::clamp(weight / 500, 0, 50) + 2;
}

int steal_experience(int weight)
{
    // A weight of 2500 gives 100 + 50 = 150; the cap of 500 is reached at 11250.
    return std::clamp(weight / 25, 0, 450) + 50;
}

int steal_stealth(const Character& thief, int hour, Quality quality)
{
    // With skill 12 at level 10 and skill 300 at level 5 the base is 10 + 25 + 25 = 60. Between
    // 19:00 and 6:59 it becomes 90, which a great item cuts to 72 and a miracle or better to 45.
    int s = thief.skills.level(12) + 5 * thief.skills.level(300) + 25;
    if (hour < 7 || hour >= 19)
        s = s * 15 / 10;
    if (quality == Quality::great)
        s = s * 8 / 10;
    else if (static_cast<int>(quality) >= static_cast<int>(Quality::miracle))
        s = s / 2;
    return s;
}

void activity_steal(Character& thief, const OptionalItemRef& target)
{
    // The target is unwrapped in every phase, so callers must always supply an item.
    const auto item = target.unwrap();
    if (thief.activity.type == 0)
        steal_start(thief, item);
    else if (thief.activity.turns > 0)
        steal_turn(thief, item);
    else
        steal_complete(thief, item);
}

void start_stealing(Character& c, const ItemRef& item)
{
    // Must be set before the call, since activity_others chooses its handler by this value.
    game_data.activity_about_to_start = OtherActivityKind::steal;
    activity_others(c, OptionalItemRef{item});
}

} // namespace quarn
