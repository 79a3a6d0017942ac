// A certificate authority and a server certificate made on the spot, for the
// stand-in service: tests make a fresh pair in a temporary folder, and
// `make-ca` makes one for local use. Never used by the program itself.
//
// Keys are P-256; certificates are valid from a day ago for |valid_days|.
//
// Stateless; any thread.
#pragma once

#include <string>
#include <vector>

namespace zettrapad::standin {

struct TestCertificateRequest {
  std::string folder;                     // written into; must exist
  std::vector<std::string> dns_names;     // subject alternative names
  std::vector<std::string> ip_addresses;  // e.g. "127.0.0.1"
  std::string common_name = "ZettraPad stand-in";
  int valid_days = 30;
};

struct TestCertificateFiles {
  std::string ca_cert;      // folder + "ca.pem"
  std::string server_cert;  // folder + "server.pem"
  std::string server_key;   // folder + "server.key" (mode 0600)
};

// False, with |error| set, when any step fails.
bool MakeTestCertificates(const TestCertificateRequest& request, TestCertificateFiles* files,
                          std::string* error);

}  // namespace zettrapad::standin
