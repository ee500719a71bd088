// The short lines characters say at certain moments: from a user's talk
// file, from the user texts of a user-made character, or from their kind.

#include <fstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "app/strutil.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/character.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr CharaId user_made_kind = 343;
constexpr int opening_line_kind = 106;
// A talk file is a short text; a longer one is not read as one.
constexpr std::uintmax_t talk_file_size_limit = 1024 * 1024;

// Gives the marker that opens a kind's block in a talk text; `custom_talk_pick` adds a comma and
// the language tag to it.
const char* talk_tag_of(int kind)
{
    switch (kind)
    {
    case 100: return "%txtCalm";
    case 101: return "%txtAggro";
    case 102: return "%txtDead";
    case 103: return "%txtKilled";
    case 104: return "%txtWelcome";
    case 106: return "%txtDialog";
    default: return "";
    }
}

/// A talk name from a save may only name a plain file inside talk/.
bool talk_name_is_safe(const std::string& name)
{
    // Separators and colons would let the name lead to another folder or drive. Two dots are
    // refused anywhere, so even "a..b" does not pass.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\:") != std::string::npos ||
        name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
    {
        return false;
    }
    return true;
}

/// The lines of the character's talk file; nothing when the name is unsafe
/// or the file is missing or unreadable.
std::optional<std::vector<std::string>> read_talk_file(const Character& chara)
{
    if (!talk_name_is_safe(chara.talk))
    {
        log::warn("chara") << "The talk file name \"" << chara.talk
                           << "\" is not a plain file name in talk/; the character says nothing.";
        return std::nullopt;
    }
    const auto path = filesystem::dirs::user() / "talk" / lib::filesystem::from_u8string(chara.talk);
    // The error-code overloads report trouble without throwing. A missing file ends quietly, while
    // one over 1 MiB or of unreadable size is logged.
    boost::system::error_code error;
    if (!boost::filesystem::is_regular_file(path, error))
    {
        return std::nullopt;
    }
    const auto size = boost::filesystem::file_size(path, error);
    if (error || size > talk_file_size_limit)
    {
        log::warn("chara") << "The talk file " << lib::filesystem::to_u8string(path) << " is too large or unreadable.";
        return std::nullopt;
    }
    std::ifstream in{lib::filesystem::to_u8string(path), std::ios::binary};
    if (!in)
    {
        log::warn("chara") << "The talk file " << lib::filesystem::to_u8string(path) << " cannot be opened.";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
    {
        // Binary mode keeps the carriage return of Windows line ends, so it is cut off here and
        // does not end up in the spoken line.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace



std::optional<std::string> custom_talk_pick(
    const std::vector<std::string>& lines,
    int kind,
    const std::string& language_tag)
{
    // For kind 100 and language tag "EN" this is "%txtCalm,EN"; the block starts after the first
    // line that contains it.
    const std::string full_tag = std::string{talk_tag_of(kind)} + "," + language_tag;
    std::size_t start = 0;
    while (start < lines.size() && lines[start].find(full_tag) == std::string::npos)
    {
        ++start;
    }
    if (start == lines.size())
    {
        return std::nullopt;
    }
    std::size_t end = start + 1;
    // A percent sign anywhere in a line ends the block, so a spoken line cannot contain one.
    while (end < lines.size() && lines[end].find('%') == std::string::npos)
    {
        ++end;
    }
    // A block needs at least one line and a later line with a percent sign to close it. One that
    // runs to the end of the text counts as unusable.
    if (end == lines.size() || end == start + 1)
    {
        return std::nullopt;
    }
    const int count = static_cast<int>(end - start - 1);
    return lines[start + 1 + static_cast<std::size_t>(rnd(count))];
}

// Takes the lines from the talk file if the flag is set, else from the user text for a user-made
// character. Other characters leave the choice to `chara_db_get_talk`. The flag has priority: when
// the file cannot be read, there is no fallback to the other sources.
bool chara_custom_talk(Character& chara, int kind)
{
    std::vector<std::string> lines;
    std::string source;
    if (chara.flag(CharaFlag::has_custom_talk))
    {
        auto read = read_talk_file(chara);
        if (!read)
        {
            return false;
        }
        lines = std::move(*read);
        source = "talk file " + chara.talk;
    }
    else if (chara.legacy_id == user_made_kind)
    {
        const auto id = static_cast<std::size_t>(std::max(chara.custom_talk_id, 0));
        // Growing the list makes the index valid; an id without a text then gives no lines, so the
        // pick below fails and is logged.
        if (usertxt.size() < id + 1)
        {
            usertxt.resize(id + 1);
        }
        lines = strutil::split_lines(usertxt[id]);
        source = "user text " + std::to_string(id);
    }
    else
    {
        // Kinds from the database have no opening line here. For the other moments true means only
        // that the talk was requested, not that something was said.
        if (kind == opening_line_kind || chara.can_talk == 0)
        {
            return false;
        }
        chara_db_get_talk(chara.legacy_id, kind);
        return true;
    }

    const auto line = custom_talk_pick(lines, kind, i18n::s.get("core.meta.tag"));
    if (!line)
    {
        log::warn("chara") << "The " << source << " has no usable block for the talk kind " << kind
                           << "; the character says nothing.";
        return false;
    }
    // An empty line picked from the block still counts as a success, but prints nothing and leaves
    // `buff` as it was.
    if (!line->empty())
    {
        if (kind == opening_line_kind)
        {
            buff(0) = *line;
        }
        else
        {
            conditions_detail::say(*line, ColorIndex::cyan);
        }
    }
    return true;
}

} // namespace quarn
