#include "platform/tray/status_icon.h"

#include <gtest/gtest.h>

#include <vector>

namespace zettrapad::platform {
namespace {

TEST(StatusIconTest, ButtonEventsBecomeTheTrayMessagesOfTheProgram) {
  struct Case {
    TrayButtonAction action;
    int button;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {TrayButtonAction::kPress, 1, {}},
      {TrayButtonAction::kRelease, 1, {kTrayLeftButtonUp}},
      {TrayButtonAction::kDoublePress, 1, {kTrayLeftButtonDoubleClick}},
      {TrayButtonAction::kPress, 3, {kTrayRightButtonDown}},
      {TrayButtonAction::kDoublePress, 3, {kTrayRightButtonDoubleClick}},
      {TrayButtonAction::kRelease, 3, {kTrayRightButtonUp}},
      {TrayButtonAction::kPress, 2, {}},
      {TrayButtonAction::kRelease, 2, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrayMessagesFor(c.action, c.button), c.expected)
        << static_cast<int>(c.action) << " button " << c.button;
  }
}

}  // namespace
}  // namespace zettrapad::platform
