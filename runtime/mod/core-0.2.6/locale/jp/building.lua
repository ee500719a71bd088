-- 日本語: 家と建物、権利書、ハウスボード、家の格付け、使用人の雇用、仲間と
-- 使用人の一覧。

QUARN.i18n.add {
   building = {
      can_only_use_in_world_map = "それはワールドマップでしか使えない。",
      cannot_build_it_here = "ここには建てられない。",
      cannot_build_anymore = "これ以上建物を建てる余地がない。",
      really_build_it_here = "本当にここに建てる？",
      built_new_house = "新しい家を建てた！",
      built_new = "{$1}を建てた！",
      not_enough_money = "お金が足りない。",
      names = {
         _344 = "家",
         _521 = "博物館",
         _522 = "店",
         _542 = "畑",
         _543 = "倉庫",
         _572 = "牧場",
         _712 = "地下室",
      },
      guests = {
         armory = "武具屋の{$1}",
         general_store = "雑貨屋の{$1}",
         magic_store = "魔法店の{$1}",
         goods_store = "何でも屋の{$1}",
         blackmarket = "闇商人の{$1}",
      },
      house_board = {
         -- Under the tile palette of the home map editor.
         only_use_in_home = "自分の建物の中でしか使えない。",
         item_count = "{$1}には{$2}個のアイテムと{$3}個の家具がある（最大{$4}個）。",
         what_do = "何をする？",
         choices = {
            assign_a_shopkeeper = "店番を任命する",
            extend = "店を拡張(金貨{$1}枚)",
            assign_a_breeder = "ブリーダーを任命する",
            design = "模様替え",
            home_rank = "家の格付け",
            allies_in_your_home = "滞在中の仲間",
            recruit_a_servant = "使用人を募集する",
            move_a_stayer = "住人を移動する",
         },
      },
      shop = {
         no_assigned_shopkeeper = "まだ店番を任命していない。",
         current_shopkeeper = "現在の店番は{name($1)}だ。",
         extend = "店に{$1}個のアイテムを置けるようになった。",
      },
      ranch = {
         no_assigned_breeder = "まだブリーダーを任命していない。",
         current_breeder = "現在のブリーダーは{name($1)}だ。",
      },
      home = {
         staying = {
            count = "住んでいる使用人: {$1} / {$2}",
            add = {
               ally = "{name($1)}{wa($1)}家に滞在することになった。",
               worker = "{name($1)}がここを任された。",
            },
            remove = {
               ally = "{name($1)}{wa($1)}もう家に滞在しない。",
               worker = "{name($1)}{wa($1)}任を解かれた。",
            },
         },
         move = {
            who = "誰を移動させる？",
            dont_touch_me = "{name($1)}「触るな！」",
            where = "{name($1)}をどこに移動させる？",
            invalid = "そこには置けない。",
            is_moved = "{name($1)}を移動させた。",
         },
         hire = {
            too_many_guests = "家はこれ以上使用人を置けないほど混んでいる。",
            who = "誰を雇う？",
            you_hire = "{name($1)}を雇った。",
         },
         rank = {
            change = "家具{$1}点、家宝{$2}点: 家の格付けは{$4}位(以前は{$3}位)。({$6}: {$5})",
            title = "家の評価",
            enter_key = "",
            value = "評価",
            heirloom_rank = "家宝ランク",
            type = {
               base = "基本",
               deco = "家具",
               heir = "家宝",
               total = "総合",
            },
            star = "★",
            place = "{$1}位",
         },
         design = {
            help = "左クリックでタイルを置き、右クリックでタイルを拾う。Enterでタイル一覧、zで元に戻す、xでやり直す、Escで終了。Ctrlを押しながらで範囲を塗る。",
         },
      },
   },
   ui = {
      npc_list = {
         title = "人物一覧",
         name = "名前",
         info = "情報",
         wage = "給料",
         init_cost = "契約金(給料)",
         age_counter = " ({$1}歳)",
         gold_counter = "金貨{$1}枚",
      },
      ally_list = {
         name = "名前",
         status = "状態",
         proceed = "決定",
         dead = "(死亡)",
         alive = "(生存)",
         waiting = "(待機)",
         call = {
            prompt = "誰を呼び戻す？",
            title = "仲間一覧",
            waiting = "(待機)",
         },
         sell = {
            prompt = "誰を売る？",
            title = "仲間を売る",
            value = "値段",
         },
         pet_arena = {
            prompt = "出場者を選ぶ",
            title = "ペットアリーナ",
            ["in"] = " (出場)",
            need_at_least_one = "最低一人は出場させなければならない。",
            is_dead = "{name($1)}{wa($1)}死んでいる。",
            too_many = "出場者が多すぎる。",
         },
         shop = {
            prompt = "誰に店を任せる？",
            title = "店番",
            chr_negotiation = "風格 / 交渉",
         },
         ranch = {
            prompt = "誰に牧場を任せる？",
            title = "ブリーダー",
            breed_power = "繁殖力",
         },
         stayer = {
            prompt = "誰を家に滞在させる？",
            title = "滞在者",
         },
         gene_engineer = {
            prompt = "仲間を選ぶ。",
            title = "仲間",
            body_skill = "部位 / 技能",
            none = "なし",
            skill_too_low = "技能が足りない。",
         },
      },
   },
   map = {
      unique = {
         _31 = { name = "牧場", desc = "あなたの牧場がある。" },
         _39 = { name = "地下室", desc = "あなたの地下室への入り口がある。" },
         _101 = { name = "博物館", desc = "あなたの博物館がある。" },
         _102 = { name = "店", desc = "あなたの店がある。" },
         _103 = { name = "畑", desc = "あなたの畑がある。" },
         _104 = { name = "倉庫", desc = "あなたの倉庫がある。" },
      },
   },
   action = {
      use = {
         house_board = {
            cannot_use_it_here = "自分の建物の中でしか使えない。",
         },
      },
   },
   item = {
      info = {
         deed_of_a_house = { name = "権利書" },
         deed_of_a_museum = { name = "博物館の権利書" },
         deed_of_a_store = { name = "店の権利書" },
         deed_of_a_farm = { name = "畑の権利書" },
         deed_of_a_storehouse = { name = "倉庫の権利書" },
         deed_of_a_ranch = { name = "牧場の権利書" },
         deed_of_a_cellar = { name = "地下室の権利書" },
         house_board = { name = "ハウスボード" },
         notice_board = { name = "掲示板" },
      },
   },
}

QUARN.i18n.add_data_text("core.map", {
   ranch = { name = "牧場" },
   cellar = { name = "地下室" },
   museum = { name = "博物館" },
   shop = { name = "店" },
   farm = { name = "畑" },
   storage_house = { name = "倉庫" },
})
