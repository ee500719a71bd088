-- 能力の型を持たない魔法と特殊行動の文章: 呪い、回復、感知、地形、帰還、
-- 持ち物、支配、怪物の特殊行動。

QUARN.i18n.add {
   magic = {
      common = {
         cursed = "{name($1)}の上に不吉な音が響いた。",
         resists = "{name($1)}{wa($1)}魔法をはねのけた。",
         it_is_cursed = "これは呪われている！",
      },
      uncurse = {
         apply = "{name($1)}の周りに清めの光が集まった。",
         blessed = "{name($1)}に聖なる光が降り注いだ。",
         equipment = "{name($1)}の装備品の呪いが消えた。",
         item = "{name($1)}の持ち物の呪いが消えた。",
         resist = "いくつかの呪いは消えなかった。",
      },
      curse = {
         spell = "{name($1)}{wa($1)}{name($2)}を指差して呪いの言葉をつぶやいた。",
         apply = "{name($1)}の{$2}に呪いがかかった。",
         no_effect = "かすかな祈りが呪いを退けた。",
      },
      restore = {
         body = {
            apply = "{name($1)}の体に力が戻った。",
            blessed = "{name($1)}の体はかつてないほど調子がいい。",
            cursed = "{name($1)}の体が衰えた。",
         },
         mind = {
            apply = "{name($1)}の心に明晰さが戻った。",
            blessed = "{name($1)}の心はかつてないほど冴えている。",
            cursed = "{name($1)}の心が鈍った。",
         },
      },
      harvest_mana = "{name($1)}の内からマナが湧き上がった。",
      absorb_magic = "{name($1)}{wa($1)}周囲の魔力を吸い込んだ。",
      oracle = {
         cursed = "ささやき声が聞こえ、やがて途絶えた。",
         no_artifacts = "前に尋ねてから、新たな神器は作られていない。",
      },
      sense = {
         cursed = "この場所の記憶がぼやけた。",
         magic_mapping = "{name($1)}の頭に周囲の地形が浮かんだ。",
         sense_object = "{name($1)}{wa($1)}周囲に落ちている物を感じ取った。",
      },
      mirror = "自分の姿をじっと見つめた。",
      map_effect = {
         web = "粘つく糸が広がった。",
         fog = "濃い霧が立ち込めた。",
         acid = "地面に酸が飛び散った。",
         fire = "炎が燃え上がった。",
         ether_mist = "きらめくエーテルの霧が立ち上った。",
      },
      create = {
         wall = "地面から壁がせり上がった。",
         door = {
            apply = "扉が現れた。",
            resist = "この壁は開こうとしない。",
         },
      },
      meteor = "空から隕石が降り注いだ！",
      gravity = "{name($1)}{wa($1)}地面に押し付けられた。",
      drop_mine = "{name($1)}{wa($1)}地雷を埋めた。",
      ["return"] = {
         cancel = "帰路への引力が消えた。",
      },
      four_dimensional_pocket = "別の空間へ通じるポケットが開いた。",
      wizards_harvest = "{itemname($1)}が空から降ってきた！",
      draw_charge = "{itemname($1, 1)}から魔力を引き出した（{$2}増加、蓄え{$3}）。",
      domination = {
         does_not_work_in_area = "この場所では支配の魔法は効かない。",
         cannot_be_charmed = "{name($1)}を支配することはできない。",
      },
      change = {
         apply = "{name($1)}{wa($1)}別の姿へとねじれた。",
         cannot_be_changed = "{name($1)}の姿は変えられない。",
      },
      mutation = {
         spell = "{name($1)}{wa($1)}妖しく光る目で{name($2)}を見つめた。",
         resist = "体が変化に抵抗した。",
         apply = "体が変化した。",
      },
      vanish = "{name($1)}{wa($1)}跡形もなく消え去った。",
      pregnant = "{name($1)}{wa($1)}{name($2)}の体に何かを植え付けた。",
      resurrection = {
         cursed = "死者たちが地面から起き上がった！",
         apply = "{$1}が生き返った！",
         dialog = "「呼び戻してくれてありがとう」",
         fail = "{name($1)}の祈りは届かなかった。",
      },
      swarm = "群がれ！",
      eye_of_ether = "{name($1)}に見つめられた。エーテルの光が体に染み込んでくる。",
      insanity = "{name($1)}{wa($1)}狂気の眼差しで{name($2)}を見据えた。",
      insult = {
         apply = "{name($1)}{wa($1)}{name($2)}を罵った。",
         man = "「泥の塊め！」",
         woman = "「地べたを這いずる姿がお似合いね！」",
      },
      gaze = "{name($1)}{wa($1)}{name($2)}を見つめた。",
      scavenge = {
         apply = "{name($1)}{wa($1)}{name($2)}の荷物をあさった。",
         eats = "{name($1)}{wa($1)}{itemname($2, 1)}をむさぼり食った！",
         rotten = "{name($1)}{wa($1)}{itemname($2, 1)}の匂いを嗅いでそっぽを向いた。",
      },
      cheer = {
         apply = "{name($1)}{wa($1)}勇ましい声を上げた。",
         is_excited = "{name($1)}{wa($1)}奮い立った！",
      },
      mewmewmew = "ニャニャニャニャ！",
      vorpal = {
         sound = "*シャキーン*",
         ally = "{name($1)}{wa($1)}一太刀で{name($2)}を斬り伏せた。",
         other = "{name($1)}{wa($1)}一太刀で斬り伏せた",
      },
   },
}
