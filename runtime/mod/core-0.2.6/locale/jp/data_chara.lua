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

-- 固定の場所の人々と生き物。
QUARN.i18n.add_data_text("core.chara", {
   zodrev = { name = "深淵の番人ゾドレヴ" },
   orvazi = { name = "氷の瞳のオルヴァジ" },
   ruvidu = { name = "管理人ルヴィドゥ" },
   lavoriza = { name = "手伝いのラヴォリザ" },
   lost_miner = { name = "迷った坑夫" },
   hermit_of_the_depths = { name = "深淵の隠者" },
   caravan_guard = { name = "隊商の護衛" },
   caravan_sellsword = { name = "隊商の傭兵" },
   rogue_boss = { name = "ならず者の頭" },
   cutthroat = { name = "人斬り" },
   knife_thrower = { name = "ナイフ投げ" },
   highwayman = { name = "追い剥ぎ" },
   traveller = { name = "旅人" },
   pilgrim = { name = "巡礼者" },
   minstrel = { name = "吟遊詩人" },
   apprentice_smith = { name = "鍛冶見習い" },
   dome_citizen = { name = "ドームの市民" },
   dome_citizeness = { name = "ドームの市民" },
   dome_dealer = { name = "ドームの商人" },
   noble_guest = { name = "貴族の客" },
   keeper_of_dawn = { name = "暁の守り手" },
   keeper_of_dusk = { name = "黄昏の守り手" },
   keeper_of_storms = { name = "嵐の守り手" },
   court_dancer = { name = "宮廷の踊り子" },
   master_smith = { name = "親方鍛冶ホルガ" },
   smith_of_arms = { name = "武具鍛冶" },
   barrow_soldier = { name = "塚の兵士" },
   mountain_villager = { name = "山の村人" },
   barrow_knight = { name = "塚の騎士" },
   barrow_lord = { name = "塚の主" },
   the_sister = { name = "妹" },
   old_soldier = { name = "老兵" },
   gossip = { name = "噂好き" },
   card_player = { name = "カード打ち" },
   noble_youth = { name = "貴族の若者" },
   retired_adventurer = { name = "引退した冒険者" },
   minotaur_king = { name = "牛頭の王" },
   masked_stranger = { name = "仮面の客" },
   innkeepers_cook = { name = "宿の料理人" },
   station_master = { name = "駅長" },
   ember_lord = { name = "燠火の王" },
   bone_king = { name = "骨の王" },
   bandit_chief = { name = "山賊の頭目" },
   rift_wyrm = { name = "裂け目の竜" },
})

-- 出来事が連れてくる者たちと、火の雨の種族。
QUARN.i18n.add_data_text("core.race", {
   giant = { name = "巨人", description = "燃える荒野に住む、そびえ立つ民。" },
   dragon = { name = "竜", description = "翼と鱗を持ち、炎を吐く獣。" },
})

QUARN.i18n.add_data_text("core.chara", {
   loyal_hound = { name = "忠実な猟犬" },
   house_cat = { name = "飼い猫" },
   woolly_sheep = { name = "もこもこの羊" },
   wandering_trainer = { name = "旅の指南役" },
   mysterious_producer = { name = "謎のプロデューサー" },
   blagger = { name = "たかり屋" },
   little_sister = { name = "妹" },
   sister_warden = { name = "妹の番人" },
   kazove = { name = "カゾヴェ" },
   rovodez = { name = "ロヴォデズ" },
   void_reaper = { name = "虚空の刈り手" },
   void_colossus = { name = "虚空の巨像" },
   hollow_knight = { name = "虚ろの騎士" },
   hollow_queen = { name = "虚ろの女王" },
   ashen_titan = { name = "灰の巨神" },
   ashen_wyrm = { name = "灰の古竜" },
   ashen_seer = { name = "灰の予見者" },
   starless_warden = { name = "星なき番人" },
   starless_hydra = { name = "星なき多頭竜" },
   starless_oracle = { name = "星なき託宣者" },
   gloom_devourer = { name = "薄闇を喰らう者" },
   fire_giant = { name = "炎の巨人" },
   ash_drake = { name = "灰の飛竜" },
   alien_spawn = { name = "エイリアンの落とし子" },
})
