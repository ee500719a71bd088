// The story and dungeon-lord events: the end of the main story, the talks
// the story forces on the player, the lords of the deepest levels and
// their rewards, and a few one-off story scenes.

#include <algorithm>
#include <exception>
#include <string>

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/damage.hpp"
#include "game/event/events.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/area_data.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "game/net/net.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"
#include "game/talk/talk.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"

namespace quarn
{

namespace
{

constexpr int story_lord_tries = 100;
constexpr int story_void_area = 42;

// A talk the story starts with a character of the map; an absent character
// (a mod or a map change may have taken it) leaves the event without talk.
bool story_forced_talk(const char* id)
{
    // The lookup returns living characters, so a dead one is treated like one that is absent.
    Character* c = event_find_living(id);
    if (!c)
    {
        log::warn("event") << "Forced talk with " << id << ": no such character on the map";
        return false;
    }
    talk_to_npc(*c);
    return true;
}

// Checks the coordinates a deferred event carried before anything is created there. The valid
// range is 0 to width - 1 and 0 to height - 1; a failure is logged under the name in `what`.
bool story_cell_on_map(int x, int y, const char* what)
{
    if (x >= 0 && y >= 0 && x < map_data.width && y < map_data.height)
        return true;
    log::warn("event") << what << ": (" << x << ", " << y << ") lies outside the map";
    return false;
}

// Marks the character and stores its slot index in has_been_conquered. That field therefore holds
// more than a yes or no: a lord's slot here, and -1 or 0 once story_lord_defeated has run.
void story_make_lord(Character& lord)
{
    lord.set_flag(CharaFlag::is_lord_of_dungeon);
    area_data.current().has_been_conquered = lord.index;
}

void story_final_boss_defeated()
{
    conquer_dozidad();
    const auto& pc = cdata.player();
    flt();
    chara_create(-1, 23, pc.position.x, pc.position.y);
}

void story_reached_deepest_level()
{
    Character* lord = nullptr;
    // Creation can fail, so it is tried up to story_lord_tries times. Filter, quality and level
    // are set anew in each round, so no try depends on what the last one left in these globals. A
    // full character table ends the search at once and without a warning, since more tries could
    // not help.
    for (int failures = 0; !lord; ++failures)
    {
        if (failures >= story_lord_tries)
        {
            log::warn("event") << "No lord for the deepest level after " << story_lord_tries << " tries";
            return;
        }
        if (chara_get_free_slot() == -1)
            return;
        map_set_chara_generation_filter();
        fixlv = static_cast<int>(Quality::miracle);
        // On level 20 the requested level is 20 to 24.
        initlv = game_data.current_dungeon_level + rnd(5);
        lord = chara_create(-1, 0, -3, 0);
    }
    story_make_lord(*lord);
    // The level is read from the finished character, and the name is extended before the lord is
    // passed to the message below.
    lord->basename += " Lv" + std::to_string(lord->level);
    seams::print_message(i18n::s.get("core.event.reached_deepest_level"));
    seams::print_message(
        i18n::s.get("core.event.guarded_by_lord", mapname(game_data.current_map), *lord), ColorIndex::red);
}

void story_lord_defeated()
{
    auto& pc = cdata.player();
    play_music(true);
    snd("core.complete1");
    // Each reward sets the filter again before it is created, so the category chosen for the first
    // item does not carry over to the others.
    flt(0, calcfixlv(Quality::none));
    flttypemajor = 54000;
    itemcreate_map_inv(0, pc.position, 0);
    flt();
    itemcreate_map_inv(236, pc.position, 0);
    nostack = 1;
    flt();
    // The created pile is enlarged afterwards: 100 pieces become 100 * 5 + 200 = 700.
    if (const auto gold = itemcreate_map_inv(54, pc.position, 0))
        gold->set_number(gold->number * 5 + 200);
    flt();
    // The number grows by one every ten levels: level 25 gives 2 to 4, level 5 gives 1 or 2
    // through the lower bound, and from level 60 on it is 6.
    itemcreate_map_inv(55, pc.position, std::clamp(game_data.current_dungeon_level / 10 + rnd(3), 1, 6));
    flt();
    if (const auto deed = itemcreate_map_inv(239, pc.position, 0))
        deed->param2 = 0;
    seams::print_message(i18n::s.get("core.quest.completed"), ColorIndex::green);
    snd("core.complete1");
    seams::print_message(i18n::s.get("core.common.something_is_put_on_the_ground"));
    modrank(2, 300, 8);
    // On level 10 the base passed on is 10 * 30 + 200 = 500. The result is stored first, so that
    // the message and the fame added below use the same number.
    game_data.quest_fame_reward = calc_gained_fame(pc, game_data.current_dungeon_level * 30 + 200);
    seams::print_message(i18n::s.get("core.quest.gain_fame", game_data.quest_fame_reward), ColorIndex::green);
    pc.fame += game_data.quest_fame_reward;
    auto& area = area_data.current();
    // In the void area the field goes back to 0 and the seal moves five levels further, so the
    // area is not marked as conquered. Elsewhere -1 replaces the lord's slot index.
    if (game_data.current_map == story_void_area)
    {
        area.has_been_conquered = 0;
        game_data.void_sealed_level += 5;
        seams::print_message(i18n::s.get("core.event.seal_broken"));
    }
    else
        area.has_been_conquered = -1;
}

void story_guarded_by_void_lord()
{
    static constexpr int lords[] = {300, 26, 27, 28, 29, 140, 34, 141, 143, 144,
                                    145, 242, 25, 257, 230, 202, 37, 33, 80, 332};
    const int level = game_data.current_dungeon_level;
    // The same level in the same year always yields the same lord.
    quarn::randomize(static_cast<std::int64_t>(game_data.date.year) + level);
    const int id = lords[rnd(static_cast<int>(std::size(lords)))];
    // Seeds the generator afresh. Without this, every later draw would follow the fixed sequence
    // of that year and level. As the seed is a sum, year 517 with level 50 and year 518 with level
    // 49 share a lord.
    quarn::randomize();
    flt();
    fixlv = static_cast<int>(Quality::miracle);
    // A quarter of the dungeon level, held between 50 and 250: level 100 gives 50, level 400 gives
    // 100, and level 1000 or deeper gives 250.
    initlv = std::clamp(level / 4, 50, 250);
    Character* lord = chara_create(-1, id, -3, 0);
    // If creation fails, the area's field is left as it was and no message appears.
    if (!lord)
        return;
    story_make_lord(*lord);
    // Some ids in the list may not start out hostile, so the current and the original relationship
    // are both set to the same value.
    lord->relationship = -3;
    lord->original_relationship = -3;
    seams::print_message(
        i18n::s.get("core.event.guarded_by_lord", mapname(game_data.current_map), *lord), ColorIndex::red);
    // Levels 50, 100, 150 and so on are also reported as news.
    if (level % 50 == 0)
        net_send_news("void", cnvrank(level));
}

void story_pevira_turns_hostile(int slot)
{
    // The slot arrives as a plain number in the event's first parameter, so it is checked before
    // it indexes the character table.
    if (slot < 0 || slot >= CData::max_chara)
        return;
    auto& victim = cdata[slot];
    damage_hp(victim, 9999, -11, 0, 0);
    victim.role = 0;
    // The slot is emptied explicitly, whatever state the damage left it in. The record itself
    // stays readable, and its position is still used for the drop below.
    victim.set_state(Character::State::empty);
    flt();
    itemcreate_map_inv(55, victim.position, 4);
    // The story value advances even when pevira is no longer alive on the map; the hostility below
    // needs her there.
    game_data.pevira_and_her_mom = 1001;
    if (Character* pevira = event_find_living("core.pevira"))
    {
        seams::print_message(i18n::s.get("core.event.pevira"), ColorIndex::blue);
        pevira->relationship = -3;
        pevira->hate = 1000;
        pevira->enemy_id = 0;
    }
}

void story_little_sister_slips(int x, int y)
{
    // The map test comes first, so on map 35 the event ends silently, without the warning for a
    // cell outside the map.
    if (game_data.current_map == 35 || !story_cell_on_map(x, y, "The little sister's slip"))
        return;
    flt();
    chara_create(-1, 319, x, y);
    seams::print_message(i18n::s.get("core.event.little_sister_slips"), ColorIndex::blue);
}

void story_rovodez(int x, int y)
{
    if (!story_cell_on_map(x, y, "The rovodez"))
        return;
    seams::print_message(i18n::s.get("core.event.rovodez"), ColorIndex::orange);
    // The message is halted on before the animation plays, and the character is created after it,
    // so it does not appear until the scene is over.
    msg_halt();
    RagnarokAnimation{}.play();
    flt();
    chara_create(-1, 336, x, y);
}

void story_my_eyes()
{
    // The bound is inclusive: the slot last_ally is visited too.
    for (int slot = 0; slot <= CData::last_ally; ++slot)
    {
        auto& c = cdata[slot];
        if (c.state() != Character::State::alive || c.role == 3 || c.role == 13)
            continue;
        c.emotion_icon = 2010;
        seams::print_message(i18n::s.get("core.event.my_eyes", c));
    }
}

} // namespace



Character* event_find_living(const char* id)
{
    Character* c = nullptr;
    try
    {
        // Both ways of not finding someone end as a null pointer: an exception raised for the id
        // and a lookup without a result. Callers need a single test.
        c = chara_find(data::InstanceId{id});
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
    return c && c->state() == Character::State::alive ? c : nullptr;
}



// True means that the id belongs to this group, not that something happened: a forced talk without
// its character still returns true. False is kept for ids with no case here.
bool run_story_event(int id, int param1, int param2)
{
    switch (id)
    {
    case DeferredEventId::final_boss_defeated: story_final_boss_defeated(); return true;
    case DeferredEventId::talk_ruvidu: story_forced_talk("core.ruvidu"); return true;
    case DeferredEventId::talk_zodrev: story_forced_talk("core.zodrev"); return true;
    case DeferredEventId::talk_shopkeeper: story_forced_talk("core.shopkeeper"); return true;
    case DeferredEventId::talk_rogue_boss:
        // The event is recorded after a talk that took place; if the character was absent, the
        // previous value remains.
        if (story_forced_talk("core.rogue_boss"))
            game_data.last_forced_talk_event = DeferredEventId::talk_rogue_boss;
        return true;
    case DeferredEventId::reached_deepest_level: story_reached_deepest_level(); return true;
    case DeferredEventId::lord_defeated: story_lord_defeated(); return true;
    case DeferredEventId::guarded_by_void_lord: story_guarded_by_void_lord(); return true;
    case DeferredEventId::pevira_turns_hostile: story_pevira_turns_hostile(param1); return true;
    case DeferredEventId::little_sister_slips: story_little_sister_slips(param1, param2); return true;
    case DeferredEventId::rovodez: story_rovodez(param1, param2); return true;
    case DeferredEventId::my_eyes: story_my_eyes(); return true;
    default: return false;
    }
}

} // namespace quarn
