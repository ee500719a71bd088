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
      -- On the covered message strip while the interface is hidden.
      hidden_interface = "The interface is hidden. Any key brings it back.",
      -- The first line of the message window when a game begins.
      welcome = "Welcome traveler!",
      -- The page label of the windows, and the quest board's.
      board_page = "Page {$1}/{$2}",
   },
}
