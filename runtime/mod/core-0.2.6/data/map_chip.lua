-- Map chips of the core mod: the tiles of the three map atlases
-- graphic/map0.bmp, map1.bmp and map2.bmp (48 px cells, 33 to a row, 825
-- chips each), which the program's asset tool draws. Chip n of an atlas
-- lies in cell n: column n % 33, row n // 33.
--
-- Fixed numbers: map files and the game's rules name tiles by chip number
-- and read the properties below, so chips are never renumbered.
--
-- Properties the map code reads:
--   kind       1 dry ground (corpses dry there), 2 field soil, 3 water,
--              4 snow
--   kind2      5 on water: a spring that soothes the mind
--   wall_kind  2 the top of a wall, whose front face is the chip one row
--              below (n + 33); 1 any other wall picture
--   effect     bit set: 1 blocks sight, 4 blocks movement
--   is_feat    stairs, doors, plants and the other fixtures, which are
--              lit a little brighter than the floor

local data = QUARN.data

local BLOCKS_SIGHT = 1
local BLOCKS_MOVEMENT = 4
local WALL = BLOCKS_SIGHT + BLOCKS_MOVEMENT

-- Each atlas: ranges of chips with their properties; a later range adds to
-- (and overrides) an earlier one.
local atlases = {}

-- Atlas 1: towns, dungeons and special places.
atlases[1] = {
   { 30, 31, { kind = 2 } },                      -- fields with crops
   -- Patches of dry earth, where corpses dry and a step is told. The
   -- tunnel and room floors of the tilesets (33 to 38, 41, 45 to 47) are
   -- not among them, or every step in a dungeon would be told.
   { 39, 40, { kind = 1 } },
   { 42, 44, { kind = 1 } },
   { 207, 211, { kind = 4 } },                    -- frosted stone
   { 231, 395, { is_feat = true } },              -- stairs, doors, fixtures
   { 396, 428, { wall_kind = 2, effect = WALL } },  -- undug rock
   { 429, 461, { wall_kind = 1, effect = WALL } },  -- its front faces
   { 462, 494, { wall_kind = 2, effect = WALL } },  -- walls
   { 495, 527, { wall_kind = 1, effect = WALL } },  -- their front faces
   { 536, 539, { kind = 3, effect = BLOCKS_MOVEMENT } }, -- deep water
   { 540, 543, { kind = 3 } },                    -- shallow water
   { 544, 549, { kind = 3, kind2 = 5 } },         -- a clear spring
   { 550, 560, { kind = 3 } },
   { 561, 593, { wall_kind = 2, effect = WALL } },  -- decorated walls
   { 594, 626, { wall_kind = 1, effect = WALL } },  -- coloured rock walls
   { 693, 725, { wall_kind = 1, effect = WALL } },  -- rune walls
   { 726, 758, { is_feat = true } },              -- doors, boards, fountains
   -- The closed doors of the tilesets stop sight and steps like a wall; a
   -- step into one opens it (the open doors, 236, 241 and 264, let both
   -- through).
   { 726, 726, { effect = WALL } },
   { 728, 728, { effect = WALL } },
   { 730, 730, { effect = WALL } },
   { 733, 733, { is_feat = false, wall_kind = 1, effect = WALL } }, -- jail bars
   -- The quest board, the voting box and the town chart stand in the way:
   -- a step against one uses it.
   { 727, 727, { effect = BLOCKS_MOVEMENT } },
   { 729, 729, { effect = BLOCKS_MOVEMENT } },
   { 732, 732, { effect = BLOCKS_MOVEMENT } },
   { 759, 791, { wall_kind = 1, effect = WALL } },  -- ornate walls
}

-- Atlases 0 and 2: the world map.
local world = {
   { 26, 32, { kind = 4 } },                      -- snow
   { 45, 50, { kind = 4 } },                      -- snow plain
   { 198, 230, { kind = 4 } },                    -- snowy pines and drifts
   { 264, 275, { kind = 3 } },                    -- shallow water and coast
   { 276, 362, { kind = 3, effect = BLOCKS_MOVEMENT } }, -- deep water, the sea
   { 568, 570, { kind = 4 } },                    -- snow field
}
atlases[0] = world
atlases[2] = world

for atlas = 0, 2 do
   local properties = {}
   for _, range in ipairs(atlases[atlas]) do
      for n = range[1], range[2] do
         local p = properties[n] or {}
         for key, value in pairs(range[3]) do
            p[key] = value
         end
         properties[n] = p
      end
   end

   for n = 0, 824 do
      local entry = {
         id = "map" .. atlas .. "_" .. n,
         legacy_id = n,
         atlas = atlas,
         source = { x = (n % 33) * 48, y = (n // 33) * 48 },
      }
      for key, value in pairs(properties[n] or {}) do
         entry[key] = value
      end
      data:add("core.map_chip", entry)
   end
end
