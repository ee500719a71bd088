#pragma once

// The game's asynchronous HTTP/1.1 client, plain and over TLS.
//
// A caller fills in a `Request` and calls `send` with two callbacks; it goes
// on at once. One worker thread, owned by the client, resolves the host,
// connects, checks the server's certificate chain and host name (https),
// writes the request, reads the whole response, closes the connection and
// follows redirects, then calls exactly one callback: `on_success` with the
// final response (4xx and 5xx included: the caller judges the status) or
// `on_error` with the failure. Every exchange ends by its deadline
// (`Request::timeout`, over all hops). Connections are never reused.
//
// Callbacks run on the worker thread, except a first hop's failure found
// before anything is sent (an unusable URL), which runs inside `send`. A
// callback must hand its outcome over (an atomic flag, a guarded queue), not
// touch game state, not block and not throw.
//
// Usage:
//     spider::http::init();   // once, at start-up
//     spider::http::Request request{spider::http::Verb::get, "https://example.com/feed", {}};
//     request.send(
//         [](spider::http::Response response) { /* on the worker */ },
//         [](spider::http::Error error) { /* error.what() */ });
//     spider::http::finalize();   // at exit: exchanges in flight are dropped

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace spider::http
{

enum class Verb : std::int32_t
{
    get = 0,
    head = 1,
    post = 2,
    put = 3,
    delete_ = 4,
    options = 5,
    patch = 6,
    connect = 7,
    trace = 8,
};

using Headers = std::unordered_map<std::string, std::string>;



struct Response
{
    // As received, named or not.
    std::int32_t status = 0;
    // One entry per field name as the server spelt it; a repeated name
    // keeps its last value.
    Headers headers;
    std::string body;
};



class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};



struct Request
{
    using SuccessCallback = std::function<void(Response)>;
    using ErrorCallback = std::function<void(Error)>;

    Request(Verb method, const std::string& url, const Headers& headers)
        : method(method)
        , url(url)
        , headers(headers)
    {
    }

    Request(Verb method, const std::string& url, const Headers& headers, std::string body)
        : method(method)
        , url(url)
        , headers(headers)
        , body(std::move(body))
    {
    }

    Verb method;
    std::string url;
    // Names are sent as spelt here; each replaces a field of the same name
    // (compared without regard to case), "Host" and "User-Agent" included.
    Headers headers;
    std::string body;
    // Counts as 0 below 0 and as 120 above 120.
    std::int32_t max_redirects = 20;
    // The whole exchange, every hop included; counts as 1 ms below 1 ms.
    std::chrono::milliseconds timeout{30'000};

    // Both callbacks must be set. Throws std::invalid_argument for a method
    // outside the enumeration ("unknown method") and for a TRACE with a body
    // ("invalid request body").
    void send(SuccessCallback on_success, ErrorCallback on_error) const;
};



// Creates the I/O context and starts the worker; the TLS context follows
// with the first request. Once before the first request; a second call
// while running does nothing.
void init();

// Stops the worker and joins it. Exchanges in flight get neither callback;
// they are dropped here. Must not be called from a callback.
void finalize();

} // namespace spider::http
