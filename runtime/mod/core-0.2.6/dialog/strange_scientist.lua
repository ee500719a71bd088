-- The strange scientist, who looks after the little sisters the player
-- frees from their wardens: each sister brought to her (an ally of the
-- player) is counted saved, and earns one reward of her choosing.
local Internal = QUARN.require("core.Internal")
local Chara = QUARN.require("core.Chara")

local function sister_with_player()
   return Chara.find("core.little_sister", "allies")
end

local function save_the_sister()
   local sister = sister_with_player()
   if sister == nil then
      return "start"
   end
   sister:vanquish()
   Internal.set_quest_flag("save_count_of_little_sister", Internal.get_quest_flag("save_count_of_little_sister") + 1)
   Internal.set_quest_flag("gift_count_of_little_sister", Internal.get_quest_flag("gift_count_of_little_sister") + 1)
   Internal.strange_scientist_pick_reward()
   return "thanks"
end

local function choices()
   return {
      {
         "core.talk.unique.strange_scientist.choices.bring",
         when = function()
            return sister_with_player() ~= nil
         end,
         run = save_the_sister,
      },
      { "core.talk.unique.strange_scientist.choices.about", "about" },
      { "core.ui.bye" },
   }
end

local function counts()
   return Internal.get_quest_flag("save_count_of_little_sister"), Internal.get_quest_flag("kill_count_of_little_sister")
end

return {
   start = { text = "core.talk.unique.strange_scientist.start", args = counts, choices = choices() },
   about = {
      text = "core.talk.unique.strange_scientist.about",
      choices = { { "core.ui.bye" }, { "core.talk.unique.strange_scientist.choices.other", "start" } },
   },
   thanks = { text = "core.talk.unique.strange_scientist.thanks", choices = { { "core.ui.bye" } } },
}
