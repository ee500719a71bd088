-- English texts of the character menus: the character sheet, the tabs of
-- the character menu, the skill and spell lists and casting a spell.

local i18n = QUARN.i18n

i18n.add {
   ui = {
      menu = {
         chara = { chara = "Chara", wear = "Wear", feat = "Feat", material = "Material" },
         spell = { spell = "Spell", skill = "Skill" },
      },
      hint = {
         portrait = "p [Portrait] ",
      },
      attribute = {
         _0 = "Mig", _1 = "End", _2 = "Def", _3 = "Ins",
         _4 = "Stu", _5 = "Res", _6 = "Arc", _7 = "Pre",
      },
      resistance = {
         _0 = "Frail", _1 = "Weak", _2 = "Steady", _3 = "Firm", _4 = "Strong", _5 = "Sturdy", _6 = "Immune",
      },
      cast_style = {
         _0 = "with a murmured chant",
         _1 = "with a sweeping gesture",
         _2 = "with a fierce glare",
         _3 = "with a low growl",
         _4 = "with a lash of its tail",
         _5 = "in a flicker of light",
         _6 = "with a shrill cry",
         _7 = "in a puff of smoke",
         _8 = "with a silent stare",
      },
      equip = {
         title = "Equipment",
         category = "Category",
         name = "Name",
         weight = "Weight",
         equip_weight = "Equip weight",
         hit_bonus = "Hit Bonus",
         damage_bonus = "Damage Bonus",
         main_hand = "main hand",
         cannot_be_taken_off = "{itemname($1)} will not come off.",
         you_unequip = "You take off {itemname($1)}.",
      },
      alias = {
         title = "Alias",
         list = "Choose an alias",
         reroll = "Reroll",
      },
      chara_sheet = {
         no_god = "Nobody",
         train_which_skill = "Which skill would you like to train? (The cost's \"p\" counts platinum coins.)",
         you_can_spend_bonus = "Bonus points left: {$1}",
         category = {
            skill = "Skills",
            weapon_proficiency = "Weapon Proficiency",
            resistance = "Resistances",
         },
         hint = {
            hint = "Up/Down [Buff] ",
            spend_bonus = "Enter [Spend a bonus point] ",
            train_skill = "Enter [Train this skill] ",
            learn_skill = "Enter [Learn this skill] ",
            reroll = "Enter [Reroll] ",
            confirm = "Esc [Take this character]",
            blessing_info = "Up/Down [Buff] ",
            track_skill = "Track",
         },
         skill = {
            name = "Skill",
            -- The column reads "level.experience (potential)": 12.045(130%) is
            -- level 12 with 45 of the 1000 experience to the next level.
            level = "Lv.xp",
            potential = "Potential",
            detail = "Detail",
            -- The growth grades of the attributes, from the best down.
            grade = { superb = "Superb", great = "Great", good = "Good", bad = "Bad", hopeless = "Hopeless" },
            resist = "{$1}",
         },
         attributes = "Attributes",
         combat_rolls = "Combat Rolls",
         history = "Trace",
         blessing_and_hex = "Blessings and Hexes",
         extra_info = "Extra Info",
         exp = {
            level = "Level",
            exp = "EXP",
            next_level = "Next Lv",
            god = "God",
            guild = "Guild",
         },
         personal = {
            name = "Name",
            aka = "Aka",
            race = "Race",
            sex = "Sex",
            class = "Class",
            age = "Age",
            height = "Height",
            weight = "Weight",
            age_counter = "y.o.",
         },
         attribute = {
            life = "Life %",
            mana = "Mana %",
            sanity = "Sanity",
            speed = "Speed",
            fame = "Fame",
            karma = "Karma",
         },
         time = {
            turns = "Turns",
            days = "Days",
            kills = "Kills",
            time = "Time",
            turn_counter = "{$1} turn{plural($1)}",
            days_counter = "{$1} day{plural($1)}",
         },
         weight = {
            cargo_weight = "Cargo",
            cargo_limit = "Cargo Lim",
            equip_weight = "Equip",
            deepest_level = "Deepest",
            -- The deepest level reached counts a dungeon's danger with its
            -- floors (the first floor of a danger-3 dungeon is level 3),
            -- where the map's name counts the floors of the dungeon alone.
            -- No dungeon entered yet: no level to name.
            level_counter = function(rank)
               local n = tostring(rank):match("^(%d+)")
               if n == nil or n == "0" then return "None yet" end
               return "Danger " .. n
            end,
         },
         damage = {
            melee = "Melee",
            unarmed = "Unarmed",
            dist = "Ranged",
            hit = "Hit",
            protect = "Prot",
            evade = "Evade",
         },
         buff = {
            duration = " turns left; lasts {$1} turn{plural($1)}. ",
            is_not_currently = "No blessing or hex is upon this one.",
            hint = "Buff",
         },
      },
      skill = {
         title = "Skills and Abilities",
         name = "Name",
         cost = "Cost",
         detail = "Effect",
      },
      spell = {
         title = "Spells",
         name = "Name",
         cost = "Cost",
         stock = "Stock",
         lv_chance = "Lv/Chance",
         effect = "Effect",
         turn_counter = " turns",
         power = "Power ",
      },
   },
   action = {
      cast = {
         overcast_warning = "You have {$1} mana and this spell costs {$2}. The backlash will take about {$3} of your {$4} life. Cast it anyway?",
         failure_can_kill = "Confused, you will most likely fumble, and the worst fumble drains all your mana. With {$1} of your {$2} mana left after the spell, the backlash would take about {$3} life, and you have {$4}: it could kill you. Cast it anyway?",
         confused = "{name($1)} tr{ies($1)} to cast a spell through the haze.",
         self = "You cast {$2} {$3}.",
         other = "{name($1)} cast{s($1)} a spell {$2}.",
         silenced = "{name($1)} open{s($1)} a mouth, but no sound comes out.",
         fail = "{name($1)} fumble{s($1)} the spell.",
      },
      which_direction = {
         ask = "Which direction?",
         out_of_range = "It is out of range.",
         spell = "Which direction do you cast the spell?",
         wand = "Which direction do you zap the rod?",
      },
   },
   common = {
      it_is_impossible = "That cannot be done.",
   },
   misc = {
      fail_to_cast = {
         mana_is_absorbed = "The spell drains {your($1)} mana away.",
         is_confused_more = "{name($1)} grow{s($1)} even more confused.",
         too_difficult = "The spell is beyond {name($1)}.",
         dimension_door_opens = "A rift opens around {name($1)}.",
         creatures_are_summoned = "Creatures pour out of the failed spell!",
      },
   },
}
