/*
 * Makes random personal names and two-word titles from two loaded tables. Each generator draws at
 * random, rejects unsuitable results and tries again, up to a fixed number of attempts, then falls
 * back to a word from its table. Load the tables first: with nothing loaded, random_name and
 * random_title_base return an empty string. random_title adds party wording on top of
 * random_title_base, which repeats try_title until an attempt reports that it finished.
 */
#include "text/random_title.hpp"

#include <algorithm>

#include <stdexcept>

#include "app/fileutil.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "app/strutil.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

// Both lists have one entry per line of the file, so a blank line leaves an empty entry in each.
// random_name draws from them independently, mixing parts of different lines.
std::vector<std::string> name_parts[2];
// The loader gives each row 15 fields: 14 word forms and the category.
std::vector<std::vector<std::string>> title_rows;

constexpr int word_columns = 14;
constexpr int category_column = 14;
// The tables are data: a table that can never give a result ends the
// search after this many attempts instead of looping for ever.
constexpr int attempt_limit = 10000;

// Gives a reference to a static empty string when the row is too short. The row index itself is
// not checked, so callers must keep it in range.
const std::string& cell(int column, int row)
{
    static const std::string empty;
    const auto& r = title_rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < r.size() ? r[static_cast<std::size_t>(column)] : empty;
}

bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// One attempt of the title search; empty when it has to start again.
std::string try_title(RandomTitleType type, bool& finished)
{
    // Callers must go by this flag: the returned string counts only when it is true.
    finished = false;
    const int rows = static_cast<int>(title_rows.size());
    const int r = rnd(rows);
    int c = rnd(word_columns);
    if (cell(c, r).empty())
        return "";
    const std::string category = cell(category_column, r);
    // For both weapon types a first word of this category is refused, and the attempt starts
    // again.
    if ((type == RandomTitleType::weapon || type == RandomTitleType::living_weapon) && category == "具")
        return "";
    std::string s = cell(c, r);

    if (jp)
    {
        if (c == 10 || c == 11)
        {
            if (rnd(5) == 0)
            {
                // The first word is already copied, so from here c only decides which columns the
                // second word comes from; 0 selects columns 0 and 1.
                c = 0;
                if (rnd(2) == 0)
                    s += "の";
            }
            else
            {
                // Of five equal outcomes, 0 and 2 insert a joiner, 1 ends with a one-word title,
                // and 3 and 4 join the words directly.
                const int p = rnd(5);
                if (p == 0)
                    s += "・オブ・";
                if (p == 1)
                {
                    finished = true;
                    return "ザ・" + s;
                }
                if (p == 2)
                    s += "・";
            }
        }
        else if (c == 0 || c == 1)
        {
            s += "の";
            // One time in ten the second word is taken from columns 10 and 11 instead.
            if (rnd(10) == 0)
                c = 10;
        }
    }
    else
    {
        if (c == 0 || c == 1)
        {
            // One in six gets " of"; one in six of the rest, 5 in 36 overall, becomes a complete
            // title with the article.
            if (rnd(6) == 0)
            {
                s += " of";
            }
            else if (rnd(6) == 0)
            {
                finished = true;
                return "the " + s;
            }
        }
        s = cnven(s + " ");
    }

    // The first word stays fixed while up to 100 draws look for a partner; after that the caller
    // starts over with a new first word.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const int r2 = rnd(rows);
        if (r2 == r)
            continue;
        // Two words of one category do not pair, except within "万能", whose words may join each
        // other.
        if (cell(category_column, r2) == category && category != "万能")
            continue;
        // A c of 0 to 9 leads to column 0 or 1, and 10 to 13 to column 10 or 11; c = 12 never
        // reads column 12 here.
        const int c2 = rnd(2) + (c >= 10 ? 10 : 0);
        if (cell(c2, r2).empty())
            continue;
        auto& second = title_rows[static_cast<std::size_t>(r2)];
        // Writes the converted word back into the table, so in English the rows seen through
        // random_title_rows change as titles are made.
        if (en)
            second[static_cast<std::size_t>(c2)] = cnven(second[static_cast<std::size_t>(c2)]);
        s += second[static_cast<std::size_t>(c2)];
        // Exactly 27 units still pass; a longer title discards the first word as well.
        if (strlen_u(s) > 27)
            return "";
        finished = true;
        return s;
    }
    return "";
}

// The first non-empty entry of a list; empty when there is none.
std::string random_title_first_usable(const std::vector<std::string>& list)
{
    for (const auto& entry : list)
        if (!entry.empty())
            return entry;
    return "";
}

bool random_title_has_word(int row, int first, int last)
{
    for (int c = first; c <= last; ++c)
        if (!cell(c, row).empty())
            return true;
    return false;
}

// Whether a title can ever be made: a first word in some row, and a second
// word in the columns the join reads (0 and 1 after a word of columns 0 to
// 9, 10 and 11 after one of 10 to 13) in another row of another category,
// or of any row when the first is of the category "万能".
bool random_title_table_can_join()
{
    // Mirrors the pairing rules of try_title but ignores the length limit and the weapon
    // exclusion, so a table that passes may still exhaust the attempts.
    const int rows = static_cast<int>(title_rows.size());
    for (int r = 0; r < rows; ++r)
    {
        const bool low = random_title_has_word(r, 0, 9);
        const bool high = random_title_has_word(r, 10, 13);
        if (!low && !high)
            continue;
        const std::string& category = cell(category_column, r);
        for (int r2 = 0; r2 < rows; ++r2)
        {
            if (r2 == r || (cell(category_column, r2) == category && category != "万能"))
                continue;
            if ((low && random_title_has_word(r2, 0, 1)) || (high && random_title_has_word(r2, 10, 11)))
                return true;
        }
    }
    return false;
}

// What a title search that found nothing gives: the first word of the
// table.
std::string random_title_fallback()
{
    for (int r = 0; r < static_cast<int>(title_rows.size()); ++r)
        for (int c = 0; c < word_columns; ++c)
            if (!cell(c, r).empty())
                return en ? cnven(cell(c, r)) : cell(c, r);
    return "";
}

} // namespace



void load_random_name_table(const lib::filesystem::path& path)
{
    std::vector<std::string> lines;
    for (const auto& line : fileutil::ByLineReader{path})
        lines.push_back(line);
    for (auto& list : name_parts)
    {
        list.clear();
        // Sizing both lists up front keeps entry i tied to line i + 1, which the error message
        // below relies on.
        list.resize(lines.size());
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i].empty())
            continue;
        try
        {
            auto [first, second] = strutil::split_on_string(lines[i], ",");
            name_parts[0][i] = std::move(first);
            name_parts[1][i] = std::move(second);
        }
        catch (const std::runtime_error& e)
        {
            throw std::runtime_error(
                path.string() + ": line " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    if (random_title_first_usable(name_parts[0]).empty())
        throw std::runtime_error(path.string() + ": the name table holds no name part");
}

void load_random_title_table(const lib::filesystem::path& path)
{
    title_rows.clear();
    for (const auto& line : fileutil::ByLineReader{path})
    {
        auto fields = strutil::split(line, ',');
        // Pads short rows with empty fields and cuts off those past the category, so column 14
        // exists in each row.
        fields.resize(category_column + 1);
        title_rows.push_back(std::move(fields));
    }
    if (!random_title_table_can_join())
    {
        // Emptied before throwing, so a caller that catches the error gets empty titles instead of
        // a search through an unusable table.
        title_rows.clear();
        throw std::runtime_error(path.string() + ": the word table has no two rows a title can join");
    }
}



std::string random_name()
{
    if (name_parts[0].empty())
        return "";
    for (int attempt = 0; attempt < attempt_limit; ++attempt)
    {
        std::string s = choice(name_parts[0]);
        if (s.empty())
            continue;
        if (jp && rnd(8) == 0)
            s += "ー";
        // Four names in five get a second part, which may itself be empty.
        if (rnd(5) != 0)
            s += choice(name_parts[1]);
        // Length is in bytes, and the tests below stack: under 4 is refused, 4 or 5 survives one
        // time in six (1/3 by 1/2), 6 or 7 one time in two, and 8 or more passes them all.
        const auto n = s.size();
        if (n < 4)
            continue;
        if (n < 6 && rnd(3) != 0)
            continue;
        if (n < 8 && rnd(2) != 0)
            continue;
        // Parts are glued blindly, so this drops Japanese names that begin with the long-vowel
        // mark or have it directly before "ッ".
        if (jp && (starts_with(s, "ー") || s.find("ーッ") != std::string::npos))
            continue;
        return cnven(s);
    }
    // The table loads but yields only names of the wrong length: the first
    // part stands for the name.
    log::warn("text") << "name.csv gave no usable name in " << attempt_limit
                      << " attempts; its first part stands in";
    return cnven(random_title_first_usable(name_parts[0]));
}

std::string random_title_base(RandomTitleType type)
{
    if (title_rows.empty())
        return "";
    for (int attempt = 0; attempt < attempt_limit; ++attempt)
    {
        bool finished = false;
        auto s = try_title(type, finished);
        if (finished)
            return s;
    }
    log::warn("text") << "ndata.csv gave no usable title in " << attempt_limit
                      << " attempts; its first word stands in";
    return random_title_fallback();
}

std::string random_title(RandomTitleType type)
{
    auto s = random_title_base(type);
    // Party words are added after the length check in try_title, so a party title can exceed 27
    // units.
    if (type != RandomTitleType::party)
        return s;
    if (jp)
    {
        // One Japanese party title in five keeps its bare form; in English a prefix or a suffix is
        // always added, with equal chance.
        if (rnd(5) != 0)
        {
            s += choice({"団", "チーム", "パーティー", "の集い", "の軍", "アーミー", "隊", "の一家", "軍", "の隊",
                         "の団"});
        }
    }
    else if (rnd(2) == 1)
    {
        s = std::string{choice({"The army of ", "The party of ", "The house of ", "Clan "})} + s;
    }
    else
    {
        s += choice({" Clan", " Party", " Band", " Gangs", " Gathering", " House", " Army"});
    }
    return s;
}

std::string cheer_up_message(int hours)
{
    return i18n::s.get_enum_optional("core.ui.cheer_up_message", hours).value_or("");
}

const std::vector<std::string>& random_name_parts(int list)
{
    // Any list number other than 0 gives the second parts.
    return name_parts[list == 0 ? 0 : 1];
}

std::vector<std::vector<std::string>>& random_title_rows()
{
    return title_rows;
}

} // namespace quarn
