/*
 * Builds display strings from numbers, item ids and character slots, mostly without touching game
 * state. The language flags `jp` and `en` choose between code paths, while most wording is looked
 * up in i18n::s. The two character name functions share one rule for the English article, and one
 * of them first tests visibility through text_facts. The fitting functions count display columns,
 * not bytes, and step over whole UTF-8 sequences. Splitting a line depends on the shared `strsize`
 * that getstr leaves behind.
 */
#include "text/text_convert.hpp"

#include <cctype>
#include <cstdlib>

#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "media/utf8.hpp"
#include "text/text_facts.hpp"

namespace quarn
{

namespace
{

// The first byte of `text` at `pos` upper-cased when it is an ASCII letter.
void upper_at(std::string& text, std::size_t pos)
{
    // std::toupper is undefined for negative values, which a plain char can hold for bytes of 0x80
    // and above.
    const auto c = static_cast<unsigned char>(text[pos]);
    // Bytes of a multi-byte character stay untouched, since changing one would corrupt the
    // sequence.
    if (c < 0x80)
    {
        text[pos] = static_cast<char>(std::toupper(c));
    }
}

} // namespace



std::string zentohan(const std::string& text)
{
    return text;
}

std::string cnvrank(int n)
{
    if (jp)
    {
        return std::to_string(n);
    }
    const int last = n % 10;
    const char* suffix = "th";
    if (last == 1 && n != 11)
    {
        suffix = "st";
    }
    else if (last == 2 && n != 12)
    {
        suffix = "nd";
    }
    else if (last == 3 && n != 13)
    {
        suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

std::string cnvarticle(const std::string& text)
{
    return i18n::s.get("core.ui.article", text);
}

std::string cnvitemname(int id)
{
    if (jp)
    {
        return ioriginalnameref(id);
    }
    // A non-empty second name goes in front: "scroll" with the name "light" gives "scroll of
    // light".
    if (!ioriginalnameref2(id).empty())
    {
        return ioriginalnameref2(id) + " of " + ioriginalnameref(id);
    }
    return ioriginalnameref(id);
}

std::string cnven(const std::string& text)
{
    if (jp || text.empty())
    {
        return text;
    }
    std::string result = text;
    if (result[0] == '*')
    {
        // A text of just "*" has no letter after the star to raise.
        if (result.size() > 1)
        {
            upper_at(result, 1);
        }
    }
    else
    {
        upper_at(result, 0);
    }
    return result;
}

std::string cnvfix(int n)
{
    return n >= 0 ? "+" + std::to_string(n) : std::to_string(n);
}

std::string cnvdate(int hours, bool with_hour)
{
    int h = hours;
    const int hour = h % 24;
    int day = h / 24 % 30;
    // Day 0 is the 30th of the month before, so 720 hours (30 days) are borrowed. 17280 hours are
    // 720 days: the day becomes 30, h drops to 16560, the month is 23 % 12 = 11 and the year 1.
    if (day == 0)
    {
        day = 30;
        h -= 720;
    }
    int month = h / 720 % 12;
    // Month 0 is likewise the 12th month of the year before, and 8640 hours (12 months) are taken
    // off so that the year follows. 17304 hours give day 1, month 12, year 1.
    if (month == 0)
    {
        month = 12;
        h -= 8640;
    }
    const int year = h / 8640;
    auto text = i18n::s.get("core.ui.date", year, month, day);
    if (with_hour)
    {
        text += i18n::s.get("core.ui.date_hour", hour);
    }
    return text;
}

std::string cnvplaytime(int seconds)
{
    // 3725 seconds are passed on as 1, 2 and 5.
    return i18n::s.get(
        "core.ui.playtime", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string cnvweight(int weight)
{
    const int a = std::abs(weight);
    // The decimal is cut, not rounded: 1290 gives 1.2 before the unit.
    return std::to_string(a / 1000) + "." + std::to_string(a % 1000 / 100) +
        i18n::s.get("core.ui.unit_of_weight");
}

std::string fltname(int category)
{
    if (auto text = i18n::s.get_enum_optional("core.item.filter_name", category))
    {
        return *text;
    }
    return i18n::s.get("core.item.filter_name.default");
}

namespace
{

// A name as shown in sight: own names and bracketed titles stand alone,
// other English names take "the".
std::string text_convert_name_in_sight(const text_facts::NameFacts& facts)
{
    // The test for an empty name has to come before the looks at its first character.
    if (!en || facts.has_own_name || facts.name.empty() ||
        facts.name[0] == '<' || facts.name[0] == '"')
    {
        return facts.name;
    }
    return "the " + facts.name;
}

} // namespace

std::string name(int cc)
{
    if (cc == 0)
    {
        return i18n::s.get("core.chara.you");
    }
    const auto facts = text_facts::name_facts(cc);
    const auto viewer = text_facts::viewer_facts();
    // A wet character is named even when invisible; a blinded player gets "something" for every
    // slot but 0.
    if (!facts.in_fov || viewer.blindness != 0 ||
        (facts.is_invisible && !viewer.can_see_invisible &&
         facts.wetness == 0))
    {
        return i18n::s.get("core.chara.something");
    }
    return text_convert_name_in_sight(facts);
}

std::string known_name(int cc)
{
    if (cc == 0)
    {
        return i18n::s.get("core.chara.you");
    }
    return text_convert_name_in_sight(text_facts::name_facts(cc));
}

void lenfix(std::string& text, int width)
{
    // A text already at or over the width is not cut but still gets one space, which keeps it
    // apart from what follows.
    const int pad = std::max(width - strlen_u(text), 1);
    text.append(static_cast<std::size_t>(pad), ' ');
}

std::string fixtxt(const std::string& text, int width)
{
    const int current = strlen_u(text);
    if (current < width)
    {
        return text + std::string(static_cast<std::size_t>(width - current), ' ');
    }
    return cut_to_columns(text, width);
}

std::string cut_to_columns(const std::string& text, int width)
{
    std::size_t pos = 0;
    int columns = 0;
    while (pos < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[pos]);
        const int cw = snail::detail::utf8_columns(lead);
        // With width 5 and three two-column characters, two are kept and 4 columns used.
        if (columns + cw > width)
        {
            break;
        }
        columns += cw;
        // The minimum keeps the position inside the text when its last sequence is cut short.
        pos += std::min(snail::detail::utf8_sequence_length(lead), text.size() - pos);
    }
    return text.substr(0, pos);
}

void csvsort(
    quarn_vector1<std::string>& out,
    const std::string& text,
    char delim)
{
    int position = 0;
    std::string field;
    for (std::size_t i = 0; i < 40; ++i)
    {
        // Emptied before reading, so when the text runs out before 40 fields, the entry after the
        // last field is left empty.
        out(i) = "";
        getstr(field, text, position, delim);
        // Nothing consumed: the position is past the end of the text.
        if (strsize == 0)
        {
            break;
        }
        out(i) = field;
        position += strsize;
    }
}

} // namespace quarn
