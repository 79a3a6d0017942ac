// The fixture of tests that open the program's note windows on the headless
// desktop: the program's controls, the normal-note manager over the tables
// and the registry making NoteForms.
#pragma once

#include "src/gui/base/controls/program_controls.h"
#include "src/gui/note/note_form.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/module/data/table_backed_managers.h"

namespace zettrapad::test {

class NoteWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
    RegisterDecisionManagerPort(&normal_manager_);
    NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
  }
  void TearDown() override {
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserNormalNotePort*>(nullptr));
    GuiTest::TearDown();
  }

  // The last window the registry made, painted once.
  static NoteForm* LastForm() {
    auto forms = NoteFormManager::GetInstance().GetForms();
    if (forms.empty()) return nullptr;
    auto* form = dynamic_cast<NoteForm*>(forms.back());
    if (form) form->PaintNow();
    return form;
  }

  TableBackedUserNormalManager normal_manager_;
};

}  // namespace zettrapad::test
