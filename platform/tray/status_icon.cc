/*
 * Maps a button event to at most one message. A left press gives none, so a left double click,
 * reported as press, release, press, double press, release, yields 514, 515, 514.
 */
#include "platform/tray/status_icon.h"

#include "kit/base/thread_checker.h"

namespace zettrapad::platform {

std::vector<int> TrayMessagesFor(TrayButtonAction action, int button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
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
