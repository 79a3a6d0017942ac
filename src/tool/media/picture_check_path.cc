#include "src/tool/media/picture_check_path.h"

namespace zettrapad {

// Compiled alone: only this object names a folder of the build tree.
#ifdef ZP_PICTURE_CHECK_BUILD_PATH
const char* PictureCheckBuildPath() { return ZP_PICTURE_CHECK_BUILD_PATH; }
#else
const char* PictureCheckBuildPath() { return ""; }
#endif

}  // namespace zettrapad
