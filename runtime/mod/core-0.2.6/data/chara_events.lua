-- The people and creatures that events bring: the companions of the
-- reunion, the guests of the home, the blaggers, the little sister, the
-- rovodez, the lords who guard the deepest dungeon's levels, the giants
-- and dragons of a rain of fire, the guests that ring in with a new year's
-- gift and the people of the port's December festival. Fixed numbers: each
-- event creates its kind by legacy id (the home's guests 333 and 334, the
-- reunion's 165, 108 and 166, the blaggers 215, 319 and 336 of the story,
-- and those lords of the deepest dungeon that no town or place already
-- holds; 318 the little sister's guardian that dungeon floors make; 328 and
-- 329 out of a new year's gift; 345, 347, 348, 349 and 350 the festival's).
-- 784, 790 and 791 are the mod's own numbers.

local function event_being(fields)
   local defaults = {
      level = 10,
      race = "core.human",
      original_relationship = "neutral",
      sex = "random",
      image = 38,
      can_talk = 1,
      ai_calm = 1,
      ai_move = 100,
      normal_actions = { -1 },
      fltselect = 1,
      rarity = 0,
      coefficient = 400,
      tags = { "man" },
   }
   for key, value in pairs(defaults) do
      if fields[key] == nil then
         fields[key] = value
      end
   end
   return fields
end

-- An animal minds its own business: a player walks past it and does not
-- talk with it.
local function event_beast(fields)
   fields.can_talk = fields.can_talk or 0
   fields.original_relationship = fields.original_relationship or "unconcerned"
   fields.tags = fields.tags or { "animal" }
   fields.race = fields.race or "core.beast"
   return event_being(fields)
end

local function event_lord(fields)
   fields.original_relationship = "aggressive"
   fields.can_talk = 0
   fields.tags = fields.tags or { "undead" }
   return event_being(fields)
end

QUARN.data:add_multi("core.chara", {
   -- The home's first residents, who greet a new game.
   -- (33 and 34 are defined with the fixed places.)
   -- The companions the reunion offers.
   event_beast { id = "loyal_hound", legacy_id = 165, level = 3, image = 901, color = "light_brown" },
   event_beast { id = "house_cat", legacy_id = 108, level = 2, image = 68, color = "grey" },
   event_beast { id = "woolly_sheep", legacy_id = 166, level = 2, image = 904, color = "white" },
   -- The guests of the home.
   event_being { id = "wandering_trainer", legacy_id = 333, level = 20, image = 153, class_ = "core.warrior" },
   event_being { id = "mysterious_producer", legacy_id = 334, level = 25, image = 135 },
   -- Thugs who come for a sleeper without armour.
   event_being { id = "blagger", legacy_id = 215, level = 5, image = 164, original_relationship = "aggressive",
                 can_talk = 0 },
   -- The story's odd ones.
   event_being { id = "little_sister", legacy_id = 319, level = 1, sex = "female", image = 97 },
   -- The little sister's guardian, whom a dungeon floor now and then holds;
   -- it leaves alone whoever leaves it alone, and its fall sets her free.
   event_being { id = "sister_warden", legacy_id = 318, level = 12, race = "core.stonekin", image = 120,
                 can_talk = 0, ai_move = 40, tags = { "machinegod" }, original_relationship = "unconcerned" },
   -- Kazove, who keeps the moon shrine of Moonfall until the story takes
   -- her away.
   event_being { id = "kazove", legacy_id = 784, level = 15, sex = "female", image = 278,
                 class_ = "core.priest", flags = { "has_own_name" } },
   event_lord { id = "rovodez", legacy_id = 336, level = 80, image = 184, color = "orange", tags = { "god" }, flags = { "has_own_name" } },
   -- The lords of the deepest dungeon's levels.
   event_lord { id = "void_reaper", legacy_id = 26, level = 60, image = 175 },
   event_lord { id = "void_colossus", legacy_id = 27, level = 62, image = 177 },
   event_lord { id = "hollow_knight", legacy_id = 140, level = 58, image = 181 },
   event_lord { id = "hollow_queen", legacy_id = 141, level = 60, image = 183 },
   event_lord { id = "ashen_titan", legacy_id = 143, level = 70, image = 178 },
   event_lord { id = "ashen_wyrm", legacy_id = 144, level = 72, image = 185, tags = { "dragon" } },
   event_lord { id = "ashen_seer", legacy_id = 145, level = 68, image = 129 },
   event_lord { id = "starless_warden", legacy_id = 25, level = 75, image = 176 },
   event_lord { id = "starless_hydra", legacy_id = 257, level = 78, image = 180, tags = { "dragon" } },
   event_lord { id = "starless_oracle", legacy_id = 230, level = 74, image = 182 },
   event_lord { id = "gloom_devourer", legacy_id = 332, level = 85, image = 186 },
   -- What a rain of fire calls down.
   event_lord { id = "fire_giant", legacy_id = 790, level = 35, image = 179, race = "core.giant",
                tags = { "giant" }, rarity = 3000 },
   event_lord { id = "ash_drake", legacy_id = 791, level = 38, image = 187, race = "core.dragon",
                tags = { "dragon" }, rarity = 3000 },
})

-- The guests that ring in with a new year's gift: round creatures of metal
-- that blows hardly dent, the golden one rarer and stronger.
local function chime_orb(fields)
   fields.original_relationship = "aggressive"
   fields.can_talk = 0
   fields.race = "core.golem"
   fields.sex = "male"
   fields.ai_move = 80
   fields.flags = { "is_metal" }
   fields.tags = { "metal" }
   fields.resistances = { ["core.resist_fire"] = 200, ["core.resist_cold"] = 200, ["core.resist_lightning"] = 200 }
   return event_being(fields)
end

QUARN.data:add_multi("core.chara", {
   chime_orb { id = "silver_chime_orb", legacy_id = 328, level = 12, image = 204 },
   chime_orb { id = "golden_chime_orb", legacy_id = 329, level = 28, image = 205 },
})

-- The port's December festival: the sleigh horse, the priest at the stall
-- of the god's statue, the carollers around the zealot hung on the sandbag
-- and the crowd of revellers and visitors. The festival gives the horse
-- and the priest their roles; all of them leave when December ends.
QUARN.data:add_multi("core.chara", {
   event_beast { id = "sleigh_horse", legacy_id = 345, level = 8, image = 206 },
   event_being { id = "festival_priest", legacy_id = 348, level = 20, image = 281, class_ = "core.priest" },
   event_being { id = "caroller", legacy_id = 347, level = 5, image = 134, class_ = "core.pianist" },
   event_being { id = "reveller", legacy_id = 349, level = 4, image = 115 },
   event_being { id = "festival_visitor", legacy_id = 350, level = 4, image = 72 },
})
