// Mining walls, digging holes and searching material spots.

#include "app/random.hpp"
#include "database/map_chip.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/pools.hpp"
#include "game/command/command.hpp"
#include "game/command/map_commands.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/gather/gather.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_services.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Runs the mining, digging and searching activities. A call with activity type 0 only sets the
// type and the turn count; later calls do one turn of work. A nonzero rowactre(0) sends that work
// to search_material_spot, which uses the player's own cell, while zero means a wall or plain
// ground. For a wall, do_dig_after_sp_check stores where finds go, spot_mining_or_wall rolls for
// the break, and spot_break_wall leaves the kind of find in rtval(0) for spot_put_wall_find.
constexpr int mining_turns = 40;
constexpr int digging_turns = 20;
constexpr int searching_turns = 40;
constexpr int chip_kind_hard_wall = 6;
constexpr int feat_hidden_path = 22;
constexpr int tutorial_area = 7;
constexpr int area_without_finds = 30;
constexpr int gold_pieces = 54;
constexpr int platinum_coin = 55;
constexpr int small_coin = 622;
constexpr int treasure_map = 621;
constexpr int tutorial_find = 208;
constexpr int find_category = 77000;

// Where the finds of a wall broken by the dig command are put.
int digx = 0;
int digy = 0;
// Turns spent on the current wall.
int countdig = 0;

// Tests the cell in the shared refx and refy, which must already point at the wall being dug. A
// cell without a chip counts as not hard.
bool spot_is_hard_wall()
{
    const auto* chip = cell_chip_or_null(refx, refy);
    return chip && chip->kind == chip_kind_hard_wall;
}

// True only while the tutorial is at stage 2. spot_put_wall_find moves it to 3, so the special
// wall works once.
bool spot_tutorial_wall()
{
    return game_data.tutorial == 2 && game_data.current_map == tutorial_area;
}

void spot_say(const std::string& text)
{
    seams::print_message(text);
}

// The spot kind of a plain search by the map's type.
int spot_kind_of_map()
{
    // No material row lists kind 11, so there a search finds only materials marked as found
    // anywhere. On a type 1 map the tiles 4 to 12 give kind 10 instead.
    switch (map_data.type)
    {
    case 20: return 9;
    case 22: return 10;
    case 21:
    case 23: return 12;
    case 1: return game_data.stood_world_map_tile >= 4 && game_data.stood_world_map_tile <= 12 ? 10 : 11;
    default: return 11;
    }
}

void spot_put_wall_find()
{
    // The tutorial find comes before the test of rtval(0), so it appears whatever was rolled.
    if (spot_tutorial_wall())
    {
        flt(0, 0);
        if (auto item = itemcreate_map_inv(tutorial_find, digx, digy, 0))
            item->curse_state = CurseState::cursed;
        spot_say(i18n::s.get("core.activity.dig_mining.finish.find"));
        game_data.tutorial = 3;
        return;
    }
    // From here rtval(0) is gold_pieces for gold or -1 for a random item from find_category.
    if (rtval(0) == 0 || game_data.current_map == area_without_finds)
        return;
    if (rtval(0) == gold_pieces)
    {
        flt(0, 0);
        itemcreate_map_inv(gold_pieces, digx, digy, 0);
    }
    else
    {
        flt(calcobjlv(game_data.current_dungeon_level), calcfixlv(Quality::good));
        flttypemajor = find_category;
        itemcreate_map_inv(0, digx, digy, 0);
    }
    spot_say(i18n::s.get("core.activity.dig_mining.finish.find"));
}

void spot_break_wall(Character& c)
{
    // The second roll overrides the first. That makes 1 in 8 a random item, 7 in 40 gold and the
    // remaining 70 percent nothing.
    rtval(0) = 0;
    if (rnd(5) == 0)
        rtval(0) = gold_pieces;
    if (rnd(8) == 0)
        rtval(0) = -1;
    // cell_featread loads the cell's feature into feat, so it must run before feat(1) is tested.
    if (cell_data.at(refx, refy).feat_word != 0)
    {
        cell_featread(refx, refy);
        if (feat(1) == feat_hidden_path)
            discover_hidden_path();
    }
    // The wall at refx and refy becomes tunnel floor, while the find is put at digx and digy.
    cell_data.at(refx, refy).chip = tile_tunnel(0);
    spillfrag(refx, refy, 2);
    snd("core.crush1");
    BreakingAnimation{Position{refx, refy}}.play();
    spot_say(i18n::s.get("core.activity.dig_mining.finish.wall"));
    spot_put_wall_find();
    chara_gain_exp_digging(c);
    activity_finish(c);
}

// The treasure of the first treasure map that points at the player's cell.
void spot_dig_up_treasure(const Character& player)
{
    for (const auto& map : g_inv.pc())
    {
        // A map counts only if its stack is not empty and its param1 is set; param1 and param2 are
        // the column and row it points to.
        if (map->number <= 0 || static_cast<int>(map->id) != treasure_map || map->param1 == 0)
            continue;
        if (map->param1 != player.position.x || map->param2 != player.position.y)
            continue;
        snd("core.chest1");
        seams::print_message(i18n::s.get("core.activity.dig_spot.something_is_there"), ColorIndex::orange);
        msg_halt();
        snd("core.ding2");
        const auto at = player.position;
        flt(0, 0);
        // The hoard holds 2 to 4 small coins, 1 to 3 platinum coins and 2000 to 11999 gold pieces,
        // followed by four chest items.
        itemcreate_map_inv(small_coin, at, rnd(3) + 2);
        flt(0, 0);
        itemcreate_map_inv(platinum_coin, at, rnd(3) + 1);
        flt(0, 0);
        itemcreate_map_inv(gold_pieces, at, rnd(10000) + 2000);
        for (int k = 0; k < 4; ++k)
        {
            flt(calcobjlv(player.level + 10), calcfixlv(Quality::good));
            // Only the first of the four items is raised to godly quality; the others use the
            // quality passed to flt.
            flttypemajor = choice(fsetchest.vector());
            if (k == 0)
                fixlv = static_cast<int>(Quality::godly);
            itemcreate_map_inv(0, at, 0);
        }
        spot_say(i18n::s.get("core.common.something_is_put_on_the_ground"));
        save_set_autosave();
        // One map is used up and the function returns at once, so the loop does not go on over a
        // changed inventory. A second map for the same cell stays for another dig.
        map->modify_number(-1);
        return;
    }
}

} // namespace



TurnResult do_dig_after_sp_check(Character& c)
{
    // Only stamina below zero refuses the dig; at exactly 0 it still starts.
    if (c.sp < 0)
    {
        spot_say(i18n::s.get("core.action.dig.too_exhausted"));
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    // Marks the work as a wall, not a material spot. digx and digy must be set here because the
    // find is placed many turns later.
    rowactre(0) = 0;
    digx = tlocx;
    digy = tlocy;
    spot_mining_or_wall(c);
    return TurnResult::turn_end;
}



void spot_mining_or_wall(Character& c)
{
    if (c.activity.type == 0)
    {
        c.activity.type = ActivityKind::mine;
        c.activity.turns = mining_turns;
        spot_say(i18n::s.get(
            rowactre(0) != 0 ? "core.activity.dig_mining.start.spot" : "core.activity.dig_mining.start.wall"));
        // A material spot is worked where the player stands: the dig
        // target is then left over from an earlier dig and says nothing.
        if (rowactre(0) == 0 && spot_is_hard_wall())
            spot_say(i18n::s.get("core.activity.dig_mining.start.hard"));
        countdig = 0;
        racount = 0;
        return;
    }
    if (rowactre(0) != 0)
    {
        search_material_spot();
        return;
    }
    // The turns ran out before the wall broke. This routine only reads the counter and does not
    // lower it.
    if (c.activity.turns < 1)
    {
        spot_say(i18n::s.get("core.activity.dig_mining.fail"));
        activity_finish(c);
        return;
    }
    // One turn in five costs a point of stamina.
    if (rnd(5) == 0)
        damage_sp(c, 1);
    ++countdig;
    const int digging = c.skills.level(163);
    const int strength = c.skills.level(10);
    const bool hard = spot_is_hard_wall();
    // With digging 20 and strength 20 the roll must be below 220. That is about 15 percent a turn
    // out of 1500 for a plain wall, but under 2 percent out of 12000 for a hard one.
    const int n = hard ? 12000 : 1500;
    const int t = hard ? 30 : 20;
    const int r = rnd(n);
    // The number of turns that must pass before a break is possible. Digging 20 gives 20 - 10 =
    // 10, so a plain wall can break from turn 11 and a hard one from turn 21. Digging 40 removes
    // the wait for plain walls and 60 for hard ones. A tutorial wall skips both tests.
    const int p = t - digging / 2;
    const bool breaks = (r < 10 * digging + strength && (p <= 0 || countdig > p)) || spot_tutorial_wall();
    if (!breaks)
    {
        if (c.turns % 5 == 0)
            seams::print_message(i18n::s.get("core.activity.dig_spot.sound"), ColorIndex::blue);
        return;
    }
    spot_break_wall(c);
}



void spot_digging(Character& c)
{
    if (c.activity.type == 0)
    {
        c.activity.type = ActivityKind::dig;
        c.activity.turns = digging_turns;
        spot_say(i18n::s.get(
            rowactre(0) != 0 ? "core.activity.dig_spot.start.other" : "core.activity.dig_spot.start.global"));
        racount = 0;
        return;
    }
    if (rowactre(0) != 0)
    {
        search_material_spot();
        return;
    }
    // Unlike mining there is no roll: the dig succeeds once the turn count has run down, and until
    // then only the sound message appears.
    if (c.activity.turns >= 1)
    {
        if (c.turns % 5 == 0)
            seams::print_message(i18n::s.get("core.activity.dig_spot.sound"), ColorIndex::blue);
        return;
    }
    spot_say(i18n::s.get("core.activity.dig_spot.finish"));
    // Treasure is looked for only on maps of type 1, and always at the player's cell.
    if (map_data.type == 1)
        spot_dig_up_treasure(cdata.player());
    spillfrag(refx, refy, 1);
    activity_finish(c);
}



void spot_material(Character& c)
{
    if (c.activity.type == 0)
    {
        c.activity.type = ActivityKind::search_material;
        c.activity.turns = searching_turns;
        spot_say(i18n::s.get("core.activity.material.start"));
        racount = 0;
        return;
    }
    // The turn count is not tested here. search_material_spot ends the work when the spot runs
    // dry; without a material spot it ends on the first working turn.
    if (rowactre(0) != 0)
        search_material_spot();
    else
        activity_finish(c);
}



// One turn of work at a material spot, shared by the three activities. It first settles the level
// and spot kind, then may give a material, and last rolls whether the spot is used up. Outside the
// map, or on a cell without a feature of kind 24 to 28, it does nothing.
void search_material_spot()
{
    auto& player = cdata.player();
    const int px = player.position.x;
    const int py = player.position.y;
    if (px < 0 || py < 0 || px >= cell_data.width() || py >= cell_data.height())
        return;
    auto& cell = cell_data.at(px, py);
    if (cell.feat_word == 0)
        return;
    cell_featread(px, py);
    const int spot_feat = feat(1);
    if (spot_feat < 24 || spot_feat > 28)
        return;

    int level = game_data.current_dungeon_level;
    atxspot = spot_kind_of_map();
    if (map_data.type == 1)
    {
        // On this map type the level comes from the player: level 80 gives 40 to 49. The part
        // above 30 is then rolled twice, so for 45 a first roll of 12 out of the extra 15 leaves a
        // level between 30 and 42.
        level = player.level / 2 + rnd(10);
        if (level > 30)
        {
            const int c = rnd_capped(level - 30);
            level = 30 + (c >= 1 ? rnd(c + 1) : 0);
        }
    }
    // The feature overrides the kind chosen by map type, except for 24, which keeps it. Kind 27
    // also raises the level by a third of skill 161.
    switch (spot_feat)
    {
    case 25: atxspot = 14; break;
    case 26: atxspot = 13; break;
    case 27:
        atxspot = 16;
        level += player.skills.level(161) / 3;
        break;
    case 28: atxspot = 15; break;
    default: break;
    }

    // Only about one turn in seven tries for a material, but the roll for using up the spot below
    // runs every turn.
    if (rnd(7) == 0)
    {
        struct GatherCheck
        {
            int spot;
            int skill;
            int experience;
            int verb;
            const char* failure;
        };
        // Kinds missing from this list need no skill and keep the verb code 5.
        static constexpr GatherCheck checks[] = {
            {14, 163, 40, 1, "core.activity.material.digging.fails"},
            {13, 185, 40, 2, "core.activity.material.fishing.fails"},
            {15, 180, 30, 3, "core.activity.material.searching.fails"},
        };
        int verb = 5;
        bool found = true;
        for (const auto& check : checks)
        {
            if (check.spot != atxspot)
                continue;
            // At level 10 the roll is at most 20, and the skill must reach it. Even then one try
            // in ten fails, and only a success earns experience.
            const int r = rnd_capped(2 * level + 1);
            if (player.skills.level(check.skill) >= r && rnd(10) != 0)
            {
                verb = check.verb;
                chara_gain_skill_exp(player, check.skill, check.experience);
            }
            else
            {
                spot_say(i18n::s.get(check.failure));
                found = false;
            }
            break;
        }
        if (found)
            matgetmain(random_material(level, 0), 1, verb);
    }

    // The spot is used up with a chance of 1 in 50 plus 20 per point of trait 159: 1 in 70 at 1, 1
    // in 10 at -2. At -3 the sum is below 2, so the spot goes at once and rnd is not called.
    const int t = 20 * trait(159);
    if (t + 50 < 2 || rnd(t + 50) == 0)
    {
        const char* key = spot_feat == 26 ? "core.activity.material.fishing.no_more"
            : spot_feat == 25             ? "core.activity.material.digging.no_more"
            : spot_feat == 28             ? "core.activity.material.harvesting.no_more"
                                          : "core.activity.material.searching.no_more";
        spot_say(i18n::s.get(key));
        activity_finish(player);
        // Clearing the feature is what stops later searches on this cell.
        cell.feat_word = 0;
    }
}

} // namespace quarn
