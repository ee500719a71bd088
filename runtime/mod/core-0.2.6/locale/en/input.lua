-- English texts of the input layer: the names of the action categories in
-- the keybindings menu, and the hidden key sequence of the player's turn.

QUARN.i18n.add {
   keybind = {
      category = {
         default = "Basic",
         shortcut = "Shortcuts",
         selection = "Selection",
         menu = "Menus",
         game = "Game",
         -- Read only in wizard mode, and there before the game's keys.
         wizard = "Wizard mode only (before the game keys)",
      },
   },
   action = {
      angband = {
         q = "Somewhere far below, something old stirs in its sleep.",
         y = "The ground trembles faintly. Whatever it is, it is listening.",
         at = "The floor splits open and a pack of hounds pours out!",
      },
   },
}
