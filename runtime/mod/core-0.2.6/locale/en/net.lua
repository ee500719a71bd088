-- English texts of the community server: the lines posted to the shared
-- feed and the notices of failed exchanges.

QUARN.i18n.add {
   net = {
      chat = {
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
