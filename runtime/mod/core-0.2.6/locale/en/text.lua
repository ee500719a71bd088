-- English texts of the message window's helpers: dates, weights, names,
-- shopkeepers' titles, place names, guilds and ranking titles.

local i18n = QUARN.i18n

-- The ranking titles: for each ranking a field, for each band a standing
-- (band 0 the best); entry 10 is the ranking's own name.
local standings = {
   "Legend", "Hero", "Master", "Champion", "Veteran", "Expert",
   "Adept", "Journeyman", "Apprentice", "Novice",
}
local fields = {
   [0] = "the Arena", [1] = "the Beast Pits", [2] = "the Deep Crawl",
   [3] = "the Collectors", [4] = "the Homesteads", [5] = "the Merchants",
   [6] = "the Anglers", [8] = "the Duelists",
}
local names = {
   [0] = "Arena ranking", [1] = "Beast Pit ranking", [2] = "Deep Crawl ranking",
   [3] = "Museum ranking", [4] = "Home ranking", [5] = "Shop ranking",
   [6] = "Anglers' ranking", [8] = "Duel ranking",
}
local rank = {}
for ranking, field in pairs(fields) do
   local titles = {}
   for band, standing in ipairs(standings) do
      titles["_" .. (band - 1)] = standing .. " of " .. field
   end
   titles._10 = names[ranking]
   rank["_" .. ranking] = titles
end

-- Names of the unique places by their map's number.
local unique = {
   _4 = { name = "Vantor Highlands" },
   _5 = { name = "Harlow", desc = "You see Harlow, a quiet market town." },
   _6 = { name = "Arena" },
   _7 = { name = "Your Home", desc = "You see your home." },
   _11 = { name = "Saltmarsh" },
   _12 = { name = "Willowby" },
   _14 = { name = "Redstone" },
   _15 = { name = "Moonfall" },
   _49 = { name = "Ironvale" },
   _50 = { name = "Brambleton" },
   _35 = { name = "Hidden Guild" },
   _33 = { name = "Duskport" },
   _36 = { name = "Glasshold" },
   _42 = { name = "Bone Spire" },
}

i18n.add {
   ui = {
      article = "{a($1)}",
      date = "{$1} {$2}/{$3}",
      date_hour = " {$1}h",
      -- Hours, minutes and seconds of play, as on a clock.
      playtime = function(hours, minutes, seconds)
         return string.format("%d:%02d:%02d", hours, minutes, seconds)
      end,
      unit_of_weight = "s",
   },
   item = {
      filter_name = {
         default = "Unknown",
         _25000 = "ammunition",
         _52000 = "potions",
         _53000 = "scrolls",
         _56000 = "rods",
         _60000 = "furniture",
         _77000 = "valuables",
      },
   },
   chara = {
      you = "you",
      something = "something",
      job = {
         general_vendor = "{$1} the general vendor",
         innkeeper = "{$1} the innkeeper",
         trader = "{$1} the trader",
         goods_vendor = "{$1} the goods vendor",
         baker = "{$1} the baker",
         magic_vendor = "{$1} the magic vendor",
         blacksmith = "{$1} the blacksmith",
         trainer = "{$1} the trainer",
         fisher = "{$1} the fisher",
         blackmarket = "{$1} the black marketeer",
         food_vendor = "{$1} the food vendor",
      },
   },
   map = {
      unique = unique,
      you_see = "You see {$1}.",
      you_see_an_entrance = "You see the entrance to {$1}. (Approximate danger level: {$2})",
      quest = {
         outskirts = "The Outskirts",
         urban_area = "Urban Area",
      },
      dezoz = {
         level = " fl",
         prefix = {
            type_a = { _0 = "Shallow", _1 = "Murky", _2 = "Forsaken", _3 = "Dread", _4 = "Abyssal" },
            type_b = { _0 = "Mossy", _1 = "Silent", _2 = "Hollow", _3 = "Cursed", _4 = "Endless" },
         },
         suffix = {
            _20 = " Cave",
            _21 = " Tower",
            _22 = " Forest",
            _23 = " Fort",
         },
      },
   },
   guild = {
      mages = { name = "The Mages Guild" },
      fighters = { name = "The Fighters Guild" },
      thieves = { name = "The Thieves Guild" },
      none = { name = "None" },
   },
   rank = rank,
}
