#include "src/gui/base/window_limit_checks.h"

namespace zettrapad {
namespace {

WindowLimitChecks* g_checks = nullptr;

}  // namespace

void SetWindowLimitChecks(WindowLimitChecks* checks) { g_checks = checks; }

WindowLimitChecks& GetWindowLimitChecks() {
  static WindowLimitChecks allow_all;
  return g_checks ? *g_checks : allow_all;
}

}  // namespace zettrapad
