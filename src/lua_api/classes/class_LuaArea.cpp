/*
 * Exposes the area record to scripts as the usertype `LuaArea`, each field bound straight to its
 * C++ member. No accessor stands between the two, so an assignment in a script changes the record
 * itself, with no range check or side effect added here.
 */
#include "game/map/area_data.hpp"
#include "lua_api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaArea
{

void bind(State& state)
{
    // The quoted names are the ones scripts use and are independent of the C++ names: a field can
    // be renamed without touching scripts, while a changed string breaks those that use it. `id`
    // is the one read-only entry. Flags are bound with the type the record gives them, without a
    // conversion here.
    state.new_usertype<Area>("LuaArea")
        .readonly_member("id", &Area::id)
        .member("type", &Area::type)
        .member("position", &Area::position)
        .member("entrance", &Area::entrance)
        .member("tile_set", &Area::tile_set)
        .member("dungeon_prefix", &Area::dungeon_prefix)
        .member("visited_deepest_level", &Area::visited_deepest_level)
        .member("turn_cost_base", &Area::turn_cost_base)
        .member("deepest_level", &Area::deepest_level)
        .member("is_generated_every_time", &Area::is_generated_every_time)
        .member("default_ai_calm", &Area::default_ai_calm)
        .member("appearance", &Area::appearance)
        .member("danger_level", &Area::danger_level)
        .member("tile_type", &Area::tile_type)
        .member("has_been_conquered", &Area::has_been_conquered)
        .member("is_indoor", &Area::is_indoor)
        .member("winning_streak_in_arena", &Area::winning_streak_in_arena)
        .member("winning_streak_in_pet_arena", &Area::winning_streak_in_pet_arena)
        .member("arena_random_seed", &Area::arena_random_seed)
        .member(
            "time_of_next_update_of_arena_random_seed",
            &Area::time_of_next_update_of_arena_random_seed)
        .member("time_of_next_arena", &Area::time_of_next_arena)
        .member("time_of_next_rumble", &Area::time_of_next_rumble)
        .member("quest_town_id", &Area::quest_town_id)
        .member("christmas_festival", &Area::christmas_festival)
        .member("outer_map", &Area::outer_map);
}

} // namespace quarn::lua::api::classes::class_LuaArea
