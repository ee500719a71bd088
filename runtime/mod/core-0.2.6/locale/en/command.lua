-- English texts of the player's commands: the dispatcher, walking and the
-- world-map encounters.

-- A place's name inside a sentence.
local place = require("place_names.lua")

QUARN.i18n.add {
   action = {
      cannot_do_in_global = "You can't do that while traveling.",
      hit_key_for_help = "Press ? for the list of commands.",
      quicksave = " *Saved* ",
      take_screenshot = "You take a screenshot.",
      take_screenshot_failed = "The screenshot could not be saved.",
      autopick = {
         reloaded_autopick_file = "The autopick rules have been read again.",
      },
      move = {
         drunk = "*Hic*",
         confused = "You can't walk straight.",
         carry_too_much = "You carry too much to move.",
         interrupt = "You stop {name($1)} from {his($1)} work.",
         displace = {
            text = "You trade places with {name($1)}.",
            dialog = "\"Oops, excuse me.\"",
            how = "(Hold Shift as you step to trade places with {name($1)}.)",
         },
         leave = {
            prompt = function(name) return "Do you want to leave " .. place(name) .. "? " end,
            abandoning_quest = "Leaving now abandons the quest. ",
         },
         ["global"] = {
            nap = "You doze off on the road for a while.",
            ambush = {
               text = "You are ambushed!",
               distance_from_nearest_town = " (Distance from the nearest town: {$1};",
               enemy_strength = "enemy strength: ",
               -- A grade of how strong the ambushers are, by their level;
               -- no grade names a creature, since any kind may come.
               rank = {
                  puvoz = "weak",
                  orc = "fair",
                  grizzly_bear = "strong",
                  drake = "very strong",
                  lich = "deadly",
                  dragon = "overwhelming",
               },
            },
         },
      },
   },
   misc = {
      caught_by_assassins = "You are caught by assassins sent after your charge!",
   },
   ui = {
      autodig = {
         enabled = "Digging by walking is now on.",
         disabled = "Digging by walking is now off.",
      },
   },
}
