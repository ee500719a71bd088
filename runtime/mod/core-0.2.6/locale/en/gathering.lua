-- English texts of gathering and crafting: the crafting materials, mining,
-- digging, material spots, fishing, the crafting menu and the materials
-- tab, and the kinds of items of crafting.

local i18n = QUARN.i18n

local materials = {}
materials._0 = { name = "scrap", desc = "A handful of useless odds and ends." }
materials._1 = { name = "lucky chip", desc = "A token the gambling halls take as money." }
materials._2 = { name = "hemp twine", desc = "Rough string for tying things." }
materials._3 = { name = "glass shard", desc = "A sharp sliver of clear glass." }
materials._4 = { name = "clay lump", desc = "Soft clay that keeps a shape." }
materials._5 = { name = "river water", desc = "Cool water drawn from a stream." }
materials._6 = { name = "oak twig", desc = "A straight, springy twig." }
materials._7 = { name = "iron ore", desc = "A heavy rock streaked with iron." }
materials._8 = { name = "silver ore", desc = "Ore that glints pale in the light." }
materials._9 = { name = "copper ore", desc = "A greenish, reddish chunk of ore." }
materials._10 = { name = "pearl", desc = "A small, perfectly round pearl." }
materials._11 = { name = "coral branch", desc = "A brittle branch of red coral." }
materials._12 = { name = "smooth pebble", desc = "A pebble polished by water." }
materials._13 = { name = "dry leaf", desc = "A leaf that crackles when touched." }
materials._14 = { name = "bitter herb", desc = "A herb with a sharp, bitter smell." }
materials._15 = { name = "sweet herb", desc = "A herb that smells of honey." }
materials._16 = { name = "thistle seed", desc = "Fluffy seeds that drift on the wind." }
materials._17 = { name = "moon flower", desc = "A pale bloom that opens at night." }
materials._18 = { name = "beast bone", desc = "A clean bone of some animal." }
materials._19 = { name = "old coin", desc = "A coin of a kingdom long gone." }
materials._20 = { name = "mermaid scale", desc = "A shimmering scale from the deep." }
materials._21 = { name = "fossil", desc = "The shape of a shell set in stone." }
materials._22 = { name = "star ore", desc = "Ore that holds a faint light inside." }
materials._23 = { name = "ink pot", desc = "A little pot of black ink." }
materials._24 = { name = "sage root", desc = "A gnarled root said to clear the mind." }
materials._25 = { name = "spring water", desc = "Clear water from a hidden spring." }
materials._26 = { name = "flame ore", desc = "Ore that is warm to the touch." }
materials._27 = { name = "frost ore", desc = "Ore that is always cold." }
materials._28 = { name = "thunder ore", desc = "Ore that makes the hair stand up." }
materials._29 = { name = "nettle", desc = "A stinging weed with many uses." }
materials._30 = { name = "ancient paper", desc = "A brittle sheet covered in old runes." }
materials._31 = { name = "worm", desc = "A fat earthworm. It wriggles." }
materials._32 = { name = "amber", desc = "Golden resin turned to stone." }
materials._33 = { name = "tree bark", desc = "A strip of tough bark." }
materials._34 = { name = "rainbow petal", desc = "A petal that changes colour as you look." }
materials._35 = { name = "magic ink", desc = "Ink that glows faintly in the dark." }
materials._36 = { name = "tower dust", desc = "Grey dust from an old tower." }
materials._37 = { name = "heartwood", desc = "The hard core of an ancient tree." }
materials._38 = { name = "parchment", desc = "A clean sheet of parchment." }
materials._39 = { name = "buried bone", desc = "A bone that was under the earth." }
materials._40 = { name = "gleaming stone", desc = "A stone that sparkles oddly." }
materials._41 = { name = "wish crystal", desc = "A crystal said to answer a wish." }
materials._42 = { name = "dew drop", desc = "A bead of morning dew kept in a leaf." }
materials._43 = { name = "blank paper", desc = "A sheet of good white paper." }
materials._44 = { name = "gold dust", desc = "A pinch of glittering gold." }
materials._45 = { name = "wool", desc = "A tuft of soft sheep's wool." }
materials._46 = { name = "vine", desc = "A long, tough vine." }
materials._47 = { name = "hardwood", desc = "A block of dense wood." }
materials._48 = { name = "cobblestone", desc = "An ordinary stone, good for building." }
materials._49 = { name = "candle stub", desc = "The end of a burnt-down candle." }
materials._50 = { name = "cave moss", desc = "Damp moss from a dark cave." }
materials._51 = { name = "adamant ore", desc = "Ore harder than any blade." }
materials._52 = { name = "whetstone", desc = "A flat stone for sharpening." }
materials._53 = { name = "linen cloth", desc = "A length of plain linen." }
materials._54 = { name = "shadow crystal", desc = "A crystal as dark as night." }

i18n.add { material = materials }

i18n.add {
   activity = {
      material = {
         start = "You start to search the spot.",
         -- The new total follows in brackets: "You get 1 hemp twine. Total: (4)".
         get = "You {$1} {$2} {$3}. Total: ",
         get_verb = {
            get = "get", dig_up = "dig up", fish_up = "fish up", harvest = "harvest", find = "find",
         },
         lose = "You lose {$2} {$1}.",
         lose_total = "(Total: {$1})",
         digging = { fails = "You dig, but find nothing.", no_more = "The vein is mined out." },
         fishing = { fails = "Nothing bites here.", no_more = "The fish here are all gone." },
         searching = { fails = "You find nothing worth taking.", no_more = "There is nothing more to find here." },
         harvesting = { no_more = "Nothing is left to harvest." },
      },
      dig_mining = {
         start = {
            spot = "You start to dig into the vein.",
            wall = "You start to dig into the wall.",
            hard = "This wall is very hard.",
         },
         fail = "You give up on the wall.",
         finish = {
            wall = "You have dug through the wall.",
            find = "You find something in the rubble!",
         },
      },
      dig_spot = {
         start = {
            global = "You start to dig a hole.",
            other = "You start to dig at the spot.",
         },
         sound = "*clink*",
         finish = "You have dug a hole.",
         something_is_there = "There is something in the hole!",
      },
      fishing = {
         start = "You cast your line.",
         fail = "You give up and reel in your line.",
         get = "You have caught {itemname($1, 1)}!",
      },
   },
   action = {
      dig = { too_exhausted = "You are too exhausted to dig." },
   },
   magic = {
      fish = {
         do_not_know = "You don't know how to fish.",
         need_bait = "You need bait to fish.",
         not_good_place = "There is no water to fish in here.",
         cannot_during_swim = "You can't fish while swimming.",
      },
      create_material = {
         materials = "materials",
         junks = "junk",
         apply = "Some {$1} fall out of thin air!",
      },
   },
   crafting = {
      menu = {
         title = "Crafting",
         product = "Product",
         detail = "Detail",
         requirement = "Requirement",
         material = "Material",
         make = "Make {$1}",
         skill_needed = "Skill needed",
         x = "x",
         skills = { _176 = "Carving", _177 = "Tailoring", _178 = "Brewing", _179 = "Scribing" },
      },
      you_do_not_meet_requirements = "You don't meet the requirements to make it.",
      you_crafted = "You have made {itemname($1, 1)}.",
   },
   ui = {
      material = { name = "Name", detail = "Detail" },
   },
   item = {
      info = {
         carving_tools = { name = "carving tools" },
         brewing_set = { name = "brewing set" },
         scribes_desk = { name = "scribe's desk" },
         sewing_kit = { name = "sewing kit" },
         fishing_pole = { name = "fishing pole" },
         smiths_hammer = { name = "smith's hammer" },
         scale_dye = { name = "scale dye" },
         glass_lantern = { name = "glass lantern" },
         fossil_case = { name = "fossil case" },
         pearl_chest = { name = "pearl chest" },
         stone_statue = { name = "stone statue" },
         hardwood_stool = { name = "hardwood stool" },
         bark_vest = { name = "vest" },
         bone_mail = { name = "mail shirt" },
         linen_robe = { name = "robe" },
         scaled_cloak = { name = "hooded cloak" },
         woollen_gloves = { name = "mittens" },
         rusted_dagger = { name = "rusted dagger" },
      },
   },
}

i18n.add_data_text("core.fish", {
   mud_loach = { name = "mud loach" },
   banded_perch = { name = "banded perch" },
   moon_trout = { name = "moon trout" },
   ironjaw_catfish = { name = "ironjaw catfish" },
   glass_sturgeon = { name = "glass sturgeon" },
   storm_marlin = { name = "storm marlin" },
   abyss_leviathan_fry = { name = "leviathan fry" },
   golden_koi = { name = "golden koi" },
})
