// Every localised text that the program's code asks for by a literal key,
// and every key that its enumerations and data records compose, must exist
// in both languages of the core mod; and both languages define the same
// keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/quest/quest.hpp"
#include "i18n/store_fixture.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "text/text_convert.hpp"
#include "lua_api/game_host.hpp"

namespace fs = std::filesystem;
using namespace quarn;

namespace
{

/// The text with comments blanked out; string and character literals stay.
std::string strip_comments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    enum { code, line_comment, block_comment, string, character } state = code;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state)
        {
        case code:
            if (c == '/' && next == '/')
            {
                state = line_comment;
                ++i;
                continue;
            }
            if (c == '/' && next == '*')
            {
                state = block_comment;
                ++i;
                out += ' ';
                continue;
            }
            if (c == '"')
                state = string;
            else if (c == '\'')
                state = character;
            out += c;
            break;
        case line_comment:
            if (c == '\n')
            {
                state = code;
                out += c;
            }
            break;
        case block_comment:
            if (c == '*' && next == '/')
            {
                state = code;
                ++i;
            }
            else if (c == '\n')
                out += c;
            break;
        case string:
        case character:
            out += c;
            if (c == '\\' && next != '\0')
            {
                out += next;
                ++i;
            }
            else if ((state == string && c == '"') ||
                     (state == character && c == '\''))
                state = code;
            break;
        }
    }
    return out;
}

/// An enumerated lookup whose index is not a literal: the indexes (and the
/// properties) it may ask for are declared here, next to the code that
/// composes them.
struct EnumFamily
{
    std::string key;
    int first;
    int last;
    std::vector<std::string> properties; // empty: plain enumerated texts
};

const std::vector<EnumFamily>& enum_families()
{
    // An empty range (first > last) declares a family of optional lookups
    // whose every index may be missing.
    static const std::vector<EnumFamily> families = {
        {"core.map.dezoz.prefix.type_a", 0, 4},
        // The crafting materials and the crafting skills.
        {"core.material", 0, 54, {"name", "desc"}},
        {"core.crafting.menu.skills", 176, 179},
        {"core.ui.mark", 0, 3},
        {"core.ui.cheer_up_message", 1, 0},
        {"core.ui.action", 0, 12},
        {"core.ui.sex2", 0, 1},
        {"core.ui.impression", 0, 8},
        {"core.map.dezoz.prefix.type_b", 0, 4},
        {"core.map.dezoz.suffix", 20, 23},
        {"core.item.filter_name", 1, 0},
        {"core.card_info", 500, 509},
        {"core.map.unique", 1, 0, {"name", "desc"}},
        {"core.enchantment.no_parameters", 21, 61, {}},
        {"core.enchantment.with_parameters.ammo.kinds", 0, 5, {}},
        {"core.enchantment.item_ego.major", 0, 10, {}},
        {"core.enchantment.item_ego.minor", 0, 9, {}},
        {"core.element.name", 50, 63, {}},
        {"core.element.damage", 50, 63, {}},
        {"core.element.resist.gain", 50, 63, {}},
        {"core.element.resist.lose", 50, 63, {}},
        {"core.death_by.element", 50, 63, {"active.by_chara", "active.by_spell", "passive"}},
        {"core.ui.body_part", 1, 11},
        // By a deed's legacy id; the core mod's deeds are its own.
        {"core.building.names", 1, 0},
        {"core.ui.impression", 0, 8},
        // By a buff's legacy id; the core mod's buffs are checked by the
        // core mod's own tests.
        {"core.buff", 1, 0, {"name", "apply"}},
        {"core.ui.inventory_command", 1, 28},
        {"core.ui.reward", 1, 5},
        {"core.quest.journal.main.progress", 0, 7},
        {"core.ui.inv.title", 1, 28},
        {"core.ui.equip.resist", 0, 10},
        {"core.ui.equip.maintenance", 0, 9},
        {"core.ui.equip.ailment", 0, 5},
        {"core.ui.inv.give.refuse_dialog", 0, 3},
        {"core.damage.sand_bag", 0, 5},
        {"core.damage.weapon", 100, 111, {"name", "verb", "verb_and"}},
        {"core.death_by.other", 1, 21, {"text", "death_cause"}},
        // The random events' popups by event id.
        {"core.event.popup", 1, 24, {"title", "text", "choices._0"}},
        {"core.event.popup.reunion_with_pet.choices", 0, 3},
        {"core.event.popup.marriage.choices", 0, 0},
        {"core.ui.onii", 0, 1},
        {"core.ui.syujin", 0, 1},
        {"core.ui.furniture", 0, 11},
        {"core.food.names", 1, 8, {"default_origin", "_1", "_2", "_3", "_4", "_5", "_6", "_7", "_8", "_9"}},
        {"core.ui.quality", 0, 6},
        {"core.ui.home", 0, 5},
        {"core.ui.weight", 0, 5},
        {"core.item.bait_rank", 0, 5},
        {"core.item.kitty_bank_rank", 0, 6},
        {"core.item.gift_rank", 0, 5},
        {"core.item.ancient_book_title", 0, 14},
        {"core.chara_making.select_race.race_info.attribute_bonus", 0, 7},
        {"core.status_ailment.name.hunger", 0, 12},
        {"core.status_ailment.name.sick", 0, 1},
        {"core.status_ailment.name.poison", 0, 1},
        {"core.status_ailment.name.sleep", 0, 1},
        {"core.status_ailment.name.dimmed", 0, 2},
        {"core.status_ailment.name.angry", 0, 1},
        {"core.status_ailment.name.bleeding", 0, 2},
        {"core.status_ailment.name.insane", 0, 2},
        {"core.status_ailment.name.sleepy", 0, 2},
        {"core.status_ailment.name.tired", 0, 2},
        {"core.status_ailment.name.burden", 0, 4},
        {"core.ui.time", 0, 5},
        {"core.ui.weather", 0, 4},
        {"core.action.target.level", 0, 10},
        {"core.map.misc_location", 1, 9},
        {"core.skill", 1, 0, {"increase", "decrease"}},
        {"core.ui.attribute", 0, 7},
        {"core.ui.resistance", 0, 6},
        {"core.ui.cast_style", 0, 8},
        {"core.activity.perform.quality", 0, 9},
        {"core.ui.sex", 0, 1},
        {"core.politics.post", 2, 6},
    };
    return families;
}

/// The keys that the core mod's data records compose: the data-text keys
/// ("prototype#instance.property") of every entry's name (and a material's
/// alias), and the plain keys of every kind of item's name (its
/// `locale_key_prefix` and ".name"). The core mod's data scripts run in an
/// environment of their own to list the entries.
struct RecordKeys
{
    std::set<std::string> keys;
    std::set<std::string> data_keys;
};

RecordKeys keys_of_core_records()
{
    lua::LuaEnv env{quarn::lua::api::game_host()};
    const auto& data = quarn::testing::load_core_records(env);

    RecordKeys result;
    const std::map<std::string, std::vector<std::string>> properties{
        {"core.ability", {"name"}},
        {"core.chara", {"name"}},
        {"core.class", {"name"}},
        {"core.fish", {"name"}},
        {"core.god", {"name"}},
        {"core.item_material", {"name", "alias"}},
        {"core.map", {"name"}},
        {"core.race", {"name"}},
        {"core.trait", {"name"}},
    };
    for (const auto& [prototype, names] : properties)
    {
        const auto entries = data.get_table(prototype);
        EXPECT_TRUE(entries) << prototype;
        if (!entries)
            continue;
        entries->for_each([&](const lua::Object& id, const lua::Object&) {
            for (const auto& property : names)
                result.data_keys.insert(
                    prototype + "#" + id.as<std::string>() + "." + property);
        });
    }
    // Buffs are named by their legacy id.
    if (const auto buffs = data.get_table("core.buff"))
    {
        buffs->for_each([&](const lua::Object&, const lua::Object& buff) {
            const auto legacy_id = lua::Table{buff}.get_optional<int>("legacy_id");
            if (!legacy_id)
                return;
            for (const char* property : {"name", "apply"})
                result.keys.insert("core.buff._" + std::to_string(*legacy_id) + "." + property);
        });
    }
    data.get_table("core.item")->for_each([&](const lua::Object&, const lua::Object& item) {
        result.keys.insert(lua::Table{item}.get<std::string>("locale_key_prefix") + ".name");
    });
    return result;
}

struct Scan
{
    std::set<std::string> keys;      // plain and composed text keys
    std::set<std::string> data_keys; // data-text keys
    std::vector<std::string> problems;
};

Scan scan_sources(const fs::path& root)
{
    static const std::regex plain{
        R"re((?:\bs|raising\(\))\s*\.\s*(?:get|get_optional)\s*\(\s*"(core\.[^"]*)")re"};
    static const std::regex enumerated{
        R"re(\bget_enum(?:_optional)?\s*\(\s*"(core\.[^"]*)"\s*,\s*(-?[0-9]+\s*[,)])?)re"};
    static const std::regex property{
        R"re(\bget_enum_property(?:_optional)?\s*\(\s*"(core\.[^"]*)"\s*,\s*"([^"]*)"\s*,\s*(-?[0-9]+\s*[,)])?)re"};
    static const std::regex data_text{
        R"re(\bget_data_text(?:_optional)?\s*\(\s*"([^"]*)"\s*,\s*"(core\.[^"]*)"\s*,\s*"([^"]*)")re"};

    Scan scan;
    const auto family_of = [](const std::string& key) -> const EnumFamily* {
        for (const auto& family : enum_families())
            if (family.key == key)
                return &family;
        return nullptr;
    };
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp"))
            continue;
        std::ifstream in(entry.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        // Most files ask for no text: skip them before the slow part.
        if (buffer.str().find("\"core.") == std::string::npos)
            continue;
        const std::string text = strip_comments(buffer.str());
        const std::string where = fs::relative(entry.path(), root).string();
        const bool has_enum = text.find("get_enum") != std::string::npos;
        const bool has_data_text = text.find("get_data_text") != std::string::npos;

        for (std::sregex_iterator it(text.begin(), text.end(), plain), end;
             it != end;
             ++it)
            scan.keys.insert((*it)[1]);

        for (std::sregex_iterator it(text.begin(), text.end(), enumerated), end;
             has_enum && it != end;
             ++it)
        {
            const std::string key = (*it)[1];
            if ((*it)[2].matched)
            {
                scan.keys.insert(key + "._" + std::to_string(std::stoi((*it)[2])));
            }
            else if (const auto* family = family_of(key))
            {
                for (int i = family->first; i <= family->last; ++i)
                    scan.keys.insert(key + "._" + std::to_string(i));
            }
            else
            {
                scan.problems.push_back(
                    where + ": declare the indexes of the enumerated key " + key);
            }
        }

        for (std::sregex_iterator it(text.begin(), text.end(), property), end;
             has_enum && it != end;
             ++it)
        {
            const std::string key = (*it)[1];
            const std::string prop = (*it)[2];
            if ((*it)[3].matched)
            {
                scan.keys.insert(
                    key + "._" + std::to_string(std::stoi((*it)[3])) + "." + prop);
            }
            else if (const auto* family = family_of(key);
                     family &&
                     std::count(family->properties.begin(), family->properties.end(), prop))
            {
                for (int i = family->first; i <= family->last; ++i)
                    scan.keys.insert(key + "._" + std::to_string(i) + "." + prop);
            }
            else
            {
                scan.problems.push_back(
                    where + ": declare the indexes and property '" + prop +
                    "' of the enumerated key " + key);
            }
        }

        for (std::sregex_iterator it(text.begin(), text.end(), data_text), end;
             has_data_text && it != end;
             ++it)
            scan.data_keys.insert(
                std::string((*it)[1]) + "#" + std::string((*it)[2]) + "." +
                std::string((*it)[3]));
    }
    return scan;
}

} // namespace


namespace
{

class CoreLocaleKeysTest : public quarn::testing::StoreTest
{
protected:
    /// Every text key and data-text key of the core mod in `language`.
    std::pair<std::set<std::string>, std::set<std::string>> keys_of(
        const std::string& language)
    {
        use_language(language);
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        const auto read = [&](const char* function) {
            std::set<std::string> keys;
            const auto list = run(std::string{"return I18N."} + function + "()");
            const lua::Table table{list};
            for (std::size_t i = 1; i <= table.raw_length(); ++i)
                keys.insert(table.raw_get<std::string>(static_cast<lua_Integer>(i)));
            return keys;
        };
        return {read("keys"), read("data_text_keys")};
    }
};

std::vector<std::string> missing_from(
    const std::set<std::string>& wanted,
    const std::set<std::string>& present)
{
    std::vector<std::string> missing;
    std::set_difference(
        wanted.begin(), wanted.end(), present.begin(), present.end(),
        std::back_inserter(missing));
    return missing;
}

std::string joined(const std::vector<std::string>& keys)
{
    std::string out;
    for (const auto& key : keys)
        out += "\n  " + key;
    return out;
}

} // namespace


TEST(LocaleKeyScan, finds_literal_and_composed_keys_outside_comments)
{
    const std::string code = R"cpp(
        // i18n::s.get("core.in.a.comment")
        /* i18n::s.get("core.in.a.block") */
        txt(i18n::s.get("core.plain", 1));
        auto t = i18n::s.get_optional(
            "core.optional");
        i18n::s.raising().get("core.raising");
        i18n::s.get_enum("core.rank", 3);
        i18n::s.get_enum_property("core.trait", "name", -1, chara);
        i18n::s.get_data_text("core.chara", "core.putit", "name");
        i18n::s.get("mymod.not_core");
        const char* s = "// i18n::s.get(\"core.in.a.string\")";
    )cpp";
    const auto dir = fs::temp_directory_path() /
        ("quarn_key_scan_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "sample.cpp") << code;
    std::ofstream(dir / "composed.hpp") << "i18n::s.get_enum(\"core.unknown\", i);";
    const auto scan = scan_sources(dir);
    fs::remove_all(dir);

    EXPECT_EQ(
        scan.keys,
        (std::set<std::string>{
            "core.plain",
            "core.optional",
            "core.raising",
            "core.rank._3",
            "core.trait._-1.name"}));
    EXPECT_EQ(scan.data_keys, (std::set<std::string>{"core.chara#core.putit.name"}));
    // An enumerated lookup with a computed index needs its indexes declared.
    ASSERT_EQ(scan.problems.size(), 1u);
    EXPECT_NE(scan.problems[0].find("core.unknown"), std::string::npos);
}


TEST_F(CoreLocaleKeysTest, every_key_the_code_uses_exists_in_both_languages)
{
    auto scan = scan_sources(fs::path{QUARN_SOURCE_DIR} / "src");
    EXPECT_TRUE(scan.problems.empty()) << joined(scan.problems);
    // The scan must see the code's lookups at all.
    EXPECT_TRUE(scan.keys.count("core.item.stacked")) << "the scan found no keys";
    const auto records = keys_of_core_records();
    EXPECT_FALSE(records.data_keys.empty());
    scan.keys.insert(records.keys.begin(), records.keys.end());
    scan.data_keys.insert(records.data_keys.begin(), records.data_keys.end());

    const auto [en_keys, en_data_keys] = keys_of("en");
    const auto [jp_keys, jp_data_keys] = keys_of("jp");
    EXPECT_TRUE(missing_from(scan.keys, en_keys).empty())
        << "missing in English:" << joined(missing_from(scan.keys, en_keys));
    EXPECT_TRUE(missing_from(scan.keys, jp_keys).empty())
        << "missing in Japanese:" << joined(missing_from(scan.keys, jp_keys));
    EXPECT_TRUE(missing_from(scan.data_keys, en_data_keys).empty())
        << "missing in English:" << joined(missing_from(scan.data_keys, en_data_keys));
    EXPECT_TRUE(missing_from(scan.data_keys, jp_data_keys).empty())
        << "missing in Japanese:" << joined(missing_from(scan.data_keys, jp_data_keys));

    // Both languages define the same texts.
    EXPECT_EQ(en_keys, jp_keys)
        << "only in English:" << joined(missing_from(en_keys, jp_keys))
        << "\nonly in Japanese:" << joined(missing_from(jp_keys, en_keys));
    EXPECT_EQ(en_data_keys, jp_data_keys);
}



// The character sheet's short attribute labels must name the attributes
// that character making shows, in their order: each label begins the
// attribute's full name.
TEST_F(CoreLocaleKeysTest, sheet_attribute_labels_abbreviate_the_attribute_names)
{
    const char* const attributes[] = {
        "might", "endurance", "deftness", "insight", "study", "resolve", "arcana", "presence"};
    for (const std::string language : {"en", "jp"})
    {
        keys_of(language);
        for (int i = 0; i < 8; ++i)
        {
            const auto label = i18n::s.get_enum("core.ui.attribute", i);
            const auto name = i18n::s.get_data_text("core.ability", std::string{"core."} + attributes[i], "name");
            EXPECT_FALSE(label.empty());
            EXPECT_EQ(name.rfind(label, 0), 0u) << language << ": label " << label << " for " << name;
        }
    }
}

// The crafting menu names the skill that a recipe trains and tests: the
// same skill, under the same name, as the character sheet lists.
TEST_F(CoreLocaleKeysTest, crafting_menu_skill_labels_are_the_crafting_skills)
{
    const std::pair<int, const char*> skills[] = {
        {176, "carving"}, {177, "tailoring"}, {178, "brewing"}, {179, "scribing"}};
    for (const std::string language : {"en", "jp"})
    {
        keys_of(language);
        for (const auto& [legacy_id, id] : skills)
        {
            EXPECT_EQ(
                i18n::s.get_enum("core.crafting.menu.skills", legacy_id),
                i18n::s.get_data_text("core.ability", std::string{"core."} + id, "name"))
                << language << ": skill " << legacy_id;
        }
    }
}

// A cooking quest's offer names its reward category on the board and in the
// journal; every category it can offer has a name of its own in both
// languages, not the word for an unknown one.
TEST_F(CoreLocaleKeysTest, every_category_a_cooking_quest_rewards_has_a_name)
{
    for (const std::string language : {"en", "jp"})
    {
        keys_of(language);
        const auto unknown = i18n::s.get("core.item.filter_name.default");
        for (const int reward : cook_quest_rewards)
        {
            if (reward <= 9999)
                continue;
            EXPECT_NE(fltname(reward), unknown) << language << ": category " << reward;
        }
    }
}

// A harvest farm's crop is of a size class from 0 to 9, which its name
// says ("grown huge"); a class without a text showed the player
// "<Unknown ID: core.ui.weight._6>" (seen by the robot).
TEST_F(CoreLocaleKeysTest, every_size_class_of_a_crop_has_a_name)
{
    for (const std::string language : {"en", "jp"})
    {
        keys_of(language);
        for (int size = 0; size <= 9; ++size)
            EXPECT_EQ(i18n::s.get_enum("core.ui.weight", size).find("<Unknown"), std::string::npos)
                << language << ": size " << size;
    }
}

namespace
{

// Runs a language's locale scripts of the core mod as the store does, each
// file's texts noted under its name: a key written in two files (the later
// one silently wins, so the text a player sees depends on the order of the
// requires), and a file required twice (its texts added again, over what
// came between).
constexpr const char* written_twice_code = R"lua(
local folder = ...
local owner, found, required = {}, {}, {}
local current
local function is_tree(v)
   return type(v) == "table" and v[1] == nil and next(v) ~= nil
end
local function note(tree, prefix)
   for k, v in pairs(tree) do
      local key = prefix .. tostring(k)
      if is_tree(v) then
         note(v, key .. ".")
      else
         if owner[key] and owner[key] ~= current then
            found[#found + 1] = key .. " in " .. owner[key] .. " and " .. current
         end
         owner[key] = current
      end
   end
end
local i18n = setmetatable({
   add = function(tree) note(tree, "") end,
   add_data_text = function(prototype, tree)
      for instance, properties in pairs(tree) do
         note(properties, prototype .. "#" .. instance .. ".")
      end
   end,
}, { __index = function() return function() end end })
QUARN = { i18n = i18n }
local kept = {}
local function run(name)
   -- A file that gives back a value is kept and given again, as the
   -- store's require does; one that gives nothing runs again.
   if kept[name] ~= nil then
      return kept[name]
   end
   if required[name] then
      found[#found + 1] = name .. " required again"
   end
   required[name] = true
   local outer = current
   current = name
   local chunk = assert(loadfile(folder .. "/" .. name, "t"))
   kept[name] = chunk()
   current = outer
   return kept[name]
end
require = run
run("i18n.lua")
table.sort(found)
return table.concat(found, "\n")
)lua";

} // namespace

TEST(CoreLocaleFiles, every_text_is_written_in_one_file_and_every_file_is_required_once)
{
    const auto core = lib::filesystem::glob_dirs(filesystem::dirs::mod(), "core-.*");
    ASSERT_FALSE(core.empty());
    for (const char* language : {"en", "jp"})
    {
        SCOPED_TRACE(language);
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        const auto folder = lib::filesystem::to_u8string(core.front().path() / "locale" / language);
        ASSERT_EQ(luaL_loadstring(L, written_twice_code), LUA_OK);
        lua_pushstring(L, folder.c_str());
        ASSERT_EQ(lua_pcall(L, 1, 1, 0), LUA_OK) << lua_tostring(L, -1);
        EXPECT_STREQ(lua_tostring(L, -1), "");
        lua_close(L);
    }
}
