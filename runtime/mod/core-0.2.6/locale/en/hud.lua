-- English texts of the HUD: status labels, the clock, time of day and
-- weather, the autodig label, the tab strip's hint and what the player
-- sees when looking at a cell.

local i18n = QUARN.i18n

i18n.add {
   status_ailment = {
      name = {
         hunger = {
            _0 = "Starving!", _1 = "Starving", _2 = "Famished", _3 = "Hungry", _4 = "Peckish",
            _5 = "Fed", _6 = "Fed", _7 = "Fed", _8 = "Fed", _9 = "Fed",
            _10 = "Satisfied", _11 = "Full", _12 = "Bloated",
         },
         sick = { _0 = "Sick", _1 = "Very sick" },
         poison = { _0 = "Poisoned", _1 = "Badly poisoned" },
         sleep = { _0 = "Asleep", _1 = "Deep sleep" },
         blind = "Blind",
         paralyzed = "Paralyzed",
         choked = "Choking",
         confused = "Confused",
         fear = "Afraid",
         dimmed = { _0 = "Dizzy", _1 = "Muddled", _2 = "Senseless" },
         angry = { _0 = "Angry", _1 = "Enraged" },
         bleeding = { _0 = "Bleeding", _1 = "Bleeding!", _2 = "Hemorrhage" },
         insane = { _0 = "Uneasy", _1 = "Unsound", _2 = "Mad" },
         drunk = "Drunk",
         wet = "Wet",
         gravity = "Heavy",
         sleepy = { _0 = "Drowsy", _1 = "Sleepy", _2 = "Exhausted" },
         tired = { _0 = "Tired", _1 = "Weary", _2 = "Spent" },
         burden = { _0 = "", _1 = "Burdened", _2 = "Strained", _3 = "Overloaded", _4 = "Crushed" },
      },
   },
   ui = {
      time = {
         _0 = "Midnight", _1 = "Dawn", _2 = "Morning", _3 = "Noon", _4 = "Dusk", _5 = "Night",
      },
      weather = {
         _0 = "", _1 = "Etherwind", _2 = "Snow", _3 = "Rain", _4 = "Storm",
      },
      digital_clock = {
         time = "{$1}:{$2}:{$3}",
         date = "{$1}/{$2}/{$3}",
      },
      autodig = {
         mode = "Autodig",
      },
      menu = {
         change = "Change",
      },
   },
   action = {
      target = {
         out_of_sight = "This spot is out of sight.",
         -- The look panel names whoever stands under the cursor, chosen
         -- as the target or not.
         you_are_targeting = "You are looking at {name($1)}. (Distance {$2})",
         level = {
            _0 = "{name($1)} can be beaten without a thought.",
            _1 = "{name($1)} {is($1)} an easy opponent.",
            _2 = "{name($1)} {is($1)} weaker than you.",
            _3 = "{name($1)} {is($1)} about as strong as you.",
            _4 = "{name($1)} {is($1)} a little stronger than you.",
            _5 = "{name($1)} {is($1)} stronger than you.",
            _6 = "{name($1)} {is($1)} a dangerous opponent.",
            _7 = "{name($1)} {is($1)} very dangerous.",
            _8 = "{name($1)} could kill you easily.",
            _9 = "Facing {name($1)} is madness.",
            _10 = "{name($1)} {is($1)} beyond anything you could face.",
         },
      },
      move = {
         item_on_cell = {
            item = "You see {$1} here.",
            building = "{$1} is placed here.",
            not_owned = "There is {$1} here.",
            many = "There are {$1} pile{plural($1)} of items here.",
         },
      },
   },
   misc = {
      ["and"] = " and ",
   },
   skill = {
      -- The attributes are no skills: their own texts name them as such.
      _10 = { increase = "{your($1)} Might rises.", decrease = "{your($1)} Might falls." },
      _11 = { increase = "{your($1)} Endurance rises.", decrease = "{your($1)} Endurance falls." },
      _12 = { increase = "{your($1)} Deftness rises.", decrease = "{your($1)} Deftness falls." },
      _13 = { increase = "{your($1)} Insight rises.", decrease = "{your($1)} Insight falls." },
      _14 = { increase = "{your($1)} Study rises.", decrease = "{your($1)} Study falls." },
      _15 = { increase = "{your($1)} Resolve rises.", decrease = "{your($1)} Resolve falls." },
      _16 = { increase = "{your($1)} Arcana rises.", decrease = "{your($1)} Arcana falls." },
      _17 = { increase = "{your($1)} Presence rises.", decrease = "{your($1)} Presence falls." },
      _18 = { increase = "{your($1)} Celerity rises.", decrease = "{your($1)} Celerity falls." },
      _19 = { increase = "{your($1)} Fortune rises.", decrease = "{your($1)} Fortune falls." },
      default = {
         increase = "{your($1)} {$2} skill improves.",
         decrease = "{your($1)} {$2} skill declines.",
      },
   },
   item = {
      armor_class = {
         light = "(Light)",
         medium = "(Medium)",
         heavy = "(Heavy)",
      },
   },
   map = {
      misc_location = {
         _1 = "a farm", _2 = "a watchtower", _3 = "a windmill", _4 = "a shrine", _5 = "a well",
         _6 = "a warehouse", _7 = "a mine", _8 = "a camp", _9 = "a market hall",
      },
   },
}
