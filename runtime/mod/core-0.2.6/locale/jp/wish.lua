-- 願いの文。

QUARN.i18n.add {
   wish = {
      what_do_you_wish_for = "何を望む？",
      your_wish = "「{$1}！！」",
      -- 技能、品物、怪物のカードや剥製、（ウィザードの）召喚の願いを
      -- 見分ける言葉。
      general_wish = {
         skill = { "技能", "スキル" },
         item = { "アイテム", "品物" },
         card = { "カード" },
         figure = { "剥製", "はく製" },
         summon = { "召喚" },
      },
      -- 願い全体がこのどれかと一致するときだけ叶う。
      special_wish = {
         god_inside = { "中の神" },
         man_inside = { "中の人" },
         rovodez = { "ロヴォデズ" },
         vozev = { "ヴォゼヴ" },
         didori = { "ディドリ" },
         vavazera = { "ヴァヴァゼラ" },
         mezoro = { "メゾロ" },
         youth = { "若さ", "若返り", "美貌" },
         alias = { "異名", "二つ名", "称号" },
         sex = { "性転換", "性別" },
         redemption = { "贖罪", "罪滅ぼし" },
         death = { "死" },
         ally = { "仲間", "友達", "ペット" },
         gold = { "金", "お金", "金貨", "富" },
         small_medal = { "小さなメダル", "メダル" },
         platinum = { "プラチナ", "プラチナ硬貨" },
      },
      wish_god_inside = "声が答えた。「ここに神などいない。いるのはお前だけだ」",
      wish_man_inside = "声が答えた。「中には誰もいない。叩くのはやめてくれ」",
      wish_rovodez = "鍛冶の炎が呼びかけに応えた。",
      wish_vozev = "冷たい風が呼びかけに応えた。",
      wish_didori = "大地が唸りを上げて応えた。",
      wish_vavazera = "柔らかな光が呼びかけに応えた。",
      wish_mezoro = "海が轟いて応えた。",
      wish_youth = "歳月が剥がれ落ちていくのを感じた。",
      wish_alias = {
         what_is_your_new_alias = "何と呼ばれたい？",
         new_alias = "これからは{$1}と呼ばれる。",
         no_change = "結局、元の名のままにした。",
      },
      wish_sex = "{name($1)}{wa($1)}{$2}になった！",
      wish_redemption = {
         what_a_convenient_wish = "罪が半分洗い流された。なんと都合のいい願いだ。",
         you_are_not_a_sinner = "償うべき罪はない。",
      },
      wish_death = "望み通りに。",
      wish_gold = "金貨が降ってきた！",
      wish_small_medal = "足元に小さなメダルが散らばった。",
      wish_platinum = "足元でプラチナ硬貨が鳴った。",
      something_appears = "{itemname($1)}が目の前に現れた！",
      something_appears_from_nowhere = "{itemname($1)}がどこからともなく現れた！",
      it_is_sold_out = "「ごめんなさい、井戸は売り切れです。代わりに聖水をどうぞ」",
      your_skill_improves = "{$1}の技能が上がった！",
      you_learn_skill = "{$1}の技能を覚えた！",
   },
}
