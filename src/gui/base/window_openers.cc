#include "src/gui/base/window_openers.h"

namespace zettrapad {
namespace {

WindowOpeners& Openers() {
  static WindowOpeners openers;
  return openers;
}

}  // namespace

void SetWindowOpeners(WindowOpeners openers) { Openers() = std::move(openers); }

const WindowOpeners& GetWindowOpeners() { return Openers(); }

}  // namespace zettrapad
