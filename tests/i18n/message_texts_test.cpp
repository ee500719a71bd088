// Every text of the core mod, filled with sample arguments in both
// languages, reads right: no doubled or missing blanks, no unfilled
// placeholder or raw id, articles and verbs that agree with the count, and
// no English left in the Japanese texts. A second check lists the keys that
// one language lacks or that the Japanese files still hold in English.

#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/filesystem.hpp"
#include "i18n/store_fixture.hpp"
#include "lua_env/data_manager.hpp"
#include "support/message_rules.hpp"

using namespace quarn;

namespace
{

// Runs in the localisation manager's environment with the core mod loaded.
// The arguments of a text are guessed from its placeholders: what goes
// through name(), his() or your() is a character, what goes through
// itemname() an item, what is only the subject of a verb ending a
// character, anything else a count. Each text is filled four times: with
// the player, an unnamed and a named character, one whose name begins with
// a vowel; with one item, three of a kind, an item with a vowel and two of
// a kind; with the counts 1, 3, 1 and 2.
constexpr const char* message_check_code = R"lua(
local jp = ...
local faults = {}
local texts = {}
local function fault(key, text, what)
   faults[#faults + 1] = key .. " | " .. what .. " | " .. text
end

local charas, items
if jp then
   charas = {
      { index = 0, name = "あなた", sex = "male" },
      { index = 5, name = "プチ", sex = "male" },
      { index = 6, name = "ルヴィドゥ", sex = "female" },
      { index = 7, name = "オーク", sex = "male" },
   }
   items = {
      { number = 1, name = "回復のポーション", one = "回復のポーション" },
      { number = 3, name = "3本の回復のポーション", one = "回復のポーション" },
      { number = 1, name = "りんご", one = "りんご" },
      { number = 2, name = "2個のりんご", one = "りんご" },
   }
else
   charas = {
      { index = 0, name = "you", sex = "male" },
      { index = 5, name = "the putit", sex = "male" },
      { index = 6, name = "Ruvidu", sex = "female" },
      { index = 7, name = "the orc", sex = "male" },
   }
   items = {
      { number = 1, name = "a potion of mending", one = "a potion of mending" },
      { number = 3, name = "3 potions of mending", one = "a potion of mending" },
      { number = 1, name = "an apple", one = "an apple" },
      { number = 2, name = "2 apples", one = "an apple" },
   }
end
local counts = { 1, 3, 1, 2 }
local strings = jp and { 1, 3, 1, 2 } or { "Mirtha", "Kozo", "Orla", "Edda" }
-- The nouns that the texts count, as they stand after a count.
local units = {}
for word in ([[gold platinum hour day turn item piece minute point chip mile time
   gp fame feat win guest customer bill coin monster round pile good step
   level floor page night week month year second stack kind sort copy]]):gmatch("%a+") do
   units[word] = true
   units[word .. "s"] = true
end

-- Items are samples here, not records: their names are given.
local real_itemname = core.itemname
core.itemname = function(item, number)
   if item == nil then return "" end
   if number == 1 then return item.one end
   return item.name
end

local chara_functions = { name = true, his = true, your = true }
local subject_functions = {
   s = true, is = true, has = true, was = true, does = true, ies = true, verb = true,
}

local function kinds_of(source)
   local kinds = {}
   for fn, index in source:gmatch("([%a_]+)%(%$0*(%d+)") do
      index = tonumber(index)
      if fn == "itemname" then
         kinds[index] = "item"
      elseif chara_functions[fn] and kinds[index] ~= "item" then
         kinds[index] = "chara"
      elseif subject_functions[fn] and kinds[index] == nil then
         kinds[index] = "subject"
      end
   end
   for index in source:gmatch("verb%(%$0*%d+,%s*%$0*(%d+)") do
      kinds[tonumber(index)] = "verb"
   end
   -- A bare argument before a plural noun ("{$1} hours") or a unit counts
   -- something; other bare arguments are names ("You enter {$1}.").
   for index, after in source:gmatch("{%$0*(%d+)}(%s?[%a%(]*)") do
      index = tonumber(index)
      local word = after:match("^%s(%l+)$") or after:match("^%s(%l+)%(")
      if jp or (word and units[word]) then
         kinds[index] = kinds[index] or "count"
      end
   end
   -- One glued to a word or a sign ("(x{$1})", "[Might{$1}]", "PV+{$2}")
   -- is a number.
   for index in source:gmatch("[%a%+%-]{%$0*(%d+)}") do
      index = tonumber(index)
      kinds[index] = kinds[index] or "count"
   end
   -- One glued to a mark ("Page.{$1}/{$2}", "Rank.{$2}") is a number.
   for index in source:gmatch("[%./]{%$0*(%d+)}") do
      index = tonumber(index)
      kinds[index] = kinds[index] or "count"
   end
   for index in source:gmatch("%$0*(%d+)") do
      index = tonumber(index)
      kinds[index] = kinds[index] or "string"
   end
   return kinds
end

local function args_for(kinds, variant)
   local args, n = {}, 0
   for index in pairs(kinds) do
      if index > n then n = index end
   end
   for i = 1, n do
      local kind = kinds[i] or "count"
      if kind == "item" then
         args[i] = items[variant]
      elseif kind == "verb" then
         args[i] = "hack at"
      elseif kind == "chara" or kind == "subject" then
         args[i] = charas[variant]
      elseif kind == "string" then
         args[i] = strings[(variant + i - 2) % #strings + 1]
      else
         args[i] = counts[variant]
      end
   end
   return args
end

-- What needs the arguments stays here; the rules of a line as the player
-- reads it are the shared line checker's, run on the texts returned.
local function check(key, text, args)
   texts[#texts + 1] = key
   texts[#texts + 1] = text
   if jp then return end
   -- A count above one is followed by no verb of the third person.
   for _, arg in ipairs(args) do
      if type(arg) == "table" and arg.number and arg.number > 1 then
         local at = text:find(arg.name, 1, true)
         if at then
            local after = text:sub(at + #arg.name):match("^ (%a+)")
            if after and (after == "is" or after == "was" or after == "has" or after == "does"
               or (after:match("[^s]s$") and not after:match("^(as|its|his|us|this|plus|towards|afterwards|upwards|thus|perhaps)$"))) then
               fault(key, text, "plural subject with a singular verb: " .. after)
            end
         end
      end
   end
end

local allowed = {}
for _, key in ipairs(ALLOWED) do allowed[key] = true end

for _, key in ipairs(I18N.keys()) do
   local source = I18N.source(key)
   if not allowed[key] and source == "function" then
      -- A text built by a function: filled with names or counts, whichever
      -- it takes.
      for variant = 1, 4 do
         for _, fill in ipairs({ strings, counts }) do
            local args = {}
            for i = 1, 6 do args[i] = fill[variant] end
            local ok, text = pcall(I18N.get_optional, key, args)
            if ok and type(text) == "string" then
               check(key, text, args)
               break
            end
         end
      end
   elseif not allowed[key] then
      local sources = type(source) == "table" and source or { source }
      for _, src in ipairs(sources) do
         local kinds = kinds_of(src)
         for variant = 1, 4 do
            local args = args_for(kinds, variant)
            local ok, text = pcall(I18N.format, src, args)
            if not ok then
               fault(key, src, "does not build: " .. tostring(text))
               break
            elseif type(text) == "string" then
               check(key, text, args)
            end
         end
      end
   end
end
core.itemname = real_itemname
return faults, texts
)lua";

// Texts that are not checked, by key, and why.
const std::vector<std::string> allowed_english = {
    // "{{reward}}" is a tag of the quest board's own, filled after lookup.
    "core.quest.info.no_entry.text",
    // "?" is the key that shows the commands.
    "core.action.hit_key_for_help",
};
const std::vector<std::string> allowed_japanese = {
    "core.quest.info.no_entry.text",
    // The console's words name the commands that are typed as they stand.
    "core.console.banner",
    "core.console.command.gain_exp",
    "core.console.command.gain_fame",
    "core.console.command.wish",
    // The name of a font file.
    "core.meta.default_font",
};
// Labels and key hints whose blanks line up columns on the screen.
const std::vector<std::string> layout_texts = {
    "core.chara_making.customize_appearance.key_hint",
    "core.chara_making.sheet.key_hint",
    "core.keybind.menu.hint",
    "core.main_menu.continue.key_hint",
    "core.ui.hint.cursor",
    "core.ui.inv.window.total_weight",
    "core.ui.message.key_hint",
    "core.quest.journal.client",
    "core.quest.journal.detail",
    "core.quest.journal.location",
    "core.quest.journal.reward",
};

class MessageTextsTest : public quarn::testing::StoreTest
{
protected:
    std::vector<std::string> faults_in(const std::string& language)
    {
        use_language(language);
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        auto& env = manager().env();
        const auto& allowed = language == "jp" ? allowed_japanese : allowed_english;
        auto list = state().create_table();
        for (std::size_t i = 0; i < allowed.size(); ++i)
            list.raw_set(static_cast<lua_Integer>(i + 1), allowed[i]);
        env.raw_set("ALLOWED", list);
        auto result = manager().safe_script(
            std::string{"return (function(...) "} + message_check_code + " end)(" +
                (language == "jp" ? "true" : "false") + ")",
            env);
        std::vector<std::string> faults;
        const lua::Table table{result.get<lua::Object>(0)};
        for (std::size_t i = 1; i <= table.raw_length(); ++i)
            faults.push_back(table.raw_get<std::string>(static_cast<lua_Integer>(i)));
        const std::set<std::string> layout{layout_texts.begin(), layout_texts.end()};
        const lua::Table texts{result.get<lua::Object>(1)};
        for (std::size_t i = 1; i + 1 <= texts.raw_length(); i += 2)
        {
            const auto key = texts.raw_get<std::string>(static_cast<lua_Integer>(i));
            auto text = texts.raw_get<std::string>(static_cast<lua_Integer>(i + 1));
            // A text that opens with a single blank goes on after a number or
            // a sentence (" gold", " Will you take it?").
            if (language != "jp" && text.starts_with(" ") && !text.starts_with("  "))
                text.erase(0, 1);
            // The message window capitalises a message's first letter.
            if (language != "jp" && !text.empty() && text[0] >= 'a' && text[0] <= 'z')
                text[0] = static_cast<char>(text[0] - 'a' + 'A');
            for (const auto& fault : text_rules::check_line(text, language == "jp"))
            {
                if (fault.rule == "spacing" && layout.count(key))
                    continue;
                faults.push_back(key + " | " + fault.rule + ": " + fault.detail + " | " + text);
            }
        }
        return faults;
    }
};

// Every key with its text as written, the texts of a list joined by line
// feeds; "function" for a text built by a function.
constexpr const char* sources_code = R"lua(
local out = {}
for _, key in ipairs(I18N.keys()) do
   local source = I18N.source(key)
   if type(source) == "table" then source = table.concat(source, "\n") end
   out[key] = source
end
return out
)lua";

std::string listed(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const auto& line : lines)
        out << "  " << line << "\n";
    return out.str();
}

} // namespace


// Texts whose Japanese is the English on purpose: names of the game's own
// made-up words, units and marks that Japanese players read as they are.
const std::set<std::string> same_in_both_languages = {
    // The level column of the skill list: "Lv" is read as it is in Japanese.
    "core.ui.chara_sheet.skill.level",
};

TEST_F(MessageTextsTest, every_key_has_a_japanese_text_of_its_own)
{
    const auto sources_of = [&](const std::string& language) {
        use_language(language);
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        std::map<std::string, std::string> sources;
        const lua::Table table{run(sources_code)};
        table.for_each([&](const lua::Object& key, const lua::Object& value) {
            sources[key.as<std::string>()] = value.as<std::string>();
        });
        return sources;
    };
    const auto english = sources_of("en");
    const auto japanese = sources_of("jp");
    std::vector<std::string> lines;
    for (const auto& [key, text] : english)
    {
        const auto found = japanese.find(key);
        if (found == japanese.end())
            lines.push_back("no Japanese text: " + key);
        else if (
            found->second == text && text != "function" &&
            !same_in_both_languages.count(key))
        {
            // Only texts with words in them: marks and numbers stay.
            std::string words = text;
            for (auto at = words.find('{'); at != std::string::npos; at = words.find('{'))
                words.erase(at, words.find('}', at) - at + 1);
            bool has_word = false;
            for (std::size_t i = 0; i + 1 < words.size(); ++i)
                if (std::isalpha(static_cast<unsigned char>(words[i])) &&
                    std::isalpha(static_cast<unsigned char>(words[i + 1])))
                    has_word = true;
            if (has_word)
                lines.push_back("English in the Japanese file: " + key + " = " + text);
        }
        if (found != japanese.end())
        {
            // An argument the English names is a character or an item:
            // written bare, the Japanese line would show its Lua object
            // ("LuaCharacter(...)の作業を中断させた。", seen by the robot).
            for (char n = '1'; n <= '9'; ++n)
            {
                const std::string arg = std::string{"$"} + n;
                if (text.find("name(" + arg + ")") != std::string::npos &&
                    found->second.find("{" + arg + "}") != std::string::npos)
                    lines.push_back("an object written bare in Japanese: " + key + " = " + found->second);
            }
        }
    }
    for (const auto& [key, text] : japanese)
        if (!english.count(key))
            lines.push_back("no English text: " + key);
    EXPECT_TRUE(lines.empty()) << lines.size() << " keys:\n" << listed(lines);
}

TEST_F(MessageTextsTest, english_texts_read_right)
{
    const auto faults = faults_in("en");
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << listed(faults);
}

TEST_F(MessageTextsTest, japanese_texts_read_right)
{
    const auto faults = faults_in("jp");
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << listed(faults);
}


// The names of the core mod's kinds of items, as the item namer builds on
// them: a name in the plural ("boots") needs a unit word ("pair") for "a"
// and the counts to read right; a kind of a random material names no
// material of its own, which would stand after the drawn one ("a copper
// iron helm").
TEST_F(MessageTextsTest, core_item_names_take_articles_and_materials)
{
    struct Kind
    {
        std::string key;
        std::string unit;
        int material;
    };
    std::vector<Kind> kinds;
    std::set<std::string> materials;
    {
        lua::LuaEnv env;
        const auto& data = quarn::testing::load_core_records(env);
        data.get_table("core.item")->for_each([&](const lua::Object&, const lua::Object& item) {
            const lua::Table t{item};
            kinds.push_back({
                t.get<std::string>("locale_key_prefix") + ".name",
                t.get_optional<std::string>("originalnameref2").value_or(""),
                t.get_optional<int>("material").value_or(0),
            });
        });
        data.get_table("core.item_material")->for_each([&](const lua::Object& id, const lua::Object&) {
            materials.insert(id.as<std::string>());
        });
    }
    use_language("en");
    add_mod_folder(core_mod_folder());
    i18n::s.init();
    std::vector<std::string> material_words;
    for (const auto& id : materials)
        if (const auto name = i18n::s.get_data_text_optional("core.item_material", id, "name"))
            material_words.push_back(*name);

    // Names that are no plural although they end in "s".
    const std::set<std::string> singular = {"glass", "compass", "harness", "chess", "bus", "lens", "cactus"};
    std::vector<std::string> faults;
    for (const auto& kind : kinds)
    {
        const auto name = i18n::s.get_optional(kind.key);
        if (!name || name->empty())
            continue;
        const auto last_word = name->substr(name->rfind(' ') == std::string::npos ? 0 : name->rfind(' ') + 1);
        const bool plural = last_word.size() > 2 && last_word.back() == 's' &&
            !last_word.ends_with("ss") && !last_word.ends_with("us") && !singular.count(last_word) &&
            name->find(" of ") == std::string::npos;
        if (plural && kind.unit.empty())
            faults.push_back(kind.key + " = " + *name + ": a plural name without a unit word");
        // A drink or another thing that is not counted reads "a milk" with
        // the article: its name says what holds it ("bottle of milk").
        static const std::set<std::string> uncounted = {"milk", "water", "ale", "wine", "oil", "honey", "flour", "sugar", "salt"};
        if (uncounted.count(last_word) && name->find(" of ") == std::string::npos && kind.unit.empty())
            faults.push_back(kind.key + " = " + *name + ": a thing not counted, without what holds it");
        // The plural table gives "fishes" and "snowmans": a noun whose
        // plural is not by the table is named by what counts it ("strip of
        // dried fish"). The fish kind itself takes no plural ending.
        static const std::set<std::string> irregular = {"man", "woman", "snowman", "sheep", "deer", "mouse", "foot", "tooth", "child"};
        const bool irregular_noun = last_word.ends_with("fish") || irregular.count(last_word);
        if (irregular_noun && *name != "fish" && name->find(" of ") == std::string::npos && kind.unit.empty())
            faults.push_back(kind.key + " = " + *name + ": a noun the plural table gets wrong");
        if (kind.material == 1000 || kind.material == 1001)
        {
            for (const auto& word : material_words)
                if (name->rfind(word + " ", 0) == 0)
                    faults.push_back(kind.key + " = " + *name + ": names the material " + word);
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " names:\n" << listed(faults);
}


// Each line of the help and of the extra help is drawn from a line of its
// own, and the drawing keeps a stop from starting a line only inside one:
// a line of the file that begins with a stop shows it at the start of a
// line ("。鎧はあなたを守り、" stood so in the help's combat topic).
TEST_F(MessageTextsTest, no_line_of_the_japanese_help_files_begins_with_a_stop)
{
    std::vector<std::string> faults;
    for (const std::string file : {"manual.txt", "exhelp.txt"})
    {
        std::ifstream in{(core_mod_folder() / "locale" / "jp" / "lazy" / file).native(), std::ios::binary};
        ASSERT_TRUE(in) << file;
        int number = 0;
        for (std::string line; std::getline(in, line);)
        {
            ++number;
            for (const std::string stop : {"。", "、", "」", "』", "！", "？"})
            {
                if (line.starts_with(stop))
                    faults.push_back(file + ":" + std::to_string(number) + " | " + line);
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << listed(faults);
}


// The help window wraps each line of a topic to its width, so a paragraph
// of the Japanese help stands on one line of the file: a line cut by hand
// ends where the file cuts it, inside a word ("体を壊" and "す。" stood on
// two lines of the food topic). A line of text ends with a stop.
TEST_F(MessageTextsTest, each_paragraph_of_the_japanese_help_is_one_line)
{
    std::ifstream in{(core_mod_folder() / "locale" / "jp" / "lazy" / "manual.txt").native(), std::ios::binary};
    ASSERT_TRUE(in);
    std::vector<std::string> faults;
    bool in_topic = false;
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++number;
        if (line.find("{}") != std::string::npos)
        {
            in_topic = true;
            continue;
        }
        // Empty lines part the paragraphs; a markup line ("<title1>...<def>")
        // is a heading.
        if (!in_topic || line.empty() || line.back() == '>')
            continue;
        static const char* const stops[] = {"。", "！", "？", "」", "』", "）"};
        const bool stopped = std::any_of(
            std::begin(stops), std::end(stops), [&line](const char* stop) { return line.ends_with(stop); });
        if (!stopped)
            faults.push_back("manual.txt:" + std::to_string(number) + " | " + line);
    }
    EXPECT_TRUE(faults.empty()) << listed(faults);
}


// The lines that the townspeople say, as the talk window shows them: in
// Japanese each ends with a stop, as the lines of the story do, and every
// line keeps the rules of a message. A name stands for every text tag:
// what the tone tags put in is checked with the tone texts. In Japanese the
// tags "よ", "か" and "だ" become "ですよ", "ですか" and "です" in the polite
// tones, which follow a noun or an adjective but not a verb's plain or past
// form ("あるですよ" was heard in play).
TEST_F(MessageTextsTest, every_line_of_the_talk_files_reads_right)
{
    for (const std::string language : {"en", "jp"})
    {
        std::ifstream in{(core_mod_folder() / "locale" / language / "lazy" / "talk.txt").native(), std::ios::binary};
        ASSERT_TRUE(in) << language;
        std::vector<std::string> lines;
        bool in_section = false;
        for (std::string line; std::getline(in, line);)
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.starts_with("%"))
            {
                in_section = line != "%END";
                continue;
            }
            if (!in_section || line.empty())
                continue;
            std::string said;
            for (std::size_t i = 0; i < line.size(); ++i)
            {
                if (line[i] == '{' && line.find('}', i) != std::string::npos)
                {
                    if (language == "jp")
                    {
                        const auto tag = line.substr(i + 1, line.find('}', i) - i - 1);
                        if (tag == "よ" || tag == "か" || tag == "だ")
                        {
                            static const std::vector<std::string> plain_verb_endings = {"う", "く", "す",
                                "つ", "ぬ", "ふ", "む", "ゆ", "る", "ぐ", "ず", "づ", "ぶ", "ぷ", "た", "だ"};
                            // Each of those kana is three bytes long.
                            const auto before = i >= 3 ? line.substr(i - 3, 3) : std::string{};
                            if (std::find(plain_verb_endings.begin(), plain_verb_endings.end(), before) !=
                                plain_verb_endings.end())
                                lines.push_back(
                                    "jp | the polite tone makes it \"" + before + "です…\"; a verb takes "
                                    "{のだ} (or no tag) | " + line);
                        }
                    }
                    i = line.find('}', i);
                    said += "Ria";
                }
                else
                    said += line[i];
            }
            for (const auto& fault : text_rules::check_speech_line(said, language == "jp"))
                lines.push_back(language + " | " + fault.rule + ": " + fault.detail + " | " + line);
        }
        EXPECT_TRUE(lines.empty()) << lines.size() << " lines:\n" << listed(lines);
    }
}

namespace
{

// The tools a class sets out with say on their page what they are for and
// the key that uses them (the lute of the pianist, the farmer's pan), in
// both languages.
TEST_F(MessageTextsTest, starting_tools_say_how_they_are_used)
{
    std::vector<std::string> prefixes;
    {
        lua::LuaEnv env;
        const auto& data = quarn::testing::load_core_records(env);
        data.get_table("core.item")->for_each([&](const lua::Object&, const lua::Object& item) {
            const lua::Table t{item};
            const int id = t.get_optional<int>("legacy_id").value_or(0);
            if (id == 88 || id == 256)
                prefixes.push_back(t.get<std::string>("locale_key_prefix"));
        });
    }
    ASSERT_EQ(prefixes.size(), 2u);
    for (const char* language : {"en", "jp"})
    {
        use_language(language);
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        for (const auto& prefix : prefixes)
        {
            const auto text = i18n::s.get_optional(prefix + ".description.main.text");
            ASSERT_TRUE(text) << language << " " << prefix;
            EXPECT_NE(text->find("(t)"), std::string::npos) << language << " " << *text;
        }
    }
}

} // namespace
