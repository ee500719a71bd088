-- ロッドを振ることと特殊能力の日本語テキスト。

QUARN.i18n.add {
   action = {
      zap = {
         execute = "{itemname($1)}を振った。",
         fail = "{name($1)}{wa($1)}ロッドをうまく使えなかった。",
      },
   },
   misc = {
      shakes_head = "{name($1)}{wa($1)}混乱して首を振った。",
   },
}
