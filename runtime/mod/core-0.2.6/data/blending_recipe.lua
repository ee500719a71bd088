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
})
