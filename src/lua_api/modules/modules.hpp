/*
 * Declares the binders that fill the core API table, one namespace per module, along with the
 * function that calls them all. Each module's source file defines its own binder and keeps its
 * script functions to itself, so this header is the only link between the modules and the code
 * that creates their tables.
 */
#pragma once

#include "lua_env/binding/binding.hpp"
#include "lua_env/json5_module.hpp"

namespace quarn::lua::api::modules
{

/// Creates the built-in module tables in `core` (`api_table.core`), in
/// their fixed order, and fills each through its binder.
void bind(const Table& core);

namespace module_Animation
{
// All binders share one name and signature, and only the namespace tells them apart. The outer
// function of the same name takes the core table instead, so calls to a module's binder are
// written with its namespace.
void bind(const Table& module);
}

namespace module_Calc
{
void bind(const Table& module);
}

namespace module_Chara
{
void bind(const Table& module);
}

namespace module_Config
{
void bind(const Table& module);
}

namespace module_Console
{
void bind(const Table& module);
}

namespace module_Data
{
void bind(const Table& module);
}

namespace module_Debug
{
void bind(const Table& module);
}

namespace module_Enchantment
{
void bind(const Table& module);
}

namespace module_Env
{
void bind(const Table& module);
}

namespace module_FOV
{
void bind(const Table& module);
}

namespace module_GUI
{
void bind(const Table& module);
}

namespace module_I18N
{
void bind(const Table& module);
}

namespace module_Input
{
void bind(const Table& module);
}

namespace module_Internal
{
void bind(const Table& module);
}

namespace module_Inventory
{
void bind(const Table& module);
}

namespace module_Item
{
void bind(const Table& module);
}


namespace module_Magic
{
void bind(const Table& module);
}

namespace module_Map
{
void bind(const Table& module);
}

namespace module_Pos
{
void bind(const Table& module);
}

namespace module_Rand
{
void bind(const Table& module);
}

namespace module_Skill
{
void bind(const Table& module);
}

namespace module_Trait
{
void bind(const Table& module);
}

namespace module_Wish
{
void bind(const Table& module);
}

namespace module_World
{
void bind(const Table& module);
}

} // namespace quarn::lua::api::modules
