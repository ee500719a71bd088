-- English texts of activities: stopping one, eating, sleeping and the
-- short timed actions.

QUARN.i18n.add {
   ui = {
      action = {
         _0 = "doing nothing", _1 = "eating", _2 = "reading", _3 = "traveling", _4 = "resting",
         _5 = "mining", _6 = "performing", _7 = "fishing", _8 = "searching", _9 = "digging",
         _10 = "working", _11 = "making love", _12 = "blending",
      },
   },
   action = {
      someone_else_is_using = "Someone else is using that.",
      eat = { snatches = "{name($1)} snatch{s($1, true)} the food from {name($2)}." },
   },
   food = {
      passed_rotten = "\"Yuck! This is rotten!\"",
      mochi = {
         chokes = "{name($1)} choke{s($1)} on the sticky cake!",
         dialog = "\"Mmph! Mmmph!\"",
      },
   },
   activity = {
      cancel = {
         prompt = "Do you want to stop {$1}?",
         normal = "{name($1)} stop{s($1)} {$2}.",
         item = "{name($1)} {has($1)} nothing left to work on.",
      },
      eat = {
         start = {
            normal = "{name($1)} start{s($1)} to eat {itemname($2, 1)}.",
            in_secret = "{name($1)} quietly start{s($1)} to eat {itemname($2, 1)}.",
            mammoth = "It's enormous! This will take a while.",
         },
         finish = "{name($1)} {has($1)} finished eating {itemname($2, 1)}.",
      },
      sleep = {
         start = {
            other = "You lie down to rest.",
            global = "You look for a safe spot and lie down.",
         },
         finish = "You fall asleep.",
         but_you_cannot = "This is no place to sleep.",
         slept_for = "You have slept for {$1} hour{plural($1)}. You feel refreshed.",
         wake_up = {
            good = "You slept well. Your potential grows. (x{$1})",
            so_so = "You slept, but not very well.",
         },
         new_gene = {
            title = "A New Gene",
            text = "{name($1)} {has($1)} left you a gene.",
            choices = { _0 = "Wonderful." },
         },
      },
      construct = {
         start = "You start to put up {itemname($1, 1)}.",
         finish = "You have finished {itemname($1, 1)}.",
      },
      study = {
         start = {
            bored = "You are too bored to study now.",
            studying = "You begin to study {$1}.",
            training = "You begin training your attributes.",
            weather_is_bad = "The weather outside is foul; a good day to stay in and study.",
         },
         finish = {
            studying = "You close the book on {$1} for now.",
            training = "You finish training your attributes.",
         },
      },
      pull_hatch = {
         start = "You pull at {itemname($1, 1)}.",
         finish = "{itemname($1, 1)} swings open, and you climb down.",
      },
      dig = "You start to gather {itemname($1, 1)}.",
      harvest = {
         sound = "*Snip*",
         -- The weight within the sentence, told in the present as the
         -- other messages are: "You harvest a wheat (0.4s)."
         finish = "You harvest {itemname($1, 1)} ({$2}).",
      },
   },
}
