-- 属性の日本語テキスト：名前、耐性の変化、属性の傷と死の言葉。

local element_names = {
   [50] = "燃える", [51] = "凍える", [52] = "痺れる", [53] = "闇の",
   [54] = "心を打つ", [55] = "毒の", [56] = "冥界の", [57] = "轟く",
   [58] = "神経を焼く", [59] = "混沌の", [60] = "魔力の", [61] = "切り裂く",
   [62] = "エーテルの", [63] = "酸の",
}

local function by_element(t)
   local out = {}
   for id, text in pairs(t) do
      out["_" .. id] = text
   end
   return out
end

local names = by_element(element_names)
names.rotten = "腐った"
names.starving = "飢えた"
names.fearful = "恐ろしい"
names.silky = "柔らかな"

local gain, lose = {}, {}
local resist_words = {
   [50] = "炎", [51] = "冷気", [52] = "電撃", [53] = "闇",
   [54] = "精神への攻撃", [55] = "毒", [56] = "冥界の力", [57] = "音",
   [58] = "神経への攻撃", [59] = "混沌", [60] = "魔法", [61] = "切り傷",
   [62] = "エーテル", [63] = "酸",
}
for id, word in pairs(resist_words) do
   gain["_" .. id] = "{name($1)}{wa($1)}" .. word .. "に強くなった。"
   lose["_" .. id] = "{name($1)}{wa($1)}" .. word .. "に弱くなった。"
end

local damage = by_element {
   [50] = "{name($1)}{wa($1)}焦がされた。",
   [51] = "{name($1)}{wa($1)}骨まで冷えた。",
   [52] = "{name($1)}{wa($1)}痺れた。",
   [53] = "{name($1)}{wa($1)}闇に呑まれた。",
   [54] = "{name($1)}{wa($1)}心を揺さぶられた。",
   [55] = "{name($1)}{wa($1)}毒に蝕まれた。",
   [56] = "{name($1)}{wa($1)}冥界の力に触れた。",
   [57] = "{name($1)}{wa($1)}轟音に揺さぶられた。",
   [58] = "{name($1)}の神経が焼けた。",
   [59] = "{name($1)}{wa($1)}混沌に引き裂かれた。",
   [60] = "{name($1)}{wa($1)}魔力に打たれた。",
   [61] = "{name($1)}{wa($1)}切り裂かれた。",
   [62] = "{name($1)}{wa($1)}エーテルに焼かれた。",
   [63] = "{name($1)}{wa($1)}酸に溶かされた。",
}
damage.default = "{name($1)}{wa($1)}傷ついた。"

local death = {}
for id, word in pairs(element_names) do
   death["_" .. id] = {
      active = {
         -- 攻撃の文（「ボルトは」「あなたは～を斬り、」）の続き。
         by_chara = "{name($1)}を" .. word .. "一撃で倒した。",
         by_spell = "{name($1)}を" .. word .. "一撃で倒した。",
      },
      passive = "{name($1)}{wa($1)}" .. word .. "傷で死んだ。",
   }
end
death.default = {
   active = {
      by_chara = "{name($1)}を倒した。",
      by_spell = "{name($1)}を倒した。",
   },
   passive = "{name($1)}{wa($1)}死んだ。",
}

QUARN.i18n.add {
   element = {
      name = names,
      resist = { gain = gain, lose = lose },
      damage = damage,
   },
   death_by = {
      element = death,
   },
}
