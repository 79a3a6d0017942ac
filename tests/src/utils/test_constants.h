// Builds the process's constants once for a test binary, with the protected
// settings file in a fresh temporary folder (removed at exit), so tests never
// touch the user's configuration.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "src/core/app_constants.h"

namespace zettrapad {

inline void UseTestAppConstants() {
  struct TempFolder {
    TempFolder() {
      path = (std::filesystem::temp_directory_path() / "zp_constants_XXXXXX").string();
      if (mkdtemp(path.data()) == nullptr) abort();
    }
    ~TempFolder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
    std::string path;
  };
  static TempFolder folder;
  static const bool built = [] {
    AppConstantsOptions options;
    options.protected_config_path = folder.path + "/protected.ini";
    return InitAppConstants(options);
  }();
  (void)built;
}

}  // namespace zettrapad
