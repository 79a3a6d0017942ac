// Whether a library whose file name holds |library| is mapped into this process.
#pragma once

#include <fstream>
#include <string>

namespace zettrapad {

inline bool IsMapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(library) != std::string::npos) return true;
  }
  return false;
}

}  // namespace zettrapad
