#include <algorithm>
#include <set>
#include <stdexcept>

#include "support/test_item_kinds.hpp"
#include "app/random.hpp"
#include "chara/chara_fixture.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/item/inventory.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_ops.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/state/variables.hpp"
#include "i18n/store_fixture.hpp"

namespace quarn::testing
{

// The maps made through the map type, with the real message window and
// character creation; the character and item kinds are the ones a case
// defines.
class MapInitTest : public CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        randomize(99);
        initialize_cell_object_data();
        map_data.clear();
    }

    void TearDown() override
    {
        the_item_db.storage.clear();
        the_item_db.legacy_id_table.clear();
        the_item_material_db.storage.clear();
        the_item_material_db.legacy_id_table.clear();
        g_inv.ground().clear();
        fsetrare.vector().clear();
        fsetitem.vector().clear();
        fsetwear.vector().clear();
        CharaTest::TearDown();
    }

    // Item kinds of these legacy ids, of one material, that the map files
    // can place.
    static void define_items(std::initializer_list<int> ids)
    {
        quarn_test::add_test_material();
        for (const int id : ids)
            quarn_test::add_test_item_kind(id);
    }
};

TEST_F(MapInitTest, CustomMapsComeFromTheMapFolder)
{
    map_initcustom("shelter_1");
    EXPECT_EQ(map_data.width, 16);
    EXPECT_EQ(map_data.height, 16);
    EXPECT_EQ(map_data.is_user_map, 1);
    EXPECT_EQ(map_data.stair_up_pos, 8008);
    EXPECT_EQ(decode_feat(cell_data.at(8, 8).feat_word).id, 10);
    EXPECT_NE(fmapfile.find("shelter_1"), std::string::npos);

    for (const auto* bad : {"../shelter_1", "map/shelter_1", "a\\b", "", ".."})
    {
        EXPECT_THROW(map_initcustom(bad), std::invalid_argument) << bad;
    }
    EXPECT_THROW(map_initcustom("no_such_map"), std::runtime_error);
}

// A custom map's people are made under a fresh filter (the floor's level,
// a drawn quality from bad up): the godly quality the last creation left,
// which would raise their level and mark their names, does not reach them.
// (Kind 323 is left out: its creation may turn into a drawn shade.)
TEST_F(MapInitTest, CustomMapPeopleComeUnderAFreshFilter)
{
    for (const int id : {5, 780, 783})
        add_kind("core.kind" + std::to_string(id), id, 8);
    for (const auto& [name, kinds] : {std::pair{"d_1", std::multiset<int>{783, 5, 5}},
             {"firet1", std::multiset<int>{780, 5, 5, 5, 5}}})
    {
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        {
            cdata[i] = Character{};
            cdata[i].index = i;
        }
        flt(30, static_cast<int>(Quality::godly));
        fltselect = 5;
        map_initcustom(name);
        std::multiset<int> made;
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        {
            const auto& c = cdata[i];
            if (c.state() != Character::State::alive)
                continue;
            made.insert(c.legacy_id);
            EXPECT_GE(c.quality, Quality::bad) << name << " " << c.legacy_id;
            EXPECT_LE(c.quality, Quality::miracle) << name << " " << c.legacy_id;
            EXPECT_EQ(c.level, c.quality == Quality::miracle ? 10 : 8) << name << " " << c.legacy_id;
        }
        EXPECT_EQ(made, kinds) << name;
    }
}

TEST_F(MapInitTest, EveryBuildingHasItsMapFile)
{
    // The furniture the buildings' files place, read off the ground.
    define_items({24, 561, 562});
    std::vector<int> made;
    for (const int id : {30, 31, 39, 101, 102, 103, 104})
    {
        g_inv.ground().clear();
        game_data.current_map = 200;
        game_data.current_dungeon_level = 2;
        area_data[200].id = id;
        map_data.clear();
        initialize_map_from_map_type();
        for (const auto& item : g_inv.ground())
            for (int n = 0; n < item->number; ++n)
                made.push_back(static_cast<int>(item->id));
        EXPECT_GT(map_data.width, 0) << id;
        if (id == 30 || id == 39)
        {
            EXPECT_GT(map_data.stair_up_pos, 0) << id;
            // The cellar's area has no floor below its first: down stairs
            // would only lead back onto the same floor.
            if (id == 39)
                EXPECT_EQ(map_data.stair_down_pos, 0) << id;
            continue;
        }
        // A building is left through the south wall below its arrival
        // cell; up stairs would only lead to a level 0 of the building.
        const int x = map_data.width / 2;
        const int y = map_data.height - 1;
        EXPECT_EQ(cell_data.at(x, y).chip, cell_data.at(x, y - 1).chip) << id;
        EXPECT_NE(cell_data.at(x, y).chip, cell_data.at(0, y).chip) << id;
        EXPECT_EQ(map_data.stair_up_pos, 0) << id;
    }
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<int>{24, 24, 24, 24, 24, 561, 562, 562}));

    area_data[200].id = 30;
    game_data.current_dungeon_level = 1;
    map_data.clear();
    map_data.is_persistent = 1;
    initialize_map_from_map_type();
    EXPECT_EQ(map_data.width, 12) << "shelter_2 on the first level";
    EXPECT_EQ(map_data.type, 6);
    EXPECT_EQ(map_data.is_persistent, 0) << "the storm shelter is not kept";
    EXPECT_EQ(map_data.max_item_count, 5);
}

TEST_F(MapInitTest, RandomDungeonAndDebugMap)
{
    game_data.current_map = 460;
    area_data[460].id = 8;
    area_data[460].type = 20;
    area_data[460].deepest_level = 5;
    // The floors make their creatures and items: one kind of each, the item
    // kind (a piece of furniture) also standing for "nothing matched", and
    // the dungeon's item categories all furniture.
    add_kind("test.drawn", 600, 1);
    define_items({25});
    fsetrare.vector() = {60000};
    fsetitem.vector() = {60000};
    fsetwear.vector() = {60000};
    for (int level = 1; level <= 5; ++level)
    {
        game_data.current_dungeon_level = level;
        map_data.clear();
        map_data.stair_down_pos = 0;
        initialize_map_from_map_type();
        EXPECT_GT(map_data.stair_up_pos, 0) << level;
        EXPECT_EQ(map_data.stair_down_pos > 0, level < 5) << level;
    }

    // The player arrives at the debug map's start cell.
    game_data.current_map = 499;
    area_data[499].id = 0;
    cdata.player().set_state(Character::State::alive);
    game_data.entrance_type = 7;
    map_data.clear();
    initialize_map_from_map_type();
    EXPECT_EQ(map_data.width, 50);
    EXPECT_EQ(map_data.type, 6);
    EXPECT_EQ(cell_data.at(25, 25).chara_plus_one, 1);
    EXPECT_EQ(cell_data.at(0, 0).chip, 41) << "room floor of tileset 3";

    game_data.current_map = 500;
    EXPECT_THROW(initialize_map_from_map_type(), std::out_of_range);
}

class DebugMapNameTest : public StoreTest
{
};

TEST_F(DebugMapNameTest, TheDebugRoomIsNamedByItsUniqueMapText)
{
    for (const auto& [language, name] : {std::pair{"en", "Trial Room"}, {"jp", "試しの間"}})
    {
        load_core_in(language);
        allocate_and_clear_vector(mdatan, 2);
        map_data.clear();
        generate_debug_map();
        EXPECT_EQ(mdatan(0), name) << language;
    }
}

TEST_F(MapInitTest, FieldKindsAndHomeScales)
{
    for (const auto& [chip, kind] :
         {std::pair{8, 1}, {9, 3}, {16, 4}, {17, 0}, {362, 2}, {363, 0}, {570, 5}})
    {
        game_data.stood_world_map_tile = chip;
        EXPECT_EQ(map_get_field_type(), kind) << chip;
    }
    game_data.home_scale = 4;
    initialize_home_mdata();
    EXPECT_EQ(map_data.max_item_count, 350);
    EXPECT_EQ(map_data.tileset, 8);
    game_data.home_scale = 6;
    initialize_home_mdata();
    EXPECT_EQ(map_data.max_item_count, 350);
}

} // namespace quarn::testing
