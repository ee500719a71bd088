-- The places of the world, by area number (the legacy id). Every place lies
-- on the world map of the highlands, whose own outer map is itself.
--
-- Fixed numbers: the game's rules build each area number 2 to 48 as one
-- place (4 the world map, 5, 11, 12, 14, 15, 33 and 36 the quest towns, 6
-- the arena, 7 the player's home, 8 every random dungeon, 13 the site of an
-- immediate quest, 21 the cyberdome, 25 the high mountain, 26 and 42 fixed
-- dungeons, 30 the shelter, 40 the pet arena ...), and 101 to 104 are the
-- buildings a player puts up; random dungeons take the areas 450 to 499.
-- A place of the mod's own (as 49 and 50) takes a number from 49 to 100.

local function place(fields)
   local defaults = {
      tile_type = 1,
      base_turn_cost = 10000,
      danger_level = 1,
      deepest_level = 1,
      is_indoor = false,
      is_generated_every_time = false,
      default_ai_calm = 0,
      outer_map = "core.highlands",
   }
   for key, value in pairs(defaults) do
      if fields[key] == nil then
         fields[key] = value
      end
   end
   return fields
end

local function town(fields)
   fields.map_type = "town"
   fields.tile_set = "normal"
   fields.entrance_type = fields.entrance_type or "south"
   fields.can_return_to = true
   fields.default_ai_calm = 1
   fields.villagers_make_snowmen = fields.villagers_make_snowmen or false
   -- The random people of a town are its townsfolk.
   fields.chara_filter = fields.chara_filter or function()
      return { level = 10, quality = "bad", fltselect = 5 }
   end
   return place(fields)
end

local function dungeon(fields)
   fields.map_type = fields.map_type or "dungeon"
   fields.tile_set = "normal"
   fields.entrance_type = "stair_up"
   fields.is_indoor = true
   fields.is_generated_every_time = false
   fields.can_return_to = true
   fields.shows_floor_count_in_name = true
   return place(fields)
end

QUARN.data:add_multi("core.map", {
   place {
      id = "highlands",
      legacy_id = 4,
      appearance = 0,
      map_type = "world_map",
      tile_set = "world_map",
      entrance_type = "world_map_pos",
      outer_map_position = { x = 0, y = 0 },
      tile_type = 0,
      base_turn_cost = 100000,
      prevents_domination = true,
      reveals_fog = true,
   },
   town {
      id = "harlow",
      legacy_id = 5,
      appearance = 231,
      outer_map_position = { x = 22, y = 21 },
      quest_town_id = 1,
      villagers_make_snowmen = true,
   },
   place {
      id = "arena",
      legacy_id = 6,
      appearance = 0,
      map_type = "temporary",
      tile_set = "normal",
      entrance_type = "center",
      outer_map = "core.harlow",
      outer_map_position = { x = 0, y = 0 },
      is_generated_every_time = true,
      is_hidden_in_world_map = true,
      prevents_teleport = true,
      prevents_return = true,
      prevents_random_events = true,
   },
   place {
      id = "your_home",
      legacy_id = 7,
      appearance = 138,
      map_type = "player_owned",
      tile_set = "normal",
      entrance_type = "south",
      outer_map_position = { x = 20, y = 23 },
      is_indoor = true,
      default_ai_calm = 1,
      can_return_to = true,
   },
   place {
      -- The open land around the player when he steps off the world map,
      -- and where the encounters of travel are fought.
      id = "field",
      legacy_id = 2,
      appearance = 0,
      map_type = "field",
      tile_set = "normal",
      entrance_type = "center",
      outer_map_position = { x = 0, y = 0 },
      tile_type = 4,
      is_generated_every_time = true,
      is_hidden_in_world_map = true,
   },
   dungeon {
      id = "old_depths",
      legacy_id = 3,
      appearance = 139,
      outer_map_position = { x = 33, y = 27 },
      danger_level = 1,
      deepest_level = 45,
   },
   place {
      id = "open_yard",
      legacy_id = 9,
      appearance = 0,
      map_type = "temporary",
      tile_set = "normal",
      entrance_type = "center",
      outer_map_position = { x = 0, y = 0 },
      tile_type = 4,
      is_generated_every_time = true,
      is_hidden_in_world_map = true,
   },
   place {
      id = "graveyard",
      legacy_id = 10,
      appearance = 141,
      map_type = "field",
      tile_set = "normal",
      entrance_type = "south",
      outer_map_position = { x = 38, y = 12 },
      is_generated_every_time = false,
   },
   dungeon {
      id = "sunken_crypt",
      legacy_id = 26,
      appearance = 141,
      outer_map_position = { x = 30, y = 18 },
      danger_level = 5,
      deepest_level = 10,
   },
   dungeon {
      -- Every random dungeon of the world takes this definition; its areas
      -- are placed when the world map is set up.
      id = "random_dungeon",
      legacy_id = 8,
      appearance = 141,
      outer_map_position = { x = 0, y = 0 },
      is_fixed = false,
      danger_level = 1,
      deepest_level = 1,
   },
   town {
      id = "saltmarsh",
      legacy_id = 11,
      appearance = 232,
      outer_map_position = { x = 41, y = 30 },
      quest_town_id = 2,
   },
   town {
      id = "willowby",
      legacy_id = 12,
      appearance = 233,
      outer_map_position = { x = 15, y = 12 },
      quest_town_id = 5,
   },
   place {
      id = "quest_site",
      legacy_id = 13,
      appearance = 0,
      map_type = "temporary",
      tile_set = "normal",
      entrance_type = "random",
      outer_map_position = { x = 0, y = 0 },
      is_generated_every_time = true,
      is_hidden_in_world_map = true,
      is_fixed = false,
      prevents_return = true,
   },
   town {
      id = "redstone",
      legacy_id = 14,
      appearance = 234,
      outer_map_position = { x = 8, y = 34 },
      quest_town_id = 3,
   },
   town {
      id = "moonfall",
      legacy_id = 15,
      appearance = 235,
      outer_map_position = { x = 52, y = 9 },
      quest_town_id = 4,
   },
   town {
      id = "ironvale",
      legacy_id = 49,
      appearance = 236,
      outer_map_position = { x = 60, y = 40 },
   },
   town {
      id = "brambleton",
      legacy_id = 50,
      appearance = 237,
      outer_map_position = { x = 27, y = 6 },
   },
   place {
      id = "hidden_guild",
      legacy_id = 35,
      appearance = 0,
      map_type = "guild",
      tile_set = "normal",
      entrance_type = "stair_down",
      outer_map = "core.moonfall",
      outer_map_position = { x = 0, y = 0 },
      is_indoor = true,
      default_ai_calm = 1,
      is_hidden_in_world_map = true,
      prevents_building_shelter = true,
   },
   place {
      -- The shelter lies below whatever map it is dug in.
      id = "shelter",
      legacy_id = 30,
      appearance = 0,
      map_type = "shelter",
      tile_set = "normal",
      entrance_type = "center",
      outer_map_position = { x = 0, y = 0 },
      is_indoor = true,
      is_fixed = false,
      is_hidden_in_world_map = true,
      prevents_building_shelter = true,
      prevents_random_events = true,
   },
   town {
      id = "duskport",
      legacy_id = 33,
      appearance = 238,
      outer_map_position = { x = 47, y = 44 },
      quest_town_id = 6,
   },
   town {
      id = "glasshold",
      legacy_id = 36,
      appearance = 239,
      outer_map_position = { x = 35, y = 2 },
      quest_town_id = 7,
   },
   dungeon {
      id = "bone_spire",
      legacy_id = 42,
      appearance = 142,
      map_type = "dungeon_tower",
      outer_map_position = { x = 12, y = 27 },
      danger_level = 15,
      deepest_level = 20,
   },
})
