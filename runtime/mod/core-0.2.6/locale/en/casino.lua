-- English texts of the casino: the lobby, the blackjack table and the
-- prizes of a winning streak.

QUARN.i18n.add {
   casino = {
      talk_to_dealer = "You take a seat by the dealer. Chips clatter somewhere behind the curtain.",
      can_acquire = "The dealer pushes your winnings across the felt. Take what you like.",
      you_get = "You receive {$1} {$2}s. (You now hold {$3}.)",
      you_lose = "You put {$1} of your {$2}s on the table. ({$3} left)",
      chips_left = "Chips in hand: {$1}",
      window = {
         title = "The Lucky Lantern",
         desc = {
            _0 = "Smoke curls under the lanterns and dice rattle at the far tables.",
            _1 = "A dealer with silver rings shuffles a deck without looking at it.",
            _2 = "\"Sit, traveler. The cards are honest, mostly.\"",
         },
         first = {
            _0 = "\"A new face! Every newcomer gets a little something to start with.\"",
            _1 = "The dealer slides a small stack of chips towards you.",
         },
         choices = {
            leave = "Leave the casino",
            blackjack = "Sit down at the blackjack table",
         },
      },
      blackjack = {
         desc = {
            _0 = "Bet once, then beat the dealer round after round.",
            _1 = "Come closer to 21 than the dealer without going over it.",
            _2 = "A won or drawn round goes on; the first lost round ends the game.",
            _3 = "The longer your streak, the finer the prize when you stop.",
         },
         no_chips = "You have no chips to bet.",
         choices = {
            quit = "Get up from the table",
            bet = "Bet {$1} chip{plural($1)}",
         },
         game = {
            dealer = "Dealer",
            you = "You",
            your_hand = "Your hand: {$1}",
            dealers_hand = "Dealer's hand: {$1}",
            bets = "Bet: {$1}",
            wins = "Wins: {$1}",
            bad_feeling = "A cold shiver warns you about that card...",
            total_wins = "Your streak ends at {$1} win{plural($1)}.",
            loot = "You win {itemname($1)}!",
            leave = "Collect your prize",
            result = {
               win = "You win the round!",
               lose = "You lose the round.",
               draw = "The round is a draw.",
               choices = {
                  next_round = "Next round",
                  leave = "Leave the table",
               },
            },
            choices = {
               stay = "Stand",
               hit = "Take a card",
               cheat = "Swap a card up your sleeve (skill {$1})",
            },
            cheat = {
               dialog = "\"That card was not in my deck, friend.\" The dealer's smile is gone.",
               text = "You are caught cheating!",
               response = "Mumble an excuse",
            },
         },
      },
   },
}
