/*
 * Checks the yes-or-no rules and names that depend on the current map, then trade rates, caravan
 * destinations, blood and area effects. The rule tests call enter to make an area current and give
 * it a definition, then vary the map type or a flag and ask again. The answers come from global
 * state (game data, area table, map header, definition database), so each step builds on what the
 * steps before it left set.
 */
#include <random>

#include "database/mapdef_db.hpp"
#include "game/map/map_fixture.hpp"
#include "game/map/map_properties.hpp"
#include "game/map/map_services.hpp"

namespace quarn::testing
{

class MapPropertiesTest : public MapTest
{
protected:
    void TearDown() override
    {
        // The base TearDown knows nothing of the definitions or the debug flag, so both are reset
        // here.
        the_mapdef_db.storage.clear();
        the_mapdef_db.legacy_id_table.clear();
        dbg_revealmap = 0;
        MapTest::TearDown();
    }

    // The current map is area `index` whose definition has legacy id `id`.
    static MapDefData& enter(int index, int id, int area_type = 0)
    {
        game_data.current_map = index;
        area_data[index].id = id;
        area_data[index].type = area_type;
        MapDefData def;
        def.id = data::InstanceId{"test.map" + std::to_string(id)};
        def.legacy_id = id;
        // A definition is found in two steps, from the legacy id to the string id and from there
        // to the record, so both tables need an entry.
        the_mapdef_db.legacy_id_table.insert_or_assign(id, def.id);
        // Returns the stored record, not the local copy, so a test can change a rule after
        // entering. Entering again with the same id replaces the record.
        return the_mapdef_db.storage.insert_or_assign(def.id, def).first->second;
    }
};

TEST_F(MapPropertiesTest, QuestMapFogLooksOnlyAtTheQuestType)
{
    auto& def = enter(13, 13);
    // The definition says yes, yet quest type 1006 still gives no: in area 13 the quest type
    // overrides the definition.
    def.reveals_fog = true;
    game_data.executing_immediate_quest_type = 1006;
    EXPECT_FALSE(map_should_reveal_fog());
    game_data.executing_immediate_quest_type = 1009;
    EXPECT_TRUE(map_should_reveal_fog());

    enter(20, 20);
    map_data.type = 4;
    EXPECT_FALSE(map_should_reveal_fog());
    map_data.type = 5;
    EXPECT_TRUE(map_should_reveal_fog());
    map_data.type = 4;
    dbg_revealmap = 1;
    EXPECT_TRUE(map_should_reveal_fog());
}

TEST_F(MapPropertiesTest, FloorCountInName)
{
    // Area type 3 is a town, and that outranks the flag set in the definition.
    auto& def = enter(5, 5, 3);
    def.shows_floor_count_in_name = true;
    EXPECT_FALSE(map_shows_floor_count_in_name()) << "towns come first";
    enter(450, 8, 1);
    map_data.type = 1;
    EXPECT_TRUE(map_shows_floor_count_in_name()) << "random dungeon";
    enter(40, 40, 20);
    map_data.type = 23;
    EXPECT_TRUE(map_shows_floor_count_in_name());
    map_data.type = 4;
    EXPECT_FALSE(map_shows_floor_count_in_name());
}

TEST_F(MapPropertiesTest, MapTypesAddToTheDefinitionsRules)
{
    enter(40, 40);
    // Types 7 and 1 are opposites here: 7 stops return but not teleport, 1 stops teleport but not
    // return.
    map_data.type = 7;
    EXPECT_TRUE(map_prevents_return());
    EXPECT_FALSE(map_prevents_teleport());
    map_data.type = 1;
    EXPECT_TRUE(map_prevents_teleport());
    EXPECT_FALSE(map_prevents_return());
    map_data.is_persistent = 1;
    EXPECT_FALSE(map_prevents_building_shelter());

    // An area without a definition.
    game_data.current_map = 41;
    // No definition has legacy id 77, so the answers fall back to the map header and to defaults.
    area_data[41].id = 77;
    map_data.is_persistent = 0;
    EXPECT_TRUE(map_prevents_building_shelter());
    EXPECT_FALSE(map_prevents_domination());
    EXPECT_EQ(map_get_custom_map_name(41), "rozare");
    // The one call to enter in this test left a single record, so begin() is the definition of
    // area 40. The name is looked up by the area passed in, although area 41 is current.
    the_mapdef_db.storage.begin()->second.quest_custom_map = "harbor";
    EXPECT_EQ(map_get_custom_map_name(40), "harbor");
}

TEST_F(MapPropertiesTest, BadWeatherStudyNeedsAnIndoorHomeOrTown)
{
    enter(7, 7);
    map_data.type = 5;
    for (const auto& [flag, expected] : {std::pair{1, true}, {2, false}, {0, false}})
    {
        map_data.indoors_flag = flag;
        EXPECT_EQ(map_can_use_bad_weather_in_study(), expected) << flag;
    }
    enter(30, 30);
    map_data.indoors_flag = 1;
    EXPECT_FALSE(map_can_use_bad_weather_in_study());
}



TEST_F(MapTest, TradeRatesRepeatWithinAPeriod)
{
    game_data.current_map = 11;
    game_data.date.year = 517;
    game_data.date.hour = 3;
    map_calc_trade_goods_price();
    const auto first = trate.vector();
    ASSERT_EQ(first.size(), 10u);
    const std::vector base{65, 110, 70, 100, 125, 65, 200, 150};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(first[i], base[i], 14);
    EXPECT_NEAR(first[8], 0, 14) << "the drift alone";
    // Hours 3 and 5 lie in the same period, so the second calculation must repeat the first
    // exactly, random drift included.
    game_data.date.hour = 5;
    map_calc_trade_goods_price();
    EXPECT_EQ(trate.vector(), first);

    // Afterwards the engine is back on the game's own sequence: the seed and
    // its offset decide the next draws, so a loaded game repeats them.
    game_data.random_seed = 1234;
    game_data.random_seed_offset = 7;
    map_calc_trade_goods_price();
    // Reseeding uses up one offset, 7 becoming 8. Setting it back to 7 and calling randomize()
    // must then give the same draw.
    EXPECT_EQ(game_data.random_seed_offset, 8);
    const int after_rates = rnd(1000000);
    game_data.random_seed_offset = 7;
    randomize();
    EXPECT_EQ(rnd(1000000), after_rates);

    map_set_caravan_destinations();
    EXPECT_EQ(p(0) + p(1) + p(2), 0);
    game_data.current_map = 45;
    map_set_caravan_destinations();
    EXPECT_EQ(p(0), 43);
    EXPECT_EQ(p(1), 48);
}

TEST_F(MapTest, BloodAndDebrisStopAtTheirLimits)
{
    draw({"....#"});
    spillblood(0, 0, 0);
    EXPECT_EQ(cell_data.at(0, 0).blood_frag, 1);
    // The value 15 refuses more blood while 40 accepts it and becomes 41, so the blood limit
    // applies to the ones digit and not to the whole number.
    cell_data.at(1, 0).blood_frag = 15;
    spillblood(1, 0, 0);
    EXPECT_EQ(cell_data.at(1, 0).blood_frag, 15);
    cell_data.at(2, 0).blood_frag = 40;
    spillfrag(2, 0, 0);
    EXPECT_EQ(cell_data.at(2, 0).blood_frag, 40);
    spillblood(2, 0, 0);
    EXPECT_EQ(cell_data.at(2, 0).blood_frag, 41);
    spillblood(4, 0, 0);
    // A position off the map must be ignored and must not throw.
    spillblood(-1, 0, 0);
    EXPECT_EQ(cell_data.at(4, 0).blood_frag, 0) << "walls take no blood";

    addefmap(1, 0, 3, 10, 2, 1);
    EXPECT_EQ(efmap(0, 1, 0), 3);
    EXPECT_EQ(efmap(1, 1, 0), 10);
    EXPECT_EQ(efmap(3, 1, 0), 1);
}

} // namespace quarn::testing
