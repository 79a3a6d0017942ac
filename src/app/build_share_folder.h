#pragma once

#include <string>

namespace zettrapad {

// The build tree's "share/zettrapad/", for a program run from there. It is
// compiled in a file of its own: an object that names a folder of the clone
// misses the compiler cache in a clone elsewhere.
std::string BuildShareFolder();

}  // namespace zettrapad
