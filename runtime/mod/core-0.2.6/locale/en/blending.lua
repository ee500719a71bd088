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
   flower_balm = { name = "flower balm" },
   firewater_rouser = { name = "firewater rouser" },
   deep_draught = { name = "deep draught" },
   moon_jelly_tonic = { name = "moon-jelly tonic" },
   swift_cordial = { name = "swift cordial" },
   ale_dilution = { name = "watered ale" },
})

-- The blending menu, the recipe window, the rate panel and the activity.
i18n.add {
   blending = {
      recipe = {
         warning = "Blending may ruin the ingredients if it fails.",
         which = "Which recipe do you want to try?",
         title = "Choose a recipe",
         name = "Name",
         counter = "Recipes: {$1}",
         ["of"] = "Recipe of {$1}",
         hint = ":Page ",
      },
      steps = {
         add_ingredient = "Add {$1}.",
         add_ingredient_prompt = "Add {$1}",
         item_name = "Ingredient",
         item_counter = "Candidates: {$1}",
         ground = " (ground)",
         you_add = "You add {itemname($1)}.",
      },
      prompt = {
         how_many = "How many times do you want to blend?",
         start = "Start blending",
         go_back = "Go back",
         from_the_start = "Start over",
      },
      window = {
         procedure = "Procedure",
         choose_a_recipe = "Choose a recipe",
         chose_the_recipe_of = "Recipe of {$1}",
         selected = "Selected {itemname($1)}",
         add = "Add {$1} ({$2} piece{plural($2)} at hand)",
         start = "Start blending!",
         the_recipe_of = "The recipe of {$1}",
         required_skills = "Required skills:",
         required_equipment = "Required equipment:",
         havent_identified = "You haven't identified it yet.",
         no_inherited_effects = "It passes on no effect.",
      },
      success_rate = {
         perfect = "perfect!",
         piece_of_cake = "a piece of cake",
         very_likely = "very likely",
         no_problem = "no problem",
         probably_ok = "probably fine",
         maybe = "maybe",
         bad = "bad",
         very_bad = "very bad",
         almost_impossible = "almost impossible",
         impossible = "impossible",
      },
      rate_panel = {
         success_rate = "Success rate: {$1}",
         required_turns = "Time: {$1} turn{plural($1)}",
         required_turns_and_hours = "Time: {$1} turn{plural($1)} and {$2} hour{plural($2)}",
      },
      started = "{name($1)} start{s($1)} blending {$2}.",
      sounds = "*bubble* *clink*",
      failed = "The blending fails!",
      you_lose = "You lose {itemname($1, 1)}.",
      required_material_not_found = "A required ingredient is missing.",
   },
}
