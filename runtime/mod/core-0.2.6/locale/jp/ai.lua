-- NPCの行動の日本語テキスト：NPCが自分の手番にすること、行動の終わりに
-- 経過する状態異常。

QUARN.i18n.add {
   action = {
      npc = {
         sand_bag = "{name($1)}{wa($1)}サンドバッグに吊るされ、次の一撃を待っている。",
         arena = "観客が血を求めて叫んでいる！",
         leash = {
            dialog = "「痛っ！紐を引っぱるな！」",
            untangle = "{name($1)}{wa($1)}紐をすり抜けた。",
         },
      },
   },
   ai = {
      ally = {
         sells_items = "{name($1)}{wa($1)}がらくたを{$2}個売り払い、{$3}枚の金貨を得た。",
         visits_trainer = "{name($1)}{wa($1)}トレーナーのもとで午後を過ごし、腕を磨いた。",
      },
      swap = {
         displace = "{name($1)}{wa($1)}{name($2)}を押しのけた。",
         glare = "食事を台無しにされた{name($2)}が{name($1)}をにらみつけた。",
      },
      crushes_wall = "{name($1)}{wa($1)}壁を突き破った！",
      dragostea_din_tei = {
         sing = "酔った猫がふらふらと歌っている。「にゃあ～、にゃおん～」",
         music = "どこからか軽やかな旋律が流れてくる。",
      },
      fire_giant = "「頭を冷やせ、この大かまど！」",
      makes_snowman = "{name($1)}{wa($1)}{itemname($2)}をこしらえた。",
      snowball = "「それっ、雪玉だ！」",
      snail = "「なめくじには塩だ！塩をまけ！」",
   },
   misc = {
      status_ailment = {
         choked = "うぐっ…息が…できない…",
         breaks_away_from_gravity = "{name($1)}{wa($1)}重い空気から解き放たれた。",
         calms_down = "{name($1)}{wa($1)}落ち着いた。",
         insane = "{name($1)}{wa($1)}誰にも見えないものに向かってうわごとを言っている。",
         sleepy = "まぶたが重い。そろそろ眠らなければ。",
      },
   },
}

-- これらの行動に出てくるキャラクターとアイテム。
QUARN.i18n.add {
   item = {
      info = {
         snowball = { name = "雪玉" },
         pouch_of_salt = { name = "塩の小袋" },
         holy_spring = { name = "聖なる泉" },
      },
   },
}

QUARN.i18n.add_data_text("core.chara", {
   street_urchin = { name = "路地の子供" },
   village_girl = { name = "村娘" },
   younger_sister = { name = "妹" },
   cat_sister = { name = "猫の妹" },
   pickle_cook = { name = "漬物職人" },
   salt_hawker = { name = "塩売り" },
   hearth_spirit = { name = "炉の精" },
   alley_tomcat = { name = "路地裏の猫" },
   moonstruck_hare = { name = "月に浮かれた野兎" },
   courtesan = { name = "夜の花" },
   suitor = { name = "伊達男" },
   cat = { name = "猫" },
   snail = { name = "かたつむり" },
})
