/*
 * Switches and queries wizard mode, which is kept as one option behind startup::stages() and not
 * cached here.
 */
#include "app/wizard.hpp"

#include "app/init_stages.hpp"

namespace quarn
{

namespace
{

constexpr const char* wizard_option = "core.wizard.is_enabled";

} // namespace

void debug_enable_wizard()
{
    startup::stages().config_set_bool(wizard_option, true);
}

void debug_disable_wizard()
{
    startup::stages().config_set_bool(wizard_option, false);
}

bool debug_is_wizard()
{
    return startup::stages().config_get_bool(wizard_option);
}

bool debug_has_wizard_flag(const std::string& key)
{
    // Both options must be on; while wizard mode is off, key is not looked up at all.
    return debug_is_wizard() && startup::stages().config_get_bool(key);
}

} // namespace quarn
