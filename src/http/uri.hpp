#pragma once

// A URI parser after RFC 3986's generic syntax.
//
// `Uri::parse` takes a URI reference apart into scheme, authority (user
// information, host, port), path, query and fragment, checking every piece
// against the RFC's grammar. Each piece is kept as written: nothing is
// decoded, case-folded or normalised, and relative references are not
// resolved. A piece is absent when its delimiter is absent ("http://h" has
// no query; "http://h?" has an empty one). The path is always there, maybe
// empty. An IP literal keeps its brackets in `host()` ("[2001:db8::7]").
//
// Usage:
//     std::error_code error;
//     const auto uri = spider::http::Uri::parse("https://example.com:8443/a?b", error);
//     if (!error && uri.host()) connect_to(*uri.host(), uri.port().value_or("443"));

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace spider::http
{

// Which piece of a URI broke the grammar.
enum class UriError
{
    invalid_scheme = 1,
    invalid_userinfo,
    invalid_host,
    invalid_port,
    invalid_path,
    invalid_query,
    invalid_fragment,
};

const std::error_category& uri_error_category();
std::error_code make_error_code(UriError error);



class Uri
{
public:
    // Sets `error` and returns an empty Uri when `text` is not a URI reference.
    static Uri parse(std::string_view text, std::error_code& error);

    const std::optional<std::string>& scheme() const
    {
        return _scheme;
    }
    // User information, host and port as written between "//" and the path.
    const std::optional<std::string>& authority() const
    {
        return _authority;
    }
    const std::optional<std::string>& userinfo() const
    {
        return _userinfo;
    }
    const std::optional<std::string>& host() const
    {
        return _host;
    }
    const std::optional<std::string>& port() const
    {
        return _port;
    }
    const std::string& path() const
    {
        return _path;
    }
    const std::optional<std::string>& query() const
    {
        return _query;
    }
    const std::optional<std::string>& fragment() const
    {
        return _fragment;
    }

private:
    std::optional<std::string> _scheme;
    std::optional<std::string> _authority;
    std::optional<std::string> _userinfo;
    std::optional<std::string> _host;
    std::optional<std::string> _port;
    std::string _path;
    std::optional<std::string> _query;
    std::optional<std::string> _fragment;
};

// The host without the brackets of an IP literal, as a resolver takes it.
std::string_view host_for_resolving(std::string_view host);

} // namespace spider::http

template <>
struct std::is_error_code_enum<spider::http::UriError> : std::true_type
{
};
