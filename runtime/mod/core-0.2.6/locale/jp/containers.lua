-- 箱、錠前、種まき、ガシャ機械と、それらが扱う品の日本語テキスト。

QUARN.i18n.add {
   item = {
      info = {
         gilded_chest = { name = "金張りの宝箱" },
         iron_bound_chest = { name = "鉄枠の箱" },
         strongbox = { name = "金庫" },
         travelling_case = { name = "旅行鞄" },
         purse = { name = "財布" },
         humming_chest = { name = "唸る箱" },
         coin_chest = { name = "硬貨の箱" },
         new_year_gift = { name = "新年の贈り物" },
         delivery_chest = { name = "納品箱" },
         tax_box = { name = "納税箱" },
         cool_box = { name = "保冷箱" },
         lockpick = { name = "ロックピック" },
         skeleton_key = { name = "万能鍵" },
         sandbag = { name = "サンドバッグ" },
         shackle = { name = "足枷" },
         vegetable_seed = { name = "野菜の種" },
         fruit_seed = { name = "果物の種" },
         herb_seed = { name = "ハーブの種" },
         unknown_seed = { name = "奇妙な種" },
         artifact_seed = { name = "秘宝の種" },
         gem_seed = { name = "宝石の種" },
         magical_seed = { name = "魔法の種" },
      },
   },
   action = {
      open = {
         new_year_gift = {
            something_jumps_out = "贈り物から何かが飛び出した！",
            cursed_letter = "中には呪いの言葉を連ねた手紙が入っていた。",
            trap = "贈り物は罠だった！炎が吹き出した。",
            something_inside = "中には良い物が入っていた。",
            younger_sister = "妹を名乗る少女が贈り物から飛び出した！",
            ring = "*りんりん* 新年の客がやって来た。",
            wonderful = "なんと素晴らしい贈り物だ！",
         },
      },
      plant = {
         cannot_plant_it_here = "ここでは何も育たない。",
         on_field = "耕された土に{itemname($1, 1)}を植えた。",
         execute = "{itemname($1, 1)}を植えた。",
      },
      gatcha = {
         prompt = "{$1}を機械に入れる？",
         do_not_have = "{$1}を持っていない。",
      },
   },
}
