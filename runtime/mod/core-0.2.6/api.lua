-- What the core mod offers through the API table. The game calls these as
-- exports by their full names.

local chara_drop = {}

-- Called for every dying character after its own drops; the core mod's
-- kinds leave nothing further, and a mod that adds drops replaces or wraps
-- this export.
function chara_drop.drop_from_chara(chara)
   return chara ~= nil
end


-- A merchant's goods: the game clears the temporary inventory and calls
-- this with the merchant; the stock is what it leaves there. Each role of
-- merchant draws its goods from its own categories (none: any item).
local shop_inventory = {}

local goods_by_role = {
   [1001] = { 10000, 12000, 16000, 18000, 19000, 20000, 22000, 24000, 32000, 34000 }, -- blacksmith
   [1002] = { 57000 },                        -- food vendor
   [1003] = { 57000 },                        -- baker
   [1004] = { 52000, 53000, 54000, 55000 },   -- magic vendor
   [1005] = { 57000, 52000 },                 -- innkeeper
   [1006] = { 52000, 53000, 57000, 59000 },   -- general vendor
   [1008] = { 60000, 64000, 59000 },          -- goods vendor
   [1014] = { 57000 },                        -- fisher
}

function shop_inventory.generate(merchant)
   local Item = QUARN.require("core.Item")
   local Inventory = QUARN.require("core.Inventory")
   local Rand = QUARN.require("core.Rand")
   local role = 0
   local rank = 10
   if merchant ~= nil then
      pcall(function()
         role = merchant.role
         rank = merchant.shop_rank
      end)
   end
   local categories = goods_by_role[role]
   local count = 6 + Rand.rnd(4) + math.min(math.floor(rank / 10), 8)
   for _ = 1, count do
      local options = { inventory = Inventory.tmp(), level = 5 + math.floor(rank / 2) }
      if categories ~= nil then
         options.flttypemajor = categories[Rand.rnd(#categories) + 1]
      end
      if role == 1007 then
         options.quality = "great"
      end
      Item.create(-1, -1, options)
   end
end

local God = {}

-- Whether `chara` may lay `item` on an altar of its god: a follower may
-- offer anything that is not money, an altar, a precious thing or marked to
-- keep.
function God.is_offerable(item, chara)
   if chara == nil or item == nil or chara.god == "" then
      return false
   end
   if item.id == "core.gold_pieces" or item.prototype.category == 60002 then
      return false
   end
   return not item.is_precious and not item.is_marked_as_no_drop
end

QUARN.api:add({ Impl = { chara_drop = chara_drop, shop_inventory = shop_inventory, God = God } })
