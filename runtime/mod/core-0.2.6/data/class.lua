-- Classes a character can take. No number here is fixed by the game's
-- rules: classes are named by id only. A class's skills hold its bonuses
-- to the basic attributes (might to presence), which add onto the race's,
-- its trained weapon skills and its other skills; a class that casts
-- starts with the literacy and casting its starting spellbooks ask for,
-- and with more mana ("core.mana" adds to the race's percent).
-- male_image and female_image are the character chips of the class's
-- figures, shown beside the race's in character making.

-- Every new character starts with the weapon, armour, evasion, healing,
-- meditation, stealth, awareness and faith skills at level 4 (shield work
-- at 3), and a value here for one of those adds onto it. Any other skill
-- starts at its value alone, so those values are 4 higher: a skill the
-- class trains never starts below one it does not.
QUARN.data:add_multi("core.class", {
   {
      id = "warrior",
      male_image = 188,
      female_image = 189,
      ordering = 10,
      is_extra = false,
      item_type = 1,
      -- A warrior sets out with a heavy weapon of any of the four kinds
      -- (a long sword, a scythe, a spear or an axe, by chance) and is
      -- trained in all of them.
      equipment_type = 1,
      skills = { ["core.might"] = 10, ["core.endurance"] = 8, ["core.deftness"] = 4, ["core.long_blade"] = 4, ["core.axes"] = 4, ["core.polearm"] = 4, ["core.scythes"] = 4, ["core.shield_work"] = 3, ["core.tactics"] = 7, ["core.two_hand"] = 7 },
   },
   {
      id = "ranger",
      male_image = 190,
      female_image = 191,
      ordering = 20,
      is_extra = false,
      item_type = 2,
      equipment_type = 3,
      skills = { ["core.deftness"] = 10, ["core.insight"] = 8, ["core.might"] = 7, ["core.archery"] = 5, ["core.short_blade"] = 4, ["core.tracking"] = 7, ["core.tactics"] = 6 },
   },
   {
      id = "scholar",
      male_image = 192,
      female_image = 193,
      ordering = 30,
      is_extra = false,
      item_type = 3,
      equipment_type = 2,
      -- A scholar sets out with a dagger or a staff (the mage's set) and
      -- knows both, so that its first fights end in a few blows.
      skills = { ["core.study"] = 10, ["core.insight"] = 6, ["core.endurance"] = 6, ["core.might"] = 8, ["core.deftness"] = 4, ["core.arcana"] = 4, ["core.staves"] = 7, ["core.short_blade"] = 7, ["core.literacy"] = 8, ["core.spellcraft"] = 8, ["core.herb_lore"] = 7, ["core.tactics"] = 7 },
   },
   {
      id = "pianist",
      male_image = 194,
      female_image = 195,
      ordering = 40,
      is_extra = false,
      item_type = 4,
      -- A pianist sets out with a crossbow, now and then an arbalest, and
      -- knows both alike.
      equipment_type = 4,
      skills = { ["core.presence"] = 10, ["core.deftness"] = 6, ["core.insight"] = 3, ["core.short_blade"] = 3, ["core.crossbows"] = 7, ["core.arbalests"] = 7, ["core.performing"] = 8, ["core.negotiation"] = 7, ["core.stealth"] = 2, ["core.tactics"] = 6 },
   },
   {
      id = "farmer",
      male_image = 196,
      female_image = 197,
      ordering = 50,
      is_extra = false,
      item_type = 5,
      -- A farmer sets out with a mace, the weapon of its blunt-arms skill,
      -- and the frying pan it cooks its harvest in.
      equipment_type = 6,
      skills = { ["core.endurance"] = 10, ["core.might"] = 6, ["core.study"] = 3, ["core.blunt_arms"] = 3, ["core.digging"] = 8, ["core.herb_lore"] = 7, ["core.cooking"] = 6, ["core.tactics"] = 6, ["core.two_hand"] = 7 },
   },
   {
      id = "wizard",
      male_image = 198,
      female_image = 199,
      ordering = 60,
      is_extra = false,
      item_type = 3,
      equipment_type = 2,
      -- A deep well of mana: a new wizard fights with its spells, and its
      -- staff is no weapon to finish a long fight with.
      -- The mage's set gives a staff or a dagger, and a wizard knows both.
      skills = { ["core.mana"] = 200, ["core.arcana"] = 12, ["core.study"] = 8, ["core.resolve"] = 4, ["core.staves"] = 3, ["core.short_blade"] = 3, ["core.casting"] = 8, ["core.spellcraft"] = 8, ["core.literacy"] = 9, ["core.memorization"] = 7, ["core.tactics"] = 6 },
   },
   {
      id = "warmage",
      male_image = 200,
      female_image = 201,
      ordering = 70,
      is_extra = false,
      item_type = 3,
      -- A warmage sets out with the two-handed sword of its long-blade
      -- skill (the other fighting sets draw axes, spears or scythes).
      equipment_type = 8,
      skills = { ["core.mana"] = 30, ["core.arcana"] = 8, ["core.might"] = 6, ["core.endurance"] = 4, ["core.casting"] = 7, ["core.long_blade"] = 3, ["core.literacy"] = 8, ["core.tactics"] = 7 },
   },
   {
      id = "priest",
      male_image = 202,
      female_image = 203,
      ordering = 80,
      is_extra = false,
      item_type = 3,
      -- A priest sets out with a mace, the weapon of its blunt-arms skill.
      equipment_type = 6,
      skills = { ["core.mana"] = 40, ["core.resolve"] = 12, ["core.arcana"] = 5, ["core.endurance"] = 10, ["core.might"] = 11, ["core.deftness"] = 3, ["core.blunt_arms"] = 12, ["core.healing"] = 4, ["core.meditation"] = 3, ["core.casting"] = 7, ["core.literacy"] = 8, ["core.tactics"] = 7 },
   },
})
