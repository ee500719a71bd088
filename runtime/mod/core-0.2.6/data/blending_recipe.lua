-- Blending recipes. Each lists its materials as the item kinds (or, with
-- `category`, any item of that category) that may fill them; the core
-- mod's exports "core.Impl.Blending.check_material" and
-- "core.Impl.Blending.get_material_name" read these lists. Type 0 uses up
-- every ingredient; type 1 changes its first ingredient (the target) and
-- type 2 keeps it. The numbers are the mod's own.

local Item = QUARN.require("core.Item")
local Inventory = QUARN.require("core.Inventory")

local function give(id)
   return function()
      Item.create(-1, -1, { id = id, inventory = Inventory.player() })
   end
end

QUARN.data:add_multi("core.blending_recipe", {
   {
      id = "berry_cordial", legacy_id = 1, type = 0,
      required_turns = 3, required_hours = 0,
      required_skills = { ["core.alchemy"] = 1 },
      materials = { { id = "core.cheap_ale" }, { id = "core.wild_berries" } },
      known = true, generated = true,
      on_success = give("core.potion_of_mending"),
   },
   {
      id = "mushroom_tonic", legacy_id = 2, type = 0,
      required_turns = 5, required_hours = 7,
      required_skills = { ["core.alchemy"] = 10 },
      materials = { { id = "core.forest_mushroom" }, { id = "core.potion_of_light_mending" }, { id = "core.wild_berries" } },
      known = true, generated = true,
      on_success = give("core.potion_of_knitting"),
   },
   {
      id = "appraisers_polish", legacy_id = 3, type = 1,
      required_turns = 4, required_hours = 1,
      materials = { { category = 10000 }, { id = "core.holy_water" } },
      known = false, generated = true,
      on_success = function(args)
         local target = args.materials[1]
         target.value = target.value * 3 // 2
      end,
   },
   {
      id = "bottled_spring", legacy_id = 4, type = 2,
      required_turns = 2, required_hours = 0,
      materials = { { id = "core.empty_bottle" }, { category = 57000 } },
      known = true,
      on_success = give("core.potion_of_light_mending"),
   },
   {
      id = "flower_balm", legacy_id = 5, type = 0,
      required_turns = 3, required_hours = 0,
      required_skills = { ["core.alchemy"] = 1 },
      materials = { { id = "core.dried_flowers" }, { id = "core.potion_of_light_mending" } },
      known = true, generated = true,
      on_success = give("core.potion_of_mending"),
   },
   {
      id = "firewater_rouser", legacy_id = 6, type = 0,
      required_turns = 4, required_hours = 2,
      required_skills = { ["core.alchemy"] = 5 },
      materials = { { id = "core.firewater" }, { id = "core.wild_berries" } },
      known = true, generated = true,
      on_success = give("core.potion_of_heroism"),
   },
   {
      id = "deep_draught", legacy_id = 7, type = 0,
      required_turns = 6, required_hours = 8,
      required_skills = { ["core.alchemy"] = 15 },
      materials = { { id = "core.potion_of_knitting" }, { id = "core.forest_mushroom" }, { id = "core.dried_flowers" } },
      known = false, generated = true,
      on_success = give("core.potion_of_deep_mending"),
   },
   {
      id = "moon_jelly_tonic", legacy_id = 8, type = 0,
      required_turns = 5, required_hours = 4,
      required_skills = { ["core.alchemy"] = 8 },
      materials = { { id = "core.moonwater_jelly" }, { id = "core.cheap_ale" } },
      known = false, generated = true,
      on_success = give("core.potion_of_iron_will"),
   },
   {
      id = "swift_cordial", legacy_id = 9, type = 0,
      required_turns = 5, required_hours = 6,
      required_skills = { ["core.alchemy"] = 12 },
      materials = { { id = "core.potion_of_slowness" }, { id = "core.firewater" } },
      known = false, generated = true,
      on_success = give("core.potion_of_speed"),
   },
   {
      id = "ale_dilution", legacy_id = 10, type = 2,
      required_turns = 2, required_hours = 0,
      required_skills = {},
      materials = { { id = "core.bottle_of_ale" }, { id = "core.cheap_ale" } },
      known = true, generated = true,
      on_success = give("core.cheap_ale"),
   },
})
