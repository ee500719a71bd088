-- English texts of wishing.

QUARN.i18n.add {
   wish = {
      what_do_you_wish_for = "What do you wish for?",
      your_wish = "\"{$1}!!\"",
      -- Words that mark a wish as one for a skill, an item, a creature's
      -- card or figure, or (in wizard mode) a summoned creature.
      general_wish = {
         skill = { "skill", "ability" },
         item = { "item" },
         card = { "card" },
         figure = { "figure", "statue" },
         summon = { "summon" },
      },
      -- The whole wish must be one of these words.
      special_wish = {
         god_inside = { "god inside" },
         man_inside = { "man inside" },
         rovodez = { "rovodez" },
         vozev = { "vozev" },
         didori = { "didori" },
         vavazera = { "vavazera" },
         mezoro = { "mezoro" },
         youth = { "youth", "age", "beauty" },
         alias = { "aka", "title", "name", "alias" },
         sex = { "sex" },
         redemption = { "redemption", "atonement" },
         death = { "death" },
         ally = { "friend", "company", "ally" },
         gold = { "money", "gold", "wealth", "fortune" },
         small_medal = { "small medal", "small coin", "medal", "coin" },
         platinum = { "platinum", "platina" },
      },
      wish_god_inside = "A voice answers: \"There is no god in here. Only you.\"",
      wish_man_inside = "A voice answers: \"Nobody is in here. Stop knocking.\"",
      wish_rovodez = "The forge-fire answers your call.",
      wish_vozev = "A cold wind answers your call.",
      wish_didori = "The earth rumbles in answer.",
      wish_vavazera = "A soft light answers your call.",
      wish_mezoro = "The sea roars in answer.",
      wish_youth = "You feel the years fall away.",
      wish_alias = {
         what_is_your_new_alias = "What shall you be called?",
         new_alias = "From now on you are known as {$1}.",
         no_change = "You keep your old name after all.",
      },
      wish_sex = "{name($1)} become{s($1)} {$2}!",
      wish_redemption = {
         what_a_convenient_wish = "Your sins are washed half away. How convenient.",
         you_are_not_a_sinner = "You have no sins to atone for.",
      },
      wish_death = "So be it.",
      wish_gold = "Gold rains down on you!",
      wish_small_medal = "Small medals scatter at your feet.",
      wish_platinum = "Platinum coins clink at your feet.",
      something_appears = "{itemname($1)} appear{s($1)} before you!",
      something_appears_from_nowhere = "{itemname($1)} appear{s($1)} out of nowhere!",
      it_is_sold_out = "\"Sorry, the well is sold out. Have some holy water instead.\"",
      your_skill_improves = "Your {$1} skill improves!",
      you_learn_skill = "You learn the {$1} skill!",
   },
}
