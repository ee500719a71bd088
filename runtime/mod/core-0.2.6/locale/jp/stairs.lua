-- 階段の行動の日本語テキスト：階段、門、こたつ、家の階段。

QUARN.i18n.add {
   action = {
      use_stairs = {
         kotatsu = {
            prompt = "本当にこたつに潜り込む？",
            use = "こたつに潜り込んだ。中は暗くて暖かい。",
         },
         cannot_go = {
            down = "この階段はこれ以上下りられない。",
            up = "この階段はこれ以上上がれない。",
         },
         no = {
            downstairs = "ここに下り階段はない。",
            upstairs = "ここに上り階段はない。",
         },
         blocked_by_barrier = "揺らめく結界が下への道を塞いでいる。",
         locked = "階段には鍵がかかっている。",
         unlock = {
            normal = "重い音とともに階段の鍵が開いた。",
            stones = "三つの石が輝き、階段の鍵が開いた。",
         },
         prompt_give_up_quest = "この階の主はまだ生きている。それでも立ち去る？",
         prompt_give_up_game = "試合を諦めて闘技場を去る？",
         lost_balance = "足を踏み外して階段を転げ落ちた！",
      },
      exit_map = {
         gate = {
            step_into = "門に足を踏み入れた。",
            need_network = "門は揺らめいて消えた。どこかへ通じるにはネットワークが要る。",
         },
      },
   },
}
