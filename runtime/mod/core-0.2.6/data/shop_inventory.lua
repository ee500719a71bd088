-- Kinds of merchant, by the role number of the merchant (legacy id). The
-- stock generator (api.lua) draws each kind's goods from its "goods" (item
-- kinds by id, or random kinds of a category or subcategory, each as
-- likely as its weight) or its "categories" (none: any item), in its
-- quality; a "harmless" kind sells nothing cursed or harmful, and
-- "excluded" names kinds it never sells. "is_temporary" marks merchants
-- who come and go and share one stock.

-- What no food stall sells: a dead creature's body, the one left dried in
-- the sun, and what a sick stomach gave back.
local not_for_sale = { "core.corpse", "core.sun_dried_corpse", "core.vomit" }

QUARN.data:add_multi("core.shop_inventory", {
   { id = "blacksmith", legacy_id = 1001, categories = { 10000, 12000, 16000, 18000, 19000, 20000, 22000, 24000, 32000, 34000 } },
   { id = "food_vendor", legacy_id = 1002, categories = { 57000 }, excluded = not_for_sale },
   -- Bread and sweets.
   { id = "baker", legacy_id = 1003, harmless = true, goods = {
      { id = "core.loaf_of_bread", weight = 4 },
      { id = "core.travel_bread", weight = 4 },
      { id = "core.sweet_bun", weight = 3 },
      { id = "core.sugar_cookie", weight = 3 },
      { id = "core.rice_cake", weight = 2 },
      { id = "core.bag_of_sweets", weight = 2 },
      { id = "core.honey_candy", weight = 2 },
      { id = "core.fortune_cookie", weight = 1 },
   } },
   { id = "magic_vendor", legacy_id = 1004, categories = { 52000, 53000, 54000, 55000 } },
   -- Food and drink, none of it harmful: an inn's keeper serves what it
   -- would eat and drink itself.
   { id = "innkeeper", legacy_id = 1005, harmless = true, excluded = not_for_sale, goods = {
      { category = 57000, weight = 3 },
      { subcategory = 52002, weight = 1 },
      { id = "core.bottle_of_ale", weight = 1 },
      { id = "core.milk", weight = 1 },
   } },
   { id = "general_vendor", legacy_id = 1006, categories = { 52000, 53000, 57000, 59000 }, excluded = not_for_sale },
   { id = "black_market", legacy_id = 1007, quality = "great" },
   { id = "goods_vendor", legacy_id = 1008, categories = { 60000, 64000, 59000 } },
   { id = "trader", legacy_id = 1009 },
   { id = "shady_dealer", legacy_id = 1010 },
   -- The rod, the bait and the day's catch; a fisher always has a rod to
   -- sell.
   { id = "fisher", legacy_id = 1014, harmless = true, always = { "core.fishing_pole" }, goods = {
      { id = "core.fishing_pole", weight = 2 },
      { id = "core.fishing_bait", weight = 4 },
      { id = "core.fish", weight = 4 },
      { id = "core.dried_fish", weight = 2 },
   } },
   { id = "movaro", legacy_id = 1015 },
   -- The cyberdome's dealer in gadgets, the office's two clerks (scrolls
   -- and deeds; boxes and tools), the smithy's arms, the dyes and the
   -- souvenirs of the high mountain.
   { id = "dome_dealer", legacy_id = 1011, categories = { 59000, 60000 } },
   { id = "office_scrolls", legacy_id = 1012, categories = { 53000 } },
   { id = "office_boxes", legacy_id = 1013, categories = { 72000, 59000 } },
   { id = "smithy", legacy_id = 1016, categories = { 10000, 12000, 14000, 16000, 18000, 19000, 20000, 22000, 24000, 25000 } },
   { id = "dye_vendor", legacy_id = 1017, goods = { { id = "core.bottle_of_dye", weight = 2 }, { id = "core.scale_dye" } } },
   { id = "souvenir_vendor", legacy_id = 1018, categories = { 64000, 60000 } },
   -- What small medals buy (the goods the medal exchange prices).
   { id = "medal_goods", legacy_id = 1019, goods = {
      { id = "core.holy_water", weight = 3 },
      { id = "core.scroll_of_growth", weight = 2 },
      { id = "core.scroll_of_transmutation", weight = 2 },
      { id = "core.scroll_of_faith", weight = 2 },
      { id = "core.draught_of_devotion" },
      { id = "core.rod_of_domination" },
      { id = "core.troll_blood" },
      { id = "core.lords_chair" },
      { id = "core.permit_of_the_deep" },
      { id = "core.forging_hammer" },
   } },
   { id = "spell_writer", legacy_id = 1020, categories = { 53000, 54000 } },
   { id = "fence", legacy_id = 1021 },
   { id = "wandering_merchant", legacy_id = 2003, is_temporary = true },
})
