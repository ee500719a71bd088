-- English texts of the ending of the main story: the win message, the
-- winning comments, the winning window and the question to watch again.

QUARN.i18n.add {
   win = {
      conquer_dozidad = "The guardian of the deepest hall falls at last. The pedestal of Dozidad stands unguarded.",
      you_acquired_codex = "{$1} {$2} has claimed the codex of Dozidad.",
      window = {
         title = "The Conquest of Dozidad",
         caption = "The story of your journey",
         arrived_at_didid = "On day {$3} of month {$2}, year {$1}, you arrived at Didid.",
         have_killed = "You went down to level {$1} of the depths and defeated {$2} foes.",
         score = "Your score is {$1} point{plural($1)}.",
         dozidad = "On day {$3} of month {$2}, year {$1}, you conquered Dozidad.",
         comment = "Your words: \"{$1}\"",
         your_journey_continues = "Your journey goes on...",
      },
      watch_event_again = "Do you want to watch the last scene again?",
   },
   scenario = {
      -- The comments the player chooses from when the story is won.
      win_words = {
         "I can't sleep tonight.",
         "Was that really all?",
         "Home at last... wherever that is.",
         "The old man deserved better.",
         "Now, where did I leave my map?",
      },
   },
}
