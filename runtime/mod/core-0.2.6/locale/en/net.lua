-- English texts of the community server: the lines posted to the shared
-- feed and the notices of failed exchanges.

QUARN.i18n.add {
   net = {
      alias = {
         title = "Voting Box",
         hint = "Choose a candidate  ",
         choice = "Candidate",
         vote = "Votes",
         message = "The box holds the names put up for the year's alias.",
         prompt = "Whose alias will you vote for?",
         cannot_vote_until = "You may vote again on {$1}.",
         submit = "Put your own alias up",
         selected = "?",
         rank = "{$1}.",
         i_like = "\"I like {$1}.\"",
         you_vote = "You drop your vote into the box.",
         need_to_wait = "You have voted this week already.",
         ok = "Ok",
      },
      chat = {
         wait_more = "The chat line needs a rest; try again a little later.",
         message = "<Chat> {$1}",
         sent_message = "{$1} {$2} says, \"{$3}\"",
      },
      death = {
         sent_message = "{$1} {$2} met their end: {$3} in {$4}. Last words: \"{$5}\"",
      },
      wish = {
         sent_message = "{$1} {$2} wished, {$3} {$4}",
      },
      news = {
         fire = "[{$1}] Fire! {$2} {$3} set a blaze: {$4}",
         bomb = "[{$1}] A blast shook the land as {$2} {$3} went off: {$4}",
         void = "[{$1}] {$2} {$3} reached a new depth of the Void: {$4}",
         rovodez = "[{$1}] {$2} {$3} faced the Rovodez: {$4}",
      },
      failed_to_send = "The message could not be sent to the community server.",
      failed_to_receive = "Nothing could be received from the community server.",
   },
}
