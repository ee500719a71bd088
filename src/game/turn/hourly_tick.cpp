#include "game/turn/hourly_tick.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "game/character.hpp"
#include "game/enums.hpp"
#include "game/game_data.hpp"
#include "game/quest/adventurers.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/turn/turn_steps.hpp"
#include "game/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

bool hourly_on_world_map()
{
    return turn_steps().map_header().type == static_cast<int>(MapType::world_map);
}

void hourly_message(const char* key, ColorIndex color)
{
    turn_steps().message(i18n::s.get(key), static_cast<int>(color));
}

// Empty step: the museum's rank (a museum map) and the home's rank (the
// player's home) are reassessed here once the buildings subsystem lands.
void update_building_ranks()
{
}

// The world map's own record of where the player stands; the weather's
// snow border is drawn against it.
void record_world_position()
{
    if (!hourly_on_world_map())
        return;
    game_data.world_map_x = cdata.player().position.x;
    game_data.world_map_y = cdata.player().position.y;
}

// Empty step: the countdown of the weather, the rain and snow border of the
// world map and the roll of a new weather, with its messages and sound.
void advance_weather()
{
}

// The adventurers' hourly life. Empty steps: the map chips redrawn for the
// weather and the rotting of foods.
void update_world_life()
{
    adventurer_update();
}

// The player grows sleepy by the hour; on the world map more slowly, and a
// nap in the saddle takes some of it away.
void grow_sleepy()
{
    auto& awake = game_data.continuous_active_hours;
    if (hourly_on_world_map())
    {
        if (one_in(3))
            ++awake;
        if (mode == 0 && one_in(15))
        {
            hourly_message("core.action.move.global.nap", ColorIndex::none);
            awake = std::max(awake - 3, 0);
        }
        return;
    }
    constexpr int area_that_keeps_awake = 30;
    if (game_data.current_map != area_that_keeps_awake)
        ++awake;
}

// At six o'clock the day breaks. The extra help on sleepiness and hunger is
// an empty step until the extra help lands.
void announce_day_break()
{
    if (game_data.date.hour == 6)
        hourly_message("core.action.day_breaks", ColorIndex::orange);
}

// Carries full days into 30-day months and 12-month years, with the yearly
// and two-monthly counters. At most a century is carried at once.
void carry_calendar()
{
    auto& date = game_data.date;
    if (date.hour >= 24)
    {
        const int days = date.hour / 24;
        date.day += days;
        game_data.play_days += days;
        date.hour %= 24;
    }
    for (int guard = 0; date.day > 30 && guard < 1200; ++guard)
    {
        date.day -= 30;
        ++date.month;
        if (date.month % 2 == 0)
            ++game_data.holy_well_count;
        if (date.month > 12)
        {
            ++date.year;
            date.month = 1;
            game_data.last_trainer_visit_month = 0;
            game_data.well_wish_count = std::clamp(game_data.well_wish_count - 1, 0, 10);
            game_data.lost_items_returned =
                std::clamp(game_data.lost_items_returned - 1, 0, 999999);
        }
    }
}

// The new day: guests come to call, the shops and the ranks have their
// daily turn, the quests' deadlines are checked and the calendar carries.
void begin_new_day()
{
    if (game_data.date.hour < 24)
        return;
    auto& guests = game_data.pending_guest_visits;
    if (guests <= 2 && one_in(guests * 5 + 8))
        ++guests;
    hourly_message("core.action.new_day", ColorIndex::orange);
    // Empty step: the shops' daily update and report.
    // Empty step: the ranks' deadlines and their decay, once ranks can be
    // worsened.
    // Empty step: the night's chime.
    event_add(DeferredEventId::quest_check_deadlines, 0, 0);
    carry_calendar();
    // Empty step: the income of the 1st and the 15th, and the progress of
    // the lost daughter's quest.
}

// Piety wears away by the hour while the prayer charges; on the world map
// both go slower. Outside normal play piety is only kept from going below 0.
void wear_piety_and_charge_prayer()
{
    auto& pc = cdata.player();
    if (mode == 0)
    {
        const bool world = hourly_on_world_map();
        if (one_in(world ? 40 : 5))
            --pc.piety;
        pc.prayer_point += world ? 4 : 32;
    }
    pc.piety = std::max(pc.piety, 0);
}

// Empty step: the screen is redrawn for a running activity, once the tick
// can reach the screen.
void redraw_for_activity()
{
}

// Empty step: a random event gets its chance, unless the map forbids them.
void give_random_event_its_chance()
{
}

} // namespace



void weather_changes()
{
    update_building_ranks();
    record_world_position();
    advance_weather();
    update_world_life();
    grow_sleepy();
    announce_day_break();
    begin_new_day();
    wear_piety_and_charge_prayer();
    redraw_for_activity();
    give_random_event_its_chance();
}

} // namespace quarn
