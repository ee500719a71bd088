-- 死の知らせのように、見えない者にも告げる文の主語。見えない者の名は
-- 「何か」で、「何かは倒れた」とは言わないので「何かが倒れた」とする。
--
--     passive = subject("倒れた。")   -- 「黄昏蝙蝠は倒れた。」「何かが倒れた。」

local unseen = "何か"

return function(predicate)
   return function(chara)
      local name = chara ~= nil and chara.name or ""
      if name == unseen then
         return name .. "が" .. predicate
      end
      return name .. "は" .. predicate
   end
end
