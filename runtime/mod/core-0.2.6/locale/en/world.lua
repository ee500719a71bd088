-- English texts of the world: travel on the world map, the earthquakes
-- that move the dungeons, the rankings, Return, and the fixed places.

QUARN.i18n.add {
   action = {
      move = {
         ["global"] = {
            diastrophism = "The ground shakes far and wide. Somewhere, dungeons have crumbled and others have opened.",
            weather = {
               snow = {
                  sound = "*crunch* You wade through deep snow.",
                  message = "The snowdrifts are waist-deep; the going is slow.",
                  eat = "Starving, you scoop up a handful of snow and eat it.",
               },
               heavy_rain = {
                  sound = "*splash* You slog through the mud.",
                  message = "The rain lashes your face and you lose your bearings.",
               },
            },
         },
      },
   },
   misc = {
      finished_eating = "{name($1)} {has($1)} finished eating {itemname($2, 1)}.",
      dungeon_level = " floor",
      ranking = {
         closer_to_next_rank = "You draw closer to the next rank.",
         changed = "Ranking change ({$1} {$2} -> {$3}) You are now \"{$4}\".",
      },
      ["return"] = {
         forbidden = "Returning now would break the terms of your quest. Go anyway?",
         no_location = "There is no place you can return to.",
         where_do_you_want_to_go = "Where do you want to go?",
         air_becomes_charged = "The air around you becomes charged.",
         lord_of_dungeon_might_disappear = "The lord of this dungeon might leave if you go now.",
      },
   },
   chara = {
      job = {
         wandering_vendor = "{$1} the wandering vendor",
         dye_vendor = "{$1} the dye vendor",
         souvenir_vendor = "{$1} the souvenir vendor",
         street_vendor = "{$1} the street vendor",
         street_vendor2 = "{$1} the night vendor",
         fanatic = "Festival zealot",
      },
   },
   map = {
      unique = {
         _2 = {
            -- The open land takes the name of its ground on the screen:
            -- the one place reads as one name everywhere.
            name = "Open Land",
            plain_field = "Open Land",
            forest = "Open Land (Forest)",
            sea = "Open Land (Sea Shore)",
            grassland = "Open Land (Grassland)",
            desert = "Open Land (Desert)",
            snow_field = "Open Land (Snow Field)",
         },
         _3 = {
            name = "The Old Depths",
            the_depth = "The Deepest Hall",
         },
         _9 = { name = "Open Yard" },
         _10 = { name = "Graveyard" },
         _26 = { name = "Sunken Crypt" },
         -- The bare room of the debug area.
         _499 = { name = "Trial Room" },
      },
      quest = {
         field = "Harvest Field",
         party_room = "Party Hall",
      },
   },
}
