-- 日本語: データで動く呪文 (矢、球、息、癒し、転移、接触、召喚、
-- 強化) と魔力制御の文。

QUARN.i18n.add {
   magic = {
      bolt = {
         other = "魔法の矢は",
         ally = "魔法の矢が{name($1)}に命中した。",
      },
      arrow = {
         other = "魔法の矢は",
         ally = "魔法の矢が{name($1)}に刺さった。",
      },
      ball = {
         other = "爆風は",
         ally = "爆風が{name($1)}を包んだ。",
      },
      explosion = {
         begins = "{name($1)}{wa($1)}膨れ上がり、破裂した!",
         chain = "{name($1)}が誘爆した!",
         other = "爆発は",
         ally = "爆発が{name($1)}を襲った。",
      },
      breath = {
         no_element = "ブレス",
         named = "{$1}のブレス",
         bellows = "{name($1)}{wa($1)}{$2}を吐いた。",
         other = "ブレスは",
         ally = "ブレスが{name($1)}を包んだ。",
      },
      healed = {
         slightly = "{name($1)}の傷が少しふさがった。",
         normal = "{name($1)}{wa($1)}回復した。",
         greatly = "{name($1)}の傷が大きく癒えた。",
         completely = "{name($1)}{wa($1)}完全に回復した。",
      },
      rain_of_sanity = "静かな雨が{name($1)}の心を洗った。",
      teleport = {
         prevented = "何かが空間を押さえつけている。",
         disappears = "{name($1)}{wa($1)}一瞬で別の場所へ移った。",
         shadow_step = "{name($1)}{wa($1)}{name($2)}のそばの影から現れた。",
         draw_shadow = "{name($1)}{wa($1)}影の中を引き寄せられた。",
         suspicious_hand = {
            prevented = "{name($1)}{wa($1)}財布をしっかり握っている。",
            succeeded = "{name($1)}{wa($1)}{name($2)}から{$3}枚の金貨を盗んだ。",
            after = "盗人は姿を消した。",
         },
      },
      special_attack = {
         self = "あなたは{$2}を{$3}使った。",
         other = "{name($1)}{wa($1)}{$2}攻撃した。",
      },
      sucks_blood = {
         other = "{name($1)}{wa($1)}{name($2)}に牙を立て、",
         ally = "{name($1)}{wa($1)}{name($2)}に牙を立てた。",
      },
      disassembly = "機械は自らを分解した。",
      touch = {
         other = "{name($1)}{wa($1)}{$3}{$4}で{name($2)}めがけて{$5}、",
         ally = "{name($2)}{wa($2)}{name($1)}に{$3}力で{$4}",
      },
      hunger = "{name($1)}{wa($1)}急に飢えを感じた。",
      weaken = "{name($1)}{wa($1)}弱くなった。",
      summon = "呼び声に応えて何かが現れた。",
      slow = "{name($1)}{wa($1)}老けたように見える。",
      speed = "{name($1)}{wa($1)}若返ったように見える。",
   },
   misc = {
      spell_passes_through = "呪文は{name($1)}をすり抜けた。",
   },
}
