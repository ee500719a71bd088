/*
 * Defines the name tables through which enumeration values pass between the game and Lua, and the
 * error reports their lookups fall back on. A lookup by name goes through the hash map of its
 * table, while a lookup by value scans that map until a stored value is equal. Because the map has
 * no fixed order, two names with one value would make the name given back unpredictable, so values
 * within a table must differ. The tables are ordinary globals built at start-up, so the
 * initialiser of a global in another source file must not count on them being ready.
 */
#include "lua_env/enums.hpp"

#include <stdexcept>

#include "app/log.hpp"

namespace quarn::lua
{

namespace detail
{

// Reached from ensure_from_string when the name is not in the table. Looking up "fier" in
// ElementTable throws "Enum value fier for Element not found."
void throw_enum_value_not_found(const std::string& name, const std::string& enum_name)
{
    throw std::runtime_error{"Enum value " + name + " for " + enum_name + " not found."};
}

// Returns to get_from_string, which then hands its caller the default, so an unknown name leaves
// only this warning behind.
void warn_enum_value_not_found(const std::string& name, const std::string& enum_name)
{
    log::warn("lua.enum") << "Enum value " << name << " for " << enum_name
                          << " not found, using default";
}

// The last step of convert_to_string, once its scan has found no equal value. The text names only
// the enumeration, since the value itself is not passed in.
void throw_enum_value_without_name(const std::string& enum_name)
{
    throw std::runtime_error{"Could not convert a value of type " + enum_name};
}

} // namespace detail



namespace LuaEnums
{

// An enumerator added to the game needs a line here as well: without one, convert_to_string throws
// for it and scripts have no name to pass.
const EnumMap<DamageSource> DamageSourceTable{
    "DamageSource",
    {
        {"trap", DamageSource::trap},
        {"overcasting", DamageSource::overcasting},
        {"starvation", DamageSource::starvation},
        {"poisoning", DamageSource::poisoning},
        {"curse", DamageSource::curse},
        {"backpack_weight", DamageSource::backpack_weight},
        {"fall_from_stairs", DamageSource::fall_from_stairs},
        {"audience", DamageSource::audience},
        {"burn", DamageSource::burn},
        {"adventuring", DamageSource::adventuring},
        {"unseen_hand", DamageSource::unseen_hand},
        {"food_poisoning", DamageSource::food_poisoning},
        {"blood_loss", DamageSource::blood_loss},
        {"ether_disease", DamageSource::ether_disease},
        {"acid", DamageSource::acid},
        {"shatter", DamageSource::shatter},
        {"atomic_bomb", DamageSource::atomic_bomb},
        {"iron_maiden", DamageSource::iron_maiden},
        {"guillotine", DamageSource::guillotine},
        {"hanging", DamageSource::hanging},
        {"mochi", DamageSource::mochi},
    }};

// The first argument is what error texts show, here "Color" and not the C++ type name: an unknown
// "pink" gives "Enum value pink for Color not found." The random_ names stand for enumerators of
// their own, and the lookup passes them on without picking a colour.
const EnumMap<ColorIndex> ColorIndexTable{
    "Color",
    {
        {"none", ColorIndex::none},
        {"white", ColorIndex::white},
        {"green", ColorIndex::green},
        {"red", ColorIndex::red},
        {"blue", ColorIndex::blue},
        {"orange", ColorIndex::orange},
        {"yellow", ColorIndex::yellow},
        {"grey", ColorIndex::grey},
        {"purple", ColorIndex::purple},
        {"cyan", ColorIndex::cyan},
        {"light_red", ColorIndex::light_red},
        {"gold", ColorIndex::gold},
        {"white2", ColorIndex::white2},
        {"light_brown", ColorIndex::light_brown},
        {"dark_green", ColorIndex::dark_green},
        {"light_grey", ColorIndex::light_grey},
        {"pale_red", ColorIndex::pale_red},
        {"light_blue", ColorIndex::light_blue},
        {"light_purple", ColorIndex::light_purple},
        {"light_green", ColorIndex::light_green},
        {"yellow_green", ColorIndex::yellow_green},
        {"random_furniture", ColorIndex::random_furniture},
        {"random_seeded", ColorIndex::random_seeded},
        {"random_any", ColorIndex::random_any},
    }};

// "none" is a name like the others and gives CurseState::none. It is no fallback for unknown
// names: those throw, or give the caller's default, depending on the lookup used.
const EnumMap<CurseState> CurseStateTable{
    "CurseState",
    {
        {"doomed", CurseState::doomed},
        {"cursed", CurseState::cursed},
        {"none", CurseState::none},
        {"blessed", CurseState::blessed},
    }};

// Matching is exact, so "Partly" or "partially" is not found where "partly" is.
const EnumMap<IdentifyState> IdentifyStateTable{
    "IdentifyState",
    {
        {"unidentified", IdentifyState::unidentified},
        {"partly", IdentifyState::partly},
        {"almost", IdentifyState::almost},
        {"completely", IdentifyState::completely},
    }};

// The names do not share one grammatical form ("blinded" but "sleep" and "fear"), and no other
// form is accepted: "sleeping" is an unknown name.
const EnumMap<StatusAilment> StatusAilmentTable{
    "StatusAilment",
    {
        {"blinded", StatusAilment::blinded},
        {"confused", StatusAilment::confused},
        {"paralyzed", StatusAilment::paralyzed},
        {"poisoned", StatusAilment::poisoned},
        {"sleep", StatusAilment::sleep},
        {"fear", StatusAilment::fear},
        {"dimmed", StatusAilment::dimmed},
        {"bleeding", StatusAilment::bleeding},
        {"drunk", StatusAilment::drunk},
        {"insane", StatusAilment::insane},
        {"sick", StatusAilment::sick},
    }};

// There is no name for the lack of an element. A caller that may have none must deal with that
// before convert_to_string, which throws for a value outside this list.
const EnumMap<Element> ElementTable{
    "Element",
    {
        {"fire", Element::fire},
        {"cold", Element::cold},
        {"lightning", Element::lightning},
        {"darkness", Element::darkness},
        {"mind", Element::mind},
        {"poison", Element::poison},
        {"nether", Element::nether},
        {"sound", Element::sound},
        {"nerve", Element::nerve},
        {"chaos", Element::chaos},
        {"magic", Element::magic},
        {"cut", Element::cut},
        {"ether", Element::ether},
        {"acid", Element::acid},
        {"vorpal", Element::vorpal},
    }};

const EnumMap<TileKind> TileKindTable{
    "TileKind",
    {
        {"normal", TileKind::normal},
        {"wall", TileKind::wall},
        {"tunnel", TileKind::tunnel},
        {"room", TileKind::room},
        {"fog", TileKind::fog},
    }};

// "none" maps to an enumerator of its own, so a script that passes it gets Quality::none and no
// error.
const EnumMap<Quality> QualityTable{
    "Quality",
    {
        {"none", Quality::none},
        {"bad", Quality::bad},
        {"good", Quality::good},
        {"great", Quality::great},
        {"miracle", Quality::miracle},
        {"godly", Quality::godly},
        {"special", Quality::special},
    }};

// Error texts call this enumeration "Buff", which is also the spelling of one of its values in
// lower case.
const EnumMap<BuffType> BuffTypeTable{
    "Buff",
    {
        {"buff", BuffType::buff},
        {"hex", BuffType::hex},
        {"food", BuffType::food},
    }};

// The dungeon_ names are separate values and not refinements of "dungeon": a comparison with
// MapType::dungeon does not cover "dungeon_tower", so code that means every kind of dungeon has to
// test each one.
const EnumMap<MapType> MapTypeTable{
    "MapType",
    {
        {"world_map", MapType::world_map},
        {"guild", MapType::guild},
        {"town", MapType::town},
        {"field", MapType::field},
        {"player_owned", MapType::player_owned},
        {"shelter", MapType::shelter},
        {"temporary", MapType::temporary},
        {"dungeon", MapType::dungeon},
        {"dungeon_tower", MapType::dungeon_tower},
        {"dungeon_forest", MapType::dungeon_forest},
        {"dungeon_castle", MapType::dungeon_castle},
    }};

// This table holds plain integers, so the compiler cannot tie the numbers to the code that uses
// them, and both must be changed together. Here 6 converts to "world_map_pos", while 0 has no name
// and throws.
const EnumMap<int> MapEntranceTypeTable{
    "MapEntranceType",
    {
        {"stair_up", 1},
        {"stair_down", 2},
        {"custom", 3},
        {"center", 4},
        {"random", 5},
        {"world_map_pos", 6},
        {"specified", 7},
        {"south", 8},
    }};

// Only 1 and 2 have names. For any other name, get_from_string with a default of 1 logs a warning
// and gives 1, the same value as "normal".
const EnumMap<int> MapTilesetTable{
    "MapTileset",
    {
        {"normal", 1},
        {"world_map", 2},
    }};

// "random" is stored as -1 and the lookup does not draw a gender: the caller receives -1 and has
// to handle it before using the number as male (0) or female (1).
const EnumMap<int> GenderTable{
    "Gender",
    {
        {"random", -1},
        {"male", 0},
        {"female", 1},
    }};

// The values are not contiguous: 0 is "neutral" and the next name is at 10. convert_to_string
// looks for an equal value and does not round, so 5 throws and does not become "neutral" or
// "friend".
const EnumMap<int> RelationshipTable{
    "Relationship",
    {
        {"aggressive", -3},
        {"nonaggressive", -2},
        {"unconcerned", -1},
        {"neutral", 0},
        {"friend", 10},
    }};

// Each value is the bit of the flag in a character's flag set: the first
// run is the flags a character kind gives, the second the flags of a
// character's own state.
const EnumMap<int> CharaFlagTable{
    "CharaFlag",
    {
        {"is_floating", 5},
        {"is_invisible", 6},
        {"can_see_invisible", 7},
        {"is_immune_to_confusion", 8},
        {"is_immune_to_blindness", 9},
        {"is_immune_to_fear", 10},
        {"is_immune_to_sleep", 11},
        {"is_immune_to_paralyzation", 12},
        {"is_immune_to_poison", 13},
        {"can_digest_rotten_food", 14},
        {"is_protected_from_thieves", 15},
        {"is_incognito", 16},
        {"drops_gold", 17},
        {"explodes", 18},
        {"is_death_master", 19},
        {"can_cast_rapid_magic", 20},
        {"has_lay_hand", 21},
        {"is_suitable_for_mount", 22},
        {"splits", 23},
        {"has_cursed_equipments", 24},
        {"is_unsuitable_for_mount", 25},
        {"is_immune_to_elemental_damage", 26},
        {"splits2", 27},
        {"is_metal", 28},
        {"cures_bleeding_quickly", 29},
        {"has_power_bash", 30},
        {"is_immune_to_mine", 31},
        {"is_quick_tempered", 32},
        {"is_livestock", 960},
        {"is_married", 961},
        {"has_made_gene", 962},
        {"is_escorted", 963},
        {"is_temporary", 964},
        {"is_silent", 965},
        {"has_been_used_stethoscope", 966},
        {"has_own_sprite", 967},
        {"is_leashed", 968},
        {"is_contracting", 969},
        {"is_quest_target", 970},
        {"is_escorted_in_sub_quest", 971},
        {"will_explode_soon", 972},
        {"is_sentenced_daeth", 973},
        {"is_lay_hand_available", 974},
        {"is_ridden", 975},
        {"is_lord_of_dungeon", 976},
        {"has_own_name", 977},
        {"is_pregnant", 978},
        {"is_not_attacked_by_enemy", 979},
        {"is_contracting_with_reaper", 980},
        {"needs_refreshing_status", 981},
        {"visited_just_now", 982},
        {"breaks_into_debris", 983},
        {"is_best_friend", 984},
        {"is_hung_on_sand_bag", 985},
        {"has_anorexia", 986},
        {"was_passed_item_by_you_just_now", 987},
        {"cures_mp_frequently", 988},
        {"has_custom_talk", 989},
        {"has_learned_words", 990},
        {"only_christmas", 991},
    }};

// The first value is 0, so a result of 0 means "feat" and must not be read as a failed lookup.
const EnumMap<int> TraitTypeTable{
    "TraitType",
    {
        {"feat", 0},
        {"mutation", 1},
        {"nature", 2},
        {"ether_disease", 3},
    }};

const EnumMap<CharaFindLocation> CharaFindLocationTable{
    "CharaFindLocation",
    {
        {"allies", CharaFindLocation::allies},
        {"others", CharaFindLocation::others},
    }};

// The third name is a value of its own. Names are not split or combined, so
// "ground_and_player_inventory" is unknown even though both places have names.
const EnumMap<ItemFindLocation> ItemFindLocationTable{
    "ItemFindLocation",
    {
        {"player_inventory", ItemFindLocation::player_inventory},
        {"ground", ItemFindLocation::ground},
        {"player_inventory_and_ground", ItemFindLocation::player_inventory_and_ground},
    }};

const EnumMap<ControlAllyOperation> ControlAllyOperationTable{
    "ControlAllyOperation",
    {
        {"call_back", ControlAllyOperation::call_back},
        {"sell", ControlAllyOperation::sell},
        {"pet_arena", ControlAllyOperation::pet_arena},
        {"staying", ControlAllyOperation::staying},
        {"investigate", ControlAllyOperation::investigate},
        {"gene_engineer", ControlAllyOperation::gene_engineer},
    }};

// "weapon" and "living_weapon" are two distinct values; a name matches as a whole, never by a part
// of it.
const EnumMap<RandomTitleType> RandomTitleTypeTable{
    "RandomTitleType",
    {
        {"character", RandomTitleType::character},
        {"weapon", RandomTitleType::weapon},
        {"party", RandomTitleType::party},
        {"living_weapon", RandomTitleType::living_weapon},
    }};

// These names select a way of matching text, but are themselves matched exactly like those of
// every other table: "pre" does not find "prefix".
const EnumMap<WishMatchType> WishMatchTypeTable{
    "WishMatchType",
    {
        {"prefix", WishMatchType::prefix},
        {"suffix", WishMatchType::suffix},
        {"include", WishMatchType::include},
        {"perfect", WishMatchType::perfect},
    }};

// The entries are written with each before_ name next to its after_ name, between "first" and
// "last". That order is lost in the unordered map, so code that walks values() must not take its
// sequence for the order of the hooks.
const EnumMap<WishHook> WishHookTable{
    "WishHook",
    {
        {"first", WishHook::first},
        {"before_classic_special", WishHook::before_classic_special},
        {"after_classic_special", WishHook::after_classic_special},
        {"before_classic_item", WishHook::before_classic_item},
        {"after_classic_item", WishHook::after_classic_item},
        {"before_classic_skill", WishHook::before_classic_skill},
        {"after_classic_skill", WishHook::after_classic_skill},
        {"last", WishHook::last},
    }};

} // namespace LuaEnums

} // namespace quarn::lua
