-- Kinds of items. Each kind's texts are under "core.item.info.<id>" in the
-- locale files ("name", and "description_0" to "description_3" where the
-- kind has them). Categories: 10000 melee weapon, 24000 ranged weapon,
-- 52000 potion, 53000 scroll, 54000 spellbook, 55000 book, 57000 food,
-- 59000 tool, 60000 furniture, 60002 altar, 64000 junk, 72000 container,
-- 77000 valuables, 80000 tree.
--
-- Fixed numbers: the game's rules name many kinds by legacy id and read
-- their category and subcategory, so these must not be moved or given to
-- another kind; each group below says which of its numbers the rules use.
-- The rules also reserve these subcategories: 52002 strong drink, 57003
-- vegetables, 57004 fruit, 58500 seeds, 60001 wells, 60004 beds. A kind
-- under "Free numbers" carries a number no rule names; it may be moved, but
-- only to another such number (the core mod's fixed-number test lists the
-- numbers the rules use).

local kinds = require("item_kinds.lua")

local data = QUARN.data

-- Weapons that new year's gifts may hold. The effective range of the two
-- ranged ones and the skill of the sword go by their numbers (759, 633,
-- 758).
data:add_multi("core.item", kinds(10000, {
   subcategory = 10001, weight = 1400, material = 2,
   level = 5, rarity = 20000, coefficient = 100,
}, {
   { id = "ceremonial_sword", legacy_id = 759, image = 742, value = 6000, dice_x = 2, dice_y = 7, hit_bonus = 2 },
}))
data:add_multi("core.item", kinds(24000, {
   subcategory = 24001, weight = 1200, material = 1,
   level = 5, rarity = 20000, coefficient = 100,
}, {
   { id = "hand_crossbow", legacy_id = 633, image = 743, value = 4500, dice_x = 1, dice_y = 9 },
   { id = "hunting_sling", legacy_id = 758, image = 744, value = 3000, weight = 300, material = 5, dice_x = 1, dice_y = 6 },
}))

-- Potions. A kind whose name is no container of its own names one
-- ("a bottle of firewater"). What drinking one does goes by its number: 27 blindness, 28
-- confusion, 29 paralysis, 30 sleep, 205 and 253 strong drink, 262 poison,
-- 368 weakness, 376 slowness, 379 salt, 382 dimming, 392 acid, 429 frailty,
-- 432 mutation, 433 cure of mutation, 577 fire, 626 troll blood. Monsters
-- throw many of them.
data:add_multi("core.item", kinds(52000, {
   subcategory = 52001, weight = 120, material = 4, is_drinkable = true,
   level = 1, rarity = 500000, coefficient = 100,
}, {
   { id = "potion_of_blindness", legacy_id = 27, image = 499, value = 90, level = 5, tags = { "neg" } },
   { id = "potion_of_confusion", legacy_id = 28, image = 500, value = 70, level = 3, tags = { "neg" } },
   { id = "potion_of_paralysis", legacy_id = 29, image = 501, value = 180, level = 8, tags = { "neg" } },
   { id = "sleeping_draught", legacy_id = 30, image = 498, value = 60, tags = { "neg" } },
   { id = "firewater", originalnameref2 = "bottle", legacy_id = 205, image = 497, value = 40, subcategory = 52002 },
   { id = "cheap_ale", legacy_id = 253, image = 502, value = 10, subcategory = 52002 },
   { id = "vial_of_poison", legacy_id = 262, image = 503, value = 80, level = 2, tags = { "neg" } },
   { id = "dread_elixir", legacy_id = 368, image = 504, value = 150, level = 8, tags = { "neg" } },
   { id = "potion_of_slowness", legacy_id = 376, image = 505, value = 100, level = 4, tags = { "neg" } },
   { id = "salt_solution", legacy_id = 379, image = 506, value = 20, tags = { "neg" } },
   { id = "potion_of_dimming", legacy_id = 382, image = 508, value = 60, level = 2, tags = { "neg" } },
   { id = "vial_of_acid", legacy_id = 392, image = 507, value = 160, level = 10, tags = { "neg" } },
   { id = "potion_of_frailty", legacy_id = 429, image = 509, value = 300, level = 15, tags = { "neg" } },
   { id = "potion_of_mutation", legacy_id = 432, image = 512, value = 900, level = 12, rarity = 100000 },
   { id = "potion_of_cure_mutation", legacy_id = 433, image = 511, value = 500, level = 20 },
   { id = "liquid_fire", originalnameref2 = "flask", legacy_id = 577, image = 510, value = 400, level = 18, tags = { "neg" } },
   { id = "troll_blood", legacy_id = 626, image = 515, value = 4000, level = 15, rarity = 50000 },
   -- A god's gift in place of an artifact already found.
   { id = "draught_of_devotion", legacy_id = 559, image = 513, value = 10000, level = 20, rarity = 0 },
   -- Free numbers.
   { id = "elixir_of_vigor", legacy_id = 476, image = 513, value = 1500, level = 10, rarity = 50000 },
   { id = "phial_of_youth", legacy_id = 664, image = 514, value = 20000, level = 30, rarity = 5000 },
}))

-- Scrolls, spellbooks and books: 502 changes an item's material, 511 is the
-- deed of inheritance, 632 lightens an item, 24 is the plain book.
data:add_multi("core.item", kinds(53000, {
   subcategory = 53001, weight = 20, material = 6, is_readable = true,
   level = 1, rarity = 300000, coefficient = 100,
}, {
   { id = "scroll_of_transmutation", legacy_id = 502, image = 540, value = 2000, level = 10, rarity = 20000 },
   -- Its first parameter is the power it passes on.
   { id = "deed_of_inheritance", legacy_id = 511, image = 543, value = 10000, level = 10, rarity = 10000 },
   { id = "scroll_of_lightness", legacy_id = 632, image = 544, value = 3500, level = 8, rarity = 50000 },
   -- A god's gift in place of an artifact already found: read on the world
   -- map, it shows where a treasure lies buried; it is not used up.
   { id = "treasure_map", legacy_id = 621, image = 330, value = 12000, level = 20, rarity = 0 },
}))
data:add_multi("core.item", kinds(54000, {
   subcategory = 54001, weight = 380, material = 6, is_readable = true,
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "tome_of_renewal", legacy_id = 558, image = 541, value = 30000, level = 40, rarity = 2000 },
   -- A blending recipe: the recipe's number is the item's subname (0 a
   -- custom one), drawn at creation from the recipes marked `generated`;
   -- reading it teaches the recipe.
   { id = "recipe", legacy_id = 783, image = 331, value = 1000, weight = 50, level = 1, rarity = 50000 },
}))
data:add_multi("core.item", kinds(55000, {
   subcategory = 55001, weight = 80, material = 6, is_readable = true,
   level = 1, rarity = 200000, coefficient = 100,
}, {
   -- Which book it is (its title) is the item's first parameter.
   { id = "book", legacy_id = 24, image = 325, value = 100 },
}))

-- Food. The fruit that trees bear (180, 181, 183, 192, 196, 197) and the
-- crops (188, 200) go by their numbers, and so do 575 the egg, 618 the
-- catch of fishing, 639, 655 and 662 the story rewards, 667 the sister's
-- lunch, 755 the hero's cheese and 756 the rice cake (the last two can
-- choke an eater). The fruit and the crops are what a harvest job's farm
-- grows, bigger far from its middle: their weights let a new character
-- bring in the job's weight within its clock by choosing the big ones.
data:add_multi("core.item", kinds(57000, {
   subcategory = 57004, weight = 250, material = 10,
   level = 1, rarity = 250000, coefficient = 100, tags = { "fest" },
}, {
   { id = "amber_apple", legacy_id = 180, image = 50, value = 40, weight = 700 },
   { id = "frost_grape", legacy_id = 181, image = 51, value = 55, weight = 500 },
   { id = "honey_melon", legacy_id = 183, image = 52, value = 90, weight = 1500 },
   { id = "field_carrot", legacy_id = 188, image = 53, value = 20, weight = 600, subcategory = 57003 },
   { id = "star_plum", legacy_id = 192, image = 54, value = 70, weight = 700 },
   { id = "moon_lemon", legacy_id = 196, image = 55, value = 45, weight = 600 },
   { id = "ember_fig", legacy_id = 197, image = 56, value = 60, weight = 600 },
   { id = "golden_wheat", legacy_id = 200, image = 57, value = 30, weight = 500, subcategory = 57003 },
   { id = "sugar_cookie", legacy_id = 754, image = 58, value = 80, weight = 50, subcategory = 57001 },
   { id = "egg", legacy_id = 573, image = 62, value = 50, weight = 100, subcategory = 57001, tags = {} },
   { id = "sisters_lunch", legacy_id = 667, image = 63, value = 300, weight = 400, subcategory = 57001, tags = {} },
   { id = "hero_cheese", legacy_id = 755, image = 64, value = 900, weight = 300, subcategory = 57001 },
   { id = "rice_cake", legacy_id = 756, image = 59, value = 60, weight = 150, subcategory = 57001 },
   { id = "fish", legacy_id = 618, image = 61, value = 100, weight = 600, subcategory = 57002, tags = {} },
   -- The rewards of three side stories (the strange scientist offers them
   -- once their quests are done): 639 trains luck, 655 life, 662 mana.
   { id = "clover_honey_pie", legacy_id = 639, image = 142, value = 12000, weight = 300, subcategory = 57001, rarity = 0, tags = {} },
   { id = "giants_heart_stew", legacy_id = 655, image = 151, value = 9000, weight = 800, subcategory = 57001, rarity = 0, tags = {} },
   { id = "moonwater_jelly", legacy_id = 662, image = 146, value = 9000, weight = 200, subcategory = 57001, rarity = 0, tags = {} },
   -- Free numbers.
   { id = "bag_of_sweets", legacy_id = 487, image = 60, value = 150, weight = 200, subcategory = 57001 },
}))

-- Foods of each food type that a meal and cooking know (the type, times
-- 1000, is the item's first parameter, set by the kind's number): 177 and
-- 178 are raw and spoil within days; 179, 182 and 184 the sweets, noodles
-- and eggs. Herbs: 422 to 427 train the attributes. 571 is a corpse dried in
-- the sun, 704 vomit, 738 the fortune cookie.
data:add_multi("core.item", kinds(57000, {
   subcategory = 57001, weight = 250, material = 10,
   level = 1, rarity = 150000, coefficient = 100,
}, {
   { id = "wild_berries", originalnameref2 = "handful", legacy_id = 177, image = 128, value = 30, weight = 120, material = 35, subcategory = 57004 },
   { id = "forest_mushroom", legacy_id = 178, image = 130, value = 40, weight = 150, material = 35, subcategory = 57003 },
   { id = "honey_candy", legacy_id = 179, image = 143, value = 60, weight = 80 },
   { id = "dried_noodles", originalnameref2 = "pack", legacy_id = 182, image = 133, value = 70, weight = 300 },
   { id = "duck_egg", legacy_id = 184, image = 155, value = 60, weight = 120 },
   { id = "goldleaf", legacy_id = 425, image = 106, value = 8000, weight = 50, level = 10, rarity = 20000, subcategory = 57003 },
   { id = "ironroot", legacy_id = 422, image = 295, value = 5000, weight = 50, level = 5, rarity = 30000, subcategory = 57003 },
   { id = "sagebloom", legacy_id = 423, image = 296, value = 5000, weight = 50, level = 5, rarity = 30000, subcategory = 57003 },
   { id = "quickthorn", legacy_id = 424, image = 297, value = 5000, weight = 50, level = 5, rarity = 30000, subcategory = 57003 },
   { id = "steadfern", legacy_id = 426, image = 298, value = 5000, weight = 50, level = 5, rarity = 30000, subcategory = 57003 },
   { id = "hearty_tuber", legacy_id = 427, image = 131, value = 3000, weight = 400, level = 5, rarity = 30000, subcategory = 57003 },
   { id = "sun_dried_corpse", legacy_id = 571, image = 337, value = 40, weight = 500, material = 35, subcategory = 57002, rarity = 0 },
   { id = "vomit", legacy_id = 704, image = 336, value = 1, weight = 100, rarity = 0 },
   { id = "fortune_cookie", legacy_id = 738, image = 144, value = 250, weight = 50, rarity = 50000 },
}))

-- What the dip command applies to other items: 601 the empty bottle, filled
-- at wells; 519 dye; 566 and 736 the coatings against acid and fire; 617
-- bait for a fishing pole (its kind is the first parameter); 567 a rod
-- that fire cannot harm anyway.
data:add_multi("core.item", kinds(52000, {
   subcategory = 52001, weight = 120, material = 4, is_drinkable = true,
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "empty_bottle", legacy_id = 601, image = 316, value = 10, weight = 50, is_drinkable = false },
   { id = "bottle_of_dye", legacy_id = 519, image = 508, value = 300 },
   { id = "acidproof_liquid", originalnameref2 = "vial", legacy_id = 566, image = 507, value = 1500, level = 5, rarity = 30000 },
   { id = "fireproof_liquid", originalnameref2 = "vial", legacy_id = 736, image = 510, value = 1500, level = 5, rarity = 30000 },
}))
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 50, material = 10,
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "fishing_bait", legacy_id = 617, image = 148, value = 50 },
}))
data:add_multi("core.item", kinds(56000, {
   subcategory = 56001, weight = 400, material = 2, is_zappable = true,
   level = 5, rarity = 30000, coefficient = 100,
}, {
   { id = "rod_of_salamanders", legacy_id = 567, image = 627, value = 2500 },
}))

-- Tools: 555 the shelter, 576 the album that opens the scene menu, 578 the
-- money box, 729 the gift, 761 played like an instrument.
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 300, material = 2,
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "shelter", legacy_id = 555, image = 75, value = 4000, weight = 3500, material = 5, rarity = 20000 },
   { id = "album_of_memories", legacy_id = 576, image = 319, value = 2000, weight = 400, rarity = 20000 },
   { id = "money_box", legacy_id = 578, image = 70, value = 400, weight = 600, material = 9 },
   { id = "gift", legacy_id = 729, image = 71, value = 200, weight = 400, material = 6, tags = { "fest" } },
   { id = "festival_flute", legacy_id = 761, image = 741, value = 50000, weight = 400, material = 1 },
   -- A god's figure given by prayer; its first parameter is the skill it
   -- stands for.
   { id = "sacred_figure", legacy_id = 672, image = 73, value = 8000, weight = 800, material = 9, rarity = 0 },
   { id = "hand_bell", legacy_id = 537, image = 72, value = 120, weight = 150, material = 26 },
   -- Free numbers.
   { id = "scented_candle", legacy_id = 523, image = 748, value = 90, weight = 100, material = 10, light = 1 },
}))

-- Furniture: 172 the altar (its god is the first parameter; altars have a
-- category of their own), 541 the snowman, 753
-- the heated table one may crawl under, 413 and 414 the gacha machines
-- (silver and gold capsules), 109, 173, 602 and 650 wells that one drinks
-- from (subcategory 60001).
data:add_multi("core.item", kinds(60000, {
   subcategory = 60000, weight = 2000, material = 1,
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "altar", legacy_id = 172, category = 60002, subcategory = 60002, image = 769, value = 1600, weight = 150000, material = 9, rarity = 0 },
   { id = "snowman", legacy_id = 541, image = 94, value = 10, weight = 1000, material = 10, rarity = 0 },
   { id = "heated_table", legacy_id = 753, image = 93, value = 1500, weight = 5000, tags = { "fest" } },
   { id = "silver_gacha_machine", legacy_id = 413, image = 745, value = 8000, weight = 40000, material = 2, rarity = 0 },
   { id = "golden_gacha_machine", legacy_id = 414, image = 746, value = 20000, weight = 40000, material = 2, rarity = 0 },
   { id = "well", legacy_id = 109, subcategory = 60001, image = 116, value = 1800, weight = 350000, material = 9, rarity = 0 },
   { id = "fountain", legacy_id = 173, subcategory = 60001, image = 117, value = 2400, weight = 350000, material = 9, rarity = 0 },
   { id = "holy_well", legacy_id = 602, subcategory = 60001, image = 118, value = 185000, weight = 350000, material = 9, rarity = 0 },
   { id = "stone_basin", legacy_id = 650, subcategory = 60001, image = 119, value = 1200, weight = 200000, material = 9, rarity = 0 },
   { id = "tea_set", legacy_id = 340, image = 84, value = 800, weight = 1200, material = 9 },
   { id = "music_box", legacy_id = 338, image = 85, value = 1200, weight = 800 },
   { id = "picture_frame", legacy_id = 220, image = 86, value = 500, weight = 700 },
   -- A gift of the rare night: praying to it brings luck.
   { id = "statue_of_rovodez", legacy_id = 721, image = 92, value = 50000, weight = 12000, material = 8, rarity = 0 },
   { id = "golden_lion_statue", legacy_id = 757, image = 197, value = 60000, weight = 25000, material = 8 },
   -- Free numbers.
   { id = "paper_lantern", legacy_id = 525, image = 82, value = 150, weight = 300, material = 6, light = 2, tags = { "fest" } },
   { id = "festival_drum", legacy_id = 491, image = 87, value = 2400, weight = 6000, tags = { "fest" } },
   { id = "silver_candlestick", legacy_id = 533, image = 88, value = 3000, weight = 1400, material = 26, light = 3 },
   { id = "crystal_vase", legacy_id = 534, image = 89, value = 4500, weight = 1600, material = 4 },
   { id = "ornate_clock", legacy_id = 536, image = 90, value = 5000, weight = 3200, material = 2 },
   { id = "jade_figurine", legacy_id = 495, image = 91, value = 7000, weight = 1100, material = 4 },
}))

-- Trees: what the fields, forests and towns are scattered with. 526 is the
-- fruit tree (the fruit left on it is the first parameter, the fruit's kind
-- the second; picture 591 in fruit, 592 bare). The snow fields ask for
-- the kinds of selection 8 only, the other maps for those of selection 0.
data:add_multi("core.item", kinds(80000, {
   subcategory = 80000, weight = 35000, material = 1, value = 700,
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "fruit_tree", legacy_id = 526, image = 591, value = 1200, tags = { "fest" } },
   -- Free numbers.
   { id = "oak", legacy_id = 539, image = 565 },
   { id = "fir", legacy_id = 605, image = 566, rarity = 70000 },
   { id = "beech", legacy_id = 607, image = 567, rarity = 70000 },
   { id = "maple", legacy_id = 610, image = 569, rarity = 50000, value = 900 },
   { id = "weeping_willow", legacy_id = 647, image = 571, rarity = 30000 },
   { id = "dead_tree", legacy_id = 649, image = 572, rarity = 40000, weight = 20000, value = 100 },
   { id = "snowy_fir", legacy_id = 762, image = 568, fltselect = 8 },
   { id = "frost_pine", legacy_id = 764, image = 563, fltselect = 8, rarity = 60000 },
   { id = "winter_birch", legacy_id = 765, image = 570, fltselect = 8, rarity = 30000, value = 900 },
}))

-- Junk and keepsakes: 748 is the crystal that the crystal sense finds.
data:add_multi("core.item", kinds(64000, {
   subcategory = 64001, weight = 100, material = 5,
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "glowing_crystal", legacy_id = 748, image = 107, value = 1800, weight = 30, material = 4 },
   { id = "wooden_top", legacy_id = 540, image = 101, value = 60, weight = 80, material = 1 },
   { id = "folding_fan", legacy_id = 538, image = 103, value = 110, weight = 60, material = 6 },
   { id = "dried_flowers", originalnameref2 = "bouquet", legacy_id = 167, image = 299, value = 50, weight = 20, material = 10 },
   -- Free numbers.
   { id = "greeting_card", legacy_id = 493, image = 100, value = 20, weight = 10, material = 6, tags = { "fest" } },
   { id = "kite", legacy_id = 586, image = 102, value = 90, weight = 300, material = 6 },
   { id = "knit_scarf", legacy_id = 588, image = 104, value = 140, weight = 120 },
   { id = "lucky_charm", legacy_id = 589, image = 95, value = 1800, weight = 30, material = 26 },
   { id = "star_map", legacy_id = 593, image = 740, value = 25000, weight = 50, material = 6 },
   { id = "dragon_egg", legacy_id = 594, image = 109, value = 40000, weight = 5000, material = 7 },
   { id = "festival_crown", legacy_id = 596, image = 221, value = 50000, weight = 400, material = 8 },
}))

-- Containers: the capsules of the two gacha machines, 415 (a great item
-- inside) and 416 (a miracle one).
data:add_multi("core.item", kinds(72000, {
   subcategory = 72001, weight = 100, material = 4,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "silver_capsule", legacy_id = 415, image = 97, value = 1000 },
   { id = "golden_capsule", legacy_id = 416, image = 98, value = 5000 },
}))

-- Chests and purses emptied by the open command: their first parameter is
-- the level of what they hold (0 once emptied), the second the lock, the
-- third the seed of their goods. 239 holds finer goods and 240 more often a
-- medal, 241 only coins and gems, 283 and 284 are someone else's (opening
-- them weighs on the karma; 284 holds coins), 394 casts when opened, 734
-- holds coins, 752 is a new year's gift (its third parameter its grade).
data:add_multi("core.item", kinds(72000, {
   subcategory = 72001, weight = 1500, material = 1,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "gilded_chest", legacy_id = 239, image = 68, value = 4500 },
   { id = "iron_bound_chest", legacy_id = 240, image = 161, value = 2500 },
   { id = "strongbox", legacy_id = 241, image = 162, value = 3500, material = 2 },
   { id = "travelling_case", legacy_id = 283, image = 69, value = 800, weight = 800, material = 6 },
   { id = "purse", legacy_id = 284, image = 747, value = 300, weight = 100, material = 6 },
   { id = "humming_chest", legacy_id = 394, image = 164, value = 1800 },
   { id = "coin_chest", legacy_id = 734, image = 163, value = 1000, material = 2 },
   { id = "new_year_gift", legacy_id = 752, image = 71, value = 1000, weight = 400, material = 6 },
}))
-- Containers with a stock of their own: 560 the delivery chest and 616 the
-- tax box open the inventory menu to put things in; 641 the cool box keeps
-- food fresh, its count numbers its stock and its weight follows it.
data:add_multi("core.item", kinds(72000, {
   subcategory = 72002, weight = 5000, material = 1,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "delivery_chest", legacy_id = 560, image = 67, value = 2000, weight = 60000 },
   { id = "tax_box", legacy_id = 616, image = 165, value = 1500, weight = 30000, material = 2 },
   { id = "cool_box", legacy_id = 641, image = 166, value = 7500, weight = 2500, material = 4 },
}))
-- The blending tool (subcategory 59500): using it opens the blending menu.
data:add_multi("core.item", kinds(59000, {
   subcategory = 59500, weight = 800, material = 4, is_usable = true,
   level = 1, rarity = 50000, coefficient = 100,
}, {
   { id = "alchemy_kit", legacy_id = 785, image = 169, value = 2500 },
}))
-- Tools of the locks: 636 the lockpick (one may break on a failed try), 637
-- the skeleton key that helps each try; 733 the sandbag one hangs others on;
-- 600 the shackle of the prison cell.
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 50, material = 2,
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "lockpick", legacy_id = 636, image = 74, value = 350, weight = 20, rarity = 50000 },
   { id = "skeleton_key", legacy_id = 637, image = 170, value = 150000, weight = 30, material = 8, rarity = 0 },
   { id = "sandbag", legacy_id = 733, image = 76, value = 900, weight = 3000, material = 6, rarity = 20000 },
   { id = "shackle", legacy_id = 600, image = 77, value = 10, weight = 50000, rarity = 0 },
}))
-- Seeds (subcategory 58500): their material is the kind of plant that grows
-- from them, 36 vegetable, 37 fruit, 38 herb, 39 unknown, 40 artifact, 41
-- gem and 42 magic; one plants them by using them. Free numbers: the rules
-- find seeds by subcategory.
data:add_multi("core.item", kinds(57000, {
   subcategory = 58500, weight = 40, material = 36, is_usable = true,
   level = 1, rarity = 80000, coefficient = 100,
}, {
   { id = "vegetable_seed", legacy_id = 440, image = 134, value = 240 },
   { id = "fruit_seed", legacy_id = 441, image = 135, value = 280, material = 37 },
   { id = "herb_seed", legacy_id = 442, image = 136, value = 1800, material = 38, level = 5, rarity = 40000 },
   { id = "unknown_seed", legacy_id = 443, image = 137, value = 2500, material = 39, level = 5, rarity = 40000 },
   { id = "artifact_seed", legacy_id = 444, image = 138, value = 12000, material = 40, level = 15, rarity = 5000 },
   { id = "gem_seed", legacy_id = 445, image = 139, value = 4500, material = 41, level = 10, rarity = 20000 },
   { id = "magical_seed", legacy_id = 446, image = 140, value = 3500, material = 42, level = 10, rarity = 20000 },
}))

-- Valuables: 622 the small medal, the coin of the medal trader.
data:add_multi("core.item", kinds(77000, {
   subcategory = 77002, weight = 20, material = 26,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "small_medal", legacy_id = 622, image = 99, value = 1 },
}))

-- What the dead leave behind besides gold and corpses: 361 the deed of a
-- dead shopkeeper's shop (the shop's stock is the first parameter), 503 the
-- figure and 504 the card of a creature (the creature is the subname, its
-- picture the first parameter). The card and 701 the card deck go to the
-- card game by their use functions; they stay off the blending tools'
-- subcategory, which the use command would open first.
data:add_multi("core.item", kinds(72000, {
   subcategory = 72100, weight = 20, material = 6,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "deed_of_a_shop", legacy_id = 361, image = 43, value = 40000 },
}))
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 200, material = 9,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "creature_figure", legacy_id = 503, image = 196, value = 1000 },
   { id = "creature_card", legacy_id = 504, image = 290, value = 500, weight = 10, material = 6 },
   { id = "card_deck", legacy_id = 701, image = 291, value = 2200, weight = 50, material = 6 },
}))
-- What NPCs throw and drink on their own: 587 the snowball, thrown by the
-- townsfolk in the snow (a drinkable, so that it splashes like a potion);
-- 698 the pouch of salt, thrown at snails (the holy well,
-- 602, is a furniture kind and allies leave it alone).
data:add_multi("core.item", kinds(64000, {
   subcategory = 64000, weight = 50, material = 10,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "snowball", legacy_id = 587, category = 52000, subcategory = 52001, image = 215, value = 1, is_drinkable = true },
   { id = "pouch_of_salt", legacy_id = 698, image = 282, value = 5, material = 6 },
}))
-- Thrown by the player: 685 the monster ball (its second parameter is the
-- highest level it can hold; a capture keeps the creature's kind in its
-- subname and its level in the third parameter), 699 the binding ball that
-- takes only one kind of creature into the party, 772 the tomato (a third
-- parameter of -1 makes the one it hits furious).
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 100, material = 4,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "monster_ball", legacy_id = 685, image = 216, value = 400, level = 5, rarity = 20000 },
   { id = "binding_ball", legacy_id = 699, image = 217, value = 600 },
}))
data:add_multi("core.item", kinds(57000, {
   subcategory = 57003, weight = 150, material = 10,
   level = 1, rarity = 100000, coefficient = 100,
}, {
   { id = "tomato", legacy_id = 772, image = 132, value = 15 },
}))

-- The things of the fixed places: the shrine's altars of the gods (171,
-- their god in the first parameter), the party hall's furniture and food
-- (585 the flower stand in the middle of a dance floor), the tree of the
-- port's December festival (763), the desert field's cacti (527; the
-- hall's grill, 606, cooks a chosen food) and the home's first things. The
-- lower floors' rope (219) is among the tools; the hall's candlelit tables
-- (313) are among the casino tables below. The harvest's delivery chest
-- (560) is among the containers and the sister's story book (668) among
-- the books.
data:add_multi("core.item", kinds(60000, {
   subcategory = 60000, weight = 2000, material = 1,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "god_altar", legacy_id = 171, image = 770, category = 60002, subcategory = 60002, value = 1600, weight = 150000, material = 9 },
   { id = "party_chair", legacy_id = 91, image = 178, value = 200 },
   { id = "party_stool", legacy_id = 92, image = 749, value = 100 },
   { id = "banquet_table", legacy_id = 83, image = 176, value = 900, weight = 6000 },
   { id = "punch_bowl", legacy_id = 138, image = 751, value = 400, weight = 1500, material = 4 },
   { id = "hall_painting", legacy_id = 156, image = 191, value = 2500, weight = 1200 },
   { id = "banquet_grill", legacy_id = 606, image = 752, value = 900, weight = 4000, material = 2 },
   { id = "desert_cactus", legacy_id = 527, image = 81, value = 60, weight = 3000, material = 10 },
   { id = "campfire_torch", legacy_id = 579, image = 171, value = 40, weight = 300, light = 2 },
   { id = "flower_stand", legacy_id = 585, image = 772, value = 350, weight = 1800, material = 4 },
   { id = "festival_tree", legacy_id = 763, image = 573, value = 2000, weight = 30000, light = 2, tags = { "fest" } },
}))

-- What the towns' regeneration scatters in their streets now and then: 631
-- the gate. While one lies in a town or a guild, taking the stairs there
-- steps into it instead, and it fades (it needs the network to lead
-- anywhere).
data:add_multi("core.item", kinds(60000, {
   subcategory = 60000, weight = 8000, material = 9,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "shimmering_gate", legacy_id = 631, image = 771, value = 100, light = 3 },
}))

-- What dungeon rooms set by their walls: 296, 300 and 604 (and 312, the
-- casino table below), or now and then 584 in their place.
data:add_multi("core.item", kinds(60000, {
   subcategory = 60000, weight = 2000, material = 1,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "old_wardrobe", legacy_id = 296, image = 83, value = 1200, weight = 9000 },
   { id = "worn_dresser", legacy_id = 300, image = 175, value = 900, weight = 6000 },
   { id = "dusty_vase", legacy_id = 604, image = 89, value = 300, weight = 1600, material = 4 },
   { id = "faded_painting", legacy_id = 584, image = 86, value = 200, weight = 700 },
}))

-- The casino tables (312 to 315): using one opens the casino. Dungeon rooms
-- set 312 by their walls and the party hall 313 in its rooms.
data:add_multi("core.item", kinds(60000, {
   subcategory = 60000, weight = 8000, material = 1, is_usable = true,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "casino_table", legacy_id = 312, image = 698, value = 2000 },
   { id = "candlelit_casino_table", legacy_id = 313, image = 708, value = 2400, light = 3 },
   { id = "felt_casino_table", legacy_id = 314, image = 718, value = 2200 },
   { id = "dealers_casino_table", legacy_id = 315, image = 707, value = 2600 },
}))
data:add_multi("core.item", kinds(57000, {
   subcategory = 57001, weight = 250, material = 10, value = 60,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "roast_fowl", legacy_id = 217, image = 156 },
   { id = "fruit_platter", legacy_id = 218, image = 129 },
   { id = "sweet_bun", legacy_id = 216, image = 145 },
   { id = "cup_of_cider", legacy_id = 215, image = 147 },
   { id = "loaf_of_bread", legacy_id = 152, image = 141 },
   { id = "wheel_of_cheese", legacy_id = 189, image = 160 },
   { id = "travel_ration", legacy_id = 510, image = 158 },
   { id = "dried_fish", legacy_id = 805, image = 152 },
}))

-- Wishes and their boons: 290 the rod of wishing (never granted by a wish
-- itself), 55 the platinum coin, 663 the charm that strengthens domination
-- while carried.
data:add_multi("core.item", kinds(56000, {
   subcategory = 56001, weight = 800, material = 2, is_zappable = true,
   level = 30, rarity = 500, coefficient = 100,
}, {
   { id = "rod_of_wishing", legacy_id = 290, image = 627, value = 150000 },
}))
data:add_multi("core.item", kinds(69000, {
   subcategory = 69000, weight = 1, material = 26,
   level = 1, rarity = 5000, coefficient = 100,
}, {
   { id = "platinum_coin", legacy_id = 55, image = 694, value = 1 },
}))
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 150, material = 26,
   level = 15, rarity = 5000, coefficient = 100,
}, {
   { id = "tamers_bell", legacy_id = 663, image = 753, value = 8000 },
}))

-- Furniture that hurts a thief: 688 the iron maiden and 689 the guillotine
-- may kill whoever tries to steal them.
data:add_multi("core.item", kinds(60000, {
   subcategory = 60000, weight = 25000, material = 2,
   level = 5, rarity = 20000, coefficient = 100,
}, {
   { id = "iron_maiden", legacy_id = 688, image = 198, value = 9000 },
   { id = "guillotine", legacy_id = 689, image = 213, value = 8000, material = 1 },
}))

-- Keepsakes of the home's visitors and of an audience: 705 is what the bad
-- dream leaves behind at the start of a game, 730 the gift of an adventurer
-- who likes the player, 724 what a pleased listener throws most often, 725
-- and 726 the rare presents of a party's guests.
data:add_multi("core.item", kinds(64000, {
   subcategory = 64001, weight = 100, material = 6,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "torn_ribbon", legacy_id = 705, image = 301, value = 1 },
   { id = "friends_keepsake", legacy_id = 730, category = 77000, subcategory = 77002, image = 283, value = 2500, weight = 50, material = 26 },
   { id = "thrown_bouquet", legacy_id = 724, image = 302, value = 40, weight = 40, material = 10 },
   { id = "golden_score_sheet", legacy_id = 725, category = 77000, subcategory = 77002, image = 284, value = 30000, weight = 20, material = 8 },
   { id = "silver_score_sheet", legacy_id = 726, category = 77000, subcategory = 77002, image = 285, value = 8000, weight = 20, material = 26 },
}))

-- Deeds: reading one on the world map puts up a building there. 344 moves
-- the home to a larger one (its first parameter is the new size); the
-- others build the place whose map names the deed: 521 a museum, 522 a
-- shop, 542 a farm, 543 a storehouse, 572 a ranch, 712 a cellar dungeon.
data:add_multi("core.item", kinds(53000, {
   subcategory = 53100, weight = 500, material = 6, is_readable = true,
   level = 1, rarity = 1000, coefficient = 100,
}, {
   { id = "deed_of_a_house", legacy_id = 344, image = 543, value = 50000, rarity = 25000 },
   { id = "deed_of_a_museum", legacy_id = 521, image = 543, value = 140000, level = 10 },
   { id = "deed_of_a_store", legacy_id = 522, image = 543, value = 200000, level = 10 },
   { id = "deed_of_a_farm", legacy_id = 542, image = 543, value = 45000, level = 10 },
   { id = "deed_of_a_storehouse", legacy_id = 543, image = 543, value = 10000, level = 10 },
   { id = "deed_of_a_ranch", legacy_id = 572, image = 543, value = 80000, level = 10 },
   { id = "deed_of_a_cellar", legacy_id = 712, image = 543, value = 500000, level = 20 },
}))

-- The house board of the player's places (its use function opens the
-- board); 562 is placed in every building, 611 is the one sold in shops.
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 5000, material = 1,
   level = 1, rarity = 0, coefficient = 100,
}, {
   { id = "house_board", legacy_id = 562, image = 44, value = 1000 },
   { id = "notice_board", legacy_id = 611, image = 127, value = 1500, rarity = 10000 },
}))

-- Things with a built-in use (the use function goes by the number): 478
-- the stethoscope, 544 the music disc (its first parameter picks the
-- track), 583 the torch, 112 the cooking pot, 629 the disguise kit, 634
-- the leash, 635 the mine, 671 the bomb, 703 the whistle, 715 and 717 the
-- secret experiences of two gods, 760 the forging hammer; the furniture:
-- 299 the dresser, 77 the chair, 684 the gene machine, the statues of the
-- gods 665, 666, 686 and 749, and 743 the statue that casts a spell.
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 300, material = 2,
   level = 1, rarity = 20000, coefficient = 100,
}, {
   { id = "stethoscope", legacy_id = 478, image = 222, value = 1800, weight = 200 },
   { id = "music_disc", legacy_id = 544, image = 105, value = 1000, weight = 20, material = 6, rarity = 50000 },
   { id = "torch", legacy_id = 583, image = 172, value = 200, weight = 400, material = 1, rarity = 50000 },
   { id = "cooking_pot", legacy_id = 112, image = 754, value = 1500, weight = 1200 },
   { id = "disguise_kit", legacy_id = 629, image = 286, value = 4500, weight = 200, material = 6 },
   { id = "leash", legacy_id = 634, image = 287, value = 800, weight = 100, material = 6 },
   { id = "mine", legacy_id = 635, image = 218, value = 2000, weight = 800, level = 5 },
   { id = "nuclear_bomb", legacy_id = 671, image = 219, value = 100000, weight = 8000, level = 30, rarity = 0 },
   { id = "whistle", legacy_id = 703, image = 307, value = 300, weight = 30 },
   { id = "secret_experience_of_vavazera", legacy_id = 715, image = 303, value = 20000, weight = 50, material = 6, rarity = 0 },
   { id = "secret_experience_of_ruvidu", legacy_id = 717, image = 304, value = 20000, weight = 50, material = 6, rarity = 0 },
   { id = "forging_hammer", legacy_id = 760, image = 96, value = 6000, weight = 1500, level = 10 },
}))
-- More tools with a built-in use: 219 the rope (its lower floors keep one
-- under the player's feet), 343 the rune that works only in towns, 640 the
-- unicorn horn and 328 the toy drum, which anyone can play without the
-- performer's skill.
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 200, material = 6,
   level = 1, rarity = 20000, coefficient = 100,
}, {
   { id = "rope", legacy_id = 219, image = 288, value = 150, weight = 400 },
   { id = "rune", legacy_id = 343, image = 305, value = 1200, weight = 50, material = 9, level = 5 },
   { id = "unicorn_horn", legacy_id = 640, image = 220, value = 8000, weight = 300, material = 7, level = 10, rarity = 5000 },
   { id = "toy_drum", legacy_id = 328, image = 192, value = 180, weight = 300, material = 1 },
}))
-- The first gifts of Vozev (680), Zevada (681) and Mezoro (683): statues
-- that cast their god's spell (first parameter the effect, second its
-- power) once a day; and Vavazera's gem stone (682), which makes the plant
-- under the user grow.
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 1500, material = 8,
   level = 30, rarity = 0, coefficient = 0,
}, {
   { id = "root_idol_of_vozev", legacy_id = 680, image = 199, value = 40000 },
   { id = "shadow_idol_of_zevada", legacy_id = 681, image = 200, value = 40000 },
   { id = "gem_stone_of_vavazera", legacy_id = 682, image = 306, value = 40000, weight = 100, material = 4 },
   { id = "gale_idol_of_mezoro", legacy_id = 683, image = 201, value = 40000 },
}))
-- The rest of the kinds with a built-in use: 488 the study guide, read by
-- using it, as a textbook; cooking tools (142, 153, 154, 155, 223, 255,
-- 306, 789, 790); instruments played with the performer's skill (254, 690
-- to 693, and 707, the one of a kind a hearth spirit may carry); dressers
-- (309, 322); Didori's idols that shake the random dungeons anew (776,
-- 777); idols that turn a thing into another of its worth (744 to 746);
-- and seats (81, 101, 102, 327, 330, 334, 648, 778, and 603 the medal
-- trader's prize).
data:add_multi("core.item", kinds(55000, {
   subcategory = 55001, weight = 600, material = 6,
   level = 1, rarity = 20000, coefficient = 100,
}, {
   { id = "study_guide", legacy_id = 488, image = 320, value = 1500 },
}))
data:add_multi("core.item", kinds(59000, {
   subcategory = 59001, weight = 900, material = 2,
   level = 1, rarity = 20000, coefficient = 100,
}, {
   { id = "camp_stove", legacy_id = 142, image = 755, value = 900, weight = 2200 },
   { id = "iron_kettle", legacy_id = 153, image = 272, value = 600 },
   { id = "clay_oven", legacy_id = 154, image = 273, value = 1400, weight = 6000, material = 9 },
   { id = "chefs_knife", legacy_id = 155, image = 223, value = 800, weight = 300 },
   { id = "griddle", legacy_id = 223, image = 274, value = 700, weight = 1500 },
   { id = "steamer_basket", legacy_id = 255, image = 275, value = 500, weight = 400, material = 6 },
   { id = "spice_mill", legacy_id = 306, image = 224, value = 1100, weight = 500, material = 1 },
   { id = "harp", legacy_id = 254, image = 332, value = 3500, weight = 1800, material = 1, level = 5 },
   { id = "bamboo_flute", legacy_id = 690, image = 308, value = 900, weight = 200, material = 10 },
   { id = "fiddle", legacy_id = 691, image = 333, value = 2500, weight = 700, material = 1, level = 5 },
   { id = "hand_drum", legacy_id = 692, image = 193, value = 1200, weight = 900, material = 1 },
   { id = "brass_horn", legacy_id = 693, image = 309, value = 2000, weight = 1100, level = 10 },
   { id = "lyre_of_the_wandering_star", legacy_id = 707, image = 334, value = 60000, weight = 900, material = 26, level = 30, rarity = 0, coefficient = 0 },
}))
data:add_multi("core.item", kinds(60000, {
   subcategory = 60000, weight = 3000, material = 1,
   level = 1, rarity = 20000, coefficient = 100,
}, {
   { id = "stone_hearth", legacy_id = 789, image = 276, value = 2600, weight = 20000, material = 9 },
   { id = "great_cauldron", legacy_id = 790, image = 277, value = 3200, weight = 12000 },
   { id = "wardrobe", legacy_id = 309, image = 83, value = 3000, weight = 9000 },
   { id = "vanity_table", legacy_id = 322, image = 174, value = 2800, weight = 5000 },
   { id = "harvest_idol_of_didori", legacy_id = 776, image = 202, value = 50000, weight = 12000, material = 8, level = 30, rarity = 0, coefficient = 0 },
   { id = "earth_idol_of_didori", legacy_id = 777, image = 203, value = 50000, weight = 12000, material = 8, level = 30, rarity = 0, coefficient = 0 },
   { id = "alchemy_idol_of_dawn", legacy_id = 744, image = 204, value = 20000, weight = 12000, material = 8, rarity = 0 },
   { id = "alchemy_idol_of_noon", legacy_id = 745, image = 205, value = 30000, weight = 12000, material = 26, rarity = 0 },
   { id = "alchemy_idol_of_dusk", legacy_id = 746, image = 206, value = 40000, weight = 12000, material = 8, rarity = 0 },
   { id = "bench", legacy_id = 81, image = 179, value = 250, weight = 4000 },
   { id = "armchair", legacy_id = 101, image = 180, value = 1200 },
   { id = "rocking_chair", legacy_id = 102, image = 181, value = 1500 },
   { id = "carved_throne", legacy_id = 327, image = 182, value = 9000, weight = 8000, level = 10, rarity = 5000 },
   { id = "sofa", legacy_id = 330, image = 183, value = 2000, weight = 6000, material = 6 },
   { id = "floor_cushion", legacy_id = 334, image = 184, value = 200, weight = 300, material = 6 },
   { id = "lords_chair", legacy_id = 603, image = 185, value = 20000, weight = 5000, rarity = 0 },
   { id = "camp_chair", legacy_id = 648, image = 186, value = 400, weight = 800, material = 6 },
   { id = "garden_bench", legacy_id = 778, image = 187, value = 600, weight = 7000, material = 9 },
}))
data:add_multi("core.item", kinds(60000, {
   subcategory = 60000, weight = 3000, material = 1,
   level = 1, rarity = 20000, coefficient = 100,
}, {
   { id = "dresser", legacy_id = 299, image = 175, value = 2400 },
   { id = "wooden_chair", legacy_id = 77, image = 188, value = 300, weight = 1500 },
   { id = "gene_machine", legacy_id = 684, image = 750, value = 50000, weight = 20000, material = 2, level = 15, rarity = 5000 },
   { id = "statue_of_didori", legacy_id = 665, image = 207, value = 50000, weight = 12000, material = 8, rarity = 0 },
   { id = "statue_of_vozev", legacy_id = 666, image = 208, value = 50000, weight = 12000, material = 8, rarity = 0 },
   { id = "statue_of_zevada", legacy_id = 686, image = 209, value = 50000, weight = 12000, material = 8, rarity = 0 },
   { id = "statue_of_the_creator", legacy_id = 749, image = 210, value = 30000, weight = 12000, material = 8, rarity = 0 },
   { id = "statue_of_spells", legacy_id = 743, image = 211, value = 20000, weight = 12000, material = 8, rarity = 0 },
}))
