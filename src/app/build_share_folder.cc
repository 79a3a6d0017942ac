/*
 * Joins the build's folder literal and its closing '/' at compile time.
 */
#include "src/app/build_share_folder.h"

namespace zettrapad {

std::string BuildShareFolder() { return ZP_BUILD_SHARE_DIR "/"; }

}  // namespace zettrapad
