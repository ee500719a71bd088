-- Timed effects on characters. Fixed numbers: the legacy ids are the
-- game's rules (13 outlasts every cure, 16 strikes its bearer dead when it
-- runs out); the other numbers belong to these entries. The resisting and
-- repelling of hexes and the ailments the shield and the hero keep away are
-- the game's own rules; `on_refresh` adds what a buff does to the values a
-- refresh has just rebuilt.

local function add(chara, field, amount)
   chara[field] = chara[field] + amount
end

QUARN.data:add_multi("core.buff", {
   {
      id = "holy_shield",
      legacy_id = 1,
      duration = function(power) return 10 + power // 10 end,
      on_refresh = function(self, args) add(args.chara, "pv", 25 + args.power // 15) end,
      description = function(self, power) return "PV +" .. (25 + power // 15) end,
   },
   {
      id = "holy_veil",
      legacy_id = 3,
      duration = function(power) return 15 + power // 5 end,
      on_refresh = function(self, args) end,
      description = function(self, power) return "Hex guard " .. (power + 50) end,
   },
   {
      id = "hero",
      legacy_id = 5,
      duration = function(power) return 10 + power // 4 end,
      on_refresh = function(self, args) add(args.chara, "hit_bonus", 5 + args.power // 30) end,
      description = function(self, power) return "Hit +" .. (5 + power // 30) end,
   },
   {
      id = "mist_of_silence",
      legacy_id = 7,
      buff_type = "hex",
      duration = function(power) return 5 + power // 40 end,
      on_refresh = function(self, args) end,
      description = function(self, power) return "Silence" end,
   },
   {
      id = "steadfast_vow",
      legacy_id = 13,
      duration = function(power) return 20 + power // 5 end,
      on_refresh = function(self, args) add(args.chara, "dv", 5 + args.power // 20) end,
      description = function(self, power) return "DV +" .. (5 + power // 20) end,
   },
   {
      id = "luck",
      legacy_id = 19,
      duration = function(power) return 100 + power // 2 end,
      on_refresh = function(self, args)
         local fortune = args.chara:get_skill("core.fortune")
         if fortune ~= nil then
            fortune.level = fortune.level + args.power // 10
         end
      end,
      description = function(self, power) return "Luck +" .. (power // 10) end,
   },
   {
      id = "death_word",
      legacy_id = 16,
      buff_type = "hex",
      duration = function(power) return 20 end,
      on_refresh = function(self, args) end,
      description = function(self, power) return "Doom" end,
   },
   {
      id = "speed",
      legacy_id = 6,
      duration = function(power) return 10 + power // 10 end,
      on_refresh = function(self, args)
         local celerity = args.chara:get_skill("core.celerity")
         if celerity ~= nil then
            celerity.level = celerity.level + 10 + args.power // 10
         end
      end,
      description = function(self, power) return "Speed +" .. (10 + power // 10) end,
   },
   {
      id = "contingency",
      legacy_id = 18,
      duration = function(power) return 30 end,
      on_refresh = function(self, args) end,
      description = function(self, power) return "Last stand " .. (power // 30) .. "%" end,
   },
})
