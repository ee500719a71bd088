-- 店、博物館、牧場、ランクの給料、税務所、植物の収穫の日本語の文。

QUARN.i18n.add {
   building = {
      shop = {
         log = {
            no_shopkeeper = "店番がいないので、今日は店を開けられなかった。",
            gold = "{$1}枚の金貨",
            and_items = "と{$1}個の物々交換の品",
            sold_items = "{$1}人の客が店を訪れ、{$2}は{$3}個の品を売って{$4}を得た。売上は売上箱に入っている。",
            could_not_sell = "{$1}人の客が店を覗いたが、{$2}は何も売れなかった。",
         },
      },
      museum = {
         rank_change = "博物館の順位は{$2}位(以前は{$1}位)。{$4}で「{$3}」となった。",
      },
   },
   misc = {
      income = {
         sent_to_your_house = "{$1}枚の金貨の給料が家の収入箱に届けられた。",
         sent_to_your_house2 = "{$1}枚の金貨の給料と{$2}個の品が家の収入箱に届けられた。",
      },
      tax = {
         no_duty = "まだ駆け出しの冒険者なので、今月の税は免除された。",
         bill = "税の請求書が届いた。",
         caution = "請求書に気をつけよう。",
         left_bills = "未払いの請求書が{$1}枚ある。",
         warning = "最後の督促だ！",
         have_to_go_embassy = "法が動く前に税務所で支払いを済ませよう。",
         accused = "脱税の罪に問われた。未払いの請求書は{$1}枚。",
         lose_fame = "評判が落ちた。(名声 -{$1})",
      },
   },
   action = {
      plant = {
         harvest = "{itemname($1)}を収穫した。",
         new_plant_grows = "摘んだ跡から新しい芽が出た。",
      },
   },
   item = {
      info = {
         dung = { name = "糞" },
         tuft_of_fur = { name = "毛の房" },
         old_bone = { name = "古い骨" },
         tax_bill = { name = "税の請求書" },
         sales_chest = { name = "売上箱" },
         income_box = { name = "給料箱" },
      },
   },
}
