// The main window's frame: its factory, its start, module switching, the
// title bars, its messages and the refresh rules that decide what reloads.
#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "src/gui/base/form_factory.h"
#include "src/module/data/note_data/combined_windows.h"
#include "tests/src/gui/main/main_frame_fixture.h"

namespace zettrapad::test {
namespace {

// The expected scale is the dpi as a whole percentage of 96, taken down to the nearest of 100,
// 115, 125, 150, 175 and 200. So 109 dpi is 114 percent and stays at 100, while 110 dpi rounds to
// 115 and reaches that step. Below 96 dpi the scale stays at 100, and above 192 at 200.
TEST_F(MainFrameTest, NewWindowsTakeTheRoundedScaleOfThePrimaryMonitor) {
  const std::pair<int, int> cases[] = {{72, 100},  {96, 100},  {109, 100}, {110, 115},
                                       {119, 115}, {120, 125}, {143, 125}, {144, 150},
                                       {168, 175}, {191, 175}, {192, 200}, {288, 200}};
  for (const auto& [dpi, scale] : cases) {
    backend_->SetMonitors({MainMonitor(0, dpi)});
    EXPECT_EQ(GetNewWindowScale(), scale) << dpi;
  }
}

TEST_F(MainFrameTest, TheFactoryMakesOneWindowAndMovesItToTheAskedMonitor) {
  backend_->SetMonitors({MainMonitor(0, 96), MainMonitor(1920, 96)});
  MainForm* form = ShowMainFormOnMonitor(nullptr, kMainWindowId);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(backend_->GetTitle(form->GetHWND()), u"ZettraPad");
  EXPECT_TRUE(form->is_initialised());
  // The second monitor covers x 1920 to 3839, so this point lies inside it.
  HMONITOR second = ui::MonitorFromPoint(ui::UiPoint{2500, 500}, MONITOR_DEFAULTTONEAREST);
  // The same pointer and a count of one show that the open window was moved and no second one was
  // made.
  EXPECT_EQ(ShowMainFormOnMonitor(second, kMainWindowId), form);
  EXPECT_EQ(WindowsWithId(kMainWindowId).size(), 1u);
  EXPECT_GE(form->GetPos().left, 1920);
  EXPECT_EQ(FindMainForm(), form);
}

TEST_F(MainFrameTest, ItStartsInTheAllModuleOnThePersonalCollectionEachTime) {
  StoreNormalNote(u"n1");
  for (int round = 0; round < 2; ++round) {
    MainForm* form = OpenMainForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->IsModuleOptionSelected(u"ob_note_type_all"));
    EXPECT_EQ(form->GetCurrentNoteType(), u"all");
    EXPECT_TRUE(form->GetCurrentCollectionId().is_personal_node);
    EXPECT_TRUE(form->IsNoteListShown());
    // The list's default is shown: the first note.
    EXPECT_FALSE(form->GetCurrentNoteSelection().is_none);
    // Each round leaves the window on another module before it is destroyed, so the second round
    // shows that the module is not carried over to the next window.
    Select(form, u"ob_note_type_normal");
    EXPECT_EQ(form->GetCurrentNoteType(), u"normal");
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(MainFrameTest, TheModuleOptionsShowTheirViewsThroughTheLayout) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  Select(form, u"ob_note_type_calendar");
  EXPECT_TRUE(form->IsCalendarViewShown());
  EXPECT_FALSE(form->IsNoteListShown());
  // The list's column goes away with the calendar and has to come back below, when the to-do
  // module needs the list again.
  EXPECT_FALSE(Visible(form, u"hbox_note_modules"));
  Select(form, u"ob_note_type_quadrant");
  EXPECT_TRUE(form->IsQuadrantViewShown());
  EXPECT_FALSE(form->IsCalendarViewShown());
  Select(form, u"ob_note_type_todo");
  EXPECT_TRUE(form->IsNoteListShown());
  EXPECT_TRUE(Visible(form, u"hbox_note_modules"));
  EXPECT_EQ(form->GetCurrentNoteType(), u"todo");
  // The item views want room.
  EXPECT_GE(form->GetPos().GetWidth(), 940);
}

// The stored choice is honoured only if its note exists and is visible. The three cases keep the
// same two notes and change one condition at a time.
TEST_F(MainFrameTest, ResetSelectsTheStoredNoteOnlyWhenItMayBeShown) {
  StoreNormalNote(u"first", 20);
  StoreNormalNote(u"stored", 10);
  NoteWindowKey key;
  MakeSuperCombinedWindowKey(&key);
  struct Case {
    const char* what;
    std::u16string stored;
    const char* visibility;
    std::string shown;
  };
  const Case cases[] = {{"visible", u"stored", "on", "stored"},
                        {"hidden", u"stored", "off", "default"},
                        {"missing", u"gone", "on", "default"}};
  for (const Case& c : cases) {
    // Written for each case, since the "hidden" case turns the note off and the "missing" case
    // after it needs it on again.
    Exec(std::string("UPDATE user_normal_notes SET visibility='") + c.visibility +
         "' WHERE local_note_id='stored'");
    // Stored before the window opens, because the selection is taken up during its start.
    ASSERT_TRUE(SetCombinedWindowSelectedNoteId(key, NormalNote(c.stored)));
    MainForm* form = OpenMainForm();
    ASSERT_NE(form, nullptr) << c.what;
    const NoteRefInfoType shown = form->GetCurrentNoteSelection();
    if (c.shown == "stored") {
      EXPECT_EQ(Text(shown.note_ex.note.local_note_id), c.shown) << c.what;
    } else {
      // Nothing chosen: the list's own default stays.
      EXPECT_TRUE(IsSameNoteRef(shown, GetContentDefaultSelection(form->current_briefs())))
          << c.what;
    }
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(MainFrameTest, CtrlFOpensTheSearchOnlyOverTheNoteList) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  int clicks = 0;
  // The key is followed through the search button's click, so the count tells whether the shortcut
  // reached the button.
  form->FindControl(u"bb_search")->AttachClick([&clicks](ui::EventArgs*) {
    ++clicks;
    return true;
  });
  // The state of Ctrl is set apart from the key press and holds until it is cleared. The three
  // presses are over the list with Ctrl, over the calendar with Ctrl, and over the list without
  // it; only the first may count.
  backend_->SetKeyDown(VK_CONTROL, true);
  backend_->KeyPress(form->GetHWND(), 'F');
  EXPECT_EQ(clicks, 1);
  Select(form, u"ob_note_type_calendar");
  backend_->KeyPress(form->GetHWND(), 'F');
  EXPECT_EQ(clicks, 1);
  Select(form, u"ob_note_type_all");
  backend_->SetKeyDown(VK_CONTROL, false);
  backend_->KeyPress(form->GetHWND(), 'F');
  EXPECT_EQ(clicks, 1);
}

TEST_F(MainFrameTest, SizeMessagesSwapTheMaximiseButtonsOnlyAfterTheStart) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  auto* calendar = dynamic_cast<ui::Box*>(form->FindControl(u"vbox_calendar_view"));
  ASSERT_NE(calendar, nullptr);
  form->SendMessage(WM_SIZE, SIZE_MAXIMIZED, 0);
  // The window starts in the all module, so the calendar view is hidden here. The buttons' own
  // flags are read because they change even inside a view that is not shown.
  EXPECT_FALSE(calendar->FindSubControl(u"btn_max")->IsVisibleFlag());
  EXPECT_TRUE(calendar->FindSubControl(u"btn_restore")->IsVisibleFlag());
  form->SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  EXPECT_TRUE(calendar->FindSubControl(u"btn_max")->IsVisibleFlag());

  // A window that has not finished its start leaves them alone.
  auto* early = new MainForm;
  early->SendMessage(WM_SIZE, SIZE_MAXIMIZED, 0);
  EXPECT_FALSE(early->is_initialised());
  delete early;
}

TEST_F(MainFrameTest, AFailedLookupKeepsTheShownNoteAndTellsTheUser) {
  StoreNormalNote(u"n1");
  RegisterRecordingNormalPanel();
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  const NoteRefInfoType before = form->GetCurrentNoteSelection();
  // The id is that of a stored note, but its kind is unknown, so the lookup fails before any panel
  // is asked. The selection must then stay on the note shown before.
  NoteRefInfoType broken{false, NormalNote(u"n1")};
  broken.note_ex.note.note_type = u"no_such_kind";
  form->ShowNoteInPanel(broken);
  EXPECT_TRUE(IsSameNoteRef(form->GetCurrentNoteSelection(), before));
  auto* tip = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"));
  EXPECT_EQ(tip->GetText(), u"获取数据失败");
  EXPECT_TRUE(Visible(form, u"hbox_tip"));
  // The tip lasts until the focus it took moves on.
  form->SetFocus(form->FindControl(u"re_search"));
  EXPECT_FALSE(Visible(form, u"hbox_tip"));
}

TEST_F(MainFrameTest, AKindWithoutAPanelCannotBeLoaded) {
  StoreNormalNote(u"n1");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  // Set-up has cleared the kind panels and none is registered here. The note itself can be found,
  // so the failure comes later than in the test above and has its own message.
  form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n1")});
  auto* tip = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"));
  EXPECT_EQ(tip->GetText(), u"加载便签失败");
  // The panel is left empty with only its header.
  EXPECT_TRUE(Visible(form, u"box_note_header"));
  EXPECT_FALSE(Visible(form, u"vbox_none"));
  EXPECT_FALSE(Visible(form, u"vbox_normal_note"));
}

TEST_F(MainFrameTest, WithNothingToShowThePanelShowsItsEmptyState) {
  // Set before the window opens: with the to-do box off and no note stored, the list has no entry
  // to select by default.
  GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->GetCurrentNoteSelection().is_none);
  EXPECT_TRUE(Visible(form, u"vbox_none"));
  EXPECT_FALSE(Visible(form, u"hbox_note_tail"));
  EXPECT_FALSE(Visible(form, u"box_private_mask"));
  // Only part of the image's path is compared, so its folder and extension do not matter here.
  EXPECT_NE(form->FindControl(u"control_icon_none_note")->GetBkImage().find(u"icon_none_note"),
            std::u16string::npos);
}

}  // namespace
}  // namespace zettrapad::test

namespace zettrapad::test {
namespace {

TEST_F(MainFrameTest, TheCalendarShortcutOpensTheWindowOnTheCalendar) {
  // No window exists yet, so the shortcut has to make one as well as switch it to the calendar.
  EXPECT_EQ(FindMainForm(), nullptr);
  ShowMainWindowCalendar();
  MainForm* form = FindMainForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->IsWindowVisible());
  EXPECT_TRUE(form->IsCalendarViewShown());
  EXPECT_FALSE(form->IsNoteListShown());
}

TEST_F(MainFrameTest, OnceASecondAShownRemindNoteReloadsWhenItsTimesMoved) {
  // Without the to-do box the remind note is the default selection, which puts its panel in charge
  // of the check.
  GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
  UserRemindNoteRecord row = UserRow(UserRemindNoteTable(), u"r1");
  row.user_id = kAccount;
  ASSERT_TRUE(Db().InsertUserRemindNote(row));
  int checks = 0;
  int captures = 0;
  MainNoteKindPanel panel;
  panel.show = [](MainForm*, const NoteIdInfoExType&) {};
  // A reload captures the view of the shown note first, so this count stands for the reloads.
  panel.capture_view = [&captures](MainForm*, NoteViewStateInfo*) { return ++captures, true; };
  // Only the second check reports a change, so the first one must pass without a reload.
  panel.time_state_changed = [&checks](MainForm*) { return ++checks == 2; };
  RegisterMainNoteKindPanel(gAppConstants->note_type_remind, std::move(panel));
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(Text(form->GetCurrentNoteSelection().note_ex.note.local_note_id), "r1");
  // Forgets what was captured while the window opened.
  captures = 0;
  // The tick runs every 50 ms; the check comes with the 20th.
  const auto ticks = [this](int n) {
    // Time moves on by one tick's length at a step, so the number of ticks stays exact.
    for (int i = 0; i < n; ++i) Advance(50);
  };
  // One tick has already run while the window opened, so 18 more make 19 and the next is the 20th.
  ticks(18);
  EXPECT_EQ(checks, 0);
  ticks(1);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(captures, 0);
  ticks(20);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(captures, 1);
}

TEST_F(MainFrameTest, TheNameButtonIsFittedAgainUntilTheBoxHasAWidth) {
  GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
  StoreNormalNote(u"n1");
  int fits = 0;
  MainNoteKindPanel panel;
  panel.show = [](MainForm* form, const NoteIdInfoExType&) {
    form->FindControl(u"vbox_normal_note")->SetVisible(true);
  };
  panel.capture_view = [](MainForm*, NoteViewStateInfo*) { return true; };
  // The first two fits fail and the third succeeds, as if the box had got its width by then. A
  // false answer asks for another try later.
  panel.fit_name_button = [&fits](MainForm*) { return ++fits >= 3; };
  RegisterMainNoteKindPanel(gAppConstants->note_type_normal, std::move(panel));
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  for (int i = 0; i < 5; ++i) Advance(100);
  EXPECT_GE(fits, 3);
  // The count is taken after a success, so a retry that kept running would raise it in the next
  // five steps.
  const int settled = fits;
  for (int i = 0; i < 5; ++i) Advance(100);
  EXPECT_EQ(fits, settled);  // no more retries once a fit succeeded
}

TEST_F(MainFrameTest, ThePasswordBoxStaysHotWhileItsEditKeepsTheFocus) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  auto* mask = static_cast<ui::Box*>(form->FindControl(u"box_calendar_privacy_mask"));
  ui::Control* edit = mask->FindSubControl(u"re_password");
  ui::Control* hot = mask->FindSubControl(u"box_bk_hot");
  ui::Control* normal = mask->FindSubControl(u"box_bk_default");
  // The mask is shown by hand although the calendar is not the current view, which is why the
  // flags of the two backgrounds are checked below.
  mask->SetVisible(true);
  form->SendNotify(edit, ui::kEventMouseEnter);
  EXPECT_TRUE(hot->IsVisibleFlag());
  EXPECT_FALSE(normal->IsVisibleFlag());
  edit->SetFocus();
  // The pointer leaves while the edit has the focus, so the box stays hot. It goes back to normal
  // only when the focus moves away as well.
  form->SendNotify(edit, ui::kEventMouseLeave);
  EXPECT_TRUE(hot->IsVisibleFlag());
  form->FocusTitleLabel();
  EXPECT_FALSE(hot->IsVisibleFlag());
  EXPECT_TRUE(normal->IsVisibleFlag());
}

}  // namespace
}  // namespace zettrapad::test
