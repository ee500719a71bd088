// The events that strike a whole map: ragnarok's rain of fire, a bomb's
// explosion, a guild's alarm and a band of blaggers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "app/log.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/damage.hpp"
#include "game/event/events.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_elemental.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/mef/mef.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "game/net/net.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Carries out deferred events that hit a whole map, picked by id in run_disaster_event. Ragnarok
// scatters fire and monsters over many steps, the bomb works through every cell in a circle, the
// alarm turns the map's characters hostile and the blaggers appear beside the player. All but the
// alarm do nothing on the world map. The work is done directly on cell_data, cdata and the shared
// generation filters.
constexpr int disaster_burnt_tile = 37;
constexpr int disaster_bomb_radius = 31;

bool disaster_on_world_map()
{
    return map_data.type == 1;
}

bool disaster_on_map(std::int64_t x, std::int64_t y)
{
    // Takes 64-bit coordinates, so callers can test a position before narrowing it.
    return x >= 0 && y >= 0 && x < map_data.width && y < map_data.height;
}

// A tile that blocks movement; a chip the atlas does not know blocks
// nothing.
bool disaster_blocks(int x, int y)
{
    try
    {
        return (chip_data.for_cell(x, y).effect & 4) != 0;
    }
    catch (const std::out_of_range&)
    {
        return false;
    }
}

void disaster_lay_fire(int x, int y, int owner)
{
    mef_add(x, y, 5, 24, rnd(15) + 20, 50, owner, 0, 0, 0);
}

void disaster_ragnarok(int slot)
{
    // The slot comes from the event's parameter and indexes cdata below, so it is checked before
    // use.
    if (disaster_on_world_map() || slot < 0 || slot >= CData::max_chara)
        return;
    // Set before the environmental sound is started, so that the sound follows the new weather.
    game_data.weather = 1;
    sound_play_environmental();
    seams::print_message(i18n::s.get("core.event.ragnarok"));
    msg_halt();
    RagnarokAnimation{}.play();
    const int w = map_data.width;
    const int h = map_data.height;
    // rnd needs a positive bound, so an empty map ends here, after the message and animation.
    if (w <= 0 || h <= 0)
        return;
    // Each step burns two random tiles, lays one fire and burns the items under it. A monster is
    // tried on every fourth step, 50 in all, and the screen is redrawn on every seventh.
    for (int step = 0; step < 200; ++step)
    {
        for (int i = 0; i < 2; ++i)
        {
            const int x = rnd(w);
            const int y = rnd(h);
            cell_data.at(x, y).chip = disaster_burnt_tile;
        }
        int x = rnd(inf_screenw) + scx;
        int y = rnd(inf_screenh) + scy;
        // Fire is aimed at the visible part of the map so the player sees it. A target off the
        // map, or one in five of the others, is rolled again over the whole map, which also
        // guarantees a valid cell below.
        if (!disaster_on_map(x, y) || one_in(5))
        {
            x = rnd(w);
            y = rnd(h);
        }
        disaster_lay_fire(x, y, slot);
        mapitem_fire(&cdata[slot], x, y);
        if (step % 4 == 0)
        {
            flt(100, calcfixlv(Quality::good));
            // One monster in four is filtered to giants, the others to dragons.
            fltnrace(0) = one_in(4) ? "core.giant" : "core.dragon";
            if (Character* monster = chara_create(-1, 0, x, y))
                monster->set_flag(CharaFlag::is_temporary);
        }
        if (step % 7 == 0)
        {
            update_screen();
            snd(one_in(7) ? "core.crush1" : "core.fire1");
            ui::platform().await(g_config.anime_wait);
        }
    }
}

void disaster_bomb(int x, int y)
{
    if (disaster_on_world_map())
        return;
    seams::print_message(i18n::s.get("core.event.bomb"), ColorIndex::red);
    msg_halt();
    play_bomb_animation(x, y);
    tlocx = x;
    tlocy = y;
    range_ = disaster_bomb_radius;
    ele = 59;

    // The square around the centre, clipped to the map; far-off centres
    // from a mod must not overflow.
    const std::int64_t cx = x;
    const std::int64_t cy = y;
    // A centre far outside the map leaves the lower bound above the upper one, and the loops do
    // not run.
    const std::int64_t x0 = std::max<std::int64_t>(cx - disaster_bomb_radius, 0);
    const std::int64_t x1 = std::min<std::int64_t>(cx + disaster_bomb_radius, map_data.width - 1);
    const std::int64_t y0 = std::max<std::int64_t>(cy - disaster_bomb_radius, 0);
    const std::int64_t y1 = std::min<std::int64_t>(cy + disaster_bomb_radius, map_data.height - 1);
    for (std::int64_t ty = y0; ty <= y1; ++ty)
    {
        for (std::int64_t tx = x0; tx <= x1; ++tx)
        {
            const auto dx = static_cast<double>(tx - cx);
            const auto dy = static_cast<double>(ty - cy);
            // The distance is cut to a whole number, so anything under 32 is inside: offset 31, 7
            // is about 31.8 and is hit, while 31, 8 is about 32.02 and is spared.
            if (static_cast<std::int64_t>(std::sqrt(dx * dx + dy * dy)) > disaster_bomb_radius)
                continue;
            const int ix = static_cast<int>(tx);
            const int iy = static_cast<int>(ty);
            auto& cell = cell_data.at(ix, iy);
            // Read before the chip is overwritten, since the answer depends on the cell's tile.
            const bool blocking = disaster_blocks(ix, iy);
            // Blocking tiles always burn and always catch fire. Open ones burn three times in four
            // and catch fire one time in ten.
            if (blocking || rnd(4) != 0)
                cell.chip = disaster_burnt_tile;
            if (blocking || one_in(10))
                disaster_lay_fire(ix, iy, 0);
            // The cell stores the character's slot plus one, so that 0 can mean nobody; the one is
            // taken off again for cdata.
            if (cell.chara_plus_one != 0)
            {
                dmg = 1000;
                damage_hp(cdata[cell.chara_plus_one - 1], 1000, -17, 0, 0);
            }
            mapitem_fire(&cdata.player(), ix, iy);
        }
    }
    // Moves the quest from 1 to 2 only for a bomb centred on this exact cell of map 15; a second
    // bomb there finds 2 and changes nothing.
    if (x == 33 && y == 16 && game_data.current_map == 15 && game_data.red_blossom_in_zizive == 1)
    {
        game_data.red_blossom_in_zizive = 2;
        quest_update_journal_msg();
    }
    // In a town or guild the change is -80 with trait 162 at 0 and -20 at 1, and it turns into a
    // gain of 40 at 2. Elsewhere it is a flat -10.
    modify_karma(cdata.player(), map_is_town_or_guild() ? trait(162) * 60 - 80 : -10);
    net_send_news("bomb", mapname(game_data.current_map));
}

void disaster_alarm(int member)
{
    // Any parameter other than 0 silences the alarm.
    if (member != 0)
        return;
    seams::print_message(i18n::s.get("core.event.alarm"), ColorIndex::red);
    // Starts at slot 57, so characters in lower slots keep their relationship and target.
    for (int slot = 57; slot < CData::max_chara; ++slot)
    {
        auto& c = cdata[slot];
        if (c.state() != Character::State::alive)
            continue;
        c.relationship = -3;
        c.enemy_id = 0;
        c.hate = 250;
    }
}

void disaster_blaggers()
{
    if (disaster_on_world_map())
        return;
    seams::print_message(i18n::s.get("core.event.blaggers"));
    const auto& pc = cdata.player();
    for (int i = 0; i < 3; ++i)
    {
        // The filters and the level are set again for each of the three, so every one is created
        // from the same settings at the player's level.
        flt();
        initlv = pc.level;
        chara_create(-1, 215, pc.position.x, pc.position.y);
    }
}

} // namespace



// Returns whether the id belongs to this group, not whether anything happened: a bomb on the world
// map still returns true. False leaves the event to the caller.
bool run_disaster_event(int id, int param1, int param2)
{
    switch (id)
    {
    case DeferredEventId::ragnarok: disaster_ragnarok(param1); return true;
    case DeferredEventId::bomb: disaster_bomb(param1, param2); return true;
    case DeferredEventId::alarm: disaster_alarm(param1); return true;
    case DeferredEventId::blaggers: disaster_blaggers(); return true;
    default: return false;
    }
}

} // namespace quarn
