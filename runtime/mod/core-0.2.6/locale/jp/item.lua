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
      approximate_curse_state = {
         cursed = "(不吉)",
         doomed = "(凶々しい)",
      },
      bait_rank = enum { "ミジンコ", "イモムシ", "コオロギ", "小エビ", "銀の小魚", "ツチボタル" },
      kitty_bank_rank = enum { "(金貨500枚)", "(金貨2千枚)", "(金貨1万枚)", "(金貨5万枚)", "(金貨50万枚)", "(金貨500万枚)", "(金貨1億枚)" },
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
      -- 収穫依頼の畑の作物の大きさ（0から9）。
      weight = enum { "とても小さく", "小さく", "ほどよく", "大きく", "とても大きく", "巨大に", "並外れて大きく", "途方もなく大きく", "山のように大きく", "伝説的な大きさに" },
      random_item = {
         potion = appearances({ "濁った", "泡立つ", "琥珀色の", "煙たい", "きらめく", "どんよりした" }, "ポーション"),
         spellbook = appearances({ "革装の", "虫食いの", "鉄留めの", "絹張りの", "色褪せた", "金縁の" }, "魔法書"),
         scroll = appearances({ "しわくちゃの", "封をされた", "焦げた", "蝋引きの", "リボン付きの", "染みのある" }, "巻物"),
         rod = appearances({ "節くれだった", "磨かれた", "水晶の", "真鍮の", "骨の", "ねじれた" }, "ロッド"),
         ring = appearances({ "飾りのない", "編まれた", "宝石付きの", "くすんだ", "彫り込まれた", "細い" }, "指輪"),
      },
      inv = {
         common = {
            inventory_is_full = "バックパックが一杯だ。",
         },
         cannot_use_cargo_items = "荷車の荷物は街かワールドマップでしか使えない。",
      },
   },
   magic = {
      oracle = {
         -- 名前のない場所（ワールドマップ、生成中のマップ）は書かない。
         was_held_by = function(item, holder, place, day, month, year)
            local at = (place == nil or place == "") and "" or place .. "の"
            return item .. "は" .. year .. "年" .. month .. "月" .. day .. "日に" .. at .. holder .. "が所持していた。"
         end,
         was_created_at = function(item, place, day, month, year)
            local at = (place == nil or place == "") and "" or place .. "で"
            return item .. "は" .. year .. "年" .. month .. "月" .. day .. "日に" .. at .. "生成された。"
         end,
      },
   },
   action = {
      pick_up = {
         you = "あなた",
         execute = "{$1}{wa($1)}{$2}を拾った。",
         used_by_mount = "{name($1)}{wa($1)}それを使っている。",
         do_you_want_to_remove = "{$1}を撤去する？",
         your_inventory_is_full = "バックパックが一杯だ。",
         shopkeepers_inventory_is_full = "店の持ち物が一杯だ。",
         you_absorb_magic = "{$1}から魔力を吸い取った。",
         poison_drips = "手から毒がしたたり落ちた。",
         you_buy = "{$1}を買った。",
         you_sell = "{$1}を売った。",
         you_sell_stolen = "{$1}を売った（盗品売却）。",
         thieves_guild_quota = "盗品の売却ノルマはあと金貨{$1}枚分だ。",
         put_in_container = "{$1}を容器に入れた。",
      },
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
