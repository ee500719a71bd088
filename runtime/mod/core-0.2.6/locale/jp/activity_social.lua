-- 盗み、性行為、演奏の文。

QUARN.i18n.add {
   activity = {
      iron_maiden = "突然、鉄の処女の扉が閉まった！",
      guillotine = "突然、ギロチンの刃が落ちてきた！",
      steal = {
         start = "{itemname($1)}に手を伸ばした。",
         notice = {
            in_fov = "{name($1)}{wa($1)}気づいた。",
            out_of_fov = "{name($1)}{wa($1)}物音を聞いた。",
            dialog = {
               guard = "「泥棒め！そこを動くな！」",
               other = "「おい、何をしている！」",
            },
            you_are_found = "盗みが見つかった。",
         },
         target_is_dead = "持ち主は死んでいる。",
         cannot_be_stolen = "それは盗めない。",
         you_lose_the_target = "持ち主を見失った。",
         it_is_too_heavy = "重すぎて持ち去れない。",
         abort = "盗みをあきらめた。",
         succeed = "{itemname($1)}を盗んだ。",
         guilt = "少し罪悪感を覚えた。",
      },
      sex = {
         take_clothes_off = "{name($1)}{wa($1)}服を脱ぎ始めた。",
         spare_life = "「あ、あなたみたいな{$1}となんて！」{name($2)}{wa($2)}逃げ出した。",
         dialog = "「あっ…」",
         after_dialog = "「素敵だったわ」{name($1)}{wa($1)}ささやいた。",
         take_all_i_have = "「持っているもの全部あげる」",
         gets_furious = "{name($1)}{wa($1)}激怒した。「これっぽっちか！」",
         take = "「お代よ」",
         format = "{$1}{$2}",
      },
      perform = {
         start = "{name($1)}{wa($1)}{itemname($2)}を演奏し始めた。",
         tough_crowd = "聴衆の中にはあなたの腕では満足しない者がいる。石を投げてくるかもしれない。",
         rocks_can_kill = "聴衆はあなたの腕では満足しない。演奏の間に投げられる石で生命力が最大{$1}削られ、今の{$2}では死ぬかもしれない。それでも演奏する？",
         sound = {
            random = "♪ポロン",
            cha = "♪ラララ",
         },
         gets_angry = "{name($1)}{wa($1)}騒音に腹を立てた。",
         dialog = {
            disinterest = "「つまらない」",
            angry = "「うるさい、やめろ！」",
            interest = "{name($1)}{wa($1)}{name($2)}に拍手を送った。",
         },
         throws_rock = "{name($1)}{wa($1)}石を投げた。",
         tip = "{name($1)}{wa($1)}おひねりで金貨{$2}枚を稼いだ。",
         quality = {
            _0 = "ひどい演奏だった。",
            _1 = "とても下手な演奏だった。",
            _2 = "下手な演奏だった。",
            _3 = "普通の演奏だった。",
            _4 = "まずまずの演奏だった。",
            _5 = "良い演奏だった。",
            _6 = "とても良い演奏だった。",
            _7 = "素晴らしい演奏だった。",
            _8 = "見事な演奏だった。",
            _9 = "神がかった演奏だった！",
         },
      },
   },
}

QUARN.i18n.add {
   magic = {
      perform = { do_not_know = "{name($1)}{wa($1)}楽器の演奏の仕方を知らない。" },
      steal = { in_quest = "今はそんなことをしている暇はない。" },
   },
}
