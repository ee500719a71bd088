-- 中核モッドの種族、職業、キャラクターの日本語名(神々は god.lua、特徴は trait.lua)。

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
   puddle_slime = { name = "水たまりスライム" },
   frost_herald = { name = "霜の先触れ" },
   ember_herald = { name = "残り火の先触れ" },
   stone_herald = { name = "岩の先触れ" },
   dawn_herald = { name = "暁の先触れ" },
   tide_herald = { name = "潮の先触れ" },
})
