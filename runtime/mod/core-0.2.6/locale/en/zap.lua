-- English texts of zapping rods and of special actions.

QUARN.i18n.add {
   action = {
      zap = {
         execute = "{itemname($1, 1)} is zapped.",
         fail = "{name($1)} fumble{s($1)} with the rod, and nothing comes of it.",
      },
   },
   misc = {
      shakes_head = "{name($1)} shake{s($1)} the head, muddled.",
   },
}
