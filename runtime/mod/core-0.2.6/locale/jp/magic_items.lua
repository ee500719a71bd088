-- 道具の効果の日本語の文: 習得と忘却、潜在能力、レベルと信仰、強化と鍛造、
-- 充填と錬金、相続権、仲間の手紙、脱出、宝の地図、料理と騎乗。

QUARN.i18n.add {
   magic = {
      gain_knowledge = {
         suddenly = "突然、",
         furthermore = "さらに、",
         gain = "{$1}の魔法の知識を得た。",
         lose = "{$1}の魔法の知識が頭から抜け落ちた。",
      },
      gain_skill = "{name($1)}{wa($1)}{$2}の技能を覚えた！",
      gain_skill_potential = {
         the = "",
         furthermore_the = "さらに、",
         increases = "{name($1)}の{$2}の技能の伸びがよくなった。",
         decreases = "{name($1)}の{$2}の技能の伸びが悪くなった。",
      },
      gain_potential = {
         blessed = "{name($1)}の全身に可能性がみなぎった。",
         increases = "{name($1)}の{$2}の伸びがよくなった。",
         decreases = "{name($1)}の{$2}の伸びが悪くなった。",
      },
      weaken_resistance = {
         nothing_happens = "身を守る力は揺るがなかった。",
      },
      troll_blood = {
         apply = "熱く苦い血が{name($1)}の体を駆け巡った。",
         blessed = "これからは体がより速く育つだろう。",
      },
      descent = "{name($1)}のレベルが下がった…",
      faith = {
         doubt = "祈りに冷たい疑いが忍び込んだ。",
         apply = "{$1}の眼差しを感じる。",
         blessed = "信仰の炎がかつてなく燃え上がった。",
      },
      cure_mutation = "体が元の形へと戻っていく。",
      cure_corruption = {
         apply = "エーテルの汚れが体から抜けていく。",
         cursed = "エーテルの汚れが体に広がった！",
      },
      enchant = {
         apply = "{itemname($1, 1)}は新たな力で輝いた。",
         resist = "{itemname($1, 1)}はこれ以上力を受け付けない。",
      },
      change_material = {
         more_power_needed = "聖遺物を作り直すには、より強い力が要る。",
         artifact_reconstructed = "{name($1)}の{itemname($2, 1)}は無から作り直された。",
         apply = "{name($1)}の{$2}は{itemname($3, 1)}に変わった。",
      },
      gadrovs_hammer = {
         no_effect = "槌は鳴ったが、この品には届かない。",
         apply = "槌の下で{itemname($1, 1)}は新たに鍛え上げられた！",
      },
      flying = {
         cursed = "{itemname($1, 1)}は鉛のように重くなった。",
         apply = "{itemname($1, 1)}は羽のように軽くなった。",
      },
      name = {
         prompt = "この聖遺物を何と呼ぼうか？",
         apply = "これからは{$1}と呼ばれる。",
      },
      fill_charge = {
         more_power_needed = "充填するには蓄えた魔力が足りない。",
         spend = "蓄えた魔力を使った（残り{$1}）。",
         cannot_recharge = "それは充填できない。",
         cannot_recharge_anymore = "{itemname($1, 1)}にはこれ以上充填できない。",
         apply = "{itemname($1, 1)}に{$2}回分の魔力が充填された。",
         explodes = "{itemname($1, 1)}は破裂した！",
         fail = "{itemname($1, 1)}への充填に失敗した。",
      },
      alchemy = "それは{itemname($1)}に変わった。",
      deed_of_inheritance = {
         claim = "さらに{$1}個の品を相続する権利を得た。",
         can_now_inherit = "後継者は{$1}個の品を相続できる。",
      },
      diary = {
         cat_sister = "手紙から喉を鳴らす声が聞こえる。猫の妹がやってくる！",
         younger_sister = "手紙から元気な声が聞こえる。妹がやってくる！",
         young_lady = "手紙から丁寧な声が聞こえる。お嬢様が仲間になりにやってくる！",
      },
      escape = {
         cancel = "脱出の引力が消えた。",
         during_quest = "今去れば約束を破ることになる。それでも脱出する？",
         begin = "周りの空気が揺らぎ始めた。",
         lord_may_disappear = "今去れば、この迷宮の主は消えてしまうかもしれない。",
      },
      map = {
         need_global_map = "それはワールドマップで読む必要がある。",
         cursed = "地図は塵になって崩れた。",
         apply = "地図に印がある…",
         mark = "×",
      },
      cook = {
         do_not_know = "料理の仕方を知らない。",
      },
      mount = {
         only_ally = "仲間にしか乗れない。",
         not_client = "護衛している相手には乗れない。",
         ride_self = "{name($1)}{wa($1)}自分に乗ろうとした。無理だった。",
         stays_in_area = "その仲間はここに留まるよう言われている。",
         currently_riding = "{name($1)}{wa($1)}すでに{name($2)}に乗っている。",
         dismount_dialog = "「ふう、長い道のりだった」",
         mount = {
            dialog = "「しっかりつかまって！」",
         },
      },
   },
}
