#pragma once

#include <string>

namespace zettrapad {

// The build tree's library folder, where a program run from there finds the
// tokenizer library, with a trailing slash. It is compiled in a file of its own:
// an object that names a folder of the clone misses the compiler cache in a
// clone elsewhere.
std::string BuildLibraryFolder();

}  // namespace zettrapad
