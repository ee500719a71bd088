-- The events that the game fires. Handlers that mods register for an id
-- that no entry here (or in another mod) defines are dropped at start-up.
-- Fixed: every id here is one the game fires; there are no numbers.

QUARN.data:add_multi("core.event", {
   { id = "all_mods_loaded" },
   { id = "game_initialized" },
   { id = "script_loaded" },
   { id = "all_turns_finished" },
   { id = "player_turn_started" },
   { id = "map_initialized" },
   { id = "before_map_unload" },
   { id = "dezoz_created" },
   { id = "character_created" },
   { id = "character_removed" },
   { id = "character_refreshed" },
   { id = "character_moved" },
   { id = "calc_character_damage" },
   { id = "character_damaged" },
   { id = "character_killed" },
   { id = "item_created" },
   { id = "item_removed" },
})
