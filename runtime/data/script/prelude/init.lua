-- The prelude: what every mod environment sees of the standard library.
-- Mods get no access to files, the operating system, the debug library,
-- code loading or raw writes into tables they do not own.

local prelude = {}

local plain = {
   "assert", "error", "ipairs", "next", "pairs", "pcall", "print",
   "rawequal", "rawget", "rawlen", "select", "setmetatable", "tonumber",
   "tostring", "type", "xpcall", "_VERSION",
}


local libraries = { "coroutine", "math", "string", "table", "utf8" }

local os_subset = { "clock", "date", "difftime", "time" }

local function copy(t)
   local c = {}
   for k, v in pairs(t) do
      c[k] = v
   end
   return c
end

-- Metatables of tables only: the metatables of the game's objects stay out
-- of reach.
local function safe_getmetatable(value)
   if type(value) ~= "table" then
      return nil
   end
   return getmetatable(value)
end

--- Adds the names every mod sees to the globals table of a new mod
--- environment.
function prelude.import(globals)
   for _, name in ipairs(plain) do
      rawset(globals, name, _G[name])
   end
   for _, name in ipairs(libraries) do
      rawset(globals, name, copy(_G[name]))
   end
   local os = {}
   for _, name in ipairs(os_subset) do
      os[name] = _G.os[name]
   end
   rawset(globals, "os", os)
   rawset(globals, "getmetatable", safe_getmetatable)
end

return prelude
