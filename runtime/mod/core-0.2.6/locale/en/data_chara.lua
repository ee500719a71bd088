-- English names of the core mod's races, classes and characters (the
-- gods' are in god.lua, the traits' in trait.lua).

QUARN.i18n.add_data_text("core.race", {
   human = { name = "Human", description = "Adaptable folk found in every town." },
   fenling = { name = "Fenling", description = "Quick fox-eared wanderers of the marshes." },
   stonekin = { name = "Stonekin", description = "Slow, patient people with skin of living rock." },
})

QUARN.i18n.add_data_text("core.class", {
   warrior = { name = "Warrior", description = "Trained in blade and shield." },
   ranger = { name = "Ranger", description = "At home in the wilds, deadly with a bow." },
   scholar = { name = "Scholar", description = "Learned in herbs and the arcane." },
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
