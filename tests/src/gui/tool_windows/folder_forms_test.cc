// The folder dialogs through the folder data: the typed name as it reaches
// the folder manager, the limits in UTF-8 bytes, one operation per press and
// the start text of each dialog.
#include "src/gui/folder/folder_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/window_names.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

constexpr const char16_t* kNewId = kFolderNewWindowId;
constexpr const char16_t* kRenameId = kFolderRenameWindowId;

class FolderFormsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    StoreUserFolder(u"A", u"", 30);
    // A1 lies inside A. The tests create folders under A and rename A1.
    StoreUserFolder(u"A1", u"A", 20);
  }
  // Sets the local id alone and leaves the other fields at their defaults.
  static FolderIdInfoType Personal(const std::u16string& id) {
    FolderIdInfoType folder;
    folder.local_folder_id = id;
    return folder;
  }
  // Null stands for no dialog as well as for more than one, so a successful lookup also proves
  // that there is just one.
  FolderNameFormBase* Only(const char16_t* id) {
    auto windows = WindowsWithId(id);
    return windows.size() == 1 ? dynamic_cast<FolderNameFormBase*>(windows[0]) : nullptr;
  }
  static ui::RichEdit* NameBox(FolderNameFormBase* form) {
    return dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_name"));
  }
  void Type(FolderNameFormBase* form, const std::u16string& text) { NameBox(form)->SetText(text); }
  // Counts entries equal to the whole text, not those that merely begin with it.
  size_t Count(const std::string& event) const {
    return static_cast<size_t>(std::count(events_.begin(), events_.end(), event));
  }
};

TEST_F(FolderFormsTest, TheTypedNameReachesTheManagerWithoutBackslashesAndWithinSixtyBytes) {
  // The limit counts UTF-8 bytes, and 夹 takes three: 20 of them make 60 and pass, 21 make 63 and
  // are refused, just as 61 Latin letters are. Backslashes are removed before the check for an
  // empty name, so two of them alone count as empty. Slashes and outer spaces are kept.
  struct Case {
    std::u16string typed;
    std::u16string sent;  // empty: refused with |tip|
    std::string tip;
  } cases[] = {
      {u"a\\b", u"ab", ""},
      {u"\\\\", u"", "文件夹名不能为空"},
      {u"", u"", "文件夹名不能为空"},
      {u"a/b", u"a/b", ""},
      {u"  工作  ", u"  工作  ", ""},
      {std::u16string(60, u'a'), std::u16string(60, u'a'), ""},
      {std::u16string(61, u'a'), u"", "文件夹名过长"},
      {std::u16string(20, u'夹'), std::u16string(20, u'夹'), ""},
      {std::u16string(21, u'夹'), u"", "文件夹名过长"},
  };
  for (const Case& c : cases) {
    // Leaves only this case's events, so the counts below are 0 or 1.
    events_.clear();
    OpenFolderNewForm(nullptr, Personal(u"A"));
    FolderNameFormBase* form = Only(kNewId);
    ASSERT_NE(form, nullptr);
    Type(form, c.typed);
    form->Confirm();
    RunUi();
    if (c.sent.empty()) {
      EXPECT_EQ(Count("user folder CreateFolder"), 0u) << Text(c.typed);
      EXPECT_EQ(Text(form->GetTipText()), c.tip) << Text(c.typed);
      // A refusal leaves the dialog open, so it is closed by hand to give the next case a new one.
      form->DestroyWindow();
    } else {
      ASSERT_EQ(Count("user folder CreateFolder"), 1u) << Text(c.typed);
      const auto& made = managers_.calls.Last<UserFolderNewDetails>("user folder CreateFolder");
      EXPECT_EQ(made.folder_name, c.sent);
      // The folder the dialog was opened for becomes the parent of the new one.
      EXPECT_EQ(made.parent_local_folder_id, u"A");
      EXPECT_EQ(Only(kNewId), nullptr) << "a success closes the dialog";
    }
    // Lets the destroyed window go before the next case opens its own.
    RunUi();
  }
}

// A double click, or Enter right after a click, runs one operation; a
// failure keeps the dialog and the name as typed, and after the second the
// button takes a press again.
TEST_F(FolderFormsTest, OnePressRunsOneOperationAndAFailureKeepsTheName) {
  managers_.calls.SetOutcome("user folder CreateFolder", {false, u"创建文件夹失败"});
  OpenFolderNewForm(nullptr, Personal(u""));
  FolderNameFormBase* form = Only(kNewId);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(NameBox(form)->GetText(), u"") << "the new-folder box starts empty";
  Type(form, u"工作");
  // All three presses are sent before the queue runs, so the second and third arrive while the
  // first operation is still pending and must be ignored.
  form->SendNotify(form->FindControl(u"btn_confirm"), ui::kEventClick);
  form->SendNotify(form->FindControl(u"btn_confirm"), ui::kEventClick);
  form->SendNotify(NameBox(form), ui::kEventReturn);
  RunUi();
  EXPECT_EQ(Count("user folder CreateFolder"), 1u);
  // A failure has to end the loading state as well, or the dialog would take no further press.
  EXPECT_FALSE(form->IsLoading());
  EXPECT_EQ(Text(form->GetTipText()), "创建文件夹失败");
  EXPECT_EQ(NameBox(form)->GetText(), u"工作");
  // Moves the clock past the second in which the button takes no press. The count of 2 below
  // includes the first operation.
  Advance(1000);
  form->Confirm();
  RunUi();
  EXPECT_EQ(Count("user folder CreateFolder"), 2u);
}

TEST_F(FolderFormsTest, TheRenameDialogStartsWithTheNameAndTakesANewTargetWhenOpenedAgain) {
  OpenFolderRenameForm(nullptr, Personal(u"A"), u"文件夹A");
  // The second call does not add a dialog. Only() would return null for two, and the name and
  // target are those of A1.
  OpenFolderRenameForm(nullptr, Personal(u"A1"), u"文件夹A1");
  FolderNameFormBase* form = Only(kRenameId);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(NameBox(form)->GetText(), u"文件夹A1");
  EXPECT_EQ(form->target().local_folder_id, u"A1");
  // The rename removes backslashes just as creating does: 新\名 is sent as 新名.
  Type(form, u"新\\名");
  form->Confirm();
  RunUi();
  ASSERT_EQ(Count("user folder RenameFolder"), 1u);
  const auto& renamed = managers_.calls.Last<UserFolderRenameDetails>("user folder RenameFolder");
  EXPECT_EQ(renamed.local_folder_id, u"A1");
  EXPECT_EQ(renamed.modify_info.folder_name, u"新名");
  EXPECT_EQ(Only(kRenameId), nullptr);
}

}  // namespace
}  // namespace zettrapad::test
