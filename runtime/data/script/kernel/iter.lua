-- Iteration helpers.

local Iter = {}

local function key_before(a, b)
   local ta, tb = type(a), type(b)
   if ta ~= tb then
      return ta < tb
   end
   if ta == "number" or ta == "string" then
      return a < b
   end
   return tostring(a) < tostring(b)
end

--- Iterates the entries of `t` in the order of their keys (numbers before
--- strings, each in ascending order), or in the order of `compare`.
function Iter.sorted_pairs(t, compare)
   local keys = {}
   for k in pairs(t) do
      keys[#keys + 1] = k
   end
   table.sort(keys, compare or key_before)
   local i = 0
   return function()
      i = i + 1
      local k = keys[i]
      if k ~= nil then
         return k, t[k]
      end
   end
end

return Iter
