#include "src/module/db/build_library_folder.h"

namespace zettrapad {

std::string BuildLibraryFolder() { return ZP_BUILD_LIBRARY_FOLDER "/"; }

}  // namespace zettrapad
