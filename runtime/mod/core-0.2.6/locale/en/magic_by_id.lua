-- English texts of the spells and special actions that no ability type
-- describes: hexes, curses, restoration, detection, terrain, travel,
-- belongings, domination and the monsters' special actions.

QUARN.i18n.add {
   magic = {
      common = {
         cursed = "A dark sound rings out over {name($1)}.",
         resists = "{name($1)} shrug{s($1)} the spell off.",
         it_is_cursed = "It is cursed!",
      },
      uncurse = {
         apply = "A cleansing light gathers around {name($1)}.",
         blessed = "A holy light pours down on {name($1)}.",
         equipment = "The curses on {your($1)} equipment fade away.",
         item = "The curses on {your($1)} belongings fade away.",
         resist = "Some curses hold fast.",
      },
      curse = {
         spell = "{name($1)} point{s($1)} at {name($2)} and mutter{s($1)} a curse.",
         apply = "A curse settles on {your($1)} {$2}.",
         no_effect = "A faint prayer turns the curse away.",
      },
      restore = {
         body = {
            apply = "Strength flows back into {your($1)} body.",
            blessed = "{your($1)} body feels better than ever.",
            cursed = "{your($1)} body withers.",
         },
         mind = {
            apply = "Clarity returns to {your($1)} mind.",
            blessed = "{your($1)} mind feels sharper than ever.",
            cursed = "{your($1)} mind grows dull.",
         },
      },
      harvest_mana = "Mana wells up inside {name($1)}.",
      absorb_magic = "{name($1)} draw{s($1)} in the magic around.",
      oracle = {
         cursed = "Voices whisper, then fall silent.",
         no_artifacts = "No new artifacts have been made since you last asked.",
      },
      sense = {
         cursed = "Your memory of this place clouds over.",
         magic_mapping = "The shape of the surroundings comes to {your($1)} mind.",
         sense_object = "{name($1)} feel{s($1)} the objects lying around.",
      },
      mirror = "You look hard at yourself.",
      map_effect = {
         web = "Sticky threads spread out.",
         fog = "A thick fog rolls in.",
         acid = "Acid splashes over the ground.",
         fire = "Flames spring up.",
         ether_mist = "A glittering mist of ether rises.",
      },
      create = {
         wall = "A wall rises from the ground.",
         door = {
            apply = "A door appears.",
            resist = "This wall refuses to open.",
         },
      },
      meteor = "Meteors rain down from the sky!",
      gravity = "{name($1)} {is($1)} pressed to the ground.",
      drop_mine = "{name($1)} bur{ies($1)} a mine.",
      ["return"] = {
         cancel = "The pull of the journey home fades.",
      },
      four_dimensional_pocket = "A pocket opens into another space.",
      wizards_harvest = "{itemname($1)} fall{s($1)} from the air! ",
      draw_charge = "You draw the charges out of {itemname($1, 1)}. ({$2} added, {$3} stored)",
      domination = {
         does_not_work_in_area = "Domination does not work here.",
         cannot_be_charmed = "{name($1)} cannot be charmed.",
      },
      change = {
         apply = "{name($1)} twist{s($1)} into another shape.",
         cannot_be_changed = "{name($1)} cannot be changed.",
      },
      mutation = {
         spell = "{name($1)} stare{s($1)} into {your($2)} eyes with a strange glow.",
         resist = "Your body resists the change.",
         apply = "Your body changes.",
      },
      vanish = "{name($1)} vanish{s($1, true)} without a trace.",
      pregnant = "{name($1)} plant{s($1)} something inside {name($2)}.",
      resurrection = {
         cursed = "The dead rise from the ground!",
         apply = "{$1} has been brought back to life!",
         dialog = "\"Thank you for calling me back.\"",
         fail = "{your($1)} prayer goes unanswered.",
      },
      swarm = "Swarm!",
      eye_of_ether = "{name($1)} gaze{s($1)} at you. An ether light seeps into your body.",
      insanity = "{name($1)} fix{s($1, true)} {name($2)} with a maddening stare.",
      insult = {
         apply = "{name($1)} insult{s($1)} {name($2)}.",
         man = "\"You are nothing but a lump of mud!\"",
         woman = "\"Look at you, crawling in the dust!\"",
      },
      gaze = "{name($1)} gaze{s($1)} at {name($2)}.",
      scavenge = {
         apply = "{name($1)} rummage{s($1)} through {your($2)} backpack.",
         eats = "{name($1)} gobble{s($1)} up {itemname($2, 1)}!",
         rotten = "{name($1)} sniff{s($1)} {itemname($2, 1)} and turn{s($1)} away.",
      },
      cheer = {
         apply = "{name($1)} let{s($1)} out a rousing cheer.",
         is_excited = "{name($1)} {is($1)} fired up!",
      },
      mewmewmew = "Mew mew mew!",
      vorpal = {
         sound = "*Shing*",
         ally = "{name($1)} cut{s($1)} {name($2)} down with one clean stroke.",
         other = "{name($1)} cut{s($1)} down",
      },
   },
}
