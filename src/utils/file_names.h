// File-name helpers shared by the storage transfers and the avatar data.
//
// Stateless; any thread.
#pragma once

#include <string>

namespace zettrapad {

// |file_name| with its last extension replaced by ".png" when it has one other
// than ".png" (compared exactly); unchanged otherwise ("a.jpg" -> "a.png",
// "a" and "a.png" stay). A dot that starts the name is no extension.
std::u16string MakePngFileName(const std::u16string& file_name);

}  // namespace zettrapad
