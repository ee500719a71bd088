/*
 * Builds the guild halls and quest floors that lie below the towns. The instance and level
 * together pick a builder, which loads the map file, writes the header over it, then places the
 * player and the inhabitants or quest targets. The builders work on the shared map, game and
 * character state, so their steps depend on order: the file comes before anything put on the map,
 * and an entrance kind before the player's placement.
 */
#include <string>
#include <vector>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/quest/quest.hpp"
#include "game/town/town_maps.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn::town
{

namespace
{

// The header of a floor below a town, as its map file leaves it to be
// filled: the header holds indoors as 1 (2 outdoors) and its regeneration
// and persistence flags inverted.
struct FloorHeader
{
    const char* file;
    MapType type;
    int crowd;
    int bgm;
    int indoors_flag;
    int regeneration_disabled;
    const char* name_key;
};

// How the player arrives (the map entry's entrance kinds).
enum class FloorEntrance
{
    stair_up = 1,
    center = 4,
    specified = 7,
    south = 8,
};

constexpr int quest_floor_music = 61;
constexpr int guild_music = 79;

// The header fields and the name are written after the file is loaded, so the values given here
// are the ones that remain. The tileset is reset before the load.
void open_floor(const FloorHeader& header)
{
    map_data.tileset = 0;
    map_initcustom(header.file);
    map_data.type = static_cast<int>(header.type);
    map_data.max_crowd_density = header.crowd;
    map_data.bgm = header.bgm;
    map_data.indoors_flag = header.indoors_flag;
    map_data.regeneration_disabled = header.regeneration_disabled;
    mdatan(0) = i18n::s.get(header.name_key);
}

// The fixed rows go first so that they get their cells before the `count` extra members, who are
// scattered at random and could otherwise be standing there.
void create_floor_rows(const std::vector<Row>& rows, int legacy_id, int count)
{
    for (const auto& row : rows)
        create_row(row);
    for (int i = 0; i < count; ++i)
        create_row({legacy_id, random_cell, 0});
}

void place_player_by(FloorEntrance entrance)
{
    // Has to be set before the placement call, which takes no argument and so can learn the
    // entrance only from shared state.
    game_data.entrance_type = static_cast<int>(entrance);
    map_placeplayer();
}

// Rozare's quest floors: the mine, the robbers' hideout and the test site.
void build_rozare_floor(const char* file, const char* name_key)
{
    // Leaves the player to the caller, because the test site needs a start cell of its own while
    // the other two use the plain placement.
    open_floor({file, MapType::dungeon, 0, quest_floor_music, 1, 1, name_key});
    quest_place_target();
}

void build_fighters_guild()
{
    // The guild halls pass 0 for `regeneration_disabled` and a crowd limit of 25; the quest floors
    // pass 1 and 0, so they neither regenerate nor allow a crowd.
    open_floor({"fighterguild", MapType::guild, 25, guild_music, 1, 0,
        "core.map.unique.fighters_guild.name"});
    map_placeplayer();
    // A row reads as kind, cell, role, shop rank and title: the last one puts kind 1 at (29, 15)
    // with role 1001, rank 12 and an armor title. After the rows come 16 members of kind 295 at
    // random cells.
    create_floor_rows(
        {
            {291, 27, 4, 3},
            {74, 28, 10, 12},
            {40, 15, 10, 7, -1, Title::trainer},
            {41, 14, 18, 5},
            {1, 29, 15, 1001, 12, Title::armor},
        },
        295, 16);
}

// The doom ground: the player stands in the middle with ten soldiers of
// the town at the side, who stay friendly on arrival.
void build_doom_ground()
{
    open_floor({"sqkamikaze", MapType::dungeon, 0, quest_floor_music, 2, 1,
        "core.map.unique.doom_ground.name"});
    map_data.is_persistent = 0;
    // Starts the count afresh, so time from an earlier attempt doesn't carry over.
    game_data.duration_of_kamikaze_attack = 0;
    // The player must be placed before the loop, since the soldiers are created at the player's
    // position.
    place_player_by(FloorEntrance::center);
    for (int i = 0; i < 10; ++i)
    {
        const auto& pc = cdata.player();
        if (auto* ally = chara_create(-1, 204, pc.position.x, pc.position.y))
        {
            ally->relationship = 10;
            ally->original_relationship = 10;
        }
    }
    noaggrorefresh = 1;
}

void build_cat_mansion()
{
    open_floor({"sqcat", MapType::dungeon, 0, quest_floor_music, 1, 1,
        "core.map.unique.cat_mansion.name"});
    quest_place_target();
    map_placeplayer();
}

// The battle field of Dovav's war: thirty soldiers gather at (11, 16) on the
// player's side, each with one of the enemy's targets for a foe. A map
// without targets leaves the soldiers without one.
void build_battle_field()
{
    open_floor({"sqwar", MapType::dungeon, 0, quest_floor_music, 2, 1,
        "core.map.unique.battle_field.name"});
    map_data.is_persistent = 0;
    // The targets have to exist before the scan below, which finds them by their flag.
    quest_place_target();
    place_player_by(FloorEntrance::south);

    // Collects the slots of the living quest targets into the first column of `list`. The scan
    // starts at the first map-local slot, so the player's own party is never listed.
    listmax = 0;
    for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
    {
        const auto& c = cdata[slot];
        if (c.state() == Character::State::alive && c.flag(CharaFlag::is_quest_target))
        {
            list(0, static_cast<std::size_t>(listmax)) = slot;
            ++listmax;
        }
    }
    for (int n = 0; n < 30; ++n)
    {
        // Clears the creation filter for each soldier, so that no earlier setting narrows the
        // choice.
        flt();
        // Numbers 0 to 22 make 23 soldiers of kind 233, and 23 to 29 make seven of kind 235.
        auto* soldier = chara_create(-1, n <= 22 ? 233 : 235, 11, 16);
        if (!soldier)
            continue;
        // Set before the test for an empty list, so that soldiers without a foe are allies all the
        // same.
        soldier->relationship = 10;
        soldier->original_relationship = 10;
        soldier->hate = 100;
        if (listmax == 0)
            continue;
        // Reached only with at least one target listed, so the draw never gets a range of 0.
        const int target = list(0, static_cast<std::size_t>(rnd(listmax)));
        p(0) = target;
        soldier->enemy_id = target;
        cdata[target].hate = 100;
        // Several soldiers may draw the same target, which then faces the last of them: if slots
        // 90 and 95 both draw slot 70, slot 70 ends with 95 as its enemy.
        cdata[target].enemy_id = soldier->index;
    }
    noaggrorefresh = 1;
}

void build_thieves_guild()
{
    open_floor({"thiefguild", MapType::guild, 25, guild_music, 1, 0,
        "core.map.unique.thieves_guild.name"});
    map_placeplayer();
    create_floor_rows(
        {
            {292, 21, 9, 3},
            {40, 3, 6, 7, -1, Title::trainer},
            {41, 3, 12, 5},
            {1, 5, 18, 1007, 10, Title::black},
            {1, 27, 13, 1007, 10, Title::black},
            {1, 21, 19, 1021, 10, Title::key, "core.chara.job.fence"},
        },
        293, 16);
}

void build_mages_guild()
{
    open_floor({"mageguild", MapType::guild, 25, guild_music, 1, 0,
        "core.map.unique.mages_guild.name"});
    map_placeplayer();
    // Three rows share kind 41 at this end of the guild's list and elsewhere differ by role alone:
    // 1020 writes spells, 1004 sells magic and 5 is no shop title at all.
    create_floor_rows(
        {
            {288, 24, 3, 3},
            {41, 27, 8, 1020, -1, Title::key, "core.chara.job.spell_writer"},
            {41, 22, 8, 1004, 11, Title::magic},
            {74, 3, 9, 12},
            {40, 12, 6, 7, -1, Title::trainer},
            {41, 3, 3, 5},
        },
        289, 16);
}

void build_sewer()
{
    open_floor({"sqSewer", MapType::dungeon, 0, quest_floor_music, 1, 1,
        "core.map.unique.the_sewer.name"});
    quest_place_target();
    place_player_by(FloorEntrance::stair_up);
}

} // namespace

bool build_town_floor(int instance, int level)
{
    // Joins both numbers into one key: instance 12 at level 4 gives 12004, the battle field. Keys
    // stay distinct as long as levels are below 1000. The story stairs of the towns lead to these
    // levels, so Rozare's stair to level 4 arrives at 5004.
    switch (instance * 1000 + level)
    {
    case 5003:
        build_rozare_floor("puti", "core.map.unique.the_mine.name");
        map_placeplayer();
        return true;
    case 5004:
        build_rozare_floor("sqRogue", "core.map.unique.robbers_hideout.name");
        map_placeplayer();
        return true;
    case 5005:
        build_rozare_floor("sqNightmare", "core.map.unique.test_site.name");
        // The start cell must be stored before the placement with the `specified` entrance; set
        // afterwards, it would come too late.
        mapstartx = 6;
        mapstarty = 27;
        place_player_by(FloorEntrance::specified);
        return true;
    case 11003: build_fighters_guild(); return true;
    case 11025: build_doom_ground(); return true;
    case 12003: build_cat_mansion(); return true;
    case 12004: build_battle_field(); return true;
    case 14003: build_thieves_guild(); return true;
    case 36003: build_mages_guild(); return true;
    case 36020: build_sewer(); return true;
    default: return false;
    }
}

} // namespace quarn::town
