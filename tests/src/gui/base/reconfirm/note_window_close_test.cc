// A note window asked to close from outside the program: it stays, and
// whether it says so follows the stored never-show choice of its notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/reconfirm/reconfirm_openers.h"
#include "tests/src/gui/note/note_window_fixture.h"

namespace zettrapad::test {
namespace {

constexpr char16_t kNoticeId[] = u"zettrapad_note_form_killed_reconfirm_window_id";

class NoteWindowCloseTest : public NoteWindowTest {
 protected:
  void SetUp() override {
    NoteWindowTest::SetUp();
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), u"n1");
    row.single_show = u"on";
    ASSERT_TRUE(Db().InsertUserNormalNote(row));
    WindowOpeners openers = RecordingOpeners();
    openers.ShowNoteFormKilledReconfirm = OpenNoteFormKilledReconfirm;
    SetWindowOpeners(openers);
  }
  NoteForm* Open() {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteFormManager::GetInstance().CreateSingleNoteForm(all, UserId(u"normal_note", u"n1"));
    RunUi();
    return LastForm();
  }
  std::vector<std::string> Stored() {
    return Raw("SELECT never_show FROM reconfirm_ignore WHERE type='note_form_killed'");
  }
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
