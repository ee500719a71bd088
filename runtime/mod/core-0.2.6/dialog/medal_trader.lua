-- The medal trader: small medals, found hidden in the walls of the world,
-- buy the goods of its stock (the medal exchange).
local Internal = QUARN.require("core.Internal")

local function choices()
   return {
      {
         "core.talk.unique.medal_trader.choices.trade",
         run = function(chara)
            Internal.trade_small_medals(chara)
            return "more"
         end,
      },
      { "core.talk.unique.medal_trader.choices.about", "about" },
      { "core.ui.bye" },
   }
end

return {
   start = { text = "core.talk.unique.medal_trader.start", variants = 2, choices = choices() },
   more = { text = "core.talk.unique.medal_trader.more", choices = choices() },
   about = {
      text = "core.talk.unique.medal_trader.about",
      choices = { { "core.ui.bye" }, { "core.talk.unique.medal_trader.choices.other", "more" } },
   },
}
