// The edit journal of the remind and time-axis item windows, new and stored:
// typing is written from the keys, shown at the window's next opening on the
// same item or note, dropped by the user's close and kept by the program's;
// rows of items and notes gone are dropped at a start, and a row held on a
// full disk is named by its kind.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "src/gui/base/note_edit_journal.h"
#include "src/gui/remind_item_create/remind_item_create_form.h"
#include "src/gui/remind_item_modify/remind_item_modify_form.h"
#include "src/gui/timeaxis_item_create/timeaxis_item_create_form.h"
#include "src/gui/timeaxis_item_modify/timeaxis_item_modify_form.h"
#include "tests/src/gui/item_editors/item_window_fixture.h"

namespace zettrapad::test {
namespace {

// Checks that half-typed text in four item windows is kept as a misc-string row in the database,
// under a key built from the item or the note. Windows() describes each window by its key, window
// id, opener and saved content, so one test body can run over new and stored items of both kinds.
// Type changes the editor, Advance lets the journal delay pass, and Journal reads the row back for
// comparison with Text, the editor's content as JSON. KeepItemEditJournalsAtClose acts outside the
// single window, so a test that turns it on turns it off after the close.
class ItemWindowJournalTest : public ItemWindowTest {
 protected:
  // Stores one note and one item of each kind: i1 belongs to r1 and a1 to t1. The openers below
  // load their arguments from these rows, so their load step depends on them.
  void SetUp() override {
    ItemWindowTest::SetUp();
    ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"r1")));
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"t1")));
    UserRemindItemRecord remind = UserItemRow(UserRemindItemTable(), u"i1", u"r1");
    remind.content = Old();
    remind.remind_sms = remind.remind_mobile_popup = u"off";
    remind.remind_desktop_popup = u"on";
    remind.remind_pattern = u"every_day";
    ASSERT_TRUE(Db().InsertUserRemindItem(remind));
    UserTimeAxisItemRecord entry = UserItemRow(UserTimeAxisItemTable(), u"a1", u"t1");
    entry.content = Old();
    entry.priority = u"ui";
    entry.remind_sms = entry.remind_desktop_popup = entry.remind_mobile_popup = u"off";
    entry.remind_year = 2030;
    entry.remind_month = 6;
    entry.remind_day = 10;
    ASSERT_TRUE(Db().InsertUserTimeAxisItem(entry));
  }
  // The text is never empty, so a journal row filled with it can be told from a missing row, which
  // Journal reports as an empty string.
  static std::u16string Old() {
    return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"旧的\",\"font_size\":16,"
           u"\"color\":\"#000000\"}]}";
  }
  static NoteIdInfoType RemindNote() { return {false, u"remind_note", u"r1", u"", u""}; }
  static NoteIdInfoType TimeAxisNote() { return {false, u"timeline_note", u"t1", u"", u""}; }
  static ItemIdInfoType Item(const std::u16string& id) { return {false, id, u"", u""}; }
  // A missing row reads as an empty string. Comparing with u"" is therefore how the tests say that
  // nothing is journalled under the key.
  std::u16string Journal(const std::u16string& key) {
    std::u16string value;
    return Db().GetMiscString(key, &value) ? value : std::u16string();
  }
  // Converts the editor to the JSON that the journal stores, so the two can be compared for
  // equality. For a piece of typed text the tests use find, because the JSON also carries font and
  // colour.
  static std::u16string Text(ui::Window* form) {
    std::u16string json;
    RichEditToContentJson(Content(form), &json);
    return json;
  }

  // Args and Form are deduced from the two function pointers, which lets one helper serve both
  // kinds. The order is load, show, then SetData, which gives the shown window its note. A failed
  // load is reported but does not stop the helper, since it has to return a window.
  template <class Args, class Form>
  static ui::Window* OpenNew(bool (*load)(const NoteIdInfoType&, Args*), Form* (*show)(HMONITOR),
                             const NoteIdInfoType& note) {
    Args args;
    EXPECT_TRUE(load(note, &args));
    Form* form = show(nullptr);
    form->SetData(note, args);
    return form;
  }
  // Same steps as OpenNew, for an item already stored. The null last argument means no completion
  // callback, so a confirmation goes to the data layer, where saved() looks for it.
  template <class Args, class Form>
  static ui::Window* OpenStored(bool (*load)(const ItemIdInfoType&, Args*), Form* (*show)(HMONITOR),
                                const ItemIdInfoType& item) {
    Args args;
    EXPECT_TRUE(load(item, &args));
    Form* form = show(nullptr);
    form->SetItemData(item, args, nullptr);
    return form;
  }

  // One window that journals its typing.
  struct JournalledWindow {
    const char* name;
    // The misc-string key under which this window's typing is expected. A new item is keyed by its
    // kind and note, a stored one by the item itself.
    std::u16string key;
    const char16_t* window_id;
    std::function<ui::Window*()> open;
    // The content its confirm handed to the data layer.
    std::function<std::u16string()> saved;
  };
  // The order matters: the full-disk test pairs these entries by index with its list of labels.
  // The saved lambdas capture the fixture, so the records must not outlive it, and they are
  // meaningful only after a confirmation has reached the fake managers.
  std::vector<JournalledWindow> Windows() {
    return {
        {"a new remind item", NewItemEditJournalKey(u"remind_note", RemindNote()),
         u"zettrapad_remind_item_create_window_id",
         [] {
           return OpenNew(LoadRemindItemCreateArgs, ShowRemindItemCreateFormOnMonitor,
                          RemindNote());
         },
         [this] {
           return managers_.calls.Last<UserRemindItemsNewDetails>("user remind AddItems")
               .created_items.at(0)
               .content;
         }},
        {"a stored remind item", TodoItemEditJournalKey(Item(u"i1")),
         u"zettrapad_remind_item_modify_window_id",
         [] {
           return OpenStored(LoadRemindItemFormArgs, ShowRemindItemModifyFormOnMonitor,
                             Item(u"i1"));
         },
         [this] {
           return managers_.calls
               .Last<UserRemindItemModifyContentAndRemindDetails>(
                   "user remind ModifyItemContentAndRemind")
               .modify_info.content;
         }},
        {"a new time-axis item", NewItemEditJournalKey(u"timeline_note", TimeAxisNote()),
         u"zettrapad_timeaxis_item_create_window_id",
         [] {
           return OpenNew(LoadTimeAxisItemCreateArgs, ShowTimeAxisItemCreateFormOnMonitor,
                          TimeAxisNote());
         },
         [this] {
           return managers_.calls.Last<UserTimeAxisItemsNewDetails>("user timeaxis AddItems")
               .created_items.at(0)
               .content;
         }},
        {"a stored time-axis item", TodoItemEditJournalKey(Item(u"a1")),
         u"zettrapad_timeaxis_item_modify_window_id",
         [] {
           return OpenStored(LoadTimeAxisItemFormArgs, ShowTimeAxisItemModifyFormOnMonitor,
                             Item(u"a1"));
         },
         [this] {
           return managers_.calls.Last<UserTimeAxisItemModifyDetails>("user timeaxis ModifyItem")
               .modify_info.content;
         }},
    };
  }
  bool IsOpen(const JournalledWindow& w) { return FindForm<ui::Window>(w.window_id) != nullptr; }
};

// Twelve rounds, four windows by three ways of closing. Each round must start and end without a
// journal row, because the first check expects none.
TEST_F(ItemWindowJournalTest, TypingIsJournalledShownAgainAfterACrashAndDroppedByTheUsersClose) {
  enum class Close { kCancel, kConfirm, kByTheProgram };
  const struct {
    const char* name;
    Close close;
  } closes[] = {{"cancelled", Close::kCancel},
                {"confirmed", Close::kConfirm},
                {"closed by a quit", Close::kByTheProgram}};
  for (const JournalledWindow& w : Windows()) {
    for (const auto& c : closes) {
      SCOPED_TRACE(std::string(w.name) + ", " + c.name);
      const auto open = [&] {
        ui::Window* form = w.open();
        RunUi();
        return form;
      };
      ui::Window* form = open();
      Type(form, u"改了一半");
      // The two waits bracket the delay: 100 ms short of it nothing may be written, and after 200
      // ms more, 100 ms past it, the row must be there.
      Advance(kNoteEditJournalDelayMs - 100);
      EXPECT_EQ(Journal(w.key), u"") << "written before the typing paused";
      Advance(200);
      const std::u16string typed = Text(form);
      EXPECT_NE(typed.find(u"改了一半"), std::u16string::npos);
      EXPECT_EQ(Journal(w.key), typed);
      // A crash leaves the journal (a close here drops it: put back as the
      // crash left it); the next opening shows it.
      form->Close(0);
      RunUi();
      EXPECT_EQ(Journal(w.key), u"");
      // The close above removed the row, so the crash is imitated by writing the same text back
      // before the window opens again.
      ASSERT_TRUE(Db().PutMiscString(w.key, typed));
      form = open();
      EXPECT_EQ(Text(form), typed);
      // Showing the journalled text must not consume the row. Otherwise a second crash before the
      // next key press would lose it.
      EXPECT_EQ(Journal(w.key), typed) << "dropped before the window keeps it";
      if (c.close == Close::kByTheProgram) {
        // The window closed by a quit or a sign-out keeps it for the next start.
        KeepItemEditJournalsAtClose(true);
        form->Close(1);
        RunUi();
        // Turned off at once, or the closes of the following rounds would keep their rows too.
        KeepItemEditJournalsAtClose(false);
        EXPECT_EQ(Journal(w.key), typed);
        // The kept row is removed by hand so that the next round starts with an empty journal.
        ASSERT_TRUE(Db().DeleteMiscString(w.key));
        continue;
      }
      if (c.close == Close::kConfirm) {
        Confirm(form);
        EXPECT_NE(w.saved().find(u"改了一半"), std::u16string::npos);
      } else {
        // The window's own close button stands for the user giving up the edit, unlike the Close
        // calls made by the test.
        Click(form, u"btn_close");
      }
      EXPECT_FALSE(IsOpen(w));
      EXPECT_EQ(Journal(w.key), u"");
      // The fake managers write nothing: the window opens without the typing.
      form = open();
      EXPECT_EQ(Text(form).find(u"改了一半"), std::u16string::npos);
      form->Close(0);
      RunUi();
      events_.clear();
    }
  }
}

// The one new-item window serves every note: another note's opening leaves
// the first note's typing in its journal, shown when that note's window
// opens again.
TEST_F(ItemWindowJournalTest, ANewItemsTypingBelongsToItsNote) {
  // A second time-axis note, so that the same window can be moved between two notes of one kind.
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"t2")));
  const NoteIdInfoType other{false, u"timeline_note", u"t2", u"", u""};
  const auto open = [](const NoteIdInfoType& note) {
    return OpenNew(LoadTimeAxisItemCreateArgs, ShowTimeAxisItemCreateFormOnMonitor, note);
  };
  ui::Window* form = open(TimeAxisNote());
  RunUi();
  Type(form, u"第一条");
  Advance(kNoteEditJournalDelayMs);
  // Taken before the window changes notes, since afterwards the editor shows the other note's
  // text.
  const std::u16string typed = Text(form);
  // The window is not closed in between. Opening it for another note must neither carry the text
  // over nor write it under that note's key.
  form = open(other);
  RunUi();
  EXPECT_EQ(Text(form).find(u"第一条"), std::u16string::npos);
  EXPECT_EQ(Journal(NewItemEditJournalKey(u"timeline_note", other)), u"");
  form = open(TimeAxisNote());
  RunUi();
  EXPECT_EQ(Text(form), typed);
}

// Each key gets the same non-empty text, so whether a row is empty afterwards depends only on
// whether its owner still exists. The calendar row has a default note and must stay, as it names
// no note that could be gone.
TEST_F(ItemWindowJournalTest, RowsOfItemsAndNotesGoneAreDroppedAtAStart) {
  const NoteIdInfoType gone_note{false, u"remind_note", u"r9", u"", u""};
  const struct {
    const char* name;
    std::u16string key;
    bool kept;
  } rows[] = {
      {"a stored remind item", TodoItemEditJournalKey(Item(u"i1")), true},
      {"a stored time-axis item", TodoItemEditJournalKey(Item(u"a1")), true},
      {"an item deleted", TodoItemEditJournalKey(Item(u"x9")), false},
      {"a new item of a stored note", NewItemEditJournalKey(u"remind_note", RemindNote()), true},
      {"a new item of a note deleted", NewItemEditJournalKey(u"remind_note", gone_note), false},
      {"a new calendar item", NewItemEditJournalKey(kCalendarNewItemKind, NoteIdInfoType{}), true},
  };
  for (const auto& row : rows) ASSERT_TRUE(Db().PutMiscString(row.key, Old()));
  Exec("UPDATE user_remind_items SET delete_at=1 WHERE local_item_id='x9'");
  DropEditJournalsOfGoneItems();
  for (const auto& row : rows) {
    // The two sides are both negated: a kept row must not be empty, and a dropped one must be.
    EXPECT_EQ(Journal(row.key).empty(), !row.kept) << row.name;
  }
}

// On a full disk the rows cannot be written: the quit names each held text
// by what it is.
TEST_F(ItemWindowJournalTest, HeldTypingIsNamedByItsKindAtAFullDisksQuit) {
  // The trigger aborts each insert into misc_string, which is how a full disk looks to the
  // journal. Being temporary, it belongs to this database connection and leaves the stored schema
  // alone.
  Exec(
      "CREATE TEMP TRIGGER full_misc_string BEFORE INSERT ON misc_string"
      " BEGIN SELECT RAISE(ABORT, 'full'); END");
  const struct {
    const char* name;
    std::u16string label;
  } expected[] = {{"a new remind item", u"新提醒事项"},
                  {"a stored remind item", u"提醒事项"},
                  {"a new time-axis item", u"新时间轴事项"},
                  {"a stored time-axis item", u"时间轴事项"}};
  const std::vector<JournalledWindow> windows = Windows();
  ASSERT_EQ(windows.size(), std::size(expected));
  // The label comes from the key alone, before a window has opened or anything has been typed.
  for (size_t i = 0; i < windows.size(); ++i) {
    EXPECT_EQ(HeldEditJournalLabel(windows[i].key), expected[i].label) << windows[i].name;
  }
  for (const JournalledWindow& w : windows) {
    SCOPED_TRACE(w.name);
    ui::Window* form = w.open();
    RunUi();
    Type(form, u"满了");
    Advance(kNoteEditJournalDelayMs);
    // The write was due but failed, so the text is now held only in memory.
    EXPECT_EQ(Journal(w.key), u"");
    KeepItemEditJournalsAtClose(true);
    form->Close(1);
    RunUi();
    KeepItemEditJournalsAtClose(false);
  }
  // Both lists are sorted because the order of the labels is not part of the check. Equality still
  // catches a label that is missing, extra or repeated.
  std::vector<std::u16string> labels;
  std::string failure;
  KeepHeldEditJournalsForRecovery(&labels, &failure);
  std::sort(labels.begin(), labels.end());
  std::vector<std::u16string> want;
  for (const auto& e : expected) want.push_back(e.label);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(labels, want);
  // The trigger has to go before the last call, so that the held texts can be written to their
  // rows instead of failing again.
  Exec("DROP TRIGGER temp.full_misc_string");
  WriteHeldEditJournals();
}

}  // namespace
}  // namespace zettrapad::test
