-- English names of the core mod's equipment, starting kit, money, remains
-- and the materials of weapons and armour.

QUARN.i18n.add {
   item = {
      info = {
         long_sword = { name = "long sword" },
         gale_longbow = { name = "gale longbow" },
         rootheart_crossbow = { name = "rootheart crossbow" },
         veiled_fang = { name = "veiled fang" },
         harvest_lance = { name = "harvest lance" },
         stillwater_staff = { name = "stillwater staff" },
         forgefire_blade = { name = "forgefire blade" },
         openhand_axe = { name = "open hand axe" },
         -- The rare things some creatures carry: each hides under the name
         -- of its sort until it is identified.
         windcutter_darts = {
            name = "windcutter darts", unidentified_name = "throwing darts",
            description = {
               main = { text = "Slim darts of ether glass that sing as they fly." },
               _0 = { text = "A gust follows each one to its mark, and what it strikes it pierces deep." },
            },
         },
         homeward_boomerang = {
            name = "homeward boomerang", unidentified_name = "boomerang",
            description = {
               main = { text = "A worn boomerang of dark wood, carved with the names of old companions." },
               _0 = { text = "However far it is thrown, it finds its way back to the hand that longs for home." },
            },
         },
         blade_of_the_first_dawn = {
            name = "blade of the first dawn", unidentified_name = "long sword",
            description = {
               main = { text = "A long sword of star metal whose edge glows like the sky before sunrise." },
               _0 = { text = "It is said to have been forged in a single night and quenched in the first light of the year." },
            },
         },
         amulet_of_the_steady_hand = {
            name = "amulet of the steady hand", unidentified_name = "amulet",
            description = {
               main = { text = "A silver amulet that knife throwers wear for luck." },
               _0 = { text = "Whatever the crowd is shouting, the hand of its wearer does not shake." },
            },
         },
         amulet_of_six_arms = {
            name = "amulet of six arms", unidentified_name = "amulet",
            description = {
               main = { text = "A heavy gold amulet in the shape of a figure with six arms." },
               _0 = { text = "Those who wear it say they feel hands steadying them from every side." },
            },
         },
         gearwork_girdle = {
            name = "gearwork girdle", unidentified_name = "belt",
            description = {
               main = { text = "A belt of steel plates joined by tiny turning gears." },
               _0 = { text = "It ticks softly against its wearer's back and tightens by itself when a blow comes." },
            },
         },
         rapier = { name = "rapier" },
         great_sword = { name = "great sword" },
         short_sword = { name = "short sword" },
         dagger = { name = "dagger" },
         -- A hand weapon is named for the skill its number strikes by (3 blunt
         -- arms, 4 and 227 axes, 228 staves, 229 polearms).
         mace = { name = "mace" },
         battle_axe = { name = "battle axe" },
         quarterstaff = { name = "quarterstaff" },
         spear = { name = "spear" },
         hand_axe = { name = "hand axe" },
         war_scythe = { name = "war scythe" },
         short_bow = { name = "short bow" },
         crossbow = { name = "crossbow" },
         heavy_crossbow = { name = "heavy crossbow" },
         throwing_knives = { name = "throwing knives" },
         arrows = { name = "arrow" },
         bolts = { name = "bolt" },
         heavy_bolts = { name = "heavy bolt" },
         round_shield = { name = "round shield" },
         leather_armor = { name = "light armor" },
         wizard_robe = { name = "wizard robe" },
         iron_helm = { name = "helm" },
         leather_gloves = { name = "gloves" },
         leather_boots = { name = "boots" },
         travel_cloak = { name = "travel cloak" },
         iron_bracers = { name = "bracers" },
         leather_belt = { name = "belt" },
         plain_ring = { name = "ring" },
         bone_amulet = { name = "amulet" },
         travel_bread = { name = "travel bread", description_0 = "Dense bread that keeps for a long journey." },
         dried_meat = { name = "strip of dried meat" },
         corpse = { name = "corpse" },
         bottle_of_ale = { name = "bottle of ale" },
         holy_water = { name = "flask of holy water" },
         spellbook_of_arcane_dart = { name = "spellbook of Arcane Dart" },
         spellbook_of_mending_light = { name = "spellbook of Mending Light" },
         spellbook_of_muddle_mind = { name = "spellbook of Muddle Mind" },
         torn_notebook = { name = "torn notebook" },
         lute = {
            name = "lute",
            description = {
               main = { text = "An instrument. Use it (t) to perform for the people around you." },
               _0 = { text = "Listeners may tip you, clap or lose interest. Those who know more of music than your Performing skill may throw rocks at you." },
            },
         },
         frying_pan = { name = "frying pan", description = { main = { text = "A pan for the road. Use it (t) to cook a food you carry." } } },
         gold_pieces = { name = "gold piece" },
      },
   },
}

QUARN.i18n.add_data_text("core.item_material", {
   bronze = { name = "bronze", alias = "bronze" },
   copper = { name = "copper", alias = "copper" },
   mithril = { name = "mithril", alias = "mithril" },
   obsidian = { name = "obsidian", alias = "obsidian" },
   adamant = { name = "adamant", alias = "adamantine" },
   silk = { name = "silk", alias = "silken" },
   dragon_scale = { name = "dragon scale", alias = "dragonscale" },
   spirit_cloth = { name = "spirit cloth", alias = "ghostly" },
   fur = { name = "fur", alias = "furred" },
   coral = { name = "coral", alias = "coral" },
   felt = { name = "felt", alias = "felted" },
   crystal = { name = "crystal", alias = "crystalline" },
   meteoric_iron = { name = "meteoric iron", alias = "star-forged" },
   phoenix_feather = { name = "phoenix feather", alias = "phoenix" },
   steel = { name = "steel", alias = "steel" },
   hardened_leather = { name = "hardened leather", alias = "hardened" },
   scale = { name = "scale", alias = "scaled" },
   chain = { name = "chain", alias = "chained" },
   platinum = { name = "platinum", alias = "platinum" },
   silversteel = { name = "silversteel", alias = "silversteel" },
   star_metal = { name = "star metal", alias = "starlit" },
   wyvern_hide = { name = "wyvern hide", alias = "wyvernhide" },
   ether_glass = { name = "ether glass", alias = "ethereal" },
   tin = { name = "tin", alias = "tin" },
   lacquer = { name = "lacquer", alias = "lacquered" },
})
