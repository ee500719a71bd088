-- 日本語のテキスト。"trail_notes.<キー>"で引く。

QUARN.i18n.add {
   new_place = "あなたはこの場所を道中記に書き留めた（これで{$1}か所目）。",
   rat_leaves_map = "{name($1)}{wa($1)}道中の地図を残していった。",
   -- アイテムのテキストは locale_key_prefix の下に置く。
   item = {
      trail_map = {
         name = "道中の地図",
         description_0 = "小道のネズミが持ち歩いていた地図の切れ端。",
      },
   },
}

-- キャラクターの名前はデータ項目のテキスト。
QUARN.i18n.add_data_text("core.chara", {
   trail_rat = { name = "小道のネズミ" },
})
