// The activity record's rules: the per-turn step, interruption and the
// cancelling of activities whose item goes away.

#include "game/activity/activity.hpp"

#include "config/config.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/blending/blending.hpp"
#include "game/chara/character.hpp"
#include "game/command/map_commands.hpp"
#include "game/command/read.hpp"
#include "game/gather/gather.hpp"
#include "game/world/world.hpp"
#include "game/state/game_data.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "ui/list_draw.hpp"
#include "ui/prompt.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

void activity_full_redraw()
{
    screenupdate = -1;
    update_screen();
}

// The player's wait before each step of the kind, in milliseconds.
int activity_auto_turn_wait(int kind)
{
    const int w = g_config.anime_wait;
    switch (kind)
    {
    case ActivityKind::eat: return 5 * w;
    case ActivityKind::read: return static_cast<int>(w * 1.25);
    case ActivityKind::rest: return w / 4;
    case ActivityKind::mine:
    case ActivityKind::search_material:
    case ActivityKind::dig: return static_cast<int>(w * 0.75);
    case ActivityKind::perform:
    case ActivityKind::fish: return 2 * w;
    case ActivityKind::others: {
        const int sub = game_data.activity_about_to_start;
        if (sub == OtherActivityKind::harvest || sub == OtherActivityKind::study)
            return 2 * w;
        if (sub == OtherActivityKind::steal)
            return static_cast<int>(w * 2.5);
        return w;
    }
    case ActivityKind::sex: return static_cast<int>(w * 2.5);
    case ActivityKind::blend: return w;
    default: return -1;
    }
}

} // namespace



void activity_finish(Character& c)
{
    c.activity.type = 0;
    c.activity.turns = 0;
    c.activity.item = OptionalItemRef{};
}

std::optional<TurnResult> activity_proc(Character& c)
{
    const int kind = c.activity.type;
    --c.activity.turns;
    if (c.is_player())
    {
        const int wait = activity_auto_turn_wait(kind);
        if (wait >= 0)
            auto_turn(wait);
    }
    // A meal, a book or a performance whose item is gone (eaten, sold or
    // taken meanwhile, or no longer there after a load: a townsperson's
    // instrument when the town is entered again) ends instead of going on
    // with nothing.
    if ((kind == ActivityKind::eat || kind == ActivityKind::read || kind == ActivityKind::perform) &&
        !c.activity.item.has_value())
    {
        activity_finish(c);
        return TurnResult::turn_end;
    }
    switch (kind)
    {
    case ActivityKind::eat:
    {
        // The meal holds its own handle of the food: the end of the meal
        // clears the activity, and with it the activity's handle, while the
        // food is still being eaten.
        const ItemRef food = c.activity.item.unwrap();
        return do_eat_command(c, food);
    }
    case ActivityKind::read:
        // Each turn of the reading activity reads the book again: the kind's
        // effect sets the spell of a spellbook and hands the book back to
        // decoding. The book is held by its own handle, as the end of the
        // reading clears the activity's.
        {
            const ItemRef book = c.activity.item.unwrap();
            do_read_command(c, book);
        }
        return TurnResult::turn_end;
    case ActivityKind::travel:
        if (auto result = activity_travel(c))
            return result;
        return TurnResult::turn_end;
    case ActivityKind::others:
        activity_others(c, c.activity.item);
        break;
    case ActivityKind::rest: do_rest(c); break;
    case ActivityKind::mine: spot_mining_or_wall(c); break;
    case ActivityKind::perform: activity_perform(c, c.activity.item.unwrap()); break;
    case ActivityKind::fish: spot_fishing(c, c.activity.item); break;
    case ActivityKind::search_material: spot_material(c); break;
    case ActivityKind::dig: spot_digging(c); break;
    case ActivityKind::sex: activity_sex(c, nullptr); break;
    case ActivityKind::blend: activity_blending(); break;
    default: break;
    }
    if (c.activity.turns > 0)
        return TurnResult::turn_end;
    activity_finish(c);
    if (c.is_player() && chatteleport == 1)
    {
        chatteleport = 0;
        return TurnResult::exit_map;
    }
    return std::nullopt;
}

void activity_handle_damage(Character& c)
{
    // An activity that ended after the blow (a failed read ends its
    // reading at once) has nothing left to stop: only the flag is cleared,
    // so no "stop doing nothing" is told.
    if (c.is_player() && c.activity.type != 0)
    {
        const int kind = c.activity.type;
        const auto action = i18n::s.get_enum("core.ui.action", kind);
        bool stop = true;
        if (kind == ActivityKind::eat || kind == ActivityKind::read || kind == ActivityKind::travel)
        {
            activity_full_redraw();
            seams::print_message(i18n::s.get("core.activity.cancel.prompt", action));
            stop = yes_no() == 1;
            if (!stop)
            {
                activity_full_redraw();
                c.activity_interrupted = 0;
                return;
            }
        }
        if (is_in_fov(c))
            seams::print_message(i18n::s.get("core.activity.cancel.normal", c, action));
        activity_finish(c);
    }
    activity_full_redraw();
    c.activity_interrupted = 0;
}

void rowact_check(Character& c)
{
    if (c.activity.type != 0 && c.activity.type != ActivityKind::travel)
        c.activity_interrupted = 1;
}

void rowact_item(const ItemRef& item)
{
    for (auto& c : cdata)
    {
        if (c.state() != Character::State::alive || c.activity.turns <= 0)
            continue;
        if (c.activity.type != ActivityKind::eat && c.activity.type != ActivityKind::read)
            continue;
        if (c.activity.item == item)
        {
            activity_finish(c);
            seams::print_message(i18n::s.get("core.activity.cancel.item", c));
        }
    }
}

} // namespace quarn
