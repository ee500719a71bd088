-- 中核モッドのアイテム、素材、魚の日本語名。

QUARN.i18n.add {
   item = {
      info = {
         rod_of_wishing = { name = "願いのロッド" },
         platinum_coin = { name = "プラチナ硬貨" },
         tamers_bell = { name = "調教師の鈴" },
         wild_berries = { name = "野苺" },
         forest_mushroom = { name = "森茸" },
         honey_candy = { name = "蜂蜜飴" },
         dried_noodles = { name = "乾麺" },
         duck_egg = { name = "鴨の卵" },
         goldleaf = { name = "金葉草" },
         ironroot = { name = "鉄根草" },
         sagebloom = { name = "賢花" },
         quickthorn = { name = "疾棘" },
         steadfern = { name = "不動羊歯" },
         hearty_tuber = { name = "滋養芋" },
         sun_dried_corpse = { name = "干からびた死体" },
         vomit = { name = "嘔吐物" },
         fortune_cookie = { name = "占いクッキー" },
         empty_bottle = { name = "空き瓶" },
         bottle_of_dye = { name = "染料の瓶" },
         acidproof_liquid = { name = "耐酸の液" },
         fireproof_liquid = { name = "耐火の液" },
         fishing_bait = { name = "釣り餌" },
         rod_of_salamanders = { name = "火蜥蜴のロッド" },
         firewater = { name = "火酒" },
         sleeping_draught = { name = "眠り薬" },
         potion_of_blindness = { name = "盲目のポーション" },
         potion_of_confusion = { name = "混乱のポーション" },
         potion_of_paralysis = { name = "麻痺のポーション" },
         cheap_ale = { name = "安いエール" },
         vial_of_poison = { name = "毒の小瓶" },
         dread_elixir = { name = "恐怖の霊薬" },
         potion_of_slowness = { name = "鈍足のポーション" },
         salt_solution = { name = "塩水" },
         vial_of_acid = { name = "酸の小瓶" },
         potion_of_dimming = { name = "朦朧のポーション" },
         potion_of_frailty = { name = "脆弱のポーション" },
         liquid_fire = { name = "液体の炎" },
         potion_of_cure_mutation = { name = "変異治療のポーション" },
         potion_of_mutation = { name = "変異のポーション" },
         elixir_of_vigor = { name = "活力の霊薬" },
         phial_of_youth = { name = "若返りの小瓶" },

         scroll_of_transmutation = { name = "変質の巻物" },
         tome_of_renewal = { name = "再生の書" },
         book = {
            name = "本", description_0 = "製本された本。背表紙に題名がある。",
            description = {
               _0 = { text = "製本された本。背表紙に題名が記され、頁からは埃とインクの匂いがする。" },
            },
         },

         amber_apple = { name = "琥珀林檎" },
         frost_grape = { name = "霜葡萄" },
         honey_melon = { name = "蜜瓜" },
         field_carrot = { name = "畑人参" },
         star_plum = { name = "星李" },
         moon_lemon = { name = "月檸檬" },
         ember_fig = { name = "火無花果" },
         golden_wheat = { name = "黄金小麦" },
         sugar_cookie = { name = "砂糖菓子" },
         rice_cake = { name = "餅" },
         bag_of_sweets = { name = "菓子袋" },
         fish = { name = "魚" },

         money_box = {

            name = "貯金箱", description_0 = "硬貨を入れておき、壊せば取り出せる。",

            description = {

               _0 = { text = "硬貨を入れる口のついた、封をした土の箱。割れば中身を取り出せる。" },

            },

         },
         gift = {
            name = "贈り物", description_0 = "包まれた贈り物。誰かが喜んでくれるだろう。",
            description = {
               _0 = { text = "色鮮やかな紙で包み、紐を掛けた贈り物。誰かが喜んでくれるだろう。" },
            },
         },
         album_of_memories = { name = "思い出のアルバム" },
         hand_bell = { name = "手鈴" },
         scented_candle = { name = "香り蝋燭" },

         altar = {

            name = "祭壇", description_0 = "神に祈りを捧げる場所。",

            description = {

               main = { text = "神に捧げられた石の卓。" },

               _0 = { text = "ここに供えた物はその神のもとに届き、信者はここで祈ることができる。" },

            },

         },
         potted_fruit_tree = { name = "鉢植えの果樹" },
         paper_lantern = { name = "紙提灯" },
         tea_set = { name = "茶器" },
         music_box = { name = "オルゴール" },
         picture_frame = { name = "額縁" },
         festival_drum = { name = "祭り太鼓" },
         silver_candlestick = { name = "銀の燭台" },
         crystal_vase = { name = "水晶の花瓶" },
         ornate_clock = { name = "飾り時計" },
         jade_figurine = { name = "翡翠の置物" },
         statue_of_rovodez = { name = "ロヴォデズの像" },
         golden_lion_statue = { name = "黄金の獅子像" },

         greeting_card = { name = "挨拶状" },
         wooden_top = { name = "木の独楽" },
         kite = { name = "凧" },
         folding_fan = { name = "扇子" },
         knit_scarf = { name = "編み襟巻" },
         dried_flowers = { name = "押し花" },
         lucky_charm = { name = "幸運のお守り" },
         star_map = { name = "星図" },
         dragon_egg = { name = "竜の卵" },
         festival_crown = { name = "祝祭の冠" },
         ceremonial_sword = {
            name = "儀礼の剣",
            description = {
               main = { text = "新年の行列の先頭に掲げられる長剣。" },
               _0 = { text = "その刃は戦のために鍛えられたものではない。それでも毎年冬にこれを打つ鍛冶たちは持てる技のすべてを鋼に注ぎ込むので、戦の剣に劣らずよく切れる。", footnote = "―祭りの歌より" },
            },
         },
         hand_crossbow = { name = "手弩" },
         hunting_sling = { name = "狩りの投石紐" },
         deed_of_inheritance = { name = "相続の証書" },
         egg = { name = "卵" },
         sisters_lunch = { name = "妹の手作り弁当" },
         hero_cheese = { name = "勇者のチーズ" },
         clover_honey_pie = { name = "四つ葉の蜂蜜パイ" },
         giants_heart_stew = { name = "巨人の心臓の煮込み" },
         moonwater_jelly = { name = "月水のゼリー" },
         shelter = { name = "携帯シェルター" },
         festival_flute = { name = "祭りの笛" },
         snowman = { name = "雪だるま" },
         heated_table = { name = "掘りごたつ" },
         glowing_crystal = { name = "光る水晶" },
         silver_capsule = { name = "銀のカプセル" },
         golden_capsule = { name = "金のカプセル" },
         small_medal = { name = "小さなメダル" },
         troll_blood = { name = "トロールの血" },
         draught_of_devotion = { name = "献身の霊薬" },
         treasure_map = { name = "宝の地図" },
         sacred_figure = { name = "聖なる像" },
         scroll_of_lightness = { name = "軽量化の巻物" },
         silver_gacha_machine = { name = "銀のガチャ機" },
         golden_gacha_machine = { name = "金のガチャ機" },
         well = { name = "井戸" },
         fountain = { name = "噴水" },
         holy_well = { name = "聖なる井戸" },
         stone_basin = { name = "石の水盤" },
      },
   },
}

QUARN.i18n.add_data_text("core.item_material", {
   wood = { name = "木材", alias = "木製の" },
   iron = { name = "鉄", alias = "鉄の" },
   silver = { name = "銀", alias = "銀の" },
   glass = { name = "硝子", alias = "硝子の" },
   cloth = { name = "布", alias = "布の" },
   paper = { name = "紙", alias = "紙の" },
   bone = { name = "骨", alias = "骨の" },
   gold = { name = "金", alias = "金の" },
   clay = { name = "粘土", alias = "陶の" },
   flesh = { name = "肉", alias = "肉の" },
   raw = { name = "生もの", alias = "生の" },
})

QUARN.i18n.add_data_text("core.fish", {
   reed_minnow = { name = "葦の小魚" },
   spotted_carp = { name = "斑鯉" },
   silver_eel = { name = "銀鰻" },
   lantern_pike = { name = "灯火川魳" },
})

QUARN.i18n.add {
   item = {
      info = {
         god_altar = { name = "神々の祭壇" },
         party_chair = { name = "宴の椅子" },
         party_stool = { name = "丸椅子" },
         banquet_table = { name = "宴の卓" },
         punch_bowl = { name = "ポンチ鉢" },
         casino_table = { name = "カジノテーブル" },
         candlelit_casino_table = { name = "燭台付きのカジノテーブル" },
         felt_casino_table = { name = "緑羅紗のカジノテーブル" },
         dealers_casino_table = { name = "ディーラーのカジノテーブル" },
         hall_painting = { name = "広間の絵" },
         banquet_grill = { name = "宴の焼き台" },
         desert_cactus = { name = "サボテン" },
         campfire_torch = { name = "篝火" },
         roast_fowl = { name = "鳥の丸焼き" },
         fruit_platter = { name = "果物の盛り合わせ" },
         sweet_bun = { name = "甘いパン" },
         cup_of_cider = { name = "林檎酒の杯" },
         loaf_of_bread = { name = "パンの塊" },
         wheel_of_cheese = { name = "チーズの塊" },
         travel_ration = { name = "携帯食" },
         dried_fish = { name = "干し魚" },
      },
   },
}

-- 組み込みの使い方を持つ道具。
QUARN.i18n.add {
   item = {
      info = {
         stethoscope = { name = "聴診器" },
         music_disc = { name = "音楽ディスク" },
         torch = { name = "松明" },
         cooking_pot = { name = "調理鍋" },
         disguise_kit = { name = "変装セット" },
         leash = { name = "紐" },
         mine = { name = "地雷" },
         nuclear_bomb = { name = "核爆弾" },
         whistle = { name = "笛" },
         secret_experience_of_vavazera = { name = "ヴァヴァゼラの秘伝" },
         secret_experience_of_ruvidu = { name = "ルヴィドゥの秘伝" },
         forging_hammer = { name = "鍛冶の金槌" },
         rope = { name = "ロープ" },
         rune = { name = "ルーン" },
         unicorn_horn = { name = "ユニコーンの角" },
         toy_drum = { name = "おもちゃの太鼓" },
         root_idol_of_vozev = { name = "ヴォゼヴの根の像" },
         shadow_idol_of_zevada = { name = "ゼヴァダの影の像" },
         gem_stone_of_vavazera = { name = "ヴァヴァゼラの宝石" },
         gale_idol_of_mezoro = { name = "メゾロの疾風の像" },
         dresser = { name = "鏡台" },
         wooden_chair = { name = "木の椅子" },
         gene_machine = { name = "遺伝子合成機" },
         statue_of_didori = { name = "ディドリの像" },
         statue_of_vozev = { name = "ヴォゼヴの像" },
         statue_of_zevada = { name = "ゼヴァダの像" },
         statue_of_the_creator = { name = "創造主の像" },
         statue_of_spells = { name = "呪文の像" },
      },
   },
}

-- The blending tool and the blending recipe.
QUARN.i18n.add {
   item = {
      info = {
         recipe = { name = "調合のレシピ" },
         alchemy_kit = { name = "調合キット" },
      },
   },
}
