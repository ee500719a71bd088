-- Runs once at start-up, after the environment of every mod exists and
-- before the API and data scripts. This is the place to register event
-- handlers. `mod.store.global` is saved with the game; `mod.store.map` with
-- the current map.

local Event = QUARN.require("core.Event")

Event.register("core.map_initialized", function()
   -- Runs each time the player enters a map.
   mod.store.global.maps_entered = (mod.store.global.maps_entered or 0) + 1
end)
