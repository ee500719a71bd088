-- Japanese texts of gathering and crafting: the crafting materials, mining,
-- digging, material spots, fishing, the crafting menu and the materials
-- tab, and the kinds of items of crafting.

local i18n = QUARN.i18n

local materials = {}
materials._0 = { name = "がらくた", desc = "役に立たない小物の寄せ集め。" }
materials._1 = { name = "幸運のチップ", desc = "賭場でお金の代わりになる札。" }
materials._2 = { name = "麻ひも", desc = "物を縛る粗い紐。" }
materials._3 = { name = "ガラス片", desc = "透き通ったガラスの鋭い欠片。" }
materials._4 = { name = "粘土", desc = "形を保つ柔らかい土。" }
materials._5 = { name = "川の水", desc = "小川から汲んだ冷たい水。" }
materials._6 = { name = "樫の小枝", desc = "まっすぐでしなやかな小枝。" }
materials._7 = { name = "鉄鉱石", desc = "鉄の筋が走る重い石。" }
materials._8 = { name = "銀鉱石", desc = "光に淡く輝く鉱石。" }
materials._9 = { name = "銅鉱石", desc = "緑がかった赤い鉱石の塊。" }
materials._10 = { name = "真珠", desc = "小さく真ん丸な真珠。" }
materials._11 = { name = "珊瑚の枝", desc = "もろい赤珊瑚の枝。" }
materials._12 = { name = "丸い小石", desc = "水に磨かれた小石。" }
materials._13 = { name = "枯れ葉", desc = "触れるとかさかさ鳴る葉。" }
materials._14 = { name = "苦草", desc = "つんとした苦い匂いの草。" }
materials._15 = { name = "甘草", desc = "蜂蜜の香りがする草。" }
materials._16 = { name = "アザミの種", desc = "風に漂う綿毛の種。" }
materials._17 = { name = "月見花", desc = "夜に開く青白い花。" }
materials._18 = { name = "獣の骨", desc = "何かの動物のきれいな骨。" }
materials._19 = { name = "古銭", desc = "とうに滅びた国の硬貨。" }
materials._20 = { name = "人魚の鱗", desc = "深みから来た揺らめく鱗。" }
materials._21 = { name = "化石", desc = "石に残った貝の形。" }
materials._22 = { name = "星鉱石", desc = "内にかすかな光を宿す鉱石。" }
materials._23 = { name = "インク壺", desc = "黒インクの入った小さな壺。" }
materials._24 = { name = "賢者の根", desc = "頭を冴えさせるという節くれた根。" }
materials._25 = { name = "湧き水", desc = "隠れた泉の澄んだ水。" }
materials._26 = { name = "炎の鉱石", desc = "触れると温かい鉱石。" }
materials._27 = { name = "霜の鉱石", desc = "いつも冷たい鉱石。" }
materials._28 = { name = "雷の鉱石", desc = "髪が逆立つ鉱石。" }
materials._29 = { name = "イラクサ", desc = "刺すが使い道の多い雑草。" }
materials._30 = { name = "古代紙", desc = "古い文字で埋まったもろい紙。" }
materials._31 = { name = "ミミズ", desc = "太ったミミズ。うねうね動く。" }
materials._32 = { name = "琥珀", desc = "石になった金色の樹脂。" }
materials._33 = { name = "樹皮", desc = "丈夫な樹皮の切れ端。" }
materials._34 = { name = "虹の花弁", desc = "見るたびに色の変わる花びら。" }
materials._35 = { name = "魔法のインク", desc = "暗がりでほのかに光るインク。" }
materials._36 = { name = "塔の埃", desc = "古い塔の灰色の埃。" }
materials._37 = { name = "芯材", desc = "古木の硬い芯。" }
materials._38 = { name = "羊皮紙", desc = "まっさらな羊皮紙。" }
materials._39 = { name = "埋もれた骨", desc = "土の下にあった骨。" }
materials._40 = { name = "光る石", desc = "妙にきらめく石。" }
materials._41 = { name = "願いの結晶", desc = "願いに応えるという結晶。" }
materials._42 = { name = "露の雫", desc = "葉に包んだ朝露の玉。" }
materials._43 = { name = "白紙", desc = "上質な白い紙。" }
materials._44 = { name = "金粉", desc = "きらめく金のひとつまみ。" }
materials._45 = { name = "羊毛", desc = "柔らかい羊の毛の房。" }
materials._46 = { name = "蔓", desc = "長く丈夫な蔓。" }
materials._47 = { name = "堅木", desc = "目の詰まった木の塊。" }
materials._48 = { name = "石ころ", desc = "ありふれた石。建材になる。" }
materials._49 = { name = "蝋燭の燃えさし", desc = "燃え尽きかけた蝋燭。" }
materials._50 = { name = "洞窟苔", desc = "暗い洞窟の湿った苔。" }
materials._51 = { name = "金剛鉱", desc = "どんな刃より硬い鉱石。" }
materials._52 = { name = "砥石", desc = "研ぐための平たい石。" }
materials._53 = { name = "亜麻布", desc = "無地の亜麻布。" }
materials._54 = { name = "影水晶", desc = "夜のように暗い水晶。" }

i18n.add { material = materials }

i18n.add {
   activity = {
      material = {
         start = "採取を始めた。",
         -- 新しい合計が括弧で続く：「麻ひもを1個手に入れた。合計(4)」
         get = "{$3}を{$2}個{$1}。合計",
         get_verb = {
            get = "手に入れた", dig_up = "掘り当てた", fish_up = "釣り上げた", harvest = "採取した", find = "見つけた",
         },
         lose = "{$1}を{$2}個失った。",
         lose_total = "(残り:{$1}個)",
         digging = { fails = "掘ってみたが何も出なかった。", no_more = "鉱脈を掘り尽くした。" },
         fishing = { fails = "何も掛からない。", no_more = "ここの魚はいなくなった。" },
         searching = { fails = "めぼしい物は見つからない。", no_more = "もう何も見つからない。" },
         harvesting = { no_more = "もう採れるものはない。" },
      },
      dig_mining = {
         start = {
            spot = "鉱脈を掘り始めた。",
            wall = "壁を掘り始めた。",
            hard = "この壁はとても硬い。",
         },
         fail = "壁を掘るのを諦めた。",
         finish = {
            wall = "壁を掘り抜いた。",
            find = "瓦礫の中に何かを見つけた！",
         },
      },
      dig_spot = {
         start = {
            global = "穴を掘り始めた。",
            other = "その場所を掘り始めた。",
         },
         sound = "*ざくっ*",
         finish = "穴を掘り終えた。",
         something_is_there = "穴の中に何かがある！",
      },
      fishing = {
         start = "釣り糸を垂らした。",
         fail = "諦めて糸を巻き上げた。",
         get = "{itemname($1, 1)}を釣り上げた！",
      },
   },
   action = {
      dig = { too_exhausted = "疲れすぎて掘れない。" },
   },
   magic = {
      fish = {
         do_not_know = "釣りの仕方を知らない。",
         need_bait = "釣りには餌が要る。",
         not_good_place = "ここには釣りのできる水がない。",
         cannot_during_swim = "泳ぎながら釣りはできない。",
      },
      create_material = {
         materials = "素材",
         junks = "がらくた",
         apply = "何もない所から{$1}が降ってきた！",
      },
   },
   crafting = {
      menu = {
         title = "製作",
         product = "製品",
         detail = "説明",
         requirement = "必要条件",
         material = "素材",
         make = "{$1}を作る",
         skill_needed = "必要な技能",
         x = "×",
         skills = { _176 = "彫刻", _177 = "裁縫", _178 = "醸造", _179 = "写本" },
      },
      you_do_not_meet_requirements = "作るための条件を満たしていない。",
      you_crafted = "{itemname($1, 1)}を作った。",
   },
   ui = {
      material = { name = "名前", detail = "説明" },
   },
   item = {
      info = {
         carving_tools = { name = "彫刻道具" },
         brewing_set = { name = "醸造器具" },
         scribes_desk = { name = "写字机" },
         sewing_kit = { name = "裁縫道具" },
         fishing_pole = { name = "釣竿" },
         smiths_hammer = { name = "鍛冶師の槌" },
         scale_dye = { name = "鱗の染料" },
         glass_lantern = { name = "ガラスのランタン" },
         fossil_case = { name = "化石の陳列箱" },
         pearl_chest = { name = "真珠の小箱" },
         stone_statue = { name = "石像" },
         hardwood_stool = { name = "堅木の腰掛け" },
         bark_vest = { name = "胴着" },
         bone_mail = { name = "鎖帷子" },
         linen_robe = { name = "ローブ" },
         scaled_cloak = { name = "頭巾付きの外套" },
         woollen_gloves = { name = "ミトン" },
         rusted_dagger = { name = "錆びた短剣" },
      },
   },
}

i18n.add_data_text("core.fish", {
   mud_loach = { name = "泥鰌" },
   banded_perch = { name = "縞鱸" },
   moon_trout = { name = "月鱒" },
   ironjaw_catfish = { name = "鉄顎鯰" },
   glass_sturgeon = { name = "硝子鮫" },
   storm_marlin = { name = "嵐旗魚" },
   abyss_leviathan_fry = { name = "深淵の稚魚" },
   golden_koi = { name = "金鯉" },
})
