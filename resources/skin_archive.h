// The skin archive built from resources/ and embedded in the program: a zip
// whose entries lie under "resources/" (themes/default, lang/zh_CN, lang/en_US).
#pragma once

#include <string_view>

namespace zettrapad {

// The archive's bytes; static, never empty in a complete build.
std::string_view GetSkinArchive();

}  // namespace zettrapad
