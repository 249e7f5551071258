/*
 * Wraps a cpp-httplib server so that a test can register answers, start it and ask for its
 * address. The constructor makes the server, with a certificate from a small set shared by the
 * whole process; handlers are added next, and Start() binds a port and runs the accept loop on a
 * thread. Handlers run on the library's threads, and the long-running ones poll the stopping flag,
 * which the destructor raises before it stops the server and joins the thread. Setup that fails
 * throws through Require().
 */
#include "TestServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <csignal>
#include <initializer_list>
#include <stdexcept>
#include <thread>
#include <utility>

namespace pindlo::test {
namespace {

// The three deleters let unique_ptr release OpenSSL objects with the library's own functions, also
// when Require() throws halfway.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

// A key with its certificate.
struct Identity {
    std::unique_ptr<EVP_PKEY, KeyDeleter> key;
    std::unique_ptr<X509, CertDeleter> cert;
};

// OpenSSL reports failure through return values; this turns them into an exception that names the
// failed step.
void Require(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

// Builds an extension from OpenSSL's configuration syntax, such as "critical,CA:FALSE", and
// appends it to the certificate. The value doubles as the error text.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Values such as "hash" and "keyid:always" are worked out from the certificates in this
    // context: the first from the subject's public key, the second from the issuer's key
    // identifier.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, value);
    X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so the extension made above is still owned here.
    X509_EXTENSION_free(extension);
}

// A fresh P-256 key and a certificate for it, signed by `issuer` (self-signed when null).
Identity MakeIdentity(const char* commonName, long serial, const Identity* issuer,
                      std::initializer_list<std::pair<int, const char*>> extensions) {
    // The key pair is generated anew on each call and is kept in memory.
    Identity made{std::unique_ptr<EVP_PKEY, KeyDeleter>(EVP_EC_gen("P-256")),
                  std::unique_ptr<X509, CertDeleter>(X509_new())};
    Require(made.key && made.cert, "allocation");
    X509* cert = made.cert.get();
    // X.509 counts versions from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from an hour ago until 7 days ahead (604800 seconds), both counted from now, so a
    // client whose clock is slightly behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
    // Must come before the extensions, since the subject key identifier is a hash of this key.
    X509_set_pubkey(cert, made.key.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Without an issuer the certificate names itself as issuer and is signed with its own key.
    X509* issuerCert = issuer != nullptr ? issuer->cert.get() : cert;
    EVP_PKEY* issuerKey = issuer != nullptr ? issuer->key.get() : made.key.get();
    X509_set_issuer_name(cert, X509_get_subject_name(issuerCert));
    for (const auto& [nid, value] : extensions)
        AddExtension(cert, issuerCert, nid, value);
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above. X509_sign returns the signature's length, or 0 on failure.
    Require(X509_sign(cert, issuerKey, EVP_sha256()) > 0, "signing");
    return made;
}

// Makes a certificate for a server, not a CA. The address goes into the subject alternative name,
// which is what clients compare with the host they asked for. The authority key identifier, which
// points to the signing CA's key, is left out when there is no issuer.
Identity MakeServerIdentity(long serial, const Identity* issuer, const char* altName) {
    if (issuer == nullptr)
        return MakeIdentity("Pindlo test server", serial, nullptr,
                            {{NID_basic_constraints, "critical,CA:FALSE"},
                             {NID_subject_key_identifier, "hash"},
                             {NID_ext_key_usage, "serverAuth"},
                             {NID_subject_alt_name, altName}});
    return MakeIdentity("Pindlo test server", serial, issuer,
                        {{NID_basic_constraints, "critical,CA:FALSE"},
                         {NID_key_usage, "critical,digitalSignature"},
                         {NID_subject_key_identifier, "hash"},
                         {NID_authority_key_identifier, "keyid:always"},
                         {NID_ext_key_usage, "serverAuth"},
                         {NID_subject_alt_name, altName}});
}

// The throw-away CA and the server certificates, made once per test run; the CA's PEM
// file lives in a temporary folder until the process ends.
struct Certificates {
    // Members are initialised in the order they are declared, and later ones use earlier ones: the
    // CA must exist before it signs the server certificates, and the folder before caFile is
    // written into it. Moving a member can break this without a compiler error.
    Identity ca = MakeIdentity("Pindlo test CA", 1, nullptr,
                               {{NID_basic_constraints, "critical,CA:TRUE"},
                                {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                {NID_subject_key_identifier, "hash"}});
    // The serial numbers 1 to 4 differ because an issuer and a serial together identify a
    // certificate.
    Identity server = MakeServerIdentity(2, &ca, "IP:127.0.0.1");
    // Properly signed, but for another address than the one the server listens on, so just the
    // host check can reject it.
    Identity wrongHost = MakeServerIdentity(3, &ca, "IP:127.0.0.2");
    Identity selfSigned = MakeServerIdentity(4, nullptr, "IP:127.0.0.1");
    QTemporaryDir folder;
    QString caFile = WriteCaFile();

    QString WriteCaFile() {
        Require(folder.isValid(), "temporary folder");
        std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
        // Writes the certificate alone; the CA's private key does not leave memory.
        Require(bio && PEM_write_bio_X509(bio.get(), ca.cert.get()) == 1, "PEM");
        char* data = nullptr;
        // Afterwards data points into memory the BIO owns, so bio must live until the file is
        // written.
        const long size = BIO_get_mem_data(bio.get(), &data);
        const QString path = folder.filePath(QStringLiteral("ca.pem"));
        QFile file(path);
        Require(file.open(QIODevice::WriteOnly) && file.write(data, size) == size, "writing ca.pem");
        return path;
    }
};

// Built on the first call, and the language guards that against several threads. If making the
// certificates throws, the next call tries again.
Certificates& TheCertificates() {
    static Certificates certificates;
    return certificates;
}

// SSLServer derives from Server, so callers treat the kinds alike once the server is made. The
// plain kind returns before an identity is needed; the other three set one, so the pointer is not
// null below the switch.
std::unique_ptr<httplib::Server> MakeServer(TestServer::Kind kind) {
    Certificates& certificates = TheCertificates();
    const Identity* identity = nullptr;
    switch (kind) {
    case TestServer::Kind::Http:
        return std::make_unique<httplib::Server>();
    case TestServer::Kind::Https:
        identity = &certificates.server;
        break;
    case TestServer::Kind::HttpsSelfSigned:
        identity = &certificates.selfSigned;
        break;
    case TestServer::Kind::HttpsWrongHost:
        identity = &certificates.wrongHost;
        break;
    }
    // The server takes its own references on the certificate and the key.
    auto server = std::make_unique<httplib::SSLServer>(identity->cert.get(), identity->key.get());
    // SSLServer does not throw when its TLS setup fails; is_valid() is the way to find out.
    Require(server->is_valid(), "TLS server");
    return server;
}

} // namespace

struct TestServer::Impl {
    Kind kind;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    // Stays -1 until Start() has bound a port.
    int port = -1;
    std::atomic<bool> stopping{false};
};

// Ignoring SIGPIPE holds for the whole process and is not undone by the destructor.
TestServer::TestServer(Kind kind) : p(std::make_unique<Impl>()) {
    // A client that goes away makes the server's next TLS write raise SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    p->kind = kind;
    p->server = MakeServer(kind);
    // Short timeouts, so that stopping never waits long on an idle connection.
    p->server->set_read_timeout(1);
    p->server->set_write_timeout(1);
    p->server->set_keep_alive_timeout(1);
    // One request per connection unless a test asks for more: a connection the client keeps
    // would hold the server's stop for the keep-alive time.
    p->server->set_keep_alive_max_count(1);
}

void TestServer::KeepConnections() {
    p->server->set_keep_alive_max_count(100);
}

TestServer::~TestServer() {
    // The flag must be raised before the thread is joined: the accept loop ends after running
    // handlers have returned, and Silent() and EndlessChunked() watch the flag to do so.
    p->stopping = true;
    // Not joinable when Start() was not called, and then there is nothing to stop.
    if (p->thread.joinable()) {
        p->server->stop();
        p->thread.join();
    }
}

void TestServer::Get(const std::string& path,
                     std::function<void(const httplib::Request&, httplib::Response&)> handler) {
    p->server->Get(path, std::move(handler));
}

void TestServer::Page(const std::string& path, int status, const std::string& body,
                      const std::string& contentType) {
    // Captured by value, because the handler runs long after this call has returned.
    Get(path, [status, body, contentType](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        // set_content would add a Content-Type header, so a body without one is assigned directly.
        if (contentType.empty())
            res.body = body;
        else
            res.set_content(body, contentType.c_str());
    });
}

void TestServer::Redirect(const std::string& path, int status, std::function<std::string()> location) {
    Get(path, [status, location = std::move(location)](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_header("Location", location());
    });
}

void TestServer::Silent(const std::string& path, int maxSeconds) {
    Get(path, [this, maxSeconds](const httplib::Request&, httplib::Response& res) {
        // A steady clock is not moved by changes of the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(maxSeconds);
        while (!Stopping() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Reached when the time is up or the server stops, so that the handler still ends with a
        // valid answer.
        res.status = 204;
    });
}

void TestServer::EndlessChunked(const std::string& path) {
    Get(path, [this](const httplib::Request&, httplib::Response& res) {
        // The library calls the provider again and again; offset is the number of body bytes given
        // so far. The first call sends the head with its title, and later calls send 64 KiB of
        // spaces. Returning false ends the response, either because the server stops or because
        // the write failed.
        res.set_chunked_content_provider("text/html", [this](size_t offset, httplib::DataSink& sink) {
            static const std::string head = "<html><head><title>Endless</title>";
            static const std::string filler(64 * 1024, ' ');
            if (Stopping())
                return false;
            const std::string& chunk = offset == 0 ? head : filler;
            return sink.write(chunk.data(), chunk.size());
        });
    });
}

void TestServer::Start() {
    // Binding here rather than on the thread means that Port() and Url() are right when Start()
    // returns.
    p->port = p->server->bind_to_any_port("127.0.0.1");
    Require(p->port > 0, "no free port");
    p->thread = std::thread([this] { p->server->listen_after_bind(); });
    // The socket already listens; wait until the accept loop runs, so that stop() finds it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!p->server->is_running()) {
        // If this throws, the thread is already running; the destructor still stops and joins it.
        Require(std::chrono::steady_clock::now() < end, "server did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int TestServer::Port() const {
    return p->port;
}

// Needs Start() first, as the port is -1 before. The three TLS kinds share the https scheme.
QString TestServer::Url(const std::string& path) const {
    const QString scheme = p->kind == Kind::Http ? QStringLiteral("http") : QStringLiteral("https");
    return scheme + QStringLiteral("://127.0.0.1:") + QString::number(p->port) + QString::fromStdString(path);
}

// Makes the certificates if no server has done so yet. The file is gone when the process ends.
QString TestServer::CaFile() {
    return TheCertificates().caFile;
}

bool TestServer::Stopping() const {
    return p->stopping;
}

httplib::Server& TestServer::Raw() {
    return *p->server;
}

} // namespace pindlo::test
