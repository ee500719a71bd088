-- クイックメニュー、ヘルプ、旅の手引きの日本語。

local i18n = QUARN.i18n

i18n.add {
   ui = {
      quick_menu = {
         info = "情報",
         action = "行動",
         etc = "その他",
         help = "ヘルプ",
         log = "ログ",
         chara = "能力",
         journal = "日誌",
         wear = "装備",
         rest = "休憩",
         spell = "魔法",
         skill = "技能",
         fire = "射撃",
         dig = "掘る",
         pray = "祈る",
         ammo = "弾薬",
         interact = "関わる",
         bash = "体当り",
      },
      manual = {
         title = "Quarn ゲーム内ヘルプ",
         topic = "項目",
         unreadable = "マニュアルを読めなかった。キーの一覧だけを表示する。",
         keys = {
            list = "キーの一覧",
            item = {
               title = "アイテム",
               get = "拾う",
               read = "読む",
               drop = "置く",
               zap = "振る",
               examine = "持ち物",
               tool = "使う",
               wear_wield = "装備",
               blend = "混ぜる",
               eat = "食べる",
               throw = "投げる",
               quaff = "飲む",
               ammo = "弾薬",
            },
            action = {
               title = "行動",
               search = "探す",
               target = "狙う",
               cast = "唱える",
               fire = "撃つ",
               interact = "関わる",
               apply = "技能",
               go_down = "降りる",
               bash = "体当り",
               go_up = "昇る",
               dig = "掘る",
               wait = "待つ",
               open = "開ける",
            },
            info = {
               title = "情報",
               chara = "能力",
               log = "ログ",
               journal = "日誌",
               material = "素材",
               help = "ヘルプ",
               feat = "特技",
            },
            other = {
               title = "その他",
               save = "保存して終了",
               close = "閉める",
               pray = "祈る",
               give = "渡す",
               offer = "捧げる",
               hide_interface = "画面の飾りを隠す",
               export_chara_sheet = "キャラクター記録を書き出す",
               console = "コンソール",
            },
         },
      },
      adventurers = {
         title = "冒険者",
         name_and_rank = "順位と名前",
         fame_lv = "名声(Lv)",
         location = "居場所",
         rank_counter = "位",
         unknown = "不明",
         hospital = "病院",
      },
      exhelp = {
         title = "- 旅の手引き -",
      },
   },
}

i18n.add {
   politics = {
      post = {
         _2 = "町長", _3 = "出納役", _4 = "衛兵長", _5 = "裁判官", _6 = "書記",
      },
   },
   ui = {
      menu = {
         town = { chart = "役職", economy = "経済", politics = "法律" },
      },
      town_chart = {
         title = "町の掲示板",
         no_economy = "ここには町の議会がない。",
         chart = "{$1}の議会",
         empty = "(空席)",
      },
      city_chart = {
         no_economy = "ここには町の帳簿がない。",
      },
      economy = {
         information = "町",
         finance = "財政",
         population = "人口",
         basic_tax = "基本税",
         excise_tax = "物品税",
         population_detail = "人口の内訳",
         finance_detail = "財政の内訳",
      },
      politics = {
         law = "法律",
         global = "全土",
         law_of = "{$1}の法",
         name = "国の法は{$1}に保管されている。",
         taxes = "物品税は{$1}%だ。",
         well_pollution = "井戸の汚染は{$1}だ。",
         lawless = "ここでは殺人が罰せられない。",
      },
   },
}
