-- English names of the core mod's gods, races, classes, characters and
-- traits.

QUARN.i18n.add_data_text("core.god", {
   mezoro = { name = "Mezoro of the Gale" },
   vozev = { name = "Vozev of the Deep Roots" },
   dazirov = { name = "Dazirov of Still Waters" },
   rovodez = { name = "Rovodez of the Forge" },
   didori = { name = "Didori of the Harvest" },
   zevada = { name = "Zevada of Hidden Ways" },
   vavazera = { name = "Vavazera of the Open Hand" },
   ezdovar = { name = "Ezdovar the Unbound" },
})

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
})

QUARN.i18n.add_data_text("core.trait", {
   iron_stomach = { name = "Iron Stomach", description = "You can eat almost anything." },
   night_eyes = { name = "Night Eyes", description = "Your eyes gleam in the dark." },
   thick_hide = { name = "Thick Hide", description = "Your skin turns aside small cuts." },
   ether_rot = { name = "Ether Rot", description = "Ether seeps through your veins." },
})
