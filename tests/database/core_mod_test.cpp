#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "app/filesystem.hpp"
#include "database/ability_db.hpp"
#include "database/blending_recipe_db.hpp"
#include "database/buff_db.hpp"
#include "database/character_db.hpp"
#include "database/class_db.hpp"
#include "database/fish_db.hpp"
#include "database/god_db.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "database/mapdef_db.hpp"
#include "database/race_db.hpp"
#include "database/trait_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/traits.hpp"
#include "game/god/god.hpp"
#include "game/state/variables.hpp"
#include "game/item/randomgen.hpp"
#include "database_helpers.hpp"
#include "draw/core_mod_support.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/lua_env.hpp"
#include "media/media_support.hpp"

using namespace quarn;
using namespace quarn::lua;

namespace
{

/// The ids of each prototype that the code and the start-up tables name.
struct NamedIds
{
    std::map<std::string, std::set<std::string>> ids;
    std::map<std::string, std::set<int>> legacy_ids;
};

/// Ids that the program's start-up tables and start states name: the item
/// sets of random generation, the money box, gift, book, altar and fruit
/// tree, the catch of fishing, the god numbers, the player's kind of the
/// script start, its god, the places of the world and the game's events.
NamedIds ids_of_the_startup_tables()
{
    NamedIds named;
    named.legacy_ids["core.item"] = {
        24, 172, 526, 578, 729, 618,
        // Fruit and crops.
        180, 181, 196, 197, 192, 183, 188, 200,
        // Potions that monsters throw.
        27, 28, 376, 30, 262, 253, 379, 392, 205, 368, 433, 382, 577, 432, 429, 29,
        // New year's gifts.
        753, 754, 756, 540, 541, 537, 538, 415, 511, 343, 340, 338, 328, 220, 575, 622, 167,
        755, 633, 626, 502, 632, 667, 555, 748, 640, 757, 558, 664, 758, 759, 761,
        // What the dead leave behind.
        54, 204, 361, 503, 504,
    };
    named.legacy_ids["core.chara"] = {84};
    named.legacy_ids["core.god"] = {1, 2, 3, 4, 5, 6, 7};
    named.ids["core.god"] = {"core.mezoro", "core.vozev", "core.ezdovar"};
    named.legacy_ids["core.map"] = {4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 26, 30, 33, 35, 36, 42, 49, 50};
    named.ids["core.event"] = {
        "core.all_mods_loaded", "core.game_initialized", "core.script_loaded",
        "core.all_turns_finished", "core.player_turn_started", "core.map_initialized",
        "core.before_map_unload", "core.dezoz_created", "core.character_created",
        "core.character_removed", "core.character_refreshed", "core.character_moved",
        "core.calc_character_damage", "core.character_damaged", "core.character_killed",
        "core.item_created", "core.item_removed",
    };
    return named;
}

/// Ids that the sources look up in a database with a literal: `the_x_db[...]`
/// or `the_x_db.ensure(...)` with a text or a number.
NamedIds ids_in_the_sources()
{
    const std::map<std::string, std::string> prototypes{
        {"ability", "core.ability"}, {"asset", "core.asset"},
        {"blending_recipe", "core.blending_recipe"}, {"buff", "core.buff"},
        {"character", "core.chara"}, {"class", "core.class"}, {"fish", "core.fish"},
        {"god", "core.god"}, {"item", "core.item"}, {"item_material", "core.item_material"},
        {"mapdef", "core.map"}, {"music", "core.music"}, {"portrait", "core.portrait"},
        {"race", "core.race"}, {"sound", "core.sound"}, {"trait", "core.trait"},
    };
    const std::regex by_id{R"re(the_(\w+)_db\s*(?:\.ensure\(|\[)\s*(?:data::InstanceId\{)?"([^"]+)")re"};
    const std::regex by_legacy{R"re(the_(\w+)_db\s*(?:\.ensure\(|\[)\s*(-?\d+)\s*[\])])re"};
    NamedIds named;
    for (const auto& file : quarn::testing::source_files())
    {
        quarn::testing::for_each_code_line(file, [&](const std::string& line) {
            for (std::sregex_iterator it{line.begin(), line.end(), by_id}, end; it != end; ++it)
                named.ids[prototypes.at((*it)[1])].insert((*it)[2]);
            for (std::sregex_iterator it{line.begin(), line.end(), by_legacy}, end; it != end; ++it)
                named.legacy_ids[prototypes.at((*it)[1])].insert(std::stoi((*it)[2]));
        });
    }
    return named;
}

void forget_all_databases()
{
    using quarn_test::forget_database;
    forget_database(the_ability_db);
    forget_database(the_blending_recipe_db);
    forget_database(the_buff_db);
    forget_database(the_character_db);
    forget_database(the_class_db);
    forget_database(the_fish_db);
    forget_database(the_god_db);
    forget_database(the_item_db);
    forget_database(the_item_material_db);
    forget_database(the_mapdef_db);
    forget_database(the_race_db);
    forget_database(the_trait_db);
    quarn_test::forget_core_mod_pictures();
}

} // namespace



/// The real core mod's data scripts run into the registry of `lua::lua`,
/// and data initialisation fills the game's databases from it.
struct CoreModTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        // Data initialisation files the pictures in off-screen buffers.
        quarn_test::open_test_window();
        // Another suite of this process may have left records whose Lua
        // functions belong to its closed state.
        forget_all_databases();
        quarn_test::load_core_mod_data();
        i18n::s.init();
    }

    static void TearDownTestSuite()
    {
        forget_all_databases();
        lua::lua.reset();
    }

    /// Whether the database of `prototype` has an entry of that id or
    /// legacy id, by the game's own lookups.
    static bool defined(const std::string& prototype, const std::string& id)
    {
        return lua::get_data(prototype, data::InstanceId{id}).has_value();
    }
    static bool defined(const std::string& prototype, int legacy_id)
    {
        return lua::get_data(prototype, legacy_id).has_value();
    }
};

TEST_F(CoreModTest, EveryIdTheCodeNamesIsDefined)
{
    for (const auto& named : {ids_of_the_startup_tables(), ids_in_the_sources()})
    {
        for (const auto& [prototype, ids] : named.ids)
            for (const auto& id : ids)
                EXPECT_TRUE(defined(prototype, id)) << prototype << " " << id;
        for (const auto& [prototype, ids] : named.legacy_ids)
            for (const int id : ids)
                EXPECT_TRUE(defined(prototype, id)) << prototype << " legacy " << id;
    }
    EXPECT_EQ(the_god_db.ensure("core.mezoro").legacy_id, 1);
    EXPECT_EQ(the_god_db.ensure("core.vozev").legacy_id, 2);
    EXPECT_EQ(the_character_db.ensure(84).id, data::InstanceId{"core.wayfarer"});
}

TEST_F(CoreModTest, EveryDefinitionConverts)
{
    EXPECT_TRUE(the_ability_db.errors.empty());
    EXPECT_TRUE(the_character_db.errors.empty());
    EXPECT_TRUE(the_class_db.errors.empty());
    EXPECT_TRUE(the_fish_db.errors.empty());
    EXPECT_TRUE(the_god_db.errors.empty());
    EXPECT_TRUE(the_item_db.errors.empty());
    EXPECT_TRUE(the_item_material_db.errors.empty());
    EXPECT_TRUE(the_mapdef_db.errors.empty());
    EXPECT_TRUE(the_race_db.errors.empty());
    EXPECT_TRUE(the_trait_db.errors.empty());
    EXPECT_GE(the_item_db.storage.size(), 60u);
}

TEST_F(CoreModTest, EveryRaceGivesLifeAndManaPercents)
{
    // Without these the character sheet reads life 0(0) and the life gauge
    // only holds the fixed floor.
    for (const auto& [id, race] : the_race_db.storage)
    {
        for (const char* ability : {"core.life", "core.mana"})
        {
            const auto it = race.skills.find(data::InstanceId{ability});
            ASSERT_NE(it, race.skills.end()) << id << " " << ability;
            EXPECT_GT(it->second, 0) << id << " " << ability;
        }
    }
}

TEST_F(CoreModTest, RecordsNameOnlyEntriesThatExist)
{
    const auto ability = [](data::InstanceId id) { return the_ability_db[id] != nullptr; };
    for (const auto& [id, chara] : the_character_db.storage)
    {
        EXPECT_TRUE(chara.race_id.empty() || the_race_db[chara.race_id]) << id;
        EXPECT_TRUE(chara.class_id.empty() || the_class_db[chara.class_id]) << id;
        for (const auto& [resistance, level] : chara.resistances)
            EXPECT_TRUE(ability(resistance)) << id << " " << resistance;
    }
    for (const auto& [id, race] : the_race_db.storage)
    {
        for (const auto& [skill, level] : race.skills)
            EXPECT_TRUE(ability(skill)) << id << " " << skill;
        for (const auto& [resistance, level] : race.resistances)
            EXPECT_TRUE(ability(resistance)) << id << " " << resistance;
    }
    for (const auto& [id, cls] : the_class_db.storage)
        for (const auto& [skill, level] : cls.skills)
            EXPECT_TRUE(ability(skill)) << id << " " << skill;
    // The pianist sets out with a lute: it can play it.
    EXPECT_GT(the_class_db.ensure(data::InstanceId{"core.pianist"}).skills.count(data::InstanceId{"core.performing"}), 0u);
    for (const auto& [id, item] : the_item_db.storage)
    {
        // 1000 and 1001 ask for a random metal or leather at creation; a
        // seed's material is the kind of plant that grows from it.
        EXPECT_TRUE(
            item.material == 0 || item.material == 1000 || item.material == 1001 ||
            item.subcategory == 58500 || the_item_material_db[item.material])
            << id;
        EXPECT_EQ(item.locale_key_prefix, "core.item.info." + id.get().substr(5)) << id;
    }
    for (const auto& [id, fish] : the_fish_db.storage)
        EXPECT_TRUE(the_item_db[fish.item_id]) << id;
    // Every place lies on a place; the towns that quests lead to have their
    // quest town numbers.
    EXPECT_EQ(the_mapdef_db.storage.size(), 52u);
    for (const auto& [id, map] : the_mapdef_db.storage)
        EXPECT_TRUE(the_mapdef_db[map.outer_map]) << id << " " << map.outer_map;
    for (const int town : {5, 11, 14, 15, 12})
    {
        EXPECT_EQ(the_mapdef_db.ensure(town).map_type, MapType::town) << town;
        EXPECT_GT(the_mapdef_db.ensure(town).quest_town_id, 0) << town;
    }
    EXPECT_EQ(the_mapdef_db.ensure(4).map_type, MapType::world_map);
    EXPECT_EQ(the_mapdef_db.ensure(7).map_type, MapType::player_owned);
}

// Every race starts at a walking speed: a race without its speed level
// leaves its characters at the floor of 10, and on the world map one step
// then costs the better part of a day. The extra races, made for the
// creatures of the dungeons, may crawl (the first floors' oozes do), but
// never as slowly as that floor.
TEST_F(CoreModTest, EveryRaceStartsAtAWalkingSpeed)
{
    const auto celerity = data::InstanceId{"core.celerity"};
    ASSERT_NE(the_ability_db[celerity], nullptr);
    EXPECT_EQ(the_ability_db[celerity]->legacy_id, 18);
    EXPECT_FALSE(the_race_db.storage.empty());
    for (const auto& [id, race] : the_race_db.storage)
    {
        const auto speed = race.skills.find(celerity);
        ASSERT_NE(speed, race.skills.end()) << id;
        EXPECT_GE(speed->second, race.is_extra ? 15 : 50) << id;
        EXPECT_LE(speed->second, 150) << id;
    }
}

// The numbers of the skills are the rules' own: 100 to 111 are the weapon
// skills (106 a blow without a weapon), which the race and class menus list
// as proficiencies; no other skill sits in 100 to 149, and the crafting
// skills 176 to 179 are those of the four tools.
TEST_F(CoreModTest, SkillsSitInTheRangesTheRulesGiveThem)
{
    const std::map<std::string, int> fixed{
        {"core.long_blade", 100}, {"core.short_blade", 101}, {"core.blunt_arms", 102}, {"core.axes", 103},
        {"core.staves", 104}, {"core.polearm", 105}, {"core.unarmed_fighting", 106}, {"core.scythes", 107},
        {"core.archery", 108}, {"core.crossbows", 109}, {"core.arbalests", 110}, {"core.throwing", 111},
        {"core.carving", 176}, {"core.tailoring", 177}, {"core.brewing", 178}, {"core.scribing", 179},
    };
    for (const auto& [id, number] : fixed)
    {
        const auto* ability = the_ability_db[data::InstanceId{id}];
        ASSERT_NE(ability, nullptr) << id;
        EXPECT_EQ(ability->legacy_id, number) << id;
    }
    for (const auto& [id, ability] : the_ability_db.storage)
    {
        if (ability.legacy_id >= 100 && ability.legacy_id <= 149)
            EXPECT_LE(ability.legacy_id, 111) << id << " is no weapon skill but is numbered among them";
    }
    for (const char* id : {"core.herb_lore", "core.tracking", "core.bargaining", "core.spellcraft", "core.alchemy"})
    {
        const auto* ability = the_ability_db[data::InstanceId{id}];
        ASSERT_NE(ability, nullptr) << id;
        EXPECT_GE(ability->legacy_id, 150) << id;
    }
}

// The class menu words a class's attribute bonus by its size: a class that
// gives none reads "None" in every row.
TEST_F(CoreModTest, EveryPlayableClassGivesAttributeBonuses)
{
    std::size_t classes = 0;
    for (const auto& [id, c] : the_class_db.storage)
    {
        if (c.is_extra)
            continue;
        ++classes;
        int best = 0;
        for (const auto& [ability_id, value] : c.skills)
        {
            const auto* ability = the_ability_db[ability_id];
            ASSERT_NE(ability, nullptr) << id << " " << ability_id;
            if (ability->legacy_id >= 10 && ability->legacy_id <= 17)
                best = std::max(best, value);
        }
        EXPECT_GE(best, 8) << id;
    }
    EXPECT_GE(classes, 8u);
}

// The kinds that the rules make by number: the guardian of the little
// sister on dungeon floors (318) and the resident whom the story takes away
// from Moonfall.
TEST_F(CoreModTest, TheKindsTheStoryAndTheFloorsMakeAreDefined)
{
    EXPECT_TRUE(defined("core.chara", 318));
    EXPECT_TRUE(defined("core.chara", "core.kazove"));
}

// A quest client's escort is drawn with the "man" tag at the quest's level;
// when no kind of the ordinary draw carries the tag, the draw drops its
// filter and anybody at all (a moss blob) comes to be escorted.
TEST_F(CoreModTest, AnEscortDrawFindsAPersonAtTheLowestLevel)
{
    for (int draw = 0; draw < 20; ++draw)
    {
        flt(1, 1);
        fltn("man");
        const auto id = _get_random_npc_id();
        ASSERT_NE(id, 0) << "no kind of the ordinary draw is a person of level 1";
        const auto* kind = the_character_db[id];
        ASSERT_NE(kind, nullptr);
        EXPECT_NE(kind->filter.find("/man/"), std::string::npos) << kind->id;
        EXPECT_LE(kind->level, 1) << kind->id;
    }
    flt();
}

// A body wears one armour, one helmet, one cloak...: only hands and ring
// fingers come in pairs. A race with two body slots and one hand could
// wear two robes but never hold a shield beside its weapon.
TEST_F(CoreModTest, OnlyHandsAndFingersComeInPairs)
{
    constexpr int hand = 5;
    constexpr int ring = 6;
    EXPECT_FALSE(the_race_db.storage.empty());
    for (const auto& [id, race] : the_race_db.storage)
    {
        std::map<int, int> count;
        for (const int part : race.body_parts)
            ++count[part];
        for (const auto& [part, n] : count)
            EXPECT_LE(n, part == hand || part == ring ? 2 : 1) << id << " body part " << part;
    }
}

// A bare-handed blow takes its verb from the race's melee kind; a race
// without hands bites, claws or stings, it never punches, and no race
// strikes with the kind that has no verb at all.
TEST_F(CoreModTest, RacesWithoutHandsDoNotPunch)
{
    constexpr int hand = 5;
    const std::set<int> kinds_with_verbs = {0, 1, 3, 4, 5, 6, 7};
    EXPECT_FALSE(the_race_db.storage.empty());
    for (const auto& [id, race] : the_race_db.storage)
    {
        EXPECT_TRUE(kinds_with_verbs.count(race.melee_attack_type)) << id;
        const bool has_hands =
            std::find(race.body_parts.begin(), race.body_parts.end(), hand) != race.body_parts.end();
        if (!has_hands)
            EXPECT_NE(race.melee_attack_type, 0) << id << " has no hands but punches";
    }
    EXPECT_EQ(the_race_db.ensure(data::InstanceId{"core.beast"}).melee_attack_type, 3);
    // An animal is of a race that bites or claws: the hound that joins the
    // player must not punch.
    for (const auto& [id, chara] : the_character_db.storage)
    {
        if (chara.filter.find("/animal/") == std::string::npos || chara.race_id.get().empty())
            continue;
        EXPECT_NE(the_race_db.ensure(chara.race_id).melee_attack_type, 0) << id << " is an animal but punches";
    }
}

TEST_F(CoreModTest, TextsOfEntriesByLegacyId)
{
    ASSERT_EQ(i18n::language(), "en");
    EXPECT_EQ(the_god_db.get_text(1, "name"), "Mezoro of the Gale");
    EXPECT_EQ(the_item_material_db.get_text_optional(8, "alias"), "golden");
    EXPECT_EQ(the_god_db.get_text_optional(1, "epithet"), std::nullopt);
    EXPECT_EQ(the_god_db.get_text(1, "epithet"), "<Unknown ID: core.god#core.mezoro.epithet>");
    // A legacy id that no entry has: the key names the number.
    EXPECT_EQ(the_god_db.get_text(99, "name"), "<Unknown ID: core.god#99.name>");
    EXPECT_EQ(the_god_db.get_text_optional(99, "name"), std::nullopt);
}

// The skill and spell lists show the name and description of every skill
// (300 to 399), spell (400 to 599) and special action (600 to 660), and for
// a buff spell the buff's description at the spell's power; the character
// sheet shows that description too. Each is there in both languages, the
// Japanese one written in Japanese, and a buff's text carries the same
// numbers of the power in both.
TEST_F(CoreModTest, EveryListedAbilityAndBuffIsDescribedInBothLanguages)
{
    const auto saved_language = quarn::g_config.language;
    const auto numbers = [](const std::string& text) {
        static const std::regex number{R"(\d+)"};
        std::vector<std::string> found;
        for (std::sregex_iterator it{text.begin(), text.end(), number}, end; it != end; ++it)
            found.push_back(it->str());
        return found;
    };
    const auto written_in_japanese = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    };
    std::map<std::string, std::vector<std::string>> english_numbers;
    int listed = 0;
    for (const std::string language : {"en", "jp"})
    {
        quarn::g_config.language = language;
        i18n::s.init();
        for (const auto& [id, ability] : the_ability_db.storage)
        {
            if (ability.legacy_id < 300 || ability.legacy_id > 660)
                continue;
            listed += language == "en";
            for (const char* property : {"name", "description"})
            {
                const auto text = the_ability_db.get_text_optional(ability.legacy_id, property);
                ASSERT_TRUE(text.has_value()) << language << " " << id << " " << property;
                EXPECT_FALSE(text->empty()) << language << " " << id << " " << property;
                if (language == "jp")
                    EXPECT_TRUE(written_in_japanese(*text)) << id << " " << property << ": " << *text;
            }
        }
        for (const auto& [id, buff] : the_buff_db.storage)
        {
            const auto text = buff_get_description(id, 300);
            ASSERT_FALSE(text.empty()) << language << " " << id;
            EXPECT_NE(text.front(), '<') << language << " " << id << ": " << text;
            if (language == "en")
                english_numbers[id.get()] = numbers(text);
            else
                EXPECT_EQ(numbers(text), english_numbers[id.get()]) << id << ": " << text;
        }
    }
    EXPECT_GE(listed, 100);
    EXPECT_GE(english_numbers.size(), 18u);
    EXPECT_EQ(english_numbers["core.holy_shield"], (std::vector<std::string>{"45"}));
    quarn::g_config.language = saved_language;
    i18n::s.init();
}

namespace
{

// The name by which a text calls an ability: its lower-cased name, a
// resistance by its element alone ("fire", "火炎").
std::string ability_word(int legacy_id)
{
    auto name = the_ability_db.get_text(legacy_id, "name");
    for (const std::string suffix : {" resistance", "耐性"})
    {
        if (name.size() > suffix.size() && name.ends_with(suffix))
            name.erase(name.size() - suffix.size());
    }
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

// The god menu lists under "Blessing" the skills that the god's blessing
// raises, each by its name, and no others.
TEST_F(CoreModTest, EveryGodsBlessingListsTheSkillsItRaises)
{
    const auto saved_language = quarn::g_config.language;
    for (const std::string language : {"en", "jp"})
    {
        quarn::g_config.language = language;
        i18n::s.init();
        for (int god = 1; god <= 7; ++god)
        {
            Character follower;
            follower.god = the_god_db.ensure(god).id.get();
            for (const auto& [id, ability] : the_ability_db.storage)
            {
                if (ability.legacy_id < 300)
                    follower.skills[ability.legacy_id].level = 1;
            }
            god_apply_blessing(follower);
            std::set<std::string> raised;
            for (const auto& [id, ability] : the_ability_db.storage)
            {
                if (ability.legacy_id < 300 && follower.skills.level(ability.legacy_id) > 1)
                    raised.insert(the_ability_db.get_text(ability.legacy_id, "name"));
            }
            auto text = i18n::s.get_enum_property("core.god.desc", "bonus", god);
            ASSERT_TRUE(text.ends_with("\n")) << language << " " << god;
            text.pop_back();
            const std::string separator = language == "jp" ? "、" : ", ";
            std::set<std::string> listed;
            for (std::size_t from = 0;;)
            {
                const auto at = text.find(separator, from);
                listed.insert(text.substr(from, at - from));
                if (at == std::string::npos)
                    break;
                from = at + separator.size();
            }
            EXPECT_FALSE(raised.empty()) << god;
            EXPECT_EQ(listed, raised) << language << " " << follower.god << ": " << text;
        }
    }
    quarn::g_config.language = saved_language;
    i18n::s.init();
}

// A trait whose effect raises one ability says which: the text of its
// first level (the good side of a mutation) names that ability.
TEST_F(CoreModTest, EveryTraitThatRaisesOneAbilityNamesIt)
{
    const auto saved_language = quarn::g_config.language;
    allocate_and_clear_vector(trait, 500);
    clear_trait_data();
    auto& pc = cdata.player();
    int checked = 0;
    for (const std::string language : {"en", "jp"})
    {
        quarn::g_config.language = language;
        i18n::s.init();
        for (int id = 0; id < 200; ++id)
        {
            if (!the_trait_db[id])
                continue;
            for (const auto& [key, ability] : the_ability_db.storage)
            {
                if (ability.legacy_id < 300)
                    pc.skills[ability.legacy_id] = Ability{10, 10, 0, 0};
            }
            const auto before = pc.skills.records();
            trait(id) = 1;
            trait_get_info(1, id);
            std::vector<int> raised;
            for (int k = 0; k < 300; ++k)
            {
                if (pc.skills.level(k) != before[static_cast<std::size_t>(k)].level)
                    raised.push_back(k);
            }
            if (raised.size() == 1)
            {
                trait_get_info(0, id);
                const auto text = lowered(traitrefn(3));
                EXPECT_NE(text.find(ability_word(raised[0])), std::string::npos)
                    << language << " trait " << id << " raises " << the_ability_db.get_text(raised[0], "name")
                    << ": " << traitrefn(3);
                checked += language == "en";
            }
            trait(id) = 0;
        }
    }
    EXPECT_GE(checked, 30);
    pc.skills = SkillData{};
    pc.pv = pc.dv = 0;
    quarn::g_config.language = saved_language;
    i18n::s.init();
}

// Start-up takes the default font's file name from this text; it must name
// the font the build ships in font/.
TEST_F(CoreModTest, DefaultFontNamesTheShippedFont)
{
    const auto font = i18n::s.get("core.meta.default_font");
    EXPECT_TRUE(std::filesystem::exists(
        std::filesystem::path{filesystem::dirs::exe().string()} / "font" / font));
}

TEST_F(CoreModTest, HandlersOfTheGamesEventsSurviveAndOthersAreDropped)
{
    auto& events = lua::lua->get_event_manager();
    State& state = *lua::lua->get_state();
    const auto run = [&](const std::string& code) {
        return state.safe_script(code, events.env()).get<bool>(0);
    };
    run("Event.register('core.item_created', function() end) "
        "Event.register('core.character_moved', function() end) "
        "Event.register('core.no_such_event', function() end) return true");
    events.remove_unknown_events();
    EXPECT_TRUE(run("return Event.is_registered('core.item_created')"));
    EXPECT_TRUE(run("return Event.is_registered('core.character_moved')"));
    EXPECT_FALSE(run("return Event.is_registered('core.no_such_event')"));
}

TEST_F(CoreModTest, TheDropOfTheDeadIsExported)
{
    lua::lua->get_api_manager().init_from_mods();
    auto& exports = lua::lua->get_export_manager();
    exports.register_all_exports();
    EXPECT_TRUE(exports.get_exported_function("core.Impl.chara_drop.drop_from_chara"));
}

// The home's caretaker is unique: without a dialog of his own he would
// only ignore the player.
TEST_F(CoreModTest, TheCaretakerTalksThroughTheCoreModsDialog)
{
    lua::lua->get_api_manager().init_from_mods();
    auto& exports = lua::lua->get_export_manager();
    exports.register_all_exports();
    EXPECT_TRUE(exports.get_exported_function("core.Impl.show_dialog"));
    const auto* caretaker = the_character_db[33];
    ASSERT_TRUE(caretaker);
    EXPECT_EQ(caretaker->dialog_id, std::optional<std::string>{"core.ruvidu"});
}

TEST_F(CoreModTest, TheCoreModStaysFarInsideTheLuaLimits)
{
    const auto& state = *lua::lua->get_state();
    std::cout << "core mod data: " << (state.memory_used() >> 10) << " KiB, at most "
              << state.instructions_peak() << " instructions in one call\n";
    EXPECT_LT(state.memory_used(), lua::lua_memory_limit / 8);
    EXPECT_LT(state.instructions_peak(), lua::lua_instruction_budget / 8);
}
