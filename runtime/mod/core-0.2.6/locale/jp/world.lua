-- 世界の文章: ワールドマップの旅、ダンジョンを動かす地殻変動、ランク、
-- 帰還、そして決まった場所。

QUARN.i18n.add {
   action = {
      move = {
         ["global"] = {
            diastrophism = "大地が遠くまで揺れた。どこかでダンジョンが崩れ、新たなダンジョンが口を開けた。",
            weather = {
               snow = {
                  sound = "*ざくっ* 深い雪をかき分けて進んだ。",
                  message = "雪の吹きだまりが腰まであり、なかなか進めない。",
                  eat = "空腹に耐えかね、雪をすくって口にした。",
               },
               heavy_rain = {
                  sound = "*ばしゃっ* ぬかるみに足を取られた。",
                  message = "雨が顔を打ち、方角がわからなくなった。",
               },
            },
         },
      },
   },
   misc = {
      finished_eating = "{name($1)}{wa($1)}{itemname($2, 1)}を食べ終えた。",
      dungeon_level = "層",
      ranking = {
         closer_to_next_rank = "次のランクに近づいた。",
         changed = "ランク変動({$1} {$2}位 → {$3}位) 「{$4}」になった。",
      },
      ["return"] = {
         forbidden = "今帰還すると依頼の約束を破ることになる。それでも行く？",
         no_location = "帰還できる場所がない。",
         where_do_you_want_to_go = "どこに帰還する？",
         air_becomes_charged = "周囲の空気が張りつめた。",
         lord_of_dungeon_might_disappear = "今去ると、このダンジョンの主はいなくなるかもしれない。",
      },
   },
   chara = {
      job = {
         wandering_vendor = "行商人の{$1}",
         dye_vendor = "染物屋の{$1}",
         souvenir_vendor = "土産物屋の{$1}",
         street_vendor = "屋台商人の{$1}",
         street_vendor2 = "夜店商人の{$1}",
         fanatic = "祭りの狂信者",
      },
   },
   map = {
      unique = {
         _2 = {
            name = "野外",
            plain_field = "野外",
            forest = "野外（森）",
            sea = "野外（海辺）",
            grassland = "野外（草原）",
            desert = "野外（砂漠）",
            snow_field = "野外（雪原）",
         },
         _3 = {
            name = "古き深淵",
            the_depth = "最深の広間",
         },
         _9 = { name = "空き地" },
         _10 = { name = "墓地" },
         _26 = { name = "沈んだ地下墓所" },
         _499 = { name = "試しの間" },
      },
      quest = {
         field = "収穫の畑",
         party_room = "宴会場",
      },
   },
}
