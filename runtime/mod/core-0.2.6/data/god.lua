-- The gods a character can follow. Fixed numbers: the god numbers 1 to 7
-- are the game's rules (altars store them, menus and item names show them)
-- and go with exactly these ids; number 0 is no god. "ezdovar" has no
-- number: its name is what is shown for no god.

QUARN.data:add_multi("core.god", {
   { id = "mezoro", legacy_id = 1 },
   { id = "vozev", legacy_id = 2 },
   { id = "dazirov", legacy_id = 3 },
   { id = "rovodez", legacy_id = 4 },
   { id = "didori", legacy_id = 5 },
   { id = "zevada", legacy_id = 6 },
   { id = "vavazera", legacy_id = 7 },
   { id = "ezdovar" },
})
