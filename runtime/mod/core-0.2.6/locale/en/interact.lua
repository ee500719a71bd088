-- English texts of the interaction prompt: what the player can do with the
-- character next to them, and naming a character.

QUARN.i18n.add {
   ui = {
      invalid_target = "There's nobody there to deal with.",
   },
   action = {
      npc = {
         is_busy_now = "{name($1)} {is($1)} in the middle of something.",
      },
      interact = {
         choose = "Whom do you turn to?",
         prompt = "What will you do with {name($1)}?",
         choices = {
            talk = "Talk",
            attack = "Attack",
            give = "Give",
            name = "Give a name",
            inventory = "Look at belongings",
            bring_out = "Lead out",
            info = "Examine",
            teach_words = "Teach some words",
            appearance = "Change the look",
            release = "Cut loose",
            change_tone = "Change the way of speaking",
            hang = "Hang up",
         },
         change_tone = {
            prompt = "What should {name($1)} keep saying?",
         },
         release = "You cut {name($1)} loose from the sandbag.",
         name = {
            prompt = "What will you call {name($1)}?",
            cancel = "You leave the name as it is.",
            you_named = "From now on this one is {name($1)}.",
         },
      },
      use = {
         sandbag = {
            start = "You tie {name($1)} to the sandbag.",
         },
         leash = {
            other = {
               start = {
                  dialog = "{name($1)} wriggle{s($1)} and protest{s($1)}.",
               },
            },
         },
      },
   },
}
