-- English texts of the ground and the sky: the map effects, the weather,
-- what a step onto a cell reveals and the standing events of some maps.

QUARN.i18n.add {
   mef = {
      bomb_counter = "*tick* {$1}",
      melts = "The acid eats at {name($1)}.",
      is_burnt = "Flames lick at {name($1)}.",
      steps_in_pool = "A spilt potion splashes around {name($1)}.",
      is_caught_in_cobweb = "A sticky cobweb holds {name($1)} fast.",
      destroys_cobweb = "The cobweb tears apart around {name($1)}.",
      attacks_illusion_in_mist = "The blow of {name($1)} passes through an illusion in the mist.",
   },
   action = {
      weather = {
         changes = "The weather turns.",
         ether_wind = {
            starts = "The ether wind rises! Seek shelter before it seeps into you.",
            stops = "The ether wind dies down.",
         },
         rain = {
            draw_cloud = "Clouds gather above you and rain begins to fall.",
            starts = "It starts to rain.",
            starts_heavy = "A downpour breaks loose.",
            stops = "The rain stops.",
            becomes_heavier = "The rain grows heavier.",
            becomes_lighter = "The rain eases off.",
         },
         snow = {
            starts = "Snowflakes begin to drift down.",
            stops = "The snow stops falling.",
         },
      },
      move = {
         sense_something = "There is something under your feet.",
         walk_into = "You step onto {$1}.",
         twinkle = "Something twinkles at your feet.",
         feature = {
            stair = {
               down = "Stairs lead down from here.",
               up = "Stairs lead up from here.",
            },
            material = {
               spot = "The ground here may hold something worth gathering.",
               remains = "Old remains lie scattered here.",
               mining = "A rock face here could be mined.",
               spring = "A spring bubbles up here.",
               plants = "Wild plants grow thickly here.",
            },
            seed = {
               type = {
                  vegetable = "vegetable",
                  fruit = "fruit",
                  herb = "herb",
                  strange = "strange plant",
                  artifact = "artifact",
                  gem = "gem",
                  magic = "magic plant",
               },
               growth = {
                  seed = "{a($1)} seed is planted here.",
                  bud = "{a($1)} bud has sprouted here.",
                  tree = "{a($1)} plant stands ripe here.",
                  withered = "A withered {$1} plant droops here.",
               },
            },
         },
      },
      exit_map = {
         it_is_hot = "The heat here is scorching!",
      },
   },
   map = {
      chip = {
         dryrock = "dry rock",
         field = "tilled soil",
      },
      museum = {
         rank_highest = "\"This collection is a wonder of the age!\"",
         rank_high = "\"A splendid museum, truly.\"",
         rank_middle = "\"Not bad, not bad at all.\"",
         rank_low = "\"There isn't much to see here.\"",
         rank_lowest = "\"Is this really a museum?\"",
      },
   },
   misc = {
      map = {
         jail = {
            repent_of_sin = "You look back on your deeds and feel remorse.",
            guard_approaches = "You hear footsteps. A guard stops at your cell.",
            leave_here = "\"You've served your time. Get out of here.\"",
            unlocks_your_cell = "The guard unlocks your cell.",
         },
         shelter = {
            eat_stored_food = "You eat some of the food stored in the shelter.",
            no_longer_need_to_stay = "The storm has passed. There is no need to stay in the shelter any more.",
         },
         museum = {
            chats = "\"Look at that one!\"",
            chats2 = "\"I could stand here for hours.\"",
         },
         shop = {
            chats = "\"How much for this?\"",
         },
      },
      quest = {
         kamikaze_attack = {
            message = "A messenger shouts: \"The defence has held! Fall back through the stairs!\"",
            stairs_appear = "Stairs down appear near the gate.",
         },
      },
   },
}

QUARN.i18n.add_data_text("core.race", {
   ooze = { name = "Ooze", description = "A soft, slow thing of the damp floors." },
   beast = { name = "Beast", description = "A small, quick creature of teeth and claws." },
   spider = { name = "Spider", description = "An eight-legged weaver whose own webs never hold it." },
})

QUARN.i18n.add_data_text("core.chara", {
   sellsword = { name = "sellsword" },
   fuse_runner = { name = "fuse runner" },
   siege_brute = { name = "siege brute" },
   powder_captain = { name = "powder captain" },
})
