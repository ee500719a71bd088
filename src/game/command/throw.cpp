// Throwing one piece of an item at a cell: where it lands, and what it
// does there (monster balls capture, potions act or spill, snowballs and
// tomatoes have their own lines, anything else shatters).

#include <algorithm>
#include <cmath>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "database/map_chip.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/conditions.hpp"
#include "game/command/command.hpp"
#include "game/command/map_commands.hpp"
#include "app/enums.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_elemental.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/magic/item_effects.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_properties.hpp"
#include "game/mef/mef.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"

namespace quarn
{

namespace
{

// Resolves a throw in two stages that share the globals `tlocx` and `tlocy`. `do_throw_command`
// expects them to hold the aimed cell, may move them by a cell on an inexact throw, plays the
// flight and takes one piece off the stack. `do_throw_command_internal` then reads the same
// globals as the landing cell and branches on the item id, its category and whoever stands there.
// A monster ball must survive as a ground item because a capture is written into it, so it is
// split off, while other items are used up before they land. Every path ends the turn, hit or
// miss.
constexpr int monster_ball = 685;
constexpr int bound_ball = 699;
constexpr int bound_ball_kind = 319;
constexpr int leaves_seeds = 578;
constexpr int left_seeds = 54;
constexpr int snowball = 587;
constexpr int snowman = 541;
constexpr int tomato = 772;
constexpr int shattering_drink = 601;
constexpr int mist_drink = 392;
constexpr int fire_drink = 577;
constexpr int category_drink = 52000;
// A bit tested in the chip's `effect`, unlike the snow value below, which is compared with the
// whole `kind`; the equal numbers are unrelated.
constexpr int throw_chip_blocks = 4;
constexpr int chip_kind_snow = 4;
constexpr int skill_throwing = 111;
constexpr int first_local_slot = 57;

bool throw_inside_map(int x, int y)
{
    return x >= 0 && y >= 0 && x < cell_data.width() && y < cell_data.height();
}

// The cell stores the character slot plus one, so 0 means nobody and 5 means slot 4. Outside the
// map it gives null before the cell is read.
Character* throw_victim_at(int x, int y)
{
    if (!throw_inside_map(x, y))
        return nullptr;
    const int plus_one = cell_data.at(x, y).chara_plus_one;
    return plus_one == 0 ? nullptr : &cdata[plus_one - 1];
}

// An id without a database entry gives 0, which is not the drink category, so such an item
// shatters on landing.
int throw_category(int id)
{
    const auto* kind = the_item_db[id];
    return kind ? kind->category : 0;
}

// The checks run from what can never be caught to what is merely too strong or too healthy, and
// the first that fails decides the message. A refusal leaves the ball's fields as they were.
TurnResult monster_ball_hits(const ItemRef& ball, Character& victim)
{
    if (victim.index < first_local_slot || victim.role != 0 || victim.quality == Quality::special ||
        victim.flag(CharaFlag::is_lord_of_dungeon))
    {
        seams::print_message(i18n::s.get("core.action.throw.monster_ball.cannot_be_captured"));
        return TurnResult::turn_end;
    }
    // `param2` is the highest level this ball can hold; a victim of exactly that level still
    // passes.
    if (ball->param2 < victim.level)
    {
        seams::print_message(i18n::s.get("core.action.throw.monster_ball.not_enough_power"));
        return TurnResult::turn_end;
    }
    // The division drops the fraction: with 95 maximum HP the limit is 9, so 9 HP can be captured
    // and 10 cannot.
    if (victim.hp > victim.max_hp / 10)
    {
        seams::print_message(i18n::s.get("core.action.throw.monster_ball.not_weak_enough"));
        return TurnResult::turn_end;
    }
    seams::print_message(i18n::s.get("core.action.throw.monster_ball.capture", victim), ColorIndex::green);
    animeload(8, victim);
    // The ball takes its data from the victim before `chara_vanquish` removes it; `quest_check`
    // comes last so that it runs with the victim gone.
    ball->subname = victim.legacy_id;
    ball->param3 = victim.level;
    ball->weight = std::clamp(victim.weight, 10000, 100000);
    ball->value = 1000;
    chara_vanquish(victim);
    quest_check();
    return TurnResult::turn_end;
}

// Works only on the one creature kind, and only from slot 16 up. Unlike a monster ball it stores
// nothing: the creature itself is moved by `new_ally_joins`.
TurnResult bound_ball_hits(Character& victim)
{
    if (victim.index < 16 || victim.legacy_id != bound_ball_kind)
    {
        seams::print_message(i18n::s.get("core.common.nothing_happens"));
        return TurnResult::turn_end;
    }
    if (map_prevents_monster_ball())
    {
        seams::print_message(i18n::s.get("core.action.throw.monster_ball.does_not_work"));
        return TurnResult::turn_end;
    }
    // The relocation into the party empties the former slot and lowers the
    // crowd there; a full party leaves the creature where it is.
    if (new_ally_joins(victim))
        quest_check();
    return TurnResult::turn_end;
}

// Called only when nobody was hit. Power grows with the throwing skill: level 12 gives 12 * 10 +
// 50 = 170.
void leave_spill(Character& thrower, const ItemRef& item, int tx, int ty)
{
    const int power = thrower.skills.level(skill_throwing) * 10 + 50;
    const int id = static_cast<int>(item->id);
    if (id == mist_drink)
    {
        // Lasts 5 to 19 turns; the fire below lasts 25 to 39.
        const int turns = rnd(15) + 5;
        mef_add(tx, ty, 3, 19, turns, power, thrower.index, 0, 0, 0);
    }
    else if (id == fire_drink)
    {
        const int turns = rnd(15) + 25;
        mef_add(tx, ty, 5, 24, turns, power, thrower.index, 0, 0, 0);
        mapitem_fire(&thrower, tx, ty);
    }
    else
    {
        // Passes -1 instead of a number of turns, and hands over the item's id, curse state and
        // colour, which the two branches above do not need.
        mef_add(tx, ty, 6, 27, -1, power, thrower.index, id, static_cast<int>(item->curse_state),
            item->color);
    }
}

} // namespace



// Takes its draws as arguments, so the result depends on nothing else. With skill 20 and distance
// 3 the test is 12 <= 5 + `first_draw`, so a first draw of 7 or more is needed; a second draw of 0
// spoils even a good throw.
bool throw_is_exact(int skill, int distance, int first_draw, int second_draw)
{
    return distance * 4 <= skill / 4 + first_draw && second_draw != 0;
}



TurnResult do_throw_command(Character& thrower, const ItemRef& item)
{
    if (is_in_fov(thrower))
        seams::print_message(i18n::s.get("core.action.throw.execute", thrower, item));
    const int skill = thrower.skills.level(skill_throwing);
    const int ddx = tlocx - thrower.position.x;
    const int ddy = tlocy - thrower.position.y;
    // The straight-line distance, cut to a whole number: offsets of 2 and 2 count as 2.
    const int d = static_cast<int>(std::sqrt(static_cast<double>(ddx * ddx + ddy * ddy)));
    const int r = rnd_capped(skill + 10);
    // The second draw is made only when the first one is good enough.
    const bool exact = throw_is_exact(skill, d, r, 1) && throw_is_exact(skill, d, r, rnd(10));
    if (!exact)
    {
        // Four draws in a fixed order: x plus, x minus, y plus, y minus.
        int sx = tlocx + rnd(2);
        sx -= rnd(2);
        int sy = tlocy + rnd(2);
        sy -= rnd(2);
        // The shifted cell counts only if it is on the map and its chip does not block throws;
        // otherwise the aimed cell stays. The draws can also cancel out, so an inexact throw may
        // still land where it was aimed.
        if (throw_inside_map(sx, sy))
        {
            const auto* chip = cell_chip_or_null(sx, sy);
            if (!chip || (chip->effect & throw_chip_blocks) == 0)
            {
                tlocx = sx;
                tlocy = sy;
            }
        }
    }
    ThrowingObjectAnimation{thrower.position, Position{tlocx, tlocy}, item->image, item->color}.play();

    if (static_cast<int>(item->id) == monster_ball)
    {
        // The ball needs a ground slot of its own before it is split off. Without one the turn
        // ends and the stack is not reduced.
        const auto slot = inv_make_free_slot_force(g_inv.ground());
        if (!slot)
            return TurnResult::turn_end;
        auto ball = item_separate(item, *slot, 1);
        ball->set_pos(Position{tlocx, tlocy});
        do_throw_command_internal(thrower, ball);
    }
    else
    {
        // The stack shrinks first, yet the landing code still reads id, parameters, colour and
        // curse state through this same reference.
        item->modify_number(-1);
        do_throw_command_internal(thrower, item);
    }
    return TurnResult::turn_end;
}



TurnResult do_throw_command_internal(Character& thrower, const ItemRef& item)
{
    if (thrower.is_player())
        refresh_burden_state();
    const int tx = tlocx;
    const int ty = tlocy;
    x(0) = tx;
    y(0) = ty;
    BreakingAnimation{Position{tx, ty}}.play();

    const int id = static_cast<int>(item->id);
    const bool seen = is_in_fov(Position{tx, ty});
    if (id == monster_ball || id == bound_ball)
    {
        snd("core.throw2");
        // The item's own position is refreshed, not the landing cell, and it may lie off the map,
        // hence the check.
        if (throw_inside_map(item->pos.x, item->pos.y))
            cell_refresh(item->pos.x, item->pos.y);
        auto* victim = throw_victim_at(tx, ty);
        if (!victim)
            return TurnResult::turn_end;
        seams::print_message(i18n::s.get("core.action.throw.hits", *victim));
        return id == monster_ball ? monster_ball_hits(item, *victim) : bound_ball_hits(*victim);
    }

    const int category = throw_category(id);
    // Drinks and tomatoes go on, except for the one drink that always shatters. The snowball has
    // no exception here, so it reaches its branches below only through the drink category.
    if ((category != category_drink && id != tomato) || id == shattering_drink)
    {
        if (seen)
        {
            seams::print_message(i18n::s.get("core.action.throw.shatters"));
            snd("core.crush2");
        }
        // The remains appear whether or not the landing is seen; only the message and sound depend
        // on sight.
        if (id == leaves_seeds)
        {
            flt(0, 0);
            itemcreate_map_inv(left_seeds, tx, ty, item->param1);
        }
        return TurnResult::turn_end;
    }

    if (seen)
        snd(id == snowball ? "core.snow" : "core.crush2");

    if (auto* victim = throw_victim_at(tx, ty))
    {
        if (is_in_fov(*victim))
        {
            seams::print_message(i18n::s.get("core.action.throw.hits", *victim));
            chara_get_wet(*victim, 25);
        }
        rowact_check(*victim);
        if (id == tomato)
        {
            if (seen)
                seams::print_message(i18n::s.get("core.action.throw.tomato"), ColorIndex::blue);
            // A tomato with `param3` at -1 adds 5 to 14 to the victim's fury; others only leave
            // the message.
            if (item->param3 == -1)
            {
                if (seen)
                    seams::print_message(i18n::s.get("core.damage.is_engulfed_in_fury", *victim), ColorIndex::blue);
                victim->furious += rnd(10) + 5;
            }
            return TurnResult::turn_end;
        }
        if (id == snowball)
        {
            if (!victim->is_player() && seen)
                seams::print_message(i18n::s.get("core.action.throw.snow.dialog"), ColorIndex::cyan);
            return TurnResult::turn_end;
        }
        // Hitting slots 0 to 15 is not treated as a hostile act.
        if (victim->index > 15)
            chara_act_hostile_action(thrower, *victim);
        // Set before the call so that it is in place while the drink's ordinary effect runs with
        // the victim as the drinker.
        potionthrow = 100;
        item_db_on_drink(*victim, item, id);
        return TurnResult::turn_end;
    }

    if (id == snowball)
    {
        // The first snowman on the cell loses one piece and ends the search, so one snowball never
        // breaks two.
        for (const auto& lying : g_inv.ground())
        {
            if (lying->number > 0 && lying->pos == Position{tx, ty} &&
                static_cast<int>(lying->id) == snowman)
            {
                if (seen)
                    seams::print_message(i18n::s.get("core.action.throw.snow.hits_snowman", lying));
                lying->modify_number(-1);
                return TurnResult::turn_end;
            }
        }
        // On snow the ball vanishes without a message or a spill. Elsewhere it melts and goes on
        // to `leave_spill` like a drink.
        const auto* chip = cell_chip_or_null(tx, ty);
        if (chip && chip->kind == chip_kind_snow)
            return TurnResult::turn_end;
        if (seen)
            seams::print_message(i18n::s.get("core.action.throw.snow.melts"));
    }
    else if (seen)
    {
        seams::print_message(i18n::s.get("core.action.throw.shatters"));
    }
    if (id == tomato)
    {
        if (seen)
            seams::print_message(i18n::s.get("core.action.throw.tomato"), ColorIndex::blue);
        return TurnResult::turn_end;
    }
    leave_spill(thrower, item, tx, ty);
    return TurnResult::turn_end;
}

} // namespace quarn
