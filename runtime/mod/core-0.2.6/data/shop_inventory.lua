-- Kinds of merchant, by the role number of the merchant (legacy id). The
-- stock generator (api.lua) draws each kind's goods from its categories
-- (none: any item); "is_temporary" marks merchants who come and go and
-- share one stock.

QUARN.data:add_multi("core.shop_inventory", {
   { id = "blacksmith", legacy_id = 1001, categories = { 10000, 12000, 16000, 18000, 19000, 20000, 22000, 24000, 32000, 34000 } },
   { id = "food_vendor", legacy_id = 1002, categories = { 57000 } },
   { id = "baker", legacy_id = 1003, categories = { 57000 } },
   { id = "magic_vendor", legacy_id = 1004, categories = { 52000, 53000, 54000, 55000 } },
   { id = "innkeeper", legacy_id = 1005, categories = { 57000, 52000 } },
   { id = "general_vendor", legacy_id = 1006, categories = { 52000, 53000, 57000, 59000 } },
   { id = "black_market", legacy_id = 1007, quality = "great" },
   { id = "goods_vendor", legacy_id = 1008, categories = { 60000, 64000, 59000 } },
   { id = "trader", legacy_id = 1009 },
   { id = "shady_dealer", legacy_id = 1010 },
   { id = "fisher", legacy_id = 1014, categories = { 57000 } },
   { id = "movaro", legacy_id = 1015 },
   { id = "spell_writer", legacy_id = 1020, categories = { 53000, 54000 } },
   { id = "fence", legacy_id = 1021 },
   { id = "wandering_merchant", legacy_id = 2003, is_temporary = true },
})
