-- The people and creatures of the fixed places outside the towns: the
-- guardians of the old depths, the home's first residents, the travellers
-- of the field's encounters, the keepers of the shrine, the cyberdome, the
-- god rooms, the high mountain, the stations and the inn, the guests of
-- the party hall and the guardians of the fixed dungeons' deepest floors.
-- Fixed numbers: each builder creates its kind by legacy id, so none is
-- ever renumbered; none of them is drawn at random (rarity 0).

local function being(fields)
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

local function foe(fields)
   fields.original_relationship = "aggressive"
   fields.can_talk = fields.can_talk or 0
   fields.ai_calm = 1
   fields.tags = fields.tags or { "undead" }
   return being(fields)
end

local function boss(fields)
   fields.flags = fields.flags or {}
   table.insert(fields.flags, "is_lord_of_dungeon")
   return foe(fields)
end

QUARN.data:add_multi("core.chara", {
   -- Zodrev, the old depths' guardian, who speaks to the player who reaches
   -- it, and the young man with icy eyes who takes its place at the
   -- pedestal once the story is won.
   boss { id = "zodrev", legacy_id = 2, level = 45, image = 150, class_ = "core.warrior", can_talk = 1,
          flags = { "has_own_name" } },
   being { id = "orvazi", legacy_id = 23, level = 50, sex = "male", image = 102, class_ = "core.wizard", flags = { "has_own_name" } },
   -- The home's first residents.
   -- The caretaker talks through the core mod's own dialog of his name
   -- (api.lua), with the face the opening scene shows him with.
   being { id = "ruvidu", legacy_id = 33, sex = "male", image = 273, level = 5, flags = { "has_own_name" },
           dialog_id = "core.ruvidu", portrait = "core.man12" },
   being { id = "lavoriza", legacy_id = 34, sex = "female", image = 96, level = 3, flags = { "has_own_name" } },
   -- Met on the way down the old depths.
   being { id = "lost_miner", legacy_id = 139, sex = "male", image = 149 },
   being { id = "hermit_of_the_depths", legacy_id = 146, sex = "male", image = 283, level = 25 },
   -- The wandering vendor's guards; townsfolk of the stations and the inn.
   being { id = "caravan_guard", legacy_id = 159, sex = "male", image = 272, class_ = "core.warrior" },
   being { id = "caravan_sellsword", legacy_id = 161, sex = "male", image = 162, class_ = "core.warrior" },
   -- The rogue band of the field: its leader, who talks to the player it
   -- waylays, and three kinds of cutthroat.
   boss { id = "rogue_boss", legacy_id = 302, can_talk = 1, level = 15, image = 120, class_ = "core.ranger",
          tags = { "man" } },
   foe { id = "cutthroat", legacy_id = 303, level = 8, image = 121, tags = { "man" } },
   foe { id = "knife_thrower", legacy_id = 304, level = 8, image = 122, tags = { "man" } },
   foe { id = "highwayman", legacy_id = 305, level = 9, image = 123, tags = { "man" } },
   -- Visitors and travellers.
   being { id = "traveller", legacy_id = 8, image = 115, level = 4 },
   being { id = "pilgrim", legacy_id = 9, image = 118, level = 3 },
   being { id = "minstrel", legacy_id = 36, image = 134, level = 6, class_ = "core.pianist" },
   being { id = "apprentice_smith", legacy_id = 164, sex = "male", image = 151, level = 6 },
   -- The cyberdome.
   being { id = "dome_citizen", legacy_id = 171, sex = "male", image = 156 },
   being { id = "dome_citizeness", legacy_id = 172, sex = "female", image = 159 },
   being { id = "dome_dealer", legacy_id = 173, image = 167, level = 20 },
   being { id = "noble_guest", legacy_id = 174, image = 276, level = 12 },
   -- The keepers of the god rooms.
   being { id = "keeper_of_dawn", legacy_id = 175, image = 169, level = 60 },
   being { id = "keeper_of_dusk", legacy_id = 177, image = 171, level = 60 },
   being { id = "keeper_of_storms", legacy_id = 178, image = 172, level = 60 },
   being { id = "court_dancer", legacy_id = 184, sex = "female", image = 83, level = 10 },
   -- The smithy.
   being { id = "master_smith", legacy_id = 208, sex = "male", image = 152, level = 40, flags = { "has_own_name" },
           dialog_id = "core.master_smith", fixlv = 6 },
   being { id = "smith_of_arms", legacy_id = 209, sex = "male", image = 158, level = 30 },
   -- The novice knight's quarry and its warband.
   foe { id = "barrow_soldier", legacy_id = 238, level = 12, image = 125 },
   being { id = "mountain_villager", legacy_id = 239, image = 105, level = 5 },
   foe { id = "barrow_knight", legacy_id = 240, level = 16, image = 126 },
   boss { id = "barrow_lord", legacy_id = 242, level = 22, image = 127 },
   -- The sister's house.
   being { id = "the_sister", legacy_id = 249, sex = "female", image = 110, level = 8 },
   -- The inn's patrons and the party hall's guests.
   being { id = "old_soldier", legacy_id = 269, sex = "male", image = 163, level = 12 },
   being { id = "gossip", legacy_id = 271, sex = "female", image = 72, level = 4 },
   being { id = "card_player", legacy_id = 272, sex = "male", image = 75, level = 8 },
   being { id = "noble_youth", legacy_id = 273, sex = "male", image = 78, level = 6 },
   being { id = "retired_adventurer", legacy_id = 274, image = 90, level = 20 },
   -- The minotaur maze's king.
   boss { id = "minotaur_king", legacy_id = 300, level = 30, image = 128, tags = { "man" } },
   -- Guests of the cyberdome and the inn.
   being { id = "masked_stranger", legacy_id = 322, image = 174, level = 25 },
   being { id = "innkeepers_cook", legacy_id = 351, sex = "female", image = 92, level = 5 },
   being { id = "station_master", legacy_id = 353, sex = "male", image = 260, level = 10 },
   -- The guardians of the fixed dungeons' deepest floors (in their map
   -- files' object lists).
   boss { id = "ember_lord", legacy_id = 780, level = 25, image = 130, color = "red" },
   boss { id = "bone_king", legacy_id = 781, level = 30, image = 131 },
   boss { id = "bandit_chief", legacy_id = 782, level = 22, image = 132, tags = { "man" } },
   boss { id = "rift_wyrm", legacy_id = 783, level = 35, image = 133, tags = { "dragon" } },
})
