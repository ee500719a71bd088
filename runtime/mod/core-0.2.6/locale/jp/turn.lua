-- ターン進行の日本語テキスト：時計、行動ごとの処理、帰還。

QUARN.i18n.add {
   action = {
      day_breaks = "夜が明けた。",
      new_day = "新しい一日が始まった。",
      backpack_squashing = "荷物の重さに押しつぶされそうだ！",
      playtime_report = "プレイを始めてから{$1}時間が経った。",
      equip = {
         you_change = "装備を変更した。",
      },
      time_stop = {
         ends = "時が再び流れ出した。",
      },
      npc = {
         drunk = {
            gets_the_worse = "{name($1)}{wa($1)}{name($2)}にぶつかって絡みだした。",
            dialog = "「ひっく！どこ見て歩いてやがる！」",
            annoyed = {
               text = "{name($1)}{wa($1)}酔っぱらいに腹を立てた。",
               dialog = "「いい加減にしろ、この飲んだくれ！」",
            },
         },
      },
   },
   quest = {
      minutes_left = "依頼の残り時間はあと{$1}分。",
   },
   magic = {
      ["return"] = {
         door_opens = "あなたの周りにゆらめく扉が開いた。",
         destination_changed = "扉が揺らぎ、行き先が変わった。",
         you_commit_a_crime = "務めを放り出して去る。これは罪だ。",
         prevented = {
            normal = "何かに引き留められ、帰還の力が消えた。",
            ally = "護衛中の仲間を置いては行けない。",
            overweight = "荷物が重すぎて扉をくぐれない。",
         },
      },
   },
   common = {
      nothing_happens = "何も起こらなかった。",
   },
}
