-- English texts of zapping rods and of special actions.

QUARN.i18n.add {
   action = {
      zap = {
         execute = "{itemname($1)} is zapped.",
         fail = "{name($1)} fumbles with the rod, and nothing comes of it.",
      },
   },
   misc = {
      shakes_head = "{name($1)} shakes the head, muddled.",
   },
}
