// Use functions that set something up where the player stands or change
// the world around: the shelter, the mine, the bomb, the gem stone that
// grows plants, the chair, and the statue that turns the weather.

#include "app/random.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/economy/economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/use_functions_internal.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/mef/mef.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

namespace
{

constexpr int places_world_map = 1;
constexpr int places_random_dungeon = 8;
constexpr int places_pull_hatch_activity = 102;
constexpr int places_construct_activity = 101;
constexpr int places_mine_feat = 14;
constexpr int places_plant_feat = 29;
constexpr int places_nuke_mef = 7;
constexpr int places_nuke_image = 632;

// Only the answer 1 counts as yes. Whatever else `yes_no` returns is a no, and both callers then
// leave through `refused()` before anything has been changed or used up.
bool places_yes_no()
{
    return yes_no() == 1;
}

} // namespace



namespace usefn
{

// One item covers two uses. With `own_state` 3 it starts the pull-hatch activity; in any other
// state it tries to start construction. Either way the activity's number goes into
// `activity_about_to_start` before `activity_others` is called with the shelter, so those two
// lines must keep their order.
TurnResult shelter(const ItemRef& shelter)
{
    auto& player = cdata.player();
    if (shelter->own_state == 3)
    {
        const auto& area = area_data[game_data.current_map];
        // The question needs all three conditions: a random dungeon, its deepest level, and a
        // `has_been_conquered` other than -1. On level 4 of a dungeon whose `deepest_level` is 5
        // the hatch is pulled without asking.
        if (area.id == places_random_dungeon && game_data.current_dungeon_level == area.deepest_level &&
            area.has_been_conquered != -1)
        {
            say(i18n::s.get("core.action.use.shelter.during_quest"));
            if (!places_yes_no())
                return refused();
        }
        game_data.activity_about_to_start = places_pull_hatch_activity;
        activity_others(player, OptionalItemRef{shelter});
        return spent();
    }
    // The map's ban on building is tested only here, after the branch for state 3, so it never
    // stops the pull-hatch activity.
    if (!map_prevents_building_shelter())
    {
        game_data.activity_about_to_start = places_construct_activity;
        activity_others(player, OptionalItemRef{shelter});
        return TurnResult::turn_end;
    }
    // Map 2 has a message of its own; every other map that prevents building shares the second
    // one.
    say(i18n::s.get(
        game_data.current_map == 2 ? "core.action.use.shelter.only_in_world_map"
                                   : "core.action.use.shelter.cannot_build_it_here"));
    return refused();
}

TurnResult mine(const ItemRef& mine)
{
    const auto& player = cdata.player();
    // The shared `x(0)` and `y(0)` are written before the checks, so even a refused use leaves the
    // player's position in them.
    x(0) = player.position.x;
    y(0) = player.position.y;
    if (map_data.type == places_world_map)
    {
        say(i18n::s.get("core.action.use.mine.cannot_use_here"));
        return refused();
    }
    // A nonzero word means the cell already holds a feature, which the `cell_featset` below would
    // replace. This exit and the one for the world map come before `modify_number`, so no mine is
    // lost.
    if (cell_data.at(player.position.x, player.position.y).feat_word != 0)
    {
        say(i18n::s.get("core.action.use.mine.cannot_place_here"));
        return TurnResult::pc_turn_no_advance;
    }
    mine->modify_number(-1);
    // The four values after the position are in the order of `feat(0)` to `feat(3)`, as the gem
    // stone below uses them: 0, then the kind 14, then 7, and last the index of the player who
    // laid it.
    cell_featset(player.position.x, player.position.y, 0, places_mine_feat, 7, player.index);
    say(i18n::s.get("core.action.use.mine.you_set_up"));
    snd("core.build1");
    return spent();
}

TurnResult nuke(const ItemRef& bomb)
{
    const auto& player = cdata.player();
    if (map_data.type == places_world_map)
    {
        say(i18n::s.get("core.action.use.nuke.cannot_place_here"));
        return refused();
    }
    // Asks only while the quest stage is 1 and the player is off the cell (33, 16). At (33, 15)
    // one coordinate differs, which is enough for the question; at (33, 16) the bomb is set
    // without it.
    if ((player.position.x != 33 || player.position.y != 16) && game_data.nuke_quest_stage == 1)
    {
        say(i18n::s.get("core.action.use.nuke.not_quest_goal"));
        if (!places_yes_no())
            return refused();
    }
    // The bomb leaves the stack only after both ways out have been passed, so answering no keeps
    // it.
    bomb->modify_number(-1);
    say(i18n::s.get("core.action.use.nuke.set_up"));
    snd("core.build1");
    // The bomb's effect: type 7 for ten turns, the player's.
    mef_add(player.position.x, player.position.y, places_nuke_mef, places_nuke_image, 10, 100, 0, 0, 0, 0);
    return spent();
}

// Works on the shared `feat` values: they are read from the player's cell, the stage in `feat(0)`
// is changed, and the whole set is written back. Stages are offsets from `tile_plant`: +2 counts
// as grown, +3 is revived, and the others move up by one, so +1 becomes +2. The turn is spent even
// when nothing can grow.
TurnResult gem_stone_of_vavazera()
{
    const auto& player = cdata.player();
    const int px = player.position.x;
    const int py = player.position.y;
    cell_featread(px, py);
    if (feat(1) != places_plant_feat)
    {
        say(i18n::s.get("core.action.use.gem_stone.vavazera.no_plant"));
        return spent();
    }
    if (feat(0) == tile_plant + 2)
    {
        say(i18n::s.get("core.action.use.gem_stone.vavazera.already_grown"));
        return spent();
    }
    if (feat(0) == tile_plant + 3)
    {
        // A plant at +3 is set back to +1 before `try_to_grow_plant` runs. What `feat` holds after
        // that call is what the `cell_featset` below stores.
        feat(0) = tile_plant + 1;
        try_to_grow_plant(0);
        say(i18n::s.get("core.action.use.gem_stone.vavazera.revives"));
    }
    else
    {
        ++feat(0);
        say(i18n::s.get("core.action.use.gem_stone.vavazera.grows"));
    }
    cell_featset(px, py, feat(0), feat(1), feat(2), feat(3));
    animation(8, player);
    return spent();
}

TurnResult statue_of_vozev(const ItemRef& statue)
{
    say(i18n::s.get("core.action.use.statue.activate", statue));
    snd("core.pray1");
    // Weather 1 cannot be turned away by the statue, yet the turn is spent. The rolls below never
    // produce 1 either.
    if (game_data.weather == 1)
    {
        say(i18n::s.get("core.action.use.statue.vozev.during_etherwind"), ColorIndex::orange);
        return spent();
    }
    // Remembers the starting weather in the shared `p(0)`; the loop and the fallback after it both
    // compare against this value.
    p(0) = game_data.weather;
    // Each pass has a chance of about one in four to hit the weather it
    // started with; a thousand passes are far beyond any real run.
    for (int pass = 0; pass < 1000 && game_data.weather == p(0); ++pass)
    {
        // The four rolls are independent and run in order, so a later hit overrides an earlier
        // one: if the first and the last both succeed in one pass, the weather ends as 2, not 0.
        if (rnd(10) == 0)
            game_data.weather = 0;
        if (rnd(10) == 0)
            game_data.weather = 3;
        if (rnd(15) == 0)
            game_data.weather = 4;
        if (rnd(20) == 0)
            game_data.weather = 2;
    }
    // Reached with the old weather only when the passes ran out. Picking 3 for a start of 0, and 0
    // for any other start, guarantees a change before the message announces one.
    if (game_data.weather == p(0))
        game_data.weather = p(0) == 0 ? 3 : 0;
    say(i18n::s.get("core.action.use.statue.vozev.normal"), ColorIndex::orange);
    say(i18n::s.get("core.action.weather.changes"));
    sound_play_environmental();
    return spent();
}

// The chair's role is kept in `param1`: 0 free, 1 the player's, 2 a guest's. The menu leaves out
// the role the chair already has. Each entry carries a fixed value, so the switch does not depend
// on the row: with `param1` 1 the entries are 0, 2 and 3.
TurnResult chair(const ItemRef& chair)
{
    if (!item_is_on_ground(chair))
    {
        say(i18n::s.get("core.action.use.chair.needs_place_on_ground"));
        return refused();
    }
    say(i18n::s.get("core.action.use.chair.you_sit_on", chair));
    std::vector<std::pair<std::string, int>> entries{{"relax", 0}};
    if (chair->param1 != 1)
        entries.emplace_back("my_chair", 1);
    if (chair->param1 != 2)
        entries.emplace_back("guest_chair", 2);
    if (chair->param1 != 0)
        entries.emplace_back("free_chair", 3);
    Prompt prompt("core.action.use.chair.choices");
    for (const auto& [text, value] : entries)
        prompt.append(text, snail::Key::none, value);
    const int chosen = prompt.query(promptx, prompty, 260);
    switch (chosen)
    {
    case 0: say(i18n::s.get("core.action.use.chair.relax")); break;
    case 1:
        say(i18n::s.get("core.action.use.chair.my_chair", chair));
        chair->param1 = 1;
        break;
    case 2:
        say(i18n::s.get("core.action.use.chair.guest_chair", chair));
        chair->param1 = 2;
        break;
    case 3:
        say(i18n::s.get("core.action.use.chair.free_chair", chair));
        // The menu value for a free chair is 3, because 0 is taken by relaxing, but the role is
        // stored as 0.
        chair->param1 = 0;
        break;
    // Any other result leaves the role as it was, and the turn is still spent.
    default: break;
    }
    return spent();
}

} // namespace usefn

} // namespace quarn
