// A shell command run to its end, with what it printed and how it ended.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zettrapad::test {

struct CommandOutput {
  bool started = false;
  int status = 0;  // as pclose gives it
  std::string text;
};

inline CommandOutput RunCommand(const std::string& command) {
  CommandOutput result;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return result;
  result.started = true;
  char buffer[512];
  for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), out)) > 0;) {
    result.text.append(buffer, n);
  }
  result.status = ::pclose(out);
  return result;
}

}  // namespace zettrapad::test
