-- Abilities share one legacy id space: the basic attributes (10 to 19), the
-- resistances to the elements (50 to 63, the numbers of the elements), the
-- skills (100 and up) and the spells (400 and up).
--
-- Fixed numbers: every number here is the game's rules. 2 and 3 are the
-- life and mana percents, 10 to 19 the attributes (18 speed, 19 luck), 50
-- to 63 follow the element numbers, and the rules read skills by number
-- (150 literacy, 154 healing, 155 meditation, 161 anatomy, 163 digging, 168
-- shields, 172 casting, 173 awareness, 175 disarming traps, 180 gardening,
-- 181 faith, 183 performing, 185 fishing, 187 sidestepping, 188 control
-- of magic, 300 stealing, 301 riding ...). A spell's number is the effect it
-- casts (see ability_magic.lua).

QUARN.data:add_multi("core.ability", {
   -- The percents applied to the computed life and mana.
   { id = "life", legacy_id = 2 },
   { id = "mana", legacy_id = 3 },

   -- Basic attributes.
   { id = "might", legacy_id = 10 },
   { id = "endurance", legacy_id = 11 },
   { id = "deftness", legacy_id = 12 },
   { id = "insight", legacy_id = 13 },
   { id = "study", legacy_id = 14 },
   { id = "resolve", legacy_id = 15 },
   { id = "arcana", legacy_id = 16 },
   { id = "presence", legacy_id = 17 },
   { id = "celerity", legacy_id = 18 },
   { id = "fortune", legacy_id = 19 },

   -- Resistances.
   { id = "resist_fire", legacy_id = 50, difficulty = 100 },
   { id = "resist_cold", legacy_id = 51, difficulty = 100 },
   { id = "resist_lightning", legacy_id = 52, difficulty = 100 },
   { id = "resist_darkness", legacy_id = 53, difficulty = 70 },
   { id = "resist_mind", legacy_id = 54, difficulty = 50 },
   { id = "resist_poison", legacy_id = 55, difficulty = 80 },
   { id = "resist_nether", legacy_id = 56, difficulty = 40 },
   { id = "resist_sound", legacy_id = 57, difficulty = 60 },
   { id = "resist_nerve", legacy_id = 58, difficulty = 60 },
   { id = "resist_chaos", legacy_id = 59, difficulty = 30 },
   { id = "resist_magic", legacy_id = 60, difficulty = 20 },
   { id = "resist_cut", legacy_id = 61, difficulty = 50 },
   { id = "resist_ether", legacy_id = 62, difficulty = 10 },
   { id = "resist_acid", legacy_id = 63, difficulty = 40 },

   -- Skills. 100 to 111 are the weapon skills, each numbered by the kind
   -- of weapon the game's rules give that number (106 is unarmed, the
   -- skill of a blow without a weapon); the other skills are numbered
   -- from 150 on, those the rules name by their number and the mod's own
   -- (190 and up) where no rule reads them.
   { id = "long_blade", legacy_id = 100, related_basic_attribute = 10 },
   { id = "short_blade", legacy_id = 101, related_basic_attribute = 12 },
   { id = "blunt_arms", legacy_id = 102, related_basic_attribute = 10 },
   { id = "axes", legacy_id = 103, related_basic_attribute = 10 },
   { id = "staves", legacy_id = 104, related_basic_attribute = 16 },
   { id = "polearm", legacy_id = 105, related_basic_attribute = 10 },
   { id = "unarmed_fighting", legacy_id = 106, related_basic_attribute = 10 },
   { id = "scythes", legacy_id = 107, related_basic_attribute = 10 },
   { id = "archery", legacy_id = 108, related_basic_attribute = 12 },
   { id = "crossbows", legacy_id = 109, related_basic_attribute = 12 },
   { id = "arbalests", legacy_id = 110, related_basic_attribute = 12 },
   { id = "throwing", legacy_id = 111, related_basic_attribute = 12 },
   { id = "herb_lore", legacy_id = 190, related_basic_attribute = 14 },
   { id = "tracking", legacy_id = 191, related_basic_attribute = 13 },
   { id = "bargaining", legacy_id = 192, related_basic_attribute = 17 },
   { id = "spellcraft", legacy_id = 193, related_basic_attribute = 16 },
   { id = "literacy", legacy_id = 150, related_basic_attribute = 14 },
   { id = "tactics", legacy_id = 152, related_basic_attribute = 10 },
   { id = "weight_lifting", legacy_id = 153, related_basic_attribute = 10 },
   { id = "healing", legacy_id = 154, related_basic_attribute = 11 },
   { id = "meditation", legacy_id = 155, related_basic_attribute = 16 },
   { id = "negotiation", legacy_id = 156, related_basic_attribute = 17 },
   { id = "stealth", legacy_id = 157, related_basic_attribute = 12 },
   { id = "lock_picking", legacy_id = 158, related_basic_attribute = 12 },
   { id = "detection", legacy_id = 159, related_basic_attribute = 13 },
   { id = "investing", legacy_id = 160, related_basic_attribute = 17 },
   { id = "anatomy", legacy_id = 161, related_basic_attribute = 14 },
   { id = "pickpocket", legacy_id = 151, related_basic_attribute = 12 },
   { id = "sense_quality", legacy_id = 162, related_basic_attribute = 13 },
   { id = "two_hand", legacy_id = 167, related_basic_attribute = 10 },
   -- 176 to 179 are the crafting skills of the four tools: the carving
   -- tools make rods and carvings (176), the sewing kit clothes (177), the
   -- brewing set potions (178) and the scribe's desk scrolls (179).
   { id = "carving", legacy_id = 176, related_basic_attribute = 12 },
   { id = "tailoring", legacy_id = 177, related_basic_attribute = 12 },
   { id = "brewing", legacy_id = 178, related_basic_attribute = 14 },
   { id = "scribing", legacy_id = 179, related_basic_attribute = 14 },
   -- Blending potions and draughts from ingredients.
   { id = "alchemy", legacy_id = 194, related_basic_attribute = 16 },
   { id = "traveling", legacy_id = 182, related_basic_attribute = 11 },
   { id = "cooking", legacy_id = 184, related_basic_attribute = 12 },
   { id = "mining", legacy_id = 189, related_basic_attribute = 10 },
   { id = "digging", legacy_id = 163, related_basic_attribute = 10 },
   { id = "mana_capacity", legacy_id = 164, related_basic_attribute = 16 },
   { id = "memorization", legacy_id = 165, related_basic_attribute = 14 },
   { id = "dual_wielding", legacy_id = 166, related_basic_attribute = 12 },
   { id = "shield_work", legacy_id = 168, related_basic_attribute = 11 },
   { id = "evasion", legacy_id = 169, related_basic_attribute = 12 },
   { id = "heavy_armor", legacy_id = 170, related_basic_attribute = 11 },
   { id = "light_armor", legacy_id = 171, related_basic_attribute = 12 },
   { id = "casting", legacy_id = 172, related_basic_attribute = 16 },
   { id = "awareness", legacy_id = 173, related_basic_attribute = 13 },
   { id = "magic_device", legacy_id = 174, related_basic_attribute = 16 },
   { id = "disarm_trap", legacy_id = 175, related_basic_attribute = 12 },
   { id = "gardening", legacy_id = 180, related_basic_attribute = 14 },
   { id = "faith", legacy_id = 181, related_basic_attribute = 15 },
   { id = "performing", legacy_id = 183, related_basic_attribute = 17 },
   { id = "fishing", legacy_id = 185, related_basic_attribute = 12 },
   { id = "keen_eye", legacy_id = 186, related_basic_attribute = 13 },
   { id = "sidestepping", legacy_id = 187, related_basic_attribute = 12 },
   { id = "spell_control", legacy_id = 188, related_basic_attribute = 16 },
   { id = "riding", legacy_id = 301, related_basic_attribute = 17 },
   -- Taking an item from the character (or the floor) next to you: the
   -- effect of its own number opens the steal menu; it costs stamina.
   {
      id = "stealing",
      legacy_id = 300,
      related_basic_attribute = 12,
      ability_type = 0,
      cost = 10,
      range = 8001,
   },

   -- Spells.
   {
      id = "spark_bolt",
      legacy_id = 421,
      related_basic_attribute = 16,
      ability_type = 1,
      cost = 8,
      range = 5006,
      difficulty = 120,
   },
   {
      id = "mending_light",
      legacy_id = 400,
      related_basic_attribute = 15,
      ability_type = 4,
      cost = 6,
      range = 3000,
      difficulty = 40,
   },

   -- Special actions the player learns from high skills.
   { id = "draw_charge", legacy_id = 629, related_basic_attribute = 16, ability_type = 8 },
   { id = "fill_charge", legacy_id = 630, related_basic_attribute = 16, ability_type = 8 },
   { id = "swarm", legacy_id = 631, related_basic_attribute = 10, ability_type = 8 },
})
