-- Portraits of the core mod: 128 pictures of 80 x 112 in graphic/face1.bmp,
-- sixteen to a row, made by the program's asset tool. The first 64 are
-- "man1" to "man64", the others "woman1" to "woman64"; characters given a
-- random portrait draw from the first 32 of each.
--
-- Fixed numbers: the picture numbers follow the cells of face1.bmp; the
-- game's rules pick random portraits by these ranges.

local data = QUARN.data

for n = 0, 127 do
   local id
   if n < 64 then
      id = "man" .. (n + 1)
   else
      id = "woman" .. (n - 63)
   end
   data:add("core.portrait", {
      id = id,
      source = { x = (n % 16) * 80, y = (n // 16) * 112 },
   })
end
