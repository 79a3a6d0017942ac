// What the benchmarks read of their own process's memory.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace zettrapad::bench {

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
inline int64_t StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::atoll(line.c_str() + std::strlen(key) + 1);
  }
  return 0;
}

}  // namespace zettrapad::bench
