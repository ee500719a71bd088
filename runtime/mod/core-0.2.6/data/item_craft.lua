-- Kinds of items of gathering and crafting: the four crafting tools (161,
-- 127, 393 and 160 make the recipes of production types 1 to 4, as their
-- use function says), the fishing pole (342), the smith's hammer that the
-- material kit lists (630), the dagger found in the tutorial's wall (208)
-- and the crafted products that no other file defines. The products'
-- numbers are those of their recipes; the rest are fixed by the rules that
-- name them.

local kinds = require("item_kinds.lua")

local data = QUARN.data

data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 1200, material = 2,
   level = 1, rarity = 50000, coefficient = 100,
}, {
   { id = "carving_tools", originalnameref2 = "set", legacy_id = 161, image = 225, value = 2800 },
   { id = "brewing_set", legacy_id = 127, image = 279, value = 3200 },
   { id = "scribes_desk", legacy_id = 393, image = 281, value = 3000, weight = 3000, material = 1 },
   { id = "sewing_kit", legacy_id = 160, image = 289, value = 2500, weight = 400, material = 6 },
   { id = "fishing_pole", legacy_id = 342, image = 226, value = 1200, weight = 800, material = 1 },
   { id = "smiths_hammer", legacy_id = 630, image = 96, value = 4000, weight = 1500, level = 5, rarity = 10000 },
   { id = "scale_dye", legacy_id = 407, image = 280, value = 900, weight = 100, material = 6, rarity = 0 },
}))

data:add_multi("core.item", kinds(60000, {
   subcategory = 60000, weight = 2500, material = 1,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "glass_lantern", legacy_id = 400, image = 173, value = 900, weight = 600, material = 6, light = 2 },
   { id = "fossil_case", legacy_id = 401, image = 214, value = 2400 },
   { id = "pearl_chest", legacy_id = 403, image = 177, value = 3000 },
   { id = "stone_statue", legacy_id = 405, image = 212, value = 2600, weight = 9000, material = 8 },
   { id = "hardwood_stool", legacy_id = 408, image = 189, value = 700 },
}))

data:add_multi("core.item", kinds(16000, {
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "bark_vest", legacy_id = 65, subcategory = 16001, image = 310, value = 600, weight = 1800, pv = 6, dv = 4, material = 1001 },
   { id = "bone_mail", legacy_id = 66, subcategory = 16001, image = 311, value = 800, weight = 3000, pv = 10, dv = 2, material = 1001 },
   { id = "linen_robe", legacy_id = 402, subcategory = 16003, image = 312, value = 500, weight = 700, pv = 2, dv = 6, material = 1001 },
   { id = "scaled_cloak", legacy_id = 399, category = 20000, subcategory = 20001, image = 314, value = 700, weight = 600, pv = 3, dv = 4, material = 1001 },
   { id = "woollen_gloves", originalnameref2 = "pair", legacy_id = 455, category = 22000, subcategory = 22001, image = 313, value = 300, weight = 300, pv = 2, dv = 2, material = 1001 },
   { id = "rusted_dagger", legacy_id = 208, category = 10000, subcategory = 10003, image = 122, value = 50, weight = 600, dice_x = 1, dice_y = 5, material = 1000 },
}))
