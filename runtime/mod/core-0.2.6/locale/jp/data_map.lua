-- 中核モッドの場所の日本語名。

QUARN.i18n.add_data_text("core.map", {
   highlands = { name = "ヴァントール高地" },
   harlow = { name = "ハーロウ" },
   arena = { name = "闘技場" },
   your_home = { name = "わが家" },
   sunken_crypt = { name = "沈んだ納骨堂" },
   random_dungeon = { name = "ダンジョン" },
   shelter = { name = "シェルター" },
   saltmarsh = { name = "ソルトマーシュ" },
   willowby = { name = "ウィロウビー" },
   quest_site = { name = "依頼の現場" },
   redstone = { name = "レッドストーン" },
   moonfall = { name = "ムーンフォール" },
   ironvale = { name = "アイアンヴェイル" },
   brambleton = { name = "ブランブルトン" },
   hidden_guild = { name = "隠れギルド" },
   duskport = { name = "ダスクポート" },
   glasshold = { name = "グラスホールド" },
   bone_spire = { name = "骨の尖塔" },
})
