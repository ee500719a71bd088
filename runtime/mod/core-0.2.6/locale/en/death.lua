-- English texts of the player's death, the ranking of death records and
-- the item description page.

QUARN.i18n.add {
   misc = {
      death = {
         good_bye = "You have fallen. The world grows dim.",
         you_leave_dying_message = "What are your last words?",
         dying_message = "\"{$1}\"",
         date = "{$1}/{$2}/{$3}",
         you_died = "{$1} in {$2}.",
         you_are_about_to_be_buried = "Your grave is being dug...",
         you_have_been_buried = "You have been laid to rest. Press any key.",
         crawl_up = "Crawl back up",
         lie_on_your_back = "Lie still",
         item_lost = "{itemname($1)} {is($1)} gone, destroyed when you fell.",
         item_dropped = "You dropped {itemname($1)} where you fell.",
      },
      score = {
         rank = "No.{$1}",
         score = "{$1} point{plural($1)}",
      },
   },
   system = {
      last_words = "\"So this is where the road ends...\"",
   },
   enchantment = {
      -- The enchantment texts read as whole sentences already.
      it = "",
   },
   item = {
      desc = {
         have_to_identify = "You have to identify this item to know more about it.",
         no_information = "There is nothing more to know about it.",
         it_is_made_of = "It is made of {$1}.",
         speeds_up_ether_disease = "It hastens the ether disease of whoever carries it.",
         bonus = "It adds {$1} to hit and {$2} to damage.",
         dv_pv = "It gives {$1} to evasion and {$2} to protection.",
         weapon = {
            it_can_be_wielded = "Weapon",
            pierce = ", piercing ",
            light = "It is light enough to swing fast.",
            heavy = "It is heavy and strikes hard.",
         },
         bit = {
            acidproof = "It does not corrode.",
            fireproof = "It does not burn.",
            precious = "It is precious.",
            blessed_by_rovodez = "It carries the blessing of Rovodez.",
            stolen = "It is stolen.",
            alive = "It is alive.",
            show_room_only = "It is for show only.",
            handmade = "It was made by hand.",
            eternal_force = "It holds the eternal force.",
         },
      },
   },
}
