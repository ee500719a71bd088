/*
 * Parses version and requirement texts and tests versions against requirements. A version text is
 * split into digit runs, turned into numbers and range-checked; the strict parse then demands all
 * three parts, while a requirement term keeps a missing part as -1, which matches any value there.
 * A requirement is split at commas into terms, each parsed on its own, and the first bad term ends
 * the parse with its error. Errors travel as the left side of the result, values as the right.
 */
#include "lua_env/semver.hpp"

#include <limits>
#include <optional>

namespace quarn
{
namespace semver
{

namespace
{

using VersionResult = either::either<std::string, Version>;
using TermResult =
    either::either<std::string, VersionRequirement::OneVersionRequirement>;
using RequirementResult = either::either<std::string, VersionRequirement>;

bool is_digit(char c)
{
    return '0' <= c && c <= '9';
}

// Splits "1", "1.2" or "1.2.3" into its digit runs; nothing else is accepted
// (no blanks, signs, letters, empty runs or a fourth part).
std::optional<std::vector<std::string>> split_digit_runs(
    const std::string& text)
{
    std::vector<std::string> runs;
    std::string current;
    for (const char c : text)
    {
        if (is_digit(c))
        {
            current += c;
        }
        else if (c == '.')
        {
            // Refuses an empty run before a dot, as in ".1" or "1..2"; the same test after the
            // loop catches "1." and an empty text.
            if (current.empty())
                return std::nullopt;
            runs.push_back(current);
            current.clear();
        }
        else
        {
            return std::nullopt;
        }
    }
    if (current.empty())
        return std::nullopt;
    runs.push_back(current);
    if (runs.size() > 3)
        return std::nullopt;
    return runs;
}

// Base-10 value of a digit run, or nothing when it does not fit in int.
std::optional<int> to_int(const std::string& run)
{
    std::int64_t value = 0;
    for (const char c : run)
    {
        value = value * 10 + (c - '0');
        // Checked after each digit, so the value is at most the int maximum before it is
        // multiplied again and cannot overflow 64 bits, however long the run.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return static_cast<int>(value);
}

// Compares only as far as the reference was written: 1.2.9 against 1.2 gives 0, against 1.3 gives
// -1. The ordering key would not do here, since 1.2 with a patch of -1 has the key 10199, the same
// as 1.1.99.
int compare_parts(const Version& candidate, const Version& reference)
{
    const auto cmp = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    if (const auto c = cmp(candidate.major, reference.major); c != 0)
        return c;
    if (reference.minor == -1)
        return 0;
    if (const auto c = cmp(candidate.minor, reference.minor); c != 0)
        return c;
    if (reference.patch == -1)
        return 0;
    return cmp(candidate.patch, reference.patch);
}

} // namespace



VersionResult Version::_parse_internal(const std::string& text)
{
    const auto runs = split_digit_runs(text);
    if (!runs)
        return VersionResult::left_of("Invalid format: " + text);

    int parts[3] = {-1, -1, -1};
    for (size_t i = 0; i < runs->size(); ++i)
    {
        const auto value = to_int((*runs)[i]);
        if (!value)
            return VersionResult::left_of("Too large number: " + text);
        parts[i] = *value;
    }

    // Needs all three parts written: "0.0" leaves the patch at -1 and passes.
    if (parts[0] == 0 && parts[1] == 0 && parts[2] == 0)
        return VersionResult::left_of("Version '0.0.0' is invalid.");
    for (const int part : parts)
    {
        // The ordering key leaves minor and patch two decimal digits each; 1.100.0 would get the
        // key 20000, the same as 2.0.0. An absent part, -1, passes.
        if (part > 99)
            return VersionResult::left_of(
                "Each number must be less than 100: " + text);
    }
    return VersionResult::right_of(Version{parts[0], parts[1], parts[2]});
}



VersionResult Version::parse(const std::string& text)
{
    auto result = _parse_internal(text);
    if (result.is_left())
        return result;
    const auto& version = result.right();
    if (version.minor == -1 || version.patch == -1)
        return VersionResult::left_of(
            "Minor and patch version must be specified: " + text);
    return result;
}



std::string Version::to_string() const
{
    std::string text = std::to_string(major);
    if (minor != -1)
        text += "." + std::to_string(minor);
    if (patch != -1)
        text += "." + std::to_string(patch);
    return text;
}



TermResult VersionRequirement::OneVersionRequirement::parse(std::string text)
{
    std::erase(text, ' ');
    if (text.empty() || text == "*")
        return TermResult::right_of(OneVersionRequirement{});

    // Tried from top to bottom, so a longer operator has to stand before its own prefix: with "<"
    // ahead of "<=", the text "<=1.0" would leave "=1.0", which is no version.
    static const std::pair<const char*, Operator> operators[] = {
        {"!=", Operator::ne},
        {"==", Operator::eq},
        {"=", Operator::eq},
        {"<=", Operator::le},
        {"<", Operator::lt},
        {">=", Operator::ge},
        {">", Operator::gt},
    };

    // Holds when no operator is found: a bare "1.2" means "= 1.2".
    Operator op = Operator::eq;
    for (const auto& [prefix, candidate] : operators)
    {
        const std::string p{prefix};
        if (text.compare(0, p.size(), p) == 0)
        {
            op = candidate;
            text.erase(0, p.size());
            break;
        }
    }

    auto version = Version::_parse_internal(text);
    if (version.is_left())
        return TermResult::left_of(version.left());
    return TermResult::right_of(OneVersionRequirement{op, version.right()});
}



std::string VersionRequirement::OneVersionRequirement::to_string() const
{
    const char* prefix = "";
    switch (op)
    {
    case Operator::any: return "*";
    case Operator::eq: prefix = "= "; break;
    case Operator::ne: prefix = "!= "; break;
    case Operator::lt: prefix = "< "; break;
    case Operator::le: prefix = "<= "; break;
    case Operator::gt: prefix = "> "; break;
    case Operator::ge: prefix = ">= "; break;
    }
    return prefix + version.to_string();
}



bool VersionRequirement::OneVersionRequirement::is_satisfied(
    const Version& candidate) const
{
    if (op == Operator::any)
        return true;
    // With a partial reference the operators act on the whole range: 1.2.9 gives 0 against 1.2, so
    // it meets "<= 1.2" but not "> 1.2".
    const int c = compare_parts(candidate, version);
    switch (op)
    {
    case Operator::any: return true;
    case Operator::eq: return c == 0;
    case Operator::ne: return c != 0;
    case Operator::lt: return c < 0;
    case Operator::le: return c <= 0;
    case Operator::gt: return c > 0;
    case Operator::ge: return c >= 0;
    }
    return false;
}



RequirementResult VersionRequirement::parse(const std::string& text)
{
    std::vector<OneVersionRequirement> terms;
    std::string::size_type start = 0;
    while (true)
    {
        const auto comma = text.find(',', start);
        const auto piece = text.substr(
            start, comma == std::string::npos ? std::string::npos
                                              : comma - start);
        auto term = OneVersionRequirement::parse(piece);
        if (term.is_left())
            return RequirementResult::left_of(term.left());
        terms.push_back(term.right());
        if (comma == std::string::npos)
            break;
        // For ">= 1.0.0, < 2.0.0" the comma is at 8 and the next piece starts at 9. After a
        // trailing comma the piece is empty, which parses as a term that accepts any version.
        start = comma + 1;
    }
    return RequirementResult::right_of(VersionRequirement{std::move(terms)});
}



std::string VersionRequirement::to_string() const
{
    std::string text;
    for (size_t i = 0; i < requirements.size(); ++i)
    {
        if (i != 0)
            text += ", ";
        text += requirements[i].to_string();
    }
    return text;
}



bool VersionRequirement::is_satisfied(const Version& candidate) const
{
    // An empty list, as a default-made requirement has, is met by every version.
    for (const auto& term : requirements)
    {
        if (!term.is_satisfied(candidate))
            return false;
    }
    return true;
}

} // namespace semver
} // namespace quarn
