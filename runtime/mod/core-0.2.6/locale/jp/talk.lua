-- 会話の日本語テキスト：会話の窓、短い返事、NPCとの会話の選択肢。

QUARN.i18n.add {
   ui = {
      more = "(続く)",
      bye = "さようなら",
      gold = "枚の金貨",
      sex2 = { _0 = "兄", _1 = "姉" },
      impression = {
         _0 = "天敵", _1 = "嫌い", _2 = "うざい", _3 = "普通", _4 = "好意的",
         _5 = "友達", _6 = "親友", _7 = "魂の友", _8 = "*恋人*",
      },
      mark = { _0 = "。", _1 = "？", _2 = "！", _3 = "" },
   },
   talk = {
      will_not_listen = "{name($1)}{wa($1)}耳を貸さない。",
      is_sleeping = "{name($1)}{wa($1)}ぐっすり眠っている。",
      is_busy = "{name($1)}{wa($1)}手が離せないようだ。",
      ignores_you = "{name($1)}{wa($1)}それ以上何も言わなかった。",
      tag = { ref = "{$1}人のお客" },
      window = {
         of = "{$2}{$1}",
         sex = "({$1})",
         fame = "名声 {$1}",
         shop_rank = "店の規模 {$1}",
         impress = "友好",
         attract = "興味",
      },
      npc = {
         common = {
            choices = {
               talk = "話がしたい",
               trade = "交換しないか",
               sex = "いいことしない？",
            },
         },
         shop = {
            choices = {
               buy = "買いたい",
               sell = "売りたい",
               attack = "品物をよこせ！",
               invest = "店に投資したい",
               ammo = "矢弾を補充してほしい",
            },
            criminal = {
               buy = "犯罪者に売る物はない。",
               sell = "犯罪者からは買わない。",
            },
         },
         bartender = { choices = { call_ally = "仲間を呼んでほしい" } },
         slave_trader = { choices = { buy = "奴隷を買いたい", sell = "誰かを売りたい" } },
         horse_keeper = { choices = { buy = "馬がほしい" } },
         ally = {
            choices = {
               wait_at_town = "この町で待っていてくれ",
               ask_for_marriage = "結婚してくれないか",
               make_gene = "遺伝子を残そう",
               silence = { start = "しばらく黙っていてくれ", stop = "話してもいいよ" },
               abandon = "ここでお別れだ",
            },
         },
         innkeeper = { choices = { eat = "食事がしたい", go_to_shelter = "避難所に連れて行ってくれ" } },
         wizard = {
            choices = {
               identify = "鑑定してほしい",
               identify_all = "全部鑑定してほしい",
               investigate = "詳しく調べてほしい",
               ["return"] = "家に帰してほしい",
            },
         },
         trainer = { choices = { train = { ask = "技能を鍛えたい" }, learn = { ask = "新しい技能を習いたい" } } },
         informer = {
            choices = {
               show_adventurers = "冒険者のことを教えてくれ",
               investigate_ally = "仲間のことを調べてくれ",
            },
         },
         healer = { choices = { restore_attributes = "能力を元に戻してほしい" } },
         adventurer = { choices = { hire = "雇いたい", join = "仲間になってくれ" } },
         arena_master = {
            choices = {
               enter_duel = "決闘に出る",
               enter_rumble = "乱戦に出る",
               score = "成績を見せてくれ",
            },
         },
         pet_arena_master = {
            choices = { register_duel = "ペットを決闘に出す", register_team = "チームを出す" },
         },
         maid = {
            choices = {
               meet_guest = "お客を通してくれ",
               do_not_meet = "お客には帰ってもらってくれ",
               think_of_house_name = "家の名前を考えてくれ",
            },
         },
         sister = { choices = { buy_indulgence = "免罪符がほしい" } },
         guard = {
            choices = {
               where_is = "{name($1)}{wa($1)}どこにいる？",
               lost_wallet = "落とし物の財布を拾った",
               lost_suitcase = "落とし物の鞄を拾った",
            },
         },
         spell_writer = { choices = { reserve = "魔法書を予約したい" } },
         prostitute = { choices = { buy = "一晩いくら？" } },
         caravan_master = { choices = { hire = "隊商を頼みたい" } },
         quest_giver = {
            choices = {
               about_the_work = "依頼について",
               here_is_item = "{itemname($1)}を持ってきた",
               here_is_delivery = "届け物だ",
            },
         },
         servant = { choices = { fire = "暇を出す" } },
         movaro = { choices = { sell_peviras_mom = "彼女を売ろう" } },
      },
   },
}
