// The single-floor places that are read from their map file on every level
// of their instance: the shrine, the cyberdome, the god rooms, the high
// mountain, the sister's house, the office, the smithy, the jail, the
// stations, the inn, the test town and the two other world maps. Each
// loads its file, creates its people and things by rows and places the
// player; some add people by the map's creature filter.

#include <string>
#include <vector>

#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/fixed_places.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"

namespace quarn
{

namespace
{

constexpr int hall_bgm = 79;
constexpr int god_room_bgm = 63;
constexpr int random_cell = -3;
constexpr int altar = 171;

/// One character row: legacy id, cell (x -3: a random one) and the fields
/// set on it when it was made (0 and no title: left as made).
struct HallRow
{
    // Rows are written by position, as in {173, 9, 16, 1011, 10} for id, x, y, role and rank. A
    // field inserted in the middle would shift the values of every longer row.
    int id;
    int x = random_cell;
    int y = 0;
    int role = 0;
    int shop_rank = 0;
    // Takes the name the character was made with and returns the one it is to carry.
    std::string (*title)(const std::string&) = nullptr;
    int ai_calm = 0;
    int relationship = 0;
};

// Creates the rows in order and then overwrites the chosen fields on the new character. Since 0
// stands for "leave it", a row cannot force a field to 0. A row whose character could not be made
// is skipped, and the rest go on.
void hall_rows(const std::vector<HallRow>& rows)
{
    for (const auto& row : rows)
    {
        flt(0, 0);
        Character* c = fixed_place_chara(row.id, row.x, row.y);
        if (!c)
            continue;
        if (row.role != 0)
            c->role = row.role;
        if (row.shop_rank != 0)
            c->shop_rank = row.shop_rank;
        if (row.title)
            c->basename = row.title(c->basename);
        if (row.ai_calm != 0)
            c->ai_calm = row.ai_calm;
        if (row.relationship != 0)
        {
            // Both values are set together, so the original relationship agrees with the current
            // one.
            c->relationship = row.relationship;
            c->original_relationship = row.relationship;
        }
    }
}

/// `count` rows that take the ids of `ids` in turn; the townsfolk (16
/// and 39) among them get the role.
void hall_rows_in_turn(std::vector<int> ids, int count, int role_for_townsfolk)
{
    std::vector<HallRow> rows;
    for (int n = 0; n < count; ++n)
    {
        // The remainder walks through the ids and starts again: with {16, 39, 239} and a count of
        // 20, the ids come up 7, 7 and 6 times. The list must not be empty, as that would divide
        // by zero.
        const int id = ids[static_cast<std::size_t>(n) % ids.size()];
        rows.push_back({id, random_cell, 0, id == 16 || id == 39 ? role_for_townsfolk : 0});
    }
    hall_rows(rows);
}

// A negative god_number leaves param1 as the altar was made, while 0 and above is written into it.
// If the altar is not created, nothing else happens.
void hall_altar(int x, int y, int god_number)
{
    flt(0, 0);
    if (auto item = fixed_place_item(altar, x, y))
    {
        if (god_number >= 0)
            item.unwrap()->param1 = god_number;
        item.unwrap()->own_state = 1;
    }
}

// Reads the density of the current map, so the builder must set it first. The halving is in whole
// numbers: 10 gives 5 attempts and 20 gives 10, while a density below 2 gives none.
void half_the_density_filtered()
{
    if (map_data.max_crowd_density >= 2)
        fixed_place_filtered_population(map_data.max_crowd_density / 2);
}

void build_shrine()
{
    map_initcustom("shrine_1");
    map_data.max_crowd_density = 10;
    struct Altar
    {
        int x, y, god;
    };
    // The numbers 1 to 7 are each used once; the last altar has -1 and so keeps the param1 it was
    // made with.
    for (const auto& a : {Altar{10, 8, 1}, Altar{13, 8, 2}, Altar{10, 13, 5}, Altar{13, 13, 4},
                          Altar{20, 8, 3}, Altar{23, 8, 7}, Altar{20, 13, 6}, Altar{23, 13, -1}})
        hall_altar(a.x, a.y, a.god);
    map_data.bgm = hall_bgm;
    map_placeplayer();
    half_the_density_filtered();
}

void build_cyberdome()
{
    map_initcustom("cyberdome");
    map_data.max_crowd_density = 10;
    hall_altar(19, 5, 1);
    hall_rows({{173, 9, 16, 1011, 10}, {173, 9, 8, 1011, 10}, {322, 28, 7, 3}});
    std::vector<HallRow> crowd;
    // Even turns take 171 and odd ones 172, four rows of each. These are character ids; the altar
    // constant is also 171 but is looked up among the items, so the two do not clash.
    for (int n = 0; n < 8; ++n)
        crowd.push_back({n % 2 == 0 ? 171 : 172, random_cell, 0, 4});
    hall_rows(crowd);
    half_the_density_filtered();
    map_data.bgm = hall_bgm;
    map_placeplayer();
}

void build_god_room(int instance)
{
    map_initcustom("god");
    map_data.max_crowd_density = 0;
    map_data.bgm = god_room_bgm;
    // Instance 22 gets 175, 23 gets 177 and 24 gets 178. The last is the fallback, so another
    // instance sent here would also get 178.
    const int keeper = instance == 22 ? 175 : instance == 23 ? 177 : 178;
    hall_rows({{keeper, 12, 14}});
    map_placeplayer();
}

// Has the signature that HallRow::title expects, so a row can name it directly; hall_rows calls it
// with the character's generated name.
std::string dye_vendor(const std::string& name)
{
    return i18n::s.get("core.chara.job.dye_vendor", name);
}

std::string souvenir_vendor(const std::string& name)
{
    return i18n::s.get("core.chara.job.souvenir_vendor", name);
}

void build_high_mountain()
{
    map_initcustom("highmountain");
    map_data.max_crowd_density = 20;
    hall_rows({{41, 21, 23, 21},
               {1, 9, 44, 1017, 5, dye_vendor},
               {1, 13, 37, 1018, 30, souvenir_vendor},
               {70, 24, 48, 9},
               {239, 7, 36},
               {239, 9, 38},
               {239, 6, 33},
               {239, 3, 33},
               {239, 8, 31},
               {239, 4, 36}});
    // The 20 rows split into seven each of 16 and 39, which get role 4, and six of 239, which keep
    // the role they were made with.
    hall_rows_in_turn({16, 39, 239}, 20, 4);
    // With the six fixed rows and the six from the call above, this brings the rows for 239 to 28.
    hall_rows_in_turn({239}, 16, 0);
    half_the_density_filtered();
    map_data.bgm = hall_bgm;
    map_placeplayer();
}

void build_sisters_house()
{
    map_initcustom("sister");
    map_data.max_crowd_density = 0;
    map_data.bgm = hall_bgm;
    // The item is made only while mapupdate is 0; the people below are created whatever its value.
    if (mapupdate == 0)
    {
        flt(0, 0);
        if (auto item = fixed_place_item(668, 12, 8))
            item.unwrap()->param2 = 4;
    }
    // One fixed character comes first, then 14 on random cells, so the fixed cell is asked for
    // before the random ones are handed out.
    std::vector<HallRow> rows{{249, 12, 6, 1019}};
    for (int n = 0; n < 6; ++n)
        rows.push_back({211, random_cell, 0, 3});
    for (int n = 0; n < 8; ++n)
        rows.push_back({246, random_cell, 0, 3});
    hall_rows(rows);
    map_placeplayer();
}

void build_office()
{
    map_initcustom("office_1");
    map_data.max_crowd_density = 0;
    hall_rows({{173, 9, 2, 1012, 10},
               {173, 15, 2, 1012, 10},
               {173, 21, 2, 1013, 10},
               {173, 3, 2, 1013, 10}});
    // Six rows over two ids make three of each, and both ids count as townsfolk, so all six get
    // role 4.
    hall_rows_in_turn({16, 39}, 6, 4);
    hall_rows({{77, 3, 9, 14}, {77, 9, 9, 14}, {77, 15, 9, 14}, {77, 21, 9, 14}});
    map_data.bgm = hall_bgm;
    map_placeplayer();
}

void build_smithy()
{
    map_initcustom("smith0");
    map_data.max_crowd_density = 0;
    // The second row sets shop rank 100 on 209; the five added below leave the rank as made.
    std::vector<HallRow> rows{{208, 17, 11, 3}, {209, 8, 16, 1016, 100}};
    for (int n = 0; n < 5; ++n)
        rows.push_back({164, random_cell, 0, 3});
    hall_rows(rows);
    map_data.bgm = hall_bgm;
    map_placeplayer();
}

// Creates no characters or items of its own beyond loading the map file and placing the player.
void build_jail()
{
    map_initcustom("jail1");
    map_data.max_crowd_density = 0;
    map_data.bgm = hall_bgm;
    map_placeplayer();
}

// Both kinds of station share the same people, so a change to the rows shows in each of them. The
// flag adds only the queued event at the end.
void build_station(const char* file, bool test_town)
{
    map_initcustom(file);
    map_data.max_crowd_density = 0;
    std::vector<HallRow> rows{{1, 7, 23, 1006, 10, sngeneral, 3},
                              {1, 5, 17, 1009, 12, sntrade, 3},
                              {1, 16, 19, 1005, 8, sninn},
                              {70, 17, 13, 9},
                              {353, 7, 3, 23}};
    for (int round = 0; round < 2; ++round)
    {
        rows.push_back({9});
        // The zeros and nullptr are there to reach the last field. A relationship of -1 is not 0,
        // so hall_rows writes it to both relationship fields.
        for (const int id : {159, 160, 161})
            rows.push_back({id, random_cell, 0, 0, 0, nullptr, 0, -1});
    }
    rows.push_back({77, 5, 7, 14, 0, nullptr, 3});
    rows.push_back({77, 8, 7, 14, 0, nullptr, 3});
    hall_rows(rows);
    map_data.bgm = hall_bgm;
    map_placeplayer();
    if (test_town)
        event_add(30, 0, 0);
}

// The 17 fixed rows are followed by two rounds of five on random cells, which makes 27 requests in
// one hall_rows call.
void build_inn()
{
    map_initcustom("inn1");
    map_data.max_crowd_density = 0;
    std::vector<HallRow> rows{{1, 19, 10, 1005, 8, sninn},
                              {351, 26, 16, 3, 0, nullptr, 3},
                              {35, 25, 15, 0, 0, nullptr, 3},
                              {35, 25, 17, 0, 0, nullptr, 3},
                              {35, 27, 18, 0, 0, nullptr, 3},
                              {35, 27, 16, 0, 0, nullptr, 3},
                              {35, 26, 17, 0, 0, nullptr, 3},
                              {352, 4, 3, 3},
                              {271, 4, 2},
                              {269, 3, 3},
                              {272, 4, 4},
                              {274, 5, 4},
                              {239, 24, 3},
                              {239, 26, 4},
                              {239, 25, 5},
                              {239, 25, 9},
                              {326, 12, 9}};
    for (int round = 0; round < 2; ++round)
    {
        rows.push_back({9});
        rows.push_back({159, random_cell, 0, 0, 0, nullptr, 0, -1});
        rows.push_back({36, random_cell, 0, 0, 0, nullptr, 0, -1});
        rows.push_back({8});
        rows.push_back({185});
    }
    hall_rows(rows);
    map_data.bgm = hall_bgm;
    map_placeplayer();
}

// The world map setup works on the loaded map, so it follows the load, and the player is placed
// last. build_world_map in the fixed places uses the same order.
void build_other_world_map(const char* file)
{
    map_initcustom(file);
    initialize_world_map();
    map_placeplayer();
}

} // namespace

// This is the last builder that build_fixed_place tries, so false from here means that no builder
// knows the instance.
bool build_fixed_hall(int instance)
{
    switch (instance)
    {
    case 20: build_shrine(); return true;
    case 21: build_cyberdome(); return true;
    case 22:
    case 23:
    case 24: build_god_room(instance); return true;
    case 25: build_high_mountain(); return true;
    case 29: build_sisters_house(); return true;
    case 32: build_office(); return true;
    case 34: build_smithy(); return true;
    case 41: build_jail(); return true;
    case 43:
    // Instances 43 and 45 load the same file with the same people, while 48 uses its own file and
    // queues the event.
    case 45: build_station("station-nt1", false); return true;
    case 44: build_other_world_map("svaziro"); return true;
    case 46: build_inn(); return true;
    case 47: build_other_world_map("test"); return true;
    case 48: build_station("test2", true); return true;
    default: return false;
    }
}

} // namespace quarn
