-- Kinds of items that characters wear and carry from the start: weapons,
-- armour and jewellery for each subcategory that new characters are
-- equipped from, the player's starting kit, money, corpses and the kind
-- that stands in when a random draw finds nothing. Material 1000 asks for
-- a random metal, 1001 for a random leather-like material.
--
-- Fixed numbers: 1, 2, 3, 4, 211, 224, 227, 228, 229, 232 and 266 are hand
-- weapons whose skill goes by their number (232 is the two-handed sword of
-- one class, 2, 224 and 266 the light blades some kinds carry in every
-- hand); 59 the shield; 58, 60, 61, 62 ranged weapons; 25 the stand-in
-- kind; 54 gold; 204 the corpse; 31, 233, 249, 256, 257, 333, 378 and 88
-- the starting kit (its potion 68 and book 116 are with the other magic
-- items); 516 holy water; 716, 718, 719, 722, 723 and 728 the rare things
-- some creatures carry. The armour and jewellery numbers above 792 are
-- the mod's own. The subcategories are the
-- ones the equipment rules ask for (10001 to 10010 hand weapons, 14003
-- shields, 16001 and 16003 body armour, 12001 helmets, 18001 boots (worn
-- on the legs), 19001 belts, 20001 cloaks, 22001 gloves and
-- bracers (worn on the arms), 24001, 24020, 24021 and 24030
-- ranged weapons, 25001, 25020 and 25030 ammunition, 32001 rings, 34001
-- amulets).

local kinds = require("item_kinds.lua")

local data = QUARN.data

data:add_multi("core.item", kinds(10000, {
   material = 1000, level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "long_sword", legacy_id = 1, subcategory = 10001, image = 33, value = 500, weight = 1500, dice_x = 2, dice_y = 8 },
   { id = "rapier", legacy_id = 224, subcategory = 10001, image = 35, value = 700, weight = 1100, dice_x = 2, dice_y = 6, hit_bonus = 2, level = 3 },
   { id = "great_sword", legacy_id = 232, subcategory = 10001, image = 34, value = 1200, weight = 4500, dice_x = 3, dice_y = 7, level = 5 },
   { id = "short_sword", legacy_id = 2, subcategory = 10002, image = 36, value = 300, weight = 1000, dice_x = 2, dice_y = 7 },
   { id = "dagger", legacy_id = 266, subcategory = 10003, image = 37, value = 200, weight = 600, dice_x = 1, dice_y = 7, hit_bonus = 3 },
   { id = "mace", legacy_id = 3, subcategory = 10004, image = 38, value = 350, weight = 1800, dice_x = 2, dice_y = 6 },
   { id = "battle_axe", legacy_id = 4, subcategory = 10005, image = 39, value = 600, weight = 3500, dice_x = 2, dice_y = 9 },
   { id = "quarterstaff", legacy_id = 228, subcategory = 10006, image = 40, value = 250, weight = 1500, dice_x = 1, dice_y = 12, material = 1001 },
   { id = "spear", legacy_id = 229, subcategory = 10008, image = 41, value = 450, weight = 2500, dice_x = 2, dice_y = 7 },
   { id = "hand_axe", legacy_id = 227, subcategory = 10009, image = 42, value = 300, weight = 1300, dice_x = 1, dice_y = 11 },
   { id = "war_scythe", legacy_id = 211, subcategory = 10010, image = 126, value = 900, weight = 4200, dice_x = 3, dice_y = 6, level = 8 },
}))

data:add_multi("core.item", kinds(24000, {
   material = 1001, level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "short_bow", legacy_id = 58, subcategory = 24001, image = 149, value = 400, weight = 900, dice_x = 2, dice_y = 7 },
   { id = "crossbow", legacy_id = 482, subcategory = 24020, image = 153, value = 700, weight = 1800, dice_x = 2, dice_y = 9, material = 1000 },
   { id = "heavy_crossbow", legacy_id = 60, subcategory = 24021, image = 157, value = 1100, weight = 2800, dice_x = 3, dice_y = 8, material = 1000, level = 8 },
   { id = "throwing_knives", originalnameref2 = "set", legacy_id = 210, subcategory = 24030, image = 159, value = 200, weight = 300, dice_x = 1, dice_y = 8, material = 1000 },
}))

data:add_multi("core.item", kinds(25000, {
   material = 1000, level = 1, rarity = 100000, coefficient = 100, weight = 50,
}, {
   { id = "arrows", legacy_id = 61, subcategory = 25001, image = 231, value = 60, dice_x = 1, dice_y = 8, material = 1001 },
   { id = "bolts", legacy_id = 483, subcategory = 25020, image = 232, value = 80, dice_x = 1, dice_y = 9 },
   { id = "heavy_bolts", legacy_id = 62, subcategory = 25030, image = 233, value = 120, dice_x = 2, dice_y = 6 },
}))

data:add_multi("core.item", kinds(14000, {
   material = 1000, level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "round_shield", legacy_id = 59, subcategory = 14003, image = 264, value = 400, weight = 1200, pv = 6, dv = 2 },
}))

-- Armour and jewellery; each kind gives its own category.
data:add_multi("core.item", kinds(16000, {
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "leather_armor", legacy_id = 7, category = 16000, subcategory = 16001, image = 265, value = 400, weight = 2500, pv = 8, dv = 3, material = 1001 },
   { id = "wizard_robe", legacy_id = 8, category = 16000, subcategory = 16003, image = 266, value = 350, weight = 800, pv = 3, dv = 6, material = 1001 },
   { id = "iron_helm", legacy_id = 10, category = 12000, subcategory = 12001, image = 267, value = 200, weight = 900, pv = 3, dv = 1, material = 1000 },
   { id = "leather_gloves", originalnameref2 = "pair", legacy_id = 11, category = 22000, subcategory = 22001, image = 268, value = 150, weight = 300, pv = 1, dv = 2, material = 1001 },
   { id = "leather_boots", originalnameref2 = "pair", legacy_id = 12, category = 18000, subcategory = 18001, image = 269, value = 180, weight = 600, pv = 2, dv = 2, material = 1001 },
   { id = "travel_cloak", legacy_id = 13, category = 20000, subcategory = 20001, image = 270, value = 220, weight = 500, pv = 2, dv = 3, material = 1001 },
   { id = "iron_bracers", originalnameref2 = "pair", legacy_id = 801, category = 22000, subcategory = 22001, image = 271, value = 240, weight = 700, pv = 3, dv = 1, material = 1000 },
   { id = "leather_belt", legacy_id = 804, category = 19000, subcategory = 19001, image = 756, value = 160, weight = 400, pv = 1, dv = 1, material = 1001 },
   { id = "plain_ring", legacy_id = 802, category = 32000, subcategory = 32001, image = 429, value = 450, weight = 50, material = 1000 },
   { id = "bone_amulet", legacy_id = 803, category = 34000, subcategory = 34001, image = 440, value = 500, weight = 80, material = 1000 },
}))

-- The rare things that some kinds of creatures are equipped with now and
-- then, each of a kind of its own (their quality is special and they are
-- hard to identify, by their numbers): 716 darts and 718 a boomerang in
-- the ranged slot, 719 a sword in the hand, 722 and 723 amulets, 728 a
-- girdle. The slot each goes to is the rules'; the category must fit it.
data:add_multi("core.item", kinds(10000, {
   level = 30, rarity = 0, coefficient = 0,
}, {
   { id = "windcutter_darts", originalnameref2 = "set", legacy_id = 716, category = 24000, subcategory = 24030, image = 248, value = 45000, weight = 350, material = 33, dice_x = 2, dice_y = 9, hit_bonus = 6 },
   { id = "homeward_boomerang", legacy_id = 718, category = 24000, subcategory = 24030, image = 249, value = 30000, weight = 500, material = 1, dice_x = 2, dice_y = 7, hit_bonus = 5 },
   { id = "blade_of_the_first_dawn", legacy_id = 719, subcategory = 10001, image = 45, value = 60000, weight = 2200, material = 31, dice_x = 3, dice_y = 9, hit_bonus = 6 },
   { id = "amulet_of_the_steady_hand", legacy_id = 722, category = 34000, subcategory = 34001, image = 441, value = 25000, weight = 80, material = 26, dv = 3 },
   { id = "amulet_of_six_arms", legacy_id = 723, category = 34000, subcategory = 34001, image = 442, value = 40000, weight = 120, material = 8, pv = 2, dv = 2 },
   { id = "gearwork_girdle", legacy_id = 728, category = 19000, subcategory = 19001, image = 339, value = 30000, weight = 900, material = 25, pv = 4, dv = 2 },
}))

-- The gods' gifts, handed out by prayer: 673 to 679 the second gift of
-- each god (weapons whose skill goes by their number). The first gifts of
-- their own kind, 680 to 683, are things one uses (see item.lua).
data:add_multi("core.item", kinds(10000, {
   material = 1000, level = 30, rarity = 0, coefficient = 0,
}, {
   { id = "gale_longbow", legacy_id = 673, category = 24000, subcategory = 24001, image = 150, value = 60000, weight = 1100, dice_x = 3, dice_y = 9, hit_bonus = 8 },
   { id = "rootheart_crossbow", legacy_id = 674, category = 24000, subcategory = 24020, image = 154, value = 60000, weight = 2000, dice_x = 3, dice_y = 10, hit_bonus = 6 },
   { id = "veiled_fang", legacy_id = 675, subcategory = 10003, image = 121, value = 60000, weight = 700, dice_x = 3, dice_y = 7, hit_bonus = 10 },
   { id = "harvest_lance", legacy_id = 676, subcategory = 10008, image = 125, value = 60000, weight = 2600, dice_x = 4, dice_y = 7, hit_bonus = 5 },
   { id = "stillwater_staff", legacy_id = 677, subcategory = 10006, image = 124, value = 60000, weight = 1400, dice_x = 3, dice_y = 10, hit_bonus = 5, material = 1001 },
   { id = "forgefire_blade", legacy_id = 678, subcategory = 10002, image = 120, value = 60000, weight = 1000, dice_x = 3, dice_y = 11, hit_bonus = 7 },
   { id = "openhand_axe", legacy_id = 679, subcategory = 10005, image = 123, value = 60000, weight = 3200, dice_x = 4, dice_y = 8, hit_bonus = 4 },
}))

-- The starting kit, money, remains and the stand-in kind.
data:add_multi("core.item", kinds(57000, {
   subcategory = 57001, material = 10, level = 1, rarity = 150000, coefficient = 100,
}, {
   { id = "travel_bread", legacy_id = 333, image = 363, value = 30, weight = 200 },
   { id = "dried_meat", legacy_id = 233, image = 364, value = 50, weight = 250 },
   { id = "corpse", legacy_id = 204, image = 365, value = 80, weight = 2000, material = 35, subcategory = 57002, rarity = 0 },
}))
data:add_multi("core.item", kinds(52000, {
   subcategory = 52001, weight = 120, material = 4, is_drinkable = true,
   level = 1, rarity = 300000, coefficient = 100,
}, {
   { id = "bottle_of_ale", legacy_id = 31, image = 495, value = 100 },
   { id = "holy_water", legacy_id = 516, image = 496, value = 300, rarity = 50000 },
}))
data:add_multi("core.item", kinds(54000, {
   subcategory = 54001, weight = 380, material = 6, is_readable = true,
   level = 1, rarity = 80000, coefficient = 100,
}, {
   { id = "spellbook_of_arcane_dart", legacy_id = 257, image = 535, value = 2000, chargelevel = 5 },
   { id = "spellbook_of_mending_light", legacy_id = 249, image = 537, value = 2000, chargelevel = 5 },
   { id = "spellbook_of_muddle_mind", legacy_id = 378, image = 539, value = 2500, chargelevel = 5 },
}))
data:add_multi("core.item", kinds(55000, {
   subcategory = 55001, weight = 80, material = 6, is_readable = true,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "torn_notebook", legacy_id = 25, image = 321, value = 10 },
}))
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 800, material = 1,
   level = 1, rarity = 50000, coefficient = 100,
}, {
   { id = "lute", legacy_id = 88, image = 335, value = 1200 },
   -- The farmer's first tool; its use cooks a chosen food.
   { id = "frying_pan", legacy_id = 256, image = 278, value = 300, weight = 900, material = 2 },
}))
data:add_multi("core.item", kinds(68000, {
   subcategory = 68001, weight = 0, material = 8,
   level = 1, rarity = 400000, coefficient = 100,
}, {
   { id = "gold_pieces", legacy_id = 54, image = 338, value = 1 },
}))
