// The standing events of particular maps, before each action of the player.

#include <cstdint>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/combat/damage.hpp"
#include "game/item/food.hpp"
#include "game/item/randomgen.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_events.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "game/seams.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

constexpr int festival_town_area = 33;
constexpr int port_area = 11;
constexpr int port_lowest_level = 25;
constexpr int fire_map_area = 16;
constexpr int jail_area = 41;
constexpr int shelter_area = 30;
constexpr int museum_area_id = 101;
constexpr int shop_area_id = 102;
constexpr int conquer_quest_type = 1008;
constexpr int quest_field_progress = 8;
constexpr int quest_field_target = 13;
constexpr int quest_finished = 3;
// Besides slowing time, this value marks that a storm is on: shelter compares turn_cost with it to
// notice when the weather has cleared.
constexpr int storm_turn_cost = 1000000;
constexpr int calm_turn_cost = 10000;
constexpr int raider_militia = 204;
constexpr int raider_veteran = 185;

void event_say(const std::string& text, ColorIndex color = ColorIndex::none)
{
    if (color != ColorIndex::none)
        Message::instance().txtef(color);
    seams::print_message(text);
}

// Raiders come at object level 1; the port's attackers are made with the
// filter only reset.
Character* event_create(int id, int x, int y, int level = 1)
{
    flt(0, 0);
    // Set after flt, so the requested level stands whatever flt leaves behind.
    objlv = level;
    return chara_create(-1, id, x, y);
}

int event_area_id()
{
    // The index is checked before it is used on the area table; outside the table the id is 0,
    // which matches neither the museum nor the shop.
    const int area = game_data.current_map;
    if (area < 0 || area >= static_cast<int>(AreaData::size))
        return 0;
    return area_data[area].id;
}

void festival_town_raid()
{
    if (game_data.current_map != festival_town_area || game_data.zorav_event_flag != 1)
        return;
    const int raider = game_data.zorav_event_chara;
    // The raid goes on while the stored character is alive, and pauses once crowd density reaches
    // 70. The two rolls below are independent, so both raiders can come at once.
    if (raider < 0 || raider >= CData::max_chara || cdata[raider].state() != Character::State::alive ||
        game_data.crowd_density > 69)
        return;
    if (rnd(4) == 0)
        event_create(raider_militia, -3, 0);
    if (rnd(10) == 0)
        event_create(raider_veteran, -3, 0);
}

void conquer_quest_reinforcements()
{
    if (game_data.executing_immediate_quest_type != conquer_quest_type)
        return;
    auto& quest = quest_data.immediate();
    // The crowd limit shrinks as time runs out: with 300 minutes left, reinforcements stop at a
    // density of 5.
    if (quest.field(quest_field_progress) == quest_finished ||
        game_data.crowd_density >= game_data.left_minutes_of_executing_quest / 60)
        return;
    const int a = rnd(4);
    const int b = rnd(10);
    // The veteran roll takes precedence: 10% of calls bring a veteran, 22.5% a militia raider and
    // the rest nobody.
    const int id = b == 0 ? raider_veteran : a == 0 ? raider_militia : 0;
    if (id == 0)
        return;
    if (auto* c = event_create(id, -3, 0))
    {
        c->relationship = -1;
        // Set along with relationship so that a later reset to the original value keeps the raider
        // hostile.
        c->original_relationship = -1;
        c->hate = 100;
        c->enemy_id = quest.field(quest_field_target);
    }
}

void kamikaze_attack()
{
    if (game_data.current_map != port_area || game_data.current_dungeon_level != port_lowest_level)
        return;
    const int t = ++game_data.duration_of_kamikaze_attack;
    const int w = map_data.width;
    const int h = map_data.height;
    // Attackers start one cell inside an edge. Later rolls override earlier ones, which leaves the
    // left side half of the time and the right, top and bottom a sixth each.
    int x = 1;
    int y = rnd(h);
    if (rnd(4) == 0)
    {
        x = w - 2;
        y = rnd(h);
    }
    if (rnd(5) == 0)
    {
        x = rnd(w);
        y = 1;
    }
    if (rnd(6) == 0)
    {
        x = rnd(w);
        y = h - 2;
    }
    int id = 237;
    if (t > 50 && rnd(10) == 0)
        id = 245;
    if (t > 100 && rnd(10) == 0)
        id = 244;
    if (t > 150)
    {
        // A second chance for 244 on top of the roll above, so after turn 150 it comes in 19% of
        // calls.
        if (rnd(10) == 0)
            id = 244;
        // The counter rises by one per call, so testing for equality makes the journal entry and
        // the stairs come once, not on each later turn.
        if (t == kamikaze_attack_stairs_turn)
        {
            quest_update_journal_msg();
            game_data.kamikaze_attack = 3;
            event_say(i18n::s.get("core.misc.quest.kamikaze_attack.message"), ColorIndex::cyan);
            event_say(i18n::s.get("core.misc.quest.kamikaze_attack.stairs_appear"));
            cell_featset(18, 9, tile_downstairs, 11, 1, 0);
        }
    }
    if (auto* c = event_create(id, x, y, 0))
    {
        c->hate = 1000;
        c->enemy_id = 0;
    }
}

void fire_map_heat()
{
    if (rnd(5) != 0)
        return;
    auto& pc = cdata.player();
    const int v = pc.skills.level(50);
    if (v > 299)
        return;
    event_say(i18n::s.get("core.action.exit_map.it_is_hot"), ColorIndex::red);
    // Damage falls in steps of 50 skill levels: level 0 gives 6 * 6 * 2 = 72, level 100 gives 32
    // and level 299 gives 2. At 300 it would be 0, hence the early return.
    const int d = 6 - v / 50;
    damage_hp(pc, d * d * 2, static_cast<int>(DamageSource::burn));
}

void jail()
{
    if (game_data.current_map != jail_area)
        return;
    auto& pc = cdata.player();
    if (rnd(50) == 0 && pc.karma < -30)
    {
        event_say(i18n::s.get("core.misc.map.jail.repent_of_sin"));
        modify_karma(pc, 1);
        // Picks one of the ids 10 to 17; a skill at level 9 or lower is spared the loss.
        const int k = rnd(8) + 10;
        if (pc.skills.level(k) > 9)
            chara_gain_fixed_skill_exp(pc, k, -300);
    }
    // Release needs karma of at least -30, which the repentance above can bring about, and then
    // comes in one call out of 1000.
    if (pc.karma < -30 || rnd(1000) != 0)
        return;
    cell_featread(29, 6);
    // cell_featread leaves its result in feat. The guard comes only while the door still has
    // feature 21; opening it writes 20, so the scene does not repeat on an open door.
    if (feat(1) != 21)
        return;
    event_say(i18n::s.get("core.misc.map.jail.guard_approaches"));
    event_say(i18n::s.get("core.misc.map.jail.leave_here"));
    event_say(i18n::s.get("core.misc.map.jail.unlocks_your_cell"));
    cell_featset(29, 6, tile_dooropen, 20, 0, -1);
    snd("core.door1", false, true);
}

void shelter()
{
    if (game_data.current_map != shelter_area)
        return;
    const int weather = game_data.weather;
    auto& pc = cdata.player();
    if (weather == 1 || weather == 2 || weather == 4)
    {
        if (pc.nutrition <= 4999 && !pc.flag(CharaFlag::has_anorexia))
        {
            snd("core.eat1", false, true);
            event_say(i18n::s.get("core.misc.map.shelter.eat_stored_food"));
            // Added only at 4999 or less, so a meal ends below 10000.
            pc.nutrition += 5000;
            show_eating_message(pc);
        }
        // Held back to 13 while the storm lasts, so the long wait does not build up active hours.
        if (game_data.continuous_active_hours >= 15)
            game_data.continuous_active_hours = 13;
        map_data.turn_cost = storm_turn_cost;
        return;
    }
    // Without the storm's turn cost there is nothing to undo, so the message and the reset below
    // come once per storm.
    if (map_data.turn_cost != storm_turn_cost)
        return;
    map_data.turn_cost = calm_turn_cost;
    // Energy gathered under the huge turn cost would otherwise give a burst of actions at the
    // normal one.
    for (auto& c : cdata)
        c.energy = 0;
    event_say(i18n::s.get("core.misc.map.shelter.no_longer_need_to_stay"));
}

void museum_and_shop_chatter()
{
    // Museum and shop are told by the area's id, not by the map index the other events compare, so
    // several areas can share the behaviour.
    const int id = event_area_id();
    if (game_data.crowd_density <= 0)
        return;
    if (id == museum_area_id)
    {
        if (rnd(25) == 0)
            event_say(i18n::s.get("core.misc.map.museum.chats"), ColorIndex::cyan);
        if (rnd(25) == 0)
            event_say(i18n::s.get("core.misc.map.museum.chats2"), ColorIndex::cyan);
        if (rnd(15) == 0)
        {
            // A lower number is a better rank: 500 still counts as highest, while 501 falls into
            // the next group.
            const int r = game_data.ranks.at(3);
            const char* key = r <= 500 ? "core.map.museum.rank_highest"
                : r <= 2500            ? "core.map.museum.rank_high"
                : r <= 5000            ? "core.map.museum.rank_middle"
                : r <= 8000            ? "core.map.museum.rank_low"
                                       : "core.map.museum.rank_lowest";
            // A translation may lack this key; then nothing is said.
            if (const auto text = i18n::s.get_optional(key))
                event_say(*text, ColorIndex::cyan);
        }
    }
    if (id == shop_area_id && rnd(25) == 0)
        event_say(i18n::s.get("core.misc.map.shop.chats"), ColorIndex::cyan);
}

} // namespace



// Each event checks its own map and state, so all can be called in turn. The exception is
// fire_map_heat, which has no map test and relies on the one here.
void map_proc_special_events()
{
    festival_town_raid();
    conquer_quest_reinforcements();
    kamikaze_attack();
    if (game_data.current_map == fire_map_area)
    {
        fire_map_heat();
        return;
    }
    jail();
    shelter();
    museum_and_shop_chatter();
}

} // namespace quarn
