-- English texts of stealing, the sex activity and performing.

QUARN.i18n.add {
   activity = {
      iron_maiden = "Suddenly the iron maiden falls shut on you!",
      guillotine = "Suddenly the blade of the guillotine falls!",
      steal = {
         start = "You reach for {itemname($1)}.",
         notice = {
            in_fov = "{name($1)} notice{s($1)} you,",
            out_of_fov = "{name($1)} hear{s($1)} something,",
            dialog = {
               guard = "\"Thief! Stop right there!\"",
               other = "\"Hey, what are you doing?\"",
            },
            you_are_found = "You have been found out.",
         },
         target_is_dead = "The owner is dead.",
         cannot_be_stolen = "It cannot be stolen.",
         you_lose_the_target = "You lose sight of the owner.",
         it_is_too_heavy = "It is too heavy to carry off.",
         abort = "You give up the theft.",
         succeed = "You steal {itemname($1)}.",
         guilt = "You feel a twinge of guilt.",
      },
      sex = {
         take_clothes_off = "{name($1)} begin{s($1)} to undress.",
         spare_life = "\"I-I don't want to do it with {a($1)} like you!\" {name($2)} run{s($2)} off.",
         dialog = "\"Ah...\"",
         after_dialog = "\"That was wonderful,\" {name($1)} whisper{s($1)}.",
         take_all_i_have = "\"Take everything I have.\"",
         gets_furious = "{name($1)} get{s($1)} furious: \"That's all?\"",
         take = "\"Here's your pay.\"",
         format = "{$1} {$2}",
      },
      perform = {
         start = "{name($1)} start{s($1)} to play {itemname($2)}.",
         tough_crowd = "Some of your listeners expect more than you can play. They may throw rocks.",
         rocks_can_kill = "Your listeners expect more than you can play: over the performance their rocks could take up to {$1} life, and you have {$2}. It could kill you. Play anyway?",
         sound = {
            random = "*Twang*",
            cha = "*Tra-la-la*",
         },
         gets_angry = "{name($1)} get{s($1)} angry at the noise.",
         dialog = {
            disinterest = "\"Boring.\"",
            angry = "\"Stop that racket!\"",
            interest = "{name($1)} clap{s($1)} for {name($2)}.",
         },
         throws_rock = "{name($1)} throw{s($1)} a rock.",
         tip = "{name($1)} earn{s($1)} {$2} gold in tips.",
         quality = {
            _0 = "It was an awful performance.",
            _1 = "It was a very bad performance.",
            _2 = "It was a bad performance.",
            _3 = "It was an ordinary performance.",
            _4 = "It was a fair performance.",
            _5 = "It was a good performance.",
            _6 = "It was a very good performance.",
            _7 = "It was a great performance.",
            _8 = "It was an excellent performance.",
            _9 = "It was a masterful performance!",
         },
      },
   },
}

QUARN.i18n.add {
   magic = {
      perform = { do_not_know = "{name($1)} {does($1)} not know how to play an instrument." },
      steal = { in_quest = "You have no time for that now." },
   },
}
