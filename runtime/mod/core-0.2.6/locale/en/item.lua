-- English texts of item creation, names and item operations.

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
      unknown_item = "unknown item (incompatible version)",
      charges = " (Charges: {$1})",
      approximate_curse_state = {
         cursed = "(Scary)",
         doomed = "(Dreadful)",
      },
      bait_rank = enum { "water flea", "grub", "cricket", "small shrimp", "silver minnow", "glow worm" },
      kitty_bank_rank = enum { "(500 GP)", "(2k GP)", "(10K GP)", "(50K GP)", "(500K GP)", "(5M GP)", "(100M GP)" },
      gift_rank = enum { "humble", "simple", "pleasant", "fine", "splendid", "marvellous" },
      ancient_book_title = enum {
         "Whispers of the Deep Roots", "The Ninefold Gate", "Songs Before the Flood",
         "The Salt Covenant", "Ashes of the First Library", "The Patient Star",
         "Letters to the Drowned King", "A Grammar of Storms", "The Lantern Heresy",
         "Of Tides and Tithes", "The Hollow Crown Chronicle", "Mirrors of Vantor",
         "The Quiet Alchemy", "Ballads of the Iron Moth", "The Last Cartographer",
      },
   },
   ui = {
      curse_state = {
         blessed = "blessed",
         cursed = "cursed",
         doomed = "doomed",
      },
      quality = enum { "none", "bad", "good", "great", "miracle", "godly", "special" },
      furniture = enum {
         "fine", "sturdy", "elegant", "rustic", "gilded", "carved",
         "antique", "noble", "painted", "lacquered", "royal", "ancient",
      },
      home = enum { "cave", "shack", "cottage", "manor", "castle", "palace" },
      -- A harvest farm's crop: its size class, 0 to 9.
      weight = enum { "tiny", "small", "medium", "large", "huge", "giant", "enormous", "colossal", "titanic", "legendary" },
      random_item = {
         potion = appearances({ "cloudy", "bubbling", "amber", "smoky", "glittering", "murky" }, "potion"),
         spellbook = appearances({ "leather-bound", "moth-eaten", "iron-clasped", "silk-covered", "faded", "gilt-edged" }, "spellbook"),
         scroll = appearances({ "crumpled", "sealed", "scorched", "waxed", "ribboned", "stained" }, "scroll"),
         rod = appearances({ "gnarled", "polished", "crystal", "brass", "bone", "twisted" }, "rod"),
         ring = appearances({ "plain", "braided", "jeweled", "tarnished", "engraved", "thin" }, "ring"),
      },
      inv = {
         common = {
            inventory_is_full = "Your inventory is full.",
         },
         cannot_use_cargo_items = "Cargo can only be used on the world map or in a town.",
      },
   },
   magic = {
      oracle = {
         -- A place without a name (the world map, a map still being made)
         -- is left out.
         was_held_by = function(item, holder, place, day, month, year)
            local at = (place == nil or place == "") and "" or " at " .. place
            return item .. " was held by " .. holder .. at .. " on " .. month .. "/" .. day .. ", " .. year .. "."
         end,
         was_created_at = function(item, place, day, month, year)
            local at = (place == nil or place == "") and "" or " at " .. place
            return item .. " was created" .. at .. " on " .. month .. "/" .. day .. ", " .. year .. "."
         end,
      },
   },
   action = {
      pick_up = {
         you = "You",
         -- Told as the other messages are, in the present: "You pick up a
         -- dagger.", "The cat picks up a dagger."
         execute = function(who, what)
            if who == nil or who == "" then return "Picked up " .. tostring(what) .. "." end
            if who == "You" then return "You pick up " .. tostring(what) .. "." end
            return tostring(who) .. " picks up " .. tostring(what) .. "."
         end,
         used_by_mount = "{name($1)} {is($1)} using it.",
         do_you_want_to_remove = "Do you want to take down {$1}?",
         your_inventory_is_full = "Your inventory is full.",
         shopkeepers_inventory_is_full = "The shopkeeper's inventory is full.",
         you_absorb_magic = "You absorb the magic of {$1}.",
         poison_drips = "Poison drips from your hands.",
         you_buy = "You buy {$1}.",
         you_sell = "You sell {$1}.",
         you_sell_stolen = "You sell {$1}. (Stolen item sold)",
         thieves_guild_quota = "You still need {$1} gold piece{plural($1)} of stolen goods.",
         put_in_container = "You put {$1} in the container.",
      },
      drop = {
         execute = "You drop {$1}.",
         water_is_blessed = "The water shimmers and is blessed.",
      },
      equip = {
         two_handed = {
            too_light = "{$1} feels too light for a two-handed grip.",
            fits_well = "{$1} fits well in both hands.",
            too_heavy = "{$1} is too heavy to wield with another weapon.",
            too_heavy_other_hand = "{$1} is too heavy for your off hand.",
            too_heavy_when_riding = "{$1} is too heavy to wield while riding.",
         },
      },
   },
   misc = {
      artifact_regeneration = "{$1} shudders and turns into {$2}.",
   },
}
