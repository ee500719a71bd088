-- The game's events, as seen from Lua.
--
-- Runs in the event manager's own environment and defines there the table
-- `Event` (also published to mods as `Event` in the core API) and the
-- function `remove_unknown_events`.
--
-- Mods register handlers with
--
--     Event.register("core.character_moved", function(args, result) ... end)
--
-- Handlers of one event run in the order of their priority (lower first,
-- 100000 when none is given), then in the order they were registered. Each
-- handler gets the event table and the result so far (nil for the first);
-- a handler that returns something other than nil replaces the result,
-- which `Event.trigger` returns at the end. A handler registered with an
-- `instance` option runs only when the event concerns that instance (the
-- event's `instances` list holds it).

local DEFAULT_PRIORITY = 100000

local handlers = {}
local next_serial = 0

-- What runs now: the event and the handler, named by the game's error when
-- a handler spends the instruction budget of a call.
_RUNNING = {}

-- The mod whose file defined `fn`, from the folder "mod/<id>-<version>/".
local function mod_of(fn)
   local info = debug.getinfo(fn, "S")
   local source = info and info.source or "?"
   local id = source:match("[/\\]mod[/\\]([^/\\]-)%-%d+%.%d+%.%d+[^/\\]*[/\\]")
   return id, info
end

local function describe(callback, name)
   local id, info = mod_of(callback)
   local where = name
   if where == nil and info then
      where = tostring(info.short_src) .. ":" .. tostring(info.linedefined)
   end
   return "'" .. tostring(where) .. "' of mod '" .. tostring(id or "?") .. "'"
end

Event = {}

local function check_id(id, where)
   if type(id) ~= "string" then
      error(where .. ": the event id must be a string, got " .. type(id), 3)
   end
end

local function sort_handlers(list)
   table.sort(list, function(a, b)
      if a.priority ~= b.priority then
         return a.priority < b.priority
      end
      return a.serial < b.serial
   end)
end

--- Registers `callback` for the event `id`. `opts` may hold `priority` (a
--- number), `instance` (a value the event must concern) and `name` (a text
--- with which `Event.unregister` can find the handler again).
function Event.register(id, callback, opts)
   check_id(id, "Event.register")
   if type(callback) ~= "function" then
      error("Event.register: the handler must be a function, got " .. type(callback), 2)
   end
   opts = opts or {}
   if type(opts) ~= "table" then
      error("Event.register: the options must be a table, got " .. type(opts), 2)
   end
   local priority = opts.priority or DEFAULT_PRIORITY
   if type(priority) ~= "number" then
      error("Event.register: the priority must be a number, got " .. type(priority), 2)
   end
   next_serial = next_serial + 1
   -- A new list: a trigger running now goes on with the list it started
   -- with, so a list is never changed once it is in `handlers`.
   local old = handlers[id] or {}
   local list = table.move(old, 1, #old, 1, {})
   list[#list + 1] = {
      callback = callback,
      priority = priority,
      instance = opts.instance,
      name = opts.name,
      serial = next_serial,
      description = describe(callback, opts.name),
   }
   sort_handlers(list)
   handlers[id] = list
end

--- Removes the handlers of `id` that are `callback_or_name` (the function
--- registered, or the name given when registering). Returns how many were
--- removed.
function Event.unregister(id, callback_or_name)
   check_id(id, "Event.unregister")
   local list = handlers[id]
   if list == nil then
      return 0
   end
   local kept, removed = {}, 0
   for _, h in ipairs(list) do
      if h.callback == callback_or_name or (h.name ~= nil and h.name == callback_or_name) then
         removed = removed + 1
      else
         kept[#kept + 1] = h
      end
   end
   handlers[id] = #kept > 0 and kept or nil
   return removed
end

--- Whether any handler is registered for `id`.
function Event.is_registered(id)
   return handlers[id] ~= nil
end

local function concerns(opts, instance)
   if instance == nil then
      return true
   end
   local instances = type(opts) == "table" and opts.instances
   if type(instances) ~= "table" then
      return false
   end
   -- The list may have holes ([1] is absent for a character without a
   -- handle), so look at the fixed places the game fills.
   for i = 1, 2 do
      if instances[i] == instance then
         return true
      end
   end
   return false
end

--- Runs the handlers of `id` with the event table `args` and the options
--- `opts`; returns the last result a handler gave. An error of a handler
--- ends the run and reaches the caller.
function Event.trigger(id, args, opts)
   check_id(id, "Event.trigger")
   local list = handlers[id]
   if list == nil then
      return nil
   end
   args = args or {}
   local result = nil
   -- Registering and unregistering replace the list, so handlers that do
   -- either while this runs take effect from the next trigger on.
   local outer_event, outer_handler = _RUNNING.event, _RUNNING.handler
   _RUNNING.event = id
   for _, h in ipairs(list) do
      if concerns(opts, h.instance) then
         _RUNNING.handler = h.description
         local r = h.callback(args, result)
         if r ~= nil then
            result = r
         end
      end
   end
   _RUNNING.event, _RUNNING.handler = outer_event, outer_handler
   return result
end

--- Drops every handler registered for an id that `storage` (the table of
--- the "core.event" definitions, by id) does not define. With no storage
--- nothing is known about the ids, and every handler stays.
function remove_unknown_events(storage)
   if type(storage) ~= "table" then
      return
   end
   local unknown = {}
   for id in pairs(handlers) do
      if storage[id] == nil then
         unknown[#unknown + 1] = id
      end
   end
   for _, id in ipairs(unknown) do
      handlers[id] = nil
   end
   return unknown
end
