-- English texts of wishing.

QUARN.i18n.add {
   wish = {
      what_do_you_wish_for = "What do you wish for?",
      your_wish = "\"{$1}!!\"",
      -- Words that mark a wish as one for a skill or for an item.
      general_wish = {
         skill = { "skill", "ability" },
         item = { "item" },
      },
   },
}
