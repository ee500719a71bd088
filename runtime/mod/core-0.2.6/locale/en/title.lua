-- English texts of the title screen, the save list and character making.

local i18n = QUARN.i18n

local function feat(name1, desc1, name2, desc2, desc)
   return {
      desc = desc,
      levels = {
         _0 = { name = name1, desc = desc1 },
         _1 = { name = name2, desc = desc2 },
      },
   }
end

i18n.add {
   main_menu = {
      title_menu = {
         continue = "Restore an Adventurer",
         new = "Generate an Adventurer",
         incarnate = "Incarnate an Adventurer",
         about = "About",
         options = "Options",
         mods = "Mods",
         exit = "Exit",
      },
      continue = {
         which_save = "Which journey do you want to take up again?",
         title = "Game Selection",
         key_hint = "BackSpace [Delete]  ",
         no_save = "No save files found",
         delete = "Do you really want to delete {$1}?",
         delete2 = "Are you sure you really want to delete {$1}? It will be gone for good.",
      },
      incarnate = {
         which_gene = "Which gene do you want to carry on?",
         title = "Gene Selection",
      },
   },
   ui = {
      sex3 = {
         male = "male",
         female = "female",
      },
   },
   chara_making = {
      common = {
         reroll = "Reroll",
      },
      select_race = {
         caption = "Welcome, traveller. Which folk were you born among?",
         title = "Race Selection",
         race = "Race",
         detail = "Detail",
         race_info = {
            race = "Race",
            attribute_bonus = {
               text = "Attribute Bonus",
               _0 = "None",
               _1 = "Best",
               _2 = "Great",
               _3 = "Good",
               _4 = "Fine",
               _5 = "Some",
               _6 = "Slight",
               _7 = "Little",
            },
            trained_skill = {
               text = "Trained Skills",
               proficient_in = "Proficient in ",
            },
         },
      },
      select_gender = {
         caption = "Are you a man or a woman?",
         title = "Gender Selection",
         gender = "Gender",
      },
      select_class = {
         caption = "What trade did you learn before you set out?",
         title = "Class Selection",
         class = "Class",
         detail = "Detail",
      },
      roll_attributes = {
         caption = "Your gifts are yours to roll.",
         title = "Attributes",
         attribute_reroll = "Attribute Reroll",
         min_roll = "Min Roll",
         proceed = "Proceed",
         locked_items_desc = "Locked attributes keep\ntheir values when you reroll.",
         locks_left = "Locks left",
      },
      select_feats = {
         caption = "Choose the feats you were trained in.",
         title = "Feats",
         feats = "Feats",
         left = "Feats left",
      },
      select_alias = {
         caption = "By what title will the world know you?",
         title = "Alias Selection",
         alias_list = "Alias List",
         lock_alias = "Lock Alias",
      },
      customize_appearance = {
         caption = "How do you look?",
         title = "Appearance",
         key_hint = "Enter [Accept]  Shift,Esc [Back]",
         portrait = "Portrait",
      },
      sheet = {
         title = "Character Sheet",
         key_hint = "Enter [Reroll]  Shift,Esc [Accept]",
         profile = "Profile",
         name = "Name",
         alias = "Alias",
         class = "Class",
         sex = "Sex",
         attributes = "Attributes",
      },
      final_screen = {
         caption = "Here is who you are.",
         are_you_satisfied = {
            prompt = "Are you satisfied?",
            yes = "Yes",
            no = "No",
            restart = "Restart",
            go_back = "Go back",
         },
         what_is_your_name = "Last question. What is your name?",
         no_save_folder = "No new save folder can be made in {$1}. Check that the folder can be read and written, then try again.",
      },
   },
   trait = {
      window = {
         available_feats = "Feats you can acquire",
         feats_and_traits = "Your feats and traits",
         category = {
            feat = "Feat",
            mutation = "Mutation",
            race = "Race",
            ether_disease = "Ether Disease",
            etc = "Etc",
         },
      },
      incognito = "You are disguised.",
      pregnant = "You are carrying a child.",
      anorexia = "You cannot keep food down.",
      body_is_complicated = "Your body is hard to move. (Speed -{$1}%)",
      ether_disease_grows = {
         slow = "The ether in your body grows slowly.",
         fast = "The ether in your body grows quickly.",
      },
      _0 = feat("Iron Stomach", "You can eat rotten food.", "Iron Gut", "Nothing you eat upsets you.",
                "Your stomach tolerates what others cannot."),
      _5 = feat("Mighty Arms", "Your strength rises a little.", "Titan Arms", "Your strength rises.",
                "Hard labour made your arms strong."),
      _9 = feat("Stout Frame", "Your constitution rises a little.", "Oak Frame", "Your constitution rises.",
                "You rarely fall ill and heal quickly."),
      _11 = feat("Deep Breath", "Your mana grows a little.", "Ocean Breath", "Your mana grows.",
                 "Long practice of breathing widened your spirit."),
      _21 = feat("Silver Tongue", "Your charisma rises a little.", "Golden Tongue", "Your charisma rises.",
                 "People like to listen to you."),
      _26 = feat("Nimble Fingers", "Your dexterity rises a little.", "Quick Fingers", "Your dexterity rises.",
                 "Your hands are quick and sure."),
   },
}
