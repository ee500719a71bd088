/*
 * Turns the player's rule files into an ordered list and finds the first rule that fits an item.
 * Loading appends the rules folder by folder, so an earlier folder, and an earlier line within a
 * file, takes precedence. Each line is split into action bits, a confirm flag, an optional sound
 * and a pattern. Matching works with translated words: modifier words are tested and cut out of
 * the pattern, and the remainder is compared with the item's name or with a category word. The
 * rules have to be loaded before the first query, since an empty list leaves each item alone.
 */
#include "game/autopick/autopick.hpp"

#include <functional>
#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/fileutil.hpp"
#include "app/log.hpp"
#include "app/strutil.hpp"
#include "database/item_db.hpp"
#include "app/eobject.hpp"
#include "game/item/item.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

bool autopick_ends_with_question(const std::string& text)
{
    return !text.empty() && text.back() == '?';
}

// One modifier word of a pattern: the item state it asks for. The words are
// looked for in this order, whatever their order in the pattern.
struct ModifierMatcher
{
    // The last part of the translation key, not the word a player types; the typed word comes from
    // i18n.
    const char* id;
    std::function<bool(const eobject::Ref<Item>&)> predicate;
};

// Gates the quality, curse and precious words, so such a rule does not fit an item before it is
// almost identified. The comparison relies on the order of the IdentifyState values.
bool autopick_known(const eobject::Ref<Item>& item)
{
    return item->identify_state >= IdentifyState::almost;
}

// An item without a database entry gets category 0, which only the words "item" and "equipment"
// accept.
int autopick_category(const eobject::Ref<Item>& item)
{
    const auto* kind = the_item_db[static_cast<int>(item->id)];
    return kind ? kind->category : 0;
}

// The identify words each ask for exactly one state, while the quality and curse words accept
// almost or better. "worthless" includes a value of 10 but not 11.
const std::vector<ModifierMatcher> _modifier_matchers{
    {"all", [](const auto&) { return true; }},
    {"unknown", [](const auto& item) { return item->identify_state == IdentifyState::unidentified; }},
    {"identify_stage1", [](const auto& item) { return item->identify_state == IdentifyState::partly; }},
    {"identify_stage2", [](const auto& item) { return item->identify_state == IdentifyState::almost; }},
    {"identify_stage3", [](const auto& item) { return item->identify_state == IdentifyState::completely; }},
    {"worthless", [](const auto& item) { return item->value < 11; }},
    {"rotten", [](const auto& item) { return item->param3 < 0; }},
    {"empty", [](const auto& item) { return autopick_category(item) == 72000 && item->param1 == 0; }},
    {"bad", [](const auto& item) { return autopick_known(item) && item->quality == Quality::bad; }},
    {"good", [](const auto& item) { return autopick_known(item) && item->quality == Quality::good; }},
    {"great", [](const auto& item) { return autopick_known(item) && item->quality == Quality::great; }},
    {"miracle", [](const auto& item) { return autopick_known(item) && item->quality == Quality::miracle; }},
    {"godly", [](const auto& item) { return autopick_known(item) && item->quality == Quality::godly; }},
    {"special", [](const auto& item) { return autopick_known(item) && item->quality == Quality::special; }},
    {"precious", [](const auto& item) { return autopick_known(item) && item->has_flag(ItemFlag::is_precious); }},
    {"blessed", [](const auto& item) { return autopick_known(item) && item->curse_state == CurseState::blessed; }},
    {"cursed", [](const auto& item) { return autopick_known(item) && item->curse_state == CurseState::cursed; }},
    {"doomed", [](const auto& item) { return autopick_known(item) && item->curse_state == CurseState::doomed; }},
    {"alive", [](const auto& item) { return item->has_flag(ItemFlag::is_alive); }},
};

// The category words in the order they are tried; the first one found in
// the pattern decides.
struct CategoryWord
{
    const char* word;
    // A plain function pointer is enough because the tests capture nothing, and it lets the table
    // be constexpr.
    bool (*test)(int category);
};

// Order matters, because the search stops at the first word found even if its test fails. A
// pattern with both "potion" and "scroll" is judged as a potion only, and "item" accepts anything
// whatever follows. The "equipment" limit covers the codes from 10000 to 34000 listed below it.
constexpr CategoryWord autopick_category_words[]{
    {"item", [](int) { return true; }},
    {"equipment", [](int c) { return c < 50001; }},
    {"melee_weapon", [](int c) { return c == 10000; }},
    {"helm", [](int c) { return c == 12000; }},
    {"shield", [](int c) { return c == 14000; }},
    {"armor", [](int c) { return c == 16000; }},
    {"boots", [](int c) { return c == 18000; }},
    {"belt", [](int c) { return c == 19000; }},
    {"cloak", [](int c) { return c == 20000; }},
    {"gloves", [](int c) { return c == 22000; }},
    {"ranged_weapon", [](int c) { return c == 24000; }},
    {"ammo", [](int c) { return c == 25000; }},
    {"ring", [](int c) { return c == 32000; }},
    {"necklace", [](int c) { return c == 34000; }},
    {"potion", [](int c) { return c == 52000; }},
    {"scroll", [](int c) { return c == 53000; }},
    {"spellbook", [](int c) { return c == 54000; }},
    {"book", [](int c) { return c == 55000; }},
    {"rod", [](int c) { return c == 56000; }},
    {"food", [](int c) { return c == 57000; }},
    {"tool", [](int c) { return c == 59000; }},
    {"furniture", [](int c) { return c == 60000; }},
    {"well", [](int c) { return c == 60001; }},
    {"altar", [](int c) { return c == 60002; }},
    {"bodyparts", [](int c) { return c == 62000; }},
    {"junk", [](int c) { return c == 64000; }},
    {"gold_piece", [](int c) { return c == 68000; }},
    {"platinum_coin", [](int c) { return c == 69000; }},
    {"chest", [](int c) { return c == 72000; }},
    {"ore", [](int c) { return c == 77000; }},
    {"tree", [](int c) { return c == 80000; }},
    {"travelers_food", [](int c) { return c == 91000; }},
    {"cargo", [](int c) { return c == 92000; }},
};

// Both the text and each word are wrapped in separators so that only whole words count: with a
// space as separator, "book" is not found inside "spellbook".
bool _check_category(const std::string& rest, const eobject::Ref<Item>& item)
{
    const int category = autopick_category(item);
    const auto separator = i18n::s.get("core.meta.word_separator");
    const auto hay = separator + rest + separator;
    for (const auto& entry : autopick_category_words)
    {
        const auto needle =
            separator + i18n::s.get(std::string{"core.autopick.category."} + entry.word) + separator;
        if (hay.find(needle) != std::string::npos)
            return entry.test(category);
    }
    return false;
}

} // namespace

Autopick& Autopick::instance()
{
    static Autopick the_rules;
    return the_rules;
}

void Autopick::load(const std::string& playerid)
{
    // Emptying first keeps a second load from stacking its rules on those of the previous one.
    _matchers.clear();
    load_folder(filesystem::dirs::save(playerid));
    load_folder(filesystem::dirs::save());
    load_folder(filesystem::dirs::exe());
}

void Autopick::load_folder(const lib::filesystem::path& folder)
{
    for (const char* name : {"autopick", "autopick.txt", "autopick.txt.txt"})
    {
        const auto path = folder / name;
        try
        {
            if (_try_load(path))
                return;
        }
        catch (const std::exception& e)
        {
            // An unreadable file costs only its own rules.
            log::warn("autopick") << "The autopick file " << path.string() << " cannot be read: " << e.what();
            // The remaining names in this folder are not tried after a failure, but load still
            // goes on to the next folder.
            return;
        }
    }
}

bool Autopick::_try_load(const lib::filesystem::path& path)
{
    // A failed lookup counts as a missing file, so the next name is tried instead of an exception
    // being raised.
    boost::system::error_code error;
    if (!boost::filesystem::exists(path, error))
        return false;
    // Read into a list of its own first, so that a file failing half-way
    // adds nothing.
    std::vector<Matcher> read;
    fileutil::ByLineReader reader{path};
    for (const auto& line : reader)
    {
        // Only a "#" in the very first column makes a comment; a line that starts with a space is
        // parsed as a rule.
        if (line.empty() || line.front() == '#')
            continue;
        read.push_back(parse_line(line));
    }
    if (reader.bad())
        throw std::runtime_error("Could not read file " + path.string());
    _matchers.insert(_matchers.end(), read.begin(), read.end());
    return true;
}

// Takes the line by value and cuts off each part as it is understood, leaving the pattern. With
// "!cursed ring?:kill1" the prefix sets op 8, the colon yields the sound "core.kill1", the "?"
// before it sets confirm, and "cursed ring" remains.
Autopick::Matcher Autopick::parse_line(std::string line)
{
    Matcher rule;
    // The two-character prefixes must be tested before the single ones, or "%=" would be taken as
    // "%" with a stray "=" left in the pattern. The value 6 combines the bits 2 and 4.
    if (line.rfind("%=", 0) == 0 || line.rfind("=%", 0) == 0)
    {
        rule.op = 6;
        line.erase(0, 2);
    }
    else if (!line.empty())
    {
        rule.op = 1;
        switch (line.front())
        {
        case '!': rule.op = 8; break;
        case '%': rule.op = 2; break;
        case '+': rule.op = 16; break;
        case '=': rule.op = 4; break;
        // A rule with op 0 still ends the search when it fits, so "~" shields an item from broader
        // rules further down.
        case '~': rule.op = 0; break;
        default: break;
        }
        if (rule.op != 1)
            line.erase(0, 1);
    }

    // The "?" may stand at the end of the line or just before the colon. This one has to go before
    // the sound is split off, or it would become part of the sound id.
    rule.confirm = autopick_ends_with_question(line);
    if (rule.confirm)
        line.pop_back();

    if (const auto colon = line.find(':'); colon != std::string::npos)
    {
        auto id = line.substr(colon + 1);
        line.erase(colon);
        // An id without a dot is taken from core; one that already has a dot is kept as written.
        if (id.find('.') == std::string::npos)
            id = "core." + id;
        rule.sound = id;
    }

    if (autopick_ends_with_question(line))
    {
        rule.confirm = true;
        line.pop_back();
    }
    rule.pattern = line;
    return rule;
}

// Each modifier word present must hold, and one failure rejects the rule. If the words are spelled
// like their ids and separated by spaces, "cursed ring" first requires a known cursed item, then
// goes on with " ring " for the name and category tests.
bool Autopick::Matcher::matches(const eobject::Ref<Item>& item) const
{
    const auto separator = i18n::s.get("core.meta.word_separator");
    auto rest = separator + pattern + separator;
    bool modified = false;
    for (const auto& modifier : _modifier_matchers)
    {
        const auto needle =
            separator + i18n::s.get(std::string{"core.autopick.modifier."} + modifier.id) + separator;
        if (rest.find(needle) == std::string::npos)
            continue;
        if (!modifier.predicate(item))
            return false;
        // An empty needle (no separator, an empty word) replaces nothing.
        rest = strutil::replace(rest, needle, separator);
        modified = true;
    }
    // An unidentified item is not compared by name, so a rule does not give away what it is. It
    // can still fit through a modifier word and its category.
    if (item->identify_state != IdentifyState::unidentified)
    {
        if (rest.empty() || cnvitemname(static_cast<int>(item->id)).find(rest) != std::string::npos)
            return true;
    }
    // Category words count only after a modifier word: "potion" alone is compared with item names,
    // while "all potion" reaches the category table.
    return modified && _check_category(rest, item);
}

Autopick::Operation Autopick::get_operation(const eobject::Ref<Item>& item) const
{
    for (const auto& rule : _matchers)
    {
        if (rule.matches(item))
            return {rule.op, rule.confirm, rule.sound};
    }
    return {};
}

} // namespace quarn
