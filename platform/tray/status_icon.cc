#include "platform/tray/status_icon.h"

namespace zettrapad::platform {

std::vector<int> TrayMessagesFor(TrayButtonAction action, int button) {
  if (button == 1) {
    if (action == TrayButtonAction::kDoublePress) return {kTrayLeftButtonDoubleClick};
    if (action == TrayButtonAction::kRelease) return {kTrayLeftButtonUp};
    return {};
  }
  if (button == 3) {
    if (action == TrayButtonAction::kRelease) return {kTrayRightButtonUp};
    if (action == TrayButtonAction::kDoublePress) return {kTrayRightButtonDoubleClick};
    return {kTrayRightButtonDown};
  }
  return {};
}

}  // namespace zettrapad::platform
