-- Runs once at start-up: registers the event handlers. What the mod keeps in
-- `mod.store.global` is saved with the game and comes back when it is loaded.

local Event = QUARN.require("core.Event")
local GUI = QUARN.require("core.GUI")
local I18N = QUARN.require("core.I18N")

-- Each time a map is entered or made afresh.
Event.register("core.map_initialized", function(event)
   local notes = mod.store.global
   notes.places = notes.places or {}
   if notes.places[event.id] then
      return
   end
   notes.places[event.id] = true
   notes.count = (notes.count or 0) + 1
   GUI.txt(I18N.get("trail_notes.new_place", notes.count))
end)
