/*
 * Makes a certificate authority and a server certificate signed by it, and writes three PEM files.
 * For both certificates MakeCertificate fills in the fields, AddExtension adds the extensions, and
 * X509_sign comes last because the signature covers them. The authority has to be finished first,
 * as the server certificate takes its issuer name and key identifier from it. The authority's
 * private key is not written out and is freed on return, so no later call can sign under the same
 * authority.
 */
#include "service/tls/test_ca.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace zettrapad::standin {
namespace {

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

std::string OpenSslError(const char* step) {
  char text[256] = {0};
  ERR_error_string_n(ERR_get_error(), text, sizeof(text));
  return std::string(step) + ": " + text;
}

// |issuer| supplies the data for extensions that refer to the signer; the authority passes itself.
// X509_add_ext stores a copy, so the extension is freed here whether or not it was added.
bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (extension == nullptr) return false;
  const bool added = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

CertPtr MakeCertificate(EVP_PKEY* key, const std::string& common_name, X509* issuer,
                        int valid_days) {
  CertPtr cert(X509_new());
  if (!cert) return nullptr;
  unsigned char serial_bytes[16];
  if (RAND_bytes(serial_bytes, sizeof(serial_bytes)) != 1) return nullptr;
  // Clearing the top bit keeps the serial within 16 bytes when it is encoded as a signed integer:
  // a first byte of 0xff becomes 0x7f and needs no zero byte in front.
  serial_bytes[0] &= 0x7f;
  BIGNUM* serial = BN_bin2bn(serial_bytes, sizeof(serial_bytes), nullptr);
  ASN1_INTEGER* serial_number = serial ? BN_to_ASN1_INTEGER(serial, nullptr) : nullptr;
  BN_free(serial);
  if (serial_number == nullptr) return nullptr;
  X509_set_serialNumber(cert.get(), serial_number);
  ASN1_INTEGER_free(serial_number);
  // Versions count from 0, so 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600);
  // Counted from now, not from notBefore: 30 days ends 2,592,000 seconds ahead, a span of 31 days
  // in all.
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(valid_days) * 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1,
                             0);
  // Without an issuer the certificate names itself, as a self-signed authority must.
  X509_set_issuer_name(cert.get(), issuer != nullptr ? X509_get_subject_name(issuer) : name);
  return cert;
}

bool WritePem(const std::string& path, X509* cert, EVP_PKEY* key) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = true;
  // The mode is narrowed before the key is written, while the file is still empty.
  if (key != nullptr) {
    ::fchmod(fileno(file), 0600);
    ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  } else {
    ok = PEM_write_X509(file, cert) == 1;
  }
  // fclose stands first so that the file is closed even after a failed write; it also reports
  // errors from flushing buffered data.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool MakeTestCertificates(const TestCertificateRequest& request, TestCertificateFiles* files,
                          std::string* error) {
  std::string folder = request.folder;
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  KeyPtr ca_key(EVP_EC_gen("P-256"));
  KeyPtr server_key(EVP_EC_gen("P-256"));
  if (!ca_key || !server_key) {
    *error = OpenSslError("key generation");
    return false;
  }
  CertPtr ca =
      MakeCertificate(ca_key.get(), request.common_name + " CA", nullptr, request.valid_days);
  if (!ca || !AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
      !AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
      X509_sign(ca.get(), ca_key.get(), EVP_sha256()) == 0) {
    *error = OpenSslError("authority certificate");
    return false;
  }
  // Builds one list in OpenSSL's syntax, such as DNS:localhost,IP:127.0.0.1. With no names at all
  // the extension is left out below.
  std::string names;
  for (const std::string& dns : request.dns_names)
    names += (names.empty() ? "" : ",") + ("DNS:" + dns);
  for (const std::string& ip : request.ip_addresses)
    names += (names.empty() ? "" : ",") + ("IP:" + ip);
  CertPtr server =
      MakeCertificate(server_key.get(), request.common_name, ca.get(), request.valid_days);
  if (!server ||
      !AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
      !AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature") ||
      !AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
      !AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always") ||
      (!names.empty() && !AddExtension(server.get(), ca.get(), NID_subject_alt_name, names)) ||
      X509_sign(server.get(), ca_key.get(), EVP_sha256()) == 0) {
    *error = OpenSslError("server certificate");
    return false;
  }
  TestCertificateFiles made{folder + "ca.pem", folder + "server.pem", folder + "server.key"};
  // A failure here can leave the earlier files in the folder; |files| is set only after all three
  // are written.
  if (!WritePem(made.ca_cert, ca.get(), nullptr) ||
      !WritePem(made.server_cert, server.get(), nullptr) ||
      !WritePem(made.server_key, nullptr, server_key.get())) {
    *error = "cannot write the certificate files into " + folder;
    return false;
  }
  *files = std::move(made);
  return true;
}

}  // namespace zettrapad::standin
