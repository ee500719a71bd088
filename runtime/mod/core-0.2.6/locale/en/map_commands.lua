-- English texts of the commands on the map around the player: resting,
-- shortcuts, looking, ammunition, traps, bashing, digging, searching,
-- throwing and closing.

QUARN.i18n.add {
   item = {
      info = {
         monster_ball = { name = "monster ball" },
         binding_ball = { name = "binding ball" },
         tomato = { name = "tomato" },
      },
   },
   activity = {
      rest = {
         start = "You sit down to rest a while.",
         finish = "You get up, rested.",
         drop_off_to_sleep = "Your eyes close on their own and you drift into sleep.",
      },
   },
   action = {
      shortcut = {
         unassigned = "Nothing is put on that key yet.",
         cannot_use_spell_anymore = "You have no stock of that spell left.",
         cannot_use_anymore = "You no longer know how to do that.",
      },
      look = {
         find_nothing = "There is nobody around to look at.",
      },
      ammo = {
         need_to_equip = "You have no ammunition equipped.",
         is_not_capable = "{itemname($1, 1)} holds no special shots.",
         current = "Loaded ammunition",
         normal = "Normal",
         unlimited = "unlimited",
      },
      move = {
         trap = {
            evade = "{name($1)} step{s($1)} around a trap.",
            activate = {
               text = "{name($1)} set{s($1)} off a trap!",
               spears = {
                  text = "Spikes shoot up from the floor.",
                  target_floating = "The spikes pass beneath {name($1)}, who floats above them.",
               },
               poison = "A cloud of poison bursts out.",
               sleep = "A sweet sleeping gas rises.",
               blind = "A cloud of black ink sprays up.",
               confuse = "A dizzying smoke swirls around.",
               paralyze = "Numbing needles fly out.",
               mine = "*BOOM* A mine goes off!",
            },
            disarm = {
               succeed = "You make the trap harmless.",
               dismantle = "You take the trap apart with a craftsman's care.",
               fail = "You fail to disarm the trap.",
            },
         },
      },
      bash = {
         prompt = "Bash which direction?",
         air = "{name($1)} swing{s($1)} at empty air.",
         execute = "{name($1)} bash{s($1, true)} {name($2)}.",
         disturbs_sleep = "{name($1)} rudely wake{s($1)} {name($2)} up.",
         shatters_pot = "{name($1)} smash{s($1, true)} the pot to pieces.",
         tree = {
            execute = "You shake {itemname($1, 1)}.",
            no_fruits = "No fruit is left on it.",
            falls_down = "{itemname($1, 1)} drops to the ground.",
         },
         choked = {
            execute = "{name($1)} thump{s($1)} {name($2)} on the back.",
            spits = "{name($1)} cough{s($1)} the lump out.",
            dialog = "\"Thank you, I thought that was the end of me!\"",
         },
         door = {
            execute = "You bang on the door.",
            destroyed = "The door bursts apart!",
            jail = "The guards will not let that pass unnoticed...",
            hurt = "{name($1)} hurt{s($1)} the shoulder.",
            cracked = "The door starts to crack.",
         },
      },
      dig = {
         prompt = "Dig which direction?",
      },
      search = {
         execute = "You search the surroundings carefully.",
         crystal = {
            close = "The crystal is very close. It must be right here.",
            normal = "The crystal is not far from here.",
            far = "You sense the crystal somewhere in the distance.",
            sense = "A faint glimmer of a crystal lingers at the edge of your senses.",
         },
         discover = {
            trap = "You find a trap.",
            hidden_path = "You find a hidden passage.",
         },
         small_coin = {
            find = "You dig up a small coin!",
            close = "Something glints very close by.",
            far = "Something glints somewhere nearby.",
         },
      },
      throw = {
         execute = "{name($1)} throw{s($1)} {itemname($2, 1)}.",
         hits = "It hits {name($1)}!",
         shatters = "It shatters on impact.",
         tomato = "*Splat*",
         snow = {
            dialog = "\"Hey, that's cold!\"",
            hits_snowman = "It strikes {itemname($1, 1)}.",
            melts = "The snow melts away.",
         },
         monster_ball = {
            cannot_be_captured = "That creature cannot be caught with a ball.",
            not_enough_power = "The ball is not strong enough for that creature.",
            not_weak_enough = "The creature is not weak enough to be caught.",
            capture = "{name($1)} {is($1)} drawn into the ball!",
            does_not_work = "The ball does nothing here.",
         },
      },
      open = {
         text = "You open {itemname($1, 1)}.",
         goods = "Several things tumble out of {itemname($1, 1)}.",
         empty = "It is empty.",
         only_in_home = "That can only be opened at home.",
         only_in_shop = "That can only be opened in a shop.",
         shackle = {
            text = "You undo the shackle.",
            dialog = "\"At last! Now for the one who chained me here...\"",
         },
         door = {
            succeed = "{name($1)} open{s($1)} the door.",
            fail = "{name($1)} fail{s($1)} to open the door.",
         },
      },
      unlock = {
         do_not_have_lockpicks = "You have no lockpicks.",
         use_lockpick = "You work at the lock with a lockpick.",
         use_skeleton_key = "The skeleton key helps too.",
         too_difficult = "That lock is far beyond your skill.",
         easy = "A lock like this is child's play.",
         fail = "The lock does not give.",
         succeed = "*Click* The lock opens.",
         lockpick_breaks = "Your lockpick snaps.",
         try_again = "Try again?",
      },
      close = {
         execute = "{name($1)} shut{s($1)} the door.",
         nothing_to_close = "There is nothing to close there.",
         blocked = "Someone stands in the doorway.",
      },
      which_direction = {
         default = "Which direction?",
         door = "Which door?",
      },
   },
}
