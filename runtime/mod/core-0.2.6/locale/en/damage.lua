-- English texts of damage, death, healing and the attacks.

local levels = {}
for name, words in pairs {
   slightly = { "lightly wounds", "lightly wound{s($2)}" },
   moderately = { "wounds", "wound{s($2)}" },
   severely = { "badly wounds", "badly wound{s($2)}" },
   critically = { "gravely wounds", "gravely wound{s($2)}" },
} do
   -- The attacker ($2) is the subject of the second half of the sentence.
   levels[name] = {
      by_spell = "and " .. words[1] .. " {name($1)}.",
      by_chara = "and " .. words[2] .. " {name($1)}.",
   }
end
-- The lowest level is a blow that takes no life at all.
levels.scratch = {
   by_spell = "but does no harm to {name($1)}.",
   by_chara = "but {does($2)} no harm to {name($1)}.",
}

-- The verbs are in their plain form; the texts make them agree with the
-- attacker. A blow on a stranger ("..._and", "attacks_throwing") is the
-- first half of a sentence whose wound names the victim: "You stab and
-- wound the putit.", "You stab but do no harm to the putit." The "..._but"
-- forms begin a blow that does no harm; in English the wound carries the
-- "but", so they read as the others.
local weapon = {
   attacks_unarmed = "{name($1)} {verb($1, $2)} {name($3)}.",
   attacks_unarmed_and = "{name($1)} {verb($1, $2)}",
   attacks_unarmed_but = "{name($1)} {verb($1, $2)}",
   attacks_with = "{name($1)} {verb($1, $2)} {name($3)} with {$4}.",
   attacks_throwing = "{name($1)} {verb($1, $2)} {$4}",
   attacks_throwing_but = "{name($1)} {verb($1, $2)} {$4}",
   attacks_and = "{name($1)} {verb($1, $2)}",
   attacks_but = "{name($1)} {verb($1, $2)}",
}
for id, w in pairs {
   [100] = { "a long blade", "cut", "cut" },
   [101] = { "a short blade", "stab", "stab" },
   [102] = { "a mace", "smash", "smash" },
   [103] = { "an axe", "hack at", "hack" },
   [104] = { "a staff", "whack", "whack" },
   [105] = { "a polearm", "lunge at", "lunge" },
   [106] = { "bare hands", "punch", "punch" },
   [107] = { "a scythe", "reap", "reap" },
   [108] = { "an arrow", "shoot", "shoot" },
   [109] = { "a bolt", "shoot", "shoot" },
   [110] = { "a bullet", "fire at", "fire" },
   [111] = { "a thrown weapon", "throw at", "throw" },
} do
   weapon["_" .. id] = { name = w[1], verb = w[2], verb_and = w[3] }
end

local sand_bag = {
   _0 = "\"More!\" {name($1)} seem{s($1)} to say.",
   _1 = "{name($1)} swing{s($1)} back and forth.",
   _2 = "The rope holding {name($1)} creaks.",
   _3 = "{name($1)} want{s($1)} to be hit harder.",
   _4 = "Dust puffs out of {name($1)}.",
   _5 = "{name($1)} spin{s($1)} on its rope.",
}

local chara_deaths = {}
for name, w in pairs {
   transformed_into_meat = { "turn", "{name($1)} into a heap of meat", "turned into a heap of meat" },
   destroyed = { "destroy", "{name($1)}", "destroyed" },
   minced = { "mince", "{name($1)}", "minced" },
   killed = { "slay", "{name($1)}", "slain" },
} do
   -- The killer ($2) is the subject when there is one.
   chara_deaths[name] = {
      active = {
         by_spell = "and " .. w[1] .. "s " .. w[2] .. ".",
         by_chara = "and " .. w[1] .. "{s($2)} " .. w[2] .. ".",
      },
      passive = "{name($1)} {is($1)} " .. w[3] .. ".",
   }
end
chara_deaths.death_cause = "was killed by {name($1)}"

local other_deaths = {}
for id, w in pairs {
   [1] = { "{name($1)} {is($1)} caught in a trap and die{s($1)}.", "died in a trap" },
   [2] = { "{name($1)} {is($1)} burnt out by the strain of casting.", "overcast a spell and burnt out" },
   [3] = { "{name($1)} starve{s($1)} to death.", "starved to death" },
   [4] = { "{name($1)} die{s($1)} of poison.", "was poisoned to death" },
   [5] = { "{name($1)} die{s($1)} of a curse.", "died of a curse" },
   [7] = { "{name($1)} fall{s($1)} down the stairs and break{s($1)} a neck.", "fell down the stairs" },
   [8] = { "{name($1)} {is($1)} beaten to death by an angry audience.", "was killed by an audience" },
   [9] = { "{name($1)} burn{s($1)} to ashes.", "burnt to death" },
   [10] = { "{name($1)} {does($1)} not come back from the road.", "died on the road" },
   [11] = { "An unseen hand takes {name($1)} away.", "vanished into the unknown" },
   [12] = { "{name($1)} die{s($1)} of a rotten meal.", "died of food poisoning" },
   [13] = { "{name($1)} bleed{s($1)} to death.", "bled to death" },
   [14] = { "The ether eats {name($1)} away.", "was eaten away by the ether" },
   [15] = { "{name($1)} melt{s($1)} away.", "melted in acid" },
   [16] = { "{name($1)} shatter{s($1)} into pieces.", "was shattered" },
   [17] = { "{name($1)} vanish{s($1, true)} in a blinding flash.", "was caught in an atomic blast" },
   [18] = { "{name($1)} step{s($1)} into the iron maiden and {is($1)} no more.", "went into an iron maiden" },
   [19] = { "{name($1)} {is($1)} beheaded by the guillotine.", "was beheaded" },
   [20] = { "{name($1)} hang{s($1)} from the rope, quite dead.", "was hanged" },
   [21] = { "{name($1)} choke{s($1)} on a rice cake.", "choked on a rice cake" },
} do
   other_deaths["_" .. id] = { text = w[1], death_cause = w[2] }
end
other_deaths._6 = {
   text = "{name($1)} {is($1)} crushed under {$2}.",
   death_cause = "was crushed under {$1}",
   backpack = "a heavy pack",
}

QUARN.i18n.add {
   damage = {
      lay_hand = "{name($1)} lay{s($1)} healing hands on a fallen friend.",
      is_healed = "{name($1)} {is($1)} healed.",
      levels = levels,
      reactions = {
         screams = "{name($1)} cr{ies($1)} out.",
         writhes_in_pain = "{name($1)} twist{s($1)} in pain.",
         is_severely_hurt = "{name($1)} {is($1)} badly hurt!",
      },
      runs_away_in_terror = "{name($1)} turn{s($1)} and flee{s($1)} in terror.",
      sleep_is_disturbed = "{name($1)} wake{s($1)} with a start.",
      explode_click = "*click*",
      splits = "{name($1)} split{s($1)} in two!",
      is_engulfed_in_fury = "{name($1)} fl{ies($1)} into a rage!",
      sand_bag = sand_bag,
      magic_reaction_hurts = "The backlash of magic tears at {name($1)}.",
      you_feel_sad = "A wave of sorrow washes over you: one of your allies has fallen.",
      get_off_corpse = "You climb off the body of {name($1)}.",
      death_word_breaks = "The death word loses its hold.",
      is_frightened = "{name($1)} {is($1)} too frightened to fight.",
      critical_hit = "A critical blow!",
      wields_proudly = "{name($1)} brandish{s($1, true)} {$2}.",
      furthermore = "And then",
      weapon = weapon,
      evade = {
         ally = "{name($2)} dodge{s($2)} the attack of {name($1)}.",
         other = "{name($2)} dodge{s($2)} the attack of {name($1)}.",
      },
      miss = {
         ally = "{name($1)} miss{s($1, true)} {name($2)}.",
         other = "{name($1)} miss{s($1, true)} {name($2)}.",
      },
      reactive_attack = {
         thorns = "Thorns prick {name($1)}.",
         ether_thorns = "Ether thorns sting {name($1)}.",
         acids = "Acid sprays from the wound!",
      },
   },
   death_by = {
      chara = chara_deaths,
      other = other_deaths,
   },
   scenario = {
      obtain_stone = {
         fool = "You take the stone of the fool.",
         king = "You take the stone of the king.",
         sage = "You take the stone of the sage.",
      },
   },
   talk = {
      unique = {
         strange_scientist = {
            saved_count = "Sisters saved: {$1}, sisters lost: {$2}.",
         },
      },
   },
   misc = {
      black_cat_licks = "{name($1)} lick{s($1)} {itemname($2)}.",
      wields_proudly = { the = "the " },
      living_weapon_taste_blood = "{itemname($1, 1)} has tasted enough blood.",
      no_target_around = "There is nothing to aim at around you.",
   },
   item = {
      info = {
         deed_of_a_shop = { name = "deed of a shop" },
         creature_figure = { name = "figure" },
         creature_card = { name = "card" },
         card_deck = { name = "card deck" },
      },
      godly_paren = "<<{$1}>>",
      miracle_paren = "<{$1}>",
      fireproof_blanket_protects_item = "{itemname($1, 1)} shields the belongings of {name($2)} from the flames.",
      fireproof_blanket_turns_to_dust = "{itemname($1)} crumble{s($1)} to ash.",
      coldproof_blanket_protects_item = "{itemname($1, 1)} shields the belongings of {name($2)} from the frost.",
      coldproof_blanket_is_broken_to_pieces = "{itemname($1)} crack{s($1)} into pieces.",
      item_someone_equips_turns_to_dust = "{$1} worn by {name($3)} burns to ash.",
      someones_item_turns_to_dust = "{$1} of {name($3)} burns to ash.",
      item_on_the_ground_turns_to_dust = "{$1} on the ground burns to ash.",
      someones_item_breaks_to_pieces = "{$1} of {name($3)} freezes and breaks.",
      item_on_the_ground_breaks_to_pieces = "{$1} on the ground freezes and breaks.",
      item_on_the_ground_get_broiled = "{itemname($1)} {is($1)} roasted by the heat.",
      acid = {
         immune = "{itemname($2)} of {name($1)} does not mind the acid.",
         damaged = "Acid eats into {itemname($2)} of {name($1)}.",
      },
   },
   action = {
      melee = {
         shield_bash = "{name($1)} ram{s($1)} {name($2)} with a shield.",
      },
      ranged = {
         load_normal_ammo = "You load ordinary ammunition.",
         no_target = "You find no target.",
         equip = {
            need_weapon = "You need a ranged weapon to fire.",
            need_ammo = "You need ammunition to fire.",
            wrong_ammo = "That ammunition does not fit your weapon.",
         },
      },
      time_stop = {
         begins = "{name($1)} stop{s($1)} the flow of time.",
      },
      -- Asked right after the line that tells how strong the target is, which
      -- names it. Only a target that is not hostile is asked about, and
      -- killing one costs karma.
      really_attack = "It is not hostile, and killing it may cost karma. Attack anyway? ",
      which_direction = {
         cannot_see_location = "You can't see that place.",
      },
      look = {
         target = "You aim at {name($1)}.",
         target_ground = "You aim at the ground.",
      },
   },
   magic = {
      common = {
         too_exhausted = "You are too exhausted to do that.",
      },
   },
}
