-- 日本語: メニューと問いかけの文。

local i18n = QUARN.i18n

i18n.add {
   mod = {
      loaded_script = "スタートアップスクリプト{$1}を読み込んだ。",
   },
   ui = {
      label = { more = "次へ", input = "入力" },
      cheer_up_message = {
         _1 = "旅はまだ長い。",
         _2 = "もう2時間。少し体を伸ばそう。",
         _3 = "3時間の冒険。水を一杯どうぞ。",
         _4 = "4時間。目を休めても世界は待ってくれる。",
         _6 = "6時間。英雄にも眠りは必要だ。",
      },
      yes = "はい",
      no = "いいえ",
      welcome = "ようこそ、旅の者よ！",
      board_page = "{$1}/{$2}頁",
   },
}

-- Luaコンソール自身の言葉（シェルが表示するときに引く）。
i18n.add {
   console = {
      banner = "Luaコンソール。helpでコマンドの一覧、Ctrl+Cで書きかけの行を捨てる、Escapeで閉じる。",
      continue_hint = "書きかけ：「>>」の行に続けて入力するか、Ctrl+Cで捨てる。",
      help_tail = "ほかの行はLuaとして実行される。上下キーで履歴をたどれる。",
      command = {
         help = "コマンドの一覧を出す。",
         history = "これまでに入力した行の一覧を出す。",
         ls = "読み込んだモッドとその版の一覧を出す。",
         wizard = "ウィザードモードを入れる。",
         voldemort = "ウィザードモードとすべてのチートを入れる。",
         muggle = "ウィザードモードを切る。",
         wish = "願いをかなえる：wish [\"言葉\"] [回数]",
         gain_spell = "すべての呪文を覚える。",
         gain_spact = "すべての特殊行動を覚える。",
         gain_exp = "経験を得る：gain_exp [量]",
         gain_fame = "名声を得る：gain_fame [量]",
      },
   },
}
