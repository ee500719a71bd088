// The eat command and the meal: eight turns, then the food's effects and
// one piece used up.

#include "app/random.hpp"
#include "game/chara/conditions.hpp"
#include "game/item/item_ops.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/damage.hpp"
#include "game/audio/audio.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "game/item/food.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int meal_turns = 8;

void eating_modify_impression(Character& c, int delta)
{
    chara_modify_impression(c, delta);
}

} // namespace



// Runs both for the first bite and for the later steps, as activity_proc calls it again while the
// meal lasts. The checks on who uses the food are therefore repeated during the meal.
TurnResult do_eat_command(Character& eater, const ItemRef& food)
{
    const int user = itemusingfind(food);
    if (eater.is_player())
    {
        if (!cargocheck(food))
        {
            update_screen();
            return TurnResult::pc_turn_no_advance;
        }
        // Only an index above 0 refuses the player; -1 (nobody uses the food) and 0 pass.
        if (user > 0)
        {
            seams::print_message(i18n::s.get("core.action.someone_else_is_using"));
            return TurnResult::pc_turn_no_advance;
        }
    }
    else if (user != -1 && user != eater.index)
    {
        // The other eater's activity is ended before the new meal begins, so two characters do not
        // go on eating the same food. This happens out of view too; only the message depends on
        // sight.
        auto& other = cdata[user];
        activity_finish(other);
        if (is_in_fov(eater))
            seams::print_message(i18n::s.get("core.action.eat.snatches", eater, other));
    }
    eater.emotion_icon = 116;
    activity_eating(eater, food);
    return TurnResult::turn_end;
}

// With no activity it starts the meal, and with turns left it does nothing. activity_proc counts
// down before calling, so the 8 turns read 7 to 1 without effect and the eighth step reads 0 and
// finishes.
void activity_eating(Character& c, const ItemRef& food)
{
    if (c.activity.type == 0)
    {
        c.activity.type = ActivityKind::eat;
        c.activity.turns = meal_turns;
        c.activity.item = food;
        if (is_in_fov(c))
        {
            snd("core.eat1");
            if (food->own_state == 1 && c.is_player_or_ally())
                seams::print_message(i18n::s.get("core.activity.eat.start.in_secret", c, food));
            else
                seams::print_message(i18n::s.get("core.activity.eat.start.normal", c, food));
            if (static_cast<int>(food->id) == 204 && food->subname == 344)
                seams::print_message(i18n::s.get("core.activity.eat.start.mammoth"));
        }
        return;
    }
    if (c.activity.turns < 1)
    {
        if (is_in_fov(c))
            seams::print_message(i18n::s.get("core.activity.eat.finish", c, food));
        activity_eating_finish(c, food);
        activity_finish(c);
    }
}

void activity_eating_finish(Character& c, const ItemRef& food)
{
    apply_general_eating_effect(c, food);
    if (c.is_player())
        item_identify(food, IdentifyState::partly);
    // Food that was worn or wielded comes off before the piece is used up, and the eater's values
    // are then worked out again.
    if (chara_unequip(food))
        chara_refresh(c);
    food->modify_number(-1);
    if (c.is_player())
    {
        show_eating_message(c);
    }
    else
    {
        // Dropped even if pieces of the stack remain, so the character does not keep pointing at
        // what it just ate.
        if (c.ai_item == food)
            c.ai_item = OptionalItemRef{};
        if (c.flag(CharaFlag::was_passed_item_by_you_just_now) && food->material == 35 && food->param3 < 0)
        {
            seams::print_message(i18n::s.get("core.food.passed_rotten"), ColorIndex::cyan);
            damage_hp(c, 999, -12);
            // Karma is lost only if the damage kills: 5 for a victim with a relationship above 0,
            // otherwise 1. The return below skips the anorexia and choking steps.
            if (c.state() != Character::State::alive)
                modify_karma(cdata.player(), c.relationship > 0 ? -5 : -1);
            eating_modify_impression(c, -25);
            return;
        }
    }
    chara_anorexia(c);
    const int id = static_cast<int>(food->id);
    // Item 755 chokes in two of three draws, item 756 in one of ten.
    const bool chokes = (id == 755 && rnd(3) != 0) || (id == 756 && rnd(10) == 0);
    if (chokes)
    {
        if (is_in_fov(c))
        {
            seams::print_message(i18n::s.get("core.food.mochi.chokes", c), ColorIndex::purple);
            seams::print_message(i18n::s.get("core.food.mochi.dialog"));
        }
        ++c.choked;
    }
}

} // namespace quarn
