// The share window and the list of all shares over the real share manager and
// the stand-in service: a share made, changed and cancelled in its window
// shows on the right result page, keeps its link, and the open list follows
// each change.
#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_names.h"
#include "src/gui/note_share/note_share_form.h"
#include "src/gui/note_share/note_share_manage_form.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/team_standin_fixture.h"

namespace zettrapad::test {
namespace {

class NoteShareServiceTest : public TeamOnStandInTest<GuiTest> {
 protected:
  void SetUp() override {
    TeamOnStandInTest<GuiTest>::SetUp();
    ui::RegisterRichEditControls();
    WindowOpeners openers = RecordingOpeners();
    FillNoteShareOpeners(&openers);
    FillNoteShareManageOpeners(&openers);
    SetWindowOpeners(std::move(openers));
    // The team's note on the service: a share names a live note of its team.
    auto lock = standin_.server().state().Lock();
    ASSERT_TRUE(standin_.server().state().Exec(
        "INSERT INTO notes(note_id, note_type, user_id, team_id, folder_id, header, create_at, "
        "update_at, delete_at) VALUES('remote-weekly', 'common_note', 'u0', ?, '', '{}', 1, 1, 0)",
        {nbase::WideToUtf8(team_)}));
  }
  void TearDown() override {
    if (auto* list = FindForm<NoteShareManageForm>(kNoteShareManageWindowId)) {
      list->DestroyWindow();
    }
    if (auto* form = FindForm<NoteShareForm>(kNoteShareWindowId)) form->DestroyWindow();
    RunUi();
    TeamOnStandInTest<GuiTest>::TearDown();
  }
  static std::u16string Box(ui::Window* form, const char16_t* name) {
    auto* box = dynamic_cast<ui::RichEdit*>(form->FindControl(name));
    return box ? box->GetText() : u"<none>";
  }
  // The list's rows: "<title> <mode>" each.
  static std::vector<std::string> Rows(NoteShareManageForm* list) {
    std::vector<std::string> rows;
    for (const std::u16string& id : list->VisibleShareIds()) {
      auto* row = dynamic_cast<ui::Box*>(list->FindRow(id));
      auto* check = dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_select"));
      auto* mode = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_share_mode"));
      rows.push_back(Text(check->GetText()) + " " + Text(mode->GetText()));
    }
    return rows;
  }
};

TEST_F(NoteShareServiceTest, AShareMadeChangedAndCancelledInItsWindowIsFollowedByTheList) {
  ZP_OPEN(ShowNoteShareManageForm, nullptr);
  auto* list = FindForm<NoteShareManageForm>(kNoteShareManageWindowId);
  ASSERT_NE(list, nullptr);
  Serve();
  EXPECT_EQ(list->GetContentPage(), 1) << "no share yet: the empty page";

  // Made public: its link on the public result page, its row in the list.
  ZP_OPEN(ShowNoteShareForm, nullptr, u"normal_note", team_, u"remote-weekly", u"周报");
  auto* form = FindForm<NoteShareForm>(kNoteShareWindowId);
  ASSERT_NE(form, nullptr);
  form->OnCreateClick();
  Serve();
  EXPECT_EQ(form->GetPage(), 1);
  const std::u16string link = Box(form, u"re_url2");
  EXPECT_EQ(link, u"https://share.zettrapad.test/s/" + form->GetShareId());
  EXPECT_EQ(list->GetContentPage(), 0);
  EXPECT_EQ(Rows(list), std::vector<std::string>{"周报 公开"});

  // Changed to private: the same link with its password on the private page.
  form->OnEditShareClick();
  Serve();
  EXPECT_EQ(form->GetPage(), 0);
  dynamic_cast<ui::Option*>(form->FindControl(u"opt_share_mode_private1"))->Selected(true, true);
  dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_password1"))->SetText(u"ab12");
  form->OnModifyClick();
  Serve();
  EXPECT_EQ(form->GetPage(), 2);
  EXPECT_EQ(Box(form, u"re_url3"), link);
  EXPECT_EQ(Box(form, u"re_password3"), u"ab12");
  EXPECT_EQ(Rows(list), std::vector<std::string>{"周报 私密"});

  // Cancelled: told, the window takes no input and closes a second later.
  form->OnCancelShareConfirmed();
  Serve();
  EXPECT_EQ(form->GetTipText(), u"取消成功");
  EXPECT_FALSE(form->IsWindowEnabled());
  Advance(900);
  EXPECT_EQ(FindForm<NoteShareForm>(kNoteShareWindowId), form);
  Advance(200);
  EXPECT_EQ(FindForm<NoteShareForm>(kNoteShareWindowId), nullptr);
  EXPECT_EQ(list->GetContentPage(), 1);
  EXPECT_TRUE(Rows(list).empty());
}

}  // namespace
}  // namespace zettrapad::test
