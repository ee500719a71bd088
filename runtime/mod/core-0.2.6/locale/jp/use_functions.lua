-- 人に向ける道具、地図に仕掛ける道具、仲間を合成する機械の使い方と、妊娠、
-- 愛の奇跡、呪われた装備の日本語テキスト。

QUARN.i18n.add {
   action = {
      use = {
         stethoscope = {
            prompt = "誰の心音を聴く？",
            self = "あなたの心臓は規則正しく脈打っている。",
            other = {
               start = {
                  text = "{name($1)}の心音を聴いた。{name($1)}の体調を見守ることにした。",
                  female = {
                     text = "冷たい聴診器が胸に触れ、{name($1)}{wa($1)}頬を赤らめた。",
                     dialog = "「優しくしてね…」",
                  },
               },
               stop = "{name($1)}の体調を見守るのをやめた。",
            },
         },
         shelter = {
            during_quest = "依頼はまだ終わっていない。それでもシェルターに避難する？",
            only_in_world_map = "シェルターは野外でしか組み立てられない。",
            cannot_build_it_here = "ここにはシェルターを組み立てる場所がない。",
         },
         rune = {
            use = "ルーンは輝き、塵となって崩れた。",
            only_in_town = "ルーンは光らない。町の中でしか働かないようだ。",
         },
         dresser = { prompt = "誰を鏡台の前に座らせる？" },
         leash = {
            prompt = "誰に紐をつける？",
            self = "自分の首に紐を巻いた。面白い冗談だ。",
            other = {
               start = {
                  text = "{name($1)}に紐をつけた。",
                  resists = "{name($1)}{wa($1)}紐を引きちぎった。",
               },
               stop = {
                  text = "{name($1)}の紐を外した。",
                  dialog = "「やっと自由だ」",
               },
            },
         },
         mine = {
            cannot_use_here = "ここには地雷を埋められない。",
            cannot_place_here = "ここには既に何かがある。",
            you_set_up = "地雷を埋め、そっと後ずさった。",
         },
         statue = {
            vozev = {
               during_etherwind = "「エーテルの風は私にも鎮められぬ」",
               normal = "「空よ、汝の望むままに」",
            },
         },
         nuke = {
            cannot_place_here = "ここには吹き飛ばすものなど何もない。",
            not_quest_goal = "ここは爆破を頼まれた場所ではない。それでも仕掛ける？",
            set_up = "爆弾を起動した。逃げろ！",
         },
         secret_treasure = { use = "秘められた力があなたの中で目覚めた。" },
         gem_stone = {
            vavazera = {
               no_plant = "宝石は光ったが、ここには植物がない。",
               already_grown = "ここの植物はもう育ちきっている。",
               revives = "枯れた植物が息を吹き返した！",
               grows = "植物が目の前で育った！",
            },
         },
         gene_machine = {
            choose_original = "遺伝子を受け継ぐ仲間を選んで。",
            choose_subject = "合成される仲間を選んで。",
            precious_ally = "{name($1)}{wa($1)}あなたにとって大切すぎる。",
            prompt = "{name($1)}{wa($1)}永遠に失われ、{name($2)}に合成される。続ける？",
            has_inherited = "{name($1)}{wa($1)}{name($2)}の遺伝子を受け継いだ！",
            gains = {
               body_part = "{name($1)}に新しい{$2}が生えた！",
               ability = "{name($1)}{wa($1)}{$2}を覚えた！",
               level = "{name($1)}{wa($1)}レベル{$2}になった！",
            },
         },
         monster_ball = {
            empty = "ボールは空だ。",
            party_is_full = "仲間の枠にもう空きがない。",
            use = "{itemname($1, 1)}を開けた。",
         },
         whistle = { use = "ピーーーーッ！" },
         secret_experience = {
            vavazera = {
               not_enough_exp = "文字が目の前で泳ぐ。まだ経験が足りないようだ。",
               use = {
                  dialog = "「これを取り、成長せよ」",
                  text = "フィートをもう一つ取得できるようになった。",
               },
            },
         },
         chair = {
            needs_place_on_ground = "座る前に椅子を床に置こう。",
            you_sit_on = "{itemname($1, 1)}に座った。",
            choices = {
               relax = "くつろぐ",
               my_chair = "自分の椅子にする",
               guest_chair = "客用の椅子にする",
               free_chair = "誰でも座れるようにする",
            },
            relax = "しばらくくつろいだ。",
            my_chair = "{itemname($1, 1)}はあなたの椅子になった。",
            guest_chair = "{itemname($1, 1)}は客用の椅子になった。",
            free_chair = "{itemname($1, 1)}には誰でも座れるようになった。",
         },
         sandbag = {
            cannot_use_here = "ここでは誰も吊るせない。",
            prompt = "誰をサンドバッグに吊るす？",
            not_weak_enough = "もっと弱らせないと吊るせない。",
            ally = "仲間にそんなことはできない。",
            already = "既にサンドバッグに吊るされている。",
            self = "自分をサンドバッグに吊るすことはできない。",
         },
         rope = { prompt = "本当に首を吊る？" },
      },
   },
   misc = {
      pregnant = {
         pukes_out = "{name($1)}{wa($1)}うごめく何かを吐き出した。",
         gets_pregnant = "{name($1)}{wa($1)}妊娠した。",
         pats_stomach = "{name($1)}{wa($1)}不安げにお腹をさすった。",
         something_is_wrong = "「お腹の中で何かが動いてる…」",
         something_breaks_out = "{name($1)}のお腹から何かが飛び出した！",
      },
      love_miracle = { uh = "「うっ…！」" },
      curse = {
         blood_sucked = "何かが{name($1)}の血を吸った。",
         experience_reduced = "{name($1)}の経験が抜け落ちていく。",
         creature_summoned = "どこからともなく魔物が現れた！",
      },
   },
   chara = {
      job = {
         alien = {
            child = "の子",
            child_of = "{$1}の子",
            alien_kid = "エイリアンの子",
         },
      },
   },
}
