-- アイテムの生成、名前、操作の日本語テキスト。

local function enum(list)
   local t = {}
   for i, text in ipairs(list) do
      t["_" .. (i - 1)] = text
   end
   return t
end

local function appearances(list, name)
   local t = enum(list)
   t.name = name
   return t
end

QUARN.i18n.add {
   item = {
      unknown_item = "未知のアイテム（バージョン非互換）",
      charges = "(残り{$1}回)",
      miracle_paren = "《{$1}》",
      godly_paren = "『{$1}』",
      approximate_curse_state = {
         cursed = "(不吉)",
         doomed = "(凶々しい)",
      },
      bait_rank = enum { "ミジンコ", "イモムシ", "コオロギ", "小エビ", "銀の小魚", "ツチボタル" },
      kitty_bank_rank = enum { "(500GP)", "(2千GP)", "(1万GP)", "(5万GP)", "(50万GP)", "(500万GP)", "(1億GP)" },
      gift_rank = enum { "ささやかな", "素朴な", "感じのいい", "上等な", "見事な", "素晴らしい" },
      ancient_book_title = enum {
         "深き根のささやき", "九重の門", "洪水の前の歌",
         "塩の盟約", "最初の書庫の灰", "辛抱強い星",
         "溺れた王への手紙", "嵐の文法", "灯火の異端",
         "潮と十分の一税", "虚ろな冠の年代記", "ヴァントールの鏡",
         "静かな錬金術", "鉄の蛾の歌", "最後の地図職人",
      },
   },
   ui = {
      curse_state = {
         blessed = "祝福された",
         cursed = "呪われた",
         doomed = "堕落した",
      },
      quality = enum { "なし", "粗悪", "良質", "高品質", "奇跡", "神器", "特別" },
      furniture = enum {
         "上質な", "頑丈な", "優美な", "素朴な", "金張りの", "彫刻の",
         "年代物の", "高貴な", "彩色された", "漆塗りの", "王室の", "古代の",
      },
      home = enum { "洞窟", "小屋", "田舎家", "館", "城", "宮殿" },
      weight = enum { "とても小さく", "小さく", "ほどよく", "大きく", "とても大きく", "巨大に" },
      random_item = {
         potion = appearances({ "濁った", "泡立つ", "琥珀色の", "煙たい", "きらめく", "どんよりした" }, "ポーション"),
         spellbook = appearances({ "革装の", "虫食いの", "鉄留めの", "絹張りの", "色褪せた", "金縁の" }, "魔法書"),
         scroll = appearances({ "しわくちゃの", "封をされた", "焦げた", "蝋引きの", "リボン付きの", "染みのある" }, "巻物"),
         rod = appearances({ "節くれだった", "磨かれた", "水晶の", "真鍮の", "骨の", "ねじれた" }, "ロッド"),
         ring = appearances({ "飾りのない", "編まれた", "宝石付きの", "くすんだ", "彫り込まれた", "細い" }, "指輪"),
      },
      inv = {
         cannot_use_cargo_items = "荷車の荷物は街かワールドマップでしか使えない。",
      },
   },
   magic = {
      oracle = {
         was_held_by = "{$1}は{$6}年{$5}月{$4}日に{$3}の{$2}が所持していた。",
         was_created_at = "{$1}は{$5}年{$4}月{$3}日に{$2}で生成された。",
      },
   },
   action = {
      drop = {
         execute = "{$1}を置いた。",
         water_is_blessed = "水はきらめき、祝福された。",
      },
      equip = {
         two_handed = {
            too_light = "{$1}は両手で扱うには軽すぎる。",
            fits_well = "{$1}は両手にしっくりとなじむ。",
            too_heavy = "{$1}は他の武器と同時に扱うには重すぎる。",
            too_heavy_other_hand = "{$1}は利き手でない方には重すぎる。",
            too_heavy_when_riding = "{$1}は騎乗中に扱うには重すぎる。",
         },
      },
   },
   misc = {
      artifact_regeneration = "{$1}は震え、{$2}に変化した。",
   },
}
