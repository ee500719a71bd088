-- A new kind of creature. Its name is in the locale files; legacy ids of a
-- mod's own kinds take numbers that no rule of the game names (here 900).

QUARN.data:add_multi("core.chara", {
   {
      id = "trail_rat",
      legacy_id = 900,
      level = 1,
      race = "core.beast",
      original_relationship = "aggressive",
      color = "orange",
      image = 63,
      ai_move = 80,
      ai_dist = 1,
      rarity = 5000,
      coefficient = 400,
      tags = { "animal" },
   },
})
