-- Materials of items. Fixed numbers: the game's rules read some materials
-- by legacy id (35 marks raw food) and draw random ones from two tables
-- of numbers, one for leathers and one for metals: their commonest entry,
-- what a new character's kit is made of, is 3 for a leather kind (hardened
-- leather) and 12 for a metal one (copper). The
-- bonus, DV and PV numbers scale an item's own (about 13, 21, 15 and 12
-- keep them as they are); weight, value and dice are percentages.

QUARN.data:add_multi("core.item_material", {
   { id = "wood", legacy_id = 1, weight = 70, value = 80, hit_bonus = 10, damage_bonus = 20, dv = 18, pv = 13, dice_y = 90, color = 13 },
   { id = "iron", legacy_id = 2, weight = 120, value = 100, hit_bonus = 10, damage_bonus = 28, dv = 15, pv = 22, dice_y = 110, color = 7 },
   { id = "silver", legacy_id = 26, weight = 100, value = 300, hit_bonus = 16, damage_bonus = 24, dv = 18, pv = 19, dice_y = 100, color = 15, acidproof = true },
   { id = "glass", legacy_id = 4, weight = 80, value = 150, hit_bonus = 13, damage_bonus = 16, dv = 21, pv = 13, dice_y = 80, color = 9 },
   { id = "cloth", legacy_id = 5, weight = 30, value = 60, hit_bonus = 10, damage_bonus = 16, dv = 24, pv = 13, dice_y = 50, color = 1 },
   { id = "paper", legacy_id = 6, weight = 10, value = 40, hit_bonus = 10, damage_bonus = 16, dv = 15, pv = 10, dice_y = 20, color = 12 },
   { id = "bone", legacy_id = 7, weight = 60, value = 70, hit_bonus = 13, damage_bonus = 20, dv = 15, pv = 16, dice_y = 90, color = 12 },
   { id = "gold", legacy_id = 8, weight = 200, value = 600, hit_bonus = 10, damage_bonus = 20, dv = 15, pv = 16, dice_y = 90, color = 11, fireproof = true, acidproof = true, enchantments = { [19] = 100 } },
   { id = "clay", legacy_id = 9, weight = 90, value = 50, hit_bonus = 10, damage_bonus = 16, dv = 15, pv = 16, dice_y = 70, color = 13, fireproof = true },
   { id = "flesh", legacy_id = 10, weight = 100, value = 100, hit_bonus = 10, damage_bonus = 16, dv = 12, pv = 10, dice_y = 100, color = 0 },
   -- Raw food: fresh meat, fish and crops that have not been cooked.
   { id = "raw", legacy_id = 35, weight = 100, value = 100, hit_bonus = 10, damage_bonus = 16, dv = 12, pv = 10, dice_y = 100, color = 0 },
   -- Metals, hides and rarer stuff of weapons, armour and furniture.
   { id = "bronze", legacy_id = 11, weight = 110, value = 120, hit_bonus = 13, damage_bonus = 24, dv = 15, pv = 19, dice_y = 100, color = 13 },
   { id = "copper", legacy_id = 12, weight = 100, value = 90, hit_bonus = 10, damage_bonus = 20, dv = 15, pv = 16, dice_y = 90, color = 13 },
   { id = "mithril", legacy_id = 13, weight = 50, value = 1200, hit_bonus = 22, damage_bonus = 32, dv = 27, pv = 28, dice_y = 130, color = 15, acidproof = true },
   { id = "obsidian", legacy_id = 14, weight = 90, value = 700, hit_bonus = 19, damage_bonus = 36, dv = 15, pv = 22, dice_y = 120, color = 7, fireproof = true },
   { id = "adamant", legacy_id = 15, weight = 160, value = 1600, hit_bonus = 19, damage_bonus = 40, dv = 18, pv = 37, dice_y = 140, color = 8, fireproof = true, acidproof = true },
   { id = "silk", legacy_id = 16, weight = 20, value = 400, hit_bonus = 16, damage_bonus = 16, dv = 30, pv = 13, dice_y = 60, color = 1 },
   { id = "dragon_scale", legacy_id = 17, weight = 80, value = 1400, hit_bonus = 16, damage_bonus = 28, dv = 27, pv = 34, dice_y = 120, color = 3, fireproof = true, enchantments = { [20050] = 100 } },
   { id = "spirit_cloth", legacy_id = 18, weight = 10, value = 1500, hit_bonus = 25, damage_bonus = 24, dv = 39, pv = 19, dice_y = 90, color = 9, enchantments = { [20058] = 100 } },
   { id = "fur", legacy_id = 19, weight = 60, value = 130, hit_bonus = 10, damage_bonus = 16, dv = 21, pv = 19, dice_y = 70, color = 13 },
   { id = "coral", legacy_id = 20, weight = 80, value = 800, hit_bonus = 16, damage_bonus = 24, dv = 21, pv = 22, dice_y = 100, color = 16, acidproof = true },
   { id = "felt", legacy_id = 21, weight = 40, value = 110, hit_bonus = 13, damage_bonus = 16, dv = 24, pv = 16, dice_y = 60, color = 7 },
   { id = "crystal", legacy_id = 22, weight = 70, value = 900, hit_bonus = 22, damage_bonus = 28, dv = 24, pv = 22, dice_y = 110, color = 9 },
   { id = "meteoric_iron", legacy_id = 23, weight = 140, value = 1000, hit_bonus = 16, damage_bonus = 36, dv = 18, pv = 31, dice_y = 130, color = 7 },
   { id = "phoenix_feather", legacy_id = 24, weight = 20, value = 2000, hit_bonus = 22, damage_bonus = 28, dv = 36, pv = 22, dice_y = 110, color = 10, fireproof = true, enchantments = { [20050] = 200 } },
   { id = "steel", legacy_id = 25, weight = 120, value = 250, hit_bonus = 13, damage_bonus = 28, dv = 15, pv = 25, dice_y = 115, color = 15 },
   { id = "hardened_leather", legacy_id = 3, weight = 70, value = 200, hit_bonus = 13, damage_bonus = 20, dv = 21, pv = 22, dice_y = 90, color = 13 },
   { id = "scale", legacy_id = 27, weight = 90, value = 350, hit_bonus = 13, damage_bonus = 24, dv = 18, pv = 25, dice_y = 100, color = 14 },
   { id = "chain", legacy_id = 28, weight = 110, value = 300, hit_bonus = 10, damage_bonus = 24, dv = 15, pv = 28, dice_y = 100, color = 7 },
   { id = "platinum", legacy_id = 29, weight = 150, value = 1300, hit_bonus = 16, damage_bonus = 32, dv = 18, pv = 28, dice_y = 120, color = 15, acidproof = true },
   { id = "silversteel", legacy_id = 30, weight = 100, value = 600, hit_bonus = 19, damage_bonus = 28, dv = 21, pv = 25, dice_y = 115, color = 15 },
   { id = "star_metal", legacy_id = 31, weight = 90, value = 1800, hit_bonus = 25, damage_bonus = 36, dv = 24, pv = 31, dice_y = 140, color = 11 },
   { id = "wyvern_hide", legacy_id = 32, weight = 80, value = 700, hit_bonus = 16, damage_bonus = 24, dv = 24, pv = 25, dice_y = 100, color = 19 },
   { id = "ether_glass", legacy_id = 33, weight = 40, value = 2200, hit_bonus = 28, damage_bonus = 32, dv = 30, pv = 25, dice_y = 130, color = 18, enchantments = { [20059] = 100 } },
   { id = "tin", legacy_id = 34, weight = 100, value = 60, hit_bonus = 10, damage_bonus = 20, dv = 12, pv = 16, dice_y = 85, color = 7 },
   { id = "lacquer", legacy_id = 43, weight = 80, value = 300, hit_bonus = 10, damage_bonus = 16, dv = 15, pv = 13, dice_y = 80, color = 3 },
})
