#include "game/chara/character.hpp"
#include "game/map/position.hpp"
#include "game/state/variables.hpp"
#include "game/magic/magic.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/handle_manager.hpp"

namespace quarn::lua::api::modules::module_Magic
{

/// Makes `caster_handle` cast the effect `effect_id` (a spell's or effect's
/// legacy id) at `power` on `target_handle`.
void Magic_cast(Table caster_handle, Table target_handle, int effect_id, int power)
{
    auto& caster = lua::ref<Character>(caster_handle);
    auto& target = lua::ref<Character>(target_handle);
    efid = effect_id;
    efp = power;
    magic(caster, target);
}

/// Makes `caster_handle` cast the effect at `power` on itself, aimed at the
/// cell (a ball's centre, a teleport's goal).
void Magic_cast_self(Table caster_handle, int effect_id, int power, const Position& cell)
{
    tlocx = cell.x;
    tlocy = cell.y;
    Magic_cast(caster_handle, caster_handle, effect_id, power);
}

void bind(const Table& module)
{
    module.set_function("cast", overload(&Magic_cast_self, &Magic_cast));
}

} // namespace quarn::lua::api::modules::module_Magic
