// The window-layer fixture with the system windows' own entries filled, as
// the program fills them.
#pragma once

#include <string>
#include <utility>

#include "kit/ui/richedit/rich_edit.h"
#include "src/app/openers/system_window_openers.h"
#include "src/gui/base/controls/program_controls.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {

class SystemWindowsFixture : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    WindowOpeners openers = RecordingOpeners();
    FillSystemWindowOpeners(&openers);
    SetWindowOpeners(std::move(openers));
  }
  static bool Visible(ui::Window* form, const std::u16string& name) {
    ui::Control* control = form->FindControl(name);
    return control && control->IsVisible();
  }
};

}  // namespace zettrapad::test
