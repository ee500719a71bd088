#pragma once

// A small command-line parser: options take their value in the same
// argument ("--profile=foo", "-p=foo"); unknown arguments are ignored and
// nothing is ever reported as an error.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tinyargparser
{

class ArgParser
{
public:
    // Long option name -> value (empty when the option came without one).
    using Result = std::unordered_map<std::string, std::string>;

    struct Option
    {
        char short_name;
        std::string long_name;
        // Placeholder of the value in the help column; empty for options
        // added with add().
        std::string value_placeholder;
        std::string help_text;

        // Whether argument names this option, and the value it carries.
        std::pair<bool, std::string> match(const std::string& argument) const;
        // The option column ("-p, --profile") and the help text.
        std::pair<std::string, std::string> help() const;
    };

    // Registers -h/--help ("Show help.") first.
    explicit ArgParser(std::string program_name);

    ArgParser& add(char short_name, std::string long_name, std::string help);

    Result parse(int argc, const char* const* argv) const;
    // arguments[0] is the program path and is never parsed.
    Result parse(const std::vector<std::string>& arguments) const;

    std::string help() const;

private:
    std::string _get_option_help() const;

    std::string _program_name;
    std::vector<Option> _options;
};

} // namespace tinyargparser
