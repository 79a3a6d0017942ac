// make-ca FOLDER [NAME...]: a certificate authority and a server certificate for
// 127.0.0.1 and the given host names, for running the stand-in service locally.
#include <cstdio>
#include <string>

#include "service/tls/test_ca.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make-ca FOLDER [HOST-NAME...]\n");
    return 2;
  }
  zettrapad::standin::TestCertificateRequest request;
  request.folder = argv[1];
  request.ip_addresses = {"127.0.0.1"};
  request.dns_names = {"localhost"};
  for (int i = 2; i < argc; ++i) request.dns_names.push_back(argv[i]);
  request.valid_days = 365;
  zettrapad::standin::TestCertificateFiles files;
  std::string error;
  if (!zettrapad::standin::MakeTestCertificates(request, &files, &error)) {
    std::fprintf(stderr, "make-ca: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n%s\n%s\n", files.ca_cert.c_str(), files.server_cert.c_str(),
              files.server_key.c_str());
  return 0;
}
