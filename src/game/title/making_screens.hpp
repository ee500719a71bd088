#pragma once

// The screens of character making that belong to the character menus: the
// feat list and the appearance editor, each in the form character making
// needs. The full menus of the game replace them. The sheet itself is the
// character menus' (game/sheet/sheet_menus.hpp).

namespace quarn
{

class Character;

/// The feats that may be taken: 1 once the last acquirable feat is taken,
/// 256 after the help, 0 when cancelled.
int menu_feats_character_making();

/// The portrait and sprite: 0 accepted, 1 cancelled, 2 after F1.
int menu_change_appearance(Character& c);

} // namespace quarn
