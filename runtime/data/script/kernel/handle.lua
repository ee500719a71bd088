-- Handles: the tables through which Lua code refers to game objects.
--
-- Lua never holds a game object itself. A handle is a table
-- { __kind = kind, __uuid = uuid, __handle = true } that stands for one
-- object; reading or writing any other field of it goes to the object
-- behind it, and calling a method on it calls the object's method. When the
-- object is removed the handle stays but becomes invalid: every use of it
-- raises "Handle reference is not valid. Was the object removed?". After a
-- save is loaded the same uuids are bound to the reloaded objects again.
--
-- The game names each object by its kind (such as "LuaCharacter") and the
-- address of the slot that holds it; handles themselves are found by uuid,
-- so any table carrying a known `__kind` and `__uuid` works as the handle.

local Handle = {}

local INVALID = "Handle reference is not valid. Was the object removed?"
local NIL_UUID = "00000000-0000-0000-0000-000000000000"

-- uuid -> the one handle table of that object
local handles_by_uuid = {}
-- kind -> address -> handle
local handles_by_address = {}
-- handle -> the game object it stands for (absent while unbound)
local refs = {}
-- handle -> the address of its slot
local addresses = {}

local function by_address(kind)
   local t = handles_by_address[kind]
   if t == nil then
      t = {}
      handles_by_address[kind] = t
   end
   return t
end

-- The registered handle that `t` stands for, or nil.
local function canonical(t)
   if type(t) ~= "table" then
      return nil
   end
   local uuid = rawget(t, "__uuid")
   if type(uuid) ~= "string" then
      return nil
   end
   local handle = handles_by_uuid[uuid]
   if handle == nil or rawget(handle, "__kind") ~= rawget(t, "__kind") then
      return nil
   end
   return handle
end

local function object_of(t)
   local handle = canonical(t)
   return handle and refs[handle]
end

local handle_mt = {}

handle_mt.__index = function(t, key)
   local object = object_of(t)
   if object == nil then
      error(INVALID, 2)
   end
   local value = object[key]
   if type(value) == "function" then
      -- handle:method(...) calls object:method(...).
      return function(self, ...)
         if self == t then
            return value(object, ...)
         end
         return value(self, ...)
      end
   end
   return value
end

handle_mt.__newindex = function(t, key, value)
   local object = object_of(t)
   if object == nil then
      error(INVALID, 2)
   end
   object[key] = value
end

handle_mt.__eq = function(a, b)
   return rawget(a, "__uuid") == rawget(b, "__uuid") and rawget(a, "__kind") == rawget(b, "__kind")
end

handle_mt.__tostring = function(t)
   return string.format("%s(%s)", tostring(rawget(t, "__kind")), tostring(rawget(t, "__uuid")))
end

local function new_handle(kind, uuid)
   return setmetatable({ __kind = kind, __uuid = uuid, __handle = true }, handle_mt)
end

-- Unbinds the handle at `address` and forgets it.
local function drop(kind, address)
   local slots = by_address(kind)
   local handle = slots[address]
   if handle == nil then
      return
   end
   slots[address] = nil
   refs[handle] = nil
   addresses[handle] = nil
   local uuid = rawget(handle, "__uuid")
   if handles_by_uuid[uuid] == handle then
      handles_by_uuid[uuid] = nil
   end
end

--- A new handle with `uuid` for the object in the slot at `address`. A
--- handle left on that slot is dropped first.
function Handle.create_handle(object, address, kind, uuid)
   drop(kind, address)
   local handle = new_handle(kind, uuid)
   handles_by_uuid[uuid] = handle
   by_address(kind)[address] = handle
   addresses[handle] = address
   refs[handle] = object
   return handle
end

--- Drops the handle of the slot at `address`; the handle becomes invalid.
function Handle.remove_handle(object, address, kind)
   drop(kind, address)
end

--- The handle of the slot at `address`, or nil.
function Handle.get_handle(address, kind)
   return by_address(kind)[address]
end

--- Binds `handle` to `object`.
function Handle.set_ref(handle, object)
   local h = canonical(handle)
   if h ~= nil then
      refs[h] = object
   end
end

--- The object behind `handle` when it is a valid handle of `kind`, else nil.
function Handle.get_ref(handle, kind)
   local h = canonical(handle)
   if h == nil or rawget(h, "__kind") ~= kind then
      return nil
   end
   return refs[h]
end

--- Whether `handle` still stands for an object.
function Handle.is_valid(handle)
   return object_of(handle) ~= nil
end

--- The object moved from the slot at `from_address` to the one at
--- `to_address`: its handle moves with it. A handle left on the target slot
--- is dropped.
function Handle.relocate_handle(from, from_address, to, to_address, kind)
   local slots = by_address(kind)
   local handle = slots[from_address]
   if handle == nil then
      return
   end
   if to_address ~= from_address then
      drop(kind, to_address)
      slots[from_address] = nil
      slots[to_address] = handle
      addresses[handle] = to_address
   end
   refs[handle] = to
end

--- Forgets every handle.
function Handle.clear()
   handles_by_uuid = {}
   handles_by_address = {}
   refs = {}
   addresses = {}
end

--- After loading: the slots of `t` (address -> uuid text) now hold the
--- objects with those uuids. Each slot gets the handle of its uuid (the one
--- Lua may still hold, or a new one), unbound until `set_ref` binds it.
function Handle.merge_handles(kind, t)
   local slots = by_address(kind)
   for address, uuid in pairs(t) do
      local current = slots[address]
      if current ~= nil and rawget(current, "__uuid") ~= uuid then
         drop(kind, address)
      end
      if type(uuid) == "string" and uuid ~= "" and uuid ~= NIL_UUID then
         local handle = handles_by_uuid[uuid]
         if handle == nil or rawget(handle, "__kind") ~= kind then
            handle = new_handle(kind, uuid)
            handles_by_uuid[uuid] = handle
         end
         local old_address = addresses[handle]
         if old_address ~= nil and old_address ~= address then
            slots[old_address] = nil
         end
         slots[address] = handle
         addresses[handle] = address
      end
   end
end

return Handle
