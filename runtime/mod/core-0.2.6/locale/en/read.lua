-- English texts of reading scrolls and books.

QUARN.i18n.add {
   action = {
      read = {
         cannot_see = "{name($1)} cannot see a thing.",
         scroll = {
            dimmed_or_confused = "{name($1)} squint{s($1)} at the letters, which swim away.",
            execute = "{name($1)} read{s($1)} {itemname($2, 1)}.",
         },
         book = {
            already_decoded = "You have already worked this book out.",
            falls_apart = "{itemname($1, 1)} falls apart.",
            learned_spell = "You learn {$1}. Its spell stock rises by {$2} to {$3}.",
            spell_stock_rises = "You know {$1} already. Its spell stock rises by {$2} to {$3}.",
            finished_decoding = "You have finished decoding {itemname($1)}!",
            not_interested = "This subject means nothing to you. Study it anyway?",
            failure_can_kill = "A failed reading drains all your mana. With {$1} of your {$2} mana left, the backlash would take about {$3} life, and you have {$4}: it could kill you. Read it anyway?",
            book_of_rachel = "A child's picture book, worn soft at the corners.",
            void_permit = "The permit bears a seal that opens the way into the deep void.",
         },
         recipe = {
            info = "The page is blank: there is nothing to learn here.",
            learned = "You learn the recipe of {itemname($1)}.",
         },
      },
   },
   activity = {
      read = {
         start = "{name($1)} begin{s($1)} to read {itemname($2, 1)}.",
         finish = "{name($1)} finish{s($1, true)} reading {itemname($2, 1)}.",
      },
   },
}
