-- English texts of the item effects: learning and forgetting, potentials,
-- levels and faith, enhancing and forging, recharging and alchemy, the
-- deed of inheritance, companion letters, escape, treasure maps, cooking
-- and riding.

QUARN.i18n.add {
   magic = {
      gain_knowledge = {
         suddenly = "Suddenly, ",
         furthermore = "Furthermore, ",
         gain = "you understand the secrets of {$1}.",
         lose = "The knowledge of {$1} slips out of your mind.",
      },
      gain_skill = "{name($1)} learn{s($1)} the skill of {$2}!",
      gain_skill_potential = {
         the = "The ",
         furthermore_the = "Furthermore, the ",
         increases = "growth of {your($1)} {$2} skill quickens.",
         decreases = "The growth of {your($1)} {$2} skill slows.",
      },
      gain_potential = {
         blessed = "{your($1)} whole being swells with promise.",
         increases = "The growth of {your($1)} {$2} quickens.",
         decreases = "The growth of {your($1)} {$2} slows.",
      },
      weaken_resistance = {
         nothing_happens = "Your defences hold; nothing changes.",
      },
      troll_blood = {
         apply = "Hot, bitter blood races through {your($1)} veins.",
         blessed = "Your body will grow quicker from now on.",
      },
      descent = "{name($1)} lose{s($1)} a level...",
      faith = {
         doubt = "A cold doubt creeps into your prayers.",
         apply = "You feel the gaze of {$1} upon you.",
         blessed = "Your devotion burns brighter than ever.",
      },
      cure_mutation = "Your body shifts back toward its old shape.",
      cure_corruption = {
         apply = "The taint of ether drains out of your body.",
         cursed = "The taint of ether spreads through your body!",
      },
      enchant = {
         apply = "{itemname($1, 1)} shimmers with new strength.",
         resist = "{itemname($1, 1)} takes no more strength.",
      },
      change_material = {
         more_power_needed = "A stronger spell is needed to remake an artifact.",
         artifact_reconstructed = "{itemname($2, 1)} is rebuilt from nothing in the hands of {name($1)}.",
         apply = "{your($1)} {$2} turn{plural($2)} into {itemname($3, 1)}.",
      },
      gadrovs_hammer = {
         no_effect = "The hammer rings, but this item is beyond its reach.",
         apply = "Under the hammer, {itemname($1, 1)} is forged anew!",
      },
      flying = {
         cursed = "{itemname($1, 1)} grows heavy as lead.",
         apply = "{itemname($1, 1)} feels as light as a feather.",
      },
      name = {
         prompt = "What shall the artifact be called?",
         apply = "From now on it is known as {$1}.",
      },
      fill_charge = {
         more_power_needed = "You need more stored power to fill a charge.",
         spend = "You spend some stored power. ({$1} left)",
         cannot_recharge = "That cannot be recharged.",
         cannot_recharge_anymore = "{itemname($1, 1)} cannot hold any more charges.",
         apply = "{itemname($1, 1)} is recharged by {$2}.",
         explodes = "{itemname($1, 1)} bursts apart!",
         fail = "You fail to recharge {itemname($1, 1)}.",
      },
      alchemy = "The item turns into {itemname($1)}.",
      deed_of_inheritance = {
         claim = "You claim the right of inheritance to {$1} more item{plural($1)}.",
         can_now_inherit = "Your heir may now inherit {$1} item{plural($1)}.",
      },
      diary = {
         cat_sister = "A purring voice answers from the letter: your cat sister is coming!",
         younger_sister = "A cheerful voice calls from the letter: your younger sister is coming!",
         young_lady = "A polite voice answers from the letter: a young lady is coming to join you!",
      },
      escape = {
         cancel = "The pull of the escape fades.",
         during_quest = "Leaving now would break your promise. Escape anyway?",
         begin = "The air around you starts to ripple.",
         lord_may_disappear = "The lord of this dungeon may vanish if you leave now.",
      },
      map = {
         need_global_map = "You need to read it on the world map.",
         cursed = "The map crumbles to dust.",
         apply = "There is a mark on the map...",
         mark = "X",
      },
      cook = {
         do_not_know = "You don't know how to cook.",
      },
      mount = {
         only_ally = "You can only ride a companion.",
         not_client = "You can't ride someone you are guarding.",
         ride_self = "{name($1)} cannot ride on {his($1)} own back.",
         stays_in_area = "That companion has been told to stay here.",
         currently_riding = "{name($1)} {is($1)} already riding {name($2)}.",
         dismount_dialog = " \"Phew, that was a long ride.\"",
         mount = {
            dialog = "\"Hold on tight!\"",
         },
      },
   },
}
