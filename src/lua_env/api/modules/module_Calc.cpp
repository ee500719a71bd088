#include "game/combat/calc_economy.hpp"
#include "lua_env/api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_Calc
{

/// The item level to generate items at for the level (of a dungeon floor), as
/// the game draws it.
int Calc_calc_objlv(int level)
{
    return calcobjlv(level);
}

void bind(const Table& module)
{
    module.set_function("calc_objlv", overload(&Calc_calc_objlv));
}

} // namespace quarn::lua::api::modules::module_Calc
