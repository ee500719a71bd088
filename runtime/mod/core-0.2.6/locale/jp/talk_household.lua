-- 家の訪問者と、会話の選択肢の用事: 仲間と家の者、闘技場、衛兵、メイド。

QUARN.i18n.add {
   ui = { platinum = "枚のプラチナ硬貨" },
   magic = {
      mount = {
         dismount = "{name($1)}から降りた。",
         no_place_to_get_off = "降りる場所がない。",
      },
   },
   talk = {
      visitor = {
         wanted_to_say_hi = "近くを通ったので、挨拶をしに来た。",
         receive = "{name($2)}から{itemname($1)}を受け取った。",
         choices = { yes = "はい", no = "いいえ" },
         beggar = {
            dialog = "哀れな者に、小銭を恵んではくれないか。",
            spare = "{name($2)}に金貨{$1}枚を恵んだ。",
            after = "ありがたい、あなたに祝福を！",
            cheap = "ちっ、けちめ。",
         },
         punk = {
            dialog = "退屈そうだな。今夜、相手をしてやろうか？",
            hump = "残念だな。損をしたぞ。",
         },
         mysterious_producer = {
            want_to_be_star = "舞台向きの顔をしている。スターにしてやろうか？",
            no_turning_back = "ではついて来い。もう後戻りはできないぞ。",
         },
         merchant = {
            dialog = "旅の商人が来た！品物を見ていかないか？",
            choices = { buy = "買いたい", sell = "売りたい", not_now = "今はいい" },
            regret = "残念だ。またの機会に。",
         },
         trainer = {
            no_more_this_month = "今月はもう訓練した。また来月来よう。",
            dialog = {
               member = "{$1}の仲間なら、{$2}枚のプラチナ硬貨で訓練してやろう。",
               nonmember = "{$1}枚のプラチナ硬貨で、才能を伸ばしてやろう。",
            },
            choices = { not_today = "今日はいい", improve = "{$1}を伸ばす" },
            potential_expands = "{name($1)}の{$2}の潜在能力が広がった。",
            after = "これからも鍛錬を怠るな。",
            regret = "そうか。では失礼する。",
         },
         adventurer = {
            new_year = {
               happy_new_year = "明けましておめでとう！",
               gift = "新年の贈り物を持ってきた。",
               throws = "{name($1)}{wa($1)}{itemname($2)}を手渡した。",
            },
            hate = {
               dialog = "お前にはもううんざりだ！",
               text = "{name($1)}{wa($1)}激怒している。",
               throws = "{name($1)}{wa($1)}火炎瓶を投げつけた！",
            },
            like = {
               dialog = "あなたは本当の友だ。これを受け取ってくれ。",
               wonder_if = "何が入っているのだろう。",
            },
            train = {
               choices = { pass = "遠慮する", train = "訓練を頼む", learn = "教えてくれ" },
               train = {
                  dialog = "{$2}で{$1}を訓練してやれるが、どうだ？",
                  after = "これで覚えが早くなるはずだ。",
               },
               learn = {
                  dialog = "{$2}で{$1}を教えてやれるが、どうだ？",
                  after = "これでお前も使えるようになった。",
               },
               pass = "では、またの機会に。",
            },
            friendship = { dialog = "友情の印に、これを受け取ってくれ。" },
            souvenir = {
               dialog = "旅の土産を持ってきた。",
               receive = "{itemname($1)}を受け取った。",
               inventory_is_full = "荷物がいっぱいだ。",
            },
            materials = {
               dialog = "道で拾ったものだ。持っていってくれ。",
               receive = "{name($1)}{wa($1)}素材の袋を手渡した。",
            },
            favorite_skill = { dialog = "やっぱり{$1}が一番だな。" },
            favorite_stat = { dialog = "最近は{$1}を鍛えているんだ。" },
            conversation = {
               dialog = "{name($1)}、旅の調子はどうだい？",
               hold = "{name($1)}としばらく話し込んだ。",
            },
            drink = {
               dialog = "一緒に飲もう！",
               cheers = "{name($1)}{wa($1)}グラスを掲げた。乾杯！",
            },
         },
      },
      npc = {
         common = { hand_over = "{itemname($1)}を手渡した。" },
         ally = {
            wait_at_town = "わかった。この町で待っている。",
            abandon = {
               prompt = "本当に置いていくのか？",
               choices = { yes = "さらばだ", no = "いや、一緒にいてくれ" },
               you_abandoned = "{name($1)}と別れた。",
            },
            marriage = {
               refuses = "ごめんなさい、そういう気持ちにはなれない。",
               accepts = "はい！喜んで！",
            },
            silence = {
               start = "これからは黙っていよう。",
               stop = "やっと話せる。",
            },
         },
         adventurer = {
            hire = {
               cost = "金貨{$1}枚で七日間護衛してやろう。",
               choices = { pay = "払おう", go_back = "やめておく" },
               you_hired = "{name($1)}を雇った。",
            },
            join = {
               too_weak = "お前は弱すぎて、一緒には旅できない。",
               not_known = "まだお前のことをよく知らない。",
               accept = "いいだろう。仲間になろう。",
               party_full = "仲間はもういっぱいのようだ。",
            },
         },
         slave_trader = {
            buy = {
               cost = "{$1}を金貨{$2}枚でどうだ。安いぞ。",
               choices = { pay = "買おう", go_back = "やめておく" },
               you_buy = "{$1}を買い取った。",
            },
            sell = {
               price = "そいつなら金貨{$1}枚で引き取ろう。",
               choices = { deal = "売ろう", go_back = "やめておく" },
               you_sell_off = "{$1}を売り払った。",
            },
         },
         servant = {
            fire = {
               prompt = "出て行けというのですか？",
               choices = { yes = "そうだ", no = "いや、残ってくれ" },
               you_dismiss = "{name($1)}に暇を出した。",
            },
         },
         movaro = {
            sell_peviras_mom = {
               prompt = "あの女にはまだ大金の価値がある。売る気はないか？",
               choices = { sell = "売る", go_back = "断る" },
               you_sell = "金貨の袋と引き換えに女を売り渡した。",
            },
         },
         arena_master = {
            streak = "ここでの連勝数は{$1}だ。",
            enter = {
               game_is_over = "今日の試合は終わった。明日また来い。",
               target = "今日の相手は{name($1)}だ。戦うか？",
               target_group = "{$1}匹の魔物と同時に戦ってもらう。戦うか？",
               choices = { enter = "出場する", leave = "今日はやめる" },
               cancel = "準備ができたらまた来い。",
            },
         },
         pet_arena_master = {
            register = {
               target = "レベル{$1}の魔物一匹と戦わせる。準備はいいか？",
               target_group = "ペット{$1}匹で、レベル{$2}の魔物と戦わせる。準備はいいか？",
               choices = { enter = "登録する", leave = "今日はやめる" },
            },
         },
         guard = {
            lost = {
               dialog = "おお、届けてくれたのか！正直な人だ。",
               response = "当然のことだ",
               found_often = {
                  dialog = {
                     _0 = "ずいぶんたくさん落とし物を拾うのだな。",
                     _1 = "妙だ…まさか自分で盗ったのではあるまいな？",
                  },
                  response = "とんでもない！",
               },
               empty = {
                  dialog = "空っぽじゃないか！中身はどうした？",
                  response = "知らない",
               },
            },
            where_is = {
               direction = { north = "北", south = "南", east = "東", west = "西" },
               very_close = "{name($2)}ならすぐそこ、{$1}の方だ。",
               close = "{name($2)}なら少し{$1}の方にいる。",
               moderate = "{name($2)}ならやや離れた{$1}の方だ。",
               far = "{name($2)}なら遠く{$1}の方だ。",
               very_far = "{name($2)}ならずっと遠く、{$1}の方だ。",
               dead = "残念だが、その者は死んでいる。",
            },
         },
         maid = {
            think_of_house_name = {
               suffixes = "{$1}邸",
               come_up_with = "お家の名前は「{$1}」はいかがでしょう？",
            },
            do_not_meet = "かしこまりました。お客様にはお帰りいただきます。",
         },
      },
   },
}
