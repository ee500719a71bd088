#include <iostream>
#include <sstream>
#include <string>

#include "app/log.hpp"
#include "app/wizard.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "text/message.hpp"

namespace quarn::lua::api::modules::module_Debug
{

namespace
{

constexpr const char* debug_log_tag = "lua.debug";
constexpr const char* debug_error_prefix = "Script error: ";

} // namespace

/// Writes the message to the log (`log/0.log`, tag "lua.debug").
void Debug_log(const std::string& message)
{
    log::info(debug_log_tag) << message;
}

// The player sees the error line by line in red; the developer gets it
// whole, once in the log and once on standard error.
void Debug_report_error(const std::string& message)
{
    txt(debug_error_prefix, ColorIndex::red);
    std::istringstream lines{message};
    std::string line;
    while (std::getline(lines, line))
        txt(line + "  ", ColorIndex::red);
    log::error(debug_log_tag) << debug_error_prefix << message;
    std::cerr << debug_error_prefix << message << std::endl;
}

/// Turns wizard mode (the game's debug mode) on.
void Debug_enable_wizard()
{
    debug_enable_wizard();
    log::error(debug_log_tag) << "Enable Wizard mode";
}

/// Turns wizard mode off.
void Debug_disable_wizard()
{
    debug_disable_wizard();
    log::error(debug_log_tag) << "Disable Wizard mode";
}

/// Whether wizard mode is on.
bool Debug_is_wizard()
{
    return debug_is_wizard();
}

/// Whether wizard mode is off.
bool Debug_is_muggle()
{
    return !debug_is_wizard();
}

/// Whether wizard mode is on and the wizard option `key`
/// ("core.wizard.no_hp_damage") is set.
bool Debug_has_wizard_flag(const std::string& key)
{
    return debug_has_wizard_flag(key);
}

void bind(const Table& module)
{
    module.set_function("log", overload(&Debug_log));
    module.set_function("report_error", overload(&Debug_report_error));
    module.set_function("enable_wizard", overload(&Debug_enable_wizard));
    module.set_function("disable_wizard", overload(&Debug_disable_wizard));
    module.set_function("is_wizard", overload(&Debug_is_wizard));
    module.set_function("is_muggle", overload(&Debug_is_muggle));
    module.set_function("has_wizard_flag", overload(&Debug_has_wizard_flag));
}

} // namespace quarn::lua::api::modules::module_Debug
