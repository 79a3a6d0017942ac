// The note window registry, the show helpers and the change dispatch, over
// recording note windows.
#include <gtest/gtest.h>

#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/notify_dispatch.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/note/note_form.h"
#include "src/module/data/note_data/combined_windows.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// Stores one personal to-do, normal and remind note and runs the registry with windows that write
// what they are told into events_. The super window and the windows by type exclude each other, so
// a test picks its side with SetSuper and then reads Names for what is open and WindowEvents for
// what was told. Closing and callbacks finish on a later turn of the UI thread, which is what the
// RunUi calls are for.
class NoteWindowsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    StoreTeam(u"T1");
    StoreNormal(u"n1");
    StoreTodoNote(u"t1");
    UserRemindNoteRecord remind = UserRow(UserRemindNoteTable(), u"r1");
    ASSERT_TRUE(Db().InsertUserRemindNote(remind));
    SetSuper(true);
    CollectionIdInfoType all;
    MakeAllNotesCollectionId(&all);
    NoteFormIdInfoType key;
    MakeSuperCombinedWindowKey(&key);
    // Gives each combined window a stored selection that exists, so the fallback to all notes
    // stays out of the way except in the test that provokes it.
    ASSERT_TRUE(SetCombinedWindowSelectedCollection(key, all, u"all"));
    for (const char16_t* kind : {u"normal_note", u"todo_note", u"remind_note", u"timeline_note"}) {
      MakeTypeCombinedWindowKey(kind, &key);
      ASSERT_TRUE(SetCombinedWindowSelectedCollection(key, all, u""));
    }
    // Drops whatever the preparation recorded, because many tests compare the complete list of
    // events.
    events_.clear();
  }

  // Pass u"on" for a note that is to have a window of its own.
  static void StoreNormal(const std::u16string& id, const std::u16string& single = u"off") {
    UserNormalNoteRecord note = UserRow(UserNormalNoteTable(), id);
    note.title = u"便签" + id;
    note.single_show = single;
    ASSERT_TRUE(Db().InsertUserNormalNote(note));
  }
  // Writes the switch straight into the database, so open windows don't notice; they change only
  // when a helper such as RebuildCombinedNoteForms reads it.
  static void SetSuper(bool on) {
    Exec(std::string("UPDATE super_combined_v1 SET enable='") + (on ? "on" : "off") + "'");
  }
  static NoteIdInfoExType Real(const NoteIdInfoType& note) {
    NoteIdInfoExType ex;
    ex.note = note;
    return ex;
  }
  // An empty team makes the personal list, a team id the same list in that team's scope.
  static NoteIdInfoExType List(const std::u16string& key, const std::u16string& team = u"") {
    NoteIdInfoExType list;
    list.is_virtual = true;
    list.virtual_note = {u"todo_note", key, !team.empty(), team};
    return list;
  }
  // Kept out of SetUp because the start windows depend on it: without a time-axis note there is no
  // window for that kind.
  static void StoreUserTimeAxis() {
    UserTimeAxisNoteRecord axis = UserRow(UserTimeAxisNoteTable(), u"x1");
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(axis));
  }
  // Searching backwards from position 0 can match only at the very start, so "callback" isn't
  // found in the middle of another entry.
  bool Has(const std::string& prefix) const {
    for (const std::string& e : events_) {
      if (e.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  static NoteFormManager& Manager() { return NoteFormManager::GetInstance(); }

  // The registered windows by name, in key order.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (NoteFormBase* form : Manager().GetForms()) {
      // The cast holds as long as the registry creates recording windows; a test that sets another
      // creator must not call this.
      names.push_back(static_cast<RecordingNoteForm*>(form)->Name());
    }
    return names;
  }
  // Events of the windows only (name: what).
  Events WindowEvents() {
    Events out;
    for (const std::string& e : events_) {
      // Window entries carry ": " after the name. Entries like "open note manager" or "callback
      // false ..." have none and are left out.
      if (e.find(": ") != std::string::npos) out.push_back(e);
    }
    return out;
  }

  CollectionIdInfoType all_ = [] {
    CollectionIdInfoType c;
    MakeAllNotesCollectionId(&c);
    return c;
  }();
};

// A refused window is neither reported nor thrown as an error; the call just leaves the registry
// as it was. While a type window is open the super window is refused, and the other way round, and
// a kind gets one window at most.
TEST_F(NoteWindowsTest, RegistryRefusals) {
  Manager().CreateTypeCombinedNoteForm(u"todo_note", all_, {});
  Manager().CreateCombinedNoteForm(all_, u"all", {});
  EXPECT_EQ(Names(), std::vector<std::string>({"todo_note"}));
  // A list holding a normal note makes no remind window.
  Manager().CreateTypeCombinedNoteForm(u"remind_note", all_, {Real(UserId(u"normal_note", u"n1"))});
  Manager().CreateTypeCombinedNoteForm(u"todo_note", all_, {});
  EXPECT_EQ(Names(), std::vector<std::string>({"todo_note"}));

  Manager().CloseNoteForm(Manager().GetForms()[0]->GetWindowKey());
  // The closed window is given its turn to go before the super window is tried again, this time
  // with success.
  RunUi();
  Manager().CreateCombinedNoteForm(all_, u"all", {});
  Manager().CreateTypeCombinedNoteForm(u"normal_note", all_, {});
  EXPECT_EQ(Names(), std::vector<std::string>({"super"}));
}

TEST_F(NoteWindowsTest, RegistryOrderAndLookups) {
  const NoteIdInfoType n1 = UserId(u"normal_note", u"n1");
  Manager().CreateSingleNoteForm(all_, n1);
  Manager().CreateCombinedNoteForm(all_, u"all", {List(u"today"), Real(n1)});
  // The same single note a second time adds nothing, so two names are expected, not three.
  Manager().CreateSingleNoteForm(all_, n1);
  EXPECT_EQ(Names(), std::vector<std::string>({"super", "single user:n1"}));
  // Combined keys come first.
  EXPECT_EQ(Manager().FindFormOfNote(Real(n1)), Manager().FindCombinedForm());
  // Two to-do lists of one scope are one tab.
  EXPECT_EQ(Manager().FindFormOfNote(List(u"done")), Manager().FindCombinedForm());
  // The scope counts where the key doesn't: "done" was found through the "today" tab, but the same
  // list of team T1 has no tab in the window.
  EXPECT_EQ(Manager().FindFormOfNote(List(u"done", u"T1")), nullptr);
  NoteIdInfoExType first;
  // Gives back the list that is the tab, "today", and not the "done" asked for above.
  ASSERT_TRUE(Manager().FindTodoVirtualListNote(&first));
  EXPECT_EQ(first.virtual_note.virtual_key, u"today");
  EXPECT_TRUE(Manager().HasSingleNoteForm(n1));
}

TEST_F(NoteWindowsTest, AVirtualListThatIsNotTheFirstTabIsNotFound) {
  Manager().CreateCombinedNoteForm(all_, u"all",
                                   {Real(UserId(u"normal_note", u"n1")), List(u"today")});
  // The same list as in the test before, now behind a normal note: the lookup goes by a window's
  // first tab alone.
  NoteIdInfoExType first;
  EXPECT_FALSE(Manager().FindTodoVirtualListNote(&first));
}

TEST_F(NoteWindowsTest, ClosingTwiceClosesOnce) {
  Manager().CreateCombinedNoteForm(all_, u"all", {});
  NoteFormBase* form = Manager().FindCombinedForm();
  // The key is a copy, so it can still be used for the second call after the first has taken the
  // form out of the registry.
  const NoteFormIdInfoType key = form->GetWindowKey();
  Manager().CloseNoteForm(key);
  Manager().CloseNoteForm(key);
  // The registry lets go at once, while the form lives until the UI thread runs; that is why its
  // flag can still be read here.
  EXPECT_TRUE(form->closing);
  EXPECT_TRUE(Manager().IsEmpty());
  RunUi();
  EXPECT_TRUE(WindowsWithId(u"zettrapad_test_note_window_").empty());
}

TEST_F(NoteWindowsTest, AWindowClosedByItselfLeavesTheRegistry) {
  Manager().CreateCombinedNoteForm(all_, u"all", {});
  // Goes past the manager, as a user's click on the close button does, so the registry has to
  // learn of it from the window.
  Manager().FindCombinedForm()->GetNoteWindow()->Close(1);
  RunUi();
  EXPECT_TRUE(Manager().IsEmpty());
}

TEST_F(NoteWindowsTest, StartWindowsOfBothSwitches) {
  ShowStartWindows();
  EXPECT_EQ(Names(), std::vector<std::string>({"super"}));
  Manager().CloseNoteForm(Manager().FindCombinedForm()->GetWindowKey());
  RunUi();

  // The super window was closed first, since it would keep the type windows from opening.
  SetSuper(false);
  ShowStartWindows();
  // No time-axis notes: no window for them; a to-do window opens always.
  EXPECT_EQ(Names(), std::vector<std::string>({"normal_note", "remind_note", "todo_note"}));
}

TEST_F(NoteWindowsTest, AStoredSelectionOfADeletedFolderFallsBackAndIsStored) {
  StoreUserFolder(u"gone");
  NoteFormIdInfoType key;
  MakeSuperCombinedWindowKey(&key);
  CollectionIdInfoType folder;
  folder.is_personal_node = false;
  folder.user_folder_id = u"gone";
  ASSERT_TRUE(SetCombinedWindowSelectedCollection(key, folder, u"todo"));
  // The folder had to exist when the selection was stored; deleting it by SQL afterwards leaves
  // the selection pointing at nothing, with no program code there to correct it.
  Exec("DELETE FROM user_folders");
  OpenSuperCombinedNoteForm();
  EXPECT_EQ(WindowEvents(), Events({"super: notes all 4"}));
  CollectionIdInfoType stored;
  std::u16string kind;
  GetCombinedWindowSelectedCollection(key, &stored, &kind);
  EXPECT_TRUE(IsSameCollectionId(stored, all_));
  EXPECT_EQ(kind, u"all");
}

TEST_F(NoteWindowsTest, ToggleHidesTheShownWindowsThenShowsAll) {
  SetSuper(false);
  ShowStartWindows();
  ASSERT_EQ(Manager().GetForms().size(), 3u);
  Manager().GetForms()[0]->GetNoteWindow()->Close(1);  // by hand
  RunUi();
  // A window closed by hand has left the registry, so the toggle deals with the two that remain.
  ASSERT_EQ(Manager().GetForms().size(), 2u);
  ToggleMainWindowOrNotes();
  for (NoteFormBase* form : Manager().GetForms()) {
    EXPECT_FALSE(form->IsShown());
    // The mark tells a window hidden by the toggle from one hidden in another way; it has to be
    // gone once the second toggle shows the window again.
    EXPECT_TRUE(form->hidden_by_toggle);
  }
  ToggleMainWindowOrNotes();
  for (NoteFormBase* form : Manager().GetForms()) {
    EXPECT_TRUE(form->IsShown());
    EXPECT_FALSE(form->hidden_by_toggle);
  }
}

TEST_F(NoteWindowsTest, ToggleWithoutNoteWindowsOpensTheNoteManager) {
  ToggleMainWindowOrNotes();
  // The whole list is compared, so this also proves that no note window was opened on the way.
  EXPECT_EQ(events_, Events({"open note manager"}));
}

TEST_F(NoteWindowsTest, ActivatingWithoutNoteWindowsShowsTheStatisticList) {
  ShowMainWindowOrNotes();
  EXPECT_EQ(Text(GlobalConfig::GetInstance().statistic_todo_note_show_onoff), "on");
}

TEST_F(NoteWindowsTest, TurningTheSwitchOnReplacesTheTypeWindows) {
  SetSuper(false);
  ShowStartWindows();
  // The note has to be stored first so that a fourth window, for time-axis notes, can join the
  // three start windows.
  StoreUserTimeAxis();
  Manager().CreateTypeCombinedNoteForm(u"timeline_note", all_, {});
  ASSERT_EQ(Manager().GetForms().size(), 4u);
  SetSuper(true);
  // The stored switch alone changes nothing on screen; this call closes the four type windows and
  // opens the super one in their place.
  RebuildCombinedNoteForms();
  RunUi();
  EXPECT_EQ(Names(), std::vector<std::string>({"super"}));
  EXPECT_TRUE(Has("super: select"));
}

TEST_F(NoteWindowsTest, AFittingCombinedWindowIsReusedNotWaitedFor) {
  ShowStartWindows();
  NoteFormBase* super = Manager().FindCombinedForm();
  RebuildCombinedNoteForms();
  RunUi();
  // Comparing the pointer is the point: a window closed and made anew would have the same name.
  EXPECT_EQ(Manager().FindCombinedForm(), super);
  EXPECT_FALSE(super->closing);
}

TEST_F(NoteWindowsTest, DispatchInMainWindowModeGoesToTheMainWindowOnly) {
  GlobalConfig::GetInstance().note_form_mode = u"pro";
  DispatchNotesChanged({Real(UserId(u"normal_note", u"n1"))});
  EXPECT_TRUE(Manager().IsEmpty());
  EXPECT_TRUE(WindowEvents().empty());
}

TEST_F(NoteWindowsTest, DispatchSortsTheEntries) {
  // One entry for each path: "s1" exists and is shown singly, while "gone" was never stored and so
  // stands for a deleted note.
  StoreNormal(u"s1", u"on");
  Manager().CreateCombinedNoteForm(all_, u"all", {});
  events_.clear();
  DispatchNotesChanged(
      {Real(UserId(u"normal_note", u"s1")), Real(UserId(u"normal_note", u"gone"))});
  // The deleted note is only told (A); the single-shown one goes to the
  // combined windows (C) and gets a window of its own (S).
  EXPECT_EQ(WindowEvents(), Events({"super: told [normal_note user:gone]",
                                    "super: told [normal_note user:gone,normal_note user:s1]",
                                    "single user:s1: notes normal 1"}));
  EXPECT_TRUE(Manager().HasSingleNoteForm(UserId(u"normal_note", u"s1")));
}

TEST_F(NoteWindowsTest, DispatchOpensTheMissingTypeWindow) {
  SetSuper(false);
  // Only the to-do window is open, so the group of normal notes has to create its window first.
  // The entries are passed with the to-do note in front, yet the normal window is created before
  // either group is told.
  Manager().CreateTypeCombinedNoteForm(u"todo_note", all_, {});
  events_.clear();
  DispatchNotesChanged({Real(UserId(u"todo_note", u"t1")), Real(UserId(u"normal_note", u"n1"))});
  // Groups in the text order of their kind; every window hears each group
  // whose window is open.
  EXPECT_EQ(WindowEvents(), Events({"todo_note: told []", "normal_note: notes normal 1",
                                    "normal_note: told [todo_note user:t1]",
                                    "todo_note: told [todo_note user:t1]"}));
}

TEST_F(NoteWindowsTest, TheHiddenTodayListIsOnlyTold) {
  Manager().CreateCombinedNoteForm(all_, u"all", {List(u"today")});
  events_.clear();
  DispatchNotesChanged({List(u"today")});
  EXPECT_EQ(WindowEvents(), Events({"super: told [list today ]", "super: told [list today ]"}));
  // A change of a hidden list must not bring up a window for it; the super window from before is
  // still the only one.
  EXPECT_EQ(Manager().GetForms().size(), 1u);
}

TEST_F(NoteWindowsTest, TeamChangesAreDroppedWhileSignedOut) {
  SetGuest(true);
  Manager().CreateCombinedNoteForm(all_, u"all", {});
  events_.clear();
  // The personal note "n1" is in the same batch and isn't told either: while signed out, one team
  // entry drops the whole call, not just itself.
  DispatchNotesChanged(
      {Real(UserId(u"normal_note", u"n1")), Real(TeamId(u"normal_note", u"T1", u"x"))});
  ItemIdInfoExType team_item{u"todo_note", Team(u"T1", u"i1")};
  DispatchItemsChanged({team_item});
  EXPECT_TRUE(WindowEvents().empty());
}

TEST_F(NoteWindowsTest, ToDoItemChangesTellTheirVirtualLists) {
  Manager().CreateCombinedNoteForm(all_, u"all", {});
  events_.clear();
  // The window hears of both items in one event, then of the virtual lists once per scope,
  // personal before team. The team scope has one list more, "assign_me".
  DispatchItemsChanged({{u"todo_note", User(u"i1")}, {u"todo_note", Team(u"T1", u"i2")}});
  EXPECT_EQ(
      WindowEvents(),
      Events({"super: items 2", "super: told []",
              "super: told [list today ,list yestoday ,list future ,list done ]", "super: told []",
              "super: told [list today T1,list yestoday T1,list future T1,list done T1,"
              "list assign_me T1]"}));
}

TEST_F(NoteWindowsTest, ShowNoteWindowForATeamNoteWhileSignedOut) {
  SetGuest(true);
  // Both display modes must refuse alike, and the events are cleared in each round so that the
  // prompt of the first can't stand in for the second.
  for (const char* mode : {"classic", "pro"}) {
    events_.clear();
    GlobalConfig::GetInstance().note_form_mode = nbase::Utf8ToWide(mode);
    NoteIdInfoExType inbox;
    MakeTodoInboxNoteIdInfoEx(u"T1", &inbox);
    ShowNoteWindow(inbox, true, Recorder());
    RunUi();
    EXPECT_EQ(events_,
              Events({"login prompt 团队便签，需登录状态才可使用", "callback false 请先登录"}))
        << mode;
  }
}

TEST_F(NoteWindowsTest, HiddenAndStatisticEntries) {
  // Hides the stored normal note, so the three calls below meet three different refusals: a hidden
  // note, the hidden today list and a note that doesn't exist.
  Exec("UPDATE user_normal_notes SET visibility='off'");
  ShowNoteWindow(Real(UserId(u"normal_note", u"n1")), true, Recorder());
  ShowNoteWindow(List(u"today"), true, Recorder());
  ShowNoteWindow(Real(UserId(u"normal_note", u"none")), true, Recorder());
  RunUi();
  EXPECT_EQ(events_, Events({"callback false 该便签已隐藏", "callback false 今日待办便签已隐藏",
                             "callback false 该便签已经不存在"}));
  events_.clear();
  // Where ShowNoteWindow refused the today list, OpenNote turns the statistic list on instead. The
  // callback isn't run in this case, so a caller can't wait for it.
  OpenNote(List(u"today"), true, Recorder());
  RunUi();
  EXPECT_FALSE(Has("callback"));
  EXPECT_EQ(Text(GlobalConfig::GetInstance().statistic_todo_note_show_onoff), "on");
}

TEST_F(NoteWindowsTest, OpenNoteMakesAHiddenNoteVisibleAndShowsIt) {
  Exec("UPDATE user_normal_notes SET visibility='off'");
  OpenNote(Real(UserId(u"normal_note", u"n1")), true, Recorder());
  RunUi();
  EXPECT_TRUE(Has("user normal"));  // made visible first
  // The fake manager stores nothing, so the note stays hidden: the open ends
  // there instead of asking again and again.
  EXPECT_TRUE(Has("callback false 该便签已隐藏"));
  // Does by hand what the fake manager left undone, so the second open finds the note visible and
  // gets through to the window.
  Exec("UPDATE user_normal_notes SET visibility='on'");
  events_.clear();
  OpenNote(Real(UserId(u"normal_note", u"n1")), true, Recorder());
  RunUi();
  EXPECT_TRUE(Has("callback true 操作成功"));
  // The combined window shows the note's collection.
  EXPECT_TRUE(Has("super: switch all") || Has("super: notes all"));
}

TEST_F(NoteWindowsTest, OpenNoteOfItemFindsTheNoteByTheItemsKindAndSelectsTheItem) {
  ASSERT_TRUE(Db().InsertUserRemindItem(UserItemRow(UserRemindItemTable(), u"ri", u"r1")));
  // This item exists but its note "gone" doesn't, which gives a different answer from an item that
  // is missing itself.
  ASSERT_TRUE(Db().InsertUserRemindItem(UserItemRow(UserRemindItemTable(), u"orphan", u"gone")));
  StoreUserTimeAxis();
  ASSERT_TRUE(Db().InsertUserTimeAxisItem(UserItemRow(UserTimeAxisItemTable(), u"xi", u"x1")));
  Store(UserItem(u"i1", u"t1"));
  // An empty note id is no error for a to-do item, unlike the orphan above.
  Store(UserItem(u"ib", u""));

  struct Case {
    const char16_t* kind;
    const char16_t* id;
    const char* result;
    const char* shown;  // the note whose window shakes, or nullptr
  } cases[] = {
      {u"todo_note", u"i1", "callback true 操作成功", "user:t1"},
      {u"remind_note", u"ri", "callback true 操作成功", "user:r1"},
      {u"timeline_note", u"xi", "callback true 操作成功", "user:x1"},
      // An item without a note sits in the to-do inbox.
      {u"todo_note", u"ib", "callback true 操作成功", nullptr},
      {u"todo_note", u"missing", "callback false 获取数据失败", nullptr},
      {u"timeline_note", u"ri", "callback false 获取数据失败", nullptr},
      {u"remind_note", u"orphan", "callback false 该便签已经不存在", nullptr},
      {u"normal_note", u"i1", "callback false 内部错误", nullptr},
      {u"folder", u"i1", "callback false 内部错误", nullptr},
  };
  // The kind picks the table to search: "ri" is found as a remind item and not as a timeline one.
  // Kinds without items, such as "normal_note", end in an internal error before the id matters.
  for (const Case& c : cases) {
    const std::string name = Text(c.kind) + " " + Text(c.id);
    const ItemIdInfoExType item{c.kind, User(c.id)};
    events_.clear();
    OpenNoteOfItem(item, Recorder());
    // The answer comes on a later turn of the UI thread.
    EXPECT_FALSE(Has("callback")) << name;
    RunUi();
    EXPECT_TRUE(Has(c.result)) << name;
    // The expectation is read from the result text: " true " means the window must also have
    // selected the item, and any other result that it must not have.
    const bool ok = std::string(c.result).find(" true ") != std::string::npos;
    EXPECT_EQ(Has("super: select item " + name), ok) << name;
    if (c.shown) {
      const std::u16string kind = c.kind;
      // Cuts off the five characters of "user:", so "user:t1" gives the id "t1".
      const NoteIdInfoType note = UserId(kind, nbase::Utf8ToWide(std::string(c.shown).substr(5)));
      NoteFormBase* form = Manager().FindFormOfNote(Real(note));
      // The recording windows have no edge machine, so the shake itself is
      // left to the note window's own tests.
      ASSERT_NE(form, nullptr) << name;
    }
  }
  // An empty callback is skipped.
  OpenNoteOfItem({u"todo_note", User(u"i1")}, ResultCallback());
  RunUi();
}

// The program's note window: a type-combined one reads its notes again for a
// change of its own kind only.
TEST_F(NoteWindowsTest, ATypeCombinedNoteWindowReloadsForItsOwnKindOnly) {
  ui::RegisterProgramControls();
  ui::RegisterRichEditControls();
  // Replaces the recording windows by the real ones, whose layout needs the controls registered
  // just above. Nothing is written into events_ by them, so the test counts their notes instead.
  Manager().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
  SetSuper(false);
  ShowStartWindows();
  RunUi();
  NoteFormBase* normal = Manager().FindTypeCombinedForm(u"normal_note");
  ASSERT_NE(normal, nullptr);
  ASSERT_EQ(normal->GetNotes().size(), 1u);
  // Stored without a dispatch, so the open window still holds one note. That makes a reload
  // visible: the to-do change must leave the count at 1, and the normal one raise it to 2.
  StoreNormal(u"n2");
  DispatchNotesChanged({Real(UserId(u"todo_note", u"t1"))});
  RunUi();
  EXPECT_EQ(normal->GetNotes().size(), 1u) << "reloaded for a to-do note";
  DispatchNotesChanged({Real(UserId(u"normal_note", u"n2"))});
  RunUi();
  EXPECT_EQ(normal->GetNotes().size(), 2u);
}

}  // namespace
}  // namespace zettrapad::test
