#pragma once

// The HTTP tests' own server: HTTP/1.1 on 127.0.0.1, plain or over TLS, on a
// port the system picks, with certificates made at test time. Nothing here
// reaches another address.
//
//     quarn::testing::LoopbackServer server{[](const auto& seen) {
//         return quarn::testing::Reply{200, {}, "hello"};
//     }, quarn::testing::test_pki().localhost};
//     // server.url("/a") == "https://localhost:<port>/a"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarn::testing
{

// A certificate with its private key, both in PEM.
struct Identity
{
    std::string certificate_pem;
    std::string key_pem;
};

// Certificates made once per test program: `ca` is the one the client is
// told to trust; `other_ca` is trusted by nobody.
struct TestPki
{
    std::string ca_pem;
    std::string other_ca_pem;
    Identity localhost;            // "localhost", signed by `ca`
    Identity other_name;           // "other.example", signed by `ca`
    Identity expired;              // "localhost", signed by `ca`, out of date
    Identity untrusted;            // "localhost", signed by `other_ca`
};

const TestPki& test_pki();



// One request as the server saw it.
struct Seen
{
    std::string method;
    std::string target;
    // The server name the client sent in its TLS handshake; empty in plain.
    std::string sni;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string body;

    // The value of the first field of that name (any case), if any.
    std::optional<std::string> field(const std::string& name) const;
};

// What the server does after the response.
enum class Ending
{
    // TLS: the close notification, then the socket is closed.
    close_notify,
    // The socket is closed without a TLS close notification.
    abrupt,
    // Nothing is sent at all; the connection stays open until the client
    // closes it.
    silent,
};

struct Reply
{
    unsigned status = 200;
    // Sent as given: no Content-Length is added when one is listed here.
    std::vector<std::pair<std::string, std::string>> fields;
    std::string body;
    Ending ending = Ending::close_notify;
};

using Handler = std::function<Reply(const Seen&)>;



class LoopbackServer
{
public:
    // Plain HTTP.
    explicit LoopbackServer(Handler handler);
    // HTTPS with `identity`.
    LoopbackServer(Handler handler, const Identity& identity);
    ~LoopbackServer();

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t port() const;
    // "http[s]://localhost:<port>" followed by `path`.
    std::string url(const std::string& path = "") const;

    std::vector<Seen> seen() const;
    // Waits until `count` requests have been seen, or `limit` has passed.
    bool wait_for_seen(std::size_t count, std::chrono::milliseconds limit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// A port of 127.0.0.1 on which nothing listens.
std::uint16_t closed_loopback_port();

} // namespace quarn::testing
