-- The helper of the item data files: gives each kind of a list its
-- category (unless it names its own), its locale prefix
-- ("core.item.info.<id>") and every default it does not set itself.
return function(category, defaults, list)
   for _, kind in ipairs(list) do
      kind.category = kind.category or category
      kind.locale_key_prefix = "core.item.info." .. kind.id
      for key, value in pairs(defaults) do
         if kind[key] == nil then
            kind[key] = value
         end
      end
   end
   return list
end
