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
})
