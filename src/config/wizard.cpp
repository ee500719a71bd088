/*
 * Keeps wizard mode in the option store alone: these functions read or write the option on each
 * call and hold no flag of their own.
 */
#include "config/wizard.hpp"

#include "config/config.hpp"

namespace quarn
{

namespace
{

constexpr const char* wizard_option = "core.wizard.is_enabled";

} // namespace

void debug_enable_wizard()
{
    config_set<bool>(wizard_option, true);
}

void debug_disable_wizard()
{
    config_set<bool>(wizard_option, false);
}

bool debug_is_wizard()
{
    return config_get<bool>(wizard_option);
}

bool debug_has_wizard_flag(const std::string& key)
{
    return debug_is_wizard() && config_get<bool>(key);
}

} // namespace quarn
