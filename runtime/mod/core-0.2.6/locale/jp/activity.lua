-- 行動の日本語テキスト：中断、食事、睡眠、短い作業。

QUARN.i18n.add {
   ui = {
      action = {
         _0 = "何もしないこと", _1 = "食事", _2 = "読書", _3 = "旅", _4 = "休憩",
         _5 = "採掘", _6 = "演奏", _7 = "釣り", _8 = "採取", _9 = "穴掘り",
         _10 = "作業", _11 = "情事", _12 = "調合",
      },
   },
   action = {
      someone_else_is_using = "それは他の誰かが使っている。",
      eat = { snatches = "{name($1)}{wa($1)}{name($2)}から食べ物を奪い取った。" },
   },
   food = {
      passed_rotten = "「うっ、腐ってる！」",
      mochi = {
         chokes = "{name($1)}{wa($1)}餅を喉に詰まらせた！",
         dialog = "「むぐぐ…！」",
      },
   },
   activity = {
      cancel = {
         prompt = "{$1}を中断する？",
         normal = "{name($1)}{wa($1)}{$2}を中断した。",
         item = "{name($1)}の手元から作業の品がなくなった。",
      },
      eat = {
         start = {
            normal = "{name($1)}{wa($1)}{itemname($2, 1)}を食べ始めた。",
            in_secret = "{name($1)}{wa($1)}こっそり{itemname($2, 1)}を食べ始めた。",
            mammoth = "大きい！食べきるには時間がかかりそうだ。",
         },
         finish = "{name($1)}{wa($1)}{itemname($2, 1)}を食べ終えた。",
      },
      sleep = {
         start = {
            other = "あなたは横になった。",
            global = "あなたは安全そうな場所を探して横になった。",
         },
         finish = "あなたは眠りに落ちた。",
         but_you_cannot = "ここでは眠れない。",
         slept_for = "{$1}時間眠った。すっきりした。",
         wake_up = {
            good = "よく眠れた。潜在能力が伸びた。(x{$1})",
            so_so = "眠れたが、あまり深くは眠れなかった。",
         },
         new_gene = {
            title = "新しい遺伝子",
            text = "{name($1)}{wa($1)}あなたに遺伝子を残した。",
            choices = { _0 = "すばらしい" },
         },
      },
      construct = {
         start = "{itemname($1, 1)}の組み立てを始めた。",
         finish = "{itemname($1, 1)}を組み立て終えた。",
      },
      study = {
         start = {
            bored = "今は勉強する気になれない。",
            studying = "{$1}の勉強を始めた。",
            training = "能力の訓練を始めた。",
            weather_is_bad = "外は荒れ模様だ。家にこもって勉強するにはちょうどいい。",
         },
         finish = {
            studying = "{$1}の勉強を切り上げた。",
            training = "能力の訓練を終えた。",
         },
      },
      pull_hatch = {
         start = "{itemname($1, 1)}を引っ張った。",
         finish = "{itemname($1, 1)}が開き、あなたは下へ降りた。",
      },
      dig = "{itemname($1, 1)}の収穫を始めた。",
      harvest = {
         sound = "*ザクッ*",
         -- 重さは文の中に：「黄金小麦を収穫した（0.4s）。」
         finish = "{itemname($1, 1)}を収穫した（{$2}）。",
      },
   },
}
