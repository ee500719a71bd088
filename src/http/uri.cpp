/*
 * Works through a URI reference from front to back: the parser cuts scheme, authority, path, query
 * and fragment off a shrinking string_view, in that order, and each step relies on the delimiters
 * the earlier ones consumed. Small character-class checks decide whether a piece is well formed,
 * and bracketed IP literals have checkers of their own, built up from octet to IPv4 to IPv6. The
 * first piece that fails ends the parse with a UriError, which reaches the caller as a
 * std::error_code through the category defined here.
 */
#include "http/uri.hpp"

#include <algorithm>

namespace spider::http
{

namespace
{

bool uri_is_alpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool uri_is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool uri_is_hex(char c)
{
    return uri_is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool uri_is_unreserved(char c)
{
    return uri_is_alpha(c) || uri_is_digit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool uri_is_sub_delim(char c)
{
    // The string_view leaves out the literal's closing zero, so a NUL character in the text does
    // not count as a delimiter.
    return std::string_view{"!$&'()*+,;="}.find(c) != std::string_view::npos;
}

// True when every character of `text` is unreserved, a sub-delimiter, one
// of `extra` or part of a well-formed percent-encoding.
bool uri_chars_ok(std::string_view text, std::string_view extra)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '%')
        {
            // Two characters must follow the '%': for "%4" 0 + 2 reaches the size 2 and fails, for
            // "%41" it stays below 3.
            if (i + 2 >= text.size())
                return false;
            if (!uri_is_hex(text[i + 1]) || !uri_is_hex(text[i + 2]))
                return false;
            i += 2;
            continue;
        }
        if (!uri_is_unreserved(c) && !uri_is_sub_delim(c) && extra.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

bool uri_scheme_ok(std::string_view text)
{
    if (text.empty() || !uri_is_alpha(text.front()))
        return false;
    for (const char c : text)
    {
        if (!uri_is_alpha(c) && !uri_is_digit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

bool uri_dec_octet_ok(std::string_view text)
{
    if (text.empty() || text.size() > 3)
        return false;
    for (const char c : text)
    {
        if (!uri_is_digit(c))
            return false;
    }
    // A lone "0" passes but "01" does not, since some address readers take a leading zero for
    // octal.
    if (text.size() > 1 && text.front() == '0')
        return false;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value <= 255;
}

bool uri_ipv4_ok(std::string_view text)
{
    for (int octet = 0; octet < 4; ++octet)
    {
        const auto dot = text.find('.');
        const auto piece = octet == 3 ? text : text.substr(0, dot);
        // Has to come before the prefix is removed: npos + 1 wraps to 0, so nothing would be cut
        // off and "1" would be read four times and accepted.
        if (octet < 3 && dot == std::string_view::npos)
            return false;
        if (!uri_dec_octet_ok(piece))
            return false;
        if (octet < 3)
            text.remove_prefix(dot + 1);
    }
    return true;
}

// Counts the 16-bit pieces of one side of an IPv6 address; an IPv4 address
// in last place counts two. False when a piece is malformed.
bool uri_ipv6_groups(std::string_view text, bool ipv4_may_end, int& count)
{
    count = 0;
    if (text.empty())
        return true;
    while (true)
    {
        const auto colon = text.find(':');
        const auto piece = text.substr(0, colon);
        const bool last = colon == std::string_view::npos;
        if (last && ipv4_may_end && piece.find('.') != std::string_view::npos)
        {
            if (!uri_ipv4_ok(piece))
                return false;
            count += 2;
            return true;
        }
        // An empty piece comes from a stray colon: a leading or trailing one, or a second "::" to
        // the right of the first.
        if (piece.empty() || piece.size() > 4)
            return false;
        for (const char c : piece)
        {
            if (!uri_is_hex(c))
                return false;
        }
        ++count;
        if (last)
            return true;
        text.remove_prefix(colon + 1);
    }
}

bool uri_ipv6_ok(std::string_view text)
{
    const auto gap = text.find("::");
    int left = 0;
    int right = 0;
    if (gap == std::string_view::npos)
        return uri_ipv6_groups(text, true, left) && left == 8;
    if (!uri_ipv6_groups(text.substr(0, gap), false, left))
        return false;
    if (!uri_ipv6_groups(text.substr(gap + 2), true, right))
        return false;
    // The gap must stand for at least one group, so seven written ones are the most that fit
    // beside it.
    return left + right <= 7;
}

bool uri_ipvfuture_ok(std::string_view text)
{
    if (text.size() < 4 || (text[0] != 'v' && text[0] != 'V'))
        return false;
    const auto dot = text.find('.');
    if (dot == std::string_view::npos || dot < 2 || dot + 1 == text.size())
        return false;
    for (std::size_t i = 1; i < dot; ++i)
    {
        if (!uri_is_hex(text[i]))
            return false;
    }
    for (const char c : text.substr(dot + 1))
    {
        if (!uri_is_unreserved(c) && !uri_is_sub_delim(c) && c != ':')
            return false;
    }
    return true;
}

class UriErrorCategory : public std::error_category
{
public:
    const char* name() const noexcept override
    {
        return "uri";
    }

    std::string message(int value) const override
    {
        switch (static_cast<UriError>(value))
        {
        case UriError::invalid_scheme: return "invalid scheme";
        case UriError::invalid_userinfo: return "invalid user information";
        case UriError::invalid_host: return "invalid host";
        case UriError::invalid_port: return "invalid port";
        case UriError::invalid_path: return "invalid path";
        case UriError::invalid_query: return "invalid query";
        case UriError::invalid_fragment: return "invalid fragment";
        }
        return "invalid URI";
    }
};

} // namespace



// std::error_code compares categories by address, so codes must refer to this one object. The
// function-local static is built once, even when several threads arrive together.
const std::error_category& uri_error_category()
{
    static const UriErrorCategory category;
    return category;
}

std::error_code make_error_code(UriError error)
{
    return {static_cast<int>(error), uri_error_category()};
}



Uri Uri::parse(std::string_view text, std::error_code& error)
{
    error.clear();
    Uri uri;
    // Hands back a fresh Uri instead of the half-filled one, so no piece of a refused text reaches
    // the caller.
    const auto fail = [&](UriError what) {
        error = make_error_code(what);
        return Uri{};
    };

    // Scheme: the text before the first ':' when no '/', '?' or '#' comes
    // earlier.
    const auto scheme_end = text.find_first_of(":/?#");
    // A colon at position 0 or after a '/', '?' or '#' ends no scheme: "a/b:c" is a path, while
    // "1a:b" enters here and fails on its first digit.
    if (scheme_end != std::string_view::npos && scheme_end > 0 && text[scheme_end] == ':')
    {
        const auto scheme = text.substr(0, scheme_end);
        if (!uri_scheme_ok(scheme))
            return fail(UriError::invalid_scheme);
        uri._scheme = std::string{scheme};
        text.remove_prefix(scheme_end + 1);
    }

    // Authority: after "//", up to the path, query or fragment.
    if (text.substr(0, 2) == "//")
    {
        text.remove_prefix(2);
        const auto authority_end = std::min(text.find_first_of("/?#"), text.size());
        auto authority = text.substr(0, authority_end);
        uri._authority = std::string{authority};
        text.remove_prefix(authority_end);

        // Splits at the first '@'; a second one ends up in the host or port, whose checks refuse
        // it.
        const auto at = authority.find('@');
        if (at != std::string_view::npos)
        {
            const auto userinfo = authority.substr(0, at);
            if (!uri_chars_ok(userinfo, ":"))
                return fail(UriError::invalid_userinfo);
            uri._userinfo = std::string{userinfo};
            authority.remove_prefix(at + 1);
        }

        std::string_view host;
        std::string_view rest;
        // Brackets are looked for first because the colons inside an IP literal would otherwise be
        // taken for the start of the port.
        if (!authority.empty() && authority.front() == '[')
        {
            const auto close = authority.find(']');
            if (close == std::string_view::npos)
                return fail(UriError::invalid_host);
            const auto literal = authority.substr(1, close - 1);
            if (!uri_ipv6_ok(literal) && !uri_ipvfuture_ok(literal))
                return fail(UriError::invalid_host);
            host = authority.substr(0, close + 1);
            rest = authority.substr(close + 1);
            if (!rest.empty() && rest.front() != ':')
                return fail(UriError::invalid_host);
        }
        else
        {
            const auto colon = std::min(authority.find(':'), authority.size());
            host = authority.substr(0, colon);
            rest = authority.substr(colon);
            if (!uri_chars_ok(host, ""))
                return fail(UriError::invalid_host);
        }
        uri._host = std::string{host};
        if (!rest.empty())
        {
            // On both branches a non-empty `rest` starts with ':'. A colon with nothing after it
            // gives a present but empty port.
            const auto port = rest.substr(1);
            for (const char c : port)
            {
                if (!uri_is_digit(c))
                    return fail(UriError::invalid_port);
            }
            uri._port = std::string{port};
        }
    }

    const auto path_end = std::min(text.find_first_of("?#"), text.size());
    const auto path = text.substr(0, path_end);
    text.remove_prefix(path_end);
    if (!uri_chars_ok(path, ":@/"))
        return fail(UriError::invalid_path);
    // Without a scheme or an authority, a colon in the first segment would
    // read as a scheme.
    if (!uri._scheme && !uri._authority && path.substr(0, path.find('/')).find(':') != std::string_view::npos)
        return fail(UriError::invalid_path);
    uri._path = std::string{path};

    // What is left is empty or starts with '?' or '#', where the path ended. The query runs to the
    // first '#', so a further '?' belongs to it: "?a?b" gives "a?b".
    if (!text.empty() && text.front() == '?')
    {
        const auto query_end = std::min(text.find('#'), text.size());
        const auto query = text.substr(1, query_end - 1);
        if (!uri_chars_ok(query, ":@/?"))
            return fail(UriError::invalid_query);
        uri._query = std::string{query};
        text.remove_prefix(query_end);
    }
    if (!text.empty() && text.front() == '#')
    {
        const auto fragment = text.substr(1);
        if (!uri_chars_ok(fragment, ":@/?"))
            return fail(UriError::invalid_fragment);
        uri._fragment = std::string{fragment};
    }
    return uri;
}



std::string_view host_for_resolving(std::string_view host)
{
    // The size test comes first because front() and back() need a non-empty view. The result
    // points into the caller's text, which must outlive it.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        return host.substr(1, host.size() - 2);
    return host;
}

} // namespace spider::http
