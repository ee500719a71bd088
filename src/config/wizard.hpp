#pragma once

#include <string>

namespace quarn
{

// Wizard (debug) mode is the boolean option "core.wizard.is_enabled".
void debug_enable_wizard();
void debug_disable_wizard();
bool debug_is_wizard();
// True only when wizard mode is on and the boolean option key is on; key is
// not read while wizard mode is off.
bool debug_has_wizard_flag(const std::string& key);

} // namespace quarn
