-- English texts of the menus and prompts.

local i18n = QUARN.i18n

i18n.add {
   ui = {
      yes = "Yes",
      no = "No",
   },
}
