#include "game/item/item.hpp"
#include "game/item/enchantment.hpp"
#include "lua_env/api/modules/modules.hpp"

namespace quarn::lua::api::modules::module_Enchantment
{

/// Gives the item the enchantment `id` (its legacy id) at `power`.
void Enchantment_add(const ItemRef& item, int id, int power)
{
    enchantment_add(item, id, power, 0, false, false, false);
}

void bind(const Table& module)
{
    module.set_function("add", overload(&Enchantment_add));
}

} // namespace quarn::lua::api::modules::module_Enchantment
