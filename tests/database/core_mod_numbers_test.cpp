#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "database/ability_db.hpp"
#include "database/character_db.hpp"
#include "database/god_db.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "database/mapdef_db.hpp"
#include "database/music_db.hpp"
#include "database/sound_db.hpp"
#include "app/filesystem.hpp"
#include "database_helpers.hpp"
#include "draw/core_mod_support.hpp"
#include "database/fish_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/command/spell_cast.hpp"
#include "game/craft/craft.hpp"
#include "app/enums.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_stats_table.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/item_effects.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/state/variables.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "media/media_support.hpp"

// The numbers of the core mod that the game's rules fix, one table for
// each kind of entry, checked against the real mod. A row gives the legacy
// number and what the entry under it must be; an empty id means any entry
// will do as long as it exists (the rules only name the number in a set)
// and a category or type of 0 is not checked. Content issues that add
// entries extend these tables.

using namespace quarn;

namespace
{

struct ItemRow
{
    int legacy_id;
    const char* id;
    int category;
    int subcategory;
};

// Item kinds: the effect of drinking, reading or eating, the sets of random
// generation and the places where the rules make or look for a kind.
const std::vector<ItemRow> item_rows{
    // Wishes: the platinum coin, the rod of wishing (never wished for) and
    // the charm that strengthens domination while carried.
    {55, "platinum_coin", 69000, 0},
    {290, "rod_of_wishing", 56000, 0},
    {663, "tamers_bell", 59000, 0},
    // The plain book; its title is its first parameter.
    {24, "book", 55000, 0},
    // The gift of the rarest night's random event.
    {721, "statue_of_rovodez", 60000, 0},
    // Potions, by the effect that drinking them casts.
    {27, "potion_of_blindness", 52000, 0},
    {28, "potion_of_confusion", 52000, 0},
    {29, "potion_of_paralysis", 52000, 0},
    {30, "sleeping_draught", 52000, 0},
    {205, "firewater", 52000, 52002},
    {253, "cheap_ale", 52000, 52002},
    {262, "vial_of_poison", 52000, 0},
    {368, "dread_elixir", 52000, 0},
    {376, "potion_of_slowness", 52000, 0},
    {379, "salt_solution", 52000, 0},
    {382, "potion_of_dimming", 52000, 0},
    {392, "vial_of_acid", 52000, 0},
    {429, "potion_of_frailty", 52000, 0},
    {432, "potion_of_mutation", 52000, 0},
    {433, "potion_of_cure_mutation", 52000, 0},
    {577, "liquid_fire", 52000, 0},
    {626, "troll_blood", 52000, 0},
    // Scrolls: change of material, inheritance, lightening.
    {502, "scroll_of_transmutation", 53000, 0},
    {511, "deed_of_inheritance", 53000, 0},
    {632, "scroll_of_lightness", 53000, 0},
    // Fruit that trees bear, crops, and foods with rules of their own.
    {180, "amber_apple", 57000, 57004},
    {181, "frost_grape", 57000, 57004},
    {183, "honey_melon", 57000, 57004},
    {192, "star_plum", 57000, 57004},
    {196, "moon_lemon", 57000, 57004},
    {197, "ember_fig", 57000, 57004},
    {188, "field_carrot", 57000, 57003},
    {200, "golden_wheat", 57000, 57003},
    {573, "egg", 57000, 0},
    {618, "fish", 57000, 0},
    {639, "clover_honey_pie", 57000, 0},
    {655, "giants_heart_stew", 57000, 0},
    {662, "moonwater_jelly", 57000, 0},
    {667, "sisters_lunch", 57000, 0},
    {755, "hero_cheese", 57000, 0},
    {756, "rice_cake", 57000, 0},
    // Tools, furniture and the altar.
    {555, "shelter", 59000, 0},
    {576, "album_of_memories", 59000, 0},
    {578, "money_box", 59000, 0},
    {729, "gift", 59000, 0},
    {761, "festival_flute", 0, 0},
    {172, "altar", 60002, 0},
    {526, "fruit_tree", 80000, 0},
    {541, "snowman", 0, 0},
    {753, "heated_table", 60000, 0},
    {413, "silver_gacha_machine", 60000, 0},
    {414, "golden_gacha_machine", 60000, 0},
    // Wells one drinks from.
    {109, "well", 60000, 60001},
    {173, "fountain", 60000, 60001},
    {602, "holy_well", 60000, 60001},
    {650, "stone_basin", 60000, 60001},
    {748, "glowing_crystal", 0, 0},
    // Gacha capsules and the small medal.
    {415, "silver_capsule", 72000, 0},
    {416, "golden_capsule", 72000, 0},
    {622, "small_medal", 0, 0},
    // What NPCs throw of their own accord: the snowball (a drinkable, it
    // splashes where it lands) and the pouch of salt.
    {587, "snowball", 52000, 0},
    {698, "pouch_of_salt", 64000, 0},
    // Chests, containers and lock tools of the open command.
    {239, "gilded_chest", 72000, 0},
    {240, "iron_bound_chest", 72000, 0},
    {241, "strongbox", 72000, 0},
    {283, "travelling_case", 72000, 0},
    {284, "purse", 72000, 0},
    {394, "humming_chest", 72000, 0},
    {734, "coin_chest", 72000, 0},
    {752, "new_year_gift", 72000, 0},
    {560, "delivery_chest", 0, 0},
    {616, "tax_box", 0, 0},
    {641, "cool_box", 0, 0},
    {600, "shackle", 0, 0},
    {636, "lockpick", 0, 0},
    {637, "skeleton_key", 0, 0},
    {733, "sandbag", 0, 0},
    // Kinds that the use command gives a built-in use by their number.
    {478, "stethoscope", 59000, 0},
    {544, "music_disc", 59000, 0},
    {583, "torch", 59000, 0},
    {112, "cooking_pot", 59000, 0},
    {629, "disguise_kit", 59000, 0},
    {634, "leash", 59000, 0},
    {635, "mine", 59000, 0},
    {671, "nuclear_bomb", 59000, 0},
    {703, "whistle", 59000, 0},
    {715, "secret_experience_of_vavazera", 59000, 0},
    {717, "secret_experience_of_ruvidu", 59000, 0},
    {760, "forging_hammer", 59000, 0},
    {299, "dresser", 60000, 0},
    {77, "wooden_chair", 60000, 0},
    {684, "gene_machine", 60000, 0},
    {665, "statue_of_didori", 60000, 0},
    {666, "statue_of_vozev", 60000, 0},
    {686, "statue_of_zevada", 60000, 0},
    {749, "statue_of_the_creator", 60000, 0},
    {743, "statue_of_spells", 60000, 0},
    {488, "study_guide", 55000, 0},
    {142, "camp_stove", 59000, 0},
    {153, "iron_kettle", 59000, 0},
    {154, "clay_oven", 59000, 0},
    {155, "chefs_knife", 59000, 0},
    {223, "griddle", 59000, 0},
    {255, "steamer_basket", 59000, 0},
    {306, "spice_mill", 59000, 0},
    {254, "harp", 59000, 0},
    {690, "bamboo_flute", 59000, 0},
    {691, "fiddle", 59000, 0},
    {692, "hand_drum", 59000, 0},
    {693, "brass_horn", 59000, 0},
    {707, "lyre_of_the_wandering_star", 59000, 0},
    {789, "stone_hearth", 60000, 0},
    {790, "great_cauldron", 60000, 0},
    {309, "wardrobe", 60000, 0},
    {322, "vanity_table", 60000, 0},
    {776, "harvest_idol_of_didori", 60000, 0},
    {777, "earth_idol_of_didori", 60000, 0},
    {744, "alchemy_idol_of_dawn", 60000, 0},
    {745, "alchemy_idol_of_noon", 60000, 0},
    {746, "alchemy_idol_of_dusk", 60000, 0},
    {81, "bench", 60000, 0},
    {101, "armchair", 60000, 0},
    {102, "rocking_chair", 60000, 0},
    {327, "carved_throne", 60000, 0},
    {330, "sofa", 60000, 0},
    {334, "floor_cushion", 60000, 0},
    {603, "lords_chair", 60000, 0},
    {648, "camp_chair", 60000, 0},
    {778, "garden_bench", 60000, 0},
    {343, "rune", 59000, 0},
    {640, "unicorn_horn", 59000, 0},
    {328, "toy_drum", 59000, 0},
    // Thrown by the player: the two balls and the tomato.
    {685, "monster_ball", 59000, 0},
    {699, "binding_ball", 59000, 0},
    {772, "tomato", 57000, 0},
    // Deeds that put up buildings and the house board of the buildings.
    {344, "deed_of_a_house", 53000, 0},
    {521, "deed_of_a_museum", 53000, 0},
    {522, "deed_of_a_store", 53000, 0},
    {542, "deed_of_a_farm", 53000, 0},
    {543, "deed_of_a_storehouse", 53000, 0},
    {572, "deed_of_a_ranch", 53000, 0},
    {712, "deed_of_a_cellar", 53000, 0},
    {562, "house_board", 0, 0},
    {611, "notice_board", 0, 0},
    // Weapons whose range or skill goes by their number.
    {633, "hand_crossbow", 24000, 0},
    {758, "hunting_sling", 24000, 0},
    {759, "ceremonial_sword", 10000, 0},
    // Named only in the sets of new year's gifts.
    {754, "", 0, 0}, {540, "", 0, 0}, {537, "", 0, 0}, {538, "", 0, 0},
    {343, "", 0, 0}, {340, "", 0, 0}, {338, "", 0, 0}, {328, "", 0, 0},
    {220, "", 0, 0}, {167, "", 0, 0}, {640, "", 0, 0}, {757, "", 0, 0},
    {558, "", 0, 0}, {664, "", 0, 0},
    // Hand weapons whose skill goes by their number, with the subcategories
    // the equipment rules ask for; the two-handed sword of one class and the
    // light blades some kinds carry in every hand.
    {1, "long_sword", 10000, 10001},
    {224, "rapier", 10000, 10001},
    {232, "great_sword", 10000, 10001},
    {2, "short_sword", 10000, 10002},
    {266, "dagger", 10000, 10003},
    {3, "mace", 10000, 10004},
    {4, "battle_axe", 10000, 10005},
    {228, "quarterstaff", 10000, 10006},
    {229, "spear", 10000, 10008},
    {227, "hand_axe", 10000, 10009},
    {211, "war_scythe", 10000, 10010},
    {59, "round_shield", 14000, 14003},
    // Ranged weapons, ammunition, armour and jewellery of the equipment
    // rules' subcategories.
    {58, "short_bow", 24000, 24001},
    {482, "crossbow", 24000, 24020},
    {60, "heavy_crossbow", 24000, 24021},
    {210, "throwing_knives", 24000, 24030},
    {61, "arrows", 25000, 25001},
    {483, "bolts", 25000, 25020},
    {62, "heavy_bolts", 25000, 25030},
    {7, "leather_armor", 16000, 16001},
    {8, "wizard_robe", 16000, 16003},
    {10, "iron_helm", 12000, 12001},
    {11, "leather_gloves", 22000, 22001},
    {12, "leather_boots", 18000, 18001},
    {13, "travel_cloak", 20000, 20001},
    {801, "iron_bracers", 22000, 22001},
    {804, "leather_belt", 19000, 19001},
    {802, "plain_ring", 32000, 32001},
    {803, "bone_amulet", 34000, 34001},
    // The starting kit, the stand-in of an empty random draw, holy water.
    {333, "travel_bread", 57000, 0},
    {233, "dried_meat", 57000, 0},
    {31, "bottle_of_ale", 52000, 0},
    {88, "lute", 0, 0},
    {256, "frying_pan", 59000, 0},
    {257, "spellbook_of_arcane_dart", 54000, 0},
    {249, "spellbook_of_mending_light", 54000, 0},
    {378, "spellbook_of_muddle_mind", 54000, 0},
    {25, "torn_notebook", 0, 0},
    {516, "holy_water", 52000, 0},
    // Foods of each food type, herbs, remains and what dipping applies.
    {177, "wild_berries", 57000, 0},
    {178, "forest_mushroom", 57000, 0},
    {179, "honey_candy", 57000, 0},
    {182, "dried_noodles", 57000, 0},
    {184, "duck_egg", 57000, 0},
    {422, "ironroot", 57000, 0},
    {423, "sagebloom", 57000, 0},
    {424, "quickthorn", 57000, 0},
    {425, "goldleaf", 57000, 0},
    {426, "steadfern", 57000, 0},
    {427, "hearty_tuber", 57000, 0},
    {204, "corpse", 57000, 0},
    {571, "sun_dried_corpse", 57000, 0},
    {704, "vomit", 57000, 0},
    {738, "fortune_cookie", 57000, 0},
    {601, "empty_bottle", 52000, 0},
    {519, "bottle_of_dye", 52000, 0},
    {566, "acidproof_liquid", 52000, 0},
    {736, "fireproof_liquid", 52000, 0},
    {617, "fishing_bait", 0, 0},
    {567, "rod_of_salamanders", 0, 0},
    // The gods' gifts: the stand-ins for artifacts already found, the
    // sacred figure, the second gifts (weapons by skill) and the first
    // gifts of a kind of their own.
    {559, "draught_of_devotion", 52000, 0},
    {621, "treasure_map", 53000, 0},
    {672, "sacred_figure", 0, 0},
    {673, "gale_longbow", 24000, 0},
    {674, "rootheart_crossbow", 24000, 0},
    {675, "veiled_fang", 10000, 0},
    {676, "harvest_lance", 10000, 0},
    {677, "stillwater_staff", 10000, 0},
    {678, "forgefire_blade", 10000, 0},
    {679, "openhand_axe", 10000, 0},
    {680, "root_idol_of_vozev", 59000, 0},
    {681, "shadow_idol_of_zevada", 59000, 0},
    {682, "gem_stone_of_vavazera", 59000, 0},
    {683, "gale_idol_of_mezoro", 59000, 0},
    // The potions, scrolls, spellbooks and rods of the tables of drinking,
    // reading and zapping (the starting kit's potion 68 and book 116 among
    // them), each in the category its use asks for.
    {14, "scroll_of_appraisal", 53000, 0},
    {15, "scroll_of_the_oracle", 53000, 0},
    {16, "scroll_of_teleportation", 53000, 0},
    {17, "scroll_of_disguise", 53000, 0},
    {18, "rod_of_appraisal", 56000, 0},
    {19, "rod_of_far_push", 56000, 0},
    {20, "spellbook_of_blink", 54000, 0},
    {21, "spellbook_of_appraisal", 54000, 0},
    {22, "spellbook_of_break_curse", 54000, 0},
    {32, "spellbook_of_frost_bolt", 54000, 0},
    {33, "spellbook_of_flame_bolt", 54000, 0},
    {34, "spellbook_of_spark_bolt", 54000, 0},
    {68, "potion_of_light_mending", 52000, 0},
    {69, "potion_of_mending", 52000, 0},
    {70, "potion_of_knitting", 52000, 0},
    {71, "potion_of_strong_knitting", 52000, 0},
    {72, "potion_of_potent_knitting", 52000, 0},
    {74, "potion_of_deep_mending", 52000, 0},
    {75, "potion_of_great_mending", 52000, 0},
    {76, "potion_of_whole_restoration", 52000, 0},
    {116, "spellbook_of_short_hop", 54000, 0},
    {118, "spellbook_of_veil_of_silence", 54000, 0},
    {119, "rod_of_mending_light", 56000, 0},
    {120, "rod_of_arcane_dart", 56000, 0},
    {121, "rod_of_veil_of_silence", 56000, 0},
    {122, "rod_of_frost_bolt", 56000, 0},
    {123, "rod_of_flame_bolt", 56000, 0},
    {125, "rod_of_deep_mending", 56000, 0},
    {175, "rod_of_spark_bolt", 56000, 0},
    {176, "rod_of_leaden_limbs", 56000, 0},
    {202, "rod_of_chart_the_depths", 56000, 0},
    {203, "rod_of_knit_flesh", 56000, 0},
    {209, "scroll_of_break_curse", 53000, 0},
    {236, "scroll_of_homecoming", 53000, 0},
    {242, "scroll_of_charting", 53000, 0},
    {243, "scroll_of_learning", 53000, 0},
    {244, "scroll_of_spell_knowledge", 53000, 0},
    {245, "scroll_of_wandering", 53000, 0},
    {246, "spellbook_of_chart_the_depths", 54000, 0},
    {247, "spellbook_of_oracle", 54000, 0},
    {248, "spellbook_of_homecoming", 54000, 0},
    {250, "spellbook_of_knit_flesh", 54000, 0},
    {251, "spellbook_of_deep_mending", 54000, 0},
    {252, "spellbook_of_whole_restoration", 54000, 0},
    {263, "spellbook_of_nether_lance", 54000, 0},
    {264, "spellbook_of_chaos_lance", 54000, 0},
    {265, "spellbook_of_nerve_lance", 54000, 0},
    {267, "spellbook_of_dusk_bolt", 54000, 0},
    {268, "spellbook_of_mind_bolt", 54000, 0},
    {269, "spellbook_of_frost_burst", 54000, 0},
    {270, "spellbook_of_flame_burst", 54000, 0},
    {271, "spellbook_of_thunder_burst", 54000, 0},
    {272, "spellbook_of_chaos_burst", 54000, 0},
    {285, "potion_of_restore_body", 52000, 0},
    {286, "potion_of_restore_mind", 52000, 0},
    {287, "potion_of_potential", 52000, 0},
    {288, "scroll_of_curse", 53000, 0},
    {289, "spellbook_of_wish_of_stars", 54000, 0},
    {362, "scroll_of_greater_appraisal", 53000, 0},
    {363, "scroll_of_greater_uncursing", 53000, 0},
    {364, "potion_of_holy_shield", 52000, 0},
    {365, "spellbook_of_holy_shield", 54000, 0},
    {366, "rod_of_sap_strength", 56000, 0},
    {367, "spellbook_of_sap_strength", 54000, 0},
    {369, "spellbook_of_hero_call", 54000, 0},
    {370, "potion_of_heroism", 52000, 0},
    {371, "spellbook_of_iron_will", 54000, 0},
    {372, "potion_of_iron_will", 52000, 0},
    {373, "spellbook_of_swift_step", 54000, 0},
    {374, "spellbook_of_leaden_limbs", 54000, 0},
    {375, "potion_of_speed", 52000, 0},
    {377, "rod_of_swift_step", 56000, 0},
    {380, "spellbook_of_dim_senses", 54000, 0},
    {381, "spellbook_of_hex_of_weakness", 54000, 0},
    {383, "spellbook_of_elemental_veil", 54000, 0},
    {384, "scroll_of_elemental_veil", 53000, 0},
    {385, "rod_of_cleansing_light", 56000, 0},
    {386, "spellbook_of_lift_hex", 54000, 0},
    {387, "spellbook_of_cleansing_light", 54000, 0},
    {388, "scroll_of_lift_hex", 53000, 0},
    {389, "scroll_of_cleansing_light", 53000, 0},
    {390, "scroll_of_mana_harvest", 53000, 0},
    {391, "rod_of_mana_harvest", 56000, 0},
    {395, "scroll_of_gathering", 53000, 0},
    {396, "spellbook_of_hex_of_slumber", 54000, 0},
    {397, "spellbook_of_holy_veil", 54000, 0},
    {398, "scroll_of_holy_veil", 53000, 0},
    {410, "spellbook_of_sense_objects", 54000, 0},
    {411, "scroll_of_sense_objects", 53000, 0},
    {412, "rod_of_break_curse", 56000, 0},
    {430, "scroll_of_growth", 53000, 0},
    {431, "scroll_of_faith", 53000, 0},
    {434, "spellbook_of_mutation", 54000, 0},
    {479, "scroll_of_companionship", 53000, 0},
    {480, "rod_of_domination", 56000, 0},
    {481, "spellbook_of_domination", 54000, 0},
    {484, "spellbook_of_binding_web", 54000, 0},
    {485, "rod_of_binding_web", 56000, 0},
    {500, "scroll_of_faint_transmutation", 53000, 0},
    {501, "scroll_of_fair_transmutation", 53000, 0},
    {505, "letter_from_a_younger_sister", 53000, 0},
    {506, "scroll_of_enhancement", 53000, 0},
    {507, "scroll_of_greater_enhancement", 53000, 0},
    {508, "scroll_of_tempering", 53000, 0},
    {509, "scroll_of_greater_tempering", 53000, 0},
    {515, "scroll_of_recharging", 53000, 0},
    {517, "rod_of_changing", 56000, 0},
    {518, "rod_of_alchemy", 56000, 0},
    {545, "rod_of_stone_wall", 56000, 0},
    {546, "spellbook_of_stone_wall", 54000, 0},
    {548, "spellbook_of_mending_circle", 54000, 0},
    {549, "scroll_of_mending_circle", 53000, 0},
    {550, "spellbook_of_herbal_mending", 54000, 0},
    {551, "rod_of_herbal_mending", 56000, 0},
    {564, "spellbook_of_acid_cloud", 54000, 0},
    {565, "rod_of_acid_cloud", 56000, 0},
    {569, "spellbook_of_fire_cloud", 54000, 0},
    {570, "rod_of_fire_cloud", 56000, 0},
    {574, "milk", 52000, 0},
    {581, "rod_of_shape_door", 56000, 0},
    {582, "spellbook_of_shape_door", 54000, 0},
    {620, "love_potion", 52000, 0},
    {623, "letter_from_a_cat_sister", 53000, 0},
    {624, "letter_from_a_young_lady", 53000, 0},
    {628, "spellbook_of_borrowed_face", 54000, 0},
    {638, "scroll_of_escape", 53000, 0},
    {660, "spellbook_of_shadow_lance", 54000, 0},
    {696, "spellbook_of_arcane_spear", 54000, 0},
    {697, "spellbook_of_arcane_storm", 54000, 0},
    {706, "draught_of_ascent", 52000, 0},
    {708, "scroll_of_calling_back", 53000, 0},
    {709, "scroll_of_the_reapers_pact", 53000, 0},
    {710, "spellbook_of_reapers_pact", 54000, 0},
    {711, "potion_of_wild_change", 52000, 0},
    {731, "spellbook_of_pocket_of_space", 54000, 0},
    {732, "spellbook_of_bounty_of_harvest", 54000, 0},
    {737, "scroll_of_naming", 53000, 0},
    {770, "stamina_draught", 52000, 0},
    {771, "strong_stamina_draught", 52000, 0},
    // The fixed places' things: the shrine's altars of the gods, the
    // harvest's delivery chest, the party hall's furniture and food, the
    // conquered town's signboard, the desert's cactus, the home's first
    // things, the rope of its lower floors and the sister's diary.
    {171, "god_altar", 60002, 60002},
    {91, "party_chair", 60000, 0},
    {92, "party_stool", 60000, 0},
    {83, "banquet_table", 60000, 0},
    {138, "punch_bowl", 60000, 0},
    {313, "candlelit_casino_table", 60000, 0},
    {156, "hall_painting", 60000, 0},
    {606, "banquet_grill", 60000, 0},
    {527, "desert_cactus", 60000, 0},
    {219, "rope", 59000, 0},
    {579, "campfire_torch", 60000, 0},
    {217, "roast_fowl", 57000, 0},
    {218, "fruit_platter", 57000, 0},
    {216, "sweet_bun", 57000, 0},
    {215, "cup_of_cider", 57000, 0},
    {152, "loaf_of_bread", 57000, 0},
    {189, "wheel_of_cheese", 57000, 0},
    {510, "travel_ration", 57000, 0},
    // The first home's income box, its count naming the stock the pay
    // arrives in.
    {547, "income_box", 72000, 72002},
    {805, "dried_fish", 57000, 0},
    // Gathering and crafting: the crafting tools of production types 1 to
    // 4, the fishing pole, the hammer of the material kit, the tutorial's
    // find in the wall and the products of recipes.
    {161, "carving_tools", 59000, 0},
    {127, "brewing_set", 59000, 0},
    {393, "scribes_desk", 59000, 0},
    {160, "sewing_kit", 59000, 0},
    {342, "fishing_pole", 59000, 0},
    {630, "smiths_hammer", 59000, 0},
    {208, "rusted_dagger", 10000, 0},
    {407, "scale_dye", 0, 0},
    {400, "glass_lantern", 0, 0},
    {401, "fossil_case", 0, 0},
    {403, "pearl_chest", 0, 0},
    {405, "stone_statue", 0, 0},
    {408, "hardwood_stool", 0, 0},
    {65, "bark_vest", 0, 0},
    {66, "bone_mail", 0, 0},
    {402, "linen_robe", 0, 0},
    {399, "scaled_cloak", 0, 0},
    {455, "woollen_gloves", 0, 0},
    // The books that read in their own way.
    {23, "weathered_diary", 55000, 0},
    {563, "textbook", 55000, 0},
    {668, "picture_book", 55000, 0},
    {687, "ancient_book", 55000, 0},
    {742, "permit_of_the_deep", 55000, 0},
    {747, "book_of_tales", 55000, 0},
    // The ranch's products, the shop's sales chest (never sold) and the
    // tax bill.
    {575, "dung", 64000, 0},
    {222, "tuft_of_fur", 64000, 0},
    {45, "old_bone", 64000, 0},
    {561, "sales_chest", 72000, 0},
    {615, "tax_bill", 0, 0},
    // The thief's trap furniture, and what visitors and audiences give.
    {688, "iron_maiden", 60000, 0},
    {689, "guillotine", 60000, 0},
    {705, "torn_ribbon", 64000, 0},
    {724, "thrown_bouquet", 64000, 0},
    {725, "golden_score_sheet", 77000, 0},
    {726, "silver_score_sheet", 77000, 0},
    {730, "friends_keepsake", 77000, 0},
    // The casino: its tables open it when used (313 also lights the party
    // hall); 559, above, is the bonus prize of a long streak.
    {312, "casino_table", 60000, 0},
    {314, "felt_casino_table", 60000, 0},
    {315, "dealers_casino_table", 60000, 0},
    // What dungeon rooms set by their walls, 312 among them: a missing
    // kind made nothing there and wrote a warning to the log (the robot
    // player's log detector found it).
    {296, "", 0, 0},
    {300, "", 0, 0},
    {604, "", 0, 0},
    {584, "", 0, 0},
    // The blending recipe, whose subname is the recipe it teaches, and the
    // blending tool, which the use command knows by its subcategory.
    {783, "recipe", 54000, 0},
    {785, "alchemy_kit", 59000, 59500},
    // The rare things some kinds of creatures are equipped with, each in
    // the category of the slot the rule fills: the ranged slot, the hand,
    // the neck and the waist.
    {716, "windcutter_darts", 24000, 24030},
    {718, "homeward_boomerang", 24000, 24030},
    {719, "blade_of_the_first_dawn", 10000, 10001},
    {722, "amulet_of_the_steady_hand", 34000, 34001},
    {723, "amulet_of_six_arms", 34000, 34001},
    {728, "gearwork_girdle", 19000, 19001},
    // The party hall's flower stand, the port festival's tree and the gate
    // that towns' streets are scattered with.
    {585, "flower_stand", 60000, 0},
    {763, "festival_tree", 60000, 0},
    {631, "shimmering_gate", 60000, 0},
};

// Kinds the rules name that other content issues build (money, corpses,
// the temporary box, milk and the rest). While absent they are
// skipped; once added they must have these categories.
const std::vector<ItemRow> items_to_be_added{
    {54, "", 68000, 0},
    {361, "", 72000, 0},
    {503, "", 0, 0},
    {504, "", 0, 0},
    {701, "", 0, 0},
    // The special equipment that a kind's number names once its data set
    // `cspecialeq` (no kind of the core mod does): weapons, bows and
    // crossbows by their skills, and one ring.
    {56, "", 10000, 0}, {63, "", 10000, 0}, {64, "", 10000, 0},
    {73, "", 10000, 0}, {206, "", 10000, 0}, {207, "", 24000, 0},
    {356, "", 10000, 0}, {357, "", 32000, 0}, {358, "", 10000, 0},
    {359, "", 10000, 0}, {496, "", 24000, 0}, {514, "", 24000, 0},
    {695, "", 10000, 0}, {735, "", 10000, 0}, {739, "", 10000, 0},
};

// Kinds of the mod's own, on numbers that no rule names.
const std::set<int> free_item_numbers{
    476, 487, 491, 493, 495, 523, 525, 533, 534, 536, 586, 588, 589, 593, 594, 596,
    // Trees.
    539, 605, 607, 610, 647, 649, 762, 764, 765,
    // The seeds, found by their subcategory.
    440, 441, 442, 443, 444, 445, 446,
};

// What the rules make or ask for by legacy id, one rule a row: a kind
// missing from the mod makes nothing there (most creations only write a
// warning to the log, some skip it without a word), so a long play finds
// it late. Content issues that add a rule that makes a kind by number add
// its row here.
struct MadeByNumber
{
    const char* rule;
    std::vector<int> ids;
};

const std::vector<MadeByNumber> items_made_by_number{
    {"the player's starting kit", {333, 233, 31, 68, 88, 116, 249, 256, 257, 378}},
    {"the stand-ins of a random draw that finds nothing", {25, 501}},
    {"money and what the dead leave", {54, 55, 204, 361, 503, 504}},
    {"the equipment rules: the kind specials", {705, 716, 718, 719, 722, 723, 728}},
    {"the equipment rules: a class's sword, the hearth spirit's lyre, tomatoes", {232, 707, 772}},
    {"what creatures throw and build of their own accord", {698, 587, 541, 577}},
    {"the towns' regeneration: street sites", {631, 55, 284, 283}},
    {"the dungeons' regeneration: the first sites", {173, 172}},
    {"dungeon rooms: the furniture by their walls", {296, 300, 312, 604, 584}},
    {"the port's December festival", {763, 686, 171, 756}},
    {"the party quest's hall",
     {91, 585, 138, 83, 92, 88, 313, 156, 606, 217, 218, 216, 215, 152, 189}},
    {"the harvest quest's delivery chest", {560}},
    {"the fixed places and the buildings", {527, 219, 510, 547, 579, 24, 668, 171, 562, 561}},
    {"the gods' gifts", {683, 680, 682, 681, 672, 674, 673, 676, 678, 679, 677, 675, 559, 621}},
    {"random events, the home's events and the story", {621, 721, 559, 55, 236, 54, 239}},
    {"gacha machines", {415, 416}},
    {"the home's visitors", {752, 704, 730, 622, 55, 729}},
    {"an audience's gifts", {241, 622, 725, 726, 724, 55}},
    {"quest rewards, income, the casino and the harvest of plants", {54, 55, 724, 559, 615}},
    {"the wizard's harvest", {290, 622, 55, 54}},
    {"holy wells, dipping and wishes", {516}},
    {"the ranch and the love of a creature", {573, 574, 575, 222, 45}},
    {"digging, searching and gathering", {208, 54, 622, 55}},
    {"opening chests and purses", {622, 54, 559}},
    {"hanging someone on a sandbag, vomiting, picking up snow", {733, 704, 587}},
    {"the strange scientist's rewards", {283, 284}},
    {"fishing", {618}},
    // The sets that the rules draw a kind from.
    {"the fruit of trees and the crops of the harvest quest",
     {180, 181, 196, 197, 192, 183, 188, 200}},
    {"the potions that creatures throw",
     {27, 28, 376, 30, 262, 253, 379, 392, 205, 368, 433, 382, 577, 429, 432, 29}},
    {"the new year's gifts",
     {753, 754, 756, 540, 541, 537, 538, 526, 415, 511, 343, 340, 338, 328, 220, 575, 622, 167, 755,
      633, 626, 502, 632, 667, 555, 748, 640, 757, 558, 664, 758, 759, 761}},
};

const std::vector<MadeByNumber> characters_made_by_number{
    {"the player's kind of the script start", {84}},
    {"the old depths' deepest floor and the story's end", {2, 23}},
    {"the old depths' third and seventeenth floors", {139, 146}},
    {"the home's first residents", {33, 34}},
    {"the field's rogue band", {302, 303, 304, 305}},
    {"the field's wandering vendor and its guards", {1, 159, 160, 161}},
    {"the open yard", {41}},
    {"the novice knight's quarry and the minotaur king", {242, 240, 238, 237, 300}},
    {"the festival town's raiders and a conquest's reinforcements", {204, 185}},
    {"the port's last stand", {237, 245, 244}},
    {"the blaggers of an unarmoured sleep, the little sister, the rovodez", {215, 319, 336}},
    {"the lords of the void's floors",
     {300, 26, 27, 28, 29, 140, 34, 141, 143, 144, 145, 242, 25, 257, 230, 202, 37, 33, 80, 332}},
    {"the younger sister of a gift, a spell and the ranch, and the letters", {176, 210, 211}},
    {"the guests that ring in with a new year's gift", {328, 329}},
    {"the port's December festival",
     {345, 348, 174, 347, 70, 239, 271, 1, 349, 350, 326, 335, 185, 274, 332}},
    {"the gods' servants", {260, 261, 262, 263, 264, 265, 266}},
    {"the pets of a reunion", {165, 164, 108, 166, 3}},
    {"the home's visitors", {16, 333, 334, 1, 9, 174}},
    {"the world's adventurers", {75, 41, 160}},
    {"the servants a house board hires", {205, 70, 74, 41, 69, 76, 1}},
    {"the home's shops, a pregnancy, the hidden key sequence", {1, 41, 70, 74, 330, 37}},
    {"an escort's fallback, the little sister's guardian", {35, 318}},
    {"the town of area 5",
     {1, 16, 28, 29, 30, 31, 32, 38, 39, 40, 41, 69, 70, 74, 77, 225, 226, 326}},
    {"the town of area 11",
     {1, 16, 38, 39, 40, 41, 69, 70, 71, 72, 73, 74, 76, 179, 223, 243, 279, 297, 320, 326}},
    {"the town of area 12", {1, 16, 38, 39, 40, 41, 69, 77, 213, 224, 227, 231, 267, 268}},
    {"the town of area 14", {1, 16, 38, 39, 40, 41, 69, 70, 73, 253, 259, 294}},
    {"the town of area 15",
     {1, 16, 38, 39, 40, 41, 69, 70, 73, 74, 77, 79, 80, 142, 246, 247, 301, 320, 326}},
    {"the town of area 33",
     {1, 16, 35, 38, 39, 40, 41, 69, 70, 74, 77, 202, 203, 206, 221, 222, 326}},
    {"the town of area 36", {1, 16, 38, 39, 40, 41, 69, 70, 74, 77, 252, 280, 290, 320, 326}},
    {"the guilds, the doom ground and the battle field",
     {1, 40, 41, 74, 288, 289, 291, 292, 293, 295, 204, 233, 235}},
    {"the cyberdome and the god rooms", {173, 322, 171, 172, 175, 177, 178}},
    {"the high mountain, the sister's house, the office and the smithy",
     {41, 1, 70, 239, 16, 39, 249, 211, 246, 173, 77, 208, 209, 164}},
    {"the stations and the inn",
     {1, 70, 353, 9, 159, 160, 161, 77, 351, 35, 352, 271, 269, 272, 274, 239, 326, 36, 8, 185}},
    {"the party quest's guests",
     {171, 9, 36, 269, 273, 35, 174, 8, 16, 239, 185, 41, 274, 184, 272, 70, 38, 1, 206, 72, 73, 69,
      29, 231, 31, 247, 34, 28, 223, 252, 322}},
};

struct MapRow
{
    int legacy_id;
    const char* id;
    MapType type;
    int quest_town_id;
};

// Areas that the rules build by number; towns with their quest town
// numbers.
const std::vector<MapRow> map_rows{
    {2, "field", MapType::field, 0},
    {3, "old_depths", MapType::dungeon, 0},
    {4, "highlands", MapType::world_map, 0},
    {5, "harlow", MapType::town, 1},
    {11, "saltmarsh", MapType::town, 2},
    {14, "redstone", MapType::town, 3},
    {15, "moonfall", MapType::town, 4},
    {12, "willowby", MapType::town, 5},
    {33, "duskport", MapType::town, 6},
    {36, "glasshold", MapType::town, 7},
    {6, "arena", MapType::temporary, 0},
    {7, "your_home", MapType::player_owned, 0},
    {8, "random_dungeon", MapType::dungeon, 0},
    {9, "open_yard", MapType::temporary, 0},
    {10, "graveyard", MapType::field, 0},
    {13, "quest_site", MapType::temporary, 0},
    {26, "sunken_crypt", MapType::dungeon, 0},
    {30, "shelter", MapType::shelter, 0},
    {35, "hidden_guild", MapType::guild, 0},
    {42, "bone_spire", MapType::dungeon_tower, 0},
    {16, "ember_caves", MapType::dungeon, 0},
    {17, "hollow_crypt", MapType::dungeon, 0},
    {18, "bandit_fort", MapType::dungeon_castle, 0},
    {19, "deep_rift", MapType::dungeon, 0},
    {20, "wayside_shrine", MapType::town, 0},
    {21, "cyberdome", MapType::town, 0},
    {22, "hall_of_dawn", MapType::temporary, 0},
    {23, "hall_of_dusk", MapType::temporary, 0},
    {24, "hall_of_storms", MapType::temporary, 0},
    {25, "high_mountain", MapType::town, 0},
    {28, "knights_barrow", MapType::dungeon_forest, 0},
    {29, "sisters_house", MapType::temporary, 0},
    {32, "office", MapType::guild, 0},
    {34, "smithy", MapType::guild, 0},
    {37, "sand_pyramid", MapType::dungeon, 0},
    {38, "minotaur_maze", MapType::dungeon, 0},
    {40, "pet_arena", MapType::temporary, 0},
    {41, "jail", MapType::temporary, 0},
    {43, "north_station", MapType::town, 0},
    {44, "southern_isles", MapType::world_map, 0},
    {45, "east_station", MapType::town, 0},
    {46, "crossroads_inn", MapType::town, 0},
    {47, "test_world", MapType::world_map, 0},
    {48, "test_town", MapType::town, 0},
    {31, "ranch", MapType::player_owned, 0},
    {39, "cellar", MapType::player_owned, 0},
    {101, "museum", MapType::player_owned, 0},
    {102, "shop", MapType::player_owned, 0},
    {103, "farm", MapType::player_owned, 0},
    {104, "storage_house", MapType::player_owned, 0},
};

// Area numbers the rules give to places the table does not hold and the
// buildings put up from deeds; no entry of another role may take them.
std::set<int> areas_to_be_added()
{
    std::set<int> areas{101, 102, 103, 104};
    for (int area = 16; area <= 48; ++area)
        areas.insert(area);
    for (const auto& row : map_rows)
        areas.erase(row.legacy_id);
    return areas;
}

struct AbilityRow
{
    int legacy_id;
    int ability_type;
};

// Abilities: the attributes, resistances and skills the rules read by
// number, and the spells whose casting kind goes with their effect (1 bolt,
// 2 arrow, 3 ball, 4 heal, 5 teleport, 6 touch, 7 summon, 8 breath, 1000
// and up a buff; 0 the handler by id; -1 not checked).
std::vector<AbilityRow> ability_rows()
{
    std::vector<AbilityRow> rows{{2, -1}, {3, -1}};
    for (int id = 10; id <= 19; ++id)
        rows.push_back({id, -1});
    for (int id = 50; id <= 63; ++id)
        rows.push_back({id, -1});
    for (const int id : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 150, 154, 155,
                         157, 161, 163, 164, 165, 168, 169, 170, 171, 172, 173, 175, 180, 181,
                         183, 185, 187, 188})
        rows.push_back({id, -1});
    for (const int id : {400, 401, 402, 403, 405})
        rows.push_back({id, 4});
    for (const int id : {415, 416, 417, 418, 419, 420, 421, 422, 423})
        rows.push_back({id, 1});
    for (const int id : {404, 431, 432, 433, 434, 459})
        rows.push_back({id, 3});
    for (const int id : {414, 460, 655})
        rows.push_back({id, 2});
    for (int id = 602; id <= 611; ++id)
        rows.push_back({id, 8});
    for (const int id : {601, 612, 613, 614, 615, 616, 617, 618})
        rows.push_back({id, 6});
    for (const int id : {408, 409, 410})
        rows.push_back({id, 5});
    rows.push_back({425, 7});
    // Buffs and hexes: the type is 1000 and the buff's number.
    for (const auto& [id, buff] : std::vector<std::pair<int, int>>{
             {424, 7}, {442, 1}, {443, 9}, {444, 5}, {445, 15}, {446, 2}, {447, 4}, {448, 11},
             {449, 17}, {450, 10}, {451, 12}, {452, 14}, {453, 3}, {458, 8}, {462, 6}})
        rows.push_back({id, 1000 + buff});
    // Every other spell number has a record the handler by id serves.
    for (int id = 400; id <= 466; ++id)
        if (std::none_of(rows.begin(), rows.end(), [id](const AbilityRow& row) { return row.legacy_id == id; }))
            rows.push_back({id, 0});
    for (const int id : {621, 623, 624, 628, 636, 644})
        rows.push_back({id, -1});
    // Skill actions the handler by id carries out: stealing and riding.
    for (const int id : {300, 301})
        rows.push_back({id, 0});
    return rows;
}

// Skills in the range that random skill choice picks from and spells that
// potions, scrolls and books cast, which other issues add.
const std::set<int> abilities_to_be_added{
    151, 162, 167, 176, 177, 178, 179, 182, 184, 189,
};

// Music by number (the tracks of fixed maps) and by id (the tracks the
// rules pick by name).
const std::vector<int> music_numbers{53, 61, 63, 66, 67, 68, 79, 81};
const std::vector<const char*> music_ids{
    "mcTown1", "mcTown2", "mcTown3", "mcTown4", "mcTown5", "mcTown6", "mcHome",
    "mcVillage1", "mcDungeon1", "mcDungeon2", "mcDungeon3", "mcDungeon4", "mcDungeon5",
    "mcDungeon6", "mcBoss", "mcBattle1", "mcArena", "mcCasino", "mcField1", "mcField2",
    "mcField3", "mcFanfare", "mcCoda",
};

// Sounds on fixed channels: 0 to 6 preloaded, 78 to 80 looping ambience.
struct SoundRow
{
    int legacy_id;
    const char* id;
};
const std::vector<SoundRow> sound_rows{
    {0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""},
    {78, "bg_sea"}, {79, "bg_town"}, {80, "bg_fire"},
};

const std::vector<const char*> god_ids{
    "", "mezoro", "vozev", "dazirov", "rovodez", "didori", "zevada", "vavazera",
};

struct CoreModNumbersTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        quarn_test::open_test_window();
        quarn_test::load_core_mod_data();
    }

    static void TearDownTestSuite()
    {
        using quarn_test::forget_database;
        forget_database(the_ability_db);
        forget_database(the_character_db);
        forget_database(the_god_db);
        forget_database(the_item_db);
        forget_database(the_item_material_db);
        forget_database(the_mapdef_db);
        quarn_test::forget_core_mod_pictures();
        lua::lua.reset();
    }

    static std::string core(const char* id)
    {
        return std::string{"core."} + id;
    }
};

void check_item(const ItemRow& row, const ItemData& kind)
{
    if (*row.id != '\0')
    {
        EXPECT_EQ(kind.id.get(), std::string{"core."} + row.id) << row.legacy_id;
    }
    if (row.category != 0)
    {
        EXPECT_EQ(kind.category, row.category) << row.legacy_id;
    }
    if (row.subcategory != 0)
    {
        EXPECT_EQ(kind.subcategory, row.subcategory) << row.legacy_id;
    }
}

} // namespace

TEST_F(CoreModNumbersTest, ItemKindsHaveTheirNumbersAndCategories)
{
    for (const auto& row : item_rows)
    {
        const ItemData* kind = the_item_db[row.legacy_id];
        ASSERT_NE(kind, nullptr) << row.legacy_id;
        check_item(row, *kind);
    }
    for (const auto& row : items_to_be_added)
        if (const ItemData* kind = the_item_db[row.legacy_id])
            check_item(row, *kind);

    // No kind outside the table sits on a number that a rule may give to
    // something else, and the furniture default is no well.
    std::set<int> known{free_item_numbers};
    for (const auto& rows : {item_rows, items_to_be_added})
        for (const auto& row : rows)
            known.insert(row.legacy_id);
    for (const auto& [id, kind] : the_item_db.storage)
    {
        EXPECT_TRUE(known.count(kind.legacy_id)) << id << " " << kind.legacy_id;
        if (kind.subcategory == 60001)
        {
            EXPECT_TRUE(known.count(kind.legacy_id) && !free_item_numbers.count(kind.legacy_id))
                << id << " is made a well";
        }
    }
    EXPECT_NE(the_item_material_db[35], nullptr);
}

// Fields, forests and towns are scattered with random trees (category
// 80000), the snow fields with those of selection 8 only: each filter must
// find kinds of its own, never the fallback, and the fields get fruit trees.
TEST_F(CoreModNumbersTest, FieldsAndSnowFieldsFindTrees)
{
    for (const int select : {0, 8})
    {
        std::set<int> drawn;
        for (int i = 0; i < 300; ++i)
        {
            flt(1, 0);
            flttypemajor = 80000;
            fltselect = select;
            drawn.insert(get_random_item_id());
        }
        for (const int id : drawn)
        {
            const ItemData* kind = the_item_db[id];
            ASSERT_NE(kind, nullptr) << id;
            EXPECT_EQ(kind->category, 80000) << id;
            EXPECT_EQ(kind->fltselect, select) << id;
        }
        EXPECT_GE(drawn.size(), 2U) << select;
        EXPECT_EQ(drawn.count(526), select == 0 ? 1U : 0U) << select;
    }
}

TEST_F(CoreModNumbersTest, EveryRecipeProductAndFishRankHasAnEntry)
{
    for (const auto& [product, recipe] : recipes)
        EXPECT_NE(the_item_db[product], nullptr) << product;
    std::set<int> ranks;
    the_fish_db.load_all();
    for (const auto& [id, fish] : the_fish_db.storage)
        ranks.insert(fish.rank);
    EXPECT_EQ(ranks, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NE(the_fish_db[1], nullptr);
}

// The use command sends a bed, a blending tool and a seed to their own
// screens by the kind's subcategory before it looks at the use function:
// a kind with a built-in use function on one of those subcategories could
// never run it (the card deck once opened an empty blending menu).
TEST_F(CoreModNumbersTest, KindsWithAUseFunctionAreNotTakenByTheUseCommandsSubcategories)
{
    const std::set<int> taken_first{60004, 59500, 58500};
    auto item = Inventory::create(*g_inv.tmp().get_free_slot());
    item->set_number(1);
    std::set<int> checked;
    for (const auto& [id, kind] : the_item_db.storage)
    {
        item->function = 0;
        apply_stats_table_row(item, kind.legacy_id);
        if (item->function < 5 || item->function > 49)
            continue;
        checked.insert(kind.legacy_id);
        EXPECT_FALSE(taken_first.count(kind.subcategory))
            << id << " has use function " << item->function << " under subcategory " << kind.subcategory;
    }
    item->set_number(0);
    for (const int deck_or_card : {701, 504})
        EXPECT_TRUE(checked.count(deck_or_card)) << deck_or_card << " has no use function";
}

// What the stats table gives a kind must fit the kind the data make of its
// number: a kind with a built-in use is no weapon or armour (the gods' first
// gifts were once rings and boots that only a menu could tell apart), one
// that waits between uses waits some hours, and a statue that casts a
// spell names an effect the game has.
TEST_F(CoreModNumbersTest, KindsWithAUseFunctionFitTheirRows)
{
    constexpr int first_non_equipment_category = 50000;
    std::set<int> effects;
    for (const auto& entry : effects_by_id_table())
        effects.insert(entry.id);
    auto item = Inventory::create(*g_inv.tmp().get_free_slot());
    item->set_number(1);
    // Every number the table gives a use to is a kind of the core mod.
    for (int number = 1; number <= 792; ++number)
    {
        item->function = 0;
        apply_stats_table_row(item, number);
        if (item->function != 0)
        {
            EXPECT_NE(the_item_db[number], nullptr) << number << " has use function " << item->function;
        }
    }
    for (const auto& [id, kind] : the_item_db.storage)
    {
        item->function = 0;
        item->param1 = item->param3 = 0;
        item->flags.reset();
        apply_stats_table_row(item, kind.legacy_id);
        if (item->function < 5 || item->function > 49)
            continue;
        EXPECT_GE(kind.category, first_non_equipment_category) << id << " is equipment";
        if (item->has_flag(ItemFlag::has_cooldown_time))
        {
            EXPECT_GT(item->param3, 0) << id << " waits no time";
        }
        if (item->function == 30)
        {
            EXPECT_TRUE(the_ability_db[item->param1] || effects.count(item->param1))
                << id << " casts unknown effect " << item->param1;
        }
    }
    item->set_number(0);
}

TEST_F(CoreModNumbersTest, EveryKindTheRulesMakeByNumberExists)
{
    for (const auto& [rule, ids] : items_made_by_number)
        for (const int id : ids)
            EXPECT_NE(the_item_db[id], nullptr) << "item " << id << ": " << rule;

    for (const auto& [rule, ids] : characters_made_by_number)
        for (const int id : ids)
            EXPECT_NE(the_character_db[id], nullptr) << "character " << id << ": " << rule;

    // The objects that the maps' files place: 400 rows of id, x, y,
    // parameter and type (0 an item, 1 a character, 2 a cell object).
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator{quarn::filesystem::dirs::map().string()})
    {
        if (entry.path().extension() != ".obj")
            continue;
        ++files;
        std::ifstream in{entry.path(), std::ios::binary};
        std::vector<std::int32_t> rows(400 * 5);
        in.read(reinterpret_cast<char*>(rows.data()), static_cast<std::streamsize>(rows.size() * 4));
        ASSERT_TRUE(in) << entry.path();
        for (std::size_t row = 0; row < 400; ++row)
        {
            const int id = rows[row * 5];
            const int type = rows[row * 5 + 4];
            if (id != 0 && type == 0)
                EXPECT_NE(the_item_db[id], nullptr) << "item " << id << " of " << entry.path();
            if (id != 0 && type == 1)
                EXPECT_NE(the_character_db[id], nullptr) << "character " << id << " of " << entry.path();
        }
    }
    EXPECT_GT(files, 0u);

    // A kind whose data ask for its special equipment gets what its number
    // names (the kinds of items, not the subcategories of random ones).
    for (const auto& [id, chara] : the_character_db.storage)
    {
        if (chara.cspecialeq == 0)
            continue;
        for (auto* request : {&eqweapon1, &eqrange, &eqammo, &eqring1})
            (*request)(0) = 0;
        eqmultiweapon = 0;
        chara_db_get_special_equipments(chara.legacy_id);
        for (const int item : {eqweapon1(0), eqrange(0), eqammo(0), eqring1(0), eqmultiweapon})
            if (item > 0 && item < 10000)
                EXPECT_NE(the_item_db[item], nullptr) << id << " asks for item " << item;
    }
    eqtwohand = 0;
    eqmultiweapon = 0;
}

TEST_F(CoreModNumbersTest, GodsHaveTheirNumbers)
{
    for (int number = 1; number < static_cast<int>(god_ids.size()); ++number)
    {
        ASSERT_NE(the_god_db[number], nullptr) << number;
        EXPECT_EQ(the_god_db[number]->id.get(), core(god_ids[number])) << number;
    }
    // The god shown for no god has no number.
    EXPECT_EQ(the_god_db.ensure("core.ezdovar").legacy_id, -1);
    EXPECT_EQ(the_god_db[0], nullptr);
}

// The story creates these by number and finds the first and the last by
// their ids to make the player talk to them: the final enemy of the deepest
// hall, the young man who takes its place and speaks in the ending, and the
// leader of the rogue band that waylays the player.
TEST_F(CoreModNumbersTest, StoryCharactersHaveTheirNumbers)
{
    const std::vector<std::pair<int, const char*>> story{{2, "zodrev"}, {23, "orvazi"}, {302, "rogue_boss"}};
    for (const auto& [number, id] : story)
    {
        ASSERT_NE(the_character_db[number], nullptr) << number;
        EXPECT_EQ(the_character_db[number]->id.get(), core(id)) << number;
    }
}

TEST_F(CoreModNumbersTest, AreasHaveTheirNumbersAndTypes)
{
    for (const auto& row : map_rows)
    {
        const MapDefData* map = the_mapdef_db[row.legacy_id];
        ASSERT_NE(map, nullptr) << row.legacy_id;
        EXPECT_EQ(map->id.get(), core(row.id)) << row.legacy_id;
        EXPECT_EQ(map->map_type, row.type) << row.legacy_id;
        EXPECT_EQ(map->quest_town_id, row.quest_town_id) << row.legacy_id;
    }
    EXPECT_FALSE(the_mapdef_db.ensure(8).is_fixed);
    // Places of the mod's own keep out of the numbers the rules use.
    const auto reserved = areas_to_be_added();
    for (const auto& [id, map] : the_mapdef_db.storage)
    {
        EXPECT_FALSE(reserved.count(map.legacy_id)) << id << " " << map.legacy_id;
        const bool in_table = std::any_of(map_rows.begin(), map_rows.end(), [&](const auto& row) {
            return row.legacy_id == map.legacy_id;
        });
        EXPECT_TRUE(in_table || (map.legacy_id >= 49 && map.legacy_id <= 100))
            << id << " " << map.legacy_id;
    }
}

// A floor converts its walls, rooms and corridors to the tiles of its
// area's tileset. The fixed dungeons had the plain tileset, whose wall is no
// tile: the robot's first step into the knights' barrow looked a wall up
// and the game ended with "unordered_map::at".
TEST_F(CoreModNumbersTest, EveryDungeonsTilesetHasATileForEachKindOfCell)
{
    int dungeons = 0;
    for (const auto& [id, map] : the_mapdef_db.storage)
    {
        const auto type = static_cast<int>(map.map_type);
        if (type < static_cast<int>(MapType::dungeon) || type > static_cast<int>(MapType::dungeon_castle))
            continue;
        ++dungeons;
        map_tileset(map.tile_type);
        for (auto* family : {&tile_default, &tile_fog, &tile_wall, &tile_room, &tile_tunnel})
            EXPECT_GE((*family)(0), 0) << id << " tileset " << map.tile_type;
    }
    EXPECT_GE(dungeons, 10);
}

// Arrival clamps the level to the area's deepest floor: a town whose
// definition stops short of its guild hall or quest floor can never reach it.
TEST_F(CoreModNumbersTest, TownsReachTheirGuildHallsAndQuestFloors)
{
    const std::vector<std::pair<int, int>> deepest_floor{
        {5, 5}, {11, 25}, {12, 4}, {14, 3}, {36, 20}};
    for (const auto& [legacy_id, floor] : deepest_floor)
    {
        const MapDefData* map = the_mapdef_db[legacy_id];
        ASSERT_NE(map, nullptr) << legacy_id;
        EXPECT_GE(map->deepest_level, floor) << legacy_id;
    }
}

TEST_F(CoreModNumbersTest, AbilitiesHaveTheirNumbersAndCastingKinds)
{
    for (const auto& row : ability_rows())
    {
        const AbilityData* ability = the_ability_db[row.legacy_id];
        if (!ability && abilities_to_be_added.count(row.legacy_id))
            continue;
        ASSERT_NE(ability, nullptr) << row.legacy_id;
        if (row.ability_type >= 0)
        {
            EXPECT_EQ(ability->ability_type, row.ability_type) << row.legacy_id;
        }
    }
}

// A creature casts its spells at its enemy; a heal, a cure, a blessing or a
// blink then lands on the creature itself, not on the one it fights.
TEST_F(CoreModNumbersTest, ACreaturesHealsAndBlessingsLandOnItself)
{
    auto& caster = cdata[60];
    caster.position = {4, 5};
    for (const int id : {401, 402, 403, 405, 406, 407, 408, 410, 439, 440, 442, 444, 445, 446, 451, 453, 458, 462})
    {
        efid = id;
        efsource = 0;
        int target = 0;
        EXPECT_TRUE(prompt_magic_location(caster, target)) << id;
        EXPECT_EQ(target, 60) << id;
        EXPECT_EQ(tlocx, 4) << id;
        EXPECT_EQ(tlocy, 5) << id;
    }
    efid = 0;
    caster.position = {};
}

// The steal skill is aimed at the character or the floor next to the thief
// (the action runs on an empty cell too) and pays stamina by its cost.
TEST_F(CoreModNumbersTest, StealSkillTargetsTheNextCell)
{
    const AbilityData* steal = the_ability_db[300];
    ASSERT_NE(steal, nullptr);
    EXPECT_EQ(steal->range / 1000 * 1000, 8000);
    EXPECT_EQ(steal->range % 1000, 1);
    EXPECT_GT(steal->cost, 0);
    EXPECT_EQ(steal->related_basic_attribute, 12);
}

// Every spell or action that an item kind reads, zaps or drinks into (all
// the effects below the handlers by id), and every action a character's AI
// may choose, has a record: casting reads its cost, reach and kind there.
TEST_F(CoreModNumbersTest, EffectsTheItemsAndCharactersNameHaveRecords)
{
    const int saved_menucycle = menucycle;
    auto item = Inventory::create(*g_inv.tmp().get_free_slot());
    item->set_number(1);
    std::set<int> named;
    for (int kind = 0; kind < 1000; ++kind)
    {
        for (const auto& use : std::vector<std::function<void()>>{
                 [&] { item_db_read_effect(item, kind); },
                 [&] { item_db_on_zap(item, kind); },
                 [&] { item_db_drink_effect(kind); }})
        {
            efid = -1;
            use();
            if (efid > 0 && efid < 1000)
                named.insert(efid);
        }
    }
    item->set_number(0);
    menucycle = saved_menucycle;
    for (const int special : {621, 628})
        EXPECT_TRUE(named.count(special)) << special << " is named by a rod or a scroll";

    // The companions the letters call by number.
    for (const int companion : {176, 210, 211})
        EXPECT_NE(the_character_db[companion], nullptr) << companion;

    std::size_t characters = 0;
    for (const auto& [id, chara] : the_character_db.storage)
    {
        ++characters;
        for (const auto* list : {&chara.normal_actions, &chara.special_actions})
            for (const int action : *list)
                if (action > 0)
                    named.insert(action);
    }
    EXPECT_GT(characters, 0u);
    for (const int id : named)
        EXPECT_NE(the_ability_db[id], nullptr) << id;
}

TEST_F(CoreModNumbersTest, MusicAndSoundsHaveTheirNumbers)
{
    for (const int number : music_numbers)
        EXPECT_TRUE(lua::get_data("core.music", number).has_value()) << number;
    for (const char* id : music_ids)
        EXPECT_TRUE(lua::get_data("core.music", data::InstanceId{core(id)}).has_value()) << id;
    for (const auto& row : sound_rows)
    {
        EXPECT_TRUE(lua::get_data("core.sound", row.legacy_id).has_value()) << row.legacy_id;
        if (*row.id != '\0')
        {
            const auto sound = lua::get_data("core.sound", data::InstanceId{core(row.id)});
            ASSERT_TRUE(sound.has_value()) << row.id;
            EXPECT_EQ(sound->optional_or<int>("legacy_id", -1), row.legacy_id) << row.id;
        }
    }
}

TEST_F(CoreModNumbersTest, BuffsHaveTheirNumbers)
{
    // 13 outlasts every cure; 16 strikes its bearer dead when it runs out.
    const auto lasting = lua::get_data("core.buff", 13);
    EXPECT_TRUE(lasting.has_value());
    const auto death_word = lua::get_data("core.buff", data::InstanceId{"core.death_word"});
    ASSERT_TRUE(death_word.has_value());
    EXPECT_EQ(death_word->optional_or<int>("legacy_id", -1), 16);
    EXPECT_EQ(death_word->optional_or<std::string>("buff_type", ""), "hex");
}

TEST_F(CoreModNumbersTest, EveryShopRoleHasAKindOfStock)
{
    // The roles the town maps give to their merchants, and the visiting
    // merchant, who alone shares the temporary stock.
    for (const int role : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1014, 1015, 1020, 1021, 2003})
    {
        const auto kind = lua::get_data(data::PrototypeId{"core.shop_inventory"}, role);
        ASSERT_TRUE(kind.has_value()) << role;
        EXPECT_EQ(kind->optional_or<bool>("is_temporary", false), role == 2003) << role;
    }
}
