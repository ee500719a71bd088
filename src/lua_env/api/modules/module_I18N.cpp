#include "lua_env/api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_I18N
{

void bind(const Table&)
{
    // The I18N module's functions are registered here when the part of the
    // game behind them lands; until then the table stays empty.
}

} // namespace quarn::lua::api::modules::module_I18N
