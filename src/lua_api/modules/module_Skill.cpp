#include <string>

#include "game/chara/character.hpp"
#include "lua_api/modules/modules.hpp"
#include "lua_env/enums.hpp"
#include "lua_env/handle_manager.hpp"

namespace quarn::lua::api::modules::module_Skill
{

// The resistance of an element is the skill of the element's number; the
// skill table is range-checked.
int Skill_resistance(const std::string& element, Table handle)
{
    const auto& chara = lua::ref<Character>(handle);
    const auto id = static_cast<int>(LuaEnums::ElementTable.ensure_from_string(element));
    return chara.skills[id].level;
}

void bind(const Table& module)
{
    module.set_function("resistance", overload(&Skill_resistance));
}

} // namespace quarn::lua::api::modules::module_Skill
