-- English texts of blending: the recipes' names, the kinds of ingredient
-- a recipe may take and the success rate's changes.

local i18n = QUARN.i18n

i18n.add {
   blending = {
      recipe = { unknown = "a recipe lost to time" },
      success_rate = {
         goes_up = "The chance of success goes up.",
         goes_down = "The chance of success goes down.",
      },
      material_category = { _10 = "a weapon", _57 = "something to eat" },
   },
}

i18n.add_data_text("core.blending_recipe", {
   berry_cordial = { name = "berry cordial" },
   mushroom_tonic = { name = "mushroom tonic" },
   appraisers_polish = { name = "appraiser's polish" },
   bottled_spring = { name = "bottled spring" },
})
