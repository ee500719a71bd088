#include "game/turn/hourly_tick.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/building/building.hpp"
#include "game/chara/character.hpp"
#include "game/core/enums.hpp"
#include "game/draw/draw.hpp"
#include "game/economy/economy.hpp"
#include "game/event/random_event.hpp"
#include "game/item/food.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/menu/game_help.hpp"
#include "game/quest/adventurers.hpp"
#include "game/quest/quest.hpp"
#include "game/state/game_data.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "game/weather/weather.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

bool hourly_on_world_map()
{
    return map_data.type == static_cast<int>(MapType::world_map);
}

void hourly_message(const char* key, ColorIndex color)
{
    if (color == ColorIndex{})
        seams::print_message(i18n::s.get(key));
    else
        seams::print_message(i18n::s.get(key), color);
}

int hourly_area_id()
{
    return area_data.current().id;
}

// The museum's rank on a museum map and the home's rank in the home are
// reassessed.
void update_building_ranks()
{
    constexpr int museum_area_id = 101;
    constexpr int home_area = 7;
    if (hourly_area_id() == museum_area_id)
        update_museum();
    if (game_data.current_map == home_area)
        building_update_home_rank();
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

// The map chips are tinted for the new hour and weather, the adventurers
// live their hour and foods rot.
void update_world_life()
{
    draw_prepare_map_chips();
    adventurer_update();
    foods_get_rotten();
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

// At six o'clock the day breaks, with the extra help on sleepiness and
// hunger.
void announce_day_break()
{
    if (game_data.date.hour != 6)
        return;
    hourly_message("core.action.day_breaks", ColorIndex::orange);
    if (game_data.continuous_active_hours >= 15)
        maybe_show_ex_help(9, false);
    if (cdata.player().nutrition < 5000)
        maybe_show_ex_help(10, false);
}

// Ranks 0 to 8 fall behind when their deadline runs out; the museum, home,
// shop and the ranking of arts never decay.
void decay_ranks()
{
    for (int id = 0; id <= 8; ++id)
    {
        const auto i = static_cast<std::size_t>(id);
        auto& rank = game_data.ranks.at(i);
        if (rank >= 10000)
        {
            rank = 10000;
            continue;
        }
        if (id == 3 || id == 4 || id == 5 || id == 8)
            continue;
        auto& deadline = game_data.rank_deadlines.at(i);
        --deadline;
        if (deadline <= 0)
        {
            modrank(id, -100 - rank / 12, 0);
            deadline = ranknorma(i);
        }
    }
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
    update_shop_and_report();
    decay_ranks();
    snd("core.night");
    event_add(DeferredEventId::quest_check_deadlines, 0, 0);
    carry_calendar();
    if (game_data.date.day == 1 || game_data.date.day == 15)
    {
        // The pay's first-time note speaks of the new day: the date plate
        // under it shows that day, not the one before.
        if (ex_help_due(16))
            update_screen();
        supply_income();
    }
    // The lost daughter's quest moves on by itself while the player is away
    // from the festival town.
    constexpr int festival_town_id = 33;
    const int progress = game_data.pevira_and_her_mom;
    if (progress >= 1 && progress <= 9 && progress % 2 == 1 && hourly_area_id() != festival_town_id &&
        one_in(20))
    {
        ++game_data.pevira_and_her_mom;
        quest_update_journal_msg();
    }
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

// The screen is redrawn for a running activity (but a kind-3 one).
void redraw_for_activity()
{
    const auto& activity = cdata.player().activity;
    if (activity.type != 0 && activity.type != 3 && activity.turns > 0)
        update_screen();
}

// A random event gets its chance, unless the map forbids them.
void give_random_event_its_chance()
{
    if (map_prevents_random_events())
        return;
    proc_random_event(update_screen);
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
