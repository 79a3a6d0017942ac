/*
 * Drives the refresh logic of NoteFormRefreshBase through a fake window that answers its queries
 * from plain fields and logs its actions as short strings. The tests fill those fields, call an
 * entry point such as Refresh or OnNotesChanged, and compare the joined log, so both the actions
 * and their order are checked. Reading the log empties it, which lets one test check several steps
 * in a row. Retries are queued and run by hand, so no test waits for a timer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/gui/base/note_form_refresh_base.h"

namespace zettrapad {
namespace {

NoteIdInfoExType Note(const std::u16string& kind, const std::u16string& id) {
  NoteIdInfoExType note;
  note.note.note_type = kind;
  note.note.local_note_id = id;
  return note;
}

// A virtual entry is told apart by its kind and virtual key; the ordinary note id inside it stays
// empty.
NoteIdInfoExType TodayList() {
  NoteIdInfoExType list;
  list.is_virtual = true;
  list.virtual_note.note_type = u"todo_note";
  list.virtual_note.virtual_key = u"today";
  return list;
}

ItemIdInfoExType Item(const std::u16string& kind, const std::u16string& id) {
  ItemIdInfoExType item;
  item.note_type = kind;
  item.item.local_item_id = id;
  return item;
}

// Sets the folder id only. An empty id shows up in the log as two spaces, as in "load  all".
CollectionIdInfoType Folder(const std::u16string& id) {
  CollectionIdInfoType c;
  c.user_folder_id = id;
  return c;
}

// A note window as the refresh sees it; the data layer's answers are set by
// the test. Every call the refresh makes is recorded.
class FakeRefreshWindow : public NoteFormRefreshBase {
 public:
  NoteWindowKey GetWindowKey() override { return key; }
  CollectionIdInfoType GetCurrentCollection() override { return collection; }
  // Stores the collection as well as logging it, unlike LoadCollection below.
  void SetCurrentCollection(const CollectionIdInfoType& c) override {
    collection = c;
    Record("set collection " + nbase::WideToUtf8(c.user_folder_id));
  }
  std::u16string GetNoteTypeText() override { return type_text; }
  // Only logs, so the collection field keeps its old value after a load and a following refresh
  // still sees the old folder.
  void LoadCollection(const CollectionIdInfoType& c, const std::u16string& text) override {
    Record("load " + nbase::WideToUtf8(c.user_folder_id) + " " + nbase::WideToUtf8(text));
  }
  void ShowCollectionName(const CollectionIdInfoType&) override { Record("name"); }
  NoteRefInfoType GetCurrentNoteSelection() override { return selection; }
  void CollectNotes(std::vector<NoteIdInfoExType>* out, bool, bool) override { *out = fresh; }
  // Matches by id alone; the item's kind plays no part here.
  bool ContainsItem(const ItemIdInfoExType& item) override {
    for (const std::u16string& id : listed_items) {
      if (id == item.item.local_item_id) return true;
    }
    return false;
  }
  const std::vector<NoteIdInfoExType>& GetNotes() const override { return tabs; }
  // The list replaces the tabs, so after a full refresh of a combined window the tabs equal the
  // fresh list.
  void SetNotes(const std::vector<NoteIdInfoExType>& notes) override {
    tabs = notes;
    Record("set notes");
  }
  void RebuildTabs() override { Record("tabs"); }
  void ReloadShownNote() override { Record("shown"); }
  void ReloadCurrentNoteData() override { Record("data"); }
  bool IsUserEditing() override { return editing; }
  void FocusTitleLabel() override { Record("focus title"); }
  void RequestClose() override { Record("close"); }

  bool IsProMode() override { return pro; }
  // The map lookup gives 0 for a kind that no test has set, which is the same as a kind that ran
  // out.
  int64_t CountNotesOfKind(const std::u16string& kind) override { return counts[kind]; }
  bool IsCollectionValid(const CollectionIdInfoType& c) override {
    return c.user_folder_id != u"deleted";
  }
  // Fails for the id "gone" without touching the output; any other note gets the one shared
  // show_state.
  bool ReadNoteShowState(const NoteIdInfoType& note, NoteShowState* out) override {
    if (note.local_note_id == u"gone") return false;
    *out = show_state;
    return true;
  }
  bool ReadSuperCombinedOn() override { return super_on; }
  // An item without an entry in item_owners reads as one that no longer exists.
  bool ReadItemNote(const ItemIdInfoExType& item, NoteIdInfoExType* note) override {
    auto it = item_owners.find(item.item.local_item_id);
    if (it == item_owners.end()) return false;
    *note = it->second;
    return true;
  }
  // Keeps the retry instead of timing it, and checks for each one that the delay asked for is 500
  // ms.
  void PostRetry(std::function<void()> retry, int delay_ms) override {
    EXPECT_EQ(delay_ms, 500);
    retries.push_back(std::move(retry));
  }

  // Runs the retries posted so far.
  void RunRetries() {
    // The queue is emptied before the retries run, because a retry may post another one. That one
    // lands in the empty queue and waits for the next call, and the loop's iterators stay valid.
    std::vector<std::function<void()>> due;
    due.swap(retries);
    for (auto& r : due) r();
  }
  // Joins the calls with ", " and clears them, so the next check sees only what came afterwards.
  std::string TakeCalls() {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : ", ") + c;
    calls.clear();
    return out;
  }
  void Select(const NoteIdInfoExType& note) { selection = NoteRefInfoType{false, note}; }

  NoteWindowKey key;
  CollectionIdInfoType collection = Folder(u"f1");
  std::u16string type_text = u"all";
  NoteRefInfoType selection{true, {}};
  std::vector<NoteIdInfoExType> tabs;
  std::vector<NoteIdInfoExType> fresh;
  std::vector<std::u16string> listed_items;
  bool editing = false;
  bool pro = false;
  bool super_on = true;
  std::map<std::u16string, int64_t> counts;
  // Both flags are on and the folder equals the initial collection, so by default a single note is
  // neither closed nor moved.
  NoteShowState show_state{true, true, Folder(u"f1")};
  std::map<std::u16string, NoteIdInfoExType> item_owners;
  std::vector<std::function<void()>> retries;
  std::vector<std::string> calls;

 private:
  void Record(const std::string& what) { calls.push_back(what); }
};

const NoteIdInfoExType kA = Note(u"normal_note", u"a");
const NoteIdInfoExType kB = Note(u"normal_note", u"b");
const NoteIdInfoExType kR = Note(u"remind_note", u"r");

class NoteRefreshTest : public ::testing::Test {
 public:
  // Tabs and fresh notes start equal, so a difference between them comes from the test itself.
  // Folder, counts and flags are left as they are.
  void Super() {
    MakeSuperCombinedWindowKey(&w.key);
    w.type_text = u"all";
    w.tabs = w.fresh = {kA, kB};
    w.Select(kA);
  }
  // Changes only the key and the type text. After Super() the tabs and the selection therefore
  // stay; on a new window there are none.
  void Kind(const std::u16string& kind, const std::u16string& type_text) {
    MakeTypeCombinedWindowKey(kind, &w.key);
    w.type_text = type_text;
  }
  // The fresh list is not filled: a single-note window reloads without "set notes".
  void Single(const NoteIdInfoExType& note) {
    w.key.note = note.note;
    w.tabs = {note};
    w.Select(note);
  }
  FakeRefreshWindow w;
};

TEST_F(NoteRefreshTest, ACombinedWindowReloadsItsListTabsAndNote) {
  Super();
  w.fresh = {kA, kB, kR};
  w.Refresh();
  // The list is stored before the tabs are rebuilt, since the tabs are made from it.
  EXPECT_EQ(w.TakeCalls(), "set notes, tabs, shown, data");
  EXPECT_EQ(w.tabs.size(), 3u);
  EXPECT_FALSE(w.refresh_pending);
}

TEST_F(NoteRefreshTest, WindowsCloseInProModeAndWhenTheirKindRunsOut) {
  struct Case {
    const char* name;
    std::function<void(NoteRefreshTest*)> set_up;
    const char* calls;
  };
  const Case cases[] = {
      {"pro, super",
       [](NoteRefreshTest* t) {
         t->Super();
         t->w.pro = true;
       },
       "focus title, close"},
      {"pro, single",
       [](NoteRefreshTest* t) {
         t->Single(kA);
         t->w.pro = true;
       },
       "focus title, close"},
      {"last remind note",
       [](NoteRefreshTest* t) {
         // Remind and to-do windows differ at a count of zero: the first closes, the second stays
         // and loads its collection again.
         t->Kind(u"remind_note", u"remind");
         t->w.counts[u"remind_note"] = 0;
       },
       "focus title, close"},
      {"last to-do note stays",
       [](NoteRefreshTest* t) {
         t->Kind(u"todo_note", u"todo");
         t->w.counts[u"todo_note"] = 0;
       },
       "focus title, load f1 todo"},
      {"single shown off",
       [](NoteRefreshTest* t) {
         t->Single(kA);
         t->w.show_state.single_show = false;
       },
       "focus title, close"},
      {"hidden",
       [](NoteRefreshTest* t) {
         t->Single(kA);
         t->w.show_state.visible = false;
       },
       "focus title, close"},
      {"note gone", [](NoteRefreshTest* t) { t->Single(Note(u"normal_note", u"gone")); },
       "focus title, close"},
      {"folder gone under a single note",
       [](NoteRefreshTest* t) {
         // The folder that counts is the one in the note's show state; the window's own collection
         // is still the valid f1.
         t->Single(kA);
         t->w.show_state.collection = Folder(u"deleted");
       },
       "focus title, close"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the fixture's window, so it is replaced first; otherwise flags and counts of
    // one case would leak into the next.
    w = FakeRefreshWindow();
    c.set_up(this);
    w.Refresh();
    EXPECT_EQ(w.TakeCalls(), c.calls);
  }
}

TEST_F(NoteRefreshTest, ADeletedFolderOrALostSelectionLoadsACollectionAgain) {
  Super();
  w.collection = Folder(u"deleted");
  w.Refresh();
  // The reload goes to a collection with an empty folder id, not back to the deleted one.
  EXPECT_EQ(w.TakeCalls(), "focus title, load  all");

  Kind(u"normal_note", u"normal");
  // One note is left, because a kind that has run out can close its window, as the remind case
  // above does.
  w.counts[u"normal_note"] = 1;
  w.Refresh();
  EXPECT_EQ(w.TakeCalls(), "focus title, load  normal");

  Super();
  w.collection = Folder(u"f1");
  // The selection is still kA but the fresh list lacks it. The folder is valid, so f1 itself is
  // loaded again.
  w.fresh = {kB};  // the shown note left the collection
  w.Refresh();
  EXPECT_EQ(w.TakeCalls(), "focus title, load f1 all");
}

TEST_F(NoteRefreshTest, TypingPutsTheRefreshOffWithOneRetryOutstanding) {
  Super();
  w.editing = true;
  w.Refresh();
  EXPECT_TRUE(w.refresh_pending);
  EXPECT_EQ(w.retries.size(), 1u);
  // A second change meanwhile starts no second retry.
  w.Refresh();
  // The pending flag set by the first call keeps the second from posting, so the count stays at 1.
  EXPECT_EQ(w.retries.size(), 1u);
  EXPECT_EQ(w.TakeCalls(), "");
  // Still typing at the retry: once more.
  w.RunRetries();
  // The old retry was taken out and run, and it posted one successor: again 1, not 2.
  EXPECT_EQ(w.retries.size(), 1u);
  EXPECT_EQ(w.TakeCalls(), "");
  w.editing = false;
  w.RunRetries();
  EXPECT_EQ(w.TakeCalls(), "set notes, tabs, shown, data");
  EXPECT_FALSE(w.refresh_pending);
  EXPECT_TRUE(w.retries.empty());
}

TEST_F(NoteRefreshTest, ARetryForANoteNoLongerShownOnlyClearsThePendingFlag) {
  Single(kA);
  w.editing = true;
  w.Refresh();
  EXPECT_EQ(w.TakeCalls(), "");
  w.editing = false;
  // The selection moves to another note between posting and running, so the retry has nothing left
  // to refresh.
  w.Select(kB);
  w.RunRetries();
  EXPECT_EQ(w.TakeCalls(), "");
  // If the flag stayed set, later refreshes would take a retry to be outstanding and post none.
  EXPECT_FALSE(w.refresh_pending);
  // A moved single note takes its new collection before it reloads.
  w.Select(kA);
  // f2 differs from the window's f1, so the collection and its name are updated before the tabs
  // are rebuilt.
  w.show_state.collection = Folder(u"f2");
  w.Refresh();
  EXPECT_EQ(w.TakeCalls(), "set collection f2, name, tabs, shown, data");
}

TEST_F(NoteRefreshTest, OnlyChangesOfTheWindowsNotesRefreshIt) {
  struct Case {
    const char* name;
    bool type_combined;
    NoteIdInfoExType changed;
    bool refreshes;
  };
  const NoteIdInfoExType other = Note(u"normal_note", u"elsewhere");
  const NoteIdInfoExType moved_in = Note(u"normal_note", u"moved");
  const Case cases[] = {
      {"a tab", false, kB, true},
      {"neither tab nor collection", false, other, false},
      {"just moved into the collection", false, moved_in, true},
      {"another kind in a kind's window", true, Note(u"todo_note", u"moved"), false},
      {"its kind in a kind's window", true, moved_in, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w = FakeRefreshWindow();
    Super();
    if (c.type_combined) Kind(u"normal_note", u"normal");
    // A count above zero rules out that the kind's window closes, which would also leave calls in
    // the log.
    w.counts[u"normal_note"] = 2;
    // Two entries share the id "moved" and differ in kind only, so the kind's window has to
    // compare the kind too. The note "elsewhere" is in neither list.
    w.fresh = {kA, kB, moved_in, Note(u"todo_note", u"moved")};
    w.OnNotesChanged({c.changed});
    // Only whether anything was logged matters here; the exact calls are checked by other tests.
    EXPECT_EQ(!w.TakeCalls().empty(), c.refreshes);
  }
  // A single-note window follows its own note only.
  w = FakeRefreshWindow();
  Single(kA);
  w.OnNotesChanged({kB});
  EXPECT_EQ(w.TakeCalls(), "");
  // One matching note in a batch is enough.
  w.OnNotesChanged({kB, kA});
  EXPECT_EQ(w.TakeCalls(), "tabs, shown, data");
}

TEST_F(NoteRefreshTest, ItemChangesRefreshTheWindowThatShowsThem) {
  Single(kR);
  w.item_owners[u"i1"] = kR;
  w.item_owners[u"i2"] = Note(u"remind_note", u"other");
  // Neither item fits: i2 belongs to another note, and i1 has the right owner but comes with the
  // wrong kind.
  w.OnItemsChanged({Item(u"remind_note", u"i2"), Item(u"todo_note", u"i1")});
  EXPECT_EQ(w.TakeCalls(), "");
  w.OnItemsChanged({Item(u"remind_note", u"i1")});
  EXPECT_EQ(w.TakeCalls(), "tabs, shown, data");
  // A deleted item refreshes only while the list still shows it.
  w.OnItemsChanged({Item(u"remind_note", u"deleted")});
  EXPECT_EQ(w.TakeCalls(), "");
  w.listed_items = {u"deleted"};
  w.OnItemsChanged({Item(u"remind_note", u"deleted")});
  EXPECT_EQ(w.TakeCalls(), "tabs, shown, data");

  // A virtual list refreshes for any item of its kind.
  w = FakeRefreshWindow();
  MakeSuperCombinedWindowKey(&w.key);
  w.tabs = w.fresh = {TodayList()};
  w.Select(TodayList());
  // Item x has no owner either; for a virtual list the item's kind alone decides.
  w.OnItemsChanged({Item(u"remind_note", u"x")});
  EXPECT_EQ(w.TakeCalls(), "");
  w.OnItemsChanged({Item(u"todo_note", u"x")});
  EXPECT_EQ(w.TakeCalls(), "set notes, tabs, shown, data");
}

TEST_F(NoteRefreshTest, TheCombineSwitchClosesTheWindowsThatNoLongerFit) {
  struct Case {
    const char* name;
    int kind;  // 0 super, 1 type-combined, 2 single
    bool on;
    bool closes;
  };
  const Case cases[] = {
      {"super, on", 0, true, false},  {"super, off", 0, false, true},
      {"type, on", 1, true, true},    {"type, off", 1, false, false},
      {"single, on", 2, true, false}, {"single, off", 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w = FakeRefreshWindow();
    if (c.kind == 0) Super();
    if (c.kind == 1) Kind(u"normal_note", u"normal");
    if (c.kind == 2) Single(kA);
    w.super_on = c.on;
    w.OnCombineModeChanged();
    // A window that still fits logs nothing at all, so the switch does not refresh it.
    EXPECT_EQ(w.TakeCalls(), c.closes ? "focus title, close" : "");
  }
}

TEST_F(NoteRefreshTest, ShownCollectionsAndDisplaySettings) {
  Super();
  w.OnCollectionShown(Folder(u"deleted"));
  EXPECT_EQ(w.TakeCalls(), "");
  w.OnCollectionShown(Folder(u"f2"));
  // The new collection is loaded and named first, then the usual refresh follows.
  EXPECT_EQ(w.TakeCalls(), "load f2 all, name, set notes, tabs, shown, data");

  w.collection = Folder(u"deleted");
  w.OnDisplaySettingsChanged();
  // Unlike Refresh with a deleted folder, this path does not move the focus to the title first.
  EXPECT_EQ(w.TakeCalls(), "load  all");

  w = FakeRefreshWindow();
  Kind(u"remind_note", u"remind");
  // No remind note is counted, so the window closes instead of loading another collection.
  w.collection = Folder(u"deleted");
  w.OnDisplaySettingsChanged();
  EXPECT_EQ(w.TakeCalls(), "focus title, close");

  w = FakeRefreshWindow();
  Single(kA);
  w.OnCollectionShown(Folder(u"f2"));
  EXPECT_EQ(w.TakeCalls(), "");
  w.show_state.collection = Folder(u"f3");
  w.OnDisplaySettingsChanged();
  // A moved note changes the collection and its name only; tabs and note data are not reloaded.
  EXPECT_EQ(w.TakeCalls(), "set collection f3, name");
  w.show_state.single_show = false;
  w.OnDisplaySettingsChanged();
  EXPECT_EQ(w.TakeCalls(), "focus title, close");
}

}  // namespace
}  // namespace zettrapad
