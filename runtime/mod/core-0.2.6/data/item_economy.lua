-- Kinds of the player's property at work. The rules name them all by
-- number: 573 the egg (in the food group), 574 milk (among the potions) and
-- 575 the dung that the ranch's livestock leave, worth more the bigger the
-- beast, and 222 and 45 the odds and ends they shed; 561 the shop's sales
-- chest, whose count (5) numbers its stock and which is never for sale (nor
-- is 562, the house board); 547 the income box of the first home, whose
-- count (4) names the stock the pay and the tax bills arrive in; 615 the
-- tax office's bill, its amount due in its subname.

local kinds = require("item_kinds.lua")

local data = QUARN.data

data:add_multi("core.item", kinds(64000, {
   subcategory = 64001, weight = 100, material = 5,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "dung", legacy_id = 575, image = 300, value = 1, weight = 500, material = 10 },
   { id = "tuft_of_fur", legacy_id = 222, image = 294, value = 15, weight = 30, material = 6 },
   { id = "old_bone", legacy_id = 45, image = 293, value = 10, weight = 150 },
   { id = "tax_bill", legacy_id = 615, image = 292, value = 1, weight = 10, material = 6 },
}))

data:add_multi("core.item", kinds(72000, {
   subcategory = 72002, weight = 30000, material = 1,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "sales_chest", legacy_id = 561, image = 67, value = 3000, material = 2 },
   { id = "income_box", legacy_id = 547, image = 67, value = 3000, material = 2 },
}))

