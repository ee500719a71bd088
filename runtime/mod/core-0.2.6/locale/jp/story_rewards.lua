-- 物語の補助関数が使う日本語の文: 奇妙な科学者の報酬の一覧。

QUARN.i18n.add {
   talk = {
      unique = {
         strange_scientist = {
            reward = {
               choose_one = "「好きなものを一つ持っていくといい。一つだけだよ。」",
            },
         },
      },
   },
}
