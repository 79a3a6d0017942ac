// The protected settings read without changing them, for the helper programs
// that only read (the bug reporter): no folder or file is made and no key
// generated, so a key the file lacks stays empty.
//
// Thread: any; no state.
#pragma once

#include <string>

#include "src/core/protected_config.h"

namespace zettrapad {

// |path| over |defaults|; |defaults| alone when it is missing, unreadable or
// malformed.
ProtectedConfig ReadProtectedConfig(const std::string& path, const ProtectedConfig& defaults);

}  // namespace zettrapad
