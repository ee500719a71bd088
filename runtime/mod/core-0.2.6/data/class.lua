-- Classes a character can take. No number here is fixed by the game's
-- rules: classes are named by id only.

QUARN.data:add_multi("core.class", {
   {
      id = "warrior",
      ordering = 10,
      is_extra = false,
      item_type = 1,
      equipment_type = 1,
      skills = { ["core.long_blade"] = 4, ["core.shield_work"] = 3 },
   },
   {
      id = "ranger",
      ordering = 20,
      is_extra = false,
      item_type = 2,
      equipment_type = 3,
      skills = { ["core.archery"] = 4, ["core.tracking"] = 3 },
   },
   {
      id = "scholar",
      ordering = 30,
      is_extra = false,
      item_type = 3,
      equipment_type = 2,
      skills = { ["core.spellcraft"] = 4, ["core.herb_lore"] = 3 },
   },
   {
      id = "pianist",
      ordering = 40,
      is_extra = false,
      item_type = 4,
      equipment_type = 4,
      skills = { ["core.performing"] = 4, ["core.negotiation"] = 3, ["core.presence"] = 4, ["core.stealth"] = 2 },
   },
   {
      id = "farmer",
      ordering = 50,
      is_extra = false,
      item_type = 5,
      equipment_type = 1,
      skills = { ["core.digging"] = 4, ["core.herb_lore"] = 3, ["core.endurance"] = 3 },
   },
   {
      id = "wizard",
      ordering = 60,
      is_extra = false,
      item_type = 3,
      equipment_type = 2,
      skills = { ["core.casting"] = 4, ["core.spellcraft"] = 4, ["core.literacy"] = 3, ["core.arcana"] = 5 },
   },
   {
      id = "warmage",
      ordering = 70,
      is_extra = false,
      item_type = 3,
      equipment_type = 1,
      skills = { ["core.casting"] = 3, ["core.long_blade"] = 3, ["core.arcana"] = 3, ["core.might"] = 2 },
   },
   {
      id = "priest",
      ordering = 80,
      is_extra = false,
      item_type = 3,
      equipment_type = 2,
      skills = { ["core.healing"] = 4, ["core.meditation"] = 3, ["core.resolve"] = 4 },
   },
})
