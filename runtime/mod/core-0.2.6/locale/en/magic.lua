-- English texts of the data-driven spells: bolts, arrows, balls and
-- breaths, heals, teleports, touches, summons and buffs, and magic control.

QUARN.i18n.add {
   magic = {
      bolt = {
         other = "The bolt strikes home",
         ally = "The bolt hits {name($1)}.",
      },
      arrow = {
         other = "The magic arrow strikes",
         ally = "The magic arrow hits {name($1)}.",
      },
      ball = {
         other = "The blast catches its prey",
         ally = "The blast engulfs {name($1)}.",
      },
      explosion = {
         begins = "{name($1)} swell{s($1)} and burst{s($1)} apart!",
         chain = "{name($1)} {is($1)} set off by the blast!",
         other = "The explosion tears through",
         ally = "The explosion tears into {name($1)}.",
      },
      breath = {
         no_element = "a breath",
         named = "a breath of {$1}",
         bellows = "{name($1)} let{s($1)} out {$2}.",
         other = "The breath washes over",
         ally = "The breath washes over {name($1)}.",
      },
      healed = {
         slightly = "{your($1)} wounds close a little.",
         normal = "{name($1)} {is($1)} healed.",
         greatly = "{name($1)} {is($1)} greatly healed.",
         completely = "{name($1)} {is($1)} made whole again.",
      },
      rain_of_sanity = "A calm rain clears {your($1)} mind.",
      teleport = {
         prevented = "Something holds the space in place.",
         disappears = "{name($1)} vanish{s($1, true)}.",
         shadow_step = "{name($1)} step{s($1)} out of the shadow beside {name($2)}.",
         draw_shadow = "{name($1)} {is($1)} dragged through the shadows.",
         suspicious_hand = {
            prevented = "{name($1)} keep{s($1)} a tight grip on the purse.",
            succeeded = "{name($1)} lift{s($1)} {$3} gold piece{plural($3)} from {name($2)}.",
            after = "A thief slips away.",
         },
      },
      special_attack = {
         self = "You use {$2} {$3}.",
         other = "{name($1)} attack{s($1)} {$2}.",
      },
      sucks_blood = {
         other = "{name($1)} sink{s($1)} its fangs in",
         ally = "{name($1)} sink{s($1)} its fangs into {name($2)}.",
      },
      disassembly = "The machine takes itself apart.",
      touch = {
         other = "With {a($4)} of {$3}, {name($1)} {verb($1, $5)}",
         ally = "{name($1)} {verb($1, $4)} {name($2)} with {$3}.",
      },
      hunger = "{name($1)} suddenly feel{s($1)} starved.",
      weaken = "{name($1)} grow{s($1)} weaker.",
      summon = "Creatures answer the summons.",
      slow = "{name($1)} look{s($1)} older.",
      speed = "{name($1)} look{s($1)} younger.",
   },
   misc = {
      spell_passes_through = "The spell passes through {name($1)} harmlessly.",
   },
}
