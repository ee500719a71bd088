// Studying a textbook or training with an item: one of the player's short
// timed actions (the other activity, sub-kind study). Fair weather allows
// one session in 48 hours; bad weather keeps the player in and makes the
// lessons come faster.

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/seams.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Runs the player's study sessions, with either a textbook or a training item. activity_study
// starts a session when no activity is set, rolls for experience while turns remain, and closes
// the session when they are spent. The weather is read afresh at the start and on each turn, so a
// change during a session alters the pace of learning. The item's id decides between a fixed skill
// and a random one.
constexpr int textbook = 563;
constexpr int study_turns = 50;
constexpr int lockout_hours = 48;
constexpr int shelter_map = 30;

// Clear weather and rain are fair; ether wind, snow and hard rain are bad.
bool weather_is_bad()
{
    return game_data.weather != 0 && game_data.weather != 3;
}

bool is_textbook(const ItemRef& item)
{
    return static_cast<int>(item->id) == textbook;
}

std::string taught_skill_name(const ItemRef& book)
{
    return the_ability_db.get_text(book->param1, "name");
}

void study_start(Character& c, const OptionalItemRef& maybe_item)
{
    const auto& item = maybe_item.unwrap();
    const int now = game_data.date.hours();
    if (!weather_is_bad())
    {
        // A session begun at hour 100 sets the lockout to 148: a start in fair weather is refused
        // at 147 and allowed at 148.
        if (game_data.study_lockout_hour > now)
        {
            seams::print_message(i18n::s.get("core.activity.study.start.bored"));
            activity_finish(c);
            return;
        }
    }
    // Bad weather skips the check but still renews the lockout, so fair weather soon afterwards
    // finds the player bored.
    game_data.study_lockout_hour = now + lockout_hours;
    c.activity.type = ActivityKind::others;
    c.activity.item = maybe_item;
    if (is_textbook(item))
        seams::print_message(i18n::s.get("core.activity.study.start.studying", taught_skill_name(item)));
    else
        seams::print_message(i18n::s.get("core.activity.study.start.training"));
    c.activity.turns = study_turns;
    if (weather_is_bad() && (game_data.current_map == shelter_map || map_can_use_bad_weather_in_study()))
        seams::print_message(i18n::s.get("core.activity.study.start.weather_is_bad"));
    update_screen();
}

void study_turn(Character& c, const ItemRef& item)
{
    // One turn in 25 teaches something, about two gains in a session of 50 turns; a divisor of 5
    // raises that to about ten.
    int divisor = 25;
    if (weather_is_bad())
    {
        if (game_data.current_map == shelter_map)
        {
            divisor = 5;
        }
        else if (map_can_use_bad_weather_in_study())
        {
            // Outside the shelter the faster pace costs 30 extra minutes a turn. The shelter is
            // tested first and so avoids this cost.
            game_data.date.minute += 30;
            divisor = 5;
        }
    }
    if (rnd(divisor) != 0)
        return;
    // A textbook trains the skill in its param1, while other items train whatever randattb picks
    // anew for each gain.
    if (is_textbook(item))
        chara_gain_skill_exp(c, item->param1, 25, 0, 0);
    else
        chara_gain_skill_exp(c, randattb(), 25, 0, 0);
}

void study_finish(Character& c, const ItemRef& item)
{
    if (is_textbook(item))
        seams::print_message(i18n::s.get("core.activity.study.finish.studying", taught_skill_name(item)));
    else
        seams::print_message(i18n::s.get("core.activity.study.finish.training"));
    activity_finish(c);
}

} // namespace



// The order of the tests matters: an idle character may have no turns left, and would otherwise go
// straight to the finish.
void activity_study(Character& c, const OptionalItemRef& item)
{
    if (c.activity.type == 0)
        study_start(c, item);
    else if (c.activity.turns > 0)
        study_turn(c, item.unwrap());
    else
        study_finish(c, item.unwrap());
}

} // namespace quarn
