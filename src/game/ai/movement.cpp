/*
 * Takes a character one step towards a target, or away from it, and decides what happens when the
 * way is blocked. proc_npc_movement_event picks a destination, probes the straight step, then
 * falls back in turn on dealing with whoever stands there, digging, stepping along an axis and
 * starting a detour. Probes report through the globals cellaccess, cellchara and cellfeat, which
 * have to be read before the next cell_check. A detour outlives the call in move_target and
 * move_target_turns. The global `distance` must be current on entry, since it decides whether the
 * character is too close.
 */
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/ai/ai.hpp"
#include "game/ai/ai_common.hpp"
#include "game/audio/audio.hpp"
#include "game/map/map_services.hpp"
#include "game/screen/animation.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "database/map_chip.hpp"
#include "game/command/command.hpp"
#include "game/item/inventory.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int color_cyan = 9;
constexpr int category_junk = 77000;
constexpr int relationship_aggressive = -3;
constexpr int relationship_friend = 10;
constexpr int feat_id_closed_door = 21;
constexpr int chip_effect_blocks_movement = 4;
constexpr int detour_length = 6;
// Draws of one trainer skill before the visit gives up on that draw.
constexpr int max_skill_draws = 200;

enum Direction : int
{
    down = 0,
    left = 1,
    right = 2,
    up = 3,
};

// A character in the way that is not of the opposite side.
bool blocked_by_chara = false;

int sign(int v)
{
    return (v > 0) - (v < 0);
}

using ai_common::print;
// An ally in town sells its junk and now and then pays a trainer.
void town_errands(Character& chara)
{
    // The two errands roll separately, one chance in 100 each, so one call can do both. Junk is
    // sold by the stack: 3 pieces worth 20 each add 3 to the count and 60 to the sum.
    if (rnd(100) == 0)
    {
        int count = 0;
        int sum = 0;
        for (const auto& item : g_inv.for_chara(chara))
        {
            const ItemData* kind = the_item_db[static_cast<int>(item->id)];
            if (!kind || kind->category != category_junk)
                continue;
            const int number = item->number;
            const int price = number * item->value;
            count += number;
            sum += price;
            item->remove();
            earn_gold(chara, price);
        }
        if (count != 0)
            print(i18n::s.get("core.ai.ally.sells_items", chara, count, sum), color_cyan);
    }

    // The fee is 500 gold per level, so 6000 at level 12; an ally with less skips the visit.
    if (rnd(100) == 0 && chara.gold >= chara.level * 500)
    {
        chara.gold -= chara.level * 500;
        snd("core.ding3");
        print(i18n::s.get("core.ai.ally.visits_trainer", chara), color_cyan);
        for (int n = 0; n < 4; ++n)
        {
            for (int draw = 0; draw < max_skill_draws; ++draw)
            {
                // One draw in four gives an id from 10 to 17, the others one from 100 to 399. A
                // skill with base level 0 is drawn again, so potential goes to skills the ally
                // already has. The four rounds may hit the same skill more than once.
                const int skill = rnd(4) == 0 ? 10 + rnd(8) : 100 + rnd(300);
                if (chara.skills.base_level(skill) != 0)
                {
                    modify_potential(chara, skill, 4);
                    break;
                }
            }
        }
        chara_refresh(chara);
    }
}

// One of the three cells across the direction of travel can be entered
// (a closed door counts); `next_position` holds the last one tried.
bool ai_check(Character& chara, Direction direction, int bias)
{
    static constexpr int offsets[2][3] = {{-1, 0, 1}, {1, 0, -1}};
    for (const int offset : offsets[bias != 0])
    {
        auto& next = chara.next_position;
        // Start again from the character's own cell: the switch adds to the coordinates, so the
        // offsets would otherwise pile up.
        next = chara.position;
        switch (direction)
        {
        case down: next.y += 1; next.x += offset; break;
        case up: next.y -= 1; next.x += offset; break;
        case left: next.x -= 1; next.y += offset; break;
        case right: next.x += 1; next.y += offset; break;
        }
        cell_check(next.x, next.y);
        if (cellaccess == 1)
            return true;
        if (cellchara != -1)
        {
            // An opponent in the way becomes the enemy, yet the loop still tries the remaining
            // cells. For a mover that is neither friend nor aggressive, the occupant changes
            // nothing here.
            const int other = cdata[cellchara].relationship;
            if ((chara.relationship == relationship_friend &&
                    other == relationship_aggressive) ||
                (chara.relationship == relationship_aggressive &&
                    other == relationship_friend))
            {
                chara.enemy_id = cellchara;
            }
            else if (chara.relationship == relationship_friend ||
                chara.relationship == relationship_aggressive)
            {
                blocked_by_chara = true;
            }
        }
        if (cellfeat == feat_id_closed_door)
        {
            // The global is overwritten as well, so code that reads cellaccess afterwards sees the
            // door's cell as open.
            cellaccess = 1;
            return true;
        }
    }
    return false;
}

// Slot 0 is the way ahead, slots 1 and 2 the two ways across it. dead_end draws its detour from
// slots 1 and 2, so the set is stored before probing and is there when the probe fails.
void store_directions(Direction a, Direction b, Direction c)
{
    dir(0) = a;
    dir(1) = b;
    dir(2) = c;
}

// Tries to get nearer along x. When x already matches it returns false and leaves `dir` as it was.
bool ai_dir_check_x(Character& chara)
{
    const auto& to = chara.move_target;
    const auto& at = chara.position;
    if (at.x < to.x)
    {
        // The bias makes ai_check begin on the target's side. From (5,5) to (9,7) it is 1, so the
        // cells are tried in the order (6,6), (6,5), (6,4).
        p(0) = at.y < to.y ? 1 : 0;
        store_directions(right, down, up);
        return ai_check(chara, right, p(0));
    }
    if (to.x < at.x)
    {
        p(0) = to.y >= at.y ? 1 : 0;
        store_directions(left, down, up);
        return ai_check(chara, left, p(0));
    }
    return false;
}

// The same along y. Running after a failed x check, it replaces the stored directions if the rows
// differ.
bool ai_dir_check_y(Character& chara)
{
    const auto& to = chara.move_target;
    const auto& at = chara.position;
    if (at.y < to.y)
    {
        p(0) = at.x < to.x ? 1 : 0;
        store_directions(down, left, right);
        return ai_check(chara, down, p(0));
    }
    if (to.y < at.y)
    {
        p(0) = to.x <= at.x ? 1 : 0;
        store_directions(up, left, right);
        return ai_check(chara, up, p(0));
    }
    return false;
}

// Someone stands in the first step cell; the step when it decides one.
std::optional<TurnResult> meet_blocker(Character& chara, int& target)
{
    // `target` is the caller's variable: from here on the blocker is the target, also for dead_end
    // when no step is decided here.
    target = cellchara;
    auto& other = cdata[target];
    if (relation_between(chara, other) == -3)
    {
        chara.enemy_id = target;
        chara.hate += 4;
        // `distance` was measured to the former target and has to match the new one before
        // ai_proc_basic runs.
        distance = ai_distance(chara.position, other.position);
        return ai_proc_basic(chara, target);
    }
    // Pushing past needs miracle quality and a higher level, unless the other hangs on a sand bag.
    // The character's own enemy is not displaced.
    const bool outranks = chara.quality >= Quality::miracle && chara.level > other.level;
    if (chara.enemy_id == target ||
        !(outranks || other.flag(CharaFlag::is_hung_on_sand_bag)))
        return std::nullopt;

    if (cell_swap(chara, other) && ai_common::in_view(chara))
        print(i18n::s.get("core.ai.swap.displace", chara, other), 0);
    if (other.activity.type == 1 && other.activity.turns > 0)
    {
        if (ai_common::in_view(chara))
            print(i18n::s.get("core.ai.swap.glare", chara, other), 0);
        other.activity.type = 0;
        other.activity.turns = 0;
        other.activity.item = OptionalItemRef{};
    }
    return TurnResult::turn_end;
}

// A strong hostile NPC digs through the wall in its way; true when it did.
bool try_to_dig(Character& chara)
{
    // The straight step, left in x(0) and y(0) by proc_npc_movement_event.
    const int cx = x(0);
    const int cy = y(0);
    if (chara.is_player_or_ally() || chara.quality < Quality::miracle ||
        !cell_data.contains(cx, cy) || chara.relationship > -2)
        return false;
    const auto* chip = cell_chip_or_null(cx, cy);
    // The roll comes last, so it is made for a real wall only and succeeds one time in four.
    if (!chip || (chip->effect & chip_effect_blocks_movement) == 0 || rnd(4) != 0)
        return false;

    cell_data.at(cx, cy).chip = tile_tunnel(0);
    snd("core.crush1");
    BreakingAnimation{Position{cx, cy}}.play();
    spillfrag(cx, cy, 2);
    if (ai_common::in_view(chara))
        print(i18n::s.get("core.ai.crushes_wall", chara), 0);
    return true;
}

// Last resort: a random step while a detour is running, otherwise the start of a new one.
TurnResult dead_end(Character& chara, int target)
{
    if (chara.move_target_turns > 0)
    {
        // Each axis moves by -1, 0 or 1.
        chara.next_position.x = chara.position.x + rnd(3) - 1;
        chara.next_position.y = chara.position.y + rnd(3) - 1;
        cell_check(chara.next_position.x, chara.next_position.y);
        if (cellaccess == 1)
            return proc_movement_event(chara);
        return TurnResult::turn_end;
    }
    // Shorter when a character caused the block, as it may move on. From (10,10) with the target
    // at (20,10) and `down` drawn, the detour heads for (20,16).
    chara.move_target_turns = blocked_by_chara ? 3 : detour_length;
    dir(0) = dir(1 + rnd(2));
    const auto& aim = cdata[target].position;
    const auto& at = chara.position;
    switch (dir(0))
    {
    case left: chara.move_target = Position{at.x - detour_length, aim.y}; break;
    case right: chara.move_target = Position{at.x + detour_length, aim.y}; break;
    case up: chara.move_target = Position{aim.x, at.y - detour_length}; break;
    default: chara.move_target = Position{aim.x, at.y + detour_length}; break;
    }
    return TurnResult::turn_end;
}

} // namespace



TurnResult proc_npc_movement_event(Character& chara, int& target, bool retreat)
{
    // An unusable slot falls back to 0 before it indexes cdata.
    if (target < 0 || target >= CData::max_chara)
        target = 0;
    if (map_data.type == map_type_town && chara.is_player_or_ally())
        town_errands(chara);

    // A character has no direction towards itself, so the enemy is dropped.
    if (target == chara.index)
    {
        chara.enemy_id = 0;
        return TurnResult::turn_end;
    }

    // Where to head for.
    if (chara.move_target_turns > 0)
    {
        // A running detour keeps its destination. Counting down before the step lets dead_end see
        // 0 on the last turn and start afresh.
        --chara.move_target_turns;
    }
    else
    {
        const auto& aim = cdata[target].position;
        chara.move_target = aim;
        // Backing off aims at the mirror image of the target: standing at x 10 with the target at
        // 12 gives 8.
        if (retreat || distance < chara.ai_dist)
        {
            chara.move_target = Position{
                2 * chara.position.x - aim.x, 2 * chara.position.y - aim.y};
        }
    }

    // The straight step.
    blocked_by_chara = false;
    auto& next = chara.next_position;
    next.x = chara.position.x + sign(chara.move_target.x - chara.position.x);
    next.y = chara.position.y + sign(chara.move_target.y - chara.position.y);
    x(0) = next.x;
    y(0) = next.y;
    cell_check(next.x, next.y);
    if (cellaccess == 1)
        return proc_movement_event(chara);

    if (cellchara != -1)
    {
        if (const auto result = meet_blocker(chara, target))
            return *result;
    }

    if (try_to_dig(chara))
        return TurnResult::turn_end;

    // Around the obstacle along the axes.
    const int dx = std::abs(chara.move_target.x - chara.position.x);
    const int dy = std::abs(chara.move_target.y - chara.position.y);
    // The longer axis goes first, x on a tie, and the other is tried if that fails. On success
    // next_position already holds the cell to enter.
    const bool found = dx >= dy
        ? (ai_dir_check_x(chara) || ai_dir_check_y(chara))
        : (ai_dir_check_y(chara) || ai_dir_check_x(chara));
    if (found)
        return proc_movement_event(chara);

    return dead_end(chara, target);
}

} // namespace quarn
