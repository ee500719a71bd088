-- 会話の選択肢の用事: 店とトレーナー。

QUARN.i18n.add {
   talk = {
      npc = {
         common = {
            thanks = "ありがとう。",
            you_kidding = "冗談はよしてくれ。",
         },
         shop = {
            invest = {
               ask = "この店に投資するには{$1}gold必要だ。店が大きくなるぞ。",
               choices = { invest = "投資する", reject = "やめておく" },
            },
            attack = {
               dialog = "品物が欲しいなら、力ずくで奪ってみろ。",
               choices = { attack = "戦う", go_back = "冗談だ" },
            },
            ammo = {
               no_ammo = "装填の必要な矢弾は持っていないようだ。",
               cost = "矢弾を全部装填するには{$1}goldかかる。",
               choices = { pay = "装填してくれ", go_back = "やめておく" },
            },
         },
         trainer = {
            leave = "訓練したくなったら、また来るといい。",
            cost = {
               training = "{$1}の訓練には{$2}枚のプラチナ硬貨が必要だ。",
               learning = "{$1}の習得には{$2}枚のプラチナ硬貨が必要だ。",
            },
            choices = {
               train = { accept = "訓練する" },
               learn = { accept = "習得する" },
               go_back = "やめておく",
            },
            finish = {
               training = "よくやった。これで伸びしろが増えたはずだ。",
               learning = "これで覚えたはずだ。よく練習するといい。",
            },
         },
      },
   },
}
