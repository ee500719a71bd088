#include "app/random.hpp"
#include "database/mapdef_db.hpp"
#include "game/map/map_fixture.hpp"
#include "game/mapgen/map_generator.hpp"
#include "game/mapgen/mapgen.hpp"
#include "lua_api/classes/classes.hpp"
#include "lua_env/binding/binding.hpp"

namespace quarn::testing
{

// A definition with a Lua generator builds its map through Lua alone: no
// random floor for a random dungeon's id, no debug map for instance 499.
TEST_F(MapTest, LuaGeneratorBuildsTheMapAlone)
{
    initialize_cell_object_data();
    lua::State state;
    state.open_libraries();
    lua::api::classes::class_LuaMapGenerator::bind(state);
    auto result = state.safe_script(
        "return function(gen) gen.load_custom('storage_1') end",
        state.globals(),
        lua::script_pass_on_error);
    ASSERT_TRUE(result.valid());
    lua::ProtectedFunction generator{result.get<lua::Object>(0)};

    MapDefData def;
    def.id = data::InstanceId{"test.scripted"};
    def.legacy_id = 8;
    def.generator = lua::WrappedFunction{"test.scripted", generator};
    the_mapdef_db.legacy_id_table.insert_or_assign(8, def.id);
    the_mapdef_db.storage.insert_or_assign(def.id, def);

    game_data.current_map = 499;
    area_data[499].id = 8;
    initialize_map_from_map_type();
    EXPECT_EQ(map_data.width, 20) << "storage_1, not a floor or the debug map";
    EXPECT_EQ(map_data.height, 16);

    the_mapdef_db.storage.clear();
    the_mapdef_db.legacy_id_table.clear();
}

} // namespace quarn::testing
