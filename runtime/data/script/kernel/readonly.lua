-- Read-only views of tables.
--
-- A view answers reads with the values of the table it views; a table value
-- read through a view is itself a view while the depth lasts (two levels by
-- default), and a read deeper than that gives the stored value. Every write
-- through a view is refused with an error.

local ReadOnly = {}

local getinfo = debug and debug.getinfo

local function is_c_function(fn)
   return getinfo ~= nil and getinfo(fn, "S").what == "C"
end

local function refuse(_, key)
   error("attempt to modify a read-only table (key '" .. tostring(key) .. "')", 2)
end

local function view(t, depth)
   -- One view per nested table, so that two reads give the same view.
   local nested = nil
   if depth > 1 then
      nested = setmetatable({}, { __mode = "k" })
   end

   local proxy = {}

   -- A function of the game read through the view gets the table itself
   -- in place of the view when it is called as a method (`View:f(...)`):
   -- the game's functions check what they are given.
   local methods = setmetatable({}, { __mode = "k" })
   local function method(fn)
      local m = methods[fn]
      if m == nil then
         m = function(...)
            if rawequal((...), proxy) then
               return fn(t, select(2, ...))
            end
            return fn(...)
         end
         methods[fn] = m
      end
      return m
   end

   local function wrap(value)
      if nested and type(value) == "table" then
         local v = nested[value]
         if v == nil then
            v = view(value, depth - 1)
            nested[value] = v
         end
         return v
      end
      if type(value) == "function" and is_c_function(value) then
         return method(value)
      end
      return value
   end

   setmetatable(proxy, {
      __index = function(_, key)
         return wrap(t[key])
      end,
      __newindex = refuse,
      __len = function()
         return #t
      end,
      __pairs = function()
         local function step(_, key)
            local k, v = next(t, key)
            if k == nil then
               return nil
            end
            return k, wrap(v)
         end
         return step, proxy, nil
      end,
      __metatable = false,
   })
   return proxy
end

--- A read-only view of `t`; `depth` (default 2) is how many levels of
--- nested tables are viewed read-only too.
function ReadOnly.make_read_only(t, depth)
   return view(t, depth or 2)
end

return ReadOnly
