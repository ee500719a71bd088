/*
 * Gives a character something to do when it has nobody to fight. Following the player is decided
 * on every action; everything else happens on one action in five. Then come side effects that
 * don't use up the turn, such as singing, falling asleep and finding a drink, and after them the
 * one movement or habit chosen by `ai_calm`. Helpers return an empty optional when they decided
 * nothing, and what is still empty at the end becomes the end of the turn. The global `distance`
 * is set before the targeted movement routine is called, since that routine reads it.
 */
#include <optional>

#include "app/random.hpp"
#include "game/chara/conditions.hpp"
#include "database/item_db.hpp"
#include "database/map_chip.hpp"
#include "game/ai/ai.hpp"
#include "game/ai/ai_common.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/audio/audio.hpp"
#include "game/command/map_commands.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/magic.hpp"
#include "game/map/fov.hpp"
#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "game/turn/date_time.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int color_blue = 4;
constexpr int color_cyan = 9;
constexpr int relationship_friend = 10;
constexpr int calm_wander = 1;
constexpr int calm_home = 2;
constexpr int calm_follow = 4;
constexpr int calm_habits = 5;
constexpr int map_immediate_quest = 13;
constexpr int quest_type_party = 1009;
constexpr int category_potion = 52000;
constexpr int category_food = 57000;
constexpr int subcategory_drink = 52002;
constexpr int chip_kind_snow = 4;
constexpr int legacy_id_snowman = 541;
constexpr int legacy_id_snowball = 587;
constexpr int legacy_id_thrown_item = 698;
constexpr int legacy_id_liquid_fire = 577;
constexpr int well_fed = 6000;

using ai_common::alive;
using ai_common::print;
using ai_common::in_view;
int sign(int v)
{
    return (v > 0) - (v < 0);
}

// Empty when the cell is blocked. The answer comes back in the global `cellaccess`, so it must be
// read right after the check.
std::optional<TurnResult> step_if_free(Character& chara)
{
    cell_check(chara.next_position.x, chara.next_position.y);
    if (cellaccess == 1)
        return proc_movement_event(chara);
    return std::nullopt;
}

std::optional<TurnResult> random_step(Character& chara)
{
    chara.next_position.x = chara.position.x + rnd(3) - 1;
    chara.next_position.y = chara.position.y + rnd(3) - 1;
    return step_if_free(chara);
}

// Creates one item of the legacy id and throws it at the cell, the text
// printed first; empty when the item could not be made.
std::optional<TurnResult> throw_item(
    Character& chara,
    int id,
    const Position& aim,
    const std::string& text = {})
{
    flt(0, 0);
    const auto item = itemcreate_chara_inv(chara, id, 0);
    if (!item)
        return std::nullopt;
    // The line is printed only once the item exists, so a failed creation leaves no message and
    // the caller can go on to another idea.
    if (!text.empty())
        print(text, color_cyan);
    tlocx = aim.x;
    tlocy = aim.y;
    return do_throw_command(chara, item.unwrap());
}

bool is_kind(const Character& chara, const char* id)
{
    return chara.new_id() == data::InstanceId{id};
}

void drunk_cat_sings(Character& chara)
{
    if (chara.drunk == 0 || !is_kind(chara, "core.cat") || !in_view(chara))
        return;
    // A counter of 3 becomes 43; as that is above 4, the next song adds nothing.
    if (chara.drunk <= 4)
        chara.drunk += 40;
    const auto music = i18n::s.get_optional("core.ai.dragostea_din_tei.music");
    // Where the language has the music line it is chosen 3 times in 25; without it the roll is
    // skipped and the cat always sings.
    if (music && rnd(25) <= 2)
        print(*music, color_blue);
    else
        print(i18n::s.get("core.ai.dragostea_din_tei.sing"), 0);
}

void fall_asleep_at_night(Character& chara)
{
    if (chara.is_player_or_ally() || !map_is_town_or_guild())
        return;
    const int hour = game_data.date.hour;
    // Night is 22, 23 and 0 to 6 inclusive. As the caller gets here on one action in five, the
    // chance is about one in 500 actions for an idle character.
    if (!(hour >= 22 || hour <= 6) || chara.activity.type != 0 || rnd(100) != 0)
        return;
    status_ailment_damage(chara, StatusAilment::sleep, 4000);
}

void take_party_supplies(Character& chara)
{
    if (game_data.current_map != map_immediate_quest ||
        game_data.executing_immediate_quest_type != quest_type_party || rnd(30) != 0)
        return;
    flt(20, 0);
    if (rnd(4) == 0)
    {
        flttypemajor = category_food;
    }
    else
    {
        flttypemajor = category_potion;
        if (rnd(8) != 0)
            flttypeminor = subcategory_drink;
    }
    // While ai_item is set the caller skips this whole group, so later actions hand out nothing
    // new until it is cleared.
    if (const auto item = itemcreate_chara_inv(chara, 0, 0))
        chara.ai_item = item;
}

// Tries up to four ideas in order, each with its own roll; one whose item can't be made falls
// through to the next. An empty result lets the character go on to its drink and movement.
std::optional<TurnResult> play_in_the_snow(Character& chara)
{
    if (!map_villagers_make_snowmen() ||
        (chara.legacy_id != 211 && chara.legacy_id != 35) || !in_view(chara))
        return std::nullopt;
    const auto* chip = cell_chip_or_null(chara.position.x, chara.position.y);
    if (!chip || chip->kind != chip_kind_snow)
        return std::nullopt;

    if (rnd(4) == 0)
    {
        const int giant = game_data.zorav_event_chara;
        if (giant >= 0 && giant < CData::max_chara && alive(cdata[giant]) &&
            in_view(cdata[giant]))
        {
            if (const auto result = throw_item(chara,
                    legacy_id_snowball,
                    cdata[giant].position,
                    i18n::s.get("core.ai.fire_giant")))
                return result;
        }
    }
    if (rnd(12) == 0)
    {
        for (const auto& item : g_inv.ground())
        {
            if (static_cast<int>(item->id) != legacy_id_snowman || item->number <= 0)
                continue;
            const auto& at = item->pos;
            // Only a snowman inside the visible window is a target: with scx 10 and a width of 20,
            // that is x from 10 to 29.
            if (at.x < scx || at.x >= scx + inf_screenw || at.y < scy ||
                at.y >= scy + inf_screenh)
                continue;
            if (const auto result = throw_item(chara, legacy_id_snowball, at))
                return result;
            break;
        }
    }
    // Needs a bare cell, so a snowman is never placed where an item is already shown.
    if (rnd(10) == 0 &&
        cell_data.at(chara.position.x, chara.position.y).shown_items == 0)
    {
        flt(0, 0);
        if (const auto snowman = itemcreate_map_inv(
                legacy_id_snowman, chara.position.x, chara.position.y, 0))
        {
            snd("core.snow");
            print(i18n::s.get("core.ai.makes_snowman", chara, snowman.unwrap()), 0);
            return TurnResult::turn_end;
        }
    }
    if (rnd(12) == 0)
    {
        if (const auto result = throw_item(chara,
                legacy_id_snowball,
                cdata.player().position,
                i18n::s.get("core.ai.snowball")))
            return result;
    }
    return std::nullopt;
}

void get_something_to_drink(Character& chara)
{
    if (chara.nutrition > well_fed)
        return;
    const bool anorexic = chara.flag(CharaFlag::has_anorexia);
    // For an anorexic character the gain is a loss: 6000 becomes 3000, where the others reach
    // 11000 and are left alone until they fall back to 6000.
    const int gain = anorexic ? -3000 : 5000;
    // Usually only the number changes and no item is made. An actual item needs a current
    // fov_stamp and a one in five roll.
    if (!(chara.fov_stamp == msync && rnd(5) == 0))
    {
        chara.nutrition += gain;
        return;
    }
    flt(20, 0);
    const int k = rnd(4);
    if (k == 0 || anorexic)
        flttypemajor = category_food;
    if (k == 2 || k == 3)
        flttypeminor = subcategory_drink;
    else if (k == 1)
        flttypemajor = category_potion;
    const auto created = itemcreate_chara_inv(chara, 0, 0);
    if (!created)
        return;
    const ItemRef item = created.unwrap();
    const ItemData* kind = the_item_db[static_cast<int>(item->id)];
    // The filter can also yield something undrinkable, such as food. It is removed again, and
    // since nutrition is unchanged the character can try again on a later action.
    if (!kind || !kind->is_drinkable)
    {
        item->remove();
        return;
    }
    // This item is never set as the one to use; it either disappears or stays in the inventory,
    // and nutrition is unchanged.
    if (static_cast<int>(item->id) == legacy_id_liquid_fire)
    {
        if (rnd(5) == 0)
            item->remove();
        return;
    }
    chara.ai_item = item;
    chara.nutrition += gain;
}

// The own ways of a few creatures; the step when one decides it.
std::optional<TurnResult> habits(Character& chara, int& target)
{
    const auto& player = cdata.player();
    switch (chara.legacy_id)
    {
    case 280:
    case 320:
        if (in_view(chara))
        {
            target = 0;
            distance = ai_distance(chara.position, player.position);
            if (distance <= 7 && is_kind(player, "core.snail"))
            {
                if (const auto result = throw_item(chara,
                        legacy_id_thrown_item,
                        player.position,
                        i18n::s.get("core.ai.snail")))
                    return result;
            }
        }
        break;
    case 326:
        if (rnd(5) == 0)
        {
            efid = 183;
            // The habit gives its effect a power of its own rather than
            // whatever the previous effect left behind.
            efp = 100;
            magic(chara, chara);
            return TurnResult::turn_end;
        }
        break;
    case 335:
    case 352:
    {
        if (rnd(10) == 0)
        {
            // The creature never takes itself for a partner.
            for (int slot = 57; slot <= 96; ++slot)
            {
                auto& other = cdata[slot];
                // Slots are tried from 57 upwards and the first that passes is taken; the one in
                // three skip gives later ones a chance.
                if (slot == chara.index || !alive(other) || rnd(3) == 0 ||
                    ai_distance(chara.position, other.position) > 5 ||
                    !fov_los(chara.position, other.position))
                    continue;
                chara.enemy_id = slot;
                target = slot;
                break;
            }
        }
        // The target passed in may be out of range. Slot 0 stands for no partner in the tests
        // below, so it is a valid index that starts nothing.
        if (target < 0 || target >= CData::max_chara)
            target = 0;
        auto& partner = cdata[target];
        distance = ai_distance(chara.position, partner.position);
        if (target != 0 && distance == 1)
        {
            if (partner.activity.type != 0)
                return proc_npc_movement_event(chara, target, false);
            // The search above stores the partner as the enemy; that mark is cleared before the
            // activity starts.
            chara.enemy_id = 0;
            activity_sex(chara, &partner);
            return TurnResult::turn_end;
        }
        if (target != 0 && distance <= 5)
            return proc_npc_movement_event(chara, target, false);
        break;
    }
    default: break;
    }
    return random_step(chara);
}

std::optional<TurnResult> stay_near_home(Character& chara)
{
    const auto& at = chara.position;
    const auto& home = chara.initial_position;
    // From 3 cells away each axis moves towards home or stays, half the time each: from x 10 with
    // home at x 5, the next x is 9 or 10. Nearer, or on maps with another default, the character
    // wanders.
    if (map_data.default_ai_calm == 1 && ai_distance(at, home) >= 3)
    {
        chara.next_position.x = at.x + sign(home.x - at.x) * rnd(2);
        chara.next_position.y = at.y + sign(home.y - at.y) * rnd(2);
        return step_if_free(chara);
    }
    return random_step(chara);
}

} // namespace



TurnResult ai_proc_misc_map_events(Character& chara, int& target)
{
    if (chara.ai_calm == calm_follow)
    {
        target = 0;
        distance = ai_distance(chara.position, cdata.player().position);
        return proc_npc_movement_event(chara, target, false);
    }
    if (rnd(5) != 0)
        return TurnResult::turn_end;

    drunk_cat_sings(chara);
    fall_asleep_at_night(chara);

    // A friend, or a character that already holds an item to use, gets nothing new and doesn't
    // play in the snow.
    if (!chara.ai_item && chara.relationship != relationship_friend)
    {
        take_party_supplies(chara);
        if (const auto result = play_in_the_snow(chara))
            return *result;
        get_something_to_drink(chara);
    }

    std::optional<TurnResult> result;
    switch (chara.ai_calm)
    {
    case calm_habits: result = habits(chara, target); break;
    case calm_wander: result = random_step(chara); break;
    case calm_home: result = stay_near_home(chara); break;
    default: break;
    }
    return result.value_or(TurnResult::turn_end);
}

} // namespace quarn
