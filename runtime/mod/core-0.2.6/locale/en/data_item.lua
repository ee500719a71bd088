-- English names of the core mod's kinds of items, materials and fish.

QUARN.i18n.add {
   item = {
      info = {
         rod_of_wishing = { name = "rod of wishing" },
         platinum_coin = { name = "platinum coin" },
         tamers_bell = { name = "tamer's bell" },
         wild_berries = { name = "wild berries" },
         forest_mushroom = { name = "forest mushroom" },
         honey_candy = { name = "honey candy" },
         dried_noodles = { name = "dried noodles" },
         duck_egg = { name = "duck egg" },
         goldleaf = { name = "goldleaf" },
         ironroot = { name = "ironroot" },
         sagebloom = { name = "sagebloom" },
         quickthorn = { name = "quickthorn" },
         steadfern = { name = "steadfern" },
         hearty_tuber = { name = "hearty tuber" },
         sun_dried_corpse = { name = "sun-dried corpse" },
         vomit = { name = "vomit" },
         fortune_cookie = { name = "fortune cookie" },
         empty_bottle = { name = "empty bottle" },
         bottle_of_dye = { name = "bottle of dye" },
         acidproof_liquid = { name = "acid-proof liquid" },
         fireproof_liquid = { name = "fireproof liquid" },
         fishing_bait = { name = "fishing bait" },
         rod_of_salamanders = { name = "rod of salamanders" },
         firewater = { name = "firewater" },
         sleeping_draught = { name = "sleeping draught" },
         potion_of_blindness = { name = "potion of blindness" },
         potion_of_confusion = { name = "potion of confusion" },
         potion_of_paralysis = { name = "potion of paralysis" },
         cheap_ale = { name = "cheap ale" },
         vial_of_poison = { name = "vial of poison" },
         dread_elixir = { name = "dread elixir" },
         potion_of_slowness = { name = "potion of slowness" },
         salt_solution = { name = "salt solution" },
         vial_of_acid = { name = "vial of acid" },
         potion_of_dimming = { name = "potion of dimming" },
         potion_of_frailty = { name = "potion of frailty" },
         liquid_fire = { name = "liquid fire" },
         potion_of_cure_mutation = { name = "potion of cure mutation" },
         potion_of_mutation = { name = "potion of mutation" },
         elixir_of_vigor = { name = "elixir of vigor" },
         phial_of_youth = { name = "phial of youth" },

         scroll_of_transmutation = { name = "scroll of transmutation" },
         tome_of_renewal = { name = "tome of renewal" },
         book = {
            name = "book", description_0 = "A bound book. Its title is on the spine.",
            description = {
               _0 = { text = "A bound book. Its title is written on the spine, and its pages smell of dust and ink." },
            },
         },

         amber_apple = { name = "amber apple" },
         frost_grape = { name = "frost grape" },
         honey_melon = { name = "honey melon" },
         field_carrot = { name = "field carrot" },
         star_plum = { name = "star plum" },
         moon_lemon = { name = "moon lemon" },
         ember_fig = { name = "ember fig" },
         golden_wheat = { name = "golden wheat" },
         sugar_cookie = { name = "sugar cookie" },
         rice_cake = { name = "rice cake" },
         bag_of_sweets = { name = "bag of sweets" },
         fish = { name = "fish" },

         money_box = {

            name = "money box", description_0 = "Drop coins in; break it to get them back.",

            description = {

               _0 = { text = "A sealed clay box with a slot for coins. Break it open to get them back." },

            },

         },
         gift = {
            name = "gift", description_0 = "A wrapped present. Someone will be glad of it.",
            description = {
               _0 = { text = "A present wrapped in bright paper and tied with string. Someone will be glad of it." },
            },
         },
         album_of_memories = { name = "album of memories" },
         hand_bell = { name = "hand bell" },
         scented_candle = { name = "scented candle" },

         altar = {

            name = "altar", description_0 = "A place to pray to a god.",

            description = {

               main = { text = "A stone table consecrated to a god." },

               _0 = { text = "Offerings laid upon it reach the god it belongs to, and a follower may pray here." },

            },

         },
         potted_fruit_tree = { name = "potted fruit tree" },
         paper_lantern = { name = "paper lantern" },
         tea_set = { name = "tea set" },
         music_box = { name = "music box" },
         picture_frame = { name = "picture frame" },
         festival_drum = { name = "festival drum" },
         silver_candlestick = { name = "silver candlestick" },
         crystal_vase = { name = "crystal vase" },
         ornate_clock = { name = "ornate clock" },
         jade_figurine = { name = "jade figurine" },
         statue_of_rovodez = { name = "statue of Rovodez" },
         golden_lion_statue = { name = "golden lion statue" },

         greeting_card = { name = "greeting card" },
         wooden_top = { name = "wooden top" },
         kite = { name = "kite" },
         folding_fan = { name = "folding fan" },
         knit_scarf = { name = "knit scarf" },
         dried_flowers = { name = "dried flowers" },
         lucky_charm = { name = "lucky charm" },
         star_map = { name = "star map" },
         dragon_egg = { name = "dragon egg" },
         festival_crown = { name = "festival crown" },
         ceremonial_sword = {
            name = "ceremonial sword",
            description = {
               main = { text = "A long blade carried at the head of the new year's procession." },
               _0 = { text = "Its edge was never meant for battle, yet the smiths who forge it each winter put all their skill into the steel, and it cuts as well as any sword of war.", footnote = "- from a festival song" },
            },
         },
         hand_crossbow = { name = "hand crossbow" },
         hunting_sling = { name = "hunting sling" },
         deed_of_inheritance = { name = "deed of inheritance" },
         egg = { name = "egg" },
         sisters_lunch = { name = "sister's lunch box" },
         hero_cheese = { name = "hero's cheese" },
         clover_honey_pie = { name = "clover honey pie" },
         giants_heart_stew = { name = "giant's heart stew" },
         moonwater_jelly = { name = "moonwater jelly" },
         shelter = { name = "shelter kit" },
         festival_flute = { name = "festival flute" },
         snowman = { name = "snowman" },
         heated_table = { name = "heated table" },
         glowing_crystal = { name = "glowing crystal" },
         silver_capsule = { name = "silver capsule" },
         golden_capsule = { name = "golden capsule" },
         small_medal = { name = "small medal" },
         troll_blood = { name = "troll blood" },
         draught_of_devotion = { name = "draught of devotion" },
         treasure_map = { name = "treasure map" },
         sacred_figure = { name = "sacred figure" },
         scroll_of_lightness = { name = "scroll of lightness" },
         silver_gacha_machine = { name = "silver gacha machine" },
         golden_gacha_machine = { name = "golden gacha machine" },
         well = { name = "well" },
         fountain = { name = "fountain" },
         holy_well = { name = "holy well" },
         stone_basin = { name = "stone basin" },
      },
   },
}

QUARN.i18n.add_data_text("core.item_material", {
   wood = { name = "wood", alias = "wooden" },
   iron = { name = "iron", alias = "iron" },
   silver = { name = "silver", alias = "silver" },
   glass = { name = "glass", alias = "glass" },
   cloth = { name = "cloth", alias = "woven" },
   paper = { name = "paper", alias = "paper" },
   bone = { name = "bone", alias = "bone" },
   gold = { name = "gold", alias = "golden" },
   clay = { name = "clay", alias = "clay" },
   flesh = { name = "flesh", alias = "fleshy" },
   raw = { name = "raw", alias = "raw" },
})

QUARN.i18n.add_data_text("core.fish", {
   reed_minnow = { name = "reed minnow" },
   spotted_carp = { name = "spotted carp" },
   silver_eel = { name = "silver eel" },
   lantern_pike = { name = "lantern pike" },
})

QUARN.i18n.add {
   item = {
      info = {
         god_altar = { name = "altar of the gods" },
         party_chair = { name = "party chair" },
         party_stool = { name = "stool" },
         banquet_table = { name = "banquet table" },
         punch_bowl = { name = "punch bowl" },
         casino_table = { name = "casino table" },
         candlelit_casino_table = { name = "candlelit casino table" },
         felt_casino_table = { name = "felt casino table" },
         dealers_casino_table = { name = "dealer's casino table" },
         hall_painting = { name = "hall painting" },
         banquet_grill = { name = "banquet grill" },
         desert_cactus = { name = "cactus" },
         campfire_torch = { name = "standing torch" },
         roast_fowl = { name = "roast fowl" },
         fruit_platter = { name = "fruit platter" },
         sweet_bun = { name = "sweet bun" },
         cup_of_cider = { name = "cup of cider" },
         loaf_of_bread = { name = "loaf of bread" },
         wheel_of_cheese = { name = "wheel of cheese" },
         travel_ration = { name = "travel ration" },
         dried_fish = { name = "dried fish" },
      },
   },
}

-- Kinds with a built-in use.
QUARN.i18n.add {
   item = {
      info = {
         stethoscope = { name = "stethoscope" },
         music_disc = { name = "music disc" },
         torch = { name = "torch" },
         cooking_pot = { name = "cooking pot" },
         disguise_kit = { name = "disguise kit" },
         leash = { name = "leash" },
         mine = { name = "mine" },
         nuclear_bomb = { name = "nuclear bomb" },
         whistle = { name = "whistle" },
         secret_experience_of_vavazera = { name = "secret experience of Vavazera" },
         secret_experience_of_ruvidu = { name = "secret experience of Ruvidu" },
         forging_hammer = { name = "forging hammer" },
         rope = { name = "rope" },
         rune = { name = "rune" },
         unicorn_horn = { name = "unicorn horn" },
         toy_drum = { name = "toy drum" },
         root_idol_of_vozev = { name = "root idol of Vozev" },
         shadow_idol_of_zevada = { name = "shadow idol of Zevada" },
         gem_stone_of_vavazera = { name = "gem stone of Vavazera" },
         gale_idol_of_mezoro = { name = "gale idol of Mezoro" },
         dresser = { name = "dresser" },
         wooden_chair = { name = "wooden chair" },
         gene_machine = { name = "gene machine" },
         statue_of_didori = { name = "statue of Didori" },
         statue_of_vozev = { name = "statue of Vozev" },
         statue_of_zevada = { name = "statue of Zevada" },
         statue_of_the_creator = { name = "statue of the creator" },
         statue_of_spells = { name = "statue of spells" },
      },
   },
}

-- The blending tool and the blending recipe.
QUARN.i18n.add {
   item = {
      info = {
         recipe = { name = "recipe" },
         alchemy_kit = { name = "alchemy kit" },
      },
   },
}
