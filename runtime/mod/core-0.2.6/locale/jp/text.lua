-- メッセージ欄の補助関数の日本語テキスト：日付、重さ、名前、店主の肩書き、
-- 場所の名前、ギルド、ランキングの称号。

local i18n = QUARN.i18n

-- ランキングの称号：ランキングごとの分野と、段ごとの位（0 段が最上位）。
-- 10 番はランキングそのものの名前。
local standings = {
   "伝説", "英雄", "達人", "覇者", "古強者", "熟練者",
   "腕利き", "一人前", "見習い", "駆け出し",
}
local fields = {
   [0] = "闘技場", [1] = "獣の闘技場", [2] = "深層探索",
   [3] = "収集家", [4] = "家主", [5] = "商人",
   [6] = "釣り人", [8] = "決闘者",
}
local names = {
   [0] = "闘技場ランキング", [1] = "獣の闘技場ランキング", [2] = "深層探索ランキング",
   [3] = "博物館ランキング", [4] = "家のランキング", [5] = "店のランキング",
   [6] = "釣り人ランキング", [8] = "決闘ランキング",
}
local rank = {}
for ranking, field in pairs(fields) do
   local titles = {}
   for band, standing in ipairs(standings) do
      titles["_" .. (band - 1)] = field .. "の" .. standing
   end
   titles._10 = names[ranking]
   rank["_" .. ranking] = titles
end

-- 固有の場所の名前（マップの番号順）。
local unique = {
   _4 = { name = "ヴァントール高地" },
   _5 = { name = "ハーロウ", desc = "静かな市場町ハーロウが見える。" },
   _6 = { name = "闘技場" },
   _7 = { name = "わが家", desc = "わが家が見える。" },
   _11 = { name = "ソルトマーシュ" },
   _12 = { name = "ウィロウビー" },
   _14 = { name = "レッドストーン" },
   _15 = { name = "ムーンフォール" },
   _49 = { name = "アイアンヴェイル" },
   _50 = { name = "ブランブルトン" },
   _35 = { name = "隠れギルド" },
   _33 = { name = "ダスクポート" },
   _36 = { name = "グラスホールド" },
   _42 = { name = "骨の尖塔" },
}

i18n.add {
   ui = {
      article = "{$1}",
      date = "{$1}年{$2}月{$3}日",
      date_hour = " {$1}時",
      playtime = "{$1}時間{$2}分{$3}秒",
      unit_of_weight = "s",
   },
   item = {
      filter_name = {
         default = "不明",
         _25000 = "矢弾",
         _52000 = "ポーション",
         _53000 = "巻物",
         _56000 = "ロッド",
         _60000 = "家具",
         _77000 = "貴重品",
      },
   },
   chara = {
      you = "あなた",
      something = "何か",
      job = {
         general_vendor = "雑貨屋の{$1}",
         innkeeper = "宿屋の{$1}",
         trader = "交易商の{$1}",
         goods_vendor = "何でも屋の{$1}",
         baker = "パン屋の{$1}",
         magic_vendor = "魔法店の{$1}",
         blacksmith = "鍛冶屋の{$1}",
         trainer = "ギルドの教官{$1}",
         fisher = "釣具屋の{$1}",
         blackmarket = "闇商人の{$1}",
         food_vendor = "食料品店の{$1}",
      },
   },
   map = {
      unique = unique,
      you_see = "{$1}が見える。",
      you_see_an_entrance = "{$1}への入り口がある（おおよその危険度：{$2}）。",
      quest = {
         outskirts = "郊外",
         urban_area = "市街地",
      },
      dezoz = {
         level = "層",
         prefix = {
            type_a = { _0 = "浅い", _1 = "薄暗い", _2 = "見捨てられた", _3 = "恐ろしい", _4 = "底知れぬ" },
            type_b = { _0 = "苔むした", _1 = "静かな", _2 = "虚ろな", _3 = "呪われた", _4 = "果てしない" },
         },
         suffix = {
            _20 = "洞窟",
            _21 = "塔",
            _22 = "森",
            _23 = "砦",
         },
      },
   },
   guild = {
      mages = { name = "魔術士ギルド" },
      fighters = { name = "戦士ギルド" },
      thieves = { name = "盗賊ギルド" },
      none = { name = "なし" },
   },
   rank = rank,
}
