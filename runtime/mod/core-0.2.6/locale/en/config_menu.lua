-- English texts of the option menu and the keybindings menu: the page and
-- option names with their descriptions, the values of the choices, the
-- key prompts, the action names, and the exit prompt that leads there.

QUARN.i18n.add {
   config = {
      common = {
         menu = "Option",
         require_restart = "Options marked * take effect at the next start.",
         no_desc = "There is no description of this option.",
         -- The value text of a choice left empty (no default save).
         failed = "The options could not be handled: {$1}",
         yes_no = {
            default = { yes = "On", no = "Off" },
         },
      },
      menu = {
         name = "Options",
         keybindings = { name = "Keybindings", doc = "Which keys do what." },
         mods = { name = "Mods", doc = "The options of the other mods." },
         screen = {
            name = "Screen and sound",
            doc = "Sound, music, the window and the shadows of the map view.",
            sound = {
               name = "Sound effects",
               doc = "Plays the game's sound effects.",
            },
            music = {
               name = "Music",
               doc = "Plays the music of the places you visit.",
            },
            sound_volume = {
               name = "Sound volume",
               doc = "The volume of the sound effects, from 0 (silent) to 8.",
            },
            music_volume = {
               name = "Music volume",
               doc = "The volume of the music, from 0 (silent) to 8.",
            },
            stereo_sound = {
               name = "Stereo sound",
               doc = "Sounds of the map come from the side where they happen.",
            },
            fullscreen = {
               name = "*Window mode",
               doc = "Windowed, full screen or full desktop. Takes effect at the next start.",
               enum = {
                  windowed = "Window",
                  fullscreen = "Full screen",
                  desktop_fullscreen = "Full desktop",
               },
            },
            display_mode = {
               name = "*Screen resolution",
               doc = "The size of the game's window. Takes effect at the next start.",
            },
            high_quality_shadows = {
               name = "Soft shadows",
               doc = "Draws the edges of the dark smoothly.",
            },
            object_shadows = {
               name = "Object shadows",
               doc = "Items and characters cast small shadows.",
            },
            heartbeat = {
               name = "Heartbeat",
               doc = "A heartbeat sounds when your life runs low.",
            },
            heartbeat_threshold = {
               name = "Heartbeat threshold",
               doc = "The percentage of life below which the heartbeat sounds.",
            },
            skip_random_event_popups = {
               name = "Skip event pictures",
               doc = "Random events are told in the message window only.",
            },
         },
         net = {
            name = "Network",
            doc = "The community server: chat, news of deaths and wishes, votes.",
            is_enabled = {
               name = "Use the network",
               doc = "Talks to the community server over the internet.",
            },
            chat = {
               name = "Chat",
               doc = "Whether chat lines are received, and sent.",
               enum = {
                  disabled = "Off",
                  receive = "Receive",
                  send_receive = "Send and receive",
               },
            },
            death = {
               name = "Death news",
               doc = "Whether news of deaths is received, and sent.",
               enum = {
                  disabled = "Off",
                  receive = "Receive",
                  send_receive = "Send and receive",
               },
            },
            wish = {
               name = "Wish news",
               doc = "Whether news of wishes is received, and sent.",
               enum = {
                  disabled = "Off",
                  receive = "Receive",
                  send_receive = "Send and receive",
               },
            },
            news = {
               name = "Other news",
               doc = "Whether other news is received, and sent.",
               enum = {
                  disabled = "Off",
                  receive = "Receive",
                  send_receive = "Send and receive",
               },
            },
            is_alias_vote_enabled = {
               name = "Alias votes",
               doc = "Takes part in the votes on aliases.",
            },
            hide_your_name = {
               name = "Hide your name",
               doc = "Your name is not sent with your news.",
            },
            hide_your_alias = {
               name = "Hide your alias",
               doc = "Your alias is not sent with your news.",
            },
            chat_receive_interval = {
               name = "Chat interval",
               doc = "Minutes between two looks for new chat lines.",
            },
         },
         anime = {
            name = "Animation",
            doc = "Scrolling, waits and the animations of the game.",
            scroll = {
               name = "Smooth scroll",
               doc = "The map slides when you walk.",
            },
            always_center = {
               name = "Always centre",
               doc = "The map keeps you in its middle.",
            },
            scroll_when_run = {
               name = "Scroll when running",
               doc = "The map slides also while you run.",
            },
            general_wait = {
               name = "Menu wait",
               doc = "The pause of every menu frame; lower is faster.",
            },
            anime_wait = {
               name = "Animation wait",
               doc = "The pause of every animation frame.",
            },
            alert_wait = {
               name = "Alert wait",
               doc = "How long an important message holds the game.",
            },
            auto_turn_speed = {
               name = "Auto turn speed",
               doc = "The pace of turns that pass by themselves.",
               enum = {
                  normal = "Normal",
                  high = "High",
                  highest = "Highest",
               },
            },
            attack_anime = {
               name = "Attack animation",
               doc = "Shows the blows of melee attacks.",
            },
            weather_effect = {
               name = "Weather",
               doc = "Rain and snow fall over the map.",
            },
            title_effect = {
               name = "Title effect",
               doc = "The title screen's water ripples.",
            },
            window_anime = {
               name = "Window animation",
               doc = "Windows open with a growing outline.",
            },
            screen_refresh = {
               name = "Screen refresh",
               doc = "Frames between two redraws of the animated map.",
            },
         },
         input = {
            name = "Input",
            doc = "Key repeat and the waits between steps.",
            autodisable_numlock = {
               name = "Turn off Num Lock",
               doc = "Num Lock is switched off while you play.",
            },
            joypad = {
               name = "Joypad",
               doc = "Reads a joypad as well as the keyboard.",
            },
            walk_wait = {
               name = "Walk wait",
               doc = "Frames between two steps while walking.",
            },
            run_wait = {
               name = "Run wait",
               doc = "Frames between two steps while running.",
            },
            start_run_wait = {
               name = "Start-run wait",
               doc = "Steps before walking turns into running.",
            },
            attack_wait = {
               name = "Attack wait",
               doc = "Frames between two attacks.",
            },
            key_wait = {
               name = "Key wait",
               doc = "Frames between two repeats of a held key.",
            },
            initial_key_repeat_wait = {
               name = "First repeat wait",
               doc = "Frames before a held key starts to repeat.",
            },
            key_repeat_wait = {
               name = "Repeat wait",
               doc = "Frames between two repeats once repeating.",
            },
            select_wait = {
               name = "Select wait",
               doc = "Frames between two moves of a menu cursor.",
            },
            select_fast_start_wait = {
               name = "Fast select start",
               doc = "Moves before the cursor speeds up.",
            },
            select_fast_wait = {
               name = "Fast select wait",
               doc = "Frames between two fast moves of the cursor.",
            },
         },
         font = {
            name = "Font",
            doc = "The typeface of the game's texts.",
            file = {
               name = "Font file",
               doc = "A font file of the font folder used for every text.",
            },
            quality = {
               name = "Font quality",
               doc = "Smooth or plain letters.",
               enum = {
                  low = "Low",
                  high = "High",
               },
            },
            size_adjustment = {
               name = "Size adjustment",
               doc = "Makes every text larger or smaller.",
            },
            vertical_offset = {
               name = "Vertical offset",
               doc = "Moves every text up or down by pixels.",
            },
         },
         game = {
            name = "Game",
            doc = "Help, story and a few rules of play.",
            extra_help = {
               name = "Extra help",
               doc = "Short notes explain things the first time.",
            },
            story = {
               name = "Story scenes",
               doc = "Shows the scenes of the story.",
            },
            attack_neutral_npcs = {
               name = "Attack neutrals",
               doc = "Walking into a neutral character attacks it.",
            },
            hide_autoidentify = {
               name = "Quiet identification",
               doc = "Items known by sense are not announced.",
            },
            hide_shop_updates = {
               name = "Quiet shops",
               doc = "Restocked shops are not announced.",
            },
            default_save = {
               name = "*Default save",
               doc = "The save loaded at start instead of the title menu; left blank, the title shows.",
            },
         },
         message = {
            name = "Messages",
            doc = "The message window.",
            add_timestamps = {
               name = "Timestamps",
               doc = "Every message begins with the time of day.",
            },
            transparency = {
               name = "Transparency",
               doc = "How much of the map shows through the message window.",
            },
         },
         balance = {
            name = "Balance",
            doc = "Rules that change how hard the game is.",
            restock_interval = {
               name = "Restock interval",
               doc = "Days between two restocks of the shops.",
            },
            extra_race = {
               name = "Extra races",
               doc = "New characters may choose the extra races.",
            },
            extra_class = {
               name = "Extra classes",
               doc = "New characters may choose the extra classes.",
            },
         },
         language = {
            name = "Language",
            doc = "The language of the game's texts.",
            language = {
               name = "*Language",
               doc = "The language of the texts. Takes effect at the next start.",
               enum = {
                  en = "English",
                  jp = "Japanese",
               },
            },
         },
         vantor = {
            name = "Extras",
            doc = "Conveniences of this edition of the game.",
            autopick = {
               name = "Autopick",
               doc = "Items named in your autopick file are picked up by themselves.",
            },
            autosave = {
               name = "Autosave",
               doc = "The game saves itself when you change maps.",
            },
            damage_popup = {
               name = "Damage popups",
               doc = "Damage numbers rise over the characters.",
            },
            max_damage_popup = {
               name = "Most damage popups",
               doc = "How many damage numbers show at once; fewer keep the pile over one hit many times low.",
            },
            hp_bar_position = {
               name = "Life bars",
               doc = "Where the life bars of your allies show.",
               enum = {
                  hide = "Hidden",
                  left = "Left",
                  right = "Right",
               },
            },
            leash_icon = {
               name = "Leash icon",
               doc = "Leashed characters show a small mark.",
            },
            auto_target = {
               name = "Auto target",
               doc = "Ranged attacks aim at the nearest enemy.",
            },
            digital_clock = {
               name = "Digital clock",
               doc = "The clock shows numbers instead of hands.",
            },
            pcc_graphic_scale = {
               name = "Character size",
               doc = "How large the drawn characters are.",
               enum = {
                  shrinked = "Shrunk",
                  fullscale = "Full size",
               },
            },
            skip_confirm_at_shop = {
               name = "Skip shop questions",
               doc = "Buying and selling ask no confirmation.",
            },
            skip_overcasting_warning = {
               name = "Skip overcast warning",
               doc = "Casting without enough mana asks no confirmation.",
            },
            allow_enhanced_skill_tracking = {
               name = "Skill tracking plus",
               doc = "Tracked skills show their growth.",
            },
            enhanced_skill_tracking_lowerbound = {
               name = "Tracking lower bound",
               doc = "The lowest growth shown in colour.",
            },
            enhanced_skill_tracking_upperbound = {
               name = "Tracking upper bound",
               doc = "The highest growth shown in colour.",
            },
            show_fps = {
               name = "Frame rate",
               doc = "Shows the frames drawn per second.",
            },
         },
      },
   },
   keybind = {
      select = "Select ",
      shortcut = "Shortcut ",
      escape = "Escape",
      cancel = "Cancel",
      enter = "Enter",
      north = "North",
      south = "South",
      -- The binding "east" holds the keys that point left, and the player
      -- walks the way the key points: the rows are named by the walk.
      east = "West",
      west = "East",
      northwest = "Northwest",
      northeast = "Northeast",
      southwest = "Southwest",
      southeast = "Southeast",
      next_page = "Next page",
      previous_page = "Previous page",
      next_menu = "Next menu",
      previous_menu = "Previous menu",
      switch_mode = "Switch mode",
      switch_mode_2 = "Switch mode 2",
      identify = "Identify",
      portrait = "Portrait",
      wait = "Wait",
      quick_menu = "Quick menu",
      zap = "Zap",
      quick_inventory = "Quick inventory",
      inventory = "Inventory",
      get = "Pick up",
      drop = "Drop",
      chara_info = "Character sheet",
      eat = "Eat",
      wear = "Equipment",
      cast = "Cast",
      drink = "Drink",
      read = "Read",
      fire = "Fire",
      go_down = "Go down",
      go_up = "Go up",
      save = "Save and exit",
      search = "Search",
      interact = "Interact",
      skill = "Skill",
      close = "Close",
      rest = "Rest",
      target = "Target",
      dig = "Dig",
      use = "Use",
      bash = "Bash",
      open = "Open",
      dip = "Dip",
      pray = "Pray",
      offer = "Offer",
      journal = "Journal",
      material = "Materials",
      trait = "Feats",
      look = "Look",
      give = "Give",
      throw = "Throw",
      ammo = "Ammo",
      autodig = "Autodig",
      quicksave = "Quick save",
      quickload = "Quick load",
      help = "Help",
      message_log = "Message log",
      chat_box = "Chat",
      tcg = "Card game",
      update_screen = "Hide the interface",
      dump_player_info = "Dump character",
      reload_autopick = "Reload autopick",
      screenshot = "Screenshot",
      open_console = "Console",
      wizard_mewmewmew = "Wizard: purr",
      wizard_wish = "Wizard: wish",
      wizard_advance_time = "Wizard: advance time",
      wizard_delete_map = "Wizard: delete map",
      menu = {
         hint = "Enter [Change]  ",
         prompt = "Press the new key. Enter clears the keys, Escape cancels.",
         topics = {
            name = "Action",
            primary = "Key",
            alternate = "Second key",
            joystick = "Joystick",
         },
         conflict = {
            text = "This key is already used by:",
            prompt = "Enter takes it from them, Escape keeps everything.",
         },
      },
   },
   ui = {
      hint = {
         help = " [Description]  ",
      },
   },
   action = {
      exit = {
         prompt = "Do you want to save the game and exit?",
         cannot_save_in_usermap = "The game cannot be saved on a user map. Exit without saving?",
         saved = "The game has been saved.",
         you_close_your_eyes = "You close your eyes and let the world go quiet for a while...",
         choices = {
            exit = "Exit",
            cancel = "Cancel",
            game_setting = "Options",
         },
      },
   },
}
