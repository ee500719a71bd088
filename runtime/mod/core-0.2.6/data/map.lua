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

-- A dungeon's floors take the tiles of its kind, as a random dungeon of
-- that kind does: the plain tileset (1) has no walls, and a floor built
-- with it would hold cells of no tile.
local dungeon_tilesets = {
   dungeon = 0, dungeon_tower = 100, dungeon_forest = 300, dungeon_castle = 200,
}

local function dungeon(fields)
   fields.map_type = fields.map_type or "dungeon"
   fields.tile_type = fields.tile_type or dungeon_tilesets[fields.map_type]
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
      deepest_level = 5,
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
      -- A short walk from the home: the dungeon a new character starts in.
      outer_map_position = { x = 17, y = 26 },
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
      deepest_level = 25,
      appearance = 232,
      outer_map_position = { x = 41, y = 30 },
      quest_town_id = 2,
   },
   town {
      id = "willowby",
      legacy_id = 12,
      deepest_level = 4,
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
      -- The whole party arrives together in the middle of a hunting field;
      -- the quest maps that choose their own arrival set it themselves.
      entrance_type = "center",
      outer_map_position = { x = 0, y = 0 },
      is_generated_every_time = true,
      is_hidden_in_world_map = true,
      is_fixed = false,
      prevents_return = true,
   },
   town {
      id = "redstone",
      legacy_id = 14,
      deepest_level = 3,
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
      deepest_level = 20,
      appearance = 239,
      outer_map_position = { x = 35, y = 2 },
      quest_town_id = 7,
   },
   dungeon {
      id = "bone_spire",
      legacy_id = 42,
      appearance = 137,
      map_type = "dungeon_tower",
      outer_map_position = { x = 12, y = 27 },
      danger_level = 15,
      deepest_level = 20,
   },
})

-- The fixed places outside the towns: the dungeons with fixed floors, the
-- shrine, the cyberdome, the god rooms, the high mountain, the pet arena,
-- the stations and the inn, and the places one is only taken to.
local function hidden(fields)
   fields.appearance = fields.appearance or 0
   fields.tile_set = fields.tile_set or "normal"
   fields.entrance_type = fields.entrance_type or "south"
   fields.outer_map_position = fields.outer_map_position or { x = 0, y = 0 }
   fields.is_hidden_in_world_map = true
   fields.is_indoor = fields.is_indoor == nil and true or fields.is_indoor
   fields.default_ai_calm = 1
   return place(fields)
end

QUARN.data:add_multi("core.map", {
   dungeon {
      id = "ember_caves", legacy_id = 16, appearance = 134,
      outer_map_position = { x = 44, y = 20 }, danger_level = 15, deepest_level = 20,
   },
   dungeon {
      id = "hollow_crypt", legacy_id = 17, appearance = 141,
      outer_map_position = { x = 56, y = 16 }, danger_level = 20, deepest_level = 25,
   },
   dungeon {
      id = "bandit_fort", legacy_id = 18, appearance = 140, map_type = "dungeon_castle",
      outer_map_position = { x = 25, y = 36 }, danger_level = 12, deepest_level = 17,
   },
   dungeon {
      id = "deep_rift", legacy_id = 19, appearance = 133,
      outer_map_position = { x = 63, y = 27 }, danger_level = 25, deepest_level = 30,
   },
   town {
      id = "wayside_shrine", legacy_id = 20, appearance = 412,
      outer_map_position = { x = 18, y = 17 },
   },
   town {
      id = "cyberdome", legacy_id = 21, appearance = 242,
      outer_map_position = { x = 54, y = 32 },
   },
   hidden { id = "hall_of_dawn", legacy_id = 22, map_type = "temporary" },
   hidden { id = "hall_of_dusk", legacy_id = 23, map_type = "temporary" },
   hidden { id = "hall_of_storms", legacy_id = 24, map_type = "temporary" },
   town {
      id = "high_mountain", legacy_id = 25, appearance = 18, entrance_type = "custom",
      outer_map_position = { x = 30, y = 10 },
   },
   dungeon {
      id = "knights_barrow", legacy_id = 28, appearance = 135, map_type = "dungeon_forest",
      outer_map_position = { x = 10, y = 20 }, danger_level = 8, deepest_level = 12,
   },
   hidden { id = "sisters_house", legacy_id = 29, map_type = "temporary" },
   hidden { id = "office", legacy_id = 32, map_type = "guild", outer_map = "core.harlow" },
   hidden { id = "smithy", legacy_id = 34, map_type = "guild", outer_map = "core.moonfall" },
   dungeon {
      id = "sand_pyramid", legacy_id = 37, appearance = 141,
      outer_map_position = { x = 14, y = 40 }, danger_level = 20, deepest_level = 21,
   },
   dungeon {
      id = "minotaur_maze", legacy_id = 38, appearance = 136,
      outer_map_position = { x = 40, y = 38 }, danger_level = 18, deepest_level = 24,
   },
   hidden {
      id = "pet_arena", legacy_id = 40, map_type = "temporary", entrance_type = "center",
      outer_map = "core.harlow", is_generated_every_time = true,
      prevents_teleport = true, prevents_return = true, prevents_random_events = true,
   },
   hidden { id = "jail", legacy_id = 41, map_type = "temporary", prevents_return = true },
   town {
      id = "north_station", legacy_id = 43, appearance = 243,
      outer_map_position = { x = 34, y = 44 },
   },
   hidden {
      id = "southern_isles", legacy_id = 44, map_type = "world_map", tile_set = "world_map",
      entrance_type = "world_map_pos", tile_type = 0, base_turn_cost = 100000,
      is_indoor = false, reveals_fog = true,
   },
   town {
      id = "east_station", legacy_id = 45, appearance = 243,
      outer_map_position = { x = 62, y = 12 },
   },
   town {
      id = "crossroads_inn", legacy_id = 46, appearance = 138,
      outer_map_position = { x = 28, y = 28 },
   },
   hidden {
      id = "test_world", legacy_id = 47, map_type = "world_map", tile_set = "world_map",
      entrance_type = "world_map_pos", tile_type = 0, base_turn_cost = 100000,
      is_indoor = false, reveals_fog = true,
   },
   hidden { id = "test_town", legacy_id = 48, map_type = "town" },
})

-- The buildings the player puts up by reading a deed, where the player
-- stands on the world map; none is made with the world. Their numbers are
-- fixed: the rules give 31 its livestock, 101 its exhibits and 102 its
-- sales.
local function building(fields)
   fields.map_type = "player_owned"
   fields.tile_set = "normal"
   fields.entrance_type = "south"
   fields.outer_map_position = { x = 0, y = 0 }
   fields.is_indoor = fields.is_indoor == nil and true or fields.is_indoor
   fields.default_ai_calm = 1
   fields.can_return_to = false
   return place(fields)
end

QUARN.data:add_multi("core.map", {
   building { id = "ranch", legacy_id = 31, appearance = 363, deed = "core.deed_of_a_ranch", is_indoor = false },
   building { id = "cellar", legacy_id = 39, appearance = 368, deed = "core.deed_of_a_cellar" },
   building { id = "museum", legacy_id = 101, appearance = 143, deed = "core.deed_of_a_museum" },
   building { id = "shop", legacy_id = 102, appearance = 231, deed = "core.deed_of_a_store" },
   building { id = "farm", legacy_id = 103, appearance = 363, deed = "core.deed_of_a_farm", is_indoor = false },
   building { id = "storage_house", legacy_id = 104, appearance = 368, deed = "core.deed_of_a_storehouse" },
})
