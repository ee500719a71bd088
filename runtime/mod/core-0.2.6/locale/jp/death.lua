-- プレイヤーの死、死亡記録の順位表、アイテム説明の日本語テキスト。

QUARN.i18n.add {
   misc = {
      death = {
         good_bye = "あなたは倒れた。世界が遠のいていく。",
         you_leave_dying_message = "最期の言葉は？",
         dying_message = "「{$1}」",
         date = "{$1}年{$2}月{$3}日",
         you_died = "{$2}で{$1}",
         you_are_about_to_be_buried = "あなたの墓が掘られている…",
         you_have_been_buried = "あなたは埋葬された。何かキーを押してください。",
         crawl_up = "這い上がる",
         lie_on_your_back = "静かに眠る",
         item_lost = "倒れた拍子に{itemname($1)}は失われた。",
         item_dropped = "倒れた場所に{itemname($1)}を落とした。",
      },
      score = {
         rank = "{$1}位",
         score = "{$1}点",
      },
   },
   system = {
      last_words = "「ここで旅は終わるのか…」",
   },
   enchantment = {
      -- 付与の説明は主語を欠くので、ここで補う。
      it = "それは",
   },
   item = {
      desc = {
         have_to_identify = "このアイテムを知るには鑑定する必要がある。",
         no_information = "これ以上のことは分からない。",
         it_is_made_of = "それは{$1}でできている。",
         speeds_up_ether_disease = "それは持ち主のエーテル病を早める。",
         bonus = "それは命中に{$1}、ダメージに{$2}を加える。",
         dv_pv = "それは回避に{$1}、防御に{$2}を与える。",
         weapon = {
            it_can_be_wielded = "武器",
            pierce = " 貫通 ",
            light = "それは軽く、素早く振れる。",
            heavy = "それは重く、強く打つ。",
         },
         bit = {
            acidproof = "それは錆びない。",
            fireproof = "それは燃えない。",
            precious = "それは貴重な品だ。",
            blessed_by_rovodez = "それはロヴォデズの祝福を受けている。",
            stolen = "それは盗品だ。",
            alive = "それは生きている。",
            show_room_only = "それは展示用だ。",
            handmade = "それは手作りの品だ。",
            eternal_force = "それはエターナルフォースを宿している。",
         },
      },
   },
}
