-- English texts of the quests: progress on quest maps, arena fights, and
-- the ends of quests with their rewards and penalties.

QUARN.i18n.add {
   common = {
      something_is_put_on_the_ground = "Something is put on the ground at your feet.",
   },
   map = {
      quest = {
         on_enter = {
            party = "The party is on! You have {$1} minute{plural($1)} to win the guests over. Goal: {$2} point{plural($2)}.",
            harvest = "Bring in {$1} of the crop within {$2} minute{plural($2)}: gather the crops, then open the delivery chest beside you and put them in it; a crop dropped on the ground counts nothing. The crops far from the middle of the field are the heaviest; the time a crop takes to bring in grows with its weight only up to a point, so the heaviest are worth the most for the time.",
            conquer = "Find and slay {$1} within {$2} minute{plural($2)}.",
         },
      },
   },
   quest = {
      journal_updated = "Your journal has been updated.",
      gain_fame = "You gain {$1} fame.",
      lose_fame = "You lose {$1} fame.",
      you_were_defeated = "You have been beaten.",
      deadline_passed = "The days {$1} gave you for the task have run out.",
      failed_taken_from = "You have failed the task you took from {$1}.",
      completed_taken_from = "You have finished the task you took from {$1}!",
      hunt = {
         remaining = "{$1} more to go.",
         complete = "The area is cleared!",
      },
      conquer = {
         complete = "The target has fallen!",
      },
      deliver = {
         you_commit_a_serious_crime = "Keeping someone else's parcel is a grave offence.",
      },
      escort = {
         complete = "You have brought your charge safely to the town.",
         you_left_your_client = "You walked away from the one you were guarding.",
         you_failed_to_protect = "You could not keep your charge safe.",
         failed = {
            assassin = "A hidden blade finds your charge. \"Argh...\"",
            poison = "The poison wins. Your charge slumps to the ground.",
            deadline = "\"Too late! It's all over...\" {name($1)} burst{s($1)} into flames.",
         },
      },
      arena = {
         you_are_victorious = "You win the fight!",
         stairs_appear = "A stairway rises in the middle of the arena.",
         your_team_is_victorious = "Your team wins the fight!",
         your_team_is_defeated = "Your team has lost.",
      },
   },
}
