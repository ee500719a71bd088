-- The core mod's data: first every prototype that the game reads, then the
-- entries of each, one file per prototype under data/. Names and texts of
-- the entries are in the locale files (locale/<language>/data_*.lua).

local data = QUARN.data

for _, name in ipairs {
   "ability",
   "asset",
   "blending_recipe",
   "buff",
   "chara",
   "chara_chip",
   "class",
   "event",
   "fish",
   "god",
   "item",
   "item_chip",
   "item_material",
   "map",
   "map_chip",
   "music",
   "portrait",
   "race",
   "shop_inventory",
   "sound",
   "trait",
} do
   data:define_prototype(name)
end

require("data/event.lua")
require("data/ability.lua")
require("data/ability_magic.lua")
require("data/god.lua")
require("data/buff.lua")
require("data/race.lua")
require("data/class.lua")
require("data/chara.lua")
require("data/chara_town.lua")
require("data/chara_places.lua")
require("data/chara_events.lua")
require("data/chara_bestiary.lua")
require("data/trait.lua")
require("data/item_material.lua")
require("data/item.lua")
require("data/item_equipment.lua")
require("data/item_magic.lua")
require("data/item_economy.lua")
require("data/fish.lua")
require("data/item_craft.lua")
require("data/blending_recipe.lua")
require("data/map.lua")
require("data/chip.lua")
require("data/map_chip.lua")
require("data/portrait.lua")
require("data/asset.lua")
require("data/sound.lua")
require("data/music.lua")
require("data/shop_inventory.lua")
