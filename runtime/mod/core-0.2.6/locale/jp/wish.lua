-- 願いの文。

QUARN.i18n.add {
   wish = {
      what_do_you_wish_for = "何を望む？",
      your_wish = "「{$1}！！」",
      -- 技能の願いと品物の願いを見分ける言葉。
      general_wish = {
         skill = { "技能", "スキル" },
         item = { "アイテム", "品物" },
      },
   },
}
