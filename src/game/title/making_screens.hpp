#pragma once

// The screens of character making that belong to the character menus: the
// feat step, run by the feats menu (game/sheet/sheet_menus.hpp), and the
// appearance editor (game/menu/appearance_menu.hpp).

#include "game/menu/appearance_menu.hpp"

namespace quarn
{

class Character;

/// The feats that may be taken: 1 once the last acquirable feat is taken,
/// 256 after the help, 0 when cancelled.
int menu_feats_character_making();


} // namespace quarn
