-- 特技の欄、予約の一覧、外見の編集と着替え、自己分析、キャラクター記録の日本語。

local i18n = QUARN.i18n

i18n.add {
   trait = {
      window = {
         title = "特技と特徴",
         enter = "決定 [特技を習得]",
         ally = "仲間",
         name = "名前",
         detail = "詳細",
         you_can_acquire = "あと{$1}個の特技を習得できる。",
         your_trait = "{$1}の特徴",
         his_equipment = "[{$1}装備]{$2}",
         already_maxed = "その特技はもう極めている。",
      },
   },
   ui = {
      sex = { _0 = "男性", _1 = "女性" },
      reserve = {
         title = "魔法書の予約",
         name = "魔法書",
         status = "状態",
         not_reserved = "-",
         reserved = "予約済み",
         unavailable = "その本は予約できない。",
      },
      appearance = {
         hint = "左右 [変更] 決定 [次へ] 取消 [戻る]",
         basic = {
            title = "外見",
            category = "部位",
            done = "決定",
            portrait = "肖像",
            hair = "髪",
            sub_hair = "副髪",
            hair_color = "髪の色",
            body = "体",
            cloth = "服",
            pants = "ズボン",
            set_detail = "詳細へ",
            custom = "専用の姿",
            riding = "乗り物",
         },
         detail = {
            body_color = "体の色",
            cloth_color = "服の色",
            pants_color = "ズボンの色",
            etc_1 = "装飾1",
            etc_2 = "装飾2",
            etc_3 = "装飾3",
            eyes = "目",
            set_basic = "基本へ",
         },
         equipment = {
            title = "着替え",
            part = "重ね着",
            done = "決定",
            chest = "胸:",
            leg = "脚:",
            belt = "帯:",
            glove = "手袋:",
            mantle = "外套:",
         },
      },
      analysis = {
         title = "自己分析",
         result = "能力の由来",
      },
      dump = {
         failed = "キャラクター記録を{$1}に書けなかった。",
         written = "キャラクター記録を{$1}に書き出した。",
      },
   },
   action = {
      interact = {
         change_tone = {
            title = "口調",
            hint = "決定 [選ぶ] ",
            tone_title = "会話ファイル",
            default_tone = "(いつもの話し方)",
            is_somewhat_different = "{name($1)}の口調が少し変わった。",
         },
      },
   },
}
