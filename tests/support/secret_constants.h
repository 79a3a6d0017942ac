// The constants with the ciphers' keys, one set for every test program and
// client process, so passwords and sessions encipher alike on both sides.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "src/core/app_constants.h"

namespace zettrapad::test {

// Writes the protected settings into |folder| and builds the constants from them.
inline bool InitConstantsWithSecrets(const std::string& folder) {
  const std::string path = folder + "/protected.ini";
  std::ofstream(path) << "[secrets]\ndigest_key = digest-k\ndigest_iv = digestiv\n"
                         "login_key = login-key-123456\nlogin_iv = login-iv-1234567\n";
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  AppConstantsOptions options;
  options.protected_config_path = path;
  return InitAppConstants(options);
}

}  // namespace zettrapad::test
