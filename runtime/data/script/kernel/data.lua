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
-- prototype; map chips number their tiles within each atlas instead, and
-- are not listed by legacy id. The storage holds
--
--     _instance_storages[prototype id][entry id] = definition table
--     _by_legacy_id_tables[prototype id][legacy id] = { id = entry id }

local error, type, pairs, ipairs, setmetatable, rawget, tostring =
   error, type, pairs, ipairs, setmetatable, rawget, tostring
local math_type, string_format = math.type, string.format
local getinfo, io_lines = debug.getinfo, io.lines
local G = _ENV

local Data = {}

local NAME_PATTERN = "^[%a_][%w_]*$"

-- Prototypes whose legacy ids are numbers within an atlas rather than
-- across the prototype.
local NUMBERED_WITHIN_ATLAS = { ["core.map_chip"] = true }

local function running_mod(level)
   local mod_id = rawget(G, "_MOD_ID")
   if type(mod_id) ~= "string" then
      error("data can only be defined while a mod's data script runs", level + 1)
   end
   return mod_id
end

-- Where a field of an entry is written: "file:line" of the line that sets
-- `field` in the entry whose id is `id`, looked for in the data file that
-- called the registry (`level` up from the caller), from the line of the
-- call on; nil when it cannot be found (an entry made by code, say). A
-- table keeps no lines of its fields, so an error about one would else
-- name only the line of the call, which may be far above.
local function field_place(level, id, field)
   local info = getinfo(level + 1, "Sl")
   if not info or type(info.source) ~= "string" or info.source:sub(1, 1) ~= "@"
      or type(id) ~= "string" or info.currentline < 1 then
      return nil
   end
   local ok, iterate = pcall(io_lines, info.source:sub(2))
   if not ok then
      return nil
   end
   local lines = {}
   for line in iterate do
      lines[#lines + 1] = " " .. line
   end
   local id_here = "[%s{,]id%s*=%s*[\"']" .. id:gsub("%p", "%%%0") .. "[\"']"
   local any_id = "[%s{,]id%s*="
   local field_here = "[%s{,]" .. field .. "%s*="
   local id_line
   for n = info.currentline, #lines do
      if lines[n]:find(id_here) then
         id_line = n
         break
      end
   end
   if not id_line then
      return nil
   end
   -- The field's line within the entry: from its id forward to the next
   -- entry's id, then back to the previous one's.
   local function search(from, to, step)
      for n = from, to, step do
         if lines[n]:find(any_id) and n ~= id_line then
            return nil
         end
         if lines[n]:find(field_here) then
            return n
         end
      end
   end
   local found = search(id_line, #lines, 1) or search(id_line - 1, info.currentline, -1)
   return info.short_src .. ":" .. tostring(found or id_line)
end

-- Raises `message` naming the line of the entry's field where it can.
local function entry_error(message, level, id, field)
   local place = field_place(level + 1, id, field)
   if place then
      error(place .. ": " .. message, 0)
   end
   error(message, level + 1)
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
         entry_error("entry " .. id .. " of " .. prototype_id .. " is already defined",
                     level + 1, entry.id, "id")
      end
      local legacy_id = entry.legacy_id
      if legacy_id ~= nil then
         if math_type(legacy_id) ~= "integer" then
            entry_error(string_format("the legacy id of %s must be an integer, got %s",
                                      id, tostring(legacy_id)), level + 1, entry.id, "legacy_id")
         end
         local legacy = by_legacy_id_tables[prototype_id]
         if NUMBERED_WITHIN_ATLAS[prototype_id] then
            -- A map chip's number counts within its atlas, so the same
            -- number recurs in every atlas; nothing finds map chips by it.
            legacy = nil
         elseif legacy[legacy_id] ~= nil then
            entry_error(string_format("legacy id %d of %s is already taken by %s",
                                      legacy_id, prototype_id, legacy[legacy_id].id),
                        level + 1, entry.id, "legacy_id")
         end
         if legacy then
            legacy[legacy_id] = { id = id }
         end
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
