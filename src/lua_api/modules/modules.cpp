/*
 * Builds the module tables that scripts see below the core table. For each built-in module a named
 * table is created in core and handed straight to the binder of the matching namespace, which
 * fills it before the next one is created. The modules do not refer to each other here.
 */
#include "lua_api/modules/modules.hpp"

namespace quarn::lua::api::modules
{

// The string is the name scripts use, the namespace is the C++ side. A new module needs a call
// here as well as a declared binder, or its table never appears.
void bind(const Table& core)
{
    module_Animation::bind(core.create_named("Animation"));
    module_Calc::bind(core.create_named("Calc"));
    module_Chara::bind(core.create_named("Chara"));
    module_Config::bind(core.create_named("Config"));
    module_Console::bind(core.create_named("Console"));
    module_Data::bind(core.create_named("Data"));
    module_Debug::bind(core.create_named("Debug"));
    module_Enchantment::bind(core.create_named("Enchantment"));
    module_Env::bind(core.create_named("Env"));
    module_FOV::bind(core.create_named("FOV"));
    module_GUI::bind(core.create_named("GUI"));
    module_I18N::bind(core.create_named("I18N"));
    module_Input::bind(core.create_named("Input"));
    module_Internal::bind(core.create_named("Internal"));
    module_Inventory::bind(core.create_named("Inventory"));
    module_Item::bind(core.create_named("Item"));
    // This binder is not declared in modules.hpp itself, which includes lua_env/json5_module.hpp.
    module_JSON5::bind(core.create_named("JSON5"));
    module_Magic::bind(core.create_named("Magic"));
    module_Map::bind(core.create_named("Map"));
    module_Pos::bind(core.create_named("Pos"));
    module_Rand::bind(core.create_named("Rand"));
    module_Skill::bind(core.create_named("Skill"));
    module_Trait::bind(core.create_named("Trait"));
    module_Wish::bind(core.create_named("Wish"));
    module_World::bind(core.create_named("World"));
}

} // namespace quarn::lua::api::modules
