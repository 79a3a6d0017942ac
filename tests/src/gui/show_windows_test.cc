#include "src/gui/base/show_windows.h"

#include <gtest/gtest.h>

#include "kit/ui/window/window_ex.h"
#include "resources/skin_archive.h"
#include "src/gui/main/main_form_update_base.h"
#include "tests/kit/ui/kit_test_env.h"

namespace zettrapad {
namespace {

// Stands in for the main window: registered under the main window's class and
// id, built from the skin's demo layout, counting what it is asked.
class StandInMainForm : public nim_comp::WindowEx, public MainFormUpdateBase {
 public:
  std::u16string GetWindowClassName() const override { return kMainWindowClassName; }
  std::u16string GetWindowId() const override { return kMainWindowId; }
  std::u16string GetSkinFolder() override { return u"demo"; }
  std::u16string GetSkinFile() override { return u"demo.xml"; }

  bool IsNoteListShown() override { return note_list_shown; }
  void ReloadNoteList() override { ++reloads; }
  void ReloadCurrentNote() override {}
  void FocusTitleLabel() override {}
  void CloseMainWindow() override { Close(1); }

  bool note_list_shown = true;
  int reloads = 0;
};

class ShowWindowsTest : public ui::testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    std::string_view zip = GetSkinArchive();
    ASSERT_TRUE(ui::GlobalManager::OpenResZip(zip.data(), zip.size(), ""));
    ASSERT_TRUE(
        ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
  }
  void TearDown() override {
    if (main_form_ && FindMainForm()) main_form_->DestroyWindow();
    KitTest::TearDown();
  }

  StandInMainForm* OpenMainForm() {
    main_form_ = new StandInMainForm;
    EXPECT_NE(main_form_->Create(100, nullptr, u"main", 0x00CE0000, 0, true), nullptr);
    return main_form_;
  }

  StandInMainForm* main_form_ = nullptr;
};

TEST_F(ShowWindowsTest, WithoutAMainWindowNothingHappens) {
  EXPECT_EQ(FindMainForm(), nullptr);
  EXPECT_EQ(FindMainFormUpdate(), nullptr);
  ShowMainWindowOrNotes();
  RefreshMainWindowNotes();
}

TEST_F(ShowWindowsTest, ShowBringsAHiddenOrMinimisedMainWindowForward) {
  for (bool minimise : {false, true}) {
    StandInMainForm* form = OpenMainForm();
    ASSERT_EQ(FindMainForm(), form);
    if (minimise) {
      form->ShowWindow(true, false);
      form->Minimize();
    }
    ShowMainWindowOrNotes();
    loop_.RunUntilIdle();
    EXPECT_TRUE(form->IsWindowVisible()) << minimise;
    EXPECT_FALSE(form->IsMinimized()) << minimise;
    EXPECT_EQ(backend_->GetActiveNativeWindow(), form->GetHWND()) << minimise;
    form->DestroyWindow();
  }
  main_form_ = nullptr;
}

TEST_F(ShowWindowsTest, RefreshReloadsTheNoteListOnlyWhileItIsShown) {
  StandInMainForm* form = OpenMainForm();
  RefreshMainWindowNotes();
  EXPECT_EQ(form->reloads, 1);
  form->note_list_shown = false;  // the calendar or the quadrant view is up
  RefreshMainWindowNotes();
  EXPECT_EQ(form->reloads, 1);
}

}  // namespace
}  // namespace zettrapad
