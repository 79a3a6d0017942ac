/*
 * Gives a test a running TLS service with throwaway certificates. The constructor makes a
 * temporary folder; Start puts certificates there, starts the server and points the API client at
 * it; the destructor stops the server before deleting the folder.
 */
#include "tests/support/standin_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include "service/tls/test_ca.h"

namespace zettrapad::testing {

bool MakeStandInCertificates(const std::string& folder, const standin::StandInOptions& options,
                             std::string* ca_file, std::string* cert_file, std::string* key_file,
                             std::string* error) {
  standin::TestCertificateRequest request;
  request.folder = folder;
  request.ip_addresses = {"127.0.0.1"};
  // The storage host is the bucket before the endpoint: bucket "b" and endpoint "e.test" give
  // "b.e.test".
  request.dns_names = {"localhost", options.oss_bucket + "." + options.oss_endpoint};
  standin::TestCertificateFiles files;
  if (!standin::MakeTestCertificates(request, &files, error)) return false;
  *ca_file = files.ca_cert;
  *cert_file = files.server_cert;
  *key_file = files.server_key;
  return true;
}

StandInFixture::StandInFixture() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "zp-standin-test-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure folder_ stays empty, which Start reports.
  if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern + "/";
}

StandInFixture::~StandInFixture() {
  Stop();
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

bool StandInFixture::Start(std::string* error) {
  if (folder_.empty()) {
    *error = "no temporary folder";
    return false;
  }
  // Made once: a restart finds ca_file_ set and keeps the same authority, while a failure leaves
  // it empty for another try.
  if (ca_file_.empty() &&
      !MakeStandInCertificates(folder_, options_, &ca_file_, &options_.cert_file,
                               &options_.key_file, error)) {
    return false;
  }
  options_.port = 0;
  server_ = std::make_unique<standin::StandInServer>(options_);
  if (before_start_) before_start_(*server_);
  if (!server_->Start(error)) return false;
  // Done only after the server has started, as the port the system picked is read from it.
  ConfigureApiClient(client_config());
  return true;
}

void StandInFixture::Stop() {
  if (server_) server_->Stop();
}

ApiClientConfig StandInFixture::client_config() const {
  ApiClientConfig config;
  config.base_address = server_ ? server_->base_address() : std::string();
  config.ca_file = ca_file_;
  config.oss_endpoint = options_.oss_endpoint;
  config.oss_bucket = options_.oss_bucket;
  config.oss_access_key_id = options_.oss_access_key_id;
  config.oss_access_key_secret = options_.oss_access_key_secret;
  if (server_) config.oss_connect_to = "127.0.0.1:" + std::to_string(server_->port());
  return config;
}

}  // namespace zettrapad::testing
