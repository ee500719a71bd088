/*
 * Serves HTTP/1.1 replies chosen by a test's handler from a background thread, and records the
 * requests it reads for the test to inspect. Certificates are generated in memory through OpenSSL,
 * turned into PEM and kept for the life of the process. A connection passes from accept_loop() to
 * serve(), which does the TLS handshake when there is an identity, then to exchange(), which reads
 * one request, records it, asks the handler for a Reply and ends through finish(). One thread runs
 * the io_context, so handlers run one at a time; the recorded requests are shared with the test
 * thread under a mutex.
 */
#include "http/loopback_rig.hpp"

#include <condition_variable>
#include <stdexcept>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace quarn::testing
{

namespace
{

namespace asio = boost::asio;
namespace bhttp = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// Certificates through OpenSSL's API -----------------------------------------

struct PkiKeyFree
{
    // OpenSSL objects have to go back through the library's own free function, so std::unique_ptr
    // gets this in place of `delete`.
    void operator()(EVP_PKEY* key) const
    {
        EVP_PKEY_free(key);
    }
};
struct PkiCertFree
{
    void operator()(X509* cert) const
    {
        X509_free(cert);
    }
};
using PkiKey = std::unique_ptr<EVP_PKEY, PkiKeyFree>;
using PkiCert = std::unique_ptr<X509, PkiCertFree>;

// Turns a failed OpenSSL call into an exception; `what` names the step that failed.
void pki_check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error{std::string{"test certificates: "} + what};
}

PkiKey pki_make_key()
{
    PkiKey key{EVP_EC_gen("P-256")};
    pki_check(key != nullptr, "key generation");
    return key;
}

// `cert` is the subject and `issuer` the signer, the same object for a self-signed certificate.
// The context carries both because "hash" is computed from the subject's key, while "keyid:always"
// is copied from the issuer's subject key identifier.
void pki_add_extension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    pki_check(extension != nullptr, "extension");
    // The certificate takes a copy, so the local extension still has to be freed; -1 appends it
    // after the others.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// Both ends are offsets in seconds from the moment the certificate is made, negative for the past.
struct PkiValidity
{
    long not_before_seconds;
    long not_after_seconds;
};

// Valid from an hour ago until a day ahead; the hour behind leaves room for small clock
// differences.
constexpr PkiValidity pki_current{-3600, 86400};
// Began three days ago and ended two days ago, so it is out of date however long the test runs.
constexpr PkiValidity pki_out_of_date{-3 * 86400, -2 * 86400};

// Signed by `issuer` with `issuer_key`, or self-signed when `issuer` is null.
PkiCert pki_make_certificate(
    EVP_PKEY* key,
    const std::string& name,
    X509* issuer,
    EVP_PKEY* issuer_key,
    PkiValidity validity)
{
    // Counts up across calls, so no two certificates of the same issuer share a serial number.
    static long serial = 1;
    PkiCert cert{X509_new()};
    pki_check(cert != nullptr, "certificate");
    // X.509 versions count from zero: 2 means version 3, the one that may carry extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), validity.not_before_seconds);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), validity.not_after_seconds);
    // The key has to be in place before the extensions, as the subject key identifier is a hash of
    // it.
    X509_set_pubkey(cert.get(), key);
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(
        subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    const bool is_ca = issuer == nullptr;
    X509* signer = is_ca ? cert.get() : issuer;
    // The subject is filled in first because a self-signed certificate reads its issuer name back
    // from itself.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (is_ca)
    {
        pki_add_extension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        pki_add_extension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        // The leaves' authority key identifier is taken from this one; without it "keyid:always"
        // would fail for every certificate this CA signs.
        pki_add_extension(cert.get(), signer, NID_subject_key_identifier, "hash");
    }
    else
    {
        pki_add_extension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        pki_add_extension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        pki_add_extension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients match the host against this entry, so "localhost" becomes "DNS:localhost".
        pki_add_extension(cert.get(), signer, NID_subject_alt_name, ("DNS:" + name).c_str());
        pki_add_extension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last since the signature covers everything set above. X509_sign returns the
    // signature's size, or zero on failure.
    pki_check(X509_sign(cert.get(), is_ca ? key : issuer_key, EVP_sha256()) > 0, "signature");
    return cert;
}

// Runs `write` on a memory BIO and returns what it wrote. `write` must return 1 on success, as
// OpenSSL's PEM writers do.
template <typename Write>
std::string pki_pem(Write write)
{
    BIO* bio = BIO_new(BIO_s_mem());
    pki_check(bio != nullptr && write(bio) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // `data` points into the BIO's own memory, so the text is copied out before the BIO is freed.
    std::string pem{data, static_cast<std::size_t>(size)};
    BIO_free(bio);
    return pem;
}

std::string pki_cert_pem(X509* cert)
{
    return pki_pem([cert](BIO* bio) { return PEM_write_bio_X509(bio, cert); });
}

// Makes a fresh key for each identity. The OpenSSL objects are freed on return and just their PEM
// text is kept.
Identity pki_identity(const std::string& name, X509* issuer, EVP_PKEY* issuer_key, PkiValidity validity)
{
    const auto key = pki_make_key();
    const auto cert = pki_make_certificate(key.get(), name, issuer, issuer_key, validity);
    return {
        pki_cert_pem(cert.get()),
        pki_pem([&key](BIO* bio) {
            return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        }),
    };
}

TestPki pki_make_all()
{
    const auto ca_key = pki_make_key();
    const auto ca = pki_make_certificate(ca_key.get(), "Quarn test CA", nullptr, nullptr, pki_current);
    const auto other_key = pki_make_key();
    const auto other = pki_make_certificate(other_key.get(), "Quarn stranger CA", nullptr, nullptr, pki_current);
    TestPki pki;
    pki.ca_pem = pki_cert_pem(ca.get());
    pki.other_ca_pem = pki_cert_pem(other.get());
    pki.localhost = pki_identity("localhost", ca.get(), ca_key.get(), pki_current);
    pki.other_name = pki_identity("other.example", ca.get(), ca_key.get(), pki_current);
    pki.expired = pki_identity("localhost", ca.get(), ca_key.get(), pki_out_of_date);
    pki.untrusted = pki_identity("localhost", other.get(), other_key.get(), pki_current);
    return pki;
}

bool rig_iequals(const std::string& a, const std::string& b)
{
    return boost::beast::iequals(a, b);
}

} // namespace



const TestPki& test_pki()
{
    // Built on the first call and shared afterwards; C++ makes this initialization safe when
    // threads race for it.
    static const TestPki pki = pki_make_all();
    return pki;
}

std::optional<std::string> Seen::field(const std::string& name) const
{
    for (const auto& [key, value] : fields)
    {
        if (rig_iequals(key, name))
            return value;
    }
    return std::nullopt;
}



struct LoopbackServer::Impl
{
    // Members are initialized in the order they are declared, so `io` exists before the acceptor
    // that uses it. Port 0 lets the system pick. The acceptor listens from here on, so a client
    // may connect before the thread has started.
    Impl(Handler handler, std::optional<Identity> identity)
        : handler(std::move(handler))
        , acceptor(io, tcp::endpoint{asio::ip::make_address("127.0.0.1"), 0})
        , tls(asio::ssl::context::tls_server)
        , use_tls(identity.has_value())
    {
        if (identity)
        {
            tls.use_certificate_chain(asio::buffer(identity->certificate_pem));
            tls.use_private_key(asio::buffer(identity->key_pem), asio::ssl::context::pem);
        }
        // Spawned before the thread starts: io.run() returns at once when it has no work.
        asio::co_spawn(io, accept_loop(), asio::detached);
        thread = std::thread{[this] { io.run(); }};
    }

    // Stopping drops whatever connections are still waiting, silent ones included. The join then
    // waits for a handler already running, so none touches the members while they are destroyed.
    ~Impl()
    {
        io.stop();
        thread.join();
    }

    asio::awaitable<void> accept_loop()
    {
        while (true)
        {
            auto socket = co_await acceptor.async_accept(asio::use_awaitable);
            // Each connection gets its own coroutine, so a silent one does not hold up the next
            // accept.
            asio::co_spawn(io, serve(std::move(socket)), asio::detached);
        }
    }

    asio::awaitable<void> serve(tcp::socket socket)
    {
        try
        {
            if (use_tls)
            {
                asio::ssl::stream<tcp::socket> stream{std::move(socket), tls};
                co_await stream.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
                // Known once the handshake is done; null when the client sent no name, which
                // becomes an empty string.
                const char* name = SSL_get_servername(stream.native_handle(), TLSEXT_NAMETYPE_host_name);
                co_await exchange(stream, name ? name : "");
            }
            else
            {
                co_await exchange(socket, "");
            }
        }
        catch (const std::exception&)
        {
            // A client that gave up or refused the certificate.
        }
    }

    // Handles a single request, so a client that wants another has to connect again.
    template <typename Stream>
    asio::awaitable<void> exchange(Stream& stream, std::string sni)
    {
        boost::beast::flat_buffer buffer;
        bhttp::request<bhttp::string_body> request;
        co_await bhttp::async_read(stream, buffer, request, asio::use_awaitable);

        Seen seen;
        seen.method = std::string{request.method_string()};
        seen.target = std::string{request.target()};
        seen.sni = std::move(sni);
        for (const auto& field : request)
            seen.fields.emplace_back(std::string{field.name_string()}, std::string{field.value()});
        seen.body = request.body();
        {
            std::lock_guard lock{mutex};
            // Recorded before the handler runs and the reply is sent: a test woken by
            // wait_for_seen() cannot assume the client already has its answer.
            seen_requests.push_back(seen);
        }
        seen_changed.notify_all();

        const Reply reply = handler(seen);
        if (reply.ending == Ending::silent)
        {
            // Waits for the client to give up.
            char byte = 0;
            // The loop has no normal exit. When the client closes, the read throws and serve()
            // catches it.
            while (true)
                co_await stream.async_read_some(asio::buffer(&byte, 1), asio::use_awaitable);
        }

        bhttp::response<bhttp::string_body> response{static_cast<bhttp::status>(reply.status), 11};
        bool has_length = false;
        for (const auto& [name, value] : reply.fields)
        {
            // insert() keeps repeated names as separate fields, where set() would replace the
            // earlier one.
            response.insert(name, value);
            has_length = has_length || rig_iequals(name, "Content-Length");
        }
        response.body() = reply.body;
        if (!has_length)
            response.content_length(reply.body.size());
        co_await bhttp::async_write(stream, response, asio::use_awaitable);
        co_await finish(stream, reply.ending);
    }

    asio::awaitable<void> finish(asio::ssl::stream<tcp::socket>& stream, Ending ending)
    {
        if (ending == Ending::close_notify)
        {
            boost::system::error_code ignored;
            // Sends the close notification and waits for the client's; an error here is ignored,
            // since the reply is already out.
            co_await stream.async_shutdown(asio::redirect_error(asio::use_awaitable, ignored));
        }
        stream.next_layer().close();
    }

    // Plain HTTP has no close notification, so close_notify and abrupt end alike here.
    asio::awaitable<void> finish(tcp::socket& socket, Ending)
    {
        boost::system::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_send, ignored);
        socket.close(ignored);
        co_return;
    }

    Handler handler;
    asio::io_context io;
    tcp::acceptor acceptor;
    asio::ssl::context tls;
    bool use_tls;
    std::thread thread;
    // Guards `seen_requests`, which the server thread appends to and the test thread reads.
    mutable std::mutex mutex;
    mutable std::condition_variable seen_changed;
    std::vector<Seen> seen_requests;
};



LoopbackServer::LoopbackServer(Handler handler)
    : _impl(std::make_unique<Impl>(std::move(handler), std::nullopt))
{
}

LoopbackServer::LoopbackServer(Handler handler, const Identity& identity)
    : _impl(std::make_unique<Impl>(std::move(handler), identity))
{
}

LoopbackServer::~LoopbackServer() = default;

std::uint16_t LoopbackServer::port() const
{
    return _impl->acceptor.local_endpoint().port();
}

std::string LoopbackServer::url(const std::string& path) const
{
    return std::string{_impl->use_tls ? "https" : "http"} + "://localhost:" + std::to_string(port()) + path;
}

std::vector<Seen> LoopbackServer::seen() const
{
    std::lock_guard lock{_impl->mutex};
    return _impl->seen_requests;
}

// `count` is the total since the server started. The condition is tested before any waiting, so a
// limit of zero simply polls.
bool LoopbackServer::wait_for_seen(std::size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock lock{_impl->mutex};
    return _impl->seen_changed.wait_for(lock, limit, [&] { return _impl->seen_requests.size() >= count; });
}

std::uint16_t closed_loopback_port()
{
    asio::io_context io;
    tcp::acceptor acceptor{io, tcp::endpoint{asio::ip::make_address("127.0.0.1"), 0}};
    // Read before closing, since a closed acceptor has no local endpoint to ask.
    const auto port = acceptor.local_endpoint().port();
    acceptor.close();
    return port;
}

} // namespace quarn::testing
