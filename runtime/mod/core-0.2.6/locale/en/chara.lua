-- English texts of characters: levels, skills, karma, placement, names of
-- jobs and qualities, and the body parts.

QUARN.i18n.add {
   chara = {
      gain_level = {
         self = "You have reached level {$2}. You feel more capable.",
         other = "{name($1)} look{s($1)} more experienced.",
      },
      place_failure = {
         ally = "{name($1)} cannot find room here and wait{s($1)} elsewhere.",
         other = "{name($1)} could not find any room and {is($1)} gone.",
      },
      job = {
         own_name = "{$2} the {$1}",
         shade = "shade",
      },
      quality = {
         godly = "<<{$1}>>",
         miracle = "<{$1}>",
      },
   },
   chara_status = {
      gain_new_body_part = "{name($1)} grow{s($1)} a new {$2}!",
      karma = {
         changed = "Your karma changes ({$1}).",
         you_are_no_longer_criminal = "You are no longer a criminal.",
         you_are_criminal_now = "You are a criminal now.",
      },
   },
   skill = {
      gained = "You have learned a new ability: {$1}.",
   },
   class = {
      unemployed = "Unemployed",
   },
   ui = {
      onii = { _0 = "big brother", _1 = "big sister" },
      syujin = { _0 = "master", _1 = "mistress" },
      young_sister = {
         okaeri = "Welcome home, {$1}!",
         random = { "{$1}, let's play!", "Don't leave me behind, {$1}." },
      },
      maid = {
         okaeri = "Welcome back, {$1}. The house is in order.",
         die = "Forgive me, {$1}...",
         random = { "Is there anything you need, {$1}?", "I have dusted the shelves, {$1}." },
      },
      cat_sister = {
         okaeri = "Mew! You're home, {$1}!",
         random = { "{$1}, scratch behind my ears?", "Purr... {$1}..." },
      },
      body_part = {
         _1 = "head", _2 = "neck", _3 = "back", _4 = "body", _5 = "hand",
         _6 = "finger", _7 = "arm", _8 = "waist", _9 = "leg",
         _10 = "ranged", _11 = "quiver",
      },
   },
}

QUARN.i18n.add_data_text("core.race", {
   servant = { name = "Servant", description = "A being sent by a god to serve its follower." },
   dwarf = { name = "Dwarf", description = "Stout miners of the deep halls, at home in the dark." },
   evazel = { name = "Evazel", description = "Long-lived, tall scholars who hear the pulse of magic." },
   udrevaz = { name = "Udrevaz", description = "Towering northern folk who carry what others cannot." },
   lich = { name = "Lich", description = "A sorcerer who outlived the flesh through a dark rite." },
   golem = { name = "Golem", description = "A body of stone given a mind by forgotten craft." },
   yevoran = { name = "Yevoran", description = "Shrewd traders whose word is a contract." },
   juvaze = { name = "Juvaze", description = "Small, light-footed folk of the high grasslands." },
   goblin = { name = "Goblin", description = "Quick and crafty, they breed fast and fear little." },
   mutant = { name = "Mutant", description = "A body that keeps changing, growing parts as it lives." },
   fairy = { name = "Fairy", description = "A tiny winged being, frail but hard to hit." },
})

QUARN.i18n.add_data_text("core.class", {
   pianist = { name = "Pianist", description = "Lives by music and the coins of the audience." },
   farmer = { name = "Farmer", description = "Knows the soil, the seasons and hard work." },
   wizard = { name = "Wizard", description = "Devoted to the study of spells." },
   warmage = { name = "Warmage", description = "Mixes the sword and the spell." },
   priest = { name = "Priest", description = "Tends the wounded, and serves the god whose altar it chooses." },
})

QUARN.i18n.add_data_text("core.chara", {
   forge_servant = { name = "servant of the forge" },
   open_hand_servant = { name = "servant of the open hand" },
   gale_servant = { name = "servant of the gale" },
   root_servant = { name = "servant of the roots" },
   still_water_servant = { name = "servant of still waters" },
   harvest_servant = { name = "servant of the harvest" },
   hidden_way_servant = { name = "servant of hidden ways" },
   housekeeper = { name = "housekeeper" },
   wavering_shadow = { name = "wavering shadow" },
   mirror_twin = { name = "mirror twin" },
})

QUARN.i18n.add_data_text("core.ability", {
   life = { name = "Life", description = "How much the body can bear." },
   mana = { name = "Mana", description = "How much magic the mind can hold." },
   blunt_arms = { name = "Blunt Arms", description = "Fighting with maces and hammers." },
   short_blade = { name = "Short Blade", description = "Fighting with daggers and knives." },
   unarmed_fighting = { name = "Unarmed Fighting", description = "Fighting with fists and feet." },
   polearm = { name = "Polearm", description = "Fighting with spears and halberds." },
   throwing = { name = "Throwing", description = "Hitting what you throw at." },
   literacy = { name = "Literacy", description = "Reading books and scrolls." },
   tactics = { name = "Tactics", description = "Fighting several foes at once." },
   weight_lifting = { name = "Weight Lifting", description = "Carrying heavy loads." },
   healing = { name = "Healing", description = "Recovering from wounds." },
   meditation = { name = "Meditation", description = "Recovering mana." },
   negotiation = { name = "Negotiation", description = "Better prices, above all for what you sell." },
   stealth = { name = "Stealth", description = "Moving without being noticed." },
   lock_picking = { name = "Lock Picking", description = "Opening locks without keys." },
   detection = { name = "Detection", description = "Finding hidden things." },
   investing = { name = "Investing", description = "Making money work." },
   anatomy = { name = "Anatomy", description = "Knowing where bodies are weak." },
   pickpocket = { name = "Pickpocket", description = "Taking what others carry unseen." },
   sense_quality = { name = "Sense Quality", description = "Feeling what an unknown thing is worth." },
   two_hand = { name = "Two Hand", description = "Swinging heavy weapons with both hands." },
   carving = { name = "Carving", description = "Carving rods and wooden things with carving tools." },
   alchemy = { name = "Alchemy", description = "Blending potions and draughts from ingredients." },
   tailoring = { name = "Tailoring", description = "Sewing cloth and leather." },
   brewing = { name = "Brewing", description = "Brewing potions with a brewing set." },
   scribing = { name = "Scribing", description = "Writing scrolls at a scribe's desk." },
   traveling = { name = "Traveling", description = "Covering ground on long journeys." },
   cooking = { name = "Cooking", description = "Turning food into a good meal." },
   mining = { name = "Mining", description = "Breaking ore out of rock." },
   digging = { name = "Digging", description = "Tunnelling through rock." },
   mana_capacity = { name = "Mana Capacity", description = "Standing the strain of spent mana." },
   memorization = { name = "Memorization", description = "Keeping spells in mind." },
   dual_wielding = { name = "Dual Wielding", description = "Fighting with a weapon in each hand." },
   evasion = { name = "Evasion", description = "Getting out of the way." },
   heavy_armor = { name = "Heavy Armor", description = "Moving in plate and mail." },
   light_armor = { name = "Light Armor", description = "Moving in leather and cloth." },
   casting = { name = "Casting", description = "Fewer failed spells. Not Spellcraft, spell knowledge." },
   awareness = { name = "Awareness", description = "Noticing danger in time." },
   magic_device = { name = "Magic Device", description = "Using rods and charged items." },
   disarm_trap = { name = "Disarm Trap", description = "Making traps harmless." },
   faith = { name = "Faith", description = "How near a god feels to you." },
   fishing = { name = "Fishing", description = "Catching fish." },
   keen_eye = { name = "Keen Eye", description = "Finding the telling blow." },
   gardening = { name = "Gardening", description = "Growing plants and bringing in the harvest." },
   performing = { name = "Performing", description = "Playing an instrument before an audience." },
   sidestepping = { name = "Sidestepping", description = "Slipping out of a blow's way at the last moment." },
   spell_control = { name = "Spell Control", description = "Keeping one's own spells off one's friends." },
   riding = { name = "Riding", description = "Fighting and traveling mounted." },
   stealing = { name = "Stealing", description = "Lifting goods from folk and shops." },
   draw_charge = { name = "Draw Charge", description = "Draws the charges out of an item." },
   fill_charge = { name = "Fill Charge", description = "Fills an item with stored charges." },
   swarm = { name = "Swarm", description = "Strikes every foe around you." },
})
