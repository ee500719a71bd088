-- English texts of the player's shops, museum and ranch, the pay of the
-- ranks, the tax office and the harvest of plants.

QUARN.i18n.add {
   building = {
      shop = {
         log = {
            no_shopkeeper = "Your shop stayed shut today: nobody minds the counter.",
            gold = "{$1} gold piece{plural($1)}",
            and_items = " and {$1} item{plural($1)} in barter",
            sold_items = "{$1} customer{plural($1)} came to your shop, and {$2} sold {$3} piece{plural($3)} for {$4}. The takings wait in the sales chest.",
            could_not_sell = "{$1} customer{plural($1)} looked around your shop, but {$2} sold nothing.",
         },
      },
      museum = {
         rank_change = "Your museum is ranked {$2} (it was {$1}). You are now \"{$3}\" in the {$4}.",
      },
   },
   misc = {
      income = {
         sent_to_your_house = "Your pay of {$1} gold piece{plural($1)} has been delivered to the income box at your home.",
         sent_to_your_house2 = "Your pay of {$1} gold piece{plural($1)} and {$2} item{plural($2)} have been delivered to the income box at your home.",
      },
      tax = {
         no_duty = "The tax office lets you off this month: adventurers of your modest level owe nothing.",
         bill = "A tax bill has come in the post.",
         caution = "Mind your bills: ",
         left_bills = "Bills still unpaid: {$1}.",
         warning = "Final notice! ",
         have_to_go_embassy = " Settle them at the tax office before the law steps in.",
         accused = "You are charged with dodging taxes: {$1} bill{plural($1)} unpaid.",
         lose_fame = "Your good name suffers. (Fame -{$1})",
      },
   },
   action = {
      plant = {
         harvest = "You harvest {itemname($1)}.",
         new_plant_grows = "A fresh shoot sprouts where you picked.",
      },
   },
   item = {
      info = {
         dung = { name = "dung" },
         tuft_of_fur = { name = "tuft of fur" },
         old_bone = { name = "old bone" },
         tax_bill = { name = "tax bill" },
         sales_chest = { name = "sales chest" },
         income_box = { name = "income box" },
      },
   },
}
