-- 日本語のテキスト。"trail_notes.<キー>"で引く。

QUARN.i18n.add {
   new_place = "あなたはこの場所を道中記に書き留めた（これで{$1}か所目）。",
}

QUARN.i18n.add_data_text("core.chara", {
   trail_rat = { name = "小道のネズミ" },
})
