-- 傷、死、回復、攻撃の日本語テキスト。

local levels = {}
for name, words in pairs {
   scratch = "傷ひとつ負わせられなかった。",
   slightly = "軽い傷を負わせた。",
   moderately = "傷を負わせた。",
   severely = "深い傷を負わせた。",
   critically = "瀕死の重傷を負わせた。",
} do
   -- A blow names its victim before its wound ("あなたは水たまりスライム
   -- を刺し、軽い傷を負わせた。"); a spell's first half does not.
   levels[name] = {
      by_spell = "{name($1)}に" .. words,
      by_chara = words,
   }
end

local weapon = {
   -- 素手の動詞は起動時の表から来る。味方が受けるときは受け身の形
   -- （句点つき）、それ以外は「〜て」の形。
   attacks_unarmed = "{name($3)}{wa($3)}{name($1)}に{$2}",
   attacks_unarmed_and = "{name($1)}{wa($1)}{name($3)}めがけて{$2}、",
   attacks_with = "{name($1)}{wa($1)}{$4}で{name($3)}を{$2}。",
   attacks_throwing = "{name($1)}{wa($1)}{$4}で{name($3)}を{$2}、",
   attacks_and = "{name($1)}{wa($1)}{name($3)}を{$2}、",
   -- 傷を負わせない一撃は「が」でつなぐ（「突いたが、傷ひとつ…」）。素手の
   -- 動詞は連用形とて形が混じるので、体の部位で言う。
   attacks_unarmed_but = "{name($1)}{wa($1)}{$4}で{name($3)}を襲ったが、",
   attacks_throwing_but = "{name($1)}{wa($1)}{$4}で{name($3)}を{$5}が、",
   attacks_but = "{name($1)}{wa($1)}{name($3)}を{$5}が、",
}
for id, w in pairs {
   [100] = { "長剣", "斬った", "斬り" },
   [101] = { "短剣", "刺した", "刺し" },
   [102] = { "鈍器", "殴った", "殴り" },
   [103] = { "斧", "叩き割った", "叩き割り" },
   [104] = { "杖", "打った", "打ち" },
   [105] = { "槍", "突いた", "突き" },
   [106] = { "素手", "殴った", "殴り" },
   [107] = { "鎌", "薙いだ", "薙ぎ" },
   [108] = { "矢", "射た", "射て" },
   [109] = { "ボルト", "射た", "射て" },
   [110] = { "弾丸", "撃った", "撃ち" },
   [111] = { "投擲武器", "投げつけた", "投げつけ" },
} do
   weapon["_" .. id] = { name = w[1], verb = w[2], verb_and = w[3] }
end

local sand_bag = {
   _0 = "{name($1)}{wa($1)}「もっと！」と言いたげだ。",
   _1 = "{name($1)}{wa($1)}ぶらぶらと揺れている。",
   _2 = "{name($1)}を吊るす縄がきしんだ。",
   _3 = "{name($1)}{wa($1)}もっと強く叩かれたがっている。",
   _4 = "{name($1)}から埃が舞った。",
   _5 = "{name($1)}{wa($1)}縄の先でくるくる回った。",
}

local chara_deaths = {}
for name, w in pairs {
   transformed_into_meat = { "肉塊に変えた。", "{name($1)}{wa($1)}肉塊になった。" },
   destroyed = { "破壊した。", "{name($1)}{wa($1)}破壊された。" },
   minced = { "ミンチにした。", "{name($1)}{wa($1)}ミンチになった。" },
   killed = { "倒した。", "{name($1)}{wa($1)}倒れた。" },
} do
   -- The active form ends the sentence of the blow, which has named the
   -- victim already ("あなたは水たまりスライムを斬り、破壊した。"); a
   -- spell's first half has not ("魔法の矢は水たまりスライムを破壊した。").
   chara_deaths[name] = {
      active = { by_spell = "{name($1)}を" .. w[1], by_chara = w[1] },
      passive = w[2],
   }
end
chara_deaths.death_cause = "{name($1)}に殺された"

local other_deaths = {}
for id, w in pairs {
   [1] = { "{name($1)}{wa($1)}罠にかかって死んだ。", "罠にかかって死んだ" },
   [2] = { "{name($1)}{wa($1)}詠唱の負担で燃え尽きた。", "魔力を使い果たして燃え尽きた" },
   [3] = { "{name($1)}{wa($1)}飢え死にした。", "飢え死にした" },
   [4] = { "{name($1)}{wa($1)}毒で死んだ。", "毒で死んだ" },
   [5] = { "{name($1)}{wa($1)}呪いで死んだ。", "呪いで死んだ" },
   [7] = { "{name($1)}{wa($1)}階段から落ちて首を折った。", "階段から落ちて死んだ" },
   [8] = { "{name($1)}{wa($1)}怒った聴衆に殴り殺された。", "聴衆に殺された" },
   [9] = { "{name($1)}{wa($1)}燃えて灰になった。", "焼け死んだ" },
   [10] = { "{name($1)}{wa($1)}旅から戻らなかった。", "旅の途中で死んだ" },
   [11] = { "見えない手が{name($1)}を連れ去った。", "見えない手に連れ去られた" },
   [12] = { "{name($1)}{wa($1)}腐った食事で死んだ。", "食中毒で死んだ" },
   [13] = { "{name($1)}{wa($1)}血を失って死んだ。", "失血死した" },
   [14] = { "エーテルが{name($1)}を蝕みつくした。", "エーテルに蝕まれて死んだ" },
   [15] = { "{name($1)}{wa($1)}溶けてしまった。", "酸に溶かされた" },
   [16] = { "{name($1)}{wa($1)}粉々に砕け散った。", "砕け散った" },
   [17] = { "{name($1)}{wa($1)}まばゆい光の中に消えた。", "核の炎に焼かれた" },
   [18] = { "{name($1)}{wa($1)}鉄の処女の中に消えた。", "鉄の処女に入った" },
   [19] = { "{name($1)}{wa($1)}ギロチンで首を落とされた。", "首を落とされた" },
   [20] = { "{name($1)}{wa($1)}縄の先で息絶えた。", "首を吊られた" },
   [21] = { "{name($1)}{wa($1)}餅を喉に詰まらせた。", "餅を喉に詰まらせた" },
} do
   other_deaths["_" .. id] = { text = w[1], death_cause = w[2] }
end
other_deaths._6 = {
   text = "{name($1)}{wa($1)}{$2}の下敷きになった。",
   death_cause = "{$1}の下敷きになった",
   backpack = "重い荷物",
}

QUARN.i18n.add {
   damage = {
      lay_hand = "{name($1)}{wa($1)}倒れた仲間に癒しの手をかざした。",
      is_healed = "{name($1)}{wa($1)}回復した。",
      levels = levels,
      reactions = {
         screams = "{name($1)}{wa($1)}叫び声をあげた。",
         writhes_in_pain = "{name($1)}{wa($1)}痛みに身をよじった。",
         is_severely_hurt = "{name($1)}{wa($1)}ひどい傷を負った！",
      },
      runs_away_in_terror = "{name($1)}{wa($1)}恐怖に駆られて逃げ出した。",
      sleep_is_disturbed = "{name($1)}{wa($1)}飛び起きた。",
      explode_click = "＊カチッ＊",
      splits = "{name($1)}{wa($1)}分裂した！",
      is_engulfed_in_fury = "{name($1)}{wa($1)}怒りに燃え上がった！",
      sand_bag = sand_bag,
      magic_reaction_hurts = "魔力の反動が{name($1)}を襲った。",
      you_feel_sad = "仲間の死を感じ、あなたは悲しみに包まれた。",
      get_off_corpse = "あなたは{name($1)}の亡骸から降りた。",
      death_word_breaks = "死の宣告の力が消えた。",
      is_frightened = "{name($1)}{wa($1)}怯えて戦えない。",
      critical_hit = "会心の一撃！",
      wields_proudly = "{name($1)}{wa($1)}{$2}を振りかざした。",
      furthermore = "さらに",
      weapon = weapon,
      evade = {
         ally = "{name($2)}{wa($2)}{name($1)}の攻撃をかわした。",
         other = "{name($2)}{wa($2)}{name($1)}の攻撃をかわした。",
      },
      miss = {
         ally = "{name($1)}の攻撃は{name($2)}に当たらなかった。",
         other = "{name($1)}の攻撃は{name($2)}に当たらなかった。",
      },
      reactive_attack = {
         thorns = "棘が{name($1)}に刺さった。",
         ether_thorns = "エーテルの棘が{name($1)}を刺した。",
         acids = "傷口から酸が飛び散った！",
      },
   },
   death_by = {
      chara = chara_deaths,
      other = other_deaths,
   },
   scenario = {
      obtain_stone = {
         fool = "あなたは愚者の石を手に入れた。",
         king = "あなたは王の石を手に入れた。",
         sage = "あなたは賢者の石を手に入れた。",
      },
   },
   talk = {
      unique = {
         strange_scientist = {
            saved_count = "救った妹：{$1}人、失った妹：{$2}人。",
         },
      },
   },
   misc = {
      black_cat_licks = "{name($1)}{wa($1)}{itemname($2)}をぺろぺろと舐めた。",
      wields_proudly = { the = "" },
      living_weapon_taste_blood = "{itemname($1)}は十分に血を吸った。",
      no_target_around = "周りに狙えるものがいない。",
   },
   item = {
      info = {
         deed_of_a_shop = { name = "店の権利書" },
         creature_figure = { name = "フィギュア" },
         creature_card = { name = "カード" },
         card_deck = { name = "カードデッキ" },
      },
      godly_paren = "《{$1}》",
      miracle_paren = "『{$1}』",
      fireproof_blanket_protects_item = "{itemname($1)}が{name($2)}の持ち物を炎から守った。",
      fireproof_blanket_turns_to_dust = "{itemname($1)}は灰になった。",
      coldproof_blanket_protects_item = "{itemname($1)}が{name($2)}の持ち物を冷気から守った。",
      coldproof_blanket_is_broken_to_pieces = "{itemname($1)}は粉々に割れた。",
      item_someone_equips_turns_to_dust = "{name($3)}の装備している{$1}は灰になった。",
      someones_item_turns_to_dust = "{name($3)}の{$1}は灰になった。",
      item_on_the_ground_turns_to_dust = "地面の{$1}は灰になった。",
      someones_item_breaks_to_pieces = "{name($3)}の{$1}は凍って割れた。",
      item_on_the_ground_breaks_to_pieces = "地面の{$1}は凍って割れた。",
      item_on_the_ground_get_broiled = "{itemname($1)}はこんがりと焼けた。",
      acid = {
         immune = "{name($1)}の{itemname($2)}は酸をものともしない。",
         damaged = "{name($1)}の{itemname($2)}は酸に侵された。",
      },
   },
   action = {
      melee = {
         shield_bash = "{name($1)}{wa($1)}盾で{name($2)}に体当たりした。",
      },
      ranged = {
         load_normal_ammo = "あなたは普通の弾を込めた。",
         no_target = "狙う相手が見つからない。",
         equip = {
            need_weapon = "射撃には遠隔武器が必要だ。",
            need_ammo = "射撃には矢弾が必要だ。",
            wrong_ammo = "その矢弾は武器に合わない。",
         },
      },
      time_stop = {
         begins = "{name($1)}{wa($1)}時の流れを止めた。",
      },
      -- 相手の強さを告げる行（相手の名を出す）のすぐ後に尋ねる。
      really_attack = "敵意のない相手で、倒すとカルマが下がることがある。それでも攻撃する？ ",
      which_direction = {
         cannot_see_location = "その場所は見えない。",
      },
      look = {
         target = "{name($1)}に狙いを定めた。",
         target_ground = "地面に狙いを定めた。",
      },
   },
   magic = {
      common = {
         too_exhausted = "疲れすぎてできない。",
      },
   },
}
