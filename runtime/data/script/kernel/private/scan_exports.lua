-- Collects the functions that mods export through the API table.
--
-- Every function reachable from the API table through string keys is
-- exported under its full dotted name: the function at
-- api_table.core.Impl.chara_drop.drop_from_chara is "core.Impl.chara_drop.
-- drop_from_chara". Tables are followed at most MAX_DEPTH levels deep and
-- each table once, so shared or cyclic tables cannot make the walk loop.

local MAX_DEPTH = 16

local function is_callable(v)
   if type(v) == "function" then
      return true
   end
   local mt = getmetatable(v)
   return type(mt) == "table" and rawget(mt, "__call") ~= nil
end

local function walk(t, prefix, depth, seen, out)
   if depth > MAX_DEPTH or seen[t] then
      return
   end
   seen[t] = true
   for k, v in pairs(t) do
      if type(k) == "string" then
         local name = prefix .. k
         if is_callable(v) then
            out[name] = v
         elseif type(v) == "table" then
            walk(v, name .. ".", depth + 1, seen, out)
         end
      end
   end
end

return function(api_table)
   local exports = {}
   if type(api_table) == "table" then
      walk(api_table, "", 0, {}, exports)
   end
   return exports
end
