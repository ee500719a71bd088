-- The home's caretaker: the house, advice for the road, and the way out:
-- he walks a new character to the old depths, the gentle dungeon near the
-- home, or sees it off to the road.
local Internal = QUARN.require("core.Internal")

local function choices()
   return {
      { "core.talk.unique.ruvidu.dialog.choices.home", "home" },
      { "core.talk.unique.ruvidu.dialog.choices.advice", "advice" },
      {
         "core.talk.unique.ruvidu.dialog.choices.depths",
         run = function()
            Internal.go_to_quest_map("core.old_depths", 1)
         end,
      },
      {
         "core.talk.unique.ruvidu.dialog.choices.leave",
         run = function()
            Internal.leave_map()
         end,
      },
      { "core.ui.bye" },
   }
end

local back = { { "core.ui.bye" }, { "core.talk.unique.ruvidu.dialog.choices.other", "more" } }

return {
   greeting = true,
   first = { text = "core.talk.unique.ruvidu.dialog.first", choices = choices() },
   stayed = { text = "core.talk.unique.ruvidu.dialog.stayed", variants = 2, choices = choices() },
   start = { text = "core.talk.unique.ruvidu.dialog.welcome", variants = 3, choices = choices() },
   more = { text = "core.talk.unique.ruvidu.dialog.anything_else", choices = choices() },
   home = { text = "core.talk.unique.ruvidu.dialog.home", choices = back },
   advice = { text = "core.talk.unique.ruvidu.dialog.advice", variants = 3, choices = back },
}
