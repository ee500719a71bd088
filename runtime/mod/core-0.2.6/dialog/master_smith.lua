-- The master smith of the smithy: with a material kit and the materials a
-- player brings, things are made at its anvil (the material-kit crafting).
local Internal = QUARN.require("core.Internal")

return {
   start = {
      text = "core.talk.unique.master_smith.start",
      choices = {
         {
            "core.talk.unique.master_smith.choices.craft",
            run = function()
               Internal.material_kit_crafting_menu()
               return "after"
            end,
         },
         { "core.talk.unique.master_smith.choices.about", "about" },
         { "core.ui.bye" },
      },
   },
   about = {
      text = "core.talk.unique.master_smith.about",
      choices = { { "core.ui.bye" }, { "core.talk.unique.master_smith.choices.other", "start" } },
   },
   after = { text = "core.talk.unique.master_smith.after", choices = { { "core.ui.bye" } } },
}
