-- Runs once at start-up, after the environment of every mod exists and
-- before any mod's api.lua and data.lua. This is the place to register
-- event handlers and console commands. `mod.store.global` is saved with the
-- game; `mod.store.map` with the current map.

local Event = QUARN.require("core.Event")

Event.register("core.player_turn_started", function()
   -- Runs at the start of each of the player's turns. (A handler of
   -- "core.map_initialized" runs each time a map is initialised: when the
   -- player arrives on one, and also for the towns a new game sets up
   -- before the first turn.)
   mod.store.global.turns = (mod.store.global.turns or 0) + 1
end)
