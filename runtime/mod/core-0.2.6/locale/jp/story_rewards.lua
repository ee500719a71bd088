-- Japanese texts of the story helpers that the core mod's scripts call: the
-- strange scientist's reward list.

QUARN.i18n.add {
   talk = {
      unique = {
         strange_scientist = {
            reward = {
               choose_one = "「好きなものを一つ持っていくといい。一つだけだよ。」",
            },
         },
      },
   },
}
