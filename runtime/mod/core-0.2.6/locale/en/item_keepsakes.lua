-- English names of the thief's trap furniture and of the keepsakes of
-- visitors and audiences.

QUARN.i18n.add {
   item = {
      info = {
         iron_maiden = { name = "iron maiden" },
         guillotine = { name = "guillotine" },
         torn_ribbon = { name = "torn ribbon" },
         friends_keepsake = { name = "friend's keepsake" },
         thrown_bouquet = { name = "thrown bouquet" },
         golden_score_sheet = { name = "golden score sheet" },
         silver_score_sheet = { name = "silver score sheet" },
      },
   },
}
