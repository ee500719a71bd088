#pragma once

#include "config/config.hpp"
#include "input/input_context.hpp"
#include "input/keybind.hpp"

namespace quarn::testing
{

/// Key timings short enough for a test to step through frames quickly,
/// with the alert pause off; no macro action waits and the menu context
/// starts afresh.
inline void use_quick_key_timings()
{
    g_config.general_wait = 16;
    g_config.alert_wait = 0;
    g_config.select_wait = 1;
    g_config.select_fast_start_wait = 2;
    g_config.select_fast_wait = 1;
    g_config.initial_key_repeat_wait = 10;
    g_config.key_repeat_wait = 3;
    keybind::macro_action_queue.clear();
    InputContext::for_menu().reset();
}

} // namespace quarn::testing
