-- Item and character chips of the core mod, cut from graphic/item.bmp and
-- graphic/character.bmp (48 px cells, 33 to a row), which the program's
-- asset tool draws. Chip n lies in cell n: column n % 33, row n // 33. A
-- tall chip is two cells high (n and n + 33); the lower cells of tall
-- chips are no chips of their own.
--
-- Fixed numbers: a chip's number is its cell; item kinds and characters
-- name their chip by it, and the game's rules draw some chips by number
-- (the scratch cells 660 and 693 below among them), so cells are never
-- renumbered.

local data = QUARN.data

local function cell(n)
   return { x = (n % 33) * 48, y = (n // 33) * 48 }
end

local function in_ranges(n, ranges)
   for _, r in ipairs(ranges) do
      if n >= r[1] and n <= r[2] then
         return true
      end
   end
   return false
end

-- Item chips. 660 and 693 are the scratch cells where the game prepares
-- tinted item pictures; 594 to 626 and 630 hold the lower parts of the tall
-- chips above them.
local item_chips = { { 0, 593 }, { 627, 629 }, { 631, 659 }, { 661, 692 }, { 694, 824 } }
local tall_items = { { 561, 593 } }

for _, range in ipairs(item_chips) do
   for n = range[1], range[2] do
      data:add("core.item_chip", {
         id = "item_" .. n,
         legacy_id = n,
         source = cell(n),
         tall = in_ranges(n, tall_items) or nil,
      })
   end
end

-- Character chips. Row 24 (792 to 824) holds the blood and debris pictures
-- of the map drawing; 627 to 659 are the lower halves of the tall
-- creatures 594 to 626.
local chara_chips = { { 1, 626 }, { 660, 791 }, { 825, 956 } }
local tall_charas = { { 594, 626 } }

for _, range in ipairs(chara_chips) do
   for n = range[1], range[2] do
      data:add("core.chara_chip", {
         id = "chara_" .. n,
         legacy_id = n,
         source = cell(n),
         tall = in_ranges(n, tall_charas) or nil,
      })
   end
end
