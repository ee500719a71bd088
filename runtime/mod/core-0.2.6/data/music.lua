-- Music tracks of the core mod, made by the program's asset tool into the
-- sound/ folder of the program directory. A map names its track by legacy
-- id; the ids run from 51 in the order below.
--
-- Fixed numbers: the game's rules set the track of fixed maps by these
-- legacy ids (53 shops and museums, 61 and 63 dungeon floors and god rooms,
-- 66 boss floors, 67, 68 buildings of the player, 79 most fixed places, 81
-- the pet arena), and pick "mcTown1" to "mcTown6", "mcHome", "mcVillage1",
-- "mcDungeon1" to "mcDungeon6", "mcBoss", "mcBattle1", "mcArena",
-- "mcCasino", "mcField1" to "mcField3", "mcFanfare" and "mcCoda" by id.
-- Keep both the ids and the numbers; add new tracks after the last.

local data = QUARN.data

local function track(id, legacy_id, volume)
   return {
      id = id,
      legacy_id = legacy_id,
      file = "<_builtin_>/sound/" .. id .. ".ogg",
      volume = volume,
   }
end

data:add_multi("core.music", {
   track("mcTown1", 51),
   track("mcTown2", 52),
   track("mcTown3", 53),
   track("mcTown4", 54),
   track("mcTown5", 55),
   track("mcTown6", 56),
   track("mcHome", 57),
   track("mcVillage1", 58),
   track("mcDungeon1", 59),
   track("mcDungeon2", 60),
   track("mcDungeon3", 61),
   track("mcDungeon4", 62),
   track("mcDungeon5", 63),
   track("mcDungeon6", 64),
   track("mcBoss", 65),
   track("mcBattle1", 66),
   track("mcArena", 67),
   track("mcCasino", 68),
   track("mcField1", 69),
   track("mcField2", 70),
   track("mcField3", 71),
   track("mcFanfare", 72),
   track("mcCoda", 73),
   track("mcRuins", 74),
   track("mcShrine", 75),
   track("mcMarket", 76),
   track("mcSea", 77),
   track("mcNight", 78),
   track("mcPlace", 79),
   track("mcFestival", 80),
   track("mcPetArena", 81),
})
