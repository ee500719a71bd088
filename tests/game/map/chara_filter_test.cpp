#include <functional>
#include <map>
#include <string>

#include "app/random.hpp"
#include "database/character_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/map/chara_filter.hpp"
#include "game/map/map_fixture.hpp"
#include "game/quest/quest.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/wrapped_function.hpp"

namespace quarn::testing
{

// The creature filter of a map with the real level formulas: a randomised
// level stays at its base most of the time, so each check takes the most
// frequent outcome of many draws.
class CharaFilterTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        randomize(8);
        allocate_and_clear_vector(filtern, 10);
        allocate_and_clear_vector(fltnrace, 1);
        cdata.player().level = 7;
        auto& putit = the_character_db.storage[data::InstanceId{"core.putit"}];
        putit.id = data::InstanceId{"core.putit"};
        putit.legacy_id = 3;
        the_character_db.legacy_id_table[3] = putit.id;
        state.open_libraries();
        dbid = 99;
    }

    void TearDown() override
    {
        the_mapdef_db.storage.clear();
        the_mapdef_db.legacy_id_table.clear();
        the_character_db.storage.clear();
        the_character_db.legacy_id_table.clear();
        quest_data.clear();
        MapTest::TearDown();
    }

    // The current map's definition has a `chara_filter` returning `returned`
    // (a Lua expression).
    void with_filter(const std::string& returned)
    {
        game_data.current_map = 40;
        area_data[40].id = 40;
        auto result = state.safe_script(
            "return function() return " + returned + " end", state.globals(), lua::script_pass_on_error);
        ASSERT_TRUE(result.valid()) << returned;
        MapDefData def;
        def.id = data::InstanceId{"test.filtered"};
        def.legacy_id = 40;
        def.chara_filter = lua::WrappedFunction{"test.filtered", lua::ProtectedFunction{result.get<lua::Object>(0)}};
        the_mapdef_db.legacy_id_table.insert_or_assign(40, def.id);
        the_mapdef_db.storage.insert_or_assign(def.id, def);
    }

    // The most frequent value of `read` after setting the filter afresh 60
    // times.
    static int usual(const std::function<int()>& read)
    {
        std::map<int, int> seen;
        for (int i = 0; i < 60; ++i)
        {
            map_set_chara_generation_filter();
            ++seen[read()];
        }
        auto best = seen.begin();
        for (auto it = seen.begin(); it != seen.end(); ++it)
            if (it->second > best->second)
                best = it;
        return best->first;
    }

    lua::State state;
};

TEST_F(CharaFilterTest, LevelsFollowTheDungeonOrThePlayer)
{
    game_data.current_map = 41;
    game_data.current_dungeon_level = 40;
    map_data.type = 20;
    EXPECT_EQ(usual([] { return objlv; }), 40);
    EXPECT_EQ(usual([] { return fixlv; }), 1) << "bad quality on the average";
    EXPECT_EQ(dbid, 0);
    map_data.type = 3;
    EXPECT_EQ(usual([] { return objlv; }), 7);
}

TEST_F(CharaFilterTest, DefinitionFilterKeys)
{
    // An empty table leaves the levels to the filter's reset: the dungeon
    // level's.
    game_data.current_dungeon_level = 30;
    with_filter("{}");
    EXPECT_EQ(usual([] { return objlv; }), 30);
    EXPECT_EQ(dbid, 0);

    // "level" is randomised and wins over "objlv"; "quality" likewise over
    // "fixlv".
    with_filter(R"({objlv = 5, level = 20, fixlv = 3, quality = "bad", id = "core.putit", fltn = "wild",
                    flttypemajor = 72000})");
    EXPECT_EQ(usual([] { return objlv; }), 20);
    EXPECT_EQ(usual([] { return fixlv; }), 1);
    EXPECT_EQ(dbid, 3);
    EXPECT_EQ(flttypemajor, 72000);
    EXPECT_EQ(filtern(0), "/wild/");

    // Without the randomised keys the given ones stand.
    with_filter(R"({objlv = 5, fixlv = "great"})");
    map_set_chara_generation_filter();
    EXPECT_EQ(objlv, 5);
    EXPECT_EQ(fixlv, 3);

    objlv = 33;
    with_filter("nil");
    map_set_chara_generation_filter();
    EXPECT_EQ(objlv, 33) << "no table keeps the filter";
    EXPECT_EQ(dbid, 0);
}

TEST_F(CharaFilterTest, HarvestQuestLevelsAreClamped)
{
    game_data.current_map = 13;
    game_data.executing_immediate_quest_type = 1006;
    game_data.executing_immediate_quest = 2;
    // A quarter of the randomised level one above the target, from 1 to 8.
    for (const auto& [target, expected] : {std::pair{0, 1}, {11, 3}, {100, 8}})
    {
        quest_data[2].difficulty = target;
        EXPECT_EQ(usual([] { return objlv; }), expected) << target;
    }
    EXPECT_EQ(filtern(0), "/wild/");
}

} // namespace quarn::testing
