-- English texts of the combat and economy formulas.

QUARN.i18n.add {
   damage = {
      vorpal = {
         melee = "*Slash!*",
         ranged = "*Thwack!*",
      },
   },
   chara = {
      age_unknown = "Unknown",
   },
   quest = {
      party = {
         is_satisfied = "{name($1)} look{s($1)} thoroughly pleased.",
         total_bonus = "(Bonus from honoured guests: {$1}%)",
      },
   },
}
