-- English texts of the spells and special actions that no ability type
-- describes: hexes, curses, restoration, detection, terrain, travel,
-- belongings, domination and the monsters' special actions.

QUARN.i18n.add {
   magic = {
      common = {
         cursed = "A dark sound rings out over {name($1)}.",
         resists = "{name($1)} shrugs the spell off.",
         it_is_cursed = "It is cursed!",
      },
      uncurse = {
         apply = "A cleansing light gathers around {name($1)}.",
         blessed = "A holy light pours down on {name($1)}.",
         equipment = "The curses on {name($1)}'s equipment fade away.",
         item = "The curses on {name($1)}'s belongings fade away.",
         resist = "Some curses hold fast.",
      },
      curse = {
         spell = "{name($1)} points at {name($2)} and mutters a curse.",
         apply = "A curse settles on {name($1)}'s {$2}.",
         no_effect = "A faint prayer turns the curse away.",
      },
      restore = {
         body = {
            apply = "Strength flows back into {name($1)}'s body.",
            blessed = "{name($1)}'s body feels better than ever.",
            cursed = "{name($1)}'s body withers.",
         },
         mind = {
            apply = "Clarity returns to {name($1)}'s mind.",
            blessed = "{name($1)}'s mind feels sharper than ever.",
            cursed = "{name($1)}'s mind grows dull.",
         },
      },
      harvest_mana = "Mana wells up inside {name($1)}.",
      absorb_magic = "{name($1)} draws in the magic around.",
      oracle = {
         cursed = "Voices whisper, then fall silent.",
         no_artifacts = "No new artifacts have been made since you last asked.",
      },
      sense = {
         cursed = "Your memory of this place clouds over.",
         magic_mapping = "The shape of the surroundings comes to {name($1)}'s mind.",
         sense_object = "{name($1)} feels the objects lying around.",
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
      gravity = "{name($1)} is pressed to the ground.",
      drop_mine = "{name($1)} buries a mine.",
      ["return"] = {
         cancel = "The pull of the journey home fades.",
      },
      four_dimensional_pocket = "A pocket opens into another space.",
      wizards_harvest = "{itemname($1)} falls from the air! ",
      draw_charge = "You draw the charges out of {itemname($1, 1)}. ({$2} added, {$3} stored)",
      domination = {
         does_not_work_in_area = "Domination does not work here.",
         cannot_be_charmed = "{name($1)} cannot be charmed.",
      },
      change = {
         apply = "{name($1)} twists into another shape.",
         cannot_be_changed = "{name($1)} cannot be changed.",
      },
      mutation = {
         spell = "{name($1)} stares into {name($2)}'s eyes with a strange glow.",
         resist = "Your body resists the change.",
         apply = "Your body changes.",
      },
      vanish = "{name($1)} vanishes without a trace.",
      pregnant = "{name($1)} plants something inside {name($2)}.",
      resurrection = {
         cursed = "The dead rise from the ground!",
         apply = "{$1} has been brought back to life!",
         dialog = "\"Thank you for calling me back.\"",
         fail = "{name($1)}'s prayer goes unanswered.",
      },
      swarm = "Swarm!",
      eye_of_ether = "{name($1)} gazes at you. An ether light seeps into your body.",
      insanity = "{name($1)} fixes {name($2)} with a maddening stare.",
      insult = {
         apply = "{name($1)} insults {name($2)}.",
         man = "\"You are nothing but a lump of mud!\"",
         woman = "\"Look at you, crawling in the dust!\"",
      },
      gaze = "{name($1)} gazes at {name($2)}.",
      scavenge = {
         apply = "{name($1)} rummages through {name($2)}'s backpack.",
         eats = "{name($1)} gobbles up {itemname($2, 1)}!",
         rotten = "{name($1)} sniffs {itemname($2, 1)} and turns away.",
      },
      cheer = {
         apply = "{name($1)} lets out a rousing cheer.",
         is_excited = "{name($1)} is fired up!",
      },
      mewmewmew = "Mew mew mew!",
      vorpal = {
         sound = "*Shing*",
         ally = "{name($1)} cuts {name($2)} down with one clean stroke.",
         other = "{name($1)} cuts down",
      },
   },
}
