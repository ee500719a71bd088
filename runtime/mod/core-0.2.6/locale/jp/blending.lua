-- Japanese texts of blending: the recipes' names, the kinds of ingredient
-- a recipe may take and the success rate's changes.

local i18n = QUARN.i18n

i18n.add {
   blending = {
      recipe = { unknown = "失われた調合書" },
      success_rate = {
         goes_up = "成功率が上がった。",
         goes_down = "成功率が下がった。",
      },
      material_category = { _10 = "武器", _57 = "食べ物" },
   },
}

i18n.add_data_text("core.blending_recipe", {
   berry_cordial = { name = "木の実の果実酒" },
   mushroom_tonic = { name = "茸の強壮薬" },
   appraisers_polish = { name = "鑑定士の磨き油" },
   bottled_spring = { name = "瓶詰めの泉" },
   flower_balm = { name = "花の軟膏" },
   firewater_rouser = { name = "火酒の気付け薬" },
   deep_draught = { name = "深き水薬" },
   moon_jelly_tonic = { name = "月水ゼリーの強壮酒" },
   swift_cordial = { name = "疾風の果実酒" },
   ale_dilution = { name = "水割りの麦酒" },
})

-- The blending menu, the recipe window, the rate panel and the activity.
i18n.add {
   blending = {
      recipe = {
         warning = "調合に失敗すると材料を失うことがある。",
         which = "どの調合を試みる？",
         title = "調合の選択",
         name = "調合名",
         counter = "{$1}種類の調合",
         ["of"] = "{$1}の調合",
         hint = ":ページ ",
      },
      steps = {
         add_ingredient = "{$1}を加える。",
         add_ingredient_prompt = "{$1}を加える",
         item_name = "材料",
         item_counter = "{$1}個の候補",
         ground = "(足元)",
         you_add = "{itemname($1)}を加えた。",
      },
      prompt = {
         how_many = "何回調合する？",
         start = "調合を始める",
         go_back = "一つ戻る",
         from_the_start = "最初からやり直す",
      },
      window = {
         procedure = "手順",
         choose_a_recipe = "調合を選ぶ",
         chose_the_recipe_of = "{$1}の調合",
         selected = "{itemname($1)}を選んだ",
         add = "{$1}を加える(手元に{$2}個)",
         start = "調合を始める！",
         the_recipe_of = "{$1}の調合",
         required_skills = "必要な技能:",
         required_equipment = "必要な道具:",
         havent_identified = "まだ鑑定していない。",
         no_inherited_effects = "受け継がれる効果はない。",
      },
      success_rate = {
         perfect = "完璧！",
         piece_of_cake = "朝飯前",
         very_likely = "まず成功する",
         no_problem = "問題ない",
         probably_ok = "たぶん大丈夫",
         maybe = "五分五分",
         bad = "悪い",
         very_bad = "とても悪い",
         almost_impossible = "ほぼ無理",
         impossible = "不可能",
      },
      rate_panel = {
         success_rate = "成功率: {$1}",
         required_turns = "所要時間: {$1}ターン",
         required_turns_and_hours = "所要時間: {$1}ターンと{$2}時間",
      },
      started = "{name($1)}{wa($1)}{$2}の調合を始めた。",
      sounds = "*ぐつぐつ* *カチャ*",
      failed = "調合に失敗した！",
      you_lose = "{itemname($1, 1)}を失った。",
      required_material_not_found = "必要な材料が見つからない。",
   },
}
