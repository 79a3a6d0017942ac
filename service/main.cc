// zettrapad-service: the stand-in service on its own.
//
//   zettrapad-service --cert FILE --key FILE [--host H] [--port N] [--push-port N]
//                     [--db FILE] [--storage FOLDER] [--oss-endpoint HOST]
//                     [--digest-file FILE] [--oss-key-file FILE] [--control]
//
// --digest-file names a file of two lines, the password form's key and IV the
// program is given, so that the control can seed users with plain passwords.
// --oss-key-file names a file of two lines, the object storage's key id and
// secret, which the program signs its storage requests with.
//   zettrapad-service --list-routes
//
// Prints "listening on https://host:port" and serves until SIGINT or SIGTERM.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "service/standin_server.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zettrapad-service --cert FILE --key FILE [--host H] [--port N]\n"
               "                         [--push-port N] [--db FILE] [--storage FOLDER]\n"
               "                         [--oss-endpoint HOST] [--digest-file FILE]\n"
               "                         [--oss-key-file FILE] [--control]\n"
               "       zettrapad-service --list-routes\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  zettrapad::standin::StandInOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    std::string port;
    std::string digest_file;
    std::string key_file;
    if (arg == "--list-routes") {
      for (const std::string& route : zettrapad::standin::StandInServer::ListRoutes()) {
        std::printf("%s\n", route.c_str());
      }
      return 0;
    } else if (arg == "--control") {
      options.control_routes = true;
    } else if ((arg == "--cert" && value(&options.cert_file)) ||
               (arg == "--key" && value(&options.key_file)) ||
               (arg == "--host" && value(&options.host)) ||
               (arg == "--db" && value(&options.database_path)) ||
               (arg == "--storage" && value(&options.storage_folder)) ||
               (arg == "--oss-endpoint" && value(&options.oss_endpoint))) {
    } else if (arg == "--port" && value(&port)) {
      options.port = std::atoi(port.c_str());
    } else if (arg == "--push-port" && value(&port)) {
      options.push_port = std::atoi(port.c_str());
    } else if (arg == "--digest-file" && value(&digest_file)) {
      std::ifstream in(digest_file);
      if (!std::getline(in, options.digest_key) || !std::getline(in, options.digest_iv)) {
        std::fprintf(stderr, "zettrapad-service: cannot read %s\n", digest_file.c_str());
        return 2;
      }
    } else if (arg == "--oss-key-file" && value(&key_file)) {
      std::ifstream in(key_file);
      if (!std::getline(in, options.oss_access_key_id) ||
          !std::getline(in, options.oss_access_key_secret) || options.oss_access_key_id.empty() ||
          options.oss_access_key_secret.empty()) {
        std::fprintf(stderr, "zettrapad-service: cannot read %s\n", key_file.c_str());
        return 2;
      }
    } else {
      return Usage();
    }
  }
  if (options.cert_file.empty() || options.key_file.empty()) return Usage();

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // inherited by the server's threads

  zettrapad::standin::StandInServer server(options);
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "zettrapad-service: %s\n", error.c_str());
    return 1;
  }
  std::printf("listening on %s\npush on %s:%d\n", server.base_address().c_str(),
              options.host.c_str(), server.push_port());
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
