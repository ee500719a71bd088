-- English texts of saving and the save list.

local i18n = QUARN.i18n

i18n.add {
   ui = {
      save = "Your game has been saved.",
      save_header = {
         -- Year, month, day, hour and minute; the minute always has two digits.
         last_played_at = function(year, month, day, hour, minute)
            return ("Last played %d/%d/%d %d:%02d"):format(year, month, day, hour, minute)
         end,
         play_seconds = {
            hours = "Played {$1} h {$2} min",
            minutes = "Played {$1} min",
         },
      },
   },
   misc = {
      save = {
         cannot_save_in_user_map = "The game cannot be saved on a user map.",
      },
   },
}
