-- プレイヤーのコマンドの日本語テキスト：行動の振り分け、歩行、
-- ワールドマップでの遭遇。

QUARN.i18n.add {
   action = {
      cannot_do_in_global = "旅の途中ではそれはできない。",
      hit_key_for_help = "?キーでコマンドの一覧を見られる。",
      quicksave = " *保存しました* ",
      take_screenshot = "スクリーンショットを撮った。",
      take_screenshot_failed = "スクリーンショットを保存できなかった。",
      autopick = {
         reloaded_autopick_file = "自動拾いの規則を読み直した。",
      },
      move = {
         drunk = "*ひっく*",
         confused = "まっすぐ歩けない。",
         carry_too_much = "荷物が重すぎて動けない。",
         interrupt = "{name($1)}の作業を中断させた。",
         displace = {
            text = "{name($1)}と場所を入れ替わった。",
            dialog = "「おっと、失礼。」",
            how = "（Shiftを押しながら進むと{name($1)}と場所を入れ替わる。）",
         },
         leave = {
            prompt = "{$1}を去りますか？",
            abandoning_quest = "今去ると依頼を放棄することになる。",
         },
         ["global"] = {
            nap = "道中でしばらくうとうとした。",
            ambush = {
               text = "待ち伏せされた！",
               distance_from_nearest_town = "（最も近い町までの距離：{$1}",
               enemy_strength = "敵の強さ：",
               -- 待ち伏せた敵の強さの等級（レベルによる）。どの種族でも来うるので、
               -- 等級に種族の名は使わない。
               rank = {
                  puvoz = "弱い",
                  orc = "並",
                  grizzly_bear = "強い",
                  drake = "とても強い",
                  lich = "危険",
                  dragon = "圧倒的",
               },
            },
         },
      },
   },
   misc = {
      caught_by_assassins = "護衛対象を狙う暗殺者に捕まった！",
   },
   ui = {
      autodig = {
         enabled = "歩いて掘る機能を有効にした。",
         disabled = "歩いて掘る機能を無効にした。",
      },
   },
}
