-- 中核モッドの神々、種族、職業、キャラクター、特徴の日本語名。

QUARN.i18n.add_data_text("core.god", {
   mezoro = { name = "疾風のメゾロ" },
   vozev = { name = "深根のヴォゼヴ" },
   dazirov = { name = "静水のダジロヴ" },
   rovodez = { name = "鍛炉のロヴォデズ" },
   didori = { name = "実りのディドリ" },
   zevada = { name = "隠れ路のゼヴァダ" },
   vavazera = { name = "開かれた手のヴァヴァゼラ" },
   ezdovar = { name = "無縁のエズドヴァル" },
})

QUARN.i18n.add_data_text("core.race", {
   human = { name = "人間", description = "どの町にもいる、順応に長けた人々。" },
   fenling = { name = "フェンリング", description = "湿原をさすらう、狐耳の素早い民。" },
   stonekin = { name = "石人", description = "生きた岩の肌を持つ、ゆっくりと辛抱強い人々。" },
})

QUARN.i18n.add_data_text("core.class", {
   warrior = { name = "戦士", description = "剣と盾の訓練を積んだ者。" },
   ranger = { name = "野伏", description = "荒野に通じ、弓を得意とする者。" },
   scholar = { name = "学者", description = "薬草と秘術に通じた者。" },
})

QUARN.i18n.add_data_text("core.chara", {
   wayfarer = { name = "旅人" },
   mossblob = { name = "苔玉" },
   dusk_bat = { name = "黄昏蝙蝠" },
})

QUARN.i18n.add_data_text("core.trait", {
   iron_stomach = { name = "鉄の胃袋", description = "あなたはほとんど何でも食べられる。" },
   night_eyes = { name = "夜目", description = "あなたの目は暗闇で光る。" },
   thick_hide = { name = "厚い皮膚", description = "あなたの肌は小さな切り傷を受け流す。" },
   ether_rot = { name = "エーテル腐れ", description = "エーテルがあなたの血管に染み込んでいる。" },
})
