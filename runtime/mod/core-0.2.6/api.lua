-- What the core mod offers through the API table. The game calls these as
-- exports by their full names.

local chara_drop = {}

-- Called for every dying character after its own drops; the core mod's
-- kinds leave nothing further, and a mod that adds drops replaces or wraps
-- this export.
function chara_drop.drop_from_chara(chara)
   return chara ~= nil
end


-- A merchant's goods: the game clears the temporary inventory and calls
-- this with the merchant (nil for none); the stock is what it leaves there.
-- The merchant's kind ("core.shop_inventory" by its role) names what its
-- goods are drawn from and their quality: "goods", a list of choices
-- (an item kind by "id", or a random kind of a "category" or a
-- "subcategory"), each as likely as its "weight" (1 unless given), or
-- "categories", a list of categories as likely as each other, or nothing
-- (any item); the kinds its "always" list names are in every stock, one
-- of each, before the draws. A kind that is "harmless" sells nothing cursed and no
-- harmful kind (one tagged "neg"), and every kind leaves out the kinds its
-- "excluded" list names; a draw that gives one is made again, a few times
-- at most.
local shop_inventory = {}

local function shop_kind(role)
   local Data = QUARN.require("core.Data")
   local id = Data.get_id_by_legacy("core.shop_inventory", role)
   if id == nil then
      return nil
   end
   return Data.get("core.shop_inventory", id)
end

local function pick_goods(goods, Rand)
   local total = 0
   for _, g in ipairs(goods) do
      total = total + (g.weight or 1)
   end
   local r = Rand.rnd(total)
   for _, g in ipairs(goods) do
      r = r - (g.weight or 1)
      if r < 0 then
         return g
      end
   end
   return goods[#goods]
end

local function unwanted(kind, item)
   if kind.excluded ~= nil then
      for _, id in ipairs(kind.excluded) do
         if item.id == id then
            return true
         end
      end
   end
   if not kind.harmless then
      return false
   end
   if item.curse_state == "cursed" or item.curse_state == "doomed" then
      return true
   end
   local tags = item.prototype and item.prototype.tags
   if tags ~= nil then
      for _, tag in ipairs(tags) do
         if tag == "neg" then
            return true
         end
      end
   end
   return false
end

-- A draw that the kind does not want is made again this many times.
local max_redraws = 8

function shop_inventory.generate(merchant)
   local Item = QUARN.require("core.Item")
   local Inventory = QUARN.require("core.Inventory")
   local Rand = QUARN.require("core.Rand")
   local role = 0
   local rank = 10
   if merchant ~= nil then
      pcall(function()
         role = merchant.role
         rank = merchant.shop_rank
      end)
   end
   local kind = shop_kind(role) or {}
   local count = 6 + Rand.rnd(4) + math.min(math.floor(rank / 10), 8)
   for _, id in ipairs(kind.always or {}) do
      Item.create(-1, -1, { inventory = Inventory.tmp(), level = 5 + math.floor(rank / 2), id = id })
      count = count - 1
   end
   for _ = 1, count do
      for _ = 0, max_redraws do
         local options = { inventory = Inventory.tmp(), level = 5 + math.floor(rank / 2) }
         if kind.goods ~= nil then
            local g = pick_goods(kind.goods, Rand)
            options.id = g.id
            options.flttypemajor = g.category
            options.flttypeminor = g.subcategory
         elseif kind.categories ~= nil and #kind.categories > 0 then
            options.flttypemajor = kind.categories[Rand.rnd(#kind.categories) + 1]
         end
         if kind.quality ~= nil then
            options.quality = kind.quality
         end
         local item = Item.create(-1, -1, options)
         if item == nil or not unwanted(kind, item) then
            break
         end
         item:remove()
      end
   end
end

local God = {}

-- Whether `chara` may lay `item` on an altar of its god: a follower may
-- offer anything that is not money, an altar, a precious thing or marked to
-- keep.
function God.is_offerable(item, chara)
   if chara == nil or item == nil or chara.god == "" then
      return false
   end
   if item.id == "core.gold_pieces" or item.prototype.category == 60002 then
      return false
   end
   return not item.is_precious and not item.is_marked_as_no_drop
end

-- Blending: which item fits which material of a recipe, and the
-- material's name, from the recipe's own list of materials.
local Blending = {}

local function blending_material(recipe_id, number)
   local Data = QUARN.require("core.Data")
   local recipe = Data.get("core.blending_recipe", recipe_id)
   if recipe == nil or recipe.materials == nil then
      return nil
   end
   return recipe.materials[number]
end

function Blending.check_material(item, recipe_id, number)
   local material = blending_material(recipe_id, number)
   if material == nil or item == nil then
      return false
   end
   if material.id ~= nil then
      return item.id == material.id
   end
   if material.category ~= nil then
      local Data = QUARN.require("core.Data")
      local kind = Data.get("core.item", item.id)
      return kind ~= nil and kind.category == material.category
   end
   return false
end

function Blending.get_material_name(recipe_id, number)
   local material = blending_material(recipe_id, number)
   local I18N = QUARN.require("core.I18N")
   if material == nil then
      return "<error>"
   end
   if material.id ~= nil then
      local prefix = "core.item.info." .. string.gsub(material.id, "^core%.", "")
      return I18N.get(prefix .. ".name")
   end
   return I18N.get_enum("core.blending.material_category", material.category // 1000)
end

-- The dialogs of the characters whose kind names one ("dialog_id"), one
-- file each under dialog/ (the dialog "core.<name>" in dialog/<name>.lua).
-- A dialog is a set of steps by name, beginning at "start"; a step says its
-- text, a random one of a list when it names how many it holds, and offers
-- its choices. A choice leads to the step it names, or ends the talk when it
-- names none; cancelling takes the first choice that ends it. A step that
-- answers a question offers the goodbye first, so that Enter pressed on and
-- on never walks a talk in circles. The texts get the player's name as their
-- argument, and the further arguments a step's "args" function gives.
--
-- A choice may be offered only "when" a function of the character says so,
-- and may "run" a function of the character once chosen; a step name that
-- function returns is where the talk goes on (in place of the choice's
-- own).
--
-- A dialog that names a "greeting" remembers its talks with the character
-- (in the game's store, by the character's own id): the first talk with it
-- opens with the step "first", a talk since which the player has entered
-- no other map with "stayed", and a talk after a journey with "start".
local dialogs = {
   ["core.ruvidu"] = require("dialog/ruvidu.lua"),
   ["core.medal_trader"] = require("dialog/medal_trader.lua"),
   ["core.strange_scientist"] = require("dialog/strange_scientist.lua"),
   ["core.fighters_guild"] = require("dialog/fighters_guild.lua"),
   ["core.master_smith"] = require("dialog/master_smith.lua"),
}

-- A talk never runs longer than this many windows.
local max_dialog_windows = 100

-- The step a dialog opens with; for a dialog with a greeting, by what the
-- store remembers of the talks with this character (and it remembers this
-- one: where it was held, and that the player has not been away since).
local function opening_step(dialog, dialog_id, chara)
   if not dialog.greeting then
      return dialog.start
   end
   local store = mod.store.global
   store.talks = store.talks or {}
   local last = store.talks[dialog_id]
   local step
   if last == nil or last.with ~= chara.__uuid then
      step = dialog.first
   elseif last.away then
      step = dialog.start
   else
      step = dialog.stayed
   end
   local Map = QUARN.require("core.Map")
   store.talks[dialog_id] = { with = chara.__uuid, map = Map.instance_id(), away = false }
   return step
end

local function show_dialog(chara, dialog_id)
   local dialog = dialogs[dialog_id]
   if dialog == nil then
      error("No dialog named " .. tostring(dialog_id))
   end
   local Input = QUARN.require("core.Input")
   local Internal = QUARN.require("core.Internal")
   local I18N = QUARN.require("core.I18N")
   local Rand = QUARN.require("core.Rand")
   local Chara = QUARN.require("core.Chara")
   local speaker = Internal.speaker_name(chara)
   local player = Chara.player().basename
   local step = opening_step(dialog, dialog_id, chara)
   for _ = 1, max_dialog_windows do
      local args = { player }
      if step.args then
         for _, a in ipairs({ step.args(chara) }) do
            args[#args + 1] = a
         end
      end
      local text
      if step.variants then
         text = I18N.get_enum(step.text, Rand.rnd(step.variants), table.unpack(args))
      else
         text = I18N.get(step.text, table.unpack(args))
      end
      local offered = {}
      for _, choice in ipairs(step.choices) do
         if choice.when == nil or choice.when(chara) then
            offered[#offered + 1] = choice
         end
      end
      local labels = {}
      for i, choice in ipairs(offered) do
         labels[i] = I18N.get(choice[1])
      end
      local goodbye = #labels - 1
      for i = #offered, 1, -1 do
         if offered[i][2] == nil and offered[i].run == nil then
            goodbye = i - 1
         end
      end
      -- The panel under the portrait shows what the conversation's first
      -- window showed: the impression and interest, but for a unique
      -- character, whose panel shows dashes.
      local chosen
      local impress = chara.quality ~= "special"
      if chara.portrait ~= "" and impress then
         chosen = Input.prompt_dialog(text, chara.portrait, speaker, labels, goodbye, chara.impression, chara.interest)
      elseif chara.portrait ~= "" then
         chosen = Input.prompt_dialog(text, chara.portrait, speaker, labels, goodbye)
      elseif impress then
         chosen = Input.prompt_dialog(text, chara.image, speaker, labels, goodbye, chara.impression, chara.interest)
      else
         chosen = Input.prompt_dialog(text, chara.image, speaker, labels, goodbye)
      end
      local choice = offered[chosen + 1]
      local next_step = choice[2]
      if choice.run then
         next_step = choice.run(chara) or next_step
      end
      if next_step == nil then
         return
      end
      step = dialog[next_step]
   end
end

QUARN.api:add({ Impl = { chara_drop = chara_drop, shop_inventory = shop_inventory, God = God, Blending = Blending, show_dialog = show_dialog } })
