/*
 * Builds the fixed towns and holds the helpers that create their people. A town loads its map and
 * places the player, collects a list of rows that varies with quest progress, creates a character
 * from each row, links the quests and last adds random creatures. Each row passes through
 * `create_row`, which clears the creation filter and applies only the fields the row sets. The
 * fixed rows come before the random creatures so that keepers get their cells first. Levels below
 * a town go to `build_town_floor`.
 */
#include "game/town/town_maps.hpp"

#include <vector>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"
#include "text/random_title.hpp"

namespace quarn
{

namespace town
{

namespace
{

constexpr int down_stairs_feat = 11;
// A story stair's sub-quest counter, its cell and the floor it leads to.
struct StoryStair
{
    // A counter of 0 means the sub-quest has not begun, and no stair is laid.
    int progress;
    int x;
    int y;
    int level;
};

// `key` is read only for the two keyed titles, so rows with other titles may leave it null.
// `Title::none` returns the name unchanged.
std::string titled(Title title, const char* key, const std::string& name)
{
    switch (title)
    {
    case Title::general: return sngeneral(name);
    case Title::inn: return sninn(name);
    case Title::goods: return sngoods(name);
    case Title::trade: return sntrade(name);
    case Title::black: return snblack(name);
    case Title::food: return snfood(name);
    case Title::armor: return snarmor(name);
    case Title::bakery: return snbakery(name);
    case Title::magic: return snmagic(name);
    case Title::trainer: return sntrainer(name);
    case Title::fish: return snfish(name);
    case Title::key: return i18n::s.get(key, name);
    case Title::plain_key: return i18n::s.get(key);
    case Title::none: break;
    }
    return name;
}

// Townspeople of the street: `count` rows of the two citizens in turn,
// the first one first.
void add_citizens(std::vector<Row>& rows, int count, int role = 4)
{
    // Eight citizens give four of kind 16 and four of kind 39. The random mark stands in x alone;
    // y is just filled with 0.
    for (int i = 0; i < count; ++i)
        rows.push_back({i % 2 == 0 ? 16 : 39, random_cell, 0, role});
}

void add_repeated(std::vector<Row>& rows, int legacy_id, int count, int role)
{
    for (int i = 0; i < count; ++i)
        rows.push_back({legacy_id, random_cell, 0, role});
}

void create_rows(const std::vector<Row>& rows)
{
    for (const auto& row : rows)
        create_row(row);
}

// The steps every town shares: the crowd limit before the map file, the
// file, the player's arrival and the story stair.
void open_town(int crowd, const char* file, const StoryStair* stair = nullptr)
{
    map_data.max_crowd_density = crowd;
    map_initcustom(file);
    map_placeplayer();
    map_data.is_user_map = 0;
    // Comes after the map file, since loading it would lay the cells anew over the stair. With
    // Rozare's counter at 0 nothing is laid; at any other value a stair at (48, 5) leads down to
    // level 4.
    if (stair && stair->progress != 0)
        cell_featset(stair->x, stair->y, tile_downstairs, down_stairs_feat, stair->level, 0);
}

void close_town(int population)
{
    // To be called once the rows exist: quest links are made with the keepers present, and the
    // random creatures take what cells are left.
    quest_on_map_initialize();
    populate_by_filter(population);
}

void build_rozare()
{
    // The counter is copied here, and `open_town` uses the pointer only during its call, so a
    // local object is enough.
    const StoryStair stair{game_data.thieves_hideout, 48, 5, 4};
    open_town(40, "rozare", &stair);
    std::vector<Row> rows{
        {28, 39, 3},
        {29, 42, 23, 3},
        {30, 24, 5, 3},
        {31, 40, 24, 3},
        {32, 40, 25, 3},
        {226, 30, 5, 3},
        {326, 42, 24, 3},
    };
    // Kind 225 lives here only while the counter stands at exactly 1000; a lower or higher value
    // leaves the row out.
    if (game_data.puppys_cave == 1000)
        rows.push_back({225, 31, 4, 3});
    // The bakery row shows the optional tail: role 1003, rank 9, no text key and image 138. Fields
    // that a row leaves out keep their -1 and change nothing.
    rows.insert(rows.end(), {
        {1, 47, 9, 1014, 5, Title::fish},
        {1, 14, 12, 1001, 12, Title::armor},
        {1, 39, 27, 1009, 12, Title::trade},
        {1, 10, 15, 1006, 10, Title::general},
        {41, 7, 26, 1004, 11, Title::magic},
        {1, 14, 25, 1005, 8, Title::inn},
        {1, 22, 26, 1003, 9, Title::bakery, nullptr, 138},
        {41, 28, 16, 5},
        {70, 38, 27, 9},
        {74, 6, 25, 12},
        {38, 10, 7, 6, -1, Title::key, "core.chara.job.of_rozare"},
        {40, 27, 16, 7, -1, Title::trainer},
        {69, 25, 16, 8},
    });
    add_citizens(rows, 8);
    // Four of kind 77 with role 14, at random cells; the fixed rows are already ahead of them in
    // the list.
    add_repeated(rows, 77, 4, 14);
    create_rows(rows);
    close_town(25);
}

void build_viror()
{
    open_town(40, "viror");
    std::vector<Row> rows{
        {223, 15, 18, 3},
        {243, 36, 27, 3},
        {279, 5, 26, 3},
        {297, 29, 3, 3},
        {320, 24, 21, 3},
        {320, 12, 26, 3},
        {320, 8, 11, 3},
        {326, 8, 14, 3},
        {1, 16, 17, 1009, 12, Title::trade},
        {1, 23, 7, 1001, 12, Title::armor},
        {1, 32, 14, 1006, 10, Title::general},
        {1, 22, 14, 1008, 10, Title::goods},
        {1, 16, 25, 1007, 10, Title::black},
        {1, 17, 28, 1002, 10, Title::food},
        {41, 22, 22, 1004, 11, Title::magic},
        {1, 35, 3, 1005, 8, Title::inn},
        {70, 15, 15, 9},
        {73, 26, 3, 10},
        {179, 25, 4, 11},
        {38, 8, 12, 6, -1, Title::key, "core.chara.job.of_port_viror"},
        {40, 16, 4, 7, -1, Title::trainer},
        {41, 14, 4, 5},
        {69, 17, 5, 8},
        {74, 27, 11, 12},
    };
    add_citizens(rows, 4);
    add_repeated(rows, 71, 4, 4);
    add_repeated(rows, 76, 5, 14);
    rows.push_back({72, 7, 6, 4});
    create_rows(rows);
    // Called directly instead of through `close_town`, because the creatures that follow are
    // created in another way.
    quest_on_map_initialize();
    // This town asks for any creature of the filter, whatever kind the
    // map's filter fixed.
    for (int i = 0; i < 20; ++i)
    {
        // Set again for each creature, as creating one may use up or change the filter's shared
        // state.
        map_set_chara_generation_filter();
        chara_create(-1, 0, random_cell, 0);
    }
}

void build_dovav()
{
    // Level 3 of this town is the cat mansion, so the stair's number must agree with the key 12003
    // in `build_town_floor`.
    const StoryStair stair{game_data.cat_house, 23, 22, 3};
    open_town(35, "dovav", &stair);
    std::vector<Row> rows{
        {224, 3, 17, 3},
        {227, 26, 11, 3},
        {231, 14, 20, 3},
        {1, 11, 5, 1006, 10, Title::general},
        {1, 25, 8, 1005, 8, Title::inn},
        {1, 7, 8, 1008, 8, Title::goods},
        {1, 14, 14, 1009, 12, Title::trade},
        {1, 35, 18, 22, -1, Title::key, "core.chara.job.horse_master"},
        {267, 33, 16, 3},
        {267, 37, 19, 3},
        {268, 34, 19, 3},
        {268, 38, 16, 3},
        {38, 3, 4, 6, -1, Title::key, "core.chara.job.of_dovav"},
        {40, 20, 14, 7, -1, Title::trainer},
        {41, 24, 16, 5},
        {69, 26, 16, 8},
        {213, 14, 12, 3},
    };
    add_citizens(rows, 4);
    add_repeated(rows, 77, 3, 14);
    create_rows(rows);
    close_town(15);
}

void build_vodeze()
{
    open_town(35, "rogueden");
    // The row with `plain_key` replaces the keeper's name by the text alone, while the `key` rows
    // work the name into theirs.
    std::vector<Row> rows{
        {253, 23, 14, 3},
        {259, 13, 18, 3},
        {294, 16, 17, 3},
        {1, 10, 17, 1009, 12, Title::trade},
        {70, 15, 15, 9},
        {1, 13, 3, 1006, 10, Title::general},
        {1, 29, 23, 1005, 8, Title::inn},
        {1, 26, 7, 1008, 10, Title::goods},
        {1, 30, 4, 1007, 10, Title::black},
        {1, 29, 4, 17, -1, Title::plain_key, "core.chara.job.slave_master"},
        {1, 10, 6, 1001, 12, Title::armor},
        {73, 7, 15, 10},
        {38, 9, 18, 6, -1, Title::key, "core.chara.job.of_vodeze"},
        {40, 13, 18, 7, -1, Title::trainer},
        {41, 5, 26, 5},
        {69, 3, 28, 8},
    };
    add_citizens(rows, 8);
    create_rows(rows);
    close_town(20);
}

void build_zizive()
{
    open_town(45, "zizive");
    std::vector<Row> rows{
        {70, 42, 27, 9},
        {74, 34, 3, 12},
        {73, 22, 31, 10},
        {142, 5, 15, 3},
        {247, 41, 11, 3},
        {301, 5, 6, 3},
        {320, 24, 6, 3},
        {320, 15, 22, 3},
        {326, 15, 22, 3},
    };
    // As with Rozare's optional row, only a counter of exactly 1000 adds this character.
    if (game_data.mivas_dream == 1000)
        rows.push_back({246, 42, 11, 3});
    rows.insert(rows.end(), {
        {1, 48, 18, 1006, 10, Title::general},
        {1, 30, 17, 1005, 8, Title::inn},
        {1, 48, 3, 1008, 8, Title::goods},
        {1, 42, 17, 1001, 12, Title::armor},
        {1, 11, 14, 1003, 9, Title::bakery, nullptr, 138},
        {41, 41, 3, 1004, 11, Title::magic},
        {1, 41, 28, 1009, 12, Title::trade},
        {79, 7, 2, 15, -1, Title::none, nullptr, -1, 3},
        {80, 6, 2, 15, -1, Title::none, nullptr, -1, 3},
        {38, 49, 11, 6, -1, Title::key, "core.chara.job.of_zizive"},
        {40, 30, 27, 7, -1, Title::trainer},
        {41, 32, 27, 5},
        {69, 29, 28, 8},
    });
    // Nine posts at fixed cells. Naming `std::pair` for the first one gives the whole braced list
    // its type, which the bare braces could not. The image is passed as -1 only to reach the last
    // field, `ai_calm`, which is 3.
    for (const auto& [x, y] : {std::pair{16, 5}, {16, 9}, {5, 3}, {8, 3}, {35, 14},
             {38, 14}, {29, 2}, {19, 18}, {22, 18}})
        rows.push_back({77, x, y, 14, -1, Title::none, nullptr, -1, 3});
    add_citizens(rows, 10);
    add_repeated(rows, 77, 4, 14);
    create_rows(rows);
    close_town(25);
}

void build_zorav()
{
    open_town(35, "zorav");
    flt();
    // The lord is made ahead of the rows, and his slot is kept for the town's event. When no
    // character is created, the stored slot is left as it was.
    if (auto* lord = chara_create(-1, 202, 46, 18))
    {
        game_data.zorav_event_chara = lord->index;
        lord->role = 3;
    }
    std::vector<Row> rows{
        {203, 47, 18, 1015},
        {35, 47, 20, 3},
        {35, 45, 19, 3},
        {35, 49, 20, 3},
        {326, 28, 22, 3},
        {221, 19, 3, 3},
    };
    // The test is the reverse of the other towns' optional rows: kind 222 is present at every
    // value but 1001.
    if (game_data.pevira_and_her_mom != 1001)
        rows.push_back({222, 19, 2, 3});
    rows.insert(rows.end(), {
        {70, 40, 33, 9},
        {74, 44, 6, 12},
        {206, 44, 3, 19},
        {1, 19, 31, 1001, 12, Title::armor},
        {1, 11, 31, 1006, 10, Title::general},
        {1, 38, 34, 1005, 8, Title::inn},
        {1, 5, 27, 1003, 9, Title::bakery, nullptr, 138},
        {41, 56, 5, 1004, 11, Title::magic},
        {1, 39, 35, 1009, 12, Title::trade},
        {38, 5, 18, 6, -1, Title::key, "core.chara.job.of_zorav"},
        {40, 18, 20, 7, -1, Title::trainer},
        {41, 4, 33, 5},
        {69, 6, 33, 8},
    });
    create_rows(rows);

    // The street folk stand anywhere in the western part of the town: x is
    // drawn from 0 to 31 whatever the map's width, and before y.
    const int height = map_data.height;
    auto at_random = [height](int legacy_id, int role) {
        // The draws stand in separate statements because C++ leaves the order of function
        // arguments open; x must be drawn before y for the same random sequence to give the same
        // cells.
        const int x = rnd(32);
        const int y = rnd(height);
        create_row({legacy_id, x, y, role});
    };
    // Each pass makes one citizen of each kind, six in all, followed by three of kind 77.
    for (int i = 0; i < 3; ++i)
    {
        at_random(16, 4);
        at_random(39, 4);
    }
    for (int i = 0; i < 3; ++i)
        at_random(77, 14);
    // `close_town` would scatter its creatures over the entire map, so this town links its quests
    // here and chooses the cells itself.
    quest_on_map_initialize();

    // Children play on the square; the map's filter stays in force.
    for (int i = 0; i < 8; ++i)
    {
        map_set_chara_generation_filter();
        // x runs from 25 to 35 and y from 15 to 19.
        const int x = 25 + rnd(11);
        const int y = 15 + rnd(5);
        if (auto* child = chara_create(-1, 35, x, y))
            child->role = 3;
    }
    for (int i = 0; i < 20; ++i)
    {
        // The filter goes before the creation, which takes its kind from the shared `dbid`. Here x
        // runs from 0 to 54 whatever the width, while y follows the map's height.
        map_set_chara_generation_filter();
        const int x = rnd(55);
        const int y = rnd(height);
        chara_create(-1, dbid, x, y);
    }
}

void build_zudevaz()
{
    // The stair leads to level 20, the sewer, which `build_town_floor` knows by the key 36020.
    const StoryStair stair{game_data.sewer_sweeping, 18, 45, 20};
    open_town(40, "zudevaz", &stair);
    std::vector<Row> rows{
        {252, 12, 24, 3},
        {280, 21, 3, 3},
        {290, 5, 20, 3},
        {320, 28, 29, 3},
        {326, 41, 19, 3},
        {326, 32, 43, 3},
        {326, 29, 28, 3},
        {326, 16, 45, 3},
        {326, 13, 24, 3},
        {70, 41, 42, 9},
        {74, 10, 16, 12},
        {1, 47, 30, 1006, 10, Title::general},
        {1, 24, 47, 1005, 8, Title::inn},
        {1, 37, 30, 1001, 12, Title::armor},
        {1, 37, 12, 1003, 9, Title::bakery, nullptr, 138},
        {41, 6, 15, 1004, 11, Title::magic},
        {1, 33, 43, 1009, 12, Title::trade},
        {1, 47, 12, 1014, 5, Title::fish},
        {38, 3, 38, 6, -1, Title::key, "core.chara.job.of_zudevaz"},
        {40, 21, 28, 7, -1, Title::trainer},
        {41, 21, 30, 5},
        {69, 23, 38, 8},
    };
    add_citizens(rows, 12);
    add_repeated(rows, 77, 7, 14);
    create_rows(rows);
    close_town(25);
}

} // namespace

// Turns one row into a character. The filter is cleared first so that settings left by an earlier
// creation can't affect this one, and a failed creation returns before any field is touched.
int create_row(const Row& row)
{
    flt();
    auto* c = chara_create(-1, row.legacy_id, row.x, row.y);
    if (!c)
        return -1;
    // The tests accept 0 as a real value; only negative numbers mean that the field stays as
    // created.
    if (row.role >= 0)
        c->role = row.role;
    if (row.shop_rank >= 0)
        c->shop_rank = row.shop_rank;
    if (row.title == Title::key || row.title == Title::plain_key)
    {
        // Keyed titles always start from the created character's own `basename`, even for one with
        // a name of their own; no random name is drawn.
        c->basename = titled(row.title, row.key, c->basename);
    }
    else if (row.title != Title::none)
    {
        // A shop's title names the keeper: one with a name of their own is
        // called by that name alone, not by the name and the kind's job.
        const auto name = c->flag(CharaFlag::has_own_name) ? random_name() : c->basename;
        // The new title replaces `basename`, so it is built from the name chosen above and not
        // from a title already made.
        c->basename = titled(row.title, row.key, name);
    }
    if (row.image >= 0)
        c->image = row.image;
    if (row.ai_calm >= 0)
        c->ai_calm = row.ai_calm;
    return c->index;
}

void populate_by_filter(int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Must run before each creation, since `dbid` is read from shared state only after this
        // call; a value left from the previous pass would otherwise be used.
        map_set_chara_generation_filter();
        chara_create(-1, dbid, random_cell, 0);
    }
}

} // namespace town

// Chooses the builder in two steps. Zizive and Zorav are matched before the level is looked at, so
// they are built whatever it is; the other towns stand only at level 1. Instance 14 at level 1
// gives Vodeze, at level 3 the thieves' guild, and at level 2 the answer is false.
bool build_town_map(int instance)
{
    const int level = game_data.current_dungeon_level;
    switch (instance)
    {
    case 15: town::build_zizive(); return true;
    case 33: town::build_zorav(); return true;
    default: break;
    }
    // Any other level belongs to the floors below, whose answer is passed on as it is.
    if (level != 1)
        return town::build_town_floor(instance, level);
    switch (instance)
    {
    case 5: town::build_rozare(); return true;
    case 11: town::build_viror(); return true;
    case 12: town::build_dovav(); return true;
    case 14: town::build_vodeze(); return true;
    case 36: town::build_zudevaz(); return true;
    // No builder has run at this point, so the map is untouched and the caller can build it in
    // another way.
    default: return false;
    }
}

} // namespace quarn
