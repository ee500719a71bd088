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
})
