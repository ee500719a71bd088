// A step on the world map as an activity that costs turns by weather,
// terrain and skill, with travel food and bad-weather incidents; the
// transports to a destination; the Return spell's choice of destination.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "app/wizard.hpp"
#include "database/item_db.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "game/map/chip_data.hpp"
#include "game/core/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/food.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "game/weather/weather.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"
#include "ui/prompt.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

// Spreads one step on the world map over several turns and handles travel by transport and by
// Return. The first call for a step works out its length from weather, ground and skill; later
// calls let the traveller eat and roll incidents that may lengthen it, until no turns are left,
// traveldone is set and the movement event follows. The transport functions record where to go
// and, if asked, where the player came from. Return builds a list of reachable areas, lets the
// player choose one and stores it with a countdown. Much of this passes through game_data, which
// holds weather, destination and countdown.
constexpr int chip_kind_snow = 4;
constexpr int travel_food_category = 91000;
constexpr int travel_skill = 182;

// A cell whose chip lookup throws counts as free of snow, so travel goes on at the normal cost.
bool on_snow_cell(const Character& c)
{
    try
    {
        return chip_data.for_cell(c.position.x, c.position.y).kind == chip_kind_snow;
    }
    catch (const std::out_of_range&)
    {
        return false;
    }
}

void travel_say(const std::string& key, ColorIndex color)
{
    world_message(i18n::s.get(key), color);
}

// Floating keeps the player out of the minor weather delays unless gravity is above 0.
bool exposed_to_weather(const Character& player)
{
    return !player.flag(CharaFlag::is_floating) || player.gravity > 0;
}

// The base is 20 turns, 26 in rain and 32 in hard rain. Snowy ground multiplies it by 2.2, so hard
// rain on snow costs 32 * 22 / 10 = 70 turns.
void start_travel_step(Character& c)
{
    const int weather = game_data.weather;
    int turns = weather == weather_rain ? 26 : 20;
    // Snowfall brings the factor of 2.2 by itself, and this branch skips the ground test so that
    // it is not applied twice: 44 turns on any ground.
    if (weather == weather_snow)
    {
        turns = turns * 22 / 10;
    }
    else
    {
        if (weather == weather_hard_rain)
            turns = 32;
        if (on_snow_cell(c))
            turns = turns * 22 / 10;
    }
    if (weather == weather_ether_wind)
        turns /= 2;
    // Multiplying before dividing keeps the precision. With no speed bonus and a skill of 50, 44
    // turns become 4400 / 150 = 29.
    turns = turns * 100
        / (game_data.travel_speed_bonus + cdata.player().skills.level(travel_skill) + 100);
    c.activity.type = ActivityKind::travel;
    c.activity.turns = turns;
}

// Takes the first travel food in the inventory, at most one per call, once the player's nutrition
// is 5000 or less. Returning right after the meal also avoids walking on through an inventory the
// meal may have changed.
void eat_travel_food(Character& c)
{
    if (cdata.player().nutrition > 5000)
        return;
    for (const auto& item : g_inv.for_chara(c))
    {
        if (item->number <= 0)
            continue;
        const auto* d = the_item_db[static_cast<int>(item->id)];
        if (!d || d->category != travel_food_category)
            continue;
        if (is_in_fov(c))
            world_message(i18n::s.get("core.misc.finished_eating", c, item));
        activity_eating_finish(c, item);
        return;
    }
}

void snow_incidents(Character& c)
{
    auto& player = cdata.player();
    // The protection covers the two delays only; eating snow out of hunger lies outside this test.
    if (game_data.bad_weather_protection == 0)
    {
        if (rnd(100) == 0 && exposed_to_weather(player))
        {
            travel_say("core.action.move.global.weather.snow.sound", ColorIndex::cyan);
            c.activity.turns += 10;
        }
        if (rnd(1000) == 0)
        {
            travel_say("core.action.move.global.weather.snow.message", ColorIndex::purple);
            c.activity.turns += 50;
        }
    }
    // eat_travel_food has run just before, so snow is the fallback when nutrition is still 2000 or
    // less. It gives 5000 nutrition at the price of being dimmed.
    if (player.nutrition <= 2000 && !player.flag(CharaFlag::has_anorexia))
    {
        snd("core.eat1");
        world_message(i18n::s.get("core.action.move.global.weather.snow.eat"));
        c.nutrition += 5000;
        show_eating_message(c);
        status_ailment_damage(player, StatusAilment::dimmed, 1000);
    }
}

void hard_rain_incidents(Character& c)
{
    auto& player = cdata.player();
    if (game_data.bad_weather_protection == 0)
    {
        if (rnd(100) == 0 && exposed_to_weather(player))
        {
            travel_say("core.action.move.global.weather.heavy_rain.sound", ColorIndex::cyan);
            c.activity.turns += 5;
        }
        // Confusion that is already there is renewed to 10 on one roll in five without a message,
        // while a clear-headed player falls into it once in 500 rolls.
        if (player.confused > 0)
        {
            if (rnd(5) == 0)
                player.confused = 10;
        }
        else if (rnd(500) == 0)
        {
            travel_say("core.action.move.global.weather.heavy_rain.message", ColorIndex::purple);
            player.confused = 10;
        }
    }
    // Set again on each turn of hard rain, even with weather protection.
    player.blinded = 3;
}

} // namespace



void map_global_proc_travel_events(Character& c)
{
    // The first call only sets the length of the step; food and incidents begin with the next one.
    if (c.activity.type == 0)
    {
        start_travel_step(c);
        return;
    }
    eat_travel_food(c);
    // Tested apart from hard rain, so hard rain on a snowy cell rolls both kinds of incident.
    if (game_data.weather == weather_snow || on_snow_cell(c))
        snow_incidents(c);
    if (game_data.weather == weather_hard_rain)
        hard_rain_incidents(c);
    // Checked after the incidents, as the turns they add can keep a step going that would
    // otherwise end here.
    if (c.activity.turns < 1)
    {
        game_data.traveled_distance += 4;
        traveldone = 1;
        activity_finish(c);
        return;
    }
    ++game_data.date.minute;
}



void map_prepare_for_travel(int area_index, int level)
{
    game_data.destination_map = area_index;
    game_data.destination_dungeon_level = level;
    levelexitby = 2;
}

// Also records the present map, level and position, which map_prepare_for_travel leaves as they
// are.
void map_prepare_for_travel_with_prev(int area_index, int level)
{
    game_data.previous_map = game_data.current_map;
    game_data.previous_dungeon_level = game_data.current_dungeon_level;
    game_data.previous_x = cdata.player().position.x;
    game_data.previous_y = cdata.player().position.y;
    map_prepare_for_travel(area_index, level);
}



std::vector<ReturnChoice> return_destinations()
{
    const int home = game_data.destination_outer_map;
    std::vector<ReturnChoice> choices;
    // Area 7 comes first and needs no earlier visit, only the same outer map. The loop below skips
    // it so that it is not listed twice.
    if (area_data[7].outer_map == home)
        choices.push_back({7, 1, mapname(7, false)});
    // Runs from the last index down, so areas with higher indices stand nearer the top of the
    // list.
    for (int k = static_cast<int>(AreaData::size) - 1; k >= 0; --k)
    {
        const auto& a = area_data[k];
        if (a.id == 0 || a.id == 7 || a.outer_map != home || a.visited_deepest_level == 0)
            continue;
        if (!(a.can_return_to() || (debug_is_wizard() && a.can_return_to_if_wizard())))
            continue;
        // The level shown counts from the area's danger level: a deepest visit of 5 with a danger
        // level of 3 is shown as 3, while the stored destination stays 5.
        choices.push_back({k, a.visited_deepest_level,
                           mapname(k, false) + " "
                               + cnvrank(a.visited_deepest_level - a.danger_level + 1)
                               + i18n::s.get("core.misc.dungeon_level")});
    }
    return choices;
}

void try_to_return()
{
    // A quest that forbids Return only asks for confirmation here; any answer but yes ends the
    // attempt before a destination is set.
    if (quest_is_return_forbidden())
    {
        world_message(i18n::s.get("core.misc.return.forbidden"));
        if (yes_no() != 1)
        {
            update_screen();
            return;
        }
    }
    const auto choices = return_destinations();
    p(0) = static_cast<int>(choices.size());
    listmax = p(0);
    if (choices.empty())
    {
        world_message(i18n::s.get("core.misc.return.no_location"));
        return;
    }
    list.allocate_and_clear(2, choices.size());
    Prompt prompt;
    // List rows and prompt entries are filled in the same order, so the index the prompt returns
    // picks the matching row.
    for (std::size_t n = 0; n < choices.size(); ++n)
    {
        list(0, n) = choices[n].area;
        list(1, n) = choices[n].level;
        prompt.append(choices[n].text, snail::Key::none);
    }
    world_message(i18n::s.get("core.misc.return.where_do_you_want_to_go"));
    const int chosen = prompt.query(promptx, prompty, 240);
    update_screen();
    // An index outside the list means no choice was made, and destination and countdown keep their
    // old values.
    if (chosen < 0 || chosen >= static_cast<int>(choices.size()))
        return;
    world_message(i18n::s.get("core.misc.return.air_becomes_charged"));
    const auto& here = area_data[game_data.current_map];
    // The warning is given on the deepest level of this area, as long as it is not marked as
    // conquered with -1.
    if (here.id == 8 && game_data.current_dungeon_level == here.deepest_level
        && here.has_been_conquered != -1)
        world_message(i18n::s.get("core.misc.return.lord_of_dungeon_might_disappear"));
    const auto n = static_cast<std::size_t>(chosen);
    game_data.destination_map = list(0, n);
    game_data.destination_dungeon_level = list(1, n);
    // The countdown starts between 15 and 29.
    game_data.return_countdown = rnd(15) + 15;
    update_screen();
}

std::optional<TurnResult> activity_travel(Character& c)
{
    map_global_proc_travel_events(c);
    // traveldone is set by the call above when the step ends. For the player the movement event
    // then decides the turn's result; otherwise no result is returned.
    if (traveldone == 1 && c.is_player())
        return proc_movement_event(c);
    return std::nullopt;
}

} // namespace quarn
