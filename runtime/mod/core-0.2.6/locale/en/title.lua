-- English texts of the title screen, the save list and character making.

local i18n = QUARN.i18n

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
      about = {
         title = "About",
         classic_homepage = "Homepage of the first game",
         vantor_homepage = "Homepage of Quarn vantor",
         vantor_changelog = "What has changed",
         license = "Licence",
         credits = "Credits",
      },
      about_changelog = {
         title = "Choose a release to read its notes.",
      },
      mods = {
         title = "Mods",
         menu = {
            list = "Installed mods",
            develop = "Make a new mod",
         },
      },
      mod_list = {
         title = {
            installed = "Installed mods",
            download = "Mods to download",
         },
         hint = {
            toggle = "Switch",
            info = "About the mod",
            download = "Download (not in this version)",
            installed = "Installed",
         },
         info = {
            name = "Name",
            version = "Version",
            title = "Mod details",
            id = "Id",
            author = "Author",
            description = "Description",
         },
         toggle = {
            cannot_disable = "The core mod cannot be switched off.",
            failed = "The mod could not be switched: {$1}",
            folder_mismatch = "The folder {$1} holds the mod \"{$2}\", which is loaded only from a folder named {$3}: give the mod an id of its own in its mod.json, or rename the folder.",
         },
         download = {
            failed = "Mods cannot be downloaded in this version.",
         },
         no_readme = "This mod has no readme.",
      },
      mod_develop = {
         title = "Templates",
         lets_create = "Make a mod of your own!",
         key_hint = "Enter the new mod's id after choosing a template.  ",
         no_template = "No template is installed.",
         invalid_id = "\"{$1}\" cannot be a mod id. Use lower-case letters, digits and _, starting with a letter.",
         exist = "A mod with the id {$1} is installed already.",
         created = "The mod {$1} was made. Switch it on in the mod list.",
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
         help = "Press F1 to show help.",
         gene_from = "Gene from {$1}",
         locked = "Locked!",
      },
      select_race = {
         caption = "Welcome, traveler. Which folk were you born among?",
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
         locked_items_desc = "Press a letter to lock one;\nlocked ones keep their values.",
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
         caption = "Here is who you are. Esc takes this character; Enter rolls another.",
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
}
