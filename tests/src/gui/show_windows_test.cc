#include "src/gui/base/show_windows.h"

#include <gtest/gtest.h>

#include "kit/ui/window/window_ex.h"
#include "resources/skin_archive.h"
#include "src/config/global_config.h"
#include "src/gui/base/main_form_update_base.h"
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

  // The one view query a test can change. With note_list_shown false, the calendar and quadrant
  // queries still answer false, so a test sees "no list" rather than a particular other view.
  bool IsNoteListShown() override { return note_list_shown; }
  bool IsCalendarViewShown() override { return false; }
  bool IsQuadrantViewShown() override { return false; }
  CollectionIdInfoType GetCurrentCollectionId() override { return {}; }
  std::u16string GetCurrentNoteType() override { return u"all"; }
  NoteRefInfoType GetCurrentNoteSelection() override { return {true, {}}; }
  void SetCurrentCollectionId(const CollectionIdInfoType&) override {}
  void RefreshUserHeader() override {}
  void ReloadCollectionTree() override {}
  // Only counts and does not call ReloadCurrentNote, so each counter shows direct calls from the
  // helpers.
  void ReloadNoteList() override { ++list_reloads; }
  void ReloadCurrentNote() override { ++reloads; }
  void ReloadNoteListAndSelectDefault() override {}
  bool CheckCollectionChange(const CollectionIdInfoType&, ReloadVerdict*) override { return false; }
  bool CheckNotesChange(const std::vector<NoteIdInfoExType>&, ReloadVerdict*) override {
    return false;
  }
  bool CheckItemsChange(const std::vector<ItemIdInfoExType>&, ReloadVerdict*) override {
    return false;
  }
  bool IsShownNoteBusy() override { return false; }
  void FocusTitleLabel() override {}
  void CloseMainWindow() override { Close(1); }
  CalendarFilterState& GetCalendarState() override { return calendar; }
  void RefreshCalendarFilter() override {}
  void ReloadCalendarView() override {}
  QuadrantFilter& GetQuadrantState() override { return quadrant; }
  void RefreshQuadrantFilter() override {}
  void ReloadQuadrantView() override {}
  bool FindInShownNote(const std::u16string&, int, int*, int*) override { return false; }
  void FinishWaiting() override {}
  void SelectModuleOption(const std::u16string&) override {}
  void SelectItemOfShownNote(const ItemIdInfoExType&) override {}
  bool IsModuleOptionSelected(const std::u16string&) override { return false; }
  void LocateNote(const NoteIdInfoExType&) override {}

  CalendarFilterState calendar;
  QuadrantFilter quadrant;

  bool note_list_shown = true;
  int reloads = 0;
  int list_reloads = 0;
};

// Main-window mode: the helpers act on the main window.
class ShowWindowsTest : public ui::testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(ui::GlobalManager::OpenStaticResZip(GetSkinArchive(), ""));
    ASSERT_TRUE(
        ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
    // The config object outlives the test, so its mode is kept here and put back in TearDown;
    // otherwise "pro" would leak into later tests.
    saved_mode_ = GlobalConfig::GetInstance().note_form_mode;
    GlobalConfig::GetInstance().note_form_mode = u"pro";
  }
  void TearDown() override {
    // Looks the window up instead of using main_form_, because a test may already have destroyed
    // its form; then nothing is found and this step is skipped.
    if (nim_comp::WindowEx* main_form = FindMainFormWindow()) main_form->DestroyWindow();
    GlobalConfig::GetInstance().note_form_mode = saved_mode_;
    KitTest::TearDown();
  }

  StandInMainForm* OpenMainForm() {
    main_form_ = new StandInMainForm;
    // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a value.
    // After a failed Create the caller still gets the pointer.
    EXPECT_NE(main_form_->Create(100, nullptr, u"main", 0x00CE0000, 0, true), nullptr);
    return main_form_;
  }

  StandInMainForm* main_form_ = nullptr;
  std::u16string saved_mode_;
};

TEST_F(ShowWindowsTest, ShowBringsAHiddenOrMinimisedMainWindowForward) {
  // The first pass leaves the new form as Create made it; the second shows it and then minimises
  // it.
  for (bool minimise : {false, true}) {
    StandInMainForm* form = OpenMainForm();
    ASSERT_EQ(FindMainFormWindow(), form);
    if (minimise) {
      form->ShowWindow(true, false);
      form->Minimize();
    }
    ShowMainWindowOrNotes();
    // Lets queued work finish before the window state is read.
    loop_.RunUntilIdle();
    EXPECT_TRUE(form->IsWindowVisible()) << minimise;
    EXPECT_FALSE(form->IsMinimized()) << minimise;
    EXPECT_EQ(backend_->GetActiveNativeWindow(), form->GetHWND()) << minimise;
    // Ends this pass's form so that the next pass's lookup can only find the new one.
    form->DestroyWindow();
  }
  main_form_ = nullptr;
}

TEST_F(ShowWindowsTest, RefreshReloadsTheShownNoteOnlyWhileTheListIsShown) {
  StandInMainForm* form = OpenMainForm();
  RefreshMainWindowNotes();
  EXPECT_EQ(form->reloads, 1);
  RefreshMainWindowCollectionsAndNotes();
  // Still 1 after both helpers have run, so RefreshMainWindowNotes left the list alone; the
  // current note was reloaded by each, giving 2.
  EXPECT_EQ(form->list_reloads, 1);
  EXPECT_EQ(form->reloads, 2);
  form->note_list_shown = false;  // the calendar or the quadrant view is up
  RefreshMainWindowNotes();
  RefreshMainWindowCollectionsAndNotes();
  EXPECT_EQ(form->reloads, 2);
  EXPECT_EQ(form->list_reloads, 1);
}

TEST_F(ShowWindowsTest, TheToggleMinimisesAndRestoresTheMainWindow) {
  StandInMainForm* form = OpenMainForm();
  form->ShowWindow(true, true);
  // The loop is not run between toggle and check, so the state must change within the call itself.
  ToggleMainWindowOrNotes();
  EXPECT_TRUE(form->IsMinimized());
  ToggleMainWindowOrNotes();
  EXPECT_FALSE(form->IsMinimized());
}

}  // namespace
}  // namespace zettrapad
