#include "game/autopick/autopick.hpp"

#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/fileutil.hpp"
#include "app/log.hpp"

namespace quarn
{

namespace
{

bool autopick_ends_with_question(const std::string& text)
{
    return !text.empty() && text.back() == '?';
}

} // namespace

Autopick& Autopick::instance()
{
    static Autopick the_rules;
    return the_rules;
}

void Autopick::load(const std::string& playerid)
{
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
            return;
        }
    }
}

bool Autopick::_try_load(const lib::filesystem::path& path)
{
    boost::system::error_code error;
    if (!boost::filesystem::exists(path, error))
        return false;
    // Read into a list of its own first, so that a file failing half-way
    // adds nothing.
    std::vector<Matcher> read;
    fileutil::ByLineReader reader{path};
    for (const auto& line : reader)
    {
        if (line.empty() || line.front() == '#')
            continue;
        read.push_back(parse_line(line));
    }
    if (reader.bad())
        throw std::runtime_error("Could not read file " + path.string());
    _matchers.insert(_matchers.end(), read.begin(), read.end());
    return true;
}

Autopick::Matcher Autopick::parse_line(std::string line)
{
    Matcher rule;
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
        case '~': rule.op = 0; break;
        default: break;
        }
        if (rule.op != 1)
            line.erase(0, 1);
    }

    rule.confirm = autopick_ends_with_question(line);
    if (rule.confirm)
        line.pop_back();

    if (const auto colon = line.find(':'); colon != std::string::npos)
    {
        auto id = line.substr(colon + 1);
        line.erase(colon);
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

bool Autopick::Matcher::matches(const eobject::Ref<Item>& item) const
{
    // Empty step: the pattern test on the item's modifiers, category and
    // name lands with the item matching; until then no rule fits.
    (void)item;
    return false;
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
