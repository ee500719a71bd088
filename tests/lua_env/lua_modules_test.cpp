// The API modules over maps, randomness, texts, the world, traits and
// wishes, and the usertypes of the map header, areas, game data, dates,
// abilities and map generators.

#include <string>
#include <utility>
#include <vector>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "database/trait_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/mapgen.hpp"
#include "i18n/i18n.hpp"
#include "lua_api/classes/lua_ability.hpp"
#include "game/map/area_data.hpp"
#include "game/turn/deferred_event.hpp"
#include "lua_api_fixture.hpp"
#include "support/printed_messages.hpp"
#include "ui/english_core_mod.hpp"
#include "game/lua/chara_handles.hpp"

using namespace quarn;
using quarn::testing::LuaApiTest;

namespace
{

// Adds a message window and a tile atlas to the common fixture, so that bindings which print or
// set tiles can be tested. Set-up builds on the base, and tear-down drops the window before the
// base goes.
class LuaModulesTest : public LuaApiTest
{
protected:
    void SetUp() override
    {
        LuaApiTest::SetUp();
        map_data.atlas_number = 1;
        quarn_test::prepare_message_window();
    }

    void TearDown() override
    {
        quarn_test::forget_message_window();
        LuaApiTest::TearDown();
    }

    /// What the message window printed.
    quarn_test::PrintedMessages shown;
};

const std::string no_match =
    "sol: no matching function call takes this number of arguments and the specified types";

} // namespace

TEST_F(LuaModulesTest, MapCellsOnAndOffTheMap)
{
    // The word packs four decimal fields: the id in the lowest three digits, then param1 and
    // param2 with two digits each, then param3. Here it is 12345678, which get_feat splits into
    // 678, 45, 23 and 1.
    cell_data.at(3, 4).feat_word = 1 * 10000000 + 23 * 100000 + 45 * 1000 + 678;
    cell_data.at(2, 2).chip = 7;
    struct Case
    {
        const char* expression;
        bool expected;
    };
    for (const Case c : {
             // The map is 20 cells wide, so x runs from 0 to 19. Reading off the map raises no
             // error: the tile is -1, the feat is an empty table, there is no character and the
             // cell counts as blocked.
             Case{"Map.get_tile(-1, 0) == -1", true},
             Case{"Map.get_tile(20, 0) == -1", true},
             Case{"Map.get_tile(LuaPosition.new(2, 2)) == 7", true},
             Case{"next(Map.get_feat(-1, 3)) == nil", true},
             Case{"Map.valid(-1, 0)", false},
             Case{"Map.valid(19, 14)", true},
             Case{"Map.get_chara(20, 1) == nil", true},
             Case{"Map.is_blocked(-1, 0)", true},
             Case{"Map.get_mef(5, 5) == 0", true},
         })
    {
        EXPECT_EQ(eval<bool>(c.expression), c.expected) << c.expression;
    }
    EXPECT_TRUE(eval<bool>(R"(
        (function()
            local f = Map.get_feat(3, 4)
            return f.id == 678 and f.param1 == 45 and f.param2 == 23 and f.param3 == 1
        end)())"));
    EXPECT_EQ(error_of("Map.valid(3)"), no_match);

    // A tile the atlas has no chip for is refused: drawing would fail on it.
    for (const char* write : {"Map.set_tile(2, 2, -1)", "Map.set_memory(2, 2, 825)", "Map.spray_tile(-1, 0)"})
        EXPECT_NE(error_of(write).find("is not a chip of atlas 1"), std::string::npos) << write;
    EXPECT_EQ(cell_data.at(2, 2).chip, 7);

    // The overworld answers with the fixed values.
    map_data.atlas_number = 0;
    EXPECT_TRUE(eval<bool>("Map.get_tile(2, 2) == -1 and Map.is_solid(2, 2) and Map.valid(2, 2)"));
    // On the overworld the write is dropped without an error, unlike the refusals above.
    run("Map.set_tile(2, 2, 9)");
    EXPECT_EQ(cell_data.at(2, 2).chip, 7);
}

TEST_F(LuaModulesTest, FeatWritersRefusePositionsOffTheMap)
{
    run("Map.set_feat(3, 4, -1, -1, -1)");
    EXPECT_EQ(cell_data.at(3, 4).feat_word, 0);
    cell_data.at(3, 4).feat_word = 1 * 10000000 + 23 * 100000 + 45 * 1000 + 678;
    // Each -1 keeps the part that is there. The topmost part is not among the arguments and is
    // lost: 12345678 becomes 2345678.
    run("Map.set_feat(3, 4, -1, -1, -1)");
    EXPECT_EQ(cell_data.at(3, 4).feat_word, 23 * 100000 + 45 * 1000 + 678);

    // (20, 0) would be cell (0, 1) of the grid: nothing is written there.
    cell_data.at(0, 1).feat_word = 5;
    EXPECT_NE(error_of("Map.set_feat(20, 0, 1, 2, 3)").find("outside the map"), std::string::npos);
    EXPECT_NE(error_of("Map.clear_feat(LuaPosition.new(20, 0))").find("outside the map"), std::string::npos);
    EXPECT_EQ(cell_data.at(0, 1).feat_word, 5);
}

TEST_F(LuaModulesTest, RandomNumbersShareTheGameEngine)
{
    randomize(99);
    // The engine is copied to prove that calls with only one possible answer draw no number; a
    // draw would shift the random results that follow in the game.
    const auto before = quarn::detail::engine;
    EXPECT_EQ(eval<int>("Rand.rnd(-5)"), 0);
    EXPECT_EQ(eval<int>("Rand.rnd(1)"), 0);
    EXPECT_TRUE(eval<bool>("Rand.one_in(0)"));
    EXPECT_EQ(eval<int>("Rand.between(7, 3)"), 7);
    EXPECT_EQ(eval<std::string>("Rand.choice({ 'a' })"), "a");
    EXPECT_TRUE(quarn::detail::engine == before);

    randomize(5);
    const int first = eval<int>("Rand.rnd(6)");
    randomize(5);
    EXPECT_EQ(eval<int>("Rand.between(0, 6)"), first);
    EXPECT_TRUE(run("return Rand.choice({})").get_type() == lua::Type::nil);

    EXPECT_EQ(eval<int>("Pos.dist(LuaPosition.new(0, 0), LuaPosition.new(3, 4))"), 5);
    // The distance is cut to a whole number: the root of 8 is about 2.83 and gives 2.
    EXPECT_EQ(eval<int>("Pos.dist(0, 0, 2, 2)"), 2);
    EXPECT_EQ(error_of("Pos.dist(3)"), no_match);
}

TEST_F(LuaModulesTest, TextsWeightsAndResistances)
{
    EXPECT_EQ(eval<std::string>("I18N.get('core.no.such.text', 1, 2)"), "<Unknown ID: core.no.such.text>");
    EXPECT_TRUE(run("return I18N.get_optional('core.no.such.text')").get_type() == lua::Type::nil);
    // The number is appended as '._' plus its value, so -1 becomes _-1, and a property name
    // follows after another dot.
    EXPECT_EQ(eval<std::string>("I18N.get_enum('core.x', -1)"), "<Unknown ID: core.x._-1>");
    EXPECT_EQ(eval<std::string>("I18N.get_enum_property('core.x', 'name', 3)"), "<Unknown ID: core.x._3.name>");
    // The weight is cut, not rounded, to one decimal (1999 gives 1.9), and the sign is dropped
    // (-500 gives 0.5). Only the start is compared, so whatever follows the number does not
    // matter.
    EXPECT_EQ(eval<std::string>("Item.weight_string(1999)").rfind("1.9", 0), 0u);
    EXPECT_EQ(eval<std::string>("Item.weight_string(-500)").rfind("0.5", 0), 0u);

    auto& c = live_chara(0, "pc");
    c.skills[50].level = 30;
    EXPECT_EQ(eval<int>("Skill.resistance('fire', pc)"), 30);
    // The vorpal element's number lies past the skill table.
    EXPECT_FALSE(error_of("Skill.resistance('vorpal', pc)").empty());
    EXPECT_EQ(error_of("Skill.resistance('sparkle', pc)"), "Enum value sparkle for Element not found.");
}

TEST_F(LuaModulesTest, DatesGameDataAndRanks)
{
    game_data.date = DateTime{517, 8, 12, 16, 10, 0};
    // Hours count 12 months of 30 days: 517 * 8640 + 8 * 720 + 12 * 24 + 16 = 4472944. Months and
    // days are not reduced by one first.
    EXPECT_EQ(eval<long long>("World.data.date:hours()"), 4472944);
    EXPECT_EQ(eval<std::string>("tostring(World.data.date)"), "517/08/12 16:10:00");
    // 300000 * 8640 is 2592000000, more than a 32-bit int holds, so the sum must be made with 64
    // bits.
    run("World.data.date.year = 300000");
    EXPECT_EQ(eval<long long>("World.data.date:hours()"), 2592000000LL + 8 * 720 + 12 * 24 + 16);
    run("World.data.date.hour = 7.5");
    EXPECT_EQ(game_data.date.hour, 8);

    run("World.data.ranks[3] = 250.5");
    EXPECT_EQ(game_data.ranks[2], 251);
    EXPECT_EQ(eval<int>("#World.data.ranks"), 20);
    EXPECT_TRUE(run("return World.data.ranks[21]").get_type() == lua::Type::nil);
    EXPECT_FALSE(error_of("World.data.ranks[21] = 1").empty());
    EXPECT_NE(error_of("World.data.ranks[0] = 1").find("too small"), std::string::npos);
    // A shorter table replaces only the entries it has: the third rank keeps 251. A character's
    // growth_buffs are filled up with 0 instead.
    run("World.data.ranks = { 7, 8 }");
    EXPECT_EQ(game_data.ranks[0], 7);
    EXPECT_EQ(game_data.ranks[1], 8);
    EXPECT_EQ(game_data.ranks[2], 251);
    EXPECT_EQ(eval<int>("(function() local n = 0 for i, v in pairs(World.data.ranks) do n = n + i end return n end)()"), 210);

    // Being nonzero is not enough to read as true: 2 reads as false. A string is true in Lua, so
    // writing one stores 1.
    game_data.mages_guild_quota_recurring = 2;
    EXPECT_FALSE(eval<bool>("World.data.mages_guild_quota_recurring"));
    run("World.data.mages_guild_quota_recurring = ''");
    EXPECT_EQ(game_data.mages_guild_quota_recurring, 1);
    EXPECT_TRUE(eval<bool>("rawequal(World.data, World.data)"));
}

TEST_F(LuaModulesTest, GuildsAndRankings)
{
    game_data.fighters_guild_quota = 12;
    game_data.fighters_guild_target = 5;
    game_data.belongs_to_thieves_guild = 1;
    game_data.mages_guild_quota = 3;
    // Names are case-sensitive, and 'Mages' is not a guild: the call raises no error but takes the
    // player out of the guilds and clears the numbers listed below. The fighters' quota 12 and
    // target 5 are left, as checked further down.
    run("World.join_guild('Mages')");
    for (int v : {game_data.belongs_to_mages_guild, game_data.belongs_to_fighters_guild,
             game_data.belongs_to_thieves_guild, game_data.mages_guild_quota,
             game_data.thieves_guild_quota, game_data.joining_mages_guild,
             game_data.joining_fighters_guild, game_data.joining_thieves_guild,
             game_data.mages_guild_quota_recurring, game_data.fighters_guild_quota_recurring,
             game_data.thieves_guild_quota_recurring})
        EXPECT_EQ(v, 0);
    run("World.join_guild('thieves')");
    EXPECT_TRUE(eval<bool>("World.belongs_to_guild('thieves') and not World.belongs_to_guild('mages')"));
    EXPECT_EQ(game_data.joining_thieves_guild, 1000);
    EXPECT_EQ(game_data.fighters_guild_quota, 12);
    EXPECT_EQ(game_data.fighters_guild_target, 5);

    EXPECT_EQ(error_of("return World.ranking_title(20)"), "array::at");
    EXPECT_EQ(error_of("return World.ranking_title(-1)"), "array::at");
    EXPECT_EQ(error_of("World.modify_ranking(20, 1, 1)"), "array::at");
    // A gain in a ranking without a deadline is refused before it changes.
    game_data.ranks[9] = 5000;
    EXPECT_EQ(error_of("World.modify_ranking(9, 10, 0)"), "array::at");
    EXPECT_EQ(game_data.ranks[9], 5000);

    EXPECT_EQ(eval<int>("World.deferred_event_id()"), event_processing_event());
    run("World.add_deferred_event(14, 3, nil)");
    EXPECT_EQ(error_of("World.add_deferred_event(14)"), no_match);
}

TEST_F(LuaModulesTest, MapHeaderAreasAndAbilities)
{
    // Flags are stored in their own ways: not being indoors is 2, not 0, and should_regenerate is
    // the opposite of the field behind it, so true stores 0.
    run("Map.data.is_indoors = false Map.data.should_regenerate = true Map.data.type = 'dungeon'");
    EXPECT_EQ(map_data.indoors_flag, 2);
    EXPECT_EQ(map_data.regeneration_disabled, 0);
    EXPECT_EQ(map_data.type, 20);
    // A stair position is y * 1000 + x, so 34012 means x 12 and y 34.
    map_data.stair_up_pos = 34012;
    EXPECT_TRUE(eval<bool>("Map.data.stair_up_pos == LuaPosition.new(12, 34)"));
    EXPECT_EQ(error_of("Map.data.regenerate_count = 1"), "sol: cannot write to a sol::readonly variable");
    EXPECT_EQ(error_of("Map.data.stair_up_pos = LuaPosition.new()"), "sol: cannot write to a readonly property");
    EXPECT_EQ(error_of("Map.data.type = 'cave'"), "Enum value cave for MapType not found.");
    EXPECT_EQ(map_data.type, 20);

    // Map.area() picks the area by the current map's number, here 7. What it returns is a live
    // view, so even position.x writes through.
    game_data.current_map = 7;
    area_data[7].id = 8;
    EXPECT_EQ(error_of("Map.area().id = 9"), "sol: cannot write to a sol::readonly variable");
    run("Map.area().danger_level = 2.5 Map.area().position.x = 10");
    EXPECT_EQ(area_data[7].danger_level, 3);
    EXPECT_EQ(area_data[7].position.x, 10);
    EXPECT_EQ(error_of("Map.area(1)"), no_match);

    add_kind("core.putit", 3, 1);
    auto& c = live_chara(57, "c");
    EXPECT_TRUE(run("return c:get_skill('core.no_such_skill')").get_type() == lua::Type::nil);
    // The ability is made from the character's id and skill number 18; its fields read and write
    // that entry of the character's skills.
    env.set("ability", lua::api::classes::LuaAbility{lua::api::classes::LuaRef<Character>{c.obj_id}, 18});
    c.skills[18].level = 12;
    c.skills[18].experience = 300;
    run("ability.potential = 2.5");
    EXPECT_EQ(c.skills[18].potential, 3);
    EXPECT_EQ(eval<int>("ability.level"), 12);
    EXPECT_EQ(error_of("ability.experience = 1"), "sol: cannot write to a readonly property");
    lua::remove_chara_handle_run_callbacks(lua::lua->get_handle_manager(), c);
    // After the handle is removed the ability goes quiet instead of raising errors: reads give 0
    // and writes are dropped, so the skill keeps level 12.
    EXPECT_EQ(eval<int>("ability.level"), 0);
    run("ability.level = 40");
    EXPECT_EQ(c.skills[18].level, 12);
}

TEST_F(LuaModulesTest, MapGeneratorFunctionsTakeNoGenerator)
{
    run("gen = LuaPosition and nil");
    env.set("gen", MapGenerator{});
    run("gen.set_stair_up_pos(12, 7)");
    EXPECT_EQ(map_data.stair_up_pos, 7012);
    // These functions take no self. The colon passes gen as x, which counts as 0, and 12 as y; the
    // 7 is left over. That gives 12 * 1000 + 0 = 12000 where the dot gave 7 * 1000 + 12 = 7012.
    run("gen:set_stair_up_pos(12, 7)");
    EXPECT_EQ(map_data.stair_up_pos, 12000);
    run("gen.set_entrance_type('south')");
    EXPECT_EQ(game_data.entrance_type, 8);
    EXPECT_EQ(error_of("gen.set_entrance_type('South')"), "Enum value South for MapEntranceType not found.");
    EXPECT_EQ(game_data.entrance_type, 8);
    EXPECT_EQ(error_of("gen:place_player()"), no_match);

    for (const char* size : {"0, 5", "5, 0", "1001, 5", "5, -3"})
        EXPECT_NE(error_of(std::string{"gen.create("} + size + ")").find("Map size must be"), std::string::npos)
            << size;
    EXPECT_EQ(map_data.width, 20);
    run("gen.create(20, 15)");
    EXPECT_EQ(cell_data.cells().size(), 300u);
    EXPECT_FALSE(error_of("gen.load_custom('../escape')").empty());
    EXPECT_FALSE(error_of("gen.load_custom('a/b')").empty());
}

TEST_F(LuaModulesTest, TraitsPrintTheirRiseOnceAndStayInBounds)
{
    auto& kind = the_trait_db.storage[data::InstanceId{"core.test_trait"}];
    kind.id = data::InstanceId{"core.test_trait"};
    kind.legacy_id = 150;
    kind.min = -1;
    kind.max = 3;
    the_trait_db.legacy_id_table[150] = kind.id;
    quarn_test::add_core_mod();
    i18n::s.load_from_string(
        "QUARN.i18n.add { trait = { _150 = { positive = { gain = 'Up!' }, negative = { gain = 'Down!' } } } }",
        "core");
    live_chara(0, "pc");

    // 5 is cut to the upper bound 3 and prints 'Up!'. Setting 4 or adding 1 leaves the level at 3
    // and prints nothing; -4 is cut to -1 and prints 'Down!'. A text therefore follows a real
    // change of level, not a call.
    run("Trait.set(150, 5)");
    EXPECT_EQ(trait(150), 3);
    run("Trait.set(150, 4)");
    run("Trait.modify(150, 1)");
    EXPECT_EQ(trait(150), 3);
    run("Trait.set(150, -4)");
    EXPECT_EQ(trait(150), -1);
    run("Trait.modify(150, 0)");
    ASSERT_EQ(shown.texts, (std::vector<std::string>{"Up!", "Down!"}));
    EXPECT_TRUE(shown.in_color(0, ColorIndex::green));
    EXPECT_TRUE(shown.in_color(1, ColorIndex::red));
    EXPECT_TRUE(eval<bool>("Trait.level(999) == nil and Trait.min(150) == -1 and Trait.max(150) == 3"));
    // The trait database outlives the test, so the kind made here must not stay in it for later
    // tests.
    the_trait_db.storage.clear();
    the_trait_db.legacy_id_table.clear();
}

TEST_F(LuaModulesTest, WishesMatchWordsAndHooksGrant)
{
    struct Case
    {
        const char* type;
        const char* words;
        const char* text;
        bool expected;
    };
    // 'prefix' and 'suffix' look at the ends, 'include' looks anywhere, and 'perfect' wants the
    // whole text. Case matters, an empty list matches nothing, and true in the list counts as a
    // match.
    for (const Case c : {
             Case{"prefix", "{ 'holy' }", "holy water", true},
             Case{"suffix", "{ 'holy' }", "holy water", false},
             Case{"include", "{ 'water' }", "holy water", true},
             Case{"perfect", "{ 'water' }", "holy water", false},
             Case{"include", "{ 'a', 'b' }", "cd", false},
             Case{"include", "{}", "anything", false},
             Case{"prefix", "{ true }", "anything", true},
             Case{"prefix", "{ 'holy' }", "Holy water", false},
         })
    {
        EXPECT_EQ(eval<bool>(std::string{"Wish.match('"} + c.text + "', '" + c.type +
                      "', 'core.no.list', " + c.words + ")"),
            c.expected)
            << c.type << " " << c.words << " " << c.text;
    }
    EXPECT_EQ(error_of("Wish.match('x', 'middle', 'core.no.list', {})"),
        "Enum value middle for WishMatchType not found.");
    EXPECT_EQ(error_of("Wish.add('sometime', function() return true end)"),
        "Enum value sometime for WishHook not found.");

    live_chara(0, "pc");
    EXPECT_FALSE(eval<bool>("Wish.wish(' ')"));
    // The hook keeps the text it was given in a global, and its true makes Wish.wish answer true.
    // Before it was added the wish failed.
    run("Wish.add('first', function(text) seen = text return true end)");
    EXPECT_TRUE(eval<bool>("Wish.wish('')"));
    EXPECT_EQ(eval<std::string>("seen"), "");
}

TEST_F(LuaModulesTest, TradeRatesOfNegativeGoods)
{
    auto& kind = quarn::the_item_db.storage[data::InstanceId{"core.test_goods"}];
    kind.id = data::InstanceId{"core.test_goods"};
    kind.legacy_id = 700;
    kind.category = 92000;
    quarn::the_item_db.legacy_id_table[700] = kind.id;
    allocate_and_clear_vector(trate, 8);
    // param1 is the index into this table of eight rates: 4 finds 130. A negative index must give
    // 0 and must not make the table grow.
    trate(4) = 130;
    auto item = make_item(g_inv.pc(), 700, 1);
    item->param1 = 4;
    env.set("goods", item);
    EXPECT_EQ(eval<int>("Item.trade_rate(goods)"), 130);
    run("goods.param1 = -3");
    EXPECT_EQ(eval<int>("Item.trade_rate(goods)"), 0);
    EXPECT_EQ(trate.size(), 8u);
    quarn::the_item_db.storage.clear();
    quarn::the_item_db.legacy_id_table.clear();
}

TEST_F(LuaModulesTest, AMapDefinitionsGeneratorBuildsARoom)
{
    initialize_cell_object_data();
    live_chara(0, "pc");
    // The chunk returns a function, which becomes the definition's generator. It calls gen's
    // functions with a dot because they take no self.
    auto result = lua::lua->get_state()->safe_script(R"(
        local Map = QUARN.require('core.Map')
        return function(gen)
            gen.create(20, 15)
            for y = 0, 14 do
                for x = 0, 19 do
                    local edge = x == 0 or y == 0 or x == 19 or y == 14
                    Map.set_tile(x, y, edge and 1 or 2)
                end
            end
            gen.place_player(5, 6)
        end)", env, lua::script_pass_on_error);
    ASSERT_TRUE(result.valid()) << result.error();
    MapDefData def;
    def.id = data::InstanceId{"test.room"};
    def.legacy_id = 8;
    def.generator = lua::WrappedFunction{"test.room", lua::ProtectedFunction{result.get<lua::Object>(0)}};
    the_mapdef_db.legacy_id_table.insert_or_assign(8, def.id);
    the_mapdef_db.storage.insert_or_assign(def.id, def);
    game_data.current_map = 499;
    // These numbers lead to the generator: the current map 499 selects its area, and the area's id
    // 8 selects the definition with legacy id 8.
    area_data[499].id = 8;
    map_data.atlas_number = 1;

    initialize_map_from_map_type();
    // Nothing may be printed while the map is built. front() is evaluated only when the check
    // fails, so it is not called on an empty list.
    EXPECT_TRUE(shown.texts.empty()) << shown.texts.front();
    EXPECT_EQ(map_data.width, 20);
    EXPECT_EQ(map_data.height, 15);
    EXPECT_EQ(cell_data.at(0, 0).chip, 1);
    EXPECT_EQ(cell_data.at(19, 7).chip, 1);
    EXPECT_EQ(cell_data.at(5, 5).chip, 2);
    // The player goes to the start cell by the specified entrance.
    EXPECT_EQ(game_data.entrance_type, 7);
    EXPECT_EQ(mapstartx, 5);
    EXPECT_EQ(mapstarty, 6);
    the_mapdef_db.storage.clear();
    the_mapdef_db.legacy_id_table.clear();
}
