#pragma once
// An HTTPS server on 127.0.0.1 at a free port whose certificate no authority signed: made for the
// test, for "127.0.0.1", valid for a day. A client that checks certificates must refuse it.

#include <httplib.h>  // built with OpenSSL: the build passes CPPHTTPLIB_OPENSSL_SUPPORT
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace marble::testing {

class TestTlsServer {
 public:
  TestTlsServer() : key_(EVP_RSA_gen(2048)), certificate_(X509_new()) {
    if (!key_ || !certificate_) throw std::runtime_error("the test certificate cannot be made");
    ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate_), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600);
    X509_set_pubkey(certificate_, key_);
    X509_NAME* name = X509_get_subject_name(certificate_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate_, name);  // signed by itself
    if (!X509_sign(certificate_, key_, EVP_sha256())) throw std::runtime_error("the test certificate cannot be signed");

    server_ = std::make_unique<httplib::SSLServer>(certificate_, key_);
    if (!server_->is_valid()) throw std::runtime_error("the TLS test server cannot start");
    server_->Get("/ok", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("{}", "application/json");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the TLS test server cannot listen on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Connections queue from the bind on; stopping works once the server runs.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~TestTlsServer() {
    server_->stop();
    thread_.join();
    server_.reset();
    X509_free(certificate_);
    EVP_PKEY_free(key_);
  }

  TestTlsServer(const TestTlsServer&) = delete;
  TestTlsServer& operator=(const TestTlsServer&) = delete;

  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

 private:
  EVP_PKEY* key_;
  X509* certificate_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace marble::testing
