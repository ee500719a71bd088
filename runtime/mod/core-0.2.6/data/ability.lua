-- Abilities share one legacy id space: the basic attributes (10 to 19), the
-- resistances to the elements (50 to 63, the numbers of the elements), the
-- skills (100 and up) and the spells (400 and up).

QUARN.data:add_multi("core.ability", {
   -- Basic attributes.
   { id = "might", legacy_id = 10 },
   { id = "endurance", legacy_id = 11 },
   { id = "deftness", legacy_id = 12 },
   { id = "insight", legacy_id = 13 },
   { id = "study", legacy_id = 14 },
   { id = "resolve", legacy_id = 15 },
   { id = "arcana", legacy_id = 16 },
   { id = "presence", legacy_id = 17 },
   { id = "celerity", legacy_id = 18 },
   { id = "fortune", legacy_id = 19 },

   -- Resistances.
   { id = "resist_fire", legacy_id = 50, difficulty = 100 },
   { id = "resist_cold", legacy_id = 51, difficulty = 100 },
   { id = "resist_lightning", legacy_id = 52, difficulty = 100 },
   { id = "resist_darkness", legacy_id = 53, difficulty = 70 },
   { id = "resist_mind", legacy_id = 54, difficulty = 50 },
   { id = "resist_poison", legacy_id = 55, difficulty = 80 },
   { id = "resist_nether", legacy_id = 56, difficulty = 40 },
   { id = "resist_sound", legacy_id = 57, difficulty = 60 },
   { id = "resist_nerve", legacy_id = 58, difficulty = 60 },
   { id = "resist_chaos", legacy_id = 59, difficulty = 30 },
   { id = "resist_magic", legacy_id = 60, difficulty = 20 },
   { id = "resist_cut", legacy_id = 61, difficulty = 50 },
   { id = "resist_ether", legacy_id = 62, difficulty = 10 },
   { id = "resist_acid", legacy_id = 63, difficulty = 40 },

   -- Skills.
   { id = "long_blade", legacy_id = 100, related_basic_attribute = 10 },
   { id = "archery", legacy_id = 101, related_basic_attribute = 12 },
   { id = "shield_work", legacy_id = 102, related_basic_attribute = 11 },
   { id = "herb_lore", legacy_id = 103, related_basic_attribute = 14 },
   { id = "tracking", legacy_id = 104, related_basic_attribute = 13 },
   { id = "bargaining", legacy_id = 105, related_basic_attribute = 17 },
   { id = "spellcraft", legacy_id = 106, related_basic_attribute = 16 },

   -- Spells.
   {
      id = "spark_bolt",
      legacy_id = 421,
      related_basic_attribute = 16,
      ability_type = 1,
      cost = 8,
      range = 8006,
      difficulty = 120,
   },
   {
      id = "mending_light",
      legacy_id = 400,
      related_basic_attribute = 15,
      ability_type = 4,
      cost = 6,
      range = 0,
      difficulty = 90,
   },
})
