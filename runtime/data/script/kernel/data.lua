-- The data registry that the mods' data scripts write through, and the
-- storage that the program reads the definitions from.
--
-- A mod's data.lua sees the registry as `QUARN.data`:
--
--     local data = QUARN.data
--
--     data:define_prototype("item")            -- defines "<mod>.item"
--
--     data:add("core.item", {
--        id = "torch",                          -- the entry "<mod>.torch"
--        legacy_id = 12,
--        value = 40,
--     })
--
--     data:add_multi("core.item", { { id = "rope", ... }, { id = "lamp", ... } })
--
--     local torch = data:get("core.item", "core.torch")  -- for data-update.lua
--
-- Entries are named after the mod whose script adds them (`_MOD_ID`). An
-- entry's integer `legacy_id`, when it has one, must be unique within its
-- prototype. The storage holds
--
--     _instance_storages[prototype id][entry id] = definition table
--     _by_legacy_id_tables[prototype id][legacy id] = { id = entry id }

local error, type, pairs, ipairs, setmetatable, rawget, tostring =
   error, type, pairs, ipairs, setmetatable, rawget, tostring
local math_type, string_format = math.type, string.format
local G = _ENV

local Data = {}

local NAME_PATTERN = "^[%a_][%w_]*$"

local function running_mod(level)
   local mod_id = rawget(G, "_MOD_ID")
   if type(mod_id) ~= "string" then
      error("data can only be defined while a mod's data script runs", level + 1)
   end
   return mod_id
end

local function check_name(name, what, level)
   if type(name) ~= "string" or not name:match(NAME_PATTERN) then
      error(string_format("%s must be a name of letters, digits and underscores, got %s",
                          what, tostring(name)), level + 1)
   end
end

function Data.new_registry()
   local instance_storages = {}
   local by_legacy_id_tables = {}
   local storage = {
      _instance_storages = instance_storages,
      _by_legacy_id_tables = by_legacy_id_tables,
   }

   local methods = {}

   -- Defines the prototype "<mod>.<name>" and gives its id.
   function methods.define_prototype(_, name)
      local mod_id = running_mod(2)
      check_name(name, "a prototype name", 2)
      local prototype_id = mod_id .. "." .. name
      if instance_storages[prototype_id] ~= nil then
         error("prototype " .. prototype_id .. " is already defined", 2)
      end
      instance_storages[prototype_id] = {}
      by_legacy_id_tables[prototype_id] = {}
      return prototype_id
   end

   local function add(prototype_id, entry, level)
      local mod_id = running_mod(level + 1)
      local entries = type(prototype_id) == "string" and instance_storages[prototype_id]
      if not entries then
         error("unknown prototype " .. tostring(prototype_id), level + 1)
      end
      if type(entry) ~= "table" then
         error("an entry of " .. prototype_id .. " must be a table", level + 1)
      end
      check_name(entry.id, "the id of an entry of " .. prototype_id, level + 1)
      local id = mod_id .. "." .. entry.id
      if entries[id] ~= nil then
         error("entry " .. id .. " of " .. prototype_id .. " is already defined", level + 1)
      end
      local legacy_id = entry.legacy_id
      if legacy_id ~= nil then
         if math_type(legacy_id) ~= "integer" then
            error(string_format("the legacy id of %s must be an integer, got %s",
                                id, tostring(legacy_id)), level + 1)
         end
         local legacy = by_legacy_id_tables[prototype_id]
         if legacy[legacy_id] ~= nil then
            error(string_format("legacy id %d of %s is already taken by %s",
                                legacy_id, prototype_id, legacy[legacy_id].id), level + 1)
         end
         legacy[legacy_id] = { id = id }
      end
      entries[id] = entry
      return id
   end

   -- Adds one entry and gives its full id.
   function methods.add(_, prototype_id, entry)
      return add(prototype_id, entry, 2)
   end

   -- Adds every entry of a list, in order.
   function methods.add_multi(_, prototype_id, list)
      if type(list) ~= "table" then
         error("add_multi expects a list of entries", 2)
      end
      for _, entry in ipairs(list) do
         add(prototype_id, entry, 2)
      end
   end

   -- The definition of an entry by its full id, or nil.
   function methods.get(_, prototype_id, id)
      local entries = instance_storages[prototype_id]
      return entries and entries[id]
   end

   -- True when the prototype is defined.
   function methods.has_prototype(_, prototype_id)
      return instance_storages[prototype_id] ~= nil
   end

   local registry = setmetatable({}, {
      __index = methods,
      __newindex = function()
         error("the data registry cannot be changed, only its methods called", 2)
      end,
      __metatable = false,
   })

   return registry, storage
end

return Data
