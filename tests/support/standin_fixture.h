// Runs the stand-in service in the test process: a fresh certificate authority
// in a temporary folder, the server on 127.0.0.1 at a port the system picks,
// and the API client configured to reach it (API and object storage) and to
// trust only that authority.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "service/standin_server.h"
#include "src/module/client/api_client.h"

namespace zettrapad::testing {

class StandInFixture {
 public:
  StandInFixture();
  ~StandInFixture();
  StandInFixture(const StandInFixture&) = delete;
  StandInFixture& operator=(const StandInFixture&) = delete;

  // Starts the server and configures the client; false with |error| set.
  bool Start(std::string* error);
  // Stops the server, keeping the folder and the client's configuration.
  void Stop();

  standin::StandInServer& server() { return *server_; }
  const std::string& folder() const { return folder_; }
  const std::string& ca_file() const { return ca_file_; }
  // What Start gave ConfigureApiClient.
  ApiClientConfig client_config() const;

  // Options used by Start; change them before it.
  standin::StandInOptions& options() { return options_; }
  // Runs on the new server before it starts (extra endpoints of a test).
  void set_before_start(std::function<void(standin::StandInServer&)> before_start) {
    before_start_ = std::move(before_start);
  }

 private:
  std::string folder_;
  std::string ca_file_;
  standin::StandInOptions options_;
  std::unique_ptr<standin::StandInServer> server_;
  std::function<void(standin::StandInServer&)> before_start_;
};

// A fresh authority and server certificate for 127.0.0.1 and the storage host
// in |folder|; the authority's file in |ca_file|.
bool MakeStandInCertificates(const std::string& folder, const standin::StandInOptions& options,
                             std::string* ca_file, std::string* cert_file, std::string* key_file,
                             std::string* error);

}  // namespace zettrapad::testing
