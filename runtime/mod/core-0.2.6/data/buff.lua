-- Timed effects on characters. Fixed numbers: the legacy ids are the
-- game's rules (13 outlasts every cure, 16 strikes its bearer dead when it
-- runs out); the other numbers belong to these entries. The resisting and
-- repelling of hexes and the ailments the shield and the hero keep away are
-- the game's own rules; `on_refresh` adds what a buff does to the values a
-- refresh has just rebuilt. A buff's description is the locale's text
-- "core.buff._<legacy id>.description", given the numbers its power makes.

local I18N = QUARN.require("core.I18N")

local function describe(self, ...)
   return I18N.get_enum_property("core.buff", "description", self.legacy_id, ...)
end

local function add(chara, field, amount)
   chara[field] = chara[field] + amount
end

-- Raises (or, with a negative amount, lowers) the level of one of the
-- character's skills; a known skill never falls below 1, an unknown one
-- stays unknown when lowered.
local function skill_up(chara, id, amount)
   local skill = chara:get_skill(id)
   if skill ~= nil and (amount > 0 or skill.level > 0) then
      skill.level = math.max(1, skill.level + amount)
   end
end

QUARN.data:add_multi("core.buff", {
   {
      id = "holy_shield",
      legacy_id = 1,
      duration = function(power) return 10 + power // 10 end,
      on_refresh = function(self, args) add(args.chara, "pv", 25 + args.power // 15) end,
      description = function(self, power) return describe(self, 25 + power // 15) end,
   },
   {
      id = "holy_veil",
      legacy_id = 3,
      duration = function(power) return 15 + power // 5 end,
      on_refresh = function(self, args) end,
      description = function(self, power) return describe(self, power + 50) end,
   },
   {
      id = "hero",
      legacy_id = 5,
      duration = function(power) return 10 + power // 4 end,
      on_refresh = function(self, args) add(args.chara, "hit_bonus", 5 + args.power // 30) end,
      description = function(self, power) return describe(self, 5 + power // 30) end,
   },
   {
      id = "mist_of_silence",
      legacy_id = 7,
      buff_type = "hex",
      duration = function(power) return 5 + power // 40 end,
      on_refresh = function(self, args) end,
      description = function(self, power) return describe(self) end,
   },
   {
      id = "steadfast_vow",
      legacy_id = 13,
      duration = function(power) return 20 + power // 5 end,
      on_refresh = function(self, args) add(args.chara, "dv", 5 + args.power // 20) end,
      description = function(self, power) return describe(self, 5 + power // 20) end,
   },
   {
      id = "luck",
      legacy_id = 19,
      duration = function(power) return 100 + power // 2 end,
      on_refresh = function(self, args)
         skill_up(args.chara, "core.fortune", args.power // 10)
      end,
      description = function(self, power) return describe(self, power // 10) end,
   },
   {
      id = "speed",
      legacy_id = 2,
      duration = function(power) return 10 + power // 10 end,
      on_refresh = function(self, args) skill_up(args.chara, "core.celerity", 5 + args.power // 10) end,
      description = function(self, power) return describe(self, 5 + power // 10) end,
   },
   {
      id = "slow",
      legacy_id = 4,
      buff_type = "hex",
      duration = function(power) return 10 + power // 25 end,
      on_refresh = function(self, args) skill_up(args.chara, "core.celerity", -(5 + args.power // 10)) end,
      description = function(self, power) return describe(self, 5 + power // 10) end,
   },
   {
      id = "contingency",
      legacy_id = 6,
      duration = function(power) return 30 end,
      on_refresh = function(self, args) end,
      description = function(self, power) return describe(self, math.max(25, math.min(80, power // 17 + 25))) end,
   },
   {
      id = "incognito",
      legacy_id = 8,
      duration = function(power) return 4 + power // 40 end,
      on_refresh = function(self, args) args.chara:set_flag("is_incognito", true) end,
      on_removal = function(self, args) args.chara:set_flag("is_incognito", false) end,
      description = function(self, power) return describe(self) end,
   },
   {
      id = "sapped",
      legacy_id = 9,
      buff_type = "hex",
      duration = function(power) return 10 + power // 20 end,
      on_refresh = function(self, args) add(args.chara, "hit_bonus", -(5 + args.power // 20)) end,
      description = function(self, power) return describe(self, 5 + power // 20) end,
   },
   {
      id = "weakness",
      legacy_id = 10,
      buff_type = "hex",
      duration = function(power) return 10 + power // 15 end,
      on_refresh = function(self, args) add(args.chara, "pv", -(5 + args.power // 15)) end,
      description = function(self, power) return describe(self, 5 + power // 15) end,
   },
   {
      id = "muddled_mind",
      legacy_id = 11,
      buff_type = "hex",
      duration = function(power) return 10 + power // 20 end,
      on_refresh = function(self, args)
         skill_up(args.chara, "core.resist_mind", -(20 + args.power // 10))
         skill_up(args.chara, "core.resolve", -(2 + args.power // 50))
      end,
      description = function(self, power) return describe(self, 20 + power // 10, 2 + power // 50) end,
   },
   {
      id = "elemental_veil",
      legacy_id = 12,
      duration = function(power) return 20 + power // 10 end,
      on_refresh = function(self, args)
         for _, element in ipairs({ "core.resist_fire", "core.resist_cold", "core.resist_lightning" }) do
            skill_up(args.chara, element, 50 + args.power // 10)
         end
      end,
      description = function(self, power) return describe(self, 50 + power // 10) end,
   },
   {
      id = "slumber",
      legacy_id = 14,
      buff_type = "hex",
      duration = function(power) return 8 + power // 25 end,
      on_refresh = function(self, args) add(args.chara, "dv", -(5 + args.power // 15)) end,
      description = function(self, power) return describe(self, 5 + power // 15) end,
   },
   {
      id = "iron_will",
      legacy_id = 15,
      duration = function(power) return 20 + power // 10 end,
      on_refresh = function(self, args) skill_up(args.chara, "core.resolve", 3 + args.power // 40) end,
      description = function(self, power) return describe(self, 3 + power // 40) end,
   },
   {
      id = "dimmed_senses",
      legacy_id = 17,
      buff_type = "hex",
      duration = function(power) return 10 + power // 20 end,
      on_refresh = function(self, args)
         skill_up(args.chara, "core.awareness", -(5 + args.power // 20))
         skill_up(args.chara, "core.detection", -(5 + args.power // 20))
      end,
      description = function(self, power) return describe(self, 5 + power // 20) end,
   },
   {
      id = "death_word",
      legacy_id = 16,
      buff_type = "hex",
      duration = function(power) return 20 end,
      on_refresh = function(self, args) end,
      description = function(self, power) return describe(self) end,
   },
})
