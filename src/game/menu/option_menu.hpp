#pragma once

// Game menus that lead out of the game's own screens. This folder owns the
// entry to the option menu; the pages and their screens belong to the
// configuration (config/config_menu.hpp, ui/ui_menu_config.hpp).

namespace quarn
{

/// Runs the option menu from its top page until the top page is left.
/// Entering a page remembers the cursor; going back restores it. A page
/// list that cannot be built is reported to the player and the menu is not
/// shown.
void show_option_menu();

} // namespace quarn
