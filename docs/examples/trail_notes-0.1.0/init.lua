-- Runs once at start-up, when every mod's environment exists and before
-- any mod's api.lua or data.lua: the place to register event handlers and
-- console commands. What the mod keeps in `mod.store.global` is saved with
-- the game and comes back when the save is loaded.

local Console = QUARN.require("core.Console")
local Event = QUARN.require("core.Event")
local GUI = QUARN.require("core.GUI")
local I18N = QUARN.require("core.I18N")
local Item = QUARN.require("core.Item")
local Map = QUARN.require("core.Map")

-- The places noted so far: the ids of their maps' definitions.
local function places()
   local notes = mod.store.global
   notes.places = notes.places or {}
   return notes.places
end

-- A place is noted on the player's first turn there. ("core.map_initialized"
-- would not do: it also fires while a new game sets up its towns, before
-- the player has been anywhere.)
Event.register("core.player_turn_started", function()
   local id = Map.id()
   if id == nil or places()[id] then
      return
   end
   places()[id] = true
   mod.store.global.count = (mod.store.global.count or 0) + 1
   GUI.txt(I18N.get("trail_notes.new_place", mod.store.global.count))
end)

-- A trail rat leaves a trail map where it falls.
Event.register("core.character_killed", function(event)
   local rat = event.chara
   if rat == nil or rat.id ~= "trail_notes.trail_rat" then
      return
   end
   Item.create(rat.position, "trail_notes.trail_map")
   GUI.txt(I18N.get("trail_notes.rat_leaves_map", rat))
end)

-- In the console (the key of "open_console"): `trail_notes` lists the
-- places noted. A command's arguments arrive as texts; what it returns is
-- printed.
Console.register("trail_notes", "lists the places in your trail notes", function()
   local list = {}
   for id in pairs(places()) do
      list[#list + 1] = id
   end
   table.sort(list)
   return table.concat(list, ", ")
end)
