/*
 * Sends HTTP and HTTPS requests asynchronously and reports the outcome through a success or an
 * error callback. Request::send() prepares a Session on the caller's thread; its steps then run
 * one after another on the single worker thread: resolve, connect, TLS handshake, write, read,
 * close. A redirect goes back to the resolve step with a new URL, under the same deadline. Each
 * pending step holds a shared pointer to its session, which keeps it alive without any list of
 * sessions. init() has to run before send(), and finalize() ends the thread and drops exchanges
 * still in flight.
 */
#include "http/http.hpp"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "http/http_testing.hpp"
#include "http/uri.hpp"

namespace spider::http
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

namespace detail
{
// Null while the client is not running, which is what Request::send() tests.
std::unique_ptr<asio::io_context> io_context;
std::unique_ptr<asio::ssl::context> ssl_context;
} // namespace detail

namespace
{

using HttpWorkGuard = asio::executor_work_guard<asio::io_context::executor_type>;

// Keeps run() from returning while no request is pending; without it the worker thread would end
// at once.
std::optional<HttpWorkGuard> work_guard;
// Whether it is joinable also serves as the running flag of init() and finalize().
std::thread worker_thread;
// CA certificates that tests trust beside the system's store.
std::vector<std::string> http_test_authorities;
// Guards the making of the TLS context, should two threads send at once.
std::mutex tls_context_mutex;

// The response parser's limits.
constexpr std::uint32_t http_header_limit = 8'192;
// 8 MiB. A longer body makes the read fail, and the request ends in its error callback.
constexpr std::uint64_t http_body_limit = 8'388'608;
constexpr std::int32_t http_redirect_ceiling = 120;
// How long the close of a TLS session waits for the server's own close
// notification before the socket is simply closed.
constexpr std::chrono::seconds http_tls_close_grace{2};

// Throws for a value outside the enumeration; Request::send() calls it early for that check alone.
bhttp::verb http_beast_verb(Verb method)
{
    switch (method)
    {
    case Verb::get: return bhttp::verb::get;
    case Verb::head: return bhttp::verb::head;
    case Verb::post: return bhttp::verb::post;
    case Verb::put: return bhttp::verb::put;
    case Verb::delete_: return bhttp::verb::delete_;
    case Verb::options: return bhttp::verb::options;
    case Verb::patch: return bhttp::verb::patch;
    case Verb::connect: return bhttp::verb::connect;
    case Verb::trace: return bhttp::verb::trace;
    }
    throw std::invalid_argument{"unknown method"};
}

bool http_is_redirect(unsigned status)
{
    // Other 3xx statuses, such as 304, are final and go to the success callback.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Takes the oldest entry of the thread's OpenSSL error queue and drops the rest, so that a later
// failure does not report a stale reason. An empty queue gives the fixed text.
std::string http_tls_reason_text()
{
    const auto code = ERR_get_error();
    ERR_clear_error();
    const char* reason = code == 0 ? nullptr : ERR_reason_error_string(code);
    return reason ? reason : "TLS host name refused";
}



// One exchange: every hop from the first request to the final response,
// owned by the asynchronous steps pending on it.
class Session : public std::enable_shared_from_this<Session>
{
public:
    // The request is copied, so the caller's object may go away after send(). The I/O and TLS
    // contexts are only referenced and have to outlive the session.
    Session(asio::io_context& io, asio::ssl::context& tls, const Request& request)
        : _io(io)
        , _tls(tls)
        , _resolver(io)
        , _request(request)
        , _deadline(io)
        , _close_grace(io)
    {
    }

    // Prepares a hop for `_request.url`. False when it failed before
    // anything was sent; the error callback has then run.
    bool prepare_hop();

    // The first hop's remaining work, on the worker thread.
    void start_first_hop()
    {
        // The wait uses the expiry that arm_deadline() has already set; time spent queued for the
        // worker thread counts, and an expiry already past fires at once.
        _deadline.async_wait([self = shared_from_this()](const error_code& ec) { self->on_deadline(ec); });
        resolve();
    }

    // Has to be called before prepare_hop(), which may already run the error callback.
    void set_callbacks(Request::SuccessCallback on_success, Request::ErrorCallback on_error)
    {
        _on_success = std::move(on_success);
        _on_error = std::move(on_error);
    }

    // Armed once per exchange, so the timeout covers all hops together. A zero or negative timeout
    // becomes 1 ms, and a redirect limit of -3 becomes 0, one of 500 becomes 120.
    void arm_deadline()
    {
        const auto timeout = std::max(_request.timeout, std::chrono::milliseconds{1});
        _deadline.expires_after(timeout);
        _redirect_limit = std::clamp(_request.max_redirects, 0, http_redirect_ceiling);
        _redirects_left = _redirect_limit;
    }

private:
    // Valid only after prepare_hop(), which makes both the plain socket and the TLS stream for
    // every hop.
    tcp::socket& hop_socket()
    {
        return _use_tls ? _tls_stream->next_layer() : *_socket;
    }

    void resolve()
    {
        _resolver.async_resolve(
            std::string{host_for_resolving(_host)},
            _port,
            [self = shared_from_this()](const error_code& ec, const tcp::resolver::results_type& results) {
                self->on_resolve(ec, results);
            });
    }

    void on_resolve(const error_code& ec, const tcp::resolver::results_type& results);
    void on_connect(const error_code& ec);
    void on_handshake(const error_code& ec);
    void on_write(const error_code& ec);
    void on_read(const error_code& ec);
    void on_tls_shutdown();
    void on_successfully_recieved();
    void on_deadline(const error_code& ec);

    template <typename Stream>
    void write_request(Stream& stream)
    {
        // The write reads from `_message` until its handler runs, which is why the message is a
        // member and not a local.
        bhttp::async_write(stream, _message, [self = shared_from_this()](const error_code& ec, std::size_t) {
            self->on_write(ec);
        });
    }

    template <typename Stream>
    void read_response(Stream& stream)
    {
        bhttp::async_read(stream, _buffer, *_parser, [self = shared_from_this()](const error_code& ec, std::size_t) {
            self->on_read(ec);
        });
    }

    // Closing makes the pending operations complete with an error. The TLS stream is closed at its
    // socket, with no closing exchange that could wait on the server.
    void close_sockets()
    {
        error_code ignored;
        _resolver.cancel();
        if (_socket)
            _socket->close(ignored);
        if (_tls_stream)
            _tls_stream->next_layer().close(ignored);
    }

    void fail(const std::string& text);
    void deliver();

    asio::io_context& _io;
    asio::ssl::context& _tls;
    tcp::resolver _resolver;
    bool _use_tls = false;
    std::optional<tcp::socket> _socket;
    std::optional<asio::ssl::stream<tcp::socket>> _tls_stream;
    beast::flat_buffer _buffer;
    Request _request;
    bhttp::request<bhttp::string_body> _message;
    std::optional<bhttp::response_parser<bhttp::string_body>> _parser;
    // Stays at the full limit for the error text while `_redirects_left` counts down.
    std::int32_t _redirect_limit = 0;
    std::int32_t _redirects_left = 0;
    Request::SuccessCallback _on_success;
    Request::ErrorCallback _on_error;
    std::string _url;

    // The pieces of the hop's URL that a redirect to a path keeps.
    std::optional<std::string> _scheme;
    // Kept whole, so that a redirect to a path stays on the same port as well as the same host.
    std::optional<std::string> _authority;
    std::string _host;
    std::string _port;
    // Whether the hop before this one went over TLS.
    bool _came_over_tls = false;
    bool _first_hop = true;
    // Counts the hops; a late step of an earlier hop leaves the new one be.
    std::uint32_t _hop = 0;
    // True from the start of the TLS shutdown until its handler runs; the grace timer closes the
    // socket only during that time.
    bool _closing_tls = false;
    // Set once a callback has run: every later step returns at once.
    bool _finished = false;
    asio::steady_timer _deadline;
    asio::steady_timer _close_grace;
};



bool Session::prepare_hop()
{
    _url = _request.url;
    ++_hop;

    // A fresh connection state: nothing of an earlier hop is carried over.
    _came_over_tls = !_first_hop && _use_tls;
    _socket.emplace(_io);
    _tls_stream.emplace(_io, _tls);
    _buffer.consume(_buffer.size());
    // A parser takes a single response, so each hop needs a new one, with its limits set again.
    _parser.emplace();
    _parser->header_limit(http_header_limit);
    _parser->body_limit(http_body_limit);

    std::error_code parse_error;
    const auto uri = Uri::parse(_url, parse_error);
    if (parse_error)
    {
        fail("Invalid URL: " + _url);
        return false;
    }
    // Changed only after `_came_over_tls` has taken the previous hop's value. A URL without a
    // scheme counts as plain HTTP.
    _use_tls = uri.scheme() && *uri.scheme() == "https";
    if (!uri.host())
    {
        fail("No host name: " + _url);
        return false;
    }
    // Following a redirect out of TLS would send the request unchecked, in
    // plain text.
    if (_came_over_tls && !_use_tls)
    {
        fail("Insecure redirect: " + _url);
        return false;
    }
    _scheme = uri.scheme();
    _authority = uri.authority();
    _host = *uri.host();
    // A port that is absent or empty falls back to the scheme's usual one.
    _port = uri.port() && !uri.port()->empty() ? *uri.port() : (_use_tls ? "443" : "80");

    std::string target = uri.path().empty() ? "/" : uri.path();
    if (uri.query())
        target += "?" + *uri.query();
    if (uri.fragment())
        target += "#" + *uri.fragment();

    _message = {};
    _message.version(11);
    _message.method(http_beast_verb(_request.method));
    _message.target(target);
    _message.set(bhttp::field::host, _host);
    _message.set(bhttp::field::user_agent, "spider");
    // set() replaces a field of the same name, so the request's headers can override the host and
    // user agent set above. A content length given here does not survive: it is computed anew or
    // erased below.
    for (const auto& [name, value] : _request.headers)
        _message.set(name, value);
    _message.body() = _request.body;
    const auto method = _message.method();
    // POST, PUT and OPTIONS state a length of 0 even without a body, so the server does not wait
    // for one or refuse the request; a GET without a body carries no length.
    if (!_message.body().empty() || method == bhttp::verb::post || method == bhttp::verb::put
        || method == bhttp::verb::options)
    {
        _message.content_length(_message.body().size());
    }
    else
    {
        _message.erase(bhttp::field::content_length);
    }
    // The body goes out in one piece, so a chunked coding named in the caller's headers must not
    // stay.
    if (_message.find(bhttp::field::transfer_encoding) != _message.end())
        _message.chunked(false);
    // The answer to HEAD may state a length but has no body; without this the parser would wait
    // for bytes that never come.
    if (method == bhttp::verb::head)
        _parser->skip(true);

    if (_use_tls)
    {
        // The expected name has to be set before the handshake, which is when the certificate is
        // checked.
        SSL* ssl = _tls_stream->native_handle();
        const auto bare_host = std::string{host_for_resolving(_host)};
        error_code address_error;
        asio::ip::make_address(bare_host, address_error);
        bool host_set = false;
        if (!address_error)
        {
            // An address is checked against the certificate's addresses; it
            // is never sent as a server name.
            host_set = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), bare_host.c_str()) == 1;
        }
        else
        {
            // The first call tells the server which name is wanted, the second makes OpenSSL
            // compare the certificate with it. Without the second, any certificate from a trusted
            // authority would pass, whatever host it was issued for.
            host_set = SSL_set_tlsext_host_name(ssl, bare_host.c_str()) == 1
                && SSL_set1_host(ssl, bare_host.c_str()) == 1;
        }
        if (!host_set)
        {
            fail(http_tls_reason_text() + " " + _url);
            return false;
        }
    }
    _first_hop = false;
    return true;
}

void Session::on_resolve(const error_code& ec, const tcp::resolver::results_type& results)
{
    if (_finished)
        return;
    if (ec)
        return fail("Failed to resolve host name: " + _url);
    // Tries the resolved endpoints in turn, so the connection fails only when none of them
    // accepts.
    asio::async_connect(
        hop_socket(), results, [self = shared_from_this()](const error_code& ec, const tcp::endpoint&) {
            self->on_connect(ec);
        });
}

void Session::on_connect(const error_code& ec)
{
    if (_finished)
        return;
    if (ec)
        return fail("Failed to connect to the host: " + _url);
    // Over TLS the request is written only after the handshake, so nothing of it leaves before the
    // certificate has been accepted.
    if (_use_tls)
    {
        _tls_stream->async_handshake(asio::ssl::stream_base::client, [self = shared_from_this()](const error_code& ec) {
            self->on_handshake(ec);
        });
    }
    else
    {
        write_request(*_socket);
    }
}

void Session::on_handshake(const error_code& ec)
{
    if (_finished)
        return;
    // A certificate that fails the check of its chain or host name also arrives here as an error.
    if (ec)
        return fail("Failed to hanshake with the host: " + _url);
    write_request(*_tls_stream);
}

void Session::on_write(const error_code& ec)
{
    if (_finished)
        return;
    if (ec)
        return fail("Failed to send a request: " + _url);
    if (_use_tls)
        read_response(*_tls_stream);
    else
        read_response(*_socket);
}

// The connection is closed after every response, redirects included; it is not kept for another
// request. The response itself stays in `_parser`.
void Session::on_read(const error_code& ec)
{
    if (_finished)
        return;
    if (ec)
        return fail("Failed to receive a response: " + _url);
    if (_use_tls)
    {
        // The server's close notification is not waited for long: past the
        // grace the socket is closed under the pending shutdown.
        _close_grace.expires_after(http_tls_close_grace);
        _closing_tls = true;
        // Cancelling a timer cannot recall a handler that is already queued, and such a handler
        // arrives without an error. The flag and the hop number catch it, so it cannot close the
        // stream of the next hop.
        _close_grace.async_wait([self = shared_from_this(), hop = _hop](const error_code& ec) {
            if (ec == asio::error::operation_aborted || self->_finished || !self->_closing_tls || self->_hop != hop)
                return;
            error_code ignored;
            // This ends the pending shutdown with an error, which on_tls_shutdown() ignores, so
            // the response is still used.
            self->_tls_stream->next_layer().close(ignored);
        });
        _tls_stream->async_shutdown([self = shared_from_this()](const error_code&) { self->on_tls_shutdown(); });
        return;
    }
    error_code shutdown_error;
    _socket->shutdown(tcp::socket::shutdown_both, shutdown_error);
    // A server that has already closed its side gives not_connected, which is no failure: the
    // response has been read in full.
    if (shutdown_error && shutdown_error != asio::error::not_connected)
        return fail("Failed to shutdown the connection: " + _url);
    on_successfully_recieved();
}

void Session::on_tls_shutdown()
{
    _closing_tls = false;
    _close_grace.cancel();
    if (_finished)
        return;
    // The shutdown's own outcome does not matter: a server may well close
    // without a close notification.
    error_code close_error;
    // If the grace timer has closed the socket already, closing it again gives no error.
    _tls_stream->next_layer().close(close_error);
    if (close_error)
        return fail("Failed to shutdown the connection: " + _url);
    on_successfully_recieved();
}

void Session::on_successfully_recieved()
{
    const auto& response = _parser->get();
    if (!http_is_redirect(response.result_int()))
        return deliver();
    // With a limit of 3, three redirects are followed and the fourth fails; with 0 the first one
    // does.
    if (_redirects_left <= 0)
        return fail("Too many redirects, over " + std::to_string(_redirect_limit) + " times");

    const auto location_field = response.find(bhttp::field::location);
    // Copied out of the response, because prepare_hop() replaces the parser that owns it.
    const std::string location = location_field == response.end() ? "" : std::string{location_field->value()};
    --_redirects_left;

    std::string next;
    if (!location.empty() && location.front() == '/')
    {
        if (_scheme)
            next = *_scheme + "://";
        if (_authority)
            next += *_authority;
        next += location;
    }
    else
    {
        // Anything that is not a path is taken as a complete URL and needs its own host to pass
        // prepare_hop().
        next = location;
    }
    _request.url = std::move(next);
    // On false the error callback has already run, so there is nothing left to do here.
    if (prepare_hop())
        resolve();
}

void Session::on_deadline(const error_code& ec)
{
    // The timer is cancelled when the exchange ends; `_finished` covers a timeout that was already
    // queued by then.
    if (ec == asio::error::operation_aborted || _finished)
        return;
    // The handlers this wakes run later on the same thread. By then fail() has set `_finished`, so
    // they return without a second report.
    close_sockets();
    fail("Timed out: " + _url);
}

// At most one callback runs per session. The flag is set and the timers are cancelled before the
// call, and the callback is moved into a local, so whatever it captured is released when it
// returns. The unused success callback is dropped for the same reason.
void Session::fail(const std::string& text)
{
    if (_finished)
        return;
    _finished = true;
    _deadline.cancel();
    _close_grace.cancel();
    auto on_error = std::move(_on_error);
    _on_success = nullptr;
    on_error(Error{text});
}

void Session::deliver()
{
    if (_finished)
        return;
    _finished = true;
    _deadline.cancel();
    _close_grace.cancel();
    auto& message = _parser->get();
    Response response;
    response.status = static_cast<std::int32_t>(message.result_int());
    // A header that comes more than once under the same name keeps its last value.
    for (const auto& field : message)
        response.headers[std::string{field.name_string()}] = std::string{field.value()};
    // Moved, not copied, so the parser's message is spent after this.
    response.body = std::move(message.body());
    auto on_success = std::move(_on_success);
    _on_error = nullptr;
    on_success(std::move(response));
}

void http_trust_in(asio::ssl::context& context, const std::string& pem)
{
    context.add_certificate_authority(asio::buffer(pem));
}

// The client's TLS context, made on first use: the system's trusted
// certificates (SSL_CERT_FILE and SSL_CERT_DIR override where they are read
// from) and those the tests added.
asio::ssl::context& tls_context()
{
    const std::lock_guard lock{tls_context_mutex};
    if (!detail::ssl_context)
    {
        // Built in a local and published only when complete: if a step throws, the shared pointer
        // stays null and the next request tries again.
        auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
        context->set_default_verify_paths();
        // This checks the chain of trust only; the host name is set per connection in
        // prepare_hop().
        context->set_verify_mode(asio::ssl::verify_peer);
        for (const auto& pem : http_test_authorities)
            http_trust_in(*context, pem);
        detail::ssl_context = std::move(context);
    }
    return *detail::ssl_context;
}

} // namespace



// Misuse throws, while failures at run time go to `on_error`. That callback runs on the caller's
// thread, before send() returns, if the client is not running, TLS cannot be set up or the URL is
// refused; later outcomes are reported on the worker thread.
void Request::send(SuccessCallback on_success, ErrorCallback on_error) const
{
    // Misuses are the caller's fault, reported before anything starts.
    http_beast_verb(method);
    if (method == Verb::trace && !body.empty())
        throw std::invalid_argument{"invalid request body"};

    if (!detail::io_context)
    {
        on_error(Error{"The HTTP client is not running: " + url});
        return;
    }
    asio::ssl::context* tls = nullptr;
    try
    {
        tls = &tls_context();
    }
    catch (const std::exception& e)
    {
        on_error(Error{std::string{"TLS could not be set up: "} + e.what()});
        return;
    }
    auto session = std::make_shared<Session>(*detail::io_context, *tls, *this);
    session->set_callbacks(std::move(on_success), std::move(on_error));
    // The timeout starts here, not when the worker takes up the session.
    session->arm_deadline();
    if (!session->prepare_hop())
        return;
    // From here on only the worker thread touches the session, which is why its members need no
    // lock.
    asio::post(*detail::io_context, [session] { session->start_first_hop(); });
}



// Calling it again while the client runs does nothing. After finalize() it starts a fresh client.
void init()
{
    if (worker_thread.joinable())
        return;
    detail::io_context = std::make_unique<asio::io_context>(1);
    // The TLS context is made by the first request: setting up the TLS
    // library and reading the trusted certificates is the dearest part of
    // the client, and most sessions send nothing.
    work_guard.emplace(asio::make_work_guard(*detail::io_context));
    worker_thread = std::thread{[io = detail::io_context.get()] { io->run(); }};
}

// Stops the loop without draining it, then joins, and only then destroys the context the thread
// was using. It must not be called from a callback on the worker thread, since a thread cannot
// join itself.
void finalize()
{
    if (!worker_thread.joinable())
        return;
    work_guard.reset();
    detail::io_context->stop();
    worker_thread.join();
    // Exchanges still in flight go with the I/O context, uncalled.
    detail::io_context.reset();
    // Released after the I/O context, whose abandoned handlers own sessions that refer to it.
    detail::ssl_context.reset();
}



// The list serves contexts made later, also after a restart; a context that exists already gets
// the certificate directly.
void testing::trust_certificate_authority(const std::string& pem)
{
    http_test_authorities.push_back(pem);
    if (detail::ssl_context)
        http_trust_in(*detail::ssl_context, pem);
}

} // namespace spider::http
