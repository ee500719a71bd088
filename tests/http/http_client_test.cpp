/*
 * Tests the HTTP client end to end against loopback servers that live in the test process and keep
 * a record of the requests they saw. A test starts a server whose handler turns each request into
 * a reply, sends a request through the helpers, which block until a callback arrives, and then
 * checks both the outcome and the server's record. The client is shared by the whole program: an
 * environment starts it with the test authority trusted and stops it at the end. The one test that
 * stops it midway must start it again.
 */
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "http/http.hpp"
#include "http/http_testing.hpp"
#include "http/loopback_rig.hpp"

namespace
{

using namespace std::chrono_literals;
using quarn::testing::Ending;
using quarn::testing::LoopbackServer;
using quarn::testing::Reply;
using quarn::testing::Seen;
using quarn::testing::test_pki;
using spider::http::Request;
using spider::http::Response;
using spider::http::Verb;

// The client runs for the whole program, trusting the rig's CA.
class HttpClientEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Registered before the client starts, so that handshakes with the rig's localhost
        // certificate can succeed.
        spider::http::testing::trust_certificate_authority(test_pki().ca_pem);
        spider::http::init();
    }
    void TearDown() override
    {
        spider::http::finalize();
    }
};

// The initializer registers the environment before main() runs the tests, and the variable exists
// only to make that call possible at namespace scope. GoogleTest takes ownership of the
// environment and deletes it.
[[maybe_unused]] const auto* const http_client_environment =
    ::testing::AddGlobalTestEnvironment(new HttpClientEnvironment);

// What came of one exchange. A callback sets either the response or the error; both stay empty if
// none came in time. on_calling_thread tells whether the callback ran on the thread that called
// send().
struct HttpOutcome
{
    std::optional<Response> response;
    std::optional<std::string> error;
    bool on_calling_thread = false;
};

// Sends `request` and waits for its one callback.
HttpOutcome http_exchange(const Request& request, std::chrono::seconds limit = 20s)
{
    // Shared with both callbacks, since one may still run after this function has stopped waiting,
    // when a local promise would be gone. Sharing also keeps the lambdas copyable. A second
    // callback would make set_value() throw.
    auto promise = std::make_shared<std::promise<HttpOutcome>>();
    auto future = promise->get_future();
    const auto caller = std::this_thread::get_id();
    request.send(
        [promise, caller](Response response) {
            HttpOutcome outcome;
            outcome.response = std::move(response);
            outcome.on_calling_thread = std::this_thread::get_id() == caller;
            promise->set_value(std::move(outcome));
        },
        [promise, caller](spider::http::Error error) {
            HttpOutcome outcome;
            outcome.error = error.what();
            outcome.on_calling_thread = std::this_thread::get_id() == caller;
            promise->set_value(std::move(outcome));
        });
    // If send() has already failed on this thread, the future is ready and the wait ends at once.
    // Otherwise a lost callback becomes a test failure after `limit` instead of a hang.
    if (future.wait_for(limit) != std::future_status::ready)
    {
        ADD_FAILURE() << "no callback for " << request.url;
        return {};
    }
    return future.get();
}

HttpOutcome http_get(const std::string& url)
{
    return http_exchange(Request{Verb::get, url, {}});
}

Reply http_body_reply(const std::string& body)
{
    return Reply{200, {}, body};
}

// Serves TLS with the certificate for localhost, the host name in the server's URLs. The server is
// built directly in the caller's variable, so it need not be movable.
LoopbackServer http_tls_server(quarn::testing::Handler handler)
{
    return LoopbackServer{std::move(handler), test_pki().localhost};
}



TEST(HttpClient, HttpsWithoutPathSendsRootWithServerNameHostAndAgent)
{
    LoopbackServer server{[](const Seen&) { return http_body_reply("hello"); }, test_pki().localhost};
    // The URL ends after the port, so the client itself has to supply the "/" that the server
    // sees.
    const auto outcome = http_get(server.url());
    ASSERT_TRUE(outcome.response) << outcome.error.value_or("");
    EXPECT_EQ(outcome.response->status, 200);
    EXPECT_EQ(outcome.response->body, "hello");
    // A finished exchange reports from another thread, unlike a URL that fails inside send().
    EXPECT_FALSE(outcome.on_calling_thread);
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/");
    EXPECT_EQ(seen[0].sni, "localhost");
    EXPECT_EQ(seen[0].field("Host"), "localhost");
    EXPECT_EQ(seen[0].field("User-Agent"), "spider");
}

TEST(HttpClient, PlainTargetKeepsPathQueryAndFragmentAndHostHasNoPort)
{
    LoopbackServer server{[](const Seen&) { return http_body_reply(""); }};
    ASSERT_TRUE(http_get(server.url("/a?b=1#c")).response);
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    // The fragment is sent along with the path and query exactly as given.
    EXPECT_EQ(seen[0].target, "/a?b=1#c");
    EXPECT_EQ(seen[0].field("Host"), "localhost");
    // The server name belongs to the TLS handshake, so a plain connection has none.
    EXPECT_EQ(seen[0].sni, "");

    // Only "https" itself means TLS.
    const auto capital = "HTTPS://localhost:" + std::to_string(server.port()) + "/caps";
    // This server speaks no TLS, so getting a reply at all shows that no handshake was tried.
    ASSERT_TRUE(http_get(capital).response);
    EXPECT_EQ(server.seen().at(1).target, "/caps");
}

TEST(HttpClient, FieldsAndContentLengthFollowMethodBodyAndCallerHeaders)
{
    struct Case
    {
        Verb method;
        spider::http::Headers headers;
        std::string body;
        std::optional<std::string> content_length;
        std::string user_agent;
    };
    // A POST without a body still announces length 0, while a GET without one sends no length,
    // even if the caller set 7. The caller's "user-agent" replaces the default although its case
    // differs. A length is counted from the body: "abc" gives 3, and "xy" gives 2 even for DELETE.
    const Case cases[] = {
        {Verb::post, {}, "", "0", "spider"},
        {Verb::get, {}, "", std::nullopt, "spider"},
        {Verb::get, {{"Content-Length", "7"}}, "", std::nullopt, "spider"},
        {Verb::put, {{"user-agent", "mine/1"}}, "abc", "3", "mine/1"},
        {Verb::delete_, {}, "xy", "2", "spider"},
    };
    LoopbackServer server{[](const Seen&) { return http_body_reply("ok"); }};
    for (const auto& c : cases)
    {
        const auto outcome = http_exchange(Request{c.method, server.url("/f"), c.headers, c.body});
        ASSERT_TRUE(outcome.response) << outcome.error.value_or("");
        // One server takes all the cases, so the last request seen is the one just sent.
        const auto seen = server.seen().back();
        EXPECT_EQ(seen.field("Content-Length"), c.content_length) << seen.method;
        EXPECT_EQ(seen.field("User-Agent"), c.user_agent) << seen.method;
        EXPECT_EQ(seen.body, c.body);
    }
}

TEST(HttpClient, EveryFinalStatusReachesTheSuccessCallback)
{
    // Error statuses are ordinary responses here. The error callback is left for exchanges that
    // yield no response.
    LoopbackServer server{[](const Seen& seen) {
        if (seen.target == "/404")
            return Reply{404, {}, "missing"};
        if (seen.target == "/500")
            return Reply{500, {}, "broken"};
        return Reply{299, {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}}, "odd"};
    }};
    const std::pair<const char*, std::pair<int, const char*>> cases[] = {
        {"/404", {404, "missing"}},
        {"/500", {500, "broken"}},
        {"/odd", {299, "odd"}},
    };
    for (const auto& [path, expected] : cases)
    {
        const auto outcome = http_get(server.url(path));
        ASSERT_TRUE(outcome.response) << path;
        EXPECT_EQ(outcome.response->status, expected.first);
        EXPECT_EQ(outcome.response->body, expected.second);
    }
    // The response keeps one value per header name, and of the two cookies the later one stays.
    EXPECT_EQ(http_get(server.url("/odd")).response->headers.at("Set-Cookie"), "b=2");
}

TEST(HttpClient, HeadEndsAtTheHeaderWhateverTheLength)
{
    // The reply announces ten bytes but sends none. A client that waited for them would not
    // finish, since a HEAD response has no body whatever its length field says.
    LoopbackServer server{[](const Seen&) { return Reply{200, {{"Content-Length", "10"}}, ""}; }};
    const auto outcome = http_exchange(Request{Verb::head, server.url("/h"), {}});
    ASSERT_TRUE(outcome.response) << outcome.error.value_or("");
    EXPECT_EQ(outcome.response->status, 200);
    EXPECT_EQ(outcome.response->body, "");
    EXPECT_EQ(server.seen().at(0).method, "HEAD");
}

TEST(HttpClient, ServerClosingWithoutCloseNotifyStillDelivers)
{
    // The server drops the connection without the TLS closing message. The client must still
    // deliver the body it received instead of reporting an error.
    auto server = http_tls_server([](const Seen&) { return Reply{200, {}, "cut", Ending::abrupt}; });
    const auto outcome = http_get(server.url("/"));
    ASSERT_TRUE(outcome.response) << outcome.error.value_or("");
    EXPECT_EQ(outcome.response->body, "cut");
}

TEST(HttpClient, CertificatesThatDoNotHoldFailTheHandshake)
{
    const quarn::testing::Identity* identities[] = {
        &test_pki().other_name,
        &test_pki().expired,
        &test_pki().untrusted,
    };
    // Each certificate fails for a different reason: the wrong host name, an expired date or an
    // authority that the client does not trust.
    for (const auto* identity : identities)
    {
        LoopbackServer server{[](const Seen&) { return http_body_reply("secret"); }, *identity};
        const auto url = server.url("/x");
        const auto outcome = http_get(url);
        EXPECT_EQ(outcome.error, "Failed to hanshake with the host: " + url);
        // The handshake comes before the request, so none of the request may have reached the
        // server.
        EXPECT_TRUE(server.seen().empty());
    }
}

TEST(HttpClient, ClosedPortFailsToConnect)
{
    const auto url = "http://localhost:" + std::to_string(quarn::testing::closed_loopback_port()) + "/";
    EXPECT_EQ(http_get(url).error, "Failed to connect to the host: " + url);
}

// These errors are found before any connection is made, so the error callback runs on the caller's
// thread, before send() returns. A caller must be ready for it by then.
TEST(HttpClient, UnusableUrlsFailInsideSend)
{
    // An empty URL and a mailto address can be parsed but have no host, while the space in the
    // second URL makes the parsing itself fail.
    const std::pair<std::string, std::string> cases[] = {
        {"", "No host name: "},
        {"http://exa mple.com/", "Invalid URL: http://exa mple.com/"},
        {"mailto:someone@example.com", "No host name: mailto:someone@example.com"},
    };
    for (const auto& [url, text] : cases)
    {
        const auto outcome = http_get(url);
        EXPECT_EQ(outcome.error, text);
        EXPECT_TRUE(outcome.on_calling_thread) << url;
    }
}

// Mistakes in the request itself are thrown out of send() and reach neither callback. An exception
// of any type other than std::invalid_argument escapes the handlers and fails the test.
TEST(HttpClient, MisusesThrowToTheCaller)
{
    // Generic, so that one lambda can serve as both the response and the error callback.
    const auto never = [](auto) { ADD_FAILURE() << "called"; };
    try
    {
        // The cast makes a value that names no method.
        Request{static_cast<Verb>(9), "http://localhost/", {}}.send(never, never);
        ADD_FAILURE() << "no throw";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "unknown method");
    }
    try
    {
        // HTTP does not allow a TRACE request to carry a body.
        Request{Verb::trace, "http://localhost/", {}, "body"}.send(never, never);
        ADD_FAILURE() << "no throw";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "invalid request body");
    }
}



// Answers "/r<n>" with a redirect to "/r<n+1>" up to `chain`, then 200 with
// the hop's number.
quarn::testing::Handler http_redirect_chain(int chain, unsigned status = 302)
{
    return [chain, status](const Seen& seen) {
        // The first request, "/", is hop 0; after that the number follows "/r", so "/r12" gives
        // 12. std::stoi throws on any other target.
        const int hop = seen.target == "/" ? 0 : std::stoi(seen.target.substr(2));
        if (hop < chain)
            return Reply{status, {{"Location", "/r" + std::to_string(hop + 1)}}, "hop " + std::to_string(hop)};
        return Reply{200, {}, "last " + std::to_string(hop)};
    };
}

TEST(HttpClientRedirects, LimitCountsRedirectsInARow)
{
    struct Case
    {
        int chain;
        std::optional<std::int32_t> max_redirects;
        std::optional<std::string> body;
        std::optional<std::string> error;
    };
    // A chain of n takes n redirects and n + 1 requests. The default limit is 20, so 20 pass and
    // 21 fail. A limit of 0 or below allows none and is reported as 0. A limit of 500 is cut to
    // 120, so 120 pass and 121 fail.
    const Case cases[] = {
        {20, std::nullopt, "last 20", std::nullopt},
        {21, std::nullopt, std::nullopt, "Too many redirects, over 20 times"},
        {1, 0, std::nullopt, "Too many redirects, over 0 times"},
        {1, -5, std::nullopt, "Too many redirects, over 0 times"},
        {120, 500, "last 120", std::nullopt},
        {121, 500, std::nullopt, "Too many redirects, over 120 times"},
    };
    for (const auto& c : cases)
    {
        LoopbackServer server{http_redirect_chain(c.chain)};
        Request request{Verb::get, server.url("/"), {}};
        // Left alone when the case gives no limit, so that the client's own default is tested.
        if (c.max_redirects)
            request.max_redirects = *c.max_redirects;
        const auto outcome = http_exchange(request);
        // Turned into an optional body, so that a failed exchange compares equal to a case that
        // expects none.
        EXPECT_EQ(outcome.response ? std::optional{outcome.response->body} : std::nullopt, c.body) << c.chain;
        EXPECT_EQ(outcome.error, c.error) << c.chain;
    }
}

TEST(HttpClientRedirects, PathLocationKeepsSchemeHostPortMethodAndBody)
{
    // Even a 303, which clients commonly follow with a GET, repeats the POST here with its body
    // and headers. The Location is only a path, so the second request goes back to the same TLS
    // server.
    auto server = http_tls_server(http_redirect_chain(1, 303));
    const auto outcome = http_exchange(Request{Verb::post, server.url("/"), {{"X-Kind", "vote"}}, "poll=5"});
    ASSERT_TRUE(outcome.response) << outcome.error.value_or("");
    EXPECT_EQ(outcome.response->body, "last 1");
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].target, "/r1");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "poll=5");
    EXPECT_EQ(seen[1].field("X-Kind"), "vote");
    EXPECT_EQ(seen[1].sni, "localhost");
}

TEST(HttpClientRedirects, AbsoluteLocationsGoWhereTheySayButNeverOutOfTls)
{
    LoopbackServer plain{[](const Seen&) { return http_body_reply("plain"); }};
    LoopbackServer other = http_tls_server([](const Seen&) { return http_body_reply("other"); });
    const auto plain_url = plain.url("/leak");
    const auto other_url = other.url("/elsewhere");
    // The handler refers to both URLs by reference, so they are declared first and outlive this
    // server.
    LoopbackServer origin = http_tls_server([&](const Seen& seen) {
        if (seen.target == "/to-plain")
            return Reply{301, {{"Location", plain_url}}, ""};
        if (seen.target == "/nowhere")
            return Reply{307, {}, ""};
        // The lower-case field name shows that Location is found whatever its case.
        return Reply{308, {{"location", other_url}}, ""};
    });

    EXPECT_EQ(http_get(origin.url("/to-plain")).error, "Insecure redirect: " + plain_url);
    // The redirect is refused before any connection is made, so the plain server has seen nothing.
    EXPECT_TRUE(plain.seen().empty());

    // A redirect without a Location counts as one to an empty URL and fails with the same text as
    // a request for one.
    EXPECT_EQ(http_get(origin.url("/nowhere")).error, "No host name: ");

    const auto outcome = http_get(origin.url("/to-other"));
    ASSERT_TRUE(outcome.response) << outcome.error.value_or("");
    EXPECT_EQ(outcome.response->body, "other");
    EXPECT_EQ(other.seen().at(0).target, "/elsewhere");

    // Plain to plain is the caller's own choice.
    LoopbackServer plain_origin{[&](const Seen&) { return Reply{302, {{"Location", plain_url}}, ""}; }};
    // value_or() lets a failed exchange show up as an unequal body, instead of reading an empty
    // optional.
    EXPECT_EQ(http_get(plain_origin.url("/")).response.value_or(Response{}).body, "plain");
}



TEST(HttpClientDeadline, SilentServerTimesOutOverAllHops)
{
    // The first hop is answered and the second is left without a reply, so the deadline runs out
    // after the redirect. The error then names the URL of the hop that stalled, not the one first
    // asked for.
    auto server = http_tls_server([](const Seen& seen) {
        if (seen.target == "/")
            return Reply{302, {{"Location", "/quiet"}}, ""};
        return Reply{200, {}, "", Ending::silent};
    });
    Request request{Verb::get, server.url("/"), {}};
    request.timeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    const auto outcome = http_exchange(request);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome.error, "Timed out: " + server.url("/quiet"));
    // The bound is loose for slow machines, yet well below the 20 seconds after which
    // http_exchange() itself gives up.
    EXPECT_LT(took, 5s);
    EXPECT_EQ(server.seen().size(), 2u);
}

TEST(HttpClientDeadline, FinalizeDropsExchangesInFlightAtOnce)
{
    LoopbackServer server{[](const Seen&) { return Reply{200, {}, "", Ending::silent}; }};
    // Shared because the callbacks may outlive this test's own variables.
    auto called = std::make_shared<std::atomic<bool>>(false);
    Request{Verb::get, server.url("/"), {}}.send(
        [called](Response) { *called = true; }, [called](spider::http::Error) { *called = true; });
    // Waits until the server holds the request, so that the exchange is truly in flight when the
    // client stops. If this fails, the test ends with the client still running.
    ASSERT_TRUE(server.wait_for_seen(1, 10s));

    const auto start = std::chrono::steady_clock::now();
    spider::http::finalize();
    // Stopping must not wait for the reply that never comes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // Gives a late callback time to show itself before the flag is read.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(*called);

    // A stopped client refuses at once; a started one works again.
    EXPECT_EQ(http_get(server.url("/")).error, "The HTTP client is not running: " + server.url("/"));
    // Other tests may follow, and they share this client, so it must be running again when this
    // one ends.
    spider::http::init();
    LoopbackServer again{[](const Seen&) { return http_body_reply("back"); }};
    EXPECT_EQ(http_get(again.url("/")).response.value_or(Response{}).body, "back");
}

} // namespace
