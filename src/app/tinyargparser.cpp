/*
 * Matches command-line arguments against a list of registered options and formats the help text
 * from the same list. The constructor and add append options; parse tries them in that order on
 * each argument, and Option::match decides and cuts out the value. Parsing changes nothing in the
 * parser, and a request for help is just another key in the result, which the caller has to look
 * for.
 */
#include "app/tinyargparser.hpp"

#include <algorithm>

namespace tinyargparser
{

std::pair<bool, std::string> ArgParser::Option::match(
    const std::string& argument) const
{
    // Two characters can only be the bare short form. With that settled here, substr(3) below has
    // at least three characters to work on, and "-p=" gives an empty value.
    if (argument.size() == 2)
    {
        return {argument[0] == '-' && argument[1] == short_name, ""};
    }
    if (argument.size() < 3 || argument[0] != '-')
    {
        return {false, ""};
    }
    if (argument[1] == short_name)
    {
        // "-p=foo": whatever stands in the third place is skipped.
        return {true, argument.substr(3)};
    }
    if (argument[1] != '-')
    {
        return {false, ""};
    }
    const auto rest = argument.substr(2);
    // When rest is shorter than the name, compare takes what is there and reports a difference, so
    // no length test is needed first.
    if (rest.compare(0, long_name.size(), long_name) != 0)
    {
        return {false, ""};
    }
    if (rest.size() == long_name.size())
    {
        return {true, ""};
    }
    // "--profile=foo": the character after the name is skipped.
    return {true, rest.substr(long_name.size() + 1)};
}

std::pair<std::string, std::string> ArgParser::Option::help() const
{
    return {std::string{"-"} + short_name + ", --" + long_name, help_text};
}



ArgParser::ArgParser(std::string program_name)
    : _program_name(std::move(program_name))
{
    add('h', "help", "Show help.");
}

ArgParser& ArgParser::add(char short_name, std::string long_name, std::string help)
{
    _options.push_back(Option{short_name, std::move(long_name), "", std::move(help)});
    return *this;
}

ArgParser::Result ArgParser::parse(int argc, const char* const* argv) const
{
    std::vector<std::string> arguments;
    // A negative argc is raised to 0, since the cast would otherwise turn it into a huge
    // reservation.
    arguments.reserve(static_cast<std::size_t>(std::max(argc, 0)));
    for (int i = 0; i < argc; ++i)
    {
        // Building a std::string from a null pointer is undefined, so a null entry becomes an
        // empty argument, which matches no option.
        arguments.emplace_back(argv[i] ? argv[i] : "");
    }
    return parse(arguments);
}

ArgParser::Result ArgParser::parse(const std::vector<std::string>& arguments) const
{
    Result result;
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        for (const auto& option : _options)
        {
            auto [matched, value] = option.match(arguments[i]);
            if (matched)
            {
                // A repeated option keeps its last value, and the break gives the argument to the
                // first registered option that matches.
                result[option.long_name] = std::move(value);
                break;
            }
        }
    }
    return result;
}

std::string ArgParser::help() const
{
    return _program_name + " [OPTIONS]\n\nOPTIONS:\n" + _get_option_help();
}

std::string ArgParser::_get_option_help() const
{
    std::vector<std::pair<std::string, std::string>> lines;
    lines.reserve(_options.size());
    for (const auto& option : _options)
    {
        lines.push_back(option.help());
    }
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return a.first < b.first;
    });

    std::size_t width = 0;
    for (const auto& line : lines)
    {
        width = std::max(width, line.first.size());
    }

    std::string text;
    for (const auto& [column, help_text] : lines)
    {
        text += "    ";
        text += column;
        // width is the longest column, so the subtraction cannot go below zero: beside "-p,
        // --profile" (13), "-h, --help" (10) gets three spaces.
        text.append(width - column.size(), ' ');
        text += "    ";
        text += help_text;
        text += '\n';
    }
    return text;
}

} // namespace tinyargparser
