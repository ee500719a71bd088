-- Materials of items. Fixed numbers: the game's rules read some materials
-- by legacy id (35 marks raw food); the others are the mod's own.

QUARN.data:add_multi("core.item_material", {
   { id = "wood", legacy_id = 1, weight = 70, value = 80, hit_bonus = 0, damage_bonus = 1, dv = 2, pv = 1, dice_y = 90, color = 13 },
   { id = "iron", legacy_id = 2, weight = 120, value = 100, hit_bonus = 0, damage_bonus = 3, dv = 1, pv = 4, dice_y = 110, color = 7 },
   { id = "silver", legacy_id = 3, weight = 100, value = 300, hit_bonus = 2, damage_bonus = 2, dv = 2, pv = 3, dice_y = 100, color = 15, acidproof = true },
   { id = "glass", legacy_id = 4, weight = 80, value = 150, hit_bonus = 1, damage_bonus = 0, dv = 3, pv = 1, dice_y = 80, color = 9 },
   { id = "cloth", legacy_id = 5, weight = 30, value = 60, hit_bonus = 0, damage_bonus = 0, dv = 4, pv = 1, dice_y = 50, color = 1 },
   { id = "paper", legacy_id = 6, weight = 10, value = 40, hit_bonus = 0, damage_bonus = 0, dv = 1, pv = 0, dice_y = 20, color = 12 },
   { id = "bone", legacy_id = 7, weight = 60, value = 70, hit_bonus = 1, damage_bonus = 1, dv = 1, pv = 2, dice_y = 90, color = 12 },
   { id = "gold", legacy_id = 8, weight = 200, value = 600, hit_bonus = 0, damage_bonus = 1, dv = 1, pv = 2, dice_y = 90, color = 11, fireproof = true, acidproof = true, enchantments = { [19] = 100 } },
   { id = "clay", legacy_id = 9, weight = 90, value = 50, hit_bonus = 0, damage_bonus = 0, dv = 1, pv = 2, dice_y = 70, color = 13, fireproof = true },
   { id = "flesh", legacy_id = 10, weight = 100, value = 100, hit_bonus = 0, damage_bonus = 0, dv = 0, pv = 0, dice_y = 100, color = 0 },
   -- Raw food: fresh meat, fish and crops that have not been cooked.
   { id = "raw", legacy_id = 35, weight = 100, value = 100, hit_bonus = 0, damage_bonus = 0, dv = 0, pv = 0, dice_y = 100, color = 0 },
})
