// What the tests of the recycle bin, its item boxes and the backup history
// share: the window-layer fixture with the rich edit and program controls,
// a note content text, label texts and the open confirmation.
#pragma once

#include <string>

#include "kit/ui/controls/label.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/module/decision/personal_managers.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {

// A note content text of one text run.
inline std::u16string ContentJson(const std::u16string& text) {
  return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
}

class SnapshotWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    RegisterPersonalManagers();
  }
  // The text of the label |name| in |window| ("<none>" without one).
  static std::string LabelText(ui::Window* window, const char16_t* name) {
    auto* label = dynamic_cast<ui::Label*>(window->FindControl(name));
    return label ? Text(label->GetText()) : "<none>";
  }
  static ui::Window* Dialog() {
    return nim_comp::WindowsManager::GetInstance()->GetWindow(kWindowClassName,
                                                              kCommonReconfirmWindowId);
  }
};

}  // namespace zettrapad::test
