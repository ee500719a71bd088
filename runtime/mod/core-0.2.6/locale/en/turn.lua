-- English texts of the turn sequence: the clock, the action upkeep and the
-- Return.

QUARN.i18n.add {
   action = {
      day_breaks = "The day breaks.",
      new_day = "A new day begins.",
      backpack_squashing = "Your backpack is squashing you!",
      playtime_report = "You have been playing for {$1} hour{plural($1)}. ",
      equip = {
         you_change = "You change your equipment.",
      },
      time_stop = {
         ends = "Time starts to move again.",
      },
      npc = {
         drunk = {
            gets_the_worse = "{name($1)} stagger{s($1)} into {name($2)} and start{s($1)} a quarrel.",
            dialog = "\"Hic! Watch where you're going!\"",
            annoyed = {
               text = "{name($1)} {has($1)} had enough of the drunk.",
               dialog = "\"That's it, you sot!\"",
            },
         },
      },
   },
   quest = {
      minutes_left = "{$1} minute{plural($1)} left on the quest.",
   },
   magic = {
      ["return"] = {
         door_opens = "A shimmering door opens around you.",
         destination_changed = "The door shifts; it leads somewhere else now.",
         you_commit_a_crime = "You leave your duty behind. That is a crime.",
         prevented = {
            normal = "Something here holds you back. The Return fades.",
            ally = "You can't leave an ally you are escorting behind.",
            overweight = "You are carrying too much for the door to take you.",
         },
      },
   },
   common = {
      nothing_happens = "Nothing happens.",
   },
}
