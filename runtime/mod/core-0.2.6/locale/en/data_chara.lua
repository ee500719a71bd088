-- English names of the core mod's races, classes and characters (the
-- gods' are in god.lua, the traits' in trait.lua).

QUARN.i18n.add_data_text("core.race", {
   human = { name = "Human", description = "Adaptable folk found in every town." },
   fenling = { name = "Fenling", description = "Quick fox-eared wanderers of the marshes." },
   stonekin = { name = "Stonekin", description = "Slow, patient people with skin of living rock." },
})

QUARN.i18n.add_data_text("core.class", {
   warrior = { name = "Warrior", description = "Trained in heavy arms and the shield." },
   ranger = { name = "Ranger", description = "At home in the wilds, deadly with a bow." },
   scholar = { name = "Scholar", description = "Learned in herbs, books and old lore." },
})

QUARN.i18n.add_data_text("core.chara", {
   wayfarer = { name = "wayfarer" },
   mossblob = { name = "moss blob" },
   dusk_bat = { name = "dusk bat" },
   puddle_slime = { name = "puddle slime" },
   frost_herald = { name = "frost herald" },
   ember_herald = { name = "ember herald" },
   stone_herald = { name = "stone herald" },
   dawn_herald = { name = "dawn herald" },
   tide_herald = { name = "tide herald" },
})

-- The people and creatures of the fixed places. A person's own name
-- carries its title with capitals ("Ruvidu the Caretaker"), as names do.
QUARN.i18n.add_data_text("core.chara", {
   zodrev = { name = "Zodrev, Warden of the Depths" },
   orvazi = { name = "Orvazi of the Icy Eyes" },
   ruvidu = { name = "Ruvidu the Caretaker" },
   lavoriza = { name = "Lavoriza the Helper" },
   lost_miner = { name = "lost miner" },
   hermit_of_the_depths = { name = "hermit of the depths" },
   caravan_guard = { name = "caravan guard" },
   caravan_sellsword = { name = "caravan sellsword" },
   rogue_boss = { name = "rogue captain" },
   cutthroat = { name = "cutthroat" },
   knife_thrower = { name = "knife thrower" },
   highwayman = { name = "highwayman" },
   traveller = { name = "traveler" },
   pilgrim = { name = "pilgrim" },
   minstrel = { name = "minstrel" },
   apprentice_smith = { name = "apprentice smith" },
   dome_citizen = { name = "dome citizen" },
   dome_citizeness = { name = "dome citizen" },
   dome_dealer = { name = "dome dealer" },
   noble_guest = { name = "noble guest" },
   keeper_of_dawn = { name = "keeper of dawn" },
   keeper_of_dusk = { name = "keeper of dusk" },
   keeper_of_storms = { name = "keeper of storms" },
   court_dancer = { name = "court dancer" },
   master_smith = { name = "Horga the master smith" },
   smith_of_arms = { name = "armourer" },
   barrow_soldier = { name = "barrow soldier" },
   mountain_villager = { name = "mountain villager" },
   barrow_knight = { name = "barrow knight" },
   barrow_lord = { name = "lord of the barrow" },
   the_sister = { name = "the sister" },
   old_soldier = { name = "old soldier" },
   gossip = { name = "gossip" },
   card_player = { name = "card player" },
   noble_youth = { name = "noble youth" },
   retired_adventurer = { name = "retired adventurer" },
   minotaur_king = { name = "minotaur king" },
   masked_stranger = { name = "masked stranger" },
   innkeepers_cook = { name = "innkeeper's cook" },
   station_master = { name = "station master" },
   ember_lord = { name = "ember lord" },
   bone_king = { name = "bone king" },
   bandit_chief = { name = "bandit chief" },
   rift_wyrm = { name = "rift wyrm" },
})

-- Those whom events bring, and the races of a rain of fire.
QUARN.i18n.add_data_text("core.race", {
   giant = { name = "Giant", description = "Towering folk of the burning wastes." },
   dragon = { name = "Dragon", description = "Winged, scaled and breathing flame." },
})

QUARN.i18n.add_data_text("core.chara", {
   loyal_hound = { name = "loyal hound" },
   house_cat = { name = "house cat" },
   woolly_sheep = { name = "woolly sheep" },
   wandering_trainer = { name = "wandering trainer" },
   mysterious_producer = { name = "mysterious producer" },
   blagger = { name = "blagger" },
   little_sister = { name = "little sister" },
   sister_warden = { name = "sister warden" },
   kazove = { name = "Kazove" },
   rovodez = { name = "Rovodez" },
   void_reaper = { name = "reaper of the void" },
   void_colossus = { name = "colossus of the void" },
   hollow_knight = { name = "hollow knight" },
   hollow_queen = { name = "hollow queen" },
   ashen_titan = { name = "ashen titan" },
   ashen_wyrm = { name = "ashen wyrm" },
   ashen_seer = { name = "ashen seer" },
   starless_warden = { name = "starless warden" },
   starless_hydra = { name = "starless hydra" },
   starless_oracle = { name = "starless oracle" },
   gloom_devourer = { name = "devourer of gloom" },
   fire_giant = { name = "fire giant" },
   ash_drake = { name = "ash drake" },
   alien_spawn = { name = "alien spawn" },
   silver_chime_orb = { name = "silver chime orb" },
   golden_chime_orb = { name = "golden chime orb" },
   sleigh_horse = { name = "sleigh horse" },
   festival_priest = { name = "festival priest" },
   caroller = { name = "caroller" },
   reveller = { name = "reveller" },
   festival_visitor = { name = "festival visitor" },
})
