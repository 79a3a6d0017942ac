/*
 * Drives the shared window operations through a test form and compares the log of what they
 * caused: permission checks, tips, the loading state, dialogs and calls to fake managers. SetUp
 * leaves one open form, one personal note and an empty log. A test then calls an operation, runs
 * the UI loop or advances the clock so queued work happens, and reads events_. Exact comparisons
 * also prove that nothing else was logged, so their order matters. Tests that loop over cases
 * clear the log at the top of the loop.
 */
#include "src/gui/base/business_bases.h"

#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

bool Has(const Events& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

// Whether a fake manager was asked for something on a personal note.
bool AskedManager(const Events& events) {
  for (const std::string& e : events) {
    if (e.rfind("user ", 0) == 0) return true;
  }
  return false;
}

class BusinessBasesTest : public GuiTest {
 protected:
  // The note must be stored before note_ can name it. Running the loop and clearing the log last
  // removes what the form and the insert caused, so a test sees only its own events.
  void SetUp() override {
    GuiTest::SetUp();
    // Main-window mode: the changes the operations cause open no note window.
    GlobalConfig::GetInstance().note_form_mode = u"pro";
    form_ = OpenTestForm();
    UserNormalNoteRecord normal = UserRow(UserNormalNoteTable(), u"n1");
    normal.title = u"便签一";
    ASSERT_TRUE(Db().InsertUserNormalNote(normal));
    note_.note = UserId(u"normal_note", u"n1");
    RunUi();
    events_.clear();
  }

  // The open dialog whose id starts with |prefix|, or nullptr.
  static ui::Window* Dialog(const std::u16string& prefix) {
    // With several matches the first one is returned, so a test that opens dialogs in turn closes
    // the old one before looking for the next.
    auto found = WindowsWithId(prefix);
    return found.empty() ? nullptr : found.front();
  }

  std::string Column(const std::string& table, const std::string& column) {
    auto rows = Raw("SELECT " + column + " FROM " + table + " WHERE local_note_id='n1'");
    return rows.empty() ? "" : rows.front();
  }

  TestForm* form_ = nullptr;
  NoteIdInfoExType note_;
};

TEST_F(BusinessBasesTest, MessageContextFollowsTheOwner) {
  MessageContext with_owner = form_->MakeMessageContext();
  EXPECT_TRUE(with_owner.prompt);
  EXPECT_NE(with_owner.monitor, nullptr);
  EXPECT_EQ(form_->GetOwnerScale(), 100);
  with_owner.show_message(u"说明");
  EXPECT_EQ(events_, Events({"tip 说明"}));

  // Losing the owner removes the monitor from the context, but the scale still reads 100 instead
  // of failing.
  form_->has_owner = false;
  MessageContext without = form_->MakeMessageContext();
  EXPECT_EQ(without.monitor, nullptr);
  EXPECT_EQ(form_->GetOwnerScale(), 100);

  // The sink is weak: a refusal that arrives after the window is gone is dropped.
  form_->DestroyWindow();
  events_.clear();
  with_owner.show_message(u"迟到");
  EXPECT_TRUE(events_.empty());
}

TEST_F(BusinessBasesTest, ResultHandlers) {
  // One row per handler and outcome. Success is silent except in EndLoadingShowResult, which has
  // its own success text; both EndLoading handlers end the loading state before they show a tip.
  struct Case {
    const char* handler;
    bool ok;
    Events shown;
  } cases[] = {
      {"ShowFailureTip", true, {}},
      {"ShowFailureTip", false, {"tip 失败"}},
      {"EndLoadingShowFailure", true, {"loading off"}},
      {"EndLoadingShowFailure", false, {"loading off", "tip 失败"}},
      {"EndLoadingShowResult", true, {"loading off", "tip 操作成功"}},
      {"EndLoadingShowResult", false, {"loading off", "tip 失败"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    const std::string handler = c.handler;
    if (handler == "ShowFailureTip") form_->ShowFailureTip(c.ok, u"失败");
    if (handler == "EndLoadingShowFailure") form_->EndLoadingShowFailure(c.ok, u"失败");
    if (handler == "EndLoadingShowResult") form_->EndLoadingShowResult(c.ok, u"失败");
    EXPECT_EQ(events_, c.shown) << c.handler << " " << c.ok;
  }
}

TEST_F(BusinessBasesTest, ARemovalConfirmationDisablesItsOwnerUntilItCloses) {
  struct Case {
    const char* button;
    bool removed;
  } cases[] = {{"btn_cancel", false}, {"btn_close", false}, {"btn_confirm", true}};
  // The confirming row comes last, so the two rows that must leave the note alone run before a
  // removal has been asked for.
  for (const Case& c : cases) {
    events_.clear();
    form_->RemoveNote(note_);
    RunUi();
    ui::Window* dialog = Dialog(u"zettrapad_remove_note_reconfirm_window_id_");
    ASSERT_NE(dialog, nullptr) << c.button;
    EXPECT_FALSE(form_->IsWindowEnabled()) << c.button;
    EXPECT_EQ(dialog->GetScalePercent(), 100);
    // Before a button is pressed only the check and the dialog are logged: no loading state and no
    // manager call yet.
    EXPECT_EQ(events_, Events({"check note 11", "dialog opened"})) << c.button;
    Click(dialog, nbase::Utf8ToWide(c.button));
    RunUi();
    EXPECT_TRUE(form_->IsWindowEnabled()) << c.button;
    EXPECT_TRUE(Has(events_, "dialog closed")) << c.button;
    // The loading state and the manager call go together: confirming gives all three events, while
    // cancelling or closing gives none of them.
    EXPECT_EQ(Has(events_, "loading on"), c.removed) << c.button;
    EXPECT_EQ(Has(events_, "loading off"), c.removed) << c.button;
    EXPECT_EQ(AskedManager(events_), c.removed) << c.button;
  }
}

TEST_F(BusinessBasesTest, WithoutAnOwnerADialogHasNoParentAndDisablesNothing) {
  // The same removal as above, but with no owner to disable: the dialog still opens at scale 100,
  // the form stays enabled and the dialog isn't modal.
  form_->has_owner = false;
  form_->RemoveNote(note_);
  RunUi();
  ui::Window* dialog = Dialog(u"zettrapad_remove_note_reconfirm_window_id_");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetScalePercent(), 100);
  EXPECT_TRUE(form_->IsWindowEnabled());
  EXPECT_FALSE(dialog->IsFakeModal());
}

TEST_F(BusinessBasesTest, ARefusedCheckEndsTheOperation) {
  // The refusal stays set for both calls, so each logs its check and the refusal tip and then
  // stops. No loading event or dialog may follow.
  checks_.refuse = true;
  form_->RemoveNote(note_);
  form_->SetNoteTop(note_, true);
  RunUi();
  EXPECT_EQ(events_, Events({"check note 11", "tip 不可以", "check note 6", "tip 不可以"}));
  EXPECT_EQ(Dialog(u"zettrapad_remove_note_reconfirm_window_id_"), nullptr);
}

TEST_F(BusinessBasesTest, VirtualListsStopAfterTheirCheck) {
  // The today list isn't a stored note. The checks pass here, yet the exact log shows that the
  // three operations end without a dialog, a tip or a manager call.
  NoteIdInfoExType today;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  form_->RemoveNote(today);
  form_->HideNote(today);
  form_->SetNoteTop(today, true);
  RunUi();
  EXPECT_EQ(events_, Events({"check note 11", "check note 8", "check note 6"}));
}

TEST_F(BusinessBasesTest, HidingRemembersTheNeverShowChoice) {
  form_->HideNote(note_);
  RunUi();
  ui::Window* dialog = Dialog(u"zettrapad_hide_note_reconfirm_window_id_");
  ASSERT_NE(dialog, nullptr);
  auto* box = dynamic_cast<ui::CheckBox*>(dialog->FindControl(u"cb_never_show"));
  ASSERT_NE(box, nullptr);
  // Ticking the box stores nothing by itself in this test; the row is read after the confirm
  // click, when the choice is "on".
  box->Selected(true);
  Click(dialog, u"btn_confirm");
  RunUi();
  EXPECT_TRUE(AskedManager(events_));
  EXPECT_EQ(Raw("SELECT never_show FROM reconfirm_ignore WHERE type='hide_note'"),
            std::vector<std::string>({"on"}));

  // Later hides run at once.
  events_.clear();
  form_->HideNote(note_);
  RunUi();
  EXPECT_EQ(Dialog(u"zettrapad_hide_note_reconfirm_window_id_"), nullptr);
  // Four events in a fixed order: the check, loading on, the manager call, loading off. Passing a
  // one-element list to AskedManager pins the call to the third place.
  ASSERT_EQ(events_.size(), 4u);
  EXPECT_EQ(events_[1], "loading on");
  EXPECT_TRUE(AskedManager({events_[2]}));
  EXPECT_EQ(events_[3], "loading off");
}

TEST_F(BusinessBasesTest, ANeverShowValueNeitherOnNorOffHidesAtOnce) {
  // A stored value that is neither "on" nor "off" counts as no need to ask. The row must also keep
  // its "x", because no dialog ran that could give a new answer.
  Exec("UPDATE reconfirm_ignore SET never_show='x' WHERE type='hide_note'");
  form_->HideNote(note_);
  RunUi();
  EXPECT_EQ(Dialog(u"zettrapad_hide_note_reconfirm_window_id_"), nullptr);
  EXPECT_TRUE(AskedManager(events_));
  // Nothing is stored for an answer that was never asked.
  EXPECT_EQ(Raw("SELECT never_show FROM reconfirm_ignore WHERE type='hide_note'"),
            std::vector<std::string>({"x"}));
}

TEST_F(BusinessBasesTest, AnUnreadableNeverShowChoiceIsAReadFailure) {
  // A failed read of the choice must not be taken for "ask" or for "don't ask". The operation ends
  // with the read-failure tip, and the note isn't hidden.
  BreakTable("reconfirm_ignore");
  form_->HideNote(note_);
  RunUi();
  EXPECT_EQ(events_, Events({"check note 8", "tip 获取数据失败"}));
}

TEST_F(BusinessBasesTest, AResultAfterTheWindowClosedIsDropped) {
  // The form is destroyed before the loop runs, so the manager's answer finds no window. The
  // request itself was already made and stays in the log.
  form_->SetNoteTop(note_, true);
  form_->DestroyWindow();
  RunUi();
  ASSERT_EQ(events_.size(), 3u);
  EXPECT_EQ(events_[1], "loading on");
  EXPECT_TRUE(AskedManager({events_[2]}));  // no "loading off": the window is gone
}

TEST_F(BusinessBasesTest, ImportIsAllowedOnlyAfterTheRateLimit) {
  CollectionIdInfoType personal;
  MakeAllNotesCollectionId(&personal);
  // The limit is exclusive: an import 600 seconds ago still blocks, one 601 seconds ago doesn't.
  // The unreadable row blocks too and ignores its 0. It has to come last, because breaking the
  // table spoils it for the cases after it.
  struct Case {
    int64_t seconds_since;
    bool unreadable;
    bool opens;
  } cases[] = {{600, false, false}, {601, false, true}, {0, true, false}};
  for (const Case& c : cases) {
    events_.clear();
    if (c.unreadable) {
      BreakTable("misc_int64");
    } else {
      // Stores the last import relative to the test clock. For 601 that is wall_seconds_ - 601,
      // which makes the elapsed time 601 when the form is asked for.
      ASSERT_TRUE(Db().SetMiscInt64(u"last_import_datetime", wall_seconds_ - c.seconds_since));
    }
    form_->ShowImportForm(personal);
    RunUi();
    EXPECT_EQ(Has(events_, "open import"), c.opens) << c.seconds_since;
    ui::Window* notice = Dialog(u"zettrapad_common_reconfirm_window_id");
    // Either the import window or the notice appears, never both. The assertion is fatal because
    // the lines below use the notice.
    ASSERT_EQ(notice != nullptr, !c.opens) << c.seconds_since;
    if (notice) {
      auto* tips = dynamic_cast<ui::Label*>(notice->FindControl(u"label_tips"));
      EXPECT_EQ(Text(tips->GetText()),
                "操作太频繁啦，为了保证数据稳定，10分钟内只能导入一次，请稍后再试～");
      EXPECT_FALSE(notice->FindControl(u"btn_cancel")->IsVisible());
      // The notice has to go before the next case, or Dialog would find this one again and report
      // a refusal that didn't happen.
      notice->DestroyWindow();
      RunUi();
    }
  }
}

TEST_F(BusinessBasesTest, ImportIntoThePrivateNotesIsAReadFailure) {
  CollectionIdInfoType private_node;
  private_node.is_private_node = true;
  // A last import at 0 lies far outside the ten minutes, so the rate limit can't be what stops
  // this call.
  ASSERT_TRUE(Db().SetMiscInt64(u"last_import_datetime", 0));
  form_->ShowImportForm(private_node);
  RunUi();
  EXPECT_EQ(events_, Events({"check collection 0", "tip 获取数据失败"}));
}

TEST_F(BusinessBasesTest, TheNewFolderWindowOpensLaterEvenWhenItsOwnerClosed) {
  CollectionIdInfoType personal;
  MakeAllNotesCollectionId(&personal);
  personal.is_personal_node = true;
  // The check runs at once, the window opens 200 ms later. The owner is destroyed in between, so
  // the opening must not depend on it; the event then ends after "monitor " with no monitor named.
  form_->ShowFolderNewForm(personal);
  form_->DestroyWindow();
  RunUi();
  EXPECT_EQ(events_, Events({"check folder 0"}));
  // At 199 ms nothing may have opened; the single millisecond after it completes the 200.
  Advance(199);
  EXPECT_EQ(events_, Events({"check folder 0"}));
  Advance(1);
  EXPECT_EQ(events_, Events({"check folder 0", "open folder new on monitor "}));
}

TEST_F(BusinessBasesTest, NewFolderNodesThatGetNone) {
  StoreUserFolder(u"top");
  StoreUserFolder(u"sub", u"top");
  // The nodes are built by position, so the order of the fields in CollectionIdInfoType matters
  // here. Three kinds are dropped silently after the check; a folder that already has a parent,
  // "sub" inside "top", also gets the read-failure tip.
  struct Case {
    const char* name;
    CollectionIdInfoType node;
    Events events;
  } cases[] = {
      {"team default folder", {true, u"T1", false, true}, {"check folder 0"}},
      {"personal default folder",
       {false, u"", false, false, u"", false, false, true},
       {"check folder 0"}},
      {"private notes", {false, u"", false, false, u"", false, true}, {"check folder 0"}},
      {"sub-folder",
       {false, u"", false, false, u"", false, false, false, u"sub"},
       {"check folder 0", "tip 获取数据失败"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    form_->ShowFolderNewForm(c.node);
    // Waits out the full 200 ms delay of the folder window, so a window that was wrongly scheduled
    // would show up in the log.
    Advance(200);
    EXPECT_EQ(events_, c.events) << c.name;
  }
}

// Adds a team, a personal to-do note named "big" and the root folders of both collections, so a
// test can move or copy the note inside its collection or across to the team.
class TodoMoveTest : public BusinessBasesTest {
 protected:
  void SetUp() override {
    BusinessBasesTest::SetUp();
    StoreTeam(u"T1");
    StoreTodoNote(u"big");
    todo_ = UserId(u"todo_note", u"big");
    MakeTeamFolderIdInfo(u"T1", u"", &team_root_);
    MakeUserFolderIdInfo(u"", &personal_root_);
  }
  // Adds |count| finished items to |note| in one transaction, which keeps 500 inserts quick. Ids
  // run from "big-0" upwards and start again at 0 on each call, so call it once per note. done_at
  // rises with the index, which makes the last item the most recently finished.
  void StoreDoneItems(int count, const std::u16string& note = u"big") {
    ASSERT_EQ(ndb::test::Exec(Db().db().handle(), "BEGIN"), 0);
    for (int i = 0; i < count; ++i) {
      UserTodoItemRecord item =
          UserItem(note + u"-" + nbase::Utf8ToWide(std::to_string(i)), note, i);
      item.done = u"on";
      item.done_at = 100 + i;
      Store(item);
    }
    ASSERT_EQ(ndb::test::Exec(Db().db().handle(), "COMMIT"), 0);
  }
  ui::Window* AskDialog() { return Dialog(u"zettrapad_todo_note_opr_reconfirm_window_id"); }

  NoteIdInfoType todo_;
  FolderIdInfoType team_root_;
  FolderIdInfoType personal_root_;
};

TEST_F(TodoMoveTest, MovingToAnotherCollectionAsksAbove500DoneItems) {
  StoreTodoNote(u"full");
  // Exactly 500 finished items still move without a question; 501 in the second note is the first
  // count that asks.
  StoreDoneItems(500, u"full");
  form_->MoveNoteToCollection(team_root_, UserId(u"todo_note", u"full"));
  EXPECT_EQ(AskDialog(), nullptr);
  EXPECT_TRUE(Has(events_, "loading on"));

  StoreDoneItems(501);
  events_.clear();
  form_->MoveNoteToCollection(team_root_, todo_);
  // The dialog is looked up without running the loop, so the question has to open during the call
  // itself. Until it is answered no loading state may start.
  ui::Window* dialog = AskDialog();
  ASSERT_NE(dialog, nullptr);
  auto* second = dynamic_cast<ui::Label*>(dialog->FindControl(u"label_tips2"));
  EXPECT_EQ(Text(second->GetText()), "已完成事项仅保留最近500条，是否继续？");
  auto* first = dynamic_cast<ui::Label*>(dialog->FindControl(u"label_tips1"));
  EXPECT_EQ(Text(first->GetText()), "未完成事项全部移动");
  EXPECT_FALSE(Has(events_, "loading on"));
}

TEST_F(TodoMoveTest, MovingInsideItsCollectionNeverAsks) {
  // 501 items would trigger the question on a move to the team. Here the target folder is personal
  // like the note, so the move starts at once.
  StoreDoneItems(501);
  StoreUserFolder(u"f");
  FolderIdInfoType folder;
  MakeUserFolderIdInfo(u"f", &folder);
  form_->MoveNoteToCollection(folder, todo_);
  EXPECT_EQ(AskDialog(), nullptr);
  EXPECT_TRUE(Has(events_, "loading on"));
}

TEST_F(TodoMoveTest, CopyingAlwaysAsksAbove500DoneItems) {
  StoreDoneItems(501);
  form_->CreateNoteCopy(NoteIdInfoExType{false, {}, todo_});
  ASSERT_NE(AskDialog(), nullptr);
  // Closes the first question, so the next AskDialog can only find the one that the second copy
  // opens.
  AskDialog()->DestroyWindow();
  RunUi();
  // The target is the note's own collection, where a move wouldn't ask; a copy still does.
  form_->CopyNoteToCollection(personal_root_, todo_);
  ASSERT_NE(AskDialog(), nullptr);
  Click(AskDialog(), u"btn_confirm");
  RunUi();
  EXPECT_TRUE(Has(events_, "loading on"));
}

TEST_F(BusinessBasesTest, MakingATeamNoteNotPrivateDoesNothing) {
  StoreTeam(u"T1");
  NoteIdInfoExType team;
  // The note belongs to a team and the request is to make it not private. The check passes and
  // nothing follows: no tip and no manager call.
  team.note = TeamId(u"normal_note", u"T1", u"r1");
  form_->SetNotePrivate(team, false);
  RunUi();
  EXPECT_EQ(events_, Events({"check note 10"}));
}

// A team collection's create entries make notes in that team, behind the
// same check as a personal one (refused here, so nothing is made).
TEST_F(BusinessBasesTest, CreatingANoteInATeamCollectionAsksTheCreateCheck) {
  MakeTeamCollectionId(u"T1", &form_->collection);
  checks_.refuse = true;
  form_->CreateNote(u"normal_note", false, false);
  RunUi();
  EXPECT_EQ(events_, Events({"check create normal_note", "tip 不可以"}));
}

TEST_F(BusinessBasesTest, BackupsOfVirtualLists) {
  NoteIdInfoExType today;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  // The today list passes the check but has no backups of its own, so the call ends with the
  // internal-error tip.
  form_->ShowNoteBackups(today);
  EXPECT_EQ(events_, Events({"check note 15", "tip 内部错误"}));
}

TEST_F(BusinessBasesTest, TheStatisticListsCloseWithoutADialogWhenNotAsked) {
  GlobalConfig::GetInstance().statistic_todo_note_show_onoff = u"on";
  form_->CloseStatisticTodoDisplay(false);
  EXPECT_EQ(Dialog(u"zettrapad_common_reconfirm_window_id"), nullptr);
  RunUi();
  // Reads the ini file into a second config object. The shared instance would show the new value
  // even if it had never been written to disk.
  GlobalConfig reread;
  ASSERT_TRUE(reread.Load(nbase::Utf8ToWide(ini_path_.string())));
  EXPECT_EQ(Text(reread.statistic_todo_note_show_onoff), "off");
}

TEST_F(BusinessBasesTest, TheTrackedEditorClosesOnlyWhileAsked) {
  auto open = [this](const std::u16string& id) {
    return [this, id]() -> ui::Window* { return OpenTestForm(id); };
  };
  const std::u16string detail = u"zettrapad_calendar_item_detail_window_id";
  const std::u16string modify = u"zettrapad_remind_item_modify_window_id";

  // Both editors open while the close-previous flag is off, so opening the second leaves the first
  // alone.
  form_->OpenTrackedEditor(detail, open(detail));
  form_->OpenTrackedEditor(modify, open(modify));
  RunUi();
  EXPECT_EQ(WindowsWithId(detail).size(), 1u);  // flag off: several editors stay open

  form_->SetClosePreviousEditor(true);
  // The opener returns the detail window that exists already. The editor tracked before it was the
  // modify window, a different one, so that gets closed. On the second call the tracked window and
  // the returned one are the same, and it must survive.
  form_->OpenTrackedEditor(detail, [&] { return WindowsWithId(detail).front(); });
  RunUi();
  EXPECT_TRUE(WindowsWithId(modify).empty());
  form_->OpenTrackedEditor(detail, [&] { return WindowsWithId(detail).front(); });
  RunUi();
  EXPECT_EQ(WindowsWithId(detail).size(), 1u);  // the same window is reused, not closed
  EXPECT_TRUE(WindowsWithId(detail).front()->IsTopMost());
}

}  // namespace
}  // namespace zettrapad::test
