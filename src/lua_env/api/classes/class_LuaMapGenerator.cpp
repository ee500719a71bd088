/*
 * Lets Lua scripts construct a MapGenerator with no arguments and call its generators; the lambdas
 * forward to the object and hand nothing back to the script.
 */
#include "lua_env/api/classes/classes.hpp"
#include "game/mapgen/map_generator.hpp"

namespace quarn::lua::api::classes::class_LuaMapGenerator
{

void bind(State& state)
{
    state.new_usertype<MapGenerator>("LuaMapGenerator")
        .constructors<MapGenerator()>()
        .method("generate_dezoz", [](MapGenerator& self) { self.generate_dezoz(); })
        .method("load_custom", [](MapGenerator& self, const std::string& name) {
            self.load_custom(name);
        });
}

} // namespace quarn::lua::api::classes::class_LuaMapGenerator
