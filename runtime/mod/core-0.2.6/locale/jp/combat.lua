-- 戦闘と経済の式の日本語テキスト。

QUARN.i18n.add {
   damage = {
      vorpal = {
         melee = "*ザシュッ*",
         ranged = "*ズドン*",
      },
   },
   chara = {
      age_unknown = "不明",
   },
   quest = {
      party = {
         is_satisfied = "{name($1)}{wa($1)}心から満足している。",
         total_bonus = "名高い客のボーナスは{$1}％だ。",
      },
   },
}
