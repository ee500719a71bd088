-- Fish that fishing can catch; each catch is a "core.fish" item (618).
-- Fixed numbers: only that item's number (618) is the game's rules; the
-- fish's own numbers are the mod's.

QUARN.data:add_multi("core.fish", {
   { id = "reed_minnow", legacy_id = 1, rank = 0, rarity = 1000, difficulty = 200, weight = 100, value = 20 },
   { id = "spotted_carp", legacy_id = 2, rank = 1, rarity = 800, difficulty = 350, weight = 1500, value = 150 },
   { id = "silver_eel", legacy_id = 3, rank = 2, rarity = 500, difficulty = 600, weight = 900, value = 400 },
   { id = "lantern_pike", legacy_id = 4, rank = 3, rarity = 300, difficulty = 900, weight = 3500, value = 1200 },
})
