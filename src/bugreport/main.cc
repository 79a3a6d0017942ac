// bugreport -c <log file> <upload name>: sends the log; exit 0 when the
// service took it, else 1. The protected settings are only read.
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "src/bugreport/client_log.h"
#include "src/core/app_constants.h"
#include "src/core/protected_config_read.h"
#include "src/module/client/api_client.h"
#include "src/runtime/app_info.h"
#include "src/tool/device_identity.h"

namespace {

std::string DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zettrapad;
  // Started by the program or by hand: what it makes (the device's id) stays private.
  nbase::KeepNewFilesPrivate();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 3 || args[0] != "-c" || !IsValidClientLogName(args[2])) return 1;
  // The settings are only read here: a key the file lacks means nothing to
  // mask, never a new key stored from a helper program.
  AppConstantsOptions options;
  options.protected_config =
      ReadProtectedConfig(ProtectedConfigFile::DefaultPath(), ProtectedConfigFile::BuildDefaults());
  InitAppConstants(options);
  AppInfo info = MakeAppInfo(nbase::GetCurrentModuleDirectory(), DataHome());
  info.api_base_address = ZP_API_BASE_ADDRESS;
  SetAppInfo(info);
  IdentitySources identity;
  ConfigureDeviceIdentity(identity);
  ConfigureApiClient(DefaultApiClientConfig());
  return RunBugReport(args);
}
