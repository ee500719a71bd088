-- Offered to other mods as QUARN.require("trail_notes.Notes").

QUARN.api:add {
   Notes = {
      -- How many places the player has noted.
      count = function()
         return mod.store.global.count or 0
      end,
   },
}
