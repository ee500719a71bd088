-- キャラクターの状態の日本語テキスト: 状態異常、バフ、敵意と物音、印象、
-- 仲間入り、復活、騎乗、濡れ。

local ailments = {
   poisoned = { "{name($1)}{wa($1)}毒に侵された！", "{name($1)}の毒が抜けた。" },
   sleep = { "{name($1)}{wa($1)}眠りに落ちた。", "{name($1)}{wa($1)}目を覚ました。" },
   paralyzed = { "{name($1)}{wa($1)}麻痺した！", "{name($1)}{wa($1)}再び動けるようになった。" },
   blinded = { "{name($1)}{wa($1)}盲目になった！", "{name($1)}の視界が戻った。" },
   confused = { "{name($1)}{wa($1)}混乱した。", "{name($1)}の混乱が解けた。" },
   fear = { "{name($1)}{wa($1)}恐怖に震えた。", "{name($1)}{wa($1)}恐怖を振り払った。" },
   dimmed = { "{name($1)}{wa($1)}朦朧とした。", "{name($1)}の頭がはっきりした。" },
   drunk = { "{name($1)}{wa($1)}酔っ払った。", "{name($1)}の酔いが醒めた。" },
   bleeding = { "{name($1)}{wa($1)}血を流し始めた。", "{name($1)}の出血が止まった。" },
   insane = { "{name($1)}{wa($1)}気が狂った。", "{name($1)}{wa($1)}正気を取り戻した。" },
   sick = { "{name($1)}{wa($1)}病気になった。", "{name($1)}の体調が戻った。" },
}
local message = {}
for id, texts in pairs(ailments) do
   message[id] = { apply = texts[1], heal = texts[2] }
end

QUARN.i18n.add {
   status_ailment = {
      message = message,
   },
   buff = {
      -- 説明には効果の強さから出る数値が渡される($1、$2)。
      _1 = { name = "聖なる盾", apply = "{name($1)}{wa($1)}きらめく盾に包まれた。", description = "PV+{$1}" },
      _3 = { name = "聖なる帳", apply = "{name($1)}を淡い帳が覆った。", description = "呪い除け{$1}" },
      _5 = { name = "勇者", apply = "{name($1)}{wa($1)}勇者の勇気を感じた。", description = "命中+{$1}" },
      _7 = { name = "沈黙の霧", apply = "{name($1)}{wa($1)}沈黙の霧に包まれた。", description = "呪文を唱えられない" },
      _13 = { name = "不屈の誓い", apply = "{name($1)}{wa($1)}決して破れぬ誓いを立てた。", description = "DV+{$1}" },
      _16 = { name = "死の言葉", apply = "{name($1)}に破滅の言葉が告げられた。", description = "切れると死ぬ" },
      _19 = { name = "幸運", apply = "{name($1)}に幸運が微笑んだ。", description = "天運+{$1}" },
      _2 = { name = "加速", apply = "{name($1)}の動きが驚くほど速くなった。", description = "速度+{$1}" },
      _4 = { name = "鈍足", apply = "{name($1)}の手足が鉛のように重くなった。", description = "速度-{$1}" },
      _6 = { name = "死神との契約", apply = "{name($1)}{wa($1)}死神と取引を交わした。", description = "{$1}%の確率で致命傷に耐える" },
      _8 = { name = "変装", apply = "{name($1)}{wa($1)}誰も知らない顔になった。", description = "変装して正体を隠す" },
      _9 = { name = "脱力", apply = "{name($1)}の力が抜けていく。", description = "命中-{$1}" },
      _10 = { name = "衰弱", apply = "{name($1)}の守りが崩れた。", description = "PV-{$1}" },
      _11 = { name = "濁った心", apply = "{name($1)}の思考が濁った。", description = "精神耐性-{$1}、胆力-{$2}" },
      _12 = { name = "元素の帳", apply = "元素の帳が{name($1)}を包んだ。", description = "火炎・冷気・電撃耐性+{$1}" },
      _14 = { name = "まどろみ", apply = "{name($1)}{wa($1)}まどろみ、身のこなしが鈍った。", description = "DV-{$1}" },
      _15 = { name = "鉄の意志", apply = "{name($1)}の意志は鉄のように固くなった。", description = "胆力+{$1}" },
      _17 = { name = "鈍った感覚", apply = "{name($1)}の感覚が鈍った。", description = "注意力・探知-{$1}" },
   },
   magic = {
      buff = {
         no_effect = "これ以上の効果はない。",
         holy_veil_repels = "聖なる帳が呪いを退けた。",
         resists = "{name($1)}{wa($1)}抵抗した。",
         ends = "{$1}の効果が切れた。",
      },
      mount = {
         mount = {
            execute = "{name($1)}に騎乗した。({name($1)}の速度: {$2}→",
            suitable = "この鞍は実に乗り心地がいい。",
            unsuitable = "この生き物は乗騎に向いていない。",
         },
      },
   },
   misc = {
      hostile_action = {
         glares_at_you = "{name($1)}{wa($1)}あなたを睨み付けた。",
         gets_furious = "{name($1)}{wa($1)}激昂した！",
         get_excited = "家畜たちが恐慌をきたして暴れ出した！",
      },
      sound = {
         waken = "{name($1)}{wa($1)}物音で目を覚ました。",
         get_anger = "{name($1)}{wa($1)}騒音にうんざりした。",
         can_no_longer_stand = "「静かにしないと承知しないぞ！」",
      },
      wet = {
         gets_wet = "{name($1)}{wa($1)}ずぶ濡れになった。",
         is_revealed = "水で{name($1)}の居場所がばれた。",
      },
      resurrect = "{$1}は生き返った。おかえり、{name($2)}！",
   },
   chara = {
      impression = {
         lose = "{name($1)}からの印象が「{$2}」に下がった。",
         gain = "{name($1)}からの印象が「{$2}」に上がった。",
      },
   },
   action = {
      ally_joins = {
         party_full = "仲間をこれ以上増やすことはできない。",
         success = "{name($1)}が仲間に加わった！",
      },
   },
}
