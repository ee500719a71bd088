#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/either.hpp"

namespace quarn
{
namespace semver
{

/// A mod version: major.minor.patch. -1 in minor or patch marks a part that
/// was not written; only the partial parse used by requirements yields it.
struct Version
{
    int major{0};
    int minor{1};
    int patch{0};

    /// 0.1.0: the version of a manifest that names none.
    Version() = default;

    Version(int major_, int minor_, int patch_)
        : major{major_}
        , minor{minor_}
        , patch{patch_}
    {
    }

    /// A complete version x.y.z, or the error text.
    static either::either<std::string, Version> parse(const std::string& text);

    /// One, two or three parts; absent parts are -1.
    static either::either<std::string, Version> _parse_internal(
        const std::string& text);

    /// Parts that are -1 are left out together with their dot.
    std::string to_string() const;

    /// The value by which versions are compared.
    std::int64_t ordering_key() const
    {
        return std::int64_t{major} * 10000 + std::int64_t{minor} * 100 +
            std::int64_t{patch};
    }
};

inline bool operator==(const Version& a, const Version& b)
{
    return a.ordering_key() == b.ordering_key();
}
inline bool operator!=(const Version& a, const Version& b)
{
    return !(a == b);
}
inline bool operator<(const Version& a, const Version& b)
{
    return a.ordering_key() < b.ordering_key();
}
inline bool operator>(const Version& a, const Version& b)
{
    return b < a;
}
inline bool operator<=(const Version& a, const Version& b)
{
    return !(b < a);
}
inline bool operator>=(const Version& a, const Version& b)
{
    return !(a < b);
}



/// A list of terms such as ">= 1.0.0, < 2.0.0"; met when every term is met.
struct VersionRequirement
{
    struct OneVersionRequirement
    {
        enum class Operator
        {
            any,
            eq,
            ne,
            lt,
            le,
            gt,
            ge,
        };

        Operator op{Operator::any};
        Version version{};

        OneVersionRequirement() = default;
        OneVersionRequirement(Operator op_, Version version_)
            : op{op_}
            , version{version_}
        {
        }

        static either::either<std::string, OneVersionRequirement> parse(
            std::string text);

        std::string to_string() const;

        /// `candidate` is a complete version.
        bool is_satisfied(const Version& candidate) const;
    };

    using Operator = OneVersionRequirement::Operator;

    std::vector<OneVersionRequirement> requirements;

    VersionRequirement() = default;
    explicit VersionRequirement(std::vector<OneVersionRequirement> reqs)
        : requirements{std::move(reqs)}
    {
    }

    static either::either<std::string, VersionRequirement> parse(
        const std::string& text);

    std::string to_string() const;

    bool is_satisfied(const Version& candidate) const;
};

} // namespace semver
} // namespace quarn
