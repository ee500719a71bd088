-- 盗人を傷つける家具と、訪問者や聴衆の記念品の名前。

QUARN.i18n.add {
   item = {
      info = {
         iron_maiden = { name = "鉄の処女" },
         guillotine = { name = "ギロチン" },
         torn_ribbon = { name = "ちぎれたリボン" },
         friends_keepsake = { name = "友の形見" },
         thrown_bouquet = { name = "投げられた花束" },
         golden_score_sheet = { name = "金の楽譜" },
         silver_score_sheet = { name = "銀の楽譜" },
      },
   },
}
