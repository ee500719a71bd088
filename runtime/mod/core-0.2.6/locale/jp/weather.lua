-- 地面と空の日本語テキスト：マップ効果、天気、足元で分かること、
-- いくつかのマップの常設イベント。

QUARN.i18n.add {
   mef = {
      bomb_counter = "*チッ* {$1}",
      melts = "{name($1)}{wa($1)}酸に焼かれた。",
      is_burnt = "{name($1)}{wa($1)}炎に包まれた。",
      steps_in_pool = "{name($1)}の足元で、こぼれた薬が跳ねた。",
      is_caught_in_cobweb = "{name($1)}{wa($1)}蜘蛛の巣に絡め取られた。",
      destroys_cobweb = "{name($1)}{wa($1)}蜘蛛の巣を引きちぎった。",
      attacks_illusion_in_mist = "{name($1)}の攻撃は霧の中の幻を打った。",
   },
   action = {
      weather = {
         changes = "天気が変わった。",
         ether_wind = {
            starts = "エーテルの風が吹き始めた！身を守れる場所を探そう。",
            stops = "エーテルの風が止んだ。",
         },
         rain = {
            draw_cloud = "頭上に雲が集まり、雨が降り始めた。",
            starts = "雨が降り出した。",
            starts_heavy = "土砂降りになった。",
            stops = "雨が止んだ。",
            becomes_heavier = "雨が激しくなった。",
            becomes_lighter = "雨が小降りになった。",
         },
         snow = {
            starts = "雪が舞い始めた。",
            stops = "雪が止んだ。",
         },
      },
      move = {
         sense_something = "足元に何かがある。",
         walk_into = "{$1}に足を踏み入れた。",
         twinkle = "足元で何かがきらめいた。",
         feature = {
            stair = {
               down = "ここから下り階段が続いている。",
               up = "ここから上り階段が続いている。",
            },
            material = {
               spot = "ここでは何か採れそうだ。",
               remains = "古い残骸が散らばっている。",
               mining = "ここの岩壁は掘れそうだ。",
               spring = "ここには泉が湧いている。",
               plants = "ここには草木が生い茂っている。",
            },
            seed = {
               type = {
                  vegetable = "野菜",
                  fruit = "果物",
                  herb = "ハーブ",
                  strange = "奇妙な植物",
                  artifact = "アーティファクト",
                  gem = "宝石",
                  magic = "魔法の植物",
               },
               growth = {
                  seed = "ここには{$1}の種が植えられている。",
                  bud = "ここには{$1}の芽が出ている。",
                  tree = "ここには{$1}が実っている。",
                  withered = "ここの{$1}は枯れている。",
               },
            },
         },
      },
      exit_map = {
         it_is_hot = "ここは焼けつくように暑い！",
      },
   },
   map = {
      chip = {
         dryrock = "乾いた岩場",
         field = "耕された畑",
      },
      museum = {
         rank_highest = "「この収蔵品は時代の奇跡だ！」",
         rank_high = "「実に見事な博物館だね。」",
         rank_middle = "「なかなか悪くない。」",
         rank_low = "「あまり見るものがないな。」",
         rank_lowest = "「これが本当に博物館なのか？」",
      },
   },
   misc = {
      map = {
         jail = {
            repent_of_sin = "あなたは自分の行いを振り返り、悔い改めた。",
            guard_approaches = "足音が聞こえ、看守が独房の前で立ち止まった。",
            leave_here = "「刑期は終わりだ。出て行け。」",
            unlocks_your_cell = "看守が独房の鍵を開けた。",
         },
         shelter = {
            eat_stored_food = "シェルターの蓄えの食料を食べた。",
            no_longer_need_to_stay = "嵐は過ぎ去った。もうシェルターに留まる必要はない。",
         },
         museum = {
            chats = "「あれを見て！」",
            chats2 = "「何時間でも眺めていられるな。」",
         },
         shop = {
            chats = "「これはいくら？」",
         },
      },
      quest = {
         kamikaze_attack = {
            message = "伝令が叫んだ。「防衛は成功だ！階段から撤退せよ！」",
            stairs_appear = "門の近くに下り階段が現れた。",
         },
      },
   },
}

QUARN.i18n.add_data_text("core.race", {
   ooze = { name = "軟体", description = "湿った床に棲む、柔らかく鈍いもの。" },
   beast = { name = "獣", description = "牙と爪を持つ、すばしこい小さな生き物。" },
   spider = { name = "蜘蛛", description = "自分の巣には決して捕まらない八本脚の織り手。" },
})

QUARN.i18n.add_data_text("core.chara", {
   sellsword = { name = "傭兵" },
   fuse_runner = { name = "導火線走り" },
   siege_brute = { name = "攻城の巨漢" },
   powder_captain = { name = "火薬隊長" },
})
