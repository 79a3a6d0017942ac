// The program's note window at the screen edges, in its periodic work and
// with its overlays, on the headless desktop.
#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/note_form_periodic.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_todo_rows.h"
#include "src/module/data/note_data/combined_windows.h"
#include "tests/src/gui/note/note_window_fixture.h"
#include "tests/src/module/data/table_backed_managers.h"

namespace zettrapad::test {
namespace {

// Opens the real NoteForm on a stored note and drives its ticks by hand, so that the time passed
// is exact. The edge tests go through RunTick with a running counter, while the tests of periodic
// work call OnTick with chosen tick numbers.
class NoteFormEdgesTest : public NoteWindowTest {
 protected:
  void SetUp() override {
    NoteWindowTest::SetUp();
    ui::MonitorInfo monitor;
    monitor.rect = {0, 0, 1920, 1080};
    monitor.work = {0, 0, 1920, 1040};
    monitor.primary = true;
    backend_->SetMonitors({monitor});
    // Far from the note's place at {400, 300}, 340 by 400, so that the window starts without the
    // cursor over it.
    backend_->SetCursorPos({1500, 900});
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), u"n1");
    row.content = u"{\"version\":\"101\",\"content\":[]}";
    row.pos_left = 400;
    row.pos_top = 300;
    row.pos_width = 340;
    row.pos_height = 400;
    ASSERT_TRUE(Db().InsertUserNormalNote(row));
  }

  // The key names the same note that SetUp inserts. The tests use it to store settings and to read
  // back the placement of the window that Open creates.
  NoteWindowKey Key() {
    NoteWindowKey key;
    key.note = UserId(u"normal_note", u"n1");
    return key;
  }
  // Creating the form needs a run of the UI loop before LastForm can be asked for it. The result
  // may be null, so the tests check it before use.
  NoteForm* Open() {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteFormManager::GetInstance().CreateSingleNoteForm(all, Key().note);
    RunUi();
    return LastForm();
  }
  // Runs |n| ticks of |form|; the state after the last.
  std::u16string Tick(NoteForm* form, int n = 1) {
    // The counter goes on from call to call, so a later Tick continues the time of the earlier
    // ones instead of repeating tick numbers.
    for (int i = 0; i < n; ++i) form->RunTick(counter_++);
    return form->state;
  }
  // Ticks until |target| (at most 60).
  bool TickUntil(NoteForm* form, const std::u16string& target) {
    // The state is looked at after each tick, so at least one tick runs even if the target state
    // is already there. The limit turns a state that is never reached into a failed check instead
    // of an endless loop.
    for (int i = 0; i < 60; ++i) {
      if (Tick(form) == target) return true;
    }
    return false;
  }
  // The control's position is relative to the window, so the window's own position is added to get
  // screen coordinates, which the monitor and the cursor use.
  ui::UiRect Body(NoteForm* form) {
    ui::UiRect rc = form->FindControl(u"vbox_note")->GetPos();
    const ui::UiRect window = form->GetPos();
    rc.Offset(window.left, window.top);
    return rc;
  }

  uint64_t counter_ = 1;  // off the multiples of the periodic jobs
};

TEST_F(NoteFormEdgesTest, AWindowAtTheLeftEdgeHidesToAStripAndComesBack) {
  ASSERT_TRUE(SetNoteWindowEdgeHide(Key(), u"left"));
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->edge_work_on);
  // Push the body against the screen's left edge.
  const ui::UiRect frame = form->GetFrameRect();
  // The frame reaches further left than the visible body. Moving the frame to minus that distance
  // puts the body exactly at x = 0, and the check after painting makes sure of it before any tick
  // runs.
  const int inset = Body(form).left - frame.left;
  form->MoveTo(-inset, 300, frame.GetWidth(), frame.GetHeight());
  form->PaintNow();
  ASSERT_EQ(Body(form).left, 0);
  EXPECT_TRUE(TickUntil(form, u"decreased"));
  // The same 2-pixel strip as in the tests with the fake window, here measured on the laid out
  // control.
  EXPECT_EQ(Body(form).right, 2);
  EXPECT_EQ(form->hidden_side, u"left");

  backend_->SetCursorPos({1, 400});
  EXPECT_TRUE(TickUntil(form, u"increased"));
  EXPECT_EQ(Body(form).left, 0);
  EXPECT_EQ(form->docked_side, u"left");
}

// The window touches the edge and the cursor is away, so nothing but the open dialog holds it
// back. The first tick after the closing starts the slide.
TEST_F(NoteFormEdgesTest, AnOpenDialogKeepsADockedWindowFromSlidingOut) {
  ASSERT_TRUE(SetNoteWindowEdgeHide(Key(), u"left"));
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  const ui::UiRect frame = form->GetFrameRect();
  form->MoveTo(-(Body(form).left - frame.left), 300, frame.GetWidth(), frame.GetHeight());
  form->PaintNow();
  // The first pair of brackets makes the callback and the second runs it, standing in for a menu
  // that opens.
  form->MakeMenuOpenedCallback()();
  EXPECT_TRUE(form->IsChildDialogOpen());
  EXPECT_EQ(Tick(form, 5), u"none");
  // A shake asked for meanwhile first takes the focus off the editors.
  form->shake = u"required";
  Tick(form);
  // The focus has to be on the title label, which is not an editor, while the dialog still counts
  // as open.
  EXPECT_EQ(form->GetFocus(), form->FindControl(u"label_title"));
  form->MakeMenuClosedCallback()();
  EXPECT_FALSE(form->IsChildDialogOpen());
  EXPECT_EQ(Tick(form), u"decreasing");
}

// The odd value is accepted by the store and turned into "none" only when the form reads it, so an
// unknown setting leaves the window without edge hiding.
TEST_F(NoteFormEdgesTest, AnUnknownEdgeModeIsNone) {
  ASSERT_TRUE(SetNoteWindowEdgeHide(Key(), u"sideways"));
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetEdgeHideSide(), u"none");
}

TEST_F(NoteFormEdgesTest, TheHeaderButtonsFollowTheCursorButNeverOverTheSearch) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::Control* buttons = form->FindControl(u"hbox_header_buttons");
  ui::Control* search = form->FindControl(u"hbox_header_search");
  // Hidden first, so that the tick below has something to show.
  buttons->SetVisible(false);
  const ui::UiRect body = Body(form);
  backend_->SetCursorPos({body.left + 20, body.top + 60});
  // Tick 1 is not a multiple of 10, so showing the buttons does not wait for a mark the way hiding
  // does.
  form->OnTick(1);
  EXPECT_TRUE(buttons->IsVisible());
  // Out: hidden at the next 500 ms mark, not before.
  backend_->SetCursorPos({1500, 1000});
  form->OnTick(3);
  EXPECT_TRUE(buttons->IsVisible());
  // At 50 ms a tick, number 10 is the 500 ms mark. Tick 3 above was too early, although the cursor
  // was already out.
  form->OnTick(10);
  EXPECT_FALSE(buttons->IsVisible());
  search->SetVisible(true);
  backend_->SetCursorPos({body.left + 20, body.top + 60});
  // The cursor is back at the place that showed the buttons at tick 1, so the visible search alone
  // keeps them hidden.
  form->OnTick(11);
  EXPECT_FALSE(buttons->IsVisible());
}

TEST_F(NoteFormEdgesTest, ThePlacementIsStoredEveryTwoSecondsWhenItMoved) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  const ui::UiRect window = form->GetPos();
  form->MoveWindow(700, 200, window.GetWidth(), window.GetHeight(), false);
  // Tick 39 is one short of the two seconds, 40 ticks of 50 ms, so the store still holds the 400
  // that SetUp wrote.
  form->OnTick(39);
  NoteWindowPlacement stored;
  ASSERT_TRUE(GetNoteWindowPlacement(Key(), &stored));
  EXPECT_EQ(stored.position.pos_left, 400);
  form->OnTick(40);
  ASSERT_TRUE(GetNoteWindowPlacement(Key(), &stored));
  EXPECT_EQ(stored.position.pos_left, 700);
  EXPECT_EQ(stored.position.pos_top, 200);
  // MoveWindow kept the size, so the width must come back as the 340 of the inserted note.
  EXPECT_EQ(stored.position.pos_width, 340);
  // Restored from it, the window stands where it stood.
  EXPECT_EQ(SaveNoteWindowPlacement(Key(), form->GetPos(), form->GetScalePercent()),
            PlacementSave::kUnchanged);
}

TEST_F(NoteFormEdgesTest, TheTipAndLoadingOverlayTakeTheirColours) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->ShowNoteFormTip(u"保存失败");
  ui::Control* bar = form->FindControl(u"hbox_tip");
  auto* label = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"));
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_EQ(label->GetText(), u"保存失败");
  const std::u16string bk = form->FindControl(u"control_left_padding")->GetBkColor();
  // The colour must be set at all before it is compared: three controls without a colour would
  // also match each other. The paddings and the label share it, so the tip reads as one bar.
  EXPECT_FALSE(bk.empty());
  EXPECT_EQ(form->FindControl(u"control_right_padding")->GetBkColor(), bk);
  EXPECT_EQ(label->GetBkColor(), bk);
  form->ShowNoteFormTip(u"");
  EXPECT_FALSE(bar->IsVisible());

  form->ShowNoteFormLoading(true);
  EXPECT_TRUE(form->FindControl(u"vbox_loading")->IsVisible());
  EXPECT_FALSE(form->FindControl(u"vbox_loading")->GetBkColor().empty());
  form->ShowNoteFormLoading(false);
  EXPECT_FALSE(form->FindControl(u"vbox_loading")->IsVisible());
}

TEST_F(NoteFormEdgesTest, APendingContentActionRunsOnceAndTheNewestWins) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  std::vector<std::string> ran;
  form->SetOpenContentMenuCloser([&] { ran.push_back("first"); });
  form->SetOpenContentMenuCloser([&] { ran.push_back("second"); });
  // The second closer replaced the first, which is dropped without being run. The first call runs
  // the stored closer and forgets it, so the second call finds nothing to do.
  form->CloseOpenContentMenu();
  form->CloseOpenContentMenu();
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST_F(NoteFormEdgesTest, APreviewedLookIsShownUnstoredAndTheStoredOneComesBack) {
  // Written before the window opens, so that the form starts with a known theme and has no custom
  // one in the way.
  Exec("UPDATE user_normal_notes SET theme='theme1', custom_theme='off'");
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::Control* header = form->FindControl(u"box_header");
  // Kept from before the preview: the later checks need the header to differ from it during the
  // preview and to equal it again afterwards.
  const std::u16string stored_look = header->GetBkColor();
  NoteThemeInput preview = form->GetShownNoteTheme();
  ASSERT_EQ(Text(preview.theme), "theme1");
  preview.theme = u"theme3";
  form->ShowNoteTheme(preview);
  EXPECT_EQ(Text(form->GetShownNoteTheme().theme), "theme3");
  EXPECT_NE(header->GetBkColor(), stored_look);
  // Read straight from the table, since the form would answer with the previewed theme.
  EXPECT_EQ(Raw("SELECT theme FROM user_normal_notes"), std::vector<std::string>{"theme1"});

  form->RestoreNoteTheme();
  EXPECT_EQ(Text(form->GetShownNoteTheme().theme), "theme1");
  EXPECT_EQ(header->GetBkColor(), stored_look);
}

TEST_F(NoteFormEdgesTest, TheLockAgainGuideOfTheWindowsKindShowsAndFillsTheBody) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->SetLockAgainGuideVisible(true);
  // The form holds a guide for each kind of window. This one shows a single note, so the guide for
  // combined notes must stay hidden.
  EXPECT_TRUE(form->FindControl(u"box_lock_again_guide_for_single_note")->IsVisible());
  EXPECT_FALSE(form->FindControl(u"box_lock_again_guide_for_combined_note")->IsVisible());
  const ui::UiRect frame = form->GetFrameRect();
  ui::Control* guide = form->FindControl(u"box_lock_again_guide_for_single_note");
  // The guide covers the full frame height, but its width leaves out the side columns vbox_left
  // and vbox_right.
  EXPECT_EQ(guide->GetFixedHeight(), frame.GetHeight());
  EXPECT_EQ(guide->GetFixedWidth(), frame.GetWidth() -
                                        form->FindControl(u"vbox_left")->GetFixedWidth() -
                                        form->FindControl(u"vbox_right")->GetFixedWidth());
}

TEST_F(NoteFormEdgesTest, ADayChangeLeavesANormalNoteAlone) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  // For a note that is not a to-do list there is nothing to refresh, and that counts as success.
  EXPECT_TRUE(form->RefreshTodoNoteIfShown());
}

TEST_F(NoteFormEdgesTest, TheToDoRowLayoutsGiveTreeNodesWithTheirControls) {
  // The function returns a raw pointer that the caller owns, so the unique_ptr frees the row at
  // the end of the test.
  std::unique_ptr<ui::MultiSelectTreeNode> row(CreateNoteWindowTodoItemRow(100));
  ASSERT_NE(row, nullptr);
  const char16_t* const names[] = {u"re_content",
                                   u"cb_complete",
                                   u"lce_active_mask_for_todo_item",
                                   u"btn_menu",
                                   u"bb_draft",
                                   u"bb_download",
                                   u"box_draft",
                                   u"control_mark",
                                   u"control_mark_done",
                                   u"control_mark_download",
                                   u"control_mark_expand",
                                   u"control_mark_collapse",
                                   u"control_remind",
                                   u"control_constant",
                                   u"control_date_mark",
                                   u"label_line_num",
                                   u"label_text_count",
                                   u"hbox_description_info",
                                   u"hbox_note_name",
                                   u"label_name",
                                   u"control_note_icon_for_user",
                                   u"control_note_icon_for_team",
                                   u"control_note_icon_for_privacy",
                                   u"hbox_creater_info",
                                   u"control_icon_creater",
                                   u"label_creater",
                                   u"hbox_create_at",
                                   u"label_create_at_prefix",
                                   u"label_create_at",
                                   u"hbox_begin_at",
                                   u"label_begin_at_prefix",
                                   u"label_begin_at",
                                   u"hbox_end_at",
                                   u"label_end_at_prefix",
                                   u"label_end_at",
                                   u"hbox_constant_info",
                                   u"label_constant_pattern",
                                   u"label_constant_date",
                                   u"hbox_notify_info",
                                   u"label_notify_time",
                                   u"hbox_assign_users_info",
                                   u"control_icon_remind_users",
                                   u"label_assign_me",
                                   u"label_assign_prefix",
                                   u"label_assign_user_count_prefix",
                                   u"label_assign_user_count",
                                   u"label_do_assign_user_count",
                                   u"hbox_complete_info",
                                   u"label_completer"};
  // Controls are found by name at run time, so a name missing from the layout would show up only
  // as a null pointer. Each missing name is reported and the loop goes on.
  for (const char16_t* name : names) {
    EXPECT_NE(row->FindSubControl(name), nullptr) << Text(name);
  }
  // The name alone is not enough: the control must also be a RichEdit, or a cast to that type
  // gives null.
  EXPECT_NE(dynamic_cast<ui::RichEdit*>(row->FindSubControl(u"re_content")), nullptr);
  std::unique_ptr<ui::MultiSelectTreeNode> settings(CreateStatisticTodoSettingRow(100));
  EXPECT_NE(settings, nullptr);
}

}  // namespace
}  // namespace zettrapad::test
