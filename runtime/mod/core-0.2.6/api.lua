-- What the core mod offers through the API table. The game calls these as
-- exports by their full names.

local chara_drop = {}

-- Called for every dying character after its own drops; the core mod's
-- kinds leave nothing further, and a mod that adds drops replaces or wraps
-- this export.
function chara_drop.drop_from_chara(chara)
   return chara ~= nil
end

QUARN.api:add({ Impl = { chara_drop = chara_drop } })
