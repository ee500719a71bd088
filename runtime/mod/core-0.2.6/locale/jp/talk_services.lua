-- 会話の選択肢の用事: 店とトレーナー。

QUARN.i18n.add {
   talk = {
      npc = {
         common = {
            thanks = "ありがとう。",
            you_kidding = "冗談はよしてくれ。",
         },
         shop = {
            invest = {
               ask = "この店に投資するには{$1}ゴールド必要だ。店が大きくなるぞ。",
               choices = { invest = "投資する", reject = "やめておく" },
            },
            attack = {
               dialog = "品物が欲しいなら、力ずくで奪ってみろ。",
               choices = { attack = "戦う", go_back = "冗談だ" },
            },
            ammo = {
               no_ammo = "装填の必要な矢弾は持っていないようだ。",
               cost = "矢弾を全部装填するには{$1}ゴールドかかる。",
               choices = { pay = "装填してくれ", go_back = "やめておく" },
            },
         },
         trainer = {
            leave = "訓練したくなったら、また来るといい。",
            cost = {
               training = "{$1}の訓練には{$2}枚のプラチナ硬貨が必要だ。",
               learning = "{$1}の習得には{$2}枚のプラチナ硬貨が必要だ。",
            },
            choices = {
               train = { accept = "訓練する" },
               learn = { accept = "習得する" },
               go_back = "やめておく",
            },
            finish = {
               training = "よくやった。これで伸びしろが増えたはずだ。",
               learning = "これで覚えたはずだ。よく練習するといい。",
            },
         },
      },
   },
}

QUARN.i18n.add {
   ui = { no_gold = "お金が足りない。" },
   talk = {
      npc = {
         innkeeper = {
            eat = {
               not_hungry = "腹は減っていないようだね。",
               here_you_are = "はい、どうぞ。ゆっくり食べていってくれ。",
               results = "たっぷり食べて満腹になった。",
            },
            go_to_shelter = "ひどい天気だ。シェルターへ案内しよう。",
         },
         wizard = {
            identify = {
               already = "持ち物はもう全部わかっているようだ。",
               count = "{$2}個のアイテムを調べ、{$1}個が完全にわかった。",
               finished = "これで何かわかっただろう。",
               need_investigate = "ここまでしかわからない。もっと詳しく調べる必要がある。",
            },
            ["return"] = "目を閉じて。すぐに別の場所にいるだろう。",
         },
         healer = { restore_attributes = "これで力が戻ったはずだ。" },
         informer = {
            show_adventurers = "知っている冒険者はこれで全部だ。",
            investigate_ally = {
               cost = "仲間を調べるには10000ゴールドかかる。",
               choices = { pay = "払う", go_back = "やめておく" },
            },
         },
         bartender = {
            call_ally = {
               no_need = "そいつは元気にしているよ。呼ぶ必要はない。",
               cost = "連れ戻すには{$1}ゴールドかかる。",
               choices = { pay = "払う", go_back = "やめておく" },
               brings_back = "{name($2)}が戻ってきた。",
            },
         },
         sister = {
            buy_indulgence = {
               karma_is_not_low = "あなたの魂は、これが必要なほど汚れていません。",
               cost = "免罪符は{$1}ゴールドです。",
               choices = { buy = "買う", go_back = "やめておく" },
            },
         },
         caravan_master = {
            hire = {
               tset = "どこへ行きたい？",
               choices = { go_back = "やめておく" },
            },
         },
         common = {
            sex = {
               prompt = "まあ、いいけど？",
               start = "静かな場所へ行こうか。",
               response = "案内して",
               choices = { accept = "行こう", go_back = "やめておく" },
            },
         },
         prostitute = { buy = "一晩{$1}ゴールドよ。" },
      },
   },
}

QUARN.i18n.add {
   common = { you_put_in_your_backpack = "{itemname($1)}をバックパックに入れた。" },
   talk = {
      npc = {
         quest_giver = {
            about = {
               during = "仕事の調子はどうだい？頼りにしているよ。",
               choices = { take = "引き受ける", leave = "やめておく" },
               too_many_unfinished = "終わっていない仕事が多すぎる。まずはそちらを片付けてくれ。",
               backpack_full = "バックパックが一杯だ。荷物を入れる場所を空けてくれ。",
               party_full = "仲間が多すぎて、これ以上は連れていけないようだ。",
               thanks = "ありがとう。待っているよ。",
               here_is_package = "これが荷物だ。大事に扱ってくれ。",
            },
            accept = {
               hunt = "よし。奴らのいる場所へ案内しよう。",
               harvest = "よし。畑はこっちだ。",
               party = "よし。客が待っている。",
            },
            finish = { escort = "着いた。無事に連れてきてくれてありがとう。" },
         },
      },
      unique = {
         ruvidu = {
            begin = {
               _0 = "落ち着いて。道端に倒れていたのを見つけたんだ。",
               _1 = "嵐に巻き込まれたんだな。あれで助かる者は少ない。",
               _2 = "しばらく休むといい。この洞窟は乾いているし、誰も来ない。",
               _3 = "近頃は道も物騒だ。気をつけるんだよ。",
               _4 = "{$1}というのか。では{$1}、世界が待っている。気をつけて行くんだよ。",
               regain_consciousness = "あなたは意識を取り戻した。",
               easter_egg = {
                  _0 = "聞こえた？外で何かが動いている。",
                  _1 = "ここにいて。様子を見てくる。",
                  _2 = "今の音は何？",
                  _3 = "片付いた。もう邪魔はされない。",
                  _4 = "血まみれじゃない。",
                  _5 = "僕の血じゃない。この話はよそう。",
                  _6 = "もう寝よう。明日はきっと良くなる。",
                  something_is_killed = "何かが殺された。",
                  ugh = "「ぐわっ！」",
                  was_dream = "夢だったようだ…",
               },
            },
            dialog = {
               welcome = {
                  _0 = "おかえり、{$1}。留守の間も火は絶やさずにおいたよ。",
                  _1 = "また戻ったのかい、{$1}。家は出かけた時のままだよ。",
                  _2 = "やあ、{$1}。少し休んでいくといい。道は逃げやしないよ。",
               },
               choices = {
                  home = "この家について教えて",
                  advice = "旅の助言はある？",
                  other = "ほかの話を…",
               },
               home = "君を見つけた時、ここは嵐をしのぐだけの乾いた洞窟だった。今は君の家だ。ここに置いた物は置いた場所にそのまま残るし、僕が見張っておくよ。",
               advice = {
                  _0 = "飢える前に食べて、倒れる前に眠るんだ。深い階層は疲れた者に容赦しない。",
                  _1 = "見つけた物は読んでみるといい。まだ知らない巻物が、いつか命を救うかもしれない。",
                  _2 = "帰る手立てはいつも持っておくんだよ。帰り道は、行く道より長いものだ。",
               },
            },
         },
      },
   },
}
