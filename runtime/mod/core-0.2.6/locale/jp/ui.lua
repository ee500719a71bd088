-- 日本語: メニューと問いかけの文。

local i18n = QUARN.i18n

i18n.add {
   ui = {
      yes = "はい",
      no = "いいえ",
   },
}
