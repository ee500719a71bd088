-- Fish that fishing can catch; each catch is a "core.fish" item (618).
-- Fixed numbers: only that item's number (618) is the game's rules; the
-- fish's own numbers are the mod's. A rod draws fish of its bait's rank,
-- one rank more or less by chance (ranks 0 to 5).

QUARN.data:add_multi("core.fish", {
   { id = "reed_minnow", legacy_id = 1, rank = 0, rarity = 1000, difficulty = 5, weight = 100, value = 20 },
   { id = "spotted_carp", legacy_id = 2, rank = 1, rarity = 800, difficulty = 15, weight = 1500, value = 150 },
   { id = "silver_eel", legacy_id = 3, rank = 2, rarity = 500, difficulty = 30, weight = 900, value = 400 },
   { id = "lantern_pike", legacy_id = 4, rank = 3, rarity = 300, difficulty = 50, weight = 3500, value = 1200 },
   { id = "mud_loach", legacy_id = 5, rank = 0, rarity = 600, difficulty = 4, weight = 80, value = 15 },
   { id = "banded_perch", legacy_id = 6, rank = 1, rarity = 600, difficulty = 14, weight = 700, value = 120 },
   { id = "moon_trout", legacy_id = 7, rank = 2, rarity = 400, difficulty = 28, weight = 1200, value = 450 },
   { id = "ironjaw_catfish", legacy_id = 8, rank = 3, rarity = 250, difficulty = 55, weight = 6000, value = 1500 },
   { id = "glass_sturgeon", legacy_id = 9, rank = 4, rarity = 200, difficulty = 80, weight = 9000, value = 4000 },
   { id = "storm_marlin", legacy_id = 10, rank = 4, rarity = 150, difficulty = 90, weight = 12000, value = 6000 },
   { id = "abyss_leviathan_fry", legacy_id = 11, rank = 5, rarity = 100, difficulty = 130, weight = 15000, value = 12000 },
   { id = "golden_koi", legacy_id = 12, rank = 5, rarity = 60, difficulty = 150, weight = 4000, value = 20000 },
   { id = "pond_gudgeon", legacy_id = 13, rank = 0, rarity = 900, difficulty = 3, weight = 60, value = 10 },
   { id = "stream_dace", legacy_id = 14, rank = 0, rarity = 800, difficulty = 6, weight = 120, value = 25 },
   { id = "bronze_bream", legacy_id = 15, rank = 1, rarity = 700, difficulty = 16, weight = 900, value = 140 },
   { id = "striped_bass", legacy_id = 16, rank = 1, rarity = 500, difficulty = 20, weight = 1800, value = 200 },
   { id = "river_salmon", legacy_id = 17, rank = 2, rarity = 450, difficulty = 32, weight = 2500, value = 500 },
   { id = "blue_crayfish", legacy_id = 18, rank = 2, rarity = 350, difficulty = 26, weight = 300, value = 380 },
   { id = "thorn_sturgeon", legacy_id = 19, rank = 3, rarity = 220, difficulty = 60, weight = 7000, value = 1700 },
   { id = "ghost_carp", legacy_id = 20, rank = 3, rarity = 200, difficulty = 58, weight = 2200, value = 1600 },
   { id = "tidal_ray", legacy_id = 21, rank = 4, rarity = 150, difficulty = 85, weight = 8000, value = 4500 },
   { id = "crown_swordfish", legacy_id = 22, rank = 5, rarity = 70, difficulty = 140, weight = 14000, value = 15000 },
})
