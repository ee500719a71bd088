#include "lua_env/api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_Wish
{

void bind(const Table&)
{
    // The Wish module's functions are registered here when the part of the
    // game behind them lands; until then the table stays empty.
}

} // namespace quarn::lua::api::modules::module_Wish
