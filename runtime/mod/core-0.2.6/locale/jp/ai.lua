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
         insane = "{name($1)}{wa($1)}わけの分からないうわごとをつぶやいている。",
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
   cave_rat = { name = "洞窟ネズミ" },
   pit_viper = { name = "マムシ" },
   red_ooze = { name = "赤い粘体" },
   bog_hound = { name = "沼地の猟犬" },
   goblin_scout = { name = "ゴブリンの斥候" },
   green_ooze = { name = "緑の粘体" },
   shell_beetle = { name = "甲殻虫" },
   ratling = { name = "ネズミ人" },
   hill_wolf = { name = "丘陵狼" },
   web_spinner = { name = "巣張り蜘蛛" },
   stinger_bee = { name = "毒針蜂" },
   gazer = { name = "凝視する眼" },
   cave_bear = { name = "洞窟熊" },
   orc_raider = { name = "オークの略奪者" },
   red_cobra = { name = "紅コブラ" },
   sand_scorpion = { name = "砂サソリ" },
   lizard_warrior = { name = "トカゲの戦士" },
   fire_imp = { name = "火の小鬼" },
   harpy = { name = "ハーピー" },
   horned_brute = { name = "角の獣人" },
   deep_octopus = { name = "深みの蛸" },
   flame_eye = { name = "炎の眼" },
   hill_ogre = { name = "丘の大鬼" },
   gargoyle = { name = "ガーゴイル" },
   tomb_mummy = { name = "墓所のミイラ" },
   nightshade = { name = "夜陰" },
   flesh_golem = { name = "肉塊の巨像" },
   naga = { name = "ナーガ" },
   iron_sentinel = { name = "鉄の番兵" },
   crystal_cluster = { name = "結晶塊" },
   ogre_mage = { name = "大鬼の魔術師" },
   reaper = { name = "死神" },
   wyvern = { name = "ワイバーン" },
   fire_fiend = { name = "炎の魔" },
   green_fiend = { name = "緑の魔" },
   young_dragon = { name = "若竜" },
   glass_wraith = { name = "硝子の亡霊" },
   tentacle_horror = { name = "触手の異形" },
   hydra = { name = "ヒュドラ" },
   lich_lord = { name = "リッチの王" },
   elder_dragon = { name = "古竜" },
   frost_wyrm = { name = "氷の大竜" },
   dread_lich = { name = "畏怖のリッチ" },
   shadow_dragon = { name = "影の竜" },
   abyssal_knight = { name = "深淵の主" },
   cat = { name = "猫" },
   snail = { name = "かたつむり" },
})
