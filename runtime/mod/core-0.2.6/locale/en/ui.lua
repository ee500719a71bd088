-- English texts of the menus and prompts.

local i18n = QUARN.i18n

i18n.add {
   mod = {
      loaded_script = "Loaded the start-up script {$1}.",
   },
   ui = {
      cheer_up_message = {
         _1 = "Keep going, the road is long. ",
         _2 = "Two hours already. Stretch your legs! ",
         _3 = "Three hours of adventure. Have a drink of water. ",
         _4 = "Four hours. The world will wait while you rest your eyes. ",
         _6 = "Six hours. Even heroes need sleep. ",
      },
      yes = "Yes",
      no = "No",
      -- The first line of the message window when a game begins.
      welcome = "Welcome traveler!",
      -- The page label of the windows, and the quest board's.
      board_page = "Page {$1}/{$2}",
   },
}

-- The Lua console's own words: its greeting, hints and the descriptions of
-- the commands it lists on "help". They stand only here: the shell
-- (data/script/kernel/ush.lua) looks them up when it prints.
i18n.add {
   console = {
      banner = "Lua console. Type help for the commands; Ctrl+C drops an unfinished line; Escape closes.",
      continue_hint = "Unfinished: go on typing on the \">>\" lines, or press Ctrl+C to drop it.",
      help_tail = "Any other line runs as Lua; Up and Down step through the history.",
      command = {
         help = "List the commands.",
         history = "List the lines entered so far.",
         ls = "List the loaded mods and their versions.",
         wizard = "Turn wizard mode on.",
         voldemort = "Turn wizard mode and every cheat on.",
         muggle = "Turn wizard mode off.",
         wish = "Make wishes: wish [\"text\"] [count]",
         gain_spell = "Learn every spell.",
         gain_spact = "Learn every special action.",
         gain_exp = "Gain experience: gain_exp [amount]",
         gain_fame = "Gain fame: gain_fame [amount]",
      },
   },
}
