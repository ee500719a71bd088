// Map entry, second half: the party and every character are put on free
// cells, the map's ambient state is reset, the story and the area's own
// arrival work run, and "core.map_initialized" is fired.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/log.hpp"
#include "app/random.hpp"
#include "database/mapdef_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/quest/quest.hpp"
#include "game/map/map_entry.hpp"
#include "game/map/map_properties.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/lua/events.hpp"
#include "lua_env/lua_env.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"
#include "game/world/world.hpp"
#include "game/chara/conditions.hpp"
#include "game/scene/scene.hpp"
#include "game/economy/economy.hpp"
#include "game/building/building.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/item/food.hpp"
#include "game/chara/pregnancy.hpp"
#include "text/message.hpp"
#include "game/draw/draw.hpp"
#include "game/audio/audio.hpp"
#include "game/menu/game_help.hpp"
#include "game/screen/screen_update.hpp"
#include "game/screen/map_view.hpp"
#include "game/screen/hud.hpp"
#include "game/lua/lua_events.hpp"

namespace quarn
{

namespace
{

using State = Character::State;

constexpr int guard_role = 14;
// The loop runs from 0 up to and including this value, so 1001 random cells are tried: 101 near
// the character, then 900 over the whole map.
constexpr int max_local_tries = 1000;
constexpr int near_tries = 101;

int now_in_hours()
{
    return game_data.date.hours();
}

// Whether (x, y) can take the character: free, or taken only by itself.
bool cell_free_for(const Character& chara, int x, int y)
{
    cell_check(x, y);
    if (cellaccess == 1)
        return true;
    if (cellchara != chara.index)
        return false;
    auto& cell = cell_data.at(x, y);
    // A cell the character itself occupies may be blocked for another reason too. Its mark is
    // lifted, the cell is checked again, and the mark is put back, so the cell record ends
    // unchanged.
    const int saved = cell.chara_plus_one;
    cell.chara_plus_one = 0;
    cell_check(x, y);
    cell.chara_plus_one = saved;
    return cellaccess == 1;
}

// advance_story compares this sum with 1, 2 and 3, so the order in which the three counters rise
// does not matter.
int story_goals()
{
    return game_data.fools_magic_stone + game_data.sages_magic_stone
        + game_data.kings_magic_stone;
}

// Adventurers who belong here come back onto the map.
void adventurers_come_in()
{
    const bool town_level_one =
        (map_data.type == 2 || map_data.type == 3) && game_data.current_dungeon_level == 1;
    for (int i = 16; i < 55; ++i)
    {
        auto& c = cdata[i];
        if (c.state() != State::adventurer_in_other_map)
            continue;
        const bool contracting = c.flag(CharaFlag::is_contracting);
        if (contracting)
        {
            // Written before maps 6 and 40 are ruled out below, so a contracted adventurer is tied
            // to the current map even when it is not brought in.
            c.relationship = 10;
            c.current_map = game_data.current_map;
        }
        else if (c.current_map != game_data.current_map || !town_level_one)
            continue;
        if (game_data.current_map == 6 || game_data.current_map == 40)
            continue;
        c.set_state(State::alive);
        if (contracting)
        {
            // Contracted adventurers arrive at the player's position, so finish_map_entry must
            // have moved the player before this runs. They keep their hp and mp, while the others
            // below are restored.
            cxinit = cdata.player().position.x;
            cyinit = cdata.player().position.y;
            chara_place(c);
        }
        else
        {
            cxinit = -1;
            chara_place(c);
            c.hp = c.max_hp;
            c.mp = c.max_mp;
        }
        chara_refresh(c);
    }
}

void reload_town_if_due()
{
    // A next_regenerate_date of 0 means nothing is scheduled; without that test the time
    // comparison would pass at once.
    if (game_data.current_dungeon_level == 1 && map_data.next_regenerate_date != 0
        && now_in_hours() >= map_data.next_regenerate_date
        && map_data.regeneration_disabled == 0)
    {
        static const std::pair<int, const char*> towns[] = {
            {36, "zudevaz"}, {5, "rozare"}, {15, "zizive"},
            {11, "viror"}, {12, "dovav"}, {14, "rogueden"}};
        for (const auto& [index, name] : towns)
        {
            if (game_data.current_map == index)
            {
                map_reload(std::string{name});
                break;
            }
        }
        if (game_data.current_map == 33)
        {
            auto& area = area_data[33];
            const bool festival = game_data.date.month == 12;
            // The stored flag makes map_reload_zorav run just when December begins or has ended
            // since the last reload; map_reload below runs whenever the town is due.
            if (festival != area.christmas_festival)
            {
                area.christmas_festival = festival;
                map_reload_zorav();
            }
            map_reload(std::string{festival ? "zorav_fest" : "zorav"});
            // festival_town_raid needs this flag at 1, so a reload ends the raid.
            game_data.zorav_event_flag = 0;
        }
    }
}

void refresh_map_local(Character& c)
{
    auto& pc = cdata.player();
    c.hp = c.max_hp;
    c.mp = c.max_mp;
    c.insanity = 0;
    // Must happen before place_every_character looks for a cell, so that the search starts from
    // the initial position.
    if (map_data.default_ai_calm == 1)
        c.position = c.initial_position;
    if (!c.flag(CharaFlag::is_quest_target))
    {
        c.hate = 0;
        c.relationship = c.original_relationship;
    }
    // Comes after the reset above, which would otherwise put the original relationship back over
    // the -3. Karma of exactly -30 is not low enough.
    if (c.role == guard_role && pc.karma < -30 && !pc.flag(CharaFlag::is_incognito))
    {
        c.hate = 200;
        c.relationship = -3;
    }
    if (map_is_town_or_guild())
    {
        c.sleep = 0;
        const int hour = game_data.date.hour;
        // Night runs from 22 to 6 o'clock. One character in six then gets a sleep value of 0 to
        // 399; the rest stay awake.
        if ((hour < 7 || hour > 21) && rnd(6) == 0)
            c.sleep = rnd(400);
    }
}

// Marks hold a slot index plus one, so 0 means nobody. Stale marks would make free cells look
// taken when place_every_character searches.
void forget_characters_on_cells()
{
    for (int y = 0; y < cell_data.height(); ++y)
        for (int x = 0; x < cell_data.width(); ++x)
            cell_data.at(x, y).chara_plus_one = 0;
}

// Handles the slots in ascending order and marks a placed character on its cell before the next
// one searches, so lower slots get first choice and later ones avoid their cells.
void place_every_character()
{
    for (int i = 0; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        c.set_flag(CharaFlag::was_passed_item_by_you_just_now, false);
        // In mode 11 global characters keep the position they have and are not marked on a cell
        // here.
        if (c.is_global() && mode == 11)
            continue;
        if (c.state() == State::villager_dead)
        {
            if (now_in_hours() < c.revive_date)
                continue;
            revive_player(c);
        }
        if (c.state() != State::alive)
            continue;
        // gain_level is called once per entry, however large the gap to the player. It comes
        // before refresh_map_local, so hp and mp are filled to the maxima as they stand after the
        // gain.
        if (c.role == guard_role && c.level < cdata.player().level
            && cdata.player().karma < -30)
        {
            r2 = 1;
            gain_level(c);
        }
        if (c.is_map_local())
            refresh_map_local(c);
        if (c.index == game_data.mount && !c.is_player())
        {
            // The mount stands under the player and is not recorded.
        }
        else if (!map_entry::place_on_free_cell(c))
        {
            // A map-local character belongs to this map alone and is deleted when no cell is left.
            // A global one is needed elsewhere, so it is kept, without a mark.
            if (c.is_map_local())
            {
                log::warn("map") << "No free cell for character " << i
                                 << "; it is removed from the map";
                chara_delete(c);
                continue;
            }
            log::warn("map") << "No free cell for character " << i
                             << "; it is not placed";
            continue;
        }
        // Adding 1 keeps 0 for an empty cell: slot 0 is stored as 1. A ridden character is left
        // out because its mark would replace the rider's.
        if (!c.flag(CharaFlag::is_ridden) && map_data.width > 0)
            cell_data.at(c.position.x, c.position.y).chara_plus_one = i + 1;
    }
}

// The first tests follow the order of the progress values, so one entry can play several scenes:
// from 110 with a sum of 3, scenes 26, 28, 29 and 30 play in a row and progress ends at 120.
void advance_story()
{
    int& p = game_data.main_quest;
    if (p == 110)
    {
        play_scene(26);
        p = 115;
    }
    if (p == 115 && story_goals() >= 1)
    {
        play_scene(28);
        p = 116;
    }
    if (p == 116 && story_goals() >= 2)
    {
        play_scene(29);
        p = 117;
    }
    if (p == 117 && story_goals() >= 3)
    {
        play_scene(30);
        p = 120;
    }
    if (p == 60)
    {
        play_scene(5);
        p = 65;
    }
    if (p == 9)
    {
        play_scene(2);
        p = 10;
    }
    if (game_data.current_map != 3)
        return;
    if (p == 10)
    {
        play_scene(3);
        p = 20;
        return;
    }
    struct Row
    {
        int p, level, scene, next;
    };
    static constexpr Row chain[] = {
        {65, 4, 7, 70}, {70, 7, 15, 75}, {75, 10, 16, 80}, {80, 14, 17, 85},
        {85, 16, 24, 90}, {125, 26, 33, 130}, {130, 28, 35, 135},
        {135, 31, 40, 140}, {140, 35, 60, 145}, {145, 38, 70, 150},
        {150, 42, 90, 160}};
    // The levels in the table all differ, so an arrival matches one row at most: on level 4,
    // progress 65 plays scene 7 and becomes 70, and the next row waits for level 7.
    for (const auto& row : chain)
    {
        if (p == row.p && game_data.current_dungeon_level == row.level)
        {
            play_scene(row.scene);
            p = row.next;
            if (row.p == 85)
                return;
        }
    }
}

void area_arrival(const Area& area)
{
    const int level = game_data.current_dungeon_level;
    if (area.id == 33 && game_data.pevira_and_her_mom >= 10)
    {
        if (auto* ridova = chara_find(data::InstanceId{"core.ridova"}))
        {
            ridova->image = 360;
            ridova->portrait = "";
        }
    }
    // Event 22 is queued for members and others alike; the guild flag goes along as its first
    // argument.
    if (level == 3)
    {
        if (area.id == 36)
            event_add(22, game_data.belongs_to_mages_guild, 0);
        else if (area.id == 14)
            event_add(22, game_data.belongs_to_thieves_guild, 0);
        else if (area.id == 11)
            event_add(22, game_data.belongs_to_fighters_guild, 0);
    }
    int& p = game_data.main_quest;
    if (game_data.current_map == 5)
    {
        // advance_story has already run for this entry, so the 9 set here leads to scene 2 on the
        // next one.
        if (p == 0)
        {
            play_scene(1);
            p = 9;
        }
        if (game_data.reunion_with_pet_done == 0)
        {
            game_data.reunion_with_pet_done = 1;
            event_add(12, 0, 0);
        }
    }
    if (game_data.current_map == 15)
    {
        if (p == 100)
        {
            play_scene(25);
            p = 105;
        }
        else if (p == 30)
        {
            play_scene(4);
            p = 40;
        }
    }
    else if (p == 180 && game_data.current_map == 4)
    {
        // finish_map_entry tests for 180 earlier in the same entry to move the player, so progress
        // may change to 200 only after that.
        play_scene(100);
        p = 200;
        game_data.date.year += 3;
    }
    if (area.id == 8 && level == area.deepest_level && area.has_been_conquered == -1)
        Message::instance().buffered_message_append(i18n::s.get(
            "core.map.no_dungeon_master", mapname(game_data.current_map, false)));
    if (area.id == 102)
        update_shop();
}

std::string map_definition_id(const Area& area)
{
    if (auto id = the_mapdef_db.retrieve_legacy_id_from_lua(area.id))
        return id->get();
    return "";
}

// Does nothing without a Lua environment. finish_map_entry calls it on each of its normal return
// paths, once the characters are placed.
void fire_map_initialized(bool regenerated, const Area& area)
{
    if (!lua::lua)
        return;
    lua::events().trigger(lua::MapInitializedEvent{
        "core.map_initialized", regenerated, map_definition_id(area),
        game_data.current_map});
}

void vanquish_if_found(const char* id)
{
    if (auto* c = chara_find(data::InstanceId{id}))
        chara_vanquish(*c);
}

void travel_report()
{
    auto& pc = cdata.player();
    const int h = now_in_hours() - game_data.departure_date;
    txt(i18n::s.get(
        "core.map.since_leaving.time_passed", h / 24, h % 24,
        mapname(game_data.departure_map, false),
        cnvdate(game_data.departure_date, false)));
    // The added 1 gives a gain even at skill level 0. Distance 100, level 10 and skill 5 give 100
    // * 10 * 5 / 100 + 1 = 51.
    const int e = game_data.traveled_distance * pc.level * pc.skills.level(182) / 100 + 1;
    int count = 0;
    for (int i = 0; i < 16; ++i)
    {
        auto& c = cdata[i];
        // An ally whose current_map is not 0 gets no experience and does not count towards the
        // choice of message below.
        if (c.state() == State::alive && (c.is_player() || c.current_map == 0))
        {
            c.experience += e;
            ++count;
        }
    }
    txt(i18n::s.get(
        count == 1 ? "core.map.since_leaving.walked.you"
                   : "core.map.since_leaving.walked.you_and_allies",
        game_data.traveled_distance));
    // Multiplied before dividing to lose less to rounding: distance 40 gives 80 / 3 = 26, plus 25
    // is 51.
    chara_gain_skill_exp(pc, 182, game_data.traveled_distance * 2 / 3 + 25, 0, 1000);
    // Reset last, since the messages and gains above read it. The next report then needs a new
    // distance above 15.
    game_data.traveled_distance = 0;
}

// An escorted ally reaching its quest's town ends the escort: the event
// queued here hands it over.
void escorts_arrive()
{
    for (int q = 0; q < game_data.number_of_existing_quests; ++q)
    {
        const auto& quest = quest_data[q];
        if (quest.type != QuestType::escort || quest.progress != 1 ||
            quest.target_value != game_data.current_map)
            continue;
        for (int slot = 1; slot < 16; ++slot)
        {
            auto& ally = cdata[slot];
            if (ally.state() == State::alive && ally.flag(CharaFlag::is_escorted) &&
                ally.legacy_id == quest.current_value)
            {
                event_add(16, q, slot);
                // Cleared at once so that a second quest for the same character and town cannot
                // claim this ally too. The break limits a quest to one ally.
                ally.set_flag(CharaFlag::is_escorted, false);
                break;
            }
        }
    }
}

// Reached on the full path alone: finish_map_entry returns earlier in modes 3 and 11, so escorts,
// respawns and the travel report do not happen there.
void arrival_end(const Area& area)
{
    wake_up();
    pcattacker = 0;
    cdata.player().enemy_id = 0;
    game_data.last_attacked_character = 0;
    mode = 0;
    screenupdate = -1;
    update_entire_screen();
    Message::instance().buffered_message_end();
    const int p = game_data.main_quest;
    if (game_data.current_map == 7 && p != 0)
    {
        vanquish_if_found("core.lavoriza");
        vanquish_if_found("core.ruvidu");
    }
    if (game_data.current_map == 15 && p > 89)
        vanquish_if_found("core.kazove");
    if (map_data.type == 3)
        escorts_arrive();
    if (area.is_museum_or_shop())
        for (int i = 0; i < 5; ++i)
            monster_respawn();
    if (map_data.is_persistent == 1)
        foods_get_rotten();
    if (area.id == 101)
        update_museum();
    if (game_data.current_map == 7)
        building_update_home_rank();
    if (area.id == 31)
    {
        for (int i = 0; i < CData::max_chara; ++i)
        {
            auto& c = cdata[i];
            if (c.flag(CharaFlag::is_livestock))
            {
                c.hate = 0;
                c.relationship = -1;
                // The original value changes too, because refresh_map_local copies it back into
                // relationship on a later entry.
                c.original_relationship = -1;
            }
        }
    }
    if (map_data.type == 1)
        maybe_show_ex_help(2, false);
    else if (map_data.type == 3)
        maybe_show_ex_help(3, false);
    if (game_data.current_map == 30)
        maybe_show_ex_help(14, false);
    if ((map_is_town_or_guild() || game_data.current_map == 7)
        && game_data.traveled_distance > 15)
        travel_report();
    if (game_data.current_map == 13)
        quest_enter_map();
}

} // namespace



namespace map_entry
{

// Tries the character's own cell, then random cells, then the whole map in order. On success the
// position is set but marking the cell is left to the caller; on failure the position is
// unchanged.
bool place_on_free_cell(Character& c)
{
    const int x0 = c.position.x;
    const int y0 = c.position.y;
    if (cell_free_for(c, x0, y0))
        return true;
    for (int i = 0; i <= max_local_tries; ++i)
    {
        int x;
        int y;
        if (i < near_tries)
        {
            // The reach grows with the tries: spread is 2 at first, for offsets of -1 to 1, and 52
            // at try 100, for -51 to 51. Subtracting two draws favours cells close to the start.
            const int spread = i / 2 + 2;
            x = x0 + rnd(spread) - rnd(spread);
            y = y0 + rnd(spread) - rnd(spread);
        }
        else
        {
            x = rnd(map_data.width);
            y = rnd(map_data.height);
        }
        if (cell_free_for(c, x, y))
        {
            c.position = {x, y};
            return true;
        }
    }
    // Random tries can miss the last free cells of a crowded map. This scan finds one if there is
    // any, so false really means the map is full for this character.
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            if (cell_free_for(c, x, y))
            {
                c.position = {x, y};
                return true;
            }
        }
    }
    return false;
}



// The order matters: characters are placed before the view is centred on the player, and the story
// runs on the finished map. Mode 11 stops after the view is shown, mode 3 stops before
// arrival_end, and other modes run to the end.
TurnResult finish_map_entry(int entry_kind, bool regenerated)
{
    const auto& area = area_data[game_data.current_map];
    if (entry_kind != 2)
    {
        // The player must be moved before adventurers_come_in and the placement below use the
        // position. Progress is still 180 here; area_arrival raises it to 200 later.
        if (game_data.current_map == 4 && game_data.main_quest == 180)
        {
            cdata.player().position = area_data[11].position;
            game_data.player_direction = 1;
            game_data.feat_sense_x = -1;
            Message::instance().buffered_message_begin("  " + i18n::s.get("core.scenario.three_years_later"));
        }
        adventurers_come_in();
        if (map_data.is_persistent == 1)
        {
            reload_town_if_due();
            forget_characters_on_cells();
        }
    }
    else
    {
        // A loaded map's cells may still name characters where they stood
        // before: everyone is placed afresh below.
        forget_characters_on_cells();
    }

    place_every_character();

    // Everything below sizes or indexes by the map's dimensions, so a map without cells ends the
    // entry with an exception.
    if (map_data.width == 0 || map_data.height == 0)
        throw std::runtime_error{"failed to load map"};
    // Four layers, for the kind, turns, direction and variant that addefmap writes.
    efmap.allocate_and_clear(4, map_data.width, map_data.height);
    map_proc_regen_and_update();

    // Counted afresh from the occupied slots, since a leftover from the previous map would be
    // added to the new total.
    game_data.crowd_density = 0;
    for (int i = 0; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        c.energy = 0;
        c.fov_stamp = 0;
        // A nonzero noaggrorefresh lets targets and hate survive this entry; it is set back to 0
        // further down, though not on the mode 11 path.
        if (noaggrorefresh == 0)
        {
            c.enemy_id = 0;
            c.hate = 0;
        }
        if (c.state() != State::empty)
            modify_crowd_density(i, 1);
    }

    auto& pc = cdata.player();
    pc.current_map = game_data.current_map;
    pc.current_dungeon_level = game_data.current_dungeon_level;
    scx = pc.position.x;
    scy = pc.position.y;
    msync = 1;
    draw_prepare_map_chips();
    clear_damage_popups();
    show_view_of_new_map();
    if (map_data.type == 3)
        quest_refresh_list();

    if (mode == 11)
    {
        fire_map_initialized(regenerated, area);
        return TurnResult::turn_begin;
    }

    advance_story();
    area_arrival(area);
    play_music(true);
    // Placement skips the mount and can fail for a global character, so a position from a larger
    // map may still lie outside this one. Cell lookups need coordinates within the map.
    for (int i = 0; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        if (c.state() == State::alive
            && (c.position.x < 0 || c.position.y < 0 || c.position.x >= map_data.width
                || c.position.y >= map_data.height))
            c.position = {0, 0};
    }
    if (map_data.type != 5)
        map_data.max_item_count = 0;
    if (game_data.current_map == 7)
    {
        auto& home = area_data[7];
        home.danger_level = 0;
        home.deepest_level = 10;
        home.default_ai_calm = 1;
        // The area record and the header of the map in use each hold this setting, so both are
        // written to agree.
        map_data.default_ai_calm = 1;
        event_add(17, 0, 0);
        calccosthire();
    }
    noaggrorefresh = 0;
    if (area.type == 1)
        map_global_proc_diastrophism();

    if (mode == 3)
    {
        mode = 0;
        if (mapsubroutine == 0)
        {
            screenupdate = -1;
            update_entire_screen();
            Message::instance().buffered_message_end();
            // Fired before the pending check, so an event queued by a handler also leads to
            // turn_begin.
            fire_map_initialized(regenerated, area);
            return event_has_pending_events() ? TurnResult::turn_begin
                                              : TurnResult::pc_turn_no_advance;
        }
        mapsubroutine = 0;
        fire_map_initialized(regenerated, area);
        return TurnResult::turn_begin;
    }

    arrival_end(area);
    fire_map_initialized(regenerated, area);
    return TurnResult::turn_begin;
}

} // namespace map_entry

} // namespace quarn
