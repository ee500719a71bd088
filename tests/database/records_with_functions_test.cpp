/*
 * Converts Lua definitions of buffs, blending recipes and maps, whose records can hold Lua
 * functions beside plain values. The tests check that functions are wrapped under the record's id,
 * that they can be called from C++ with the definition as self, and that something not callable is
 * refused where required and dropped where optional. Further cases give several faults at once to
 * pin down the order in which fields are read.
 */
#include <gtest/gtest.h>

#include "database/blending_recipe_db.hpp"
#include "database/buff_db.hpp"
#include "database/mapdef_db.hpp"
#include "database_helpers.hpp"

using namespace quarn;
using quarn::testing::failure_of;
using quarn::testing::LuaStateTest;

namespace
{

// Holds the three required functions without the surrounding braces, so a test can put other
// fields in front. The on_refresh function writes to self, which lets a test see which table it
// was given.
constexpr const char* buff_functions = R"(
    duration = function(power) return 10 + power end,
    on_refresh = function(self, args) self.refreshed = args.power end,
    description = function(self, power) return "power " .. power end)";

/// The ten required fields of a map definition, then `extra`.
std::string map_definition(const std::string& extra = "")
{
    // The last required field ends in a comma, which Lua allows before the closing brace, so an
    // empty extra works too. An extra may repeat a required field, and tests that do so expect the
    // later value to stand.
    return R"({ appearance = 140, outer_map = "core.world", outer_map_position = { x = 3.6, y = 2 },
        tile_type = 1, base_turn_cost = 10000, danger_level = 2, deepest_level = 5,
        is_indoor = false, is_generated_every_time = true, default_ai_calm = 1, )" +
        extra + "}";
}
} // namespace

using RecordsWithFunctionsTest = LuaStateTest;

TEST_F(RecordsWithFunctionsTest, BuffsWrapTheirFunctionsUnderTheirId)
{
    // The definition is kept in a variable because its table is compared with the buff's self
    // further down.
    const auto data = definition(std::string{"{"} + buff_functions + "}", "core.veil");
    const auto buff = BuffDB::convert(data, "core.veil");
    EXPECT_EQ(buff.legacy_id, -1);
    EXPECT_EQ(buff.type, BuffType::buff);
    EXPECT_FALSE(buff.on_removal);
    for (const auto* f : {&buff.duration, &buff.on_refresh, &buff.description})
        EXPECT_EQ(f->name, "core.veil");
    // The first argument is not passed on to Lua; it has the type of the result. The power is 5,
    // so the function returns 10 + 5 = 15.
    EXPECT_EQ(buff.duration.call_with_result<int>(0, 5), 15);
    EXPECT_EQ(buff.description.call_with_result<std::string>("", buff.self, 3), "power 3");

    // `self` is the definition table itself: what Lua changes shows through.
    lua::Table args = state.create_table();
    args.set("power", 7);
    buff.on_refresh.call(buff.self, args);
    EXPECT_EQ(data.table.get<int>("refreshed"), 7);
    EXPECT_TRUE(buff.self == data.table);

    // The removal function is optional. When given, it is wrapped under the same id as the
    // required ones.
    const auto hex = BuffDB::convert(
        definition(std::string{"{ legacy_id = 4, buff_type = 'hex', on_removal = function() end, "} + buff_functions + "}"),
        "core.hex");
    EXPECT_EQ(hex.legacy_id, 4);
    EXPECT_EQ(hex.type, BuffType::hex);
    ASSERT_TRUE(hex.on_removal);
    EXPECT_EQ(hex.on_removal->name, "core.hex");
    // A number is not taken as a type name, so the default type stays and nothing fails.
    EXPECT_EQ(BuffDB::convert(definition(std::string{"{ buff_type = 1, "} + buff_functions + "}"), "core.b").type, BuffType::buff);
}

TEST_F(RecordsWithFunctionsTest, ABuffFailsOnAnUnknownTypeBeforeItsFunctions)
{
    // The first case also lacks all three functions, yet the type is what gets reported, so it is
    // read before them. The next three leave out one function each. In the last, a string stands
    // where a function belongs and is reported as missing.
    const struct
    {
        const char* definition;
        const char* message;
    } cases[] = {
        {"{ buff_type = 'curse' }", "Enum value curse for Buff not found."},
        {"{ on_refresh = function() end, description = function() end }", "core.b: Expected required field \"duration\""},
        {"{ duration = function() end, description = function() end }", "core.b: Expected required field \"on_refresh\""},
        {"{ duration = function() end, on_refresh = function() end }", "core.b: Expected required field \"description\""},
        {"{ duration = function() end, on_refresh = function() end, description = 'text' }", "core.b: Expected required field \"description\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { BuffDB::convert(definition(c.definition, "core.b"), "core.b"); }), c.message) << c.definition;
}

TEST_F(RecordsWithFunctionsTest, BlendingRecipes)
{
    // An empty materials table is enough to meet the requirement and counts as 0. One turn is the
    // default, while hours default to 0.
    const auto plain = BlendingRecipeDB::convert(
        definition("{ materials = {}, on_success = function() return 1 end }"), "core.r");
    EXPECT_EQ(plain.legacy_id, -1);
    EXPECT_EQ(plain.type, 0);
    EXPECT_EQ(plain.required_turns, 1);
    EXPECT_EQ(plain.required_hours, 0);
    EXPECT_TRUE(plain.required_skills.empty());
    EXPECT_EQ(plain.materials, 0);
    EXPECT_FALSE(plain.known || plain.generated);
    EXPECT_EQ(plain.on_success.name, "core.r");

    // The record keeps how many materials there are, here three empty tables, and not their
    // contents. A table with a __call metamethod is accepted as on_success, so the check is for
    // something callable and not for the function type.
    const auto full = BlendingRecipeDB::convert(
        definition(R"({ legacy_id = 9, type = 2, required_turns = 4, required_hours = 3,
            required_skills = { ["core.herb_lore"] = 10 }, known = true, generated = true,
            materials = { {}, {}, {} },
            on_success = setmetatable({}, { __call = function() end }) })"),
        "core.r");
    EXPECT_EQ(full.type, 2);
    EXPECT_EQ(full.required_turns, 4);
    EXPECT_EQ(full.required_hours, 3);
    EXPECT_EQ(full.required_skills.at(data::InstanceId{"core.herb_lore"}), 10);
    EXPECT_EQ(full.materials, 3);
    EXPECT_TRUE(full.known && full.generated);
    // The length operator decides, its metamethod included.
    EXPECT_EQ(
        BlendingRecipeDB::convert(
            definition("{ materials = setmetatable({}, { __len = function() return 2.5 end }), on_success = print }"),
            "core.r")
            .materials,
        3);

    // Both required fields are absent here and materials is the one reported, so it is read first.
    EXPECT_EQ(
        failure_of([&] { BlendingRecipeDB::convert(definition("{}", "core.r"), "core.r"); }),
        "core.r: Expected required field \"materials\"");
    EXPECT_EQ(
        failure_of([&] {
            BlendingRecipeDB::convert(definition("{ materials = {}, on_success = 'f' }", "core.r"), "core.r");
        }),
        "core.r: Expected required field \"on_success\"");
}

TEST_F(RecordsWithFunctionsTest, AMapWithOnlyItsRequiredFields)
{
    const auto m = MapDefDB::convert(definition(map_definition()), "core.m");
    EXPECT_EQ(m.legacy_id, -1);
    EXPECT_EQ(m.appearance, 140);
    // These defaults are not all zero: the entrance type is 8, the tile set is 2 and a map is
    // fixed unless told otherwise.
    EXPECT_EQ(m.map_type, MapType::world_map);
    EXPECT_EQ(m.outer_map, data::InstanceId{"core.world"});
    // Coordinates round to whole tiles, so x = 3.6 becomes 4.
    EXPECT_EQ(m.outer_map_position, (Position{4, 2}));
    EXPECT_EQ(m.entrance_type, 8);
    EXPECT_EQ(m.tile_set, 2);
    EXPECT_EQ(m.deepest_level, 5);
    EXPECT_TRUE(m.is_generated_every_time);
    EXPECT_EQ(m.quest_town_id, 0);
    EXPECT_FALSE(m.quest_custom_map || m.deed || m.generator || m.chara_filter);
    EXPECT_TRUE(m.is_fixed);
    EXPECT_FALSE(m.can_return_to || m.reveals_fog || m.shows_floor_count_in_name ||
                 m.prevents_teleport || m.prevents_return || m.prevents_domination ||
                 m.prevents_monster_ball || m.prevents_building_shelter ||
                 m.prevents_random_events || m.villagers_make_snowmen || m.is_hidden_in_world_map);
}

TEST_F(RecordsWithFunctionsTest, MapFieldsByNameAndFunctions)
{
    // The position is given a second time as an empty table. That still satisfies the required
    // field, and each missing coordinate becomes 0.
    const auto m = MapDefDB::convert(
        definition(map_definition(R"(legacy_id = 8, map_type = "dungeon", entrance_type = "stair_up",
            tile_set = "normal", is_fixed = false, deed = "core.deed_of_a_shop", quest_custom_map = "inn",
            outer_map_position = {}, generator = function(gen) return gen end,
            chara_filter = { not_callable = true })")),
        "core.m");
    EXPECT_EQ(m.map_type, MapType::dungeon);
    // Entrance and tile set names are stored as numbers, and both "stair_up" and "normal" come out
    // as 1, which differs from the defaults of 8 and 2.
    EXPECT_EQ(m.entrance_type, 1);
    EXPECT_EQ(m.tile_set, 1);
    EXPECT_FALSE(m.is_fixed);
    EXPECT_EQ(m.deed, data::InstanceId{"core.deed_of_a_shop"});
    EXPECT_EQ(m.quest_custom_map, "inn");
    EXPECT_EQ(m.outer_map_position, (Position{0, 0}));
    ASSERT_TRUE(m.generator);
    EXPECT_EQ(m.generator->name, "core.m");
    // A table without __call can't be called. As the filter is optional, it is left unset instead
    // of failing the map.
    EXPECT_FALSE(m.chara_filter);

    // A number for the map type is ignored and leaves the world map, and 0 is not a boolean, so
    // the map stays fixed.
    const auto numbers = MapDefDB::convert(definition(map_definition("map_type = 20, is_fixed = 0")), "core.m");
    EXPECT_EQ(numbers.map_type, MapType::world_map);
    EXPECT_TRUE(numbers.is_fixed);
}

TEST_F(RecordsWithFunctionsTest, AMapFailsOnItsFirstBadField)
{
    const struct
    {
        // The text is held as std::string because map_definition returns a temporary, and a plain
        // pointer into it would dangle after the table is built.
        std::string definition;
        const char* message;
    } cases[] = {
        {"{ tile_set = 'hex' }", "core.m: Expected required field \"appearance\""},
        {map_definition("tile_set = 'hex'"), "Enum value hex for MapTileset not found."},
        {map_definition("map_type = 'cave', tile_set = 'hex'"), "Enum value cave for MapType not found."},
        {map_definition("entrance_type = 'door'"), "Enum value door for MapEntranceType not found."},
        {R"({ appearance = 1, outer_map = "core.w", outer_map_position = "here" })", "core.m: Expected required field \"outer_map_position\""},
        {map_definition("is_indoor = 1"), "core.m: Expected required field \"is_indoor\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { MapDefDB::convert(definition(c.definition, "core.m"), "core.m"); }), c.message) << c.definition;
}
