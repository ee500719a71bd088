-- Runs once at start-up, after every mod environment exists and before the
-- API and data scripts. The core mod's content lives in its data and locale
-- files; its store keeps what its dialogs remember of their talks (api.lua).

local Event = QUARN.require("core.Event")

-- A map entered other than the one a remembered talk was held on: the
-- player has been away from that character since.
Event.register("core.map_initialized", function()
   local talks = mod.store.global.talks
   if talks == nil then
      return
   end
   local here = QUARN.require("core.Map").instance_id()
   for _, talk in pairs(talks) do
      if talk.map ~= here then
         talk.away = true
      end
   end
end)

-- The medal trader keeps the stock the medal exchange sells from: the
-- stock of the merchants of what small medals buy (role 1019), whatever
-- role the town it lives in gave it.
local medal_goods = 1019
Event.register("core.map_initialized", function()
   local trader = QUARN.require("core.Chara").find("core.medal_trader", "others")
   if trader ~= nil and trader.role ~= medal_goods then
      trader.role = medal_goods
   end
end)
