-- English texts of the NPC AI: what NPCs do on their own turns, and the
-- status ailments that run their course at the end of every action.

QUARN.i18n.add {
   action = {
      npc = {
         sand_bag = "{name($1)} sway{s($1)} on the sand bag, waiting for the next blow.",
         arena = "The crowd roars for blood!",
         leash = {
            dialog = "\"Ow! Quit yanking on that rope!\"",
            untangle = "{name($1)} slip{s($1)} free of the leash.",
         },
      },
   },
   ai = {
      ally = {
         sells_items = "{name($1)} sell{s($1)} off {$2} piece{plural($2)} of junk for {$3} gold.",
         visits_trainer = "{name($1)} spend{s($1)} an afternoon with a trainer and feel{s($1)} sharper.",
      },
      swap = {
         displace = "{name($1)} shove{s($1)} {name($2)} out of the way.",
         glare = "{name($2)} glare{s($2)} at {name($1)}, dinner ruined.",
      },
      crushes_wall = "{name($1)} smash{s($1, true)} straight through the wall!",
      dragostea_din_tei = {
         sing = "The tipsy cat yowls a wobbly tune: \"Mrrow-ee, mrrow-ah!\"",
         music = "A catchy little melody drifts from somewhere nearby.",
      },
      fire_giant = "\"Cool off, you big furnace!\"",
      makes_snowman = "{name($1)} pat{s($1)} together {itemname($2)}.",
      snowball = "\"Heads up, snowball!\"",
      snail = "\"Salt for the slug! Salt for the slug!\"",
   },
   misc = {
      status_ailment = {
         choked = "Urk... can't... breathe...",
         breaks_away_from_gravity = "{name($1)} {is($1)} no longer pinned down by the heavy air.",
         calms_down = "{name($1)} cool{s($1)} down.",
         insane = "{name($1)} mutter{s($1)} wild gibberish.",
         sleepy = "Your eyelids grow heavy. You need some sleep.",
      },
   },
}

-- The characters and items these doings name.
QUARN.i18n.add {
   item = {
      info = {
         snowball = { name = "snowball" },
         pouch_of_salt = { name = "pouch of salt" },
         holy_spring = { name = "holy spring" },
      },
   },
}

QUARN.i18n.add_data_text("core.chara", {
   street_urchin = { name = "street urchin" },
   village_girl = { name = "village girl" },
   younger_sister = { name = "younger sister" },
   cat_sister = { name = "cat sister" },
   pickle_cook = { name = "pickle cook" },
   salt_hawker = { name = "salt hawker" },
   hearth_spirit = { name = "hearth spirit" },
   alley_tomcat = { name = "alley cat" },
   moonstruck_hare = { name = "moonstruck hare" },
   courtesan = { name = "courtesan" },
   suitor = { name = "suitor" },
   cave_rat = { name = "cave rat" },
   pit_viper = { name = "pit viper" },
   red_ooze = { name = "red ooze" },
   bog_hound = { name = "bog hound" },
   goblin_scout = { name = "goblin scout" },
   green_ooze = { name = "green ooze" },
   shell_beetle = { name = "shell beetle" },
   ratling = { name = "ratling" },
   hill_wolf = { name = "hill wolf" },
   web_spinner = { name = "web spinner" },
   stinger_bee = { name = "stinger bee" },
   gazer = { name = "gazer" },
   cave_bear = { name = "cave bear" },
   orc_raider = { name = "orc raider" },
   red_cobra = { name = "red cobra" },
   sand_scorpion = { name = "sand scorpion" },
   lizard_warrior = { name = "lizard warrior" },
   fire_imp = { name = "fire imp" },
   harpy = { name = "harpy" },
   horned_brute = { name = "horned brute" },
   deep_octopus = { name = "deep octopus" },
   flame_eye = { name = "flame eye" },
   hill_ogre = { name = "hill ogre" },
   gargoyle = { name = "gargoyle" },
   tomb_mummy = { name = "tomb mummy" },
   nightshade = { name = "nightshade" },
   flesh_golem = { name = "flesh golem" },
   naga = { name = "naga" },
   iron_sentinel = { name = "iron sentinel" },
   crystal_cluster = { name = "crystal cluster" },
   ogre_mage = { name = "ogre mage" },
   reaper = { name = "reaper" },
   wyvern = { name = "wyvern" },
   fire_fiend = { name = "fire fiend" },
   green_fiend = { name = "green fiend" },
   young_dragon = { name = "young dragon" },
   glass_wraith = { name = "glass wraith" },
   tentacle_horror = { name = "tentacle horror" },
   hydra = { name = "hydra" },
   lich_lord = { name = "lich lord" },
   elder_dragon = { name = "elder dragon" },
   frost_wyrm = { name = "frost wyrm" },
   dread_lich = { name = "dread lich" },
   shadow_dragon = { name = "shadow dragon" },
   abyssal_knight = { name = "lord of the abyss" },
   cat = { name = "cat" },
   snail = { name = "snail" },
})
