-- English key hints shown under the menus' window titles.

QUARN.i18n.add {
   ui = {
      hint = {
         cursor = "Cursor [Select]  Enter [Choose]",
         page = " [Page]  ",
         close = "Shift,Esc [Close]  ",
         back = "Shift,Esc [Back]  ",
         enter = "Enter [OK]  ",
         known_info = " [Known info]  ",
         mode = " [Mode]  ",
         shortcut = "0~9 [Shortcut]  ",
      },
   },
}
