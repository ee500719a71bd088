-- Japanese texts of the traits: feats by level, mutations and natures by
-- sign, ether diseases with the figures of their stage, and the names the
-- data shows.

local i18n = QUARN.i18n

local texts = {}
local names = {}

local function list(entries)
   local result = {}
   for k, v in ipairs(entries) do
      result["_" .. (k - 1)] = v
   end
   return result
end

-- A feat: its description and a name and text for each level.
local function feat(n, id, desc, levels)
   local entries = {}
   for k, level in ipairs(levels) do
      entries[k] = { name = level[1], desc = level[2] }
   end
   texts["_" .. n] = { desc = desc, levels = list(entries) }
   names[id] = { name = levels[1][1] }
end

-- A mutation: its good and bad sides, each with a name and level texts.
local function mutation(n, id, good, bad)
   texts["_" .. n] = {
      positive = { gain = good.gain, name = good.name, levels = list(good.levels) },
      negative = { gain = bad.gain, name = bad.name, levels = list(bad.levels) },
   }
   names[id] = { name = good.name }
end

local function nature(n, id, name, levels, gain)
   texts["_" .. n] = { positive = { gain = gain, name = name, levels = list(levels) } }
   names[id] = { name = name }
end

local function ether(n, id, name, gain, cure, levels)
   texts["_" .. n] = {
      positive = { gain = cure },
      negative = { gain = gain, levels = list(levels) },
   }
   names[id] = { name = name }
end

feat(0, "iron_stomach", "他人が食べられない物も胃が受け付ける。",
   { { "鉄の胃袋", "腐った物を食べても平気だ。" } })
feat(1, "lucky_star", "幸運があなたに微笑む。",
   { { "幸運の星", "天運が少し上がる。" }, { "導きの星", "天運が上がる。" } })
feat(2, "hardy_body", "体がより多くの痛みに耐える。",
   { { "頑健な体", "生命力が少し増える。" }, { "屈強な体", "生命力が増える。" },
     { "不壊の体", "生命力が大きく増える。" } })
feat(3, "sprint_step", "一気に駆け出せる。",
   { { "疾走", "短い間だけ走れる。" } })
feat(4, "swift_feet", "誰よりも速く動ける。",
   { { "速い足", "俊敏が少し上がる。" }, { "風の足", "俊敏が上がる。" },
     { "嵐の足", "俊敏が大きく上がる。" } })
feat(5, "mighty_arms", "重労働で腕が鍛えられた。",
   { { "力強い腕", "膂力が少し上がる。" }, { "巨人の腕", "膂力が上がる。" },
     { "巨神の腕", "膂力が大きく上がる。" } })
feat(6, "keen_search", "隠された物を見つける。",
   { { "鋭い探索", "探知が少し上がる。" }, { "鷹の探索", "探知が上がる。" } })
feat(7, "iron_skin", "肌が打撃をはじく。",
   { { "鉄の肌", "防御が少し上がる。" }, { "鋼の肌", "防御が上がる。" },
     { "金剛の肌", "防御が大きく上がる。" } })
feat(8, "light_dodge", "攻撃をするりとかわす。",
   { { "軽い身のこなし", "回避が少し上がる。" }, { "影の身のこなし", "回避が上がる。" },
     { "幽鬼の身のこなし", "回避が大きく上がる。" } })
feat(9, "stout_frame", "病気にかかりにくく、傷の治りも早い。",
   { { "頑丈な体", "持久が少し上がる。" }, { "樫の体", "持久が上がる。" },
     { "山の体", "持久が大きく上がる。" } })
feat(10, "sharp_senses", "危険にいち早く気づく。",
   { { "鋭い感覚", "注意力が少し上がる。" }, { "研ぎ澄まされた感覚", "注意力が上がる。" } })
feat(11, "deep_breath", "長い呼吸の修練で精神が広がった。",
   { { "深い呼吸", "マナが少し増える。" }, { "海の呼吸", "マナが増える。" },
     { "空の呼吸", "マナが大きく増える。" } })
feat(12, "steady_chant", "呪文をめったにしくじらない。",
   { { "確かな詠唱", "詠唱が少し上達する。" }, { "真なる詠唱", "詠唱が上達する。" } })
feat(13, "wild_leap", "敵を飛び越えられる。",
   { { "跳躍", "数マスを一度に跳べる。" } })
feat(14, "war_cry", "叫び声で弱い者を震え上がらせる。",
   { { "雄叫び", "周りの者を怯えさせられる。" } })
feat(15, "dusk_blood", "闇があまり苦にならない。",
   { { "宵の血", "暗黒耐性が上がる。" }, { "夜の血", "暗黒耐性が大きく上がる。" } })
feat(16, "fair_dealer", "商人に好かれる。",
   { { "公正な取引", "交渉が少し上達する。" }, { "取引の達人", "交渉が上達する。" } })
feat(17, "devout_heart", "祈りが届きやすい。",
   { { "敬虔な心", "信仰が少し深まる。" }, { "聖者の心", "信仰が深まる。" } })
feat(18, "bitter_blood", "毒が体に回りにくい。",
   { { "苦い血", "毒耐性が上がる。" }, { "毒蛇の血", "毒耐性が大きく上がる。" } })
feat(19, "twin_blades", "両手に武器を持って上手く戦う。",
   { { "双刃", "二刀流が少し上達する。" }, { "舞う双刃", "二刀流が上達する。" } })
feat(20, "iron_fist", "素手の一撃が重い。",
   { { "鉄の拳", "格闘が少し上達する。" }, { "岩の拳", "格闘が上達する。" } })
feat(21, "silver_tongue", "人はあなたの話を聞きたがる。",
   { { "銀の舌", "風格が少し上がる。" }, { "金の舌", "風格が上がる。" },
     { "王の舌", "風格が大きく上がる。" } })
feat(22, "night_walk", "闇の中を人知れず動く。",
   { { "夜歩き", "しばらく姿を隠せる。" } })
feat(23, "rally", "仲間があなたに勇気づけられる。",
   { { "鼓舞", "仲間を励ませる。" } })
feat(40, "drain_touch", "触れた者の力を奪う。",
   { { "吸精の手", "敵から生命を吸い取れる。" } })
feat(41, "sturdy_sleep", "どこでもぐっすり眠れる。",
   { { "頑丈な眠り", "硬い地面で寝ても平気だ。" } })
feat(42, "calm_nerves", "何事にも動じない。",
   { { "落ち着いた神経", "危険の中でも冷静でいられる。" } })
feat(43, "shield_bash", "盾で殴る術を知っている。",
   { { "盾打ち", "時々盾で敵を殴りつける。" } })
feat(44, "cruel_edge", "攻撃が急所を捉える。",
   { { "残酷な刃", "攻撃のダメージが増える。" } })

mutation(24, "deep_lungs",
   { gain = "肺が大きくなった。", name = "大きな肺", levels = { "肺が大きい。[スタミナ+]" } },
   { gain = "肺が縮んだ。", name = "浅い息", levels = { "すぐに疲れる。[スタミナ-]" } })
mutation(25, "scaled_hide",
   { gain = "肌に鱗が生えてきた。", name = "鱗の肌",
     levels = { "腕が小さな鱗に覆われている。[PV+]", "体が硬い鱗に覆われている。[PV++]" } },
   { gain = "肌が薄くなった。", name = "薄い肌",
     levels = { "肌が薄い。[PV-]", "肌が紙のようだ。[PV--]" } })
mutation(26, "quick_hands",
   { gain = "指が器用になった。", name = "素早い手",
     levels = { "手が素早い。[器用+]", "手が目にも止まらない。[器用++]" } },
   { gain = "指がこわばった。", name = "こわばった手",
     levels = { "手がこわばっている。[器用-]", "手がほとんど曲がらない。[器用--]" } })
mutation(27, "fast_mending",
   { gain = "傷の治りが早くなった。", name = "早い治癒", levels = { "体がすぐに治る。[治癒+]" } },
   { gain = "傷の治りが遅くなった。", name = "遅い治癒", levels = { "体の治りが遅い。[治癒-]" } })
mutation(28, "long_legs",
   { gain = "脚が長くなった。", name = "長い脚",
     levels = { "歩幅が広い。[俊敏+]", "歩幅がとても広い。[俊敏++]" } },
   { gain = "脚が短くなった。", name = "短い脚",
     levels = { "歩幅が狭い。[俊敏-]", "よちよち歩きだ。[俊敏--]" } })
mutation(29, "thick_muscle",
   { gain = "筋肉が膨らんだ。", name = "太い筋肉",
     levels = { "筋肉が太い。[膂力+]", "筋肉が盛り上がっている。[膂力++]" } },
   { gain = "筋肉がしぼんだ。", name = "弱い筋肉",
     levels = { "筋肉が弱い。[膂力-]", "筋肉がやせ細っている。[膂力--]" } })
mutation(30, "fair_face",
   { gain = "顔立ちが美しくなった。", name = "美しい顔",
     levels = { "顔立ちが美しい。[風格+]", "顔が輝いている。[風格++]" } },
   { gain = "顔が醜くなった。", name = "醜い顔",
     levels = { "顔が醜い。[風格-]", "子供が怖がる顔だ。[風格--]" } })
mutation(31, "sharp_memory",
   { gain = "記憶が冴えてきた。", name = "鋭い記憶", levels = { "物覚えが良い。[暗記+]" } },
   { gain = "記憶が鈍ってきた。", name = "鈍い記憶", levels = { "物忘れがひどい。[暗記-]" } })
mutation(32, "warded_skin",
   { gain = "肌に紋様が浮かんだ。", name = "守りの肌", levels = { "魔法に強い。[魔法耐性+]" } },
   { gain = "肌が魔法を引き寄せる。", name = "開いた肌", levels = { "魔法に弱い。[魔法耐性-]" } })
mutation(33, "hard_ears",
   { gain = "耳が硬くなった。", name = "硬い耳", levels = { "音響に強い。[音響耐性+]" } },
   { gain = "耳が敏感になった。", name = "敏感な耳", levels = { "音響に弱い。[音響耐性-]" } })
mutation(34, "fire_skin",
   { gain = "肌が温かくなった。", name = "火の肌", levels = { "火炎に強い。[火炎耐性+]" } },
   { gain = "肌が乾いた。", name = "乾いた肌", levels = { "火炎に弱い。[火炎耐性-]" } })
mutation(35, "ice_skin",
   { gain = "肌に霜が降りた。", name = "氷の肌", levels = { "冷気に強い。[冷気耐性+]" } },
   { gain = "寒さで肌がひび割れる。", name = "ひびの肌", levels = { "冷気に弱い。[冷気耐性-]" } })
mutation(36, "storm_skin",
   { gain = "肌がうなる。", name = "嵐の肌", levels = { "電撃に強い。[電撃耐性+]" } },
   { gain = "肌がぴりぴりする。", name = "痺れる肌", levels = { "電撃に弱い。[電撃耐性-]" } })
mutation(37, "eagle_eyes",
   { gain = "目が鋭くなった。", name = "鷲の目",
     levels = { "遠くまで見える。[洞察+]", "とても遠くまで見える。[洞察++]" } },
   { gain = "目が曇った。", name = "曇った目",
     levels = { "視力が悪い。[洞察-]", "ほとんど見えない。[洞察--]" } })
mutation(38, "coin_sense",
   { gain = "物の値打ちがわかる気がする。", name = "金勘定",
     levels = { "店で少し得をする。", "店でかなり得をする。" } },
   { gain = "お金の感覚がなくなった。", name = "浪費癖",
     levels = { "店で少し損をする。", "店でかなり損をする。" } })
mutation(39, "odd_scent",
   { gain = "花の香りがする。", name = "甘い香り", levels = { "良い匂いがする。" } },
   { gain = "臭くなってきた。", name = "悪臭", levels = { "ひどい匂いがする。" } })

nature(150, "fire_blood", "火の血", { "火炎にほとんど傷つかない。[火炎耐性+]" })
nature(151, "frost_blood", "霜の血", { "冷気にほとんど傷つかない。[冷気耐性+]" })
nature(152, "poison_blood", "毒の血", { "毒に傷つきにくい。[毒耐性+]", "毒がほとんど効かない。[毒耐性++]" })
nature(153, "spell_ward", "呪文避け", { "魔法にほとんど傷つかない。[魔法耐性+]" })
nature(154, "quick_learner", "早い学び", { "レベルが上がると多くのボーナスを得る。" })
nature(155, "dark_sight", "闇の目", { "暗黒に傷つきにくく、暗闇でも目が見える。[暗黒耐性+]", "闇こそが故郷だ。[暗黒耐性++]" })
nature(156, "spirit_well", "霊の泉", { "魔力の回復が早い。" })
nature(157, "stone_body", "石の体", { "体が石のように硬い。" })
nature(158, "small_appetite", "少食", { "少しの食べ物で足りる。" })
nature(159, "nimble_body", "身軽な体", { "軽い体で攻撃をかわす。" })
nature(160, "fey_body", "妖精の体", { "元素の力がほとんど届かない。" })
nature(161, "feather_weight", "羽の軽さ", { "体は軽いが、重い装備は負担になる。[DV+]" })
nature(162, "lawful", "実直", { "正直者だ。カルマは下がりにくいが高くもならない。" })
nature(163, "digger", "掘り屋", { "掘るのが得意だ。" })
nature(164, "tough_hide", "丈夫な皮", { "打撃の痛みが少ない。" })
nature(165, "element_sense", "元素の感覚", { "元素の呪文が強くなる。" })
nature(166, "steady_hands", "確かな手", { "疲れずに多くを運べる。" })
nature(167, "old_soul", "古き魂", { "いくつもの生を生きてきた。" })
nature(168, "ether_ward", "エーテルの守り", { "エーテルに侵されにくい。" })
nature(169, "wicked", "邪悪", { "カルマはすぐ下がるが、より高くもなれる。" })

ether(200, "ether_fever", "エーテル熱", "体がエーテルで熱くなった。", "熱が引いた。",
   { "エーテルの熱が体を焼いている。" })
ether(201, "ether_heavy_bones", "重い骨", "骨が重くなった。", "骨が軽くなった。",
   { "骨が重い。[所持量-]" })
ether(202, "ether_grey_skin", "灰色の肌", "肌が灰色になった。", "肌に色が戻った。",
   { "肌が灰色だ。[風格{$1}]", "肌が灰のようだ。[風格{$1}]", "肌が石のようだ。[風格{$1}]" })
ether(203, "ether_hooves", "蹄", "足が蹄に変わった。", "足が元に戻った。",
   { "蹄がある。[俊敏+{$1}、靴を履けない]" })
ether(204, "ether_eyes", "エーテルの目", "目がエーテルで光りだした。", "目の光が消えた。",
   { "目が光っている。[洞察+{$1}、風格{$2}]" })
ether(205, "ether_wings", "エーテルの翼", "背中から翼が生えた。", "翼が抜け落ちた。",
   { "翼がある。[俊敏+{$1}、外套を着られない、浮遊]", "大きな翼がある。[俊敏+{$1}、外套を着られない、浮遊]" })
ether(206, "ether_horns", "角", "頭から角が生えた。", "角が崩れ落ちた。",
   { "角がある。[風格{$1}、PV+{$2}、兜をかぶれない]" })
ether(207, "ether_clumsy", "不器用", "手足が引きつる。", "手足が落ち着いた。",
   { "不器用だ。[DV{$1}、命中{$2}%低下]" })
ether(208, "ether_fading_body", "薄れる体", "体が薄れていく。", "体が元に戻った。",
   { "体が薄れている。[持久{$1}、器用{$2}、学才+{$3}、胆力+{$4}]" })
ether(209, "ether_sweat", "エーテルの汗", "エーテルの汗をかきだした。", "エーテルの汗が止まった。",
   { "いつもエーテルの汗をかいている。" })
ether(210, "ether_thirst", "薬の渇き", "薬が飲みたくてたまらない。", "渇きが収まった。",
   { "つい薬を飲んでしまうことがある。" })
ether(211, "ether_weak_arms", "弱い腕", "腕がやせ細った。", "腕に力が戻った。",
   { "腕が弱い。[膂力{$1}、生命力-]" })
ether(212, "ether_dull_mind", "鈍い頭", "頭が鈍くなった。", "頭がすっきりした。",
   { "頭が鈍い。[秘力{$1}、マナ-]" })
ether(213, "ether_stone_skin", "石の肌", "肌が石のように硬くなった。", "肌が柔らかくなった。",
   { "肌が石だ。[PV+{$1}、俊敏{$2}]" })
ether(214, "ether_rift", "エーテルの裂け目", "周りの空間が歪む。", "空間の歪みが消えた。",
   { "時々空間をすり抜けてしまう。" })
ether(215, "ether_gold_hunger", "金の飢え", "金が欲しくてたまらない。", "金への飢えが消えた。",
   { "拾った金をかじってしまう。" })
ether(216, "ether_potion_lust", "薬の誘惑", "薬が呼んでいる。", "薬の声が止んだ。",
   { "拾った薬を飲んでしまう。[毒耐性+]" })

texts.window = {
   available_feats = "習得できる特技",
   feats_and_traits = "特技と特徴",
   category = {
      feat = "特技",
      mutation = "変異",
      race = "種族",
      ether_disease = "エーテル病",
      etc = "その他",
   },
}
texts.incognito = "あなたは変装している。"
texts.pregnant = "あなたは子を宿している。"
texts.anorexia = "あなたは食べ物を受けつけない。"
texts.body_is_complicated = "体が動かしにくい。(速度-{$1}%)"
texts.ether_disease_grows = {
   slow = "体内のエーテルはゆっくりと増える。",
   fast = "体内のエーテルは速く増える。",
}

i18n.add { trait = texts }
i18n.add_data_text("core.trait", names)
