-- The gods a character can follow; god number 0 is no god.

QUARN.data:add_multi("core.god", {
   { id = "vozev", legacy_id = 1 },
   { id = "alurin", legacy_id = 2 },
   { id = "nessa", legacy_id = 3 },
   { id = "karrow", legacy_id = 4 },
   { id = "tilmae", legacy_id = 5 },
   { id = "ombrel", legacy_id = 6 },
   { id = "seramun", legacy_id = 7 },
})
