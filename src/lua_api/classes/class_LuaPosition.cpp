/*
 * Registers `Position` as a value that scripts can construct, with or without coordinates, change
 * field by field, print and compare through its C++ operator.
 */
#include "lua_api/classes/classes.hpp"
#include "app/position.hpp"

namespace quarn::lua::api::classes::class_LuaPosition
{

void bind(State& state)
{
    state.new_usertype<Position>("LuaPosition")
        .constructors<Position(), Position(int, int)>()
        .member("x", &Position::x)
        .member("y", &Position::y)
        .to_string(&Position::to_string)
        .equality_by_operator();
}

} // namespace quarn::lua::api::classes::class_LuaPosition
