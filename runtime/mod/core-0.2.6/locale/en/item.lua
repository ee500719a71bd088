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
      charges = "(Charges: {$1})",
      miracle_paren = "<{$1}>",
      godly_paren = "«{$1}»",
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
      weight = enum { "tiny", "small", "medium", "large", "huge", "giant" },
      random_item = {
         potion = appearances({ "cloudy", "bubbling", "amber", "smoky", "glittering", "murky" }, "potion"),
         spellbook = appearances({ "leather-bound", "moth-eaten", "iron-clasped", "silk-covered", "faded", "gilt-edged" }, "spellbook"),
         scroll = appearances({ "crumpled", "sealed", "scorched", "waxed", "ribboned", "stained" }, "scroll"),
         rod = appearances({ "gnarled", "polished", "crystal", "brass", "bone", "twisted" }, "rod"),
         ring = appearances({ "plain", "braided", "jeweled", "tarnished", "engraved", "thin" }, "ring"),
      },
      inv = {
         cannot_use_cargo_items = "Cargo can only be used on the world map or in a town.",
      },
   },
   magic = {
      oracle = {
         was_held_by = "{$1} was held by {$2} at {$3} on {$5}/{$4}, {$6}.",
         was_created_at = "{$1} was created at {$2} on {$4}/{$3}, {$5}.",
      },
   },
   action = {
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
