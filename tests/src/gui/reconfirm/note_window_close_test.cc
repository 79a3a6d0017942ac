// A note window asked to close from outside the program: it stays, and
// whether it says so follows the stored never-show choice of its notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/controls/check_box.h"
#include "src/gui/controls/program_controls.h"
#include "src/gui/note/note_form.h"
#include "src/gui/reconfirm/reconfirm_openers.h"
#include "kit/ui/richedit/rich_edit.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/module/data/table_backed_managers.h"

namespace zettrapad::test {
namespace {

constexpr char16_t kNoticeId[] = u"zettrapad_note_form_killed_reconfirm_window_id";

class NoteWindowCloseTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
    RegisterDecisionManagerPort(&normal_manager_);
    NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), u"n1");
    row.single_show = u"on";
    ASSERT_TRUE(Db().InsertUserNormalNote(row));
    WindowOpeners openers = RecordingOpeners();
    openers.ShowNoteFormKilledReconfirm = OpenNoteFormKilledReconfirm;
    SetWindowOpeners(openers);
  }
  void TearDown() override {
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserNormalNotePort*>(nullptr));
    GuiTest::TearDown();
  }
  NoteForm* Open() {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteFormManager::GetInstance().CreateSingleNoteForm(all, UserId(u"normal_note", u"n1"));
    RunUi();
    auto forms = NoteFormManager::GetInstance().GetForms();
    return forms.empty() ? nullptr : dynamic_cast<NoteForm*>(forms.back());
  }
  std::vector<std::string> Stored() {
    return Raw("SELECT never_show FROM reconfirm_ignore WHERE type='note_form_killed'");
  }

  TableBackedUserNormalManager normal_manager_;
};

TEST_F(NoteWindowCloseTest, TheStoredChoiceDecidesWhetherTheRefusalIsTold) {
  struct Case {
    const char* stored;  // nullptr: the table cannot be read
    bool told;
  } cases[] = {{"off", true}, {"on", false}, {"x", false}, {nullptr, true}};
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    const std::string name = c.stored ? c.stored : "unreadable";
    if (c.stored) {
      Exec(std::string("UPDATE reconfirm_ignore SET never_show='") + c.stored +
           "' WHERE type='note_form_killed'");
    } else {
      BreakTable("reconfirm_ignore");
    }
    backend_->RequestClose(form->GetHWND());
    RunUi();
    EXPECT_EQ(NoteFormManager::GetInstance().GetForms().size(), 1u) << name;
    auto notices = WindowsWithId(kNoticeId);
    EXPECT_EQ(notices.size(), c.told ? 1u : 0u) << name;
    for (nim_comp::WindowEx* notice : notices) notice->DestroyWindow();
    RunUi();
  }
}

TEST_F(NoteWindowCloseTest, TwoOutsideClosesShowOneNoticeWhoseTickedBoxSilencesTheNext) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  backend_->RequestClose(form->GetHWND());
  RunUi();
  backend_->RequestClose(form->GetHWND());
  RunUi();
  auto notices = WindowsWithId(kNoticeId);
  ASSERT_EQ(notices.size(), 1u);
  auto* box = dynamic_cast<ui::CheckBox*>(notices.front()->FindControl(u"cb_never_show"));
  ASSERT_NE(box, nullptr);
  box->Selected(true, false);
  notices.front()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
  RunUi();
  EXPECT_TRUE(WindowsWithId(kNoticeId).empty());
  EXPECT_EQ(Stored(), std::vector<std::string>({"on"}));

  backend_->RequestClose(form->GetHWND());
  RunUi();
  EXPECT_TRUE(WindowsWithId(kNoticeId).empty());
  EXPECT_EQ(NoteFormManager::GetInstance().GetForms().size(), 1u);
  NoteFormManager::GetInstance().CloseNoteForm(form->GetWindowKey());
  RunUi();
}

}  // namespace
}  // namespace zettrapad::test
