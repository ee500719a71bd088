-- A place's name inside a sentence: the names of kinds of places ("Shop",
-- "Your Home") read as common nouns there, the names of towns as they are.
local common_places = {
   ["Your Home"] = "your home", Shop = "your shop", Museum = "your museum",
   Ranch = "your ranch", Storage = "your storage",
}

return function(name)
   name = tostring(name)
   if common_places[name] then
      return common_places[name]
   elseif name:match("^The ") then
      return "the" .. name:sub(4)
   end
   return name
end
