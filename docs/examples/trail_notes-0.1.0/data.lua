-- A new kind of creature and a new kind of item. Their names are in the
-- locale files. A mod's own kinds take legacy ids that no rule of the game
-- names (here 900; each prototype counts its own).

QUARN.data:add_multi("core.chara", {
   {
      id = "trail_rat",              -- known to the game as "trail_notes.trail_rat"
      legacy_id = 900,
      level = 1,
      race = "core.beast",
      original_relationship = "aggressive",
      image = 933,                   -- cell 933 of graphic/character.bmp: a rat
      color = "orange",
      ai_move = 80,
      ai_dist = 1,
      rarity = 5000,                 -- how often it turns up among its level's creatures
      coefficient = 400,
      tags = { "animal" },
   },
})

QUARN.data:add_multi("core.item", {
   {
      id = "trail_map",
      legacy_id = 900,
      -- Required: its texts are "<prefix>.name", "<prefix>.description_0"...
      locale_key_prefix = "trail_notes.item.trail_map",
      category = 64000,              -- junk
      subcategory = 64000,
      image = 542,                   -- cell 542 of graphic/item.bmp: a scroll
      value = 40,
      weight = 20,
      material = 10,
      level = 1,
      rarity = 0,                    -- never found at random: only rats leave it
      coefficient = 100,
   },
})
