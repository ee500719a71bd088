-- What the core mod offers through the API table. The game calls these as
-- exports by their full names.

local chara_drop = {}

-- Called for every dying character after its own drops; the core mod's
-- kinds leave nothing further, and a mod that adds drops replaces or wraps
-- this export.
function chara_drop.drop_from_chara(chara)
   return chara ~= nil
end

local God = {}

-- Whether `chara` may lay `item` on an altar of its god: a follower may
-- offer anything that is not money, a precious thing or marked to keep.
function God.is_offerable(item, chara)
   if chara == nil or item == nil or chara.god == "" then
      return false
   end
   if item.id == "core.gold_pieces" then
      return false
   end
   return not item.is_precious and not item.is_marked_as_no_drop
end

QUARN.api:add({ Impl = { chara_drop = chara_drop, God = God } })
