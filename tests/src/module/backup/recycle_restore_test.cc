/*
 * Drives recycle-bin entries through a whole round trip: an entry is built from stored rows or
 * written by hand, restored through RecycleData, and then judged by what the database and the
 * event log hold. Restoring answers later, on the UI loop, so the fixture runs that loop and reads
 * the new note's id from the recorded window event. The tests share that event list and the test
 * database, and they read tables with raw SQL as well as through record getters. They cover
 * success, refusals, injected write failures, team entries, and the questions asked about versions
 * from other computers.
 */
#include <algorithm>
#include <functional>

#include "src/module/backup/backup_data.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/decision/personal_managers.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/time_format.h"
#include "tests/src/module/backup/backup_test_rows.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Holds the helpers that make entries, restore them and compare notes. The event list and the
// database helpers come from the base fixture.
class RecycleRestoreTest : public BackupRecycleTest {
 protected:
  // Each value set below differs from the one ExpectReset wants: top_at is 5 here and must come
  // back as 0, edge_hide is "left" here and must come back as "none". A restore that merely copied
  // the old row would therefore fail. The layout picks the record type, so one helper serves the
  // four kinds of personal note.
  template <class R>
  static R Note(const TableLayout<R>& layout, const std::u16string& id) {
    R note = UserRow(layout, id);
    note.title = u"周报";
    note.local_folder_id = u"f";
    note.top_at = 5;
    note.privacy = u"on";
    note.display = u"combined";
    note.edge_hide = u"left";
    note.fixed = u"on";
    note.single_show = u"on";
    return note;
  }

  // Builds and stores the entry of a live note, then deletes the note's rows.
  static std::u16string Recycle(const NoteIdInfoType& note, const char* table) {
    // The entry has to be built while the note is still live, so the delete mark comes last. The
    // UPDATE has no WHERE clause and marks every row in the table, so a test that needs another
    // live note of the same kind must insert it afterwards. Item rows are not touched.
    RecycleV1Record record;
    EXPECT_TRUE(RecycleData::BuildNoteRecycleRecord(note, &record));
    EXPECT_TRUE(Db().AddRecycleRecord(record));
    Exec(std::string("UPDATE ") + table + " SET delete_at=3");
    return record.recycle_id;
  }

  // Writes an entry by hand with no note behind it, which lets a test use details that
  // BuildNoteRecycleRecord would not produce, such as broken JSON. The entry starts in the waiting
  // state.
  static std::u16string StoreEntry(const std::u16string& operation, const std::u16string& details) {
    RecycleV1Record record;
    record.operation = operation;
    record.object_details = details;
    record.state = u"wait_recover";
    // The counter is static, so ids run e-1, e-2 and so on across all tests in the process and
    // never repeat.
    static int count = 0;
    record.recycle_id = nbase::Utf8ToWide("e-" + std::to_string(++count));
    record.operater = kAccount;
    record.removed_at = 1;
    EXPECT_TRUE(Db().AddRecycleRecord(record));
    return record.recycle_id;
  }

  // Restores |recycle_id|; the new note's id from the window it opened.
  std::u16string Restore(const std::u16string& recycle_id) {
    // Events of an earlier restore must go first, or the loop below could return the id of the
    // wrong note and the callers' exact event lists would not match.
    events_.clear();
    RecycleData::RecoverFromRecycleBin(recycle_id, Recorder());
    EXPECT_TRUE(events_.empty());  // never inside the call
    RunUi();
    for (const std::string& event : events_) {
      // Searching backwards from position 0 matches at the start only, so this is a prefix test.
      if (event.rfind("open user:", 0) == 0) {
        // The prefix "open user:" is 10 characters long. For "open user:abc reveal" the next space
        // is at 13, so 13 - 10 = 3 characters are taken, giving "abc".
        const std::string id = event.substr(10, event.find(' ', 10) - 10);
        return nbase::Utf8ToWide(id);
      }
    }
    // An empty id means that no window was opened, which is how the tests recognise a refused
    // restore.
    return u"";
  }

  // A missing entry gives an empty string, which equals neither state name, so the caller's
  // comparison fails instead of reading past the end of the rows.
  static std::string State(const std::u16string& recycle_id) {
    const auto rows =
        Raw("SELECT state FROM recycles_v1 WHERE recycle_id='" + Text(recycle_id) + "'");
    return rows.empty() ? "" : rows[0];
  }

  // The title ends with the second of the restore, which the test cannot know exactly. Each second
  // from before to after, both included, is tried: with 100 and 101, two titles are accepted.
  static bool TitleSaysRestored(const std::u16string& title, const std::u16string& head,
                                int64_t before, int64_t after) {
    for (int64_t at = before; at <= after; ++at) {
      if (title == head + FormatSecondsAsDateTime(at)) return true;
    }
    return false;
  }

  // The fields every restored note takes anew.
  template <class R>
  static void ExpectReset(const R& note, int64_t since) {
    EXPECT_EQ(note.display, u"solo");
    EXPECT_EQ(note.visibility, u"on");
    EXPECT_EQ(note.privacy, u"off");
    EXPECT_EQ(note.top_at, 0);
    // The times here are in microseconds, so since has to come from GetCurrentTimeMicros and not
    // from the seconds clock. The three checks that follow ask for exact equality, so one clock
    // reading has to serve all four fields.
    EXPECT_GE(note.create_at, since);
    EXPECT_EQ(note.update_at, note.create_at);
    EXPECT_EQ(note.fold_at, note.create_at);
    EXPECT_EQ(note.local_sort, note.create_at);
    EXPECT_EQ(note.edge_hide, u"none");
    EXPECT_EQ(note.fixed, u"off");
    EXPECT_EQ(note.single_show, u"off");
    EXPECT_EQ(note.local_folder_id, u"");
  }

  // Theme, colours, style, position and size are the user's own choices and must survive. Both
  // arguments share one record type, so this compares a note only with a restored note of the same
  // kind.
  template <class R>
  static void ExpectCopied(const R& restored, const R& old) {
    EXPECT_EQ(restored.theme, old.theme);
    EXPECT_EQ(restored.custom_theme, old.custom_theme);
    EXPECT_EQ(restored.custom_bg_color, old.custom_bg_color);
    EXPECT_EQ(restored.custom_style, old.custom_style);
    EXPECT_EQ(restored.pos_left, old.pos_left);
    EXPECT_EQ(restored.pos_top, old.pos_top);
    EXPECT_EQ(restored.pos_width, old.pos_width);
    EXPECT_EQ(restored.pos_height, old.pos_height);
  }
};

TEST_F(RecycleRestoreTest, EveryKindComesBackAsANewNoteWithItsFieldsAndItems) {
  // The folder exists and is live, so the empty folder id wanted later is a rule of restoring and
  // not the result of a missing folder.
  StoreUserFolder(u"f");
  UserNormalNoteRecord normal = Note(UserNormalNoteTable(), u"n");
  normal.content = uR"([{"type":0,"text":"正文"}])";
  normal.local_at = 42;
  ASSERT_TRUE(Db().InsertUserNormalNote(normal));
  const UserTodoNoteRecord todo = Note(UserTodoNoteTable(), u"t");
  ASSERT_TRUE(Db().InsertUserTodoNote(todo));
  UserTodoItemRecord done = UserItemRow(UserTodoItemTable(), u"t1", u"t");
  done.done = u"on";
  done.constant_pattern = u"day";
  // With all three ways of notifying off, the 99 below must not survive: the item has to come back
  // with next_remind_at 0.
  done.notify_sms = done.notify_desktop_popup = done.notify_mobile_popup = u"off";
  done.next_remind_at = 99;
  ASSERT_TRUE(Db().InsertUserTodoItems({done, UserItemRow(UserTodoItemTable(), u"t2", u"t")}));
  const UserRemindNoteRecord remind = Note(UserRemindNoteTable(), u"r");
  ASSERT_TRUE(Db().InsertUserRemindNote(remind));
  ASSERT_TRUE(Db().InsertUserRemindItems({UserItemRow(UserRemindItemTable(), u"r1", u"r")}));
  UserTimeAxisNoteRecord axis = Note(UserTimeAxisNoteTable(), u"a");
  axis.reversed = u"off";
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(axis));
  ASSERT_TRUE(Db().InsertUserTimeAxisItems({UserItemRow(UserTimeAxisItemTable(), u"a1", u"a")}));

  // Two clocks are read before any restore: seconds for the titles and recovered_at, microseconds
  // for create_at. Mixing them up would make the range checks meaningless.
  const int64_t before = GetCurrentSeconds();
  const int64_t since = GetCurrentTimeMicros();
  struct Case {
    const char* name;
    std::u16string recycle_id;
    const char* operation;
    std::function<void(const std::u16string& id)> check;
  };
  // Building this list already runs Recycle for the four notes, so all the entries are waiting
  // before the first restore. The checks capture the local records by reference, which holds
  // because the list is used up within this test.
  const std::vector<Case> cases = {
      {"normal", Recycle(UserId(u"normal_note", u"n"), "user_normal_notes"), "user_normal_note_new",
       [&](const std::u16string& id) {
         UserNormalNoteRecord row;
         ASSERT_TRUE(Db().GetUserNormalNote(id, &row, false));
         EXPECT_TRUE(TitleSaysRestored(row.title, u"恢复-周报-", before, GetCurrentSeconds()))
             << Text(row.title);
         ExpectReset(row, since);
         ExpectCopied(row, normal);
         EXPECT_EQ(row.content, normal.content);
         EXPECT_EQ(row.local_at, 42);
         EXPECT_EQ(row.vscroll_pos, 0);
       }},
      {"to-do", Recycle(UserId(u"todo_note", u"t"), "user_todo_notes"), "user_todo_note_new",
       [&](const std::u16string& id) {
         UserTodoNoteRecord row;
         ASSERT_TRUE(Db().GetUserTodoNote(id, &row, false));
         ExpectReset(row, since);
         ExpectCopied(row, todo);
         std::vector<UserTodoItemRecord> items;
         ASSERT_TRUE(Db().GetUserTodoItemsOfNote(id, &items, false));
         ASSERT_EQ(items.size(), 2u);
         // The order in which items come back is not relied on; the item marked done is looked for
         // in either place.
         const UserTodoItemRecord& back = items[1].done == u"on" ? items[1] : items[0];
         EXPECT_EQ(back.content, done.content);
         EXPECT_EQ(back.constant_pattern, u"day");
         EXPECT_EQ(back.next_remind_at, 0);  // every way off
         for (const UserTodoItemRecord& item : items) {
           // The old ids are two characters long, such as "t1", so a length of 36, that of a UUID
           // written with hyphens, shows that the item got a new id.
           EXPECT_EQ(item.local_item_id.size(), 36u);
         }
       }},
      {"remind", Recycle(UserId(u"remind_note", u"r"), "user_remind_notes"), "user_remind_note_new",
       [&](const std::u16string& id) {
         UserRemindNoteRecord row;
         ASSERT_TRUE(Db().GetUserRemindNote(id, &row, false));
         ExpectReset(row, since);
         ExpectCopied(row, remind);
         std::vector<UserRemindItemRecord> items;
         ASSERT_TRUE(Db().GetUserRemindItemsOfNote(id, &items, false));
         ASSERT_EQ(items.size(), 1u);
         EXPECT_NE(items[0].local_item_id, u"r1");
       }},
      {"time-axis", Recycle(UserId(u"timeline_note", u"a"), "user_timeaxis_notes"),
       "user_timeaxis_note_new",
       [&](const std::u16string& id) {
         UserTimeAxisNoteRecord row;
         ASSERT_TRUE(Db().GetUserTimeAxisNote(id, &row, false));
         ExpectReset(row, since);
         ExpectCopied(row, axis);
         // The note was stored with reversed off, so this field is set anew and not copied.
         EXPECT_EQ(row.reversed, u"on");
         std::vector<UserTimeAxisItemRecord> items;
         ASSERT_TRUE(Db().GetUserTimeAxisItemsOfNote(id, true, &items, false));
         EXPECT_EQ(items.size(), 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the table first means that the one row read below was queued by this restore and
    // not by an earlier case.
    Exec("DELETE FROM operations_v1");
    const std::u16string id = Restore(c.recycle_id);
    ASSERT_EQ(id.size(), 36u);
    // The order counts too: the window opens first, then the callback reports success.
    EXPECT_EQ(events_, (std::vector<std::string>{"open user:" + Text(id) + " reveal",
                                                 "callback true 操作成功"}));
    // A failed ASSERT inside the check returns from the lambda alone, so the checks below still
    // run for this case.
    c.check(id);
    EXPECT_EQ(Raw("SELECT operation FROM operations_v1"), std::vector<std::string>{c.operation});
    EXPECT_EQ(State(c.recycle_id), "recovered");
    const auto at =
        Raw("SELECT recovered_at FROM recycles_v1 WHERE recycle_id='" + Text(c.recycle_id) + "'");
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GE(std::stoll(at[0]), before);
    EXPECT_LE(std::stoll(at[0]), GetCurrentSeconds());

    // Once only.
    EXPECT_EQ(Restore(c.recycle_id), u"");
    EXPECT_EQ(events_, std::vector<std::string>{"callback false 该回收项已恢复"});
    EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"1"});
  }
}

TEST_F(RecycleRestoreTest, AGroupOfItemsBecomesANoteOfItsKind) {
  struct Case {
    const char* name;
    std::u16string operation;
    std::u16string details;
    const char16_t* title;
    const char* theme;
    const char* items_table;
    const char* items;
  };
  // The first group mixes items of notes x and y, yet all three must land in one new note. The
  // second shows that an empty array is valid and gives a note without items, unlike a missing or
  // mistyped array, which is refused.
  const Case cases[] = {
      {"three remind items", u"recycle_user_remind_items",
       uR"({"items":[{"local_note_id":"x","local_item_id":"i1","content":"一"},)"
       uR"({"local_note_id":"y","local_item_id":"i2","content":"二"},)"
       uR"({"local_note_id":"x","local_item_id":"i3","content":"三"}]})",
       u"恢复-提醒数据块-", "theme5", "user_remind_items", "3"},
      {"no to-do items", u"recycle_user_todo_items", uR"({"items":[]})", u"恢复-待办数据块-",
       "theme4", "user_todo_items", "0"},
      {"time-axis items", u"recycle_user_timeaxis_items",
       uR"({"items":[{"content":"x","remind_year":2030,"remind_month":1,"remind_day":2}]})",
       u"恢复-时间轴数据块-", "theme1", "user_timeaxis_items", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t before = GetCurrentSeconds();
    const std::u16string recycle_id = StoreEntry(c.operation, c.details);
    const std::u16string id = Restore(recycle_id);
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(events_.back(), "callback true 操作成功");
    std::vector<std::string> note;
    // All three note tables are searched and exactly one row is wanted in total, so a restore that
    // also wrote a note of another kind would fail.
    for (const char* table : {"user_remind_notes", "user_todo_notes", "user_timeaxis_notes"}) {
      const auto rows = Raw(std::string("SELECT title, theme, custom_theme, custom_style, "
                                        "pos_width, pos_height FROM ") +
                            table + " WHERE local_note_id='" + Text(id) + "'");
      note.insert(note.end(), rows.begin(), rows.end());
    }
    ASSERT_EQ(note.size(), 1u);
    // Raw joins the columns with "|", so the title is the text before the first bar and the rest
    // is compared as one string: theme, custom theme, style, width, height.
    EXPECT_TRUE(TitleSaysRestored(nbase::Utf8ToWide(note[0].substr(0, note[0].find('|'))), c.title,
                                  before, GetCurrentSeconds()))
        << note[0];
    EXPECT_NE(note[0].find(std::string("|") + c.theme + "|off|white|470|540"), std::string::npos)
        << note[0];
    // An item that kept its old id, such as "i1", is not counted, because its length is not 36.
    EXPECT_EQ(Raw(std::string("SELECT count(*) FROM ") + c.items_table + " WHERE local_note_id='" +
                  Text(id) + "' AND delete_at=0 AND length(local_item_id)=36"),
              std::vector<std::string>{c.items});
  }
  // The snapshot gives a year, month and day but no complete_at, so a positive value here cannot
  // have been copied from it.
  EXPECT_EQ(Raw("SELECT count(*) FROM user_timeaxis_items WHERE complete_at>0 AND delete_at=0"),
            std::vector<std::string>{"1"});
}

// An item another computer made in a note deleted here joins that note's
// waiting entry, found by the service's id, once, and comes back with it.
TEST_F(RecycleRestoreTest, AnItemKeptForABinnedNoteComesBackWithIt) {
  UserTodoNoteRecord note = Note(UserTodoNoteTable(), u"t");
  // The service's id "T" differs from the local id "t". The item made elsewhere names its note by
  // "T", and that is what the lookup has to go by.
  note.remote_note_id = u"T";
  ASSERT_TRUE(Db().InsertUserTodoNote(note));
  const UserTodoItemRecord own = UserItemRow(UserTodoItemTable(), u"t1", u"t");
  ASSERT_TRUE(Db().InsertUserTodoItems({own}));
  const std::u16string recycle_id = Recycle(UserId(u"todo_note", u"t"), "user_todo_notes");
  UserTodoItemRecord theirs = UserItemRow(UserTodoItemTable(), u"t9", u"T");
  theirs.content = u"typed elsewhere";
  const std::u16string item = WriteJsonText(theirs);

  // Four refusals, each with one thing wrong: an unknown note, the right id under another kind, an
  // empty id, and text that is not whole JSON.
  EXPECT_FALSE(RecycleData::KeepItemInNoteEntry(u"todo_note", u"other", item));
  EXPECT_FALSE(RecycleData::KeepItemInNoteEntry(u"remind_note", u"T", item));
  EXPECT_FALSE(RecycleData::KeepItemInNoteEntry(u"todo_note", u"", item));
  EXPECT_FALSE(RecycleData::KeepItemInNoteEntry(u"todo_note", u"T", u"{"));
  // The second round must also answer true although the item is already in the entry. The two
  // texts compared at the end show that it was not added again.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(RecycleData::KeepItemInNoteEntry(u"todo_note", u"T", item)) << round;
  }
  // There is still a single entry, and its list text is the note's title as before.
  EXPECT_EQ(Raw("SELECT list_text FROM recycles_v1"), std::vector<std::string>{"周报"});

  const std::u16string id = Restore(recycle_id);
  ASSERT_EQ(id.size(), 36u);
  std::vector<UserTodoItemRecord> items;
  ASSERT_TRUE(Db().GetUserTodoItemsOfNote(id, &items, false));
  std::vector<std::u16string> texts;
  for (const UserTodoItemRecord& back : items) texts.push_back(back.content);
  // Sorting makes the comparison independent of the order of the rows. The expected list puts
  // own.content first, so that text has to sort before "typed elsewhere".
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::u16string>{own.content, u"typed elsewhere"}));
}

// The text an entry of the item alone holds already (the catch-up before the
// note's delete met it) is not added to the note's entry too.
TEST_F(RecycleRestoreTest, AnItemHeldInAnEntryOfItsOwnIsNotKeptTwice) {
  UserTodoNoteRecord note = Note(UserTodoNoteTable(), u"t");
  note.remote_note_id = u"T";
  ASSERT_TRUE(Db().InsertUserTodoNote(note));
  const std::u16string recycle_id = Recycle(UserId(u"todo_note", u"t"), "user_todo_notes");
  StoreEntry(u"recycle_user_todo_items",
             uR"({"items":[{"local_note_id":"t","local_item_id":"t9","content":"seen"}]})");
  UserTodoItemRecord theirs = UserItemRow(UserTodoItemTable(), u"t9", u"T");
  theirs.content = u"seen";
  // True tells that the item's text is kept somewhere in the bin, not that the note's entry was
  // changed; the search of that entry below shows it was left alone.
  EXPECT_TRUE(RecycleData::KeepItemInNoteEntry(u"todo_note", u"T", WriteJsonText(theirs)));
  const auto binned =
      Raw("SELECT object_details FROM recycles_v1 WHERE recycle_id='" + Text(recycle_id) + "'");
  ASSERT_EQ(binned.size(), 1u);
  EXPECT_EQ(binned[0].find("seen"), std::string::npos) << binned[0];
}

// A deleted item's row from the service is another computer's version of an
// item binned here when an item entry holds that item (its note here, and its
// id or creation time) and no entry holds its text.
TEST_F(RecycleRestoreTest, AnItemsVersionIsLackingOnlyBesideAnEntryOfThatItem) {
  // i1 has a creation time but no service id, while i4 has both. The questions below can thus
  // match by local id, by service id or by creation time.
  StoreEntry(u"recycle_user_todo_items",
             uR"({"items":[{"local_note_id":"n","local_item_id":"i1","create_at":7,)"
             uR"("content":"old"},{"local_note_id":"n","local_item_id":"i4",)"
             uR"("remote_item_id":"r4","create_at":9,"content":"old"}]})");
  // The same note, item id and creation time under another kind, with the text "kept", to show
  // that kinds are not mixed.
  StoreEntry(u"recycle_user_remind_items",
             uR"({"items":[{"local_note_id":"n","local_item_id":"i1","create_at":7,)"
             uR"("content":"kept"}]})");
  // The one id is written to both the local and the service field, so "i1" can match by the first
  // and "r4" by the second.
  const auto item = [](const char16_t* note, const char16_t* id, int64_t create_at,
                       const char16_t* content) {
    UserTodoItemRecord row;
    row.local_note_id = note;
    row.local_item_id = row.remote_item_id = id;
    row.create_at = create_at;
    row.content = content;
    return WriteJsonText(row);
  };
  const std::vector<std::u16string> asked = {
      item(u"n", u"i1", 7, u"new"),  // the same item, another text
      item(u"n", u"r1", 7, u"new"),  // its service id: found by its creation
      item(u"n", u"i1", 7, u"old"),  // the text the bin holds
      item(u"m", u"i1", 7, u"new"),  // another note's
      item(u"n", u"r2", 8, u"new"),  // another item
      item(u"n", u"r3", 0, u"new"),  // no creation time to go by
      u"{",
      item(u"n", u"i1", 7, u"kept"),  // another kind's entry holds this text
      item(u"n", u"r4", 0, u"new"),   // the service's id the entry keeps
  };
  // One answer comes back for each question, in the order asked. The second is true because
  // creation time 7 leads to i1 though "r1" matches no id; the sixth is false because a creation
  // time of 0 matches nothing.
  EXPECT_EQ(RecycleData::BinLacksItemVersionsOf(u"todo_note", asked),
            (std::vector<bool>{true, true, false, false, false, false, false, true, true}));
  // Normal notes have no item entries, so each answer is false, but the list still has one answer
  // per question.
  EXPECT_EQ(RecycleData::BinLacksItemVersionsOf(u"normal_note", asked),
            std::vector<bool>(asked.size(), false));
  // The row that counted as lacking for to-do items is held once the remind kind is asked.
  EXPECT_EQ(RecycleData::BinLacksItemVersionsOf(u"remind_note", {item(u"n", u"i1", 7, u"kept")}),
            std::vector<bool>{false});
}

// An entry restored since still tells that this computer deleted the note:
// another computer's version of it (a text, an item of the note) lacks when
// no entry holds it, restored or waiting.
TEST_F(RecycleRestoreTest, ARestoredEntryStillTellsAVersionLacking) {
  const std::u16string normal =
      StoreEntry(u"recycle_user_normal_note", uR"({"title":"周报","content":"old","create_at":7})");
  UserTodoNoteRecord note = Note(UserTodoNoteTable(), u"t");
  note.remote_note_id = u"T";
  ASSERT_TRUE(Db().InsertUserTodoNote(note));
  UserTodoItemRecord own = UserItemRow(UserTodoItemTable(), u"t1", u"t");
  own.content = u"base";
  ASSERT_TRUE(Db().InsertUserTodoItems({own}));
  const std::u16string todo = Recycle(UserId(u"todo_note", u"t"), "user_todo_notes");
  ASSERT_EQ(Restore(todo).size(), 36u);
  // The normal entry was written by hand and never restored, so its state is set directly. The
  // to-do entry went through a real restore just above.
  Exec("UPDATE recycles_v1 SET state='recovered'");
  EXPECT_EQ(State(normal), "recovered");
  EXPECT_EQ(State(todo), "recovered");

  // Creation time 7 and the title lead to the entry, whose text "old" is not "typed", so the
  // version is lacking. With "old" it is held, and with creation time 9 no entry is found, which
  // also answers false.
  EXPECT_TRUE(RecycleData::BinLacksVersionOf(u"normal_note", 7, u"周报", u"typed"));
  EXPECT_FALSE(RecycleData::BinLacksVersionOf(u"normal_note", 7, u"周报", u"old"));
  EXPECT_FALSE(RecycleData::BinLacksVersionOf(u"normal_note", 9, u"周报", u"typed"));
  const auto item = [](const char16_t* note, const char16_t* content) {
    UserTodoItemRecord row;
    row.local_note_id = row.remote_note_id = note;
    row.local_item_id = u"i9";
    row.create_at = 9;
    row.content = content;
    return WriteJsonText(row);
  };
  // A restored entry takes nothing more: the item is kept beside it.
  EXPECT_FALSE(RecycleData::KeepItemInNoteEntry(u"todo_note", u"T", item(u"T", u"typed")));
  // T's entry holds "base" but not "typed", so only the first is lacking. Nothing was deleted here
  // for U, so its item is not lacking either.
  EXPECT_EQ(RecycleData::BinLacksItemVersionsOf(
                u"todo_note", {item(u"T", u"typed"), item(u"T", u"base"), item(u"U", u"typed")}),
            (std::vector<bool>{true, false, false}));
}

TEST_F(RecycleRestoreTest, RefusalsWriteNothingAndLeaveTheEntry) {
  struct Case {
    const char* name;
    std::u16string operation;
    std::u16string details;
    const char* outcome;
  };
  // An unknown operation has a message of its own; unreadable details share another. "[]" is valid
  // JSON but no object, and the last case has a stray comma after a complete object, so the whole
  // text must parse.
  const Case cases[] = {
      {"unknown key", u"recycle_user_other_note", u"{}", "callback false 内部错误"},
      {"snapshot no JSON", u"recycle_user_normal_note", u"不是", "callback false 获取数据失败"},
      {"snapshot an array", u"recycle_user_todo_note", u"[]", "callback false 获取数据失败"},
      {"note without items", u"recycle_user_remind_note", uR"({"title":"t"})",
       "callback false 获取数据失败"},
      {"items no array", u"recycle_user_todo_items", uR"({"items":{}})",
       "callback false 获取数据失败"},
      {"trailing text", u"recycle_user_timeaxis_items", uR"({"items":[]},)",
       "callback false 获取数据失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string recycle_id = StoreEntry(c.operation, c.details);
    EXPECT_EQ(Restore(recycle_id), u"");
    EXPECT_EQ(events_, std::vector<std::string>{c.outcome});
    EXPECT_EQ(State(recycle_id), "wait_recover");
  }
  // An id with no entry gives the same answer as an entry that cannot be read.
  EXPECT_EQ(Restore(u"no-such-entry"), u"");
  EXPECT_EQ(events_, std::vector<std::string>{"callback false 获取数据失败"});
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"0"});
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_notes"), std::vector<std::string>{"0"});
}

TEST_F(RecycleRestoreTest, ANoteThatCannotBeWrittenLeavesTheEntryWaiting) {
  // One empty object is enough of an item to be inserted. With an empty array the trigger on the
  // item table would have nothing to fire on.
  const std::u16string recycle_id = StoreEntry(u"recycle_user_remind_items", uR"({"items":[{}]})");
  FailOn("INSERT", "user_remind_items");
  EXPECT_EQ(Restore(recycle_id), u"");
  EXPECT_EQ(events_, std::vector<std::string>{"callback false 创建失败"});
  // Both injected failures use this trigger name, so the first is dropped before the next is set
  // up.
  Exec("DROP TRIGGER temp.injected_failure");
  EXPECT_EQ(State(recycle_id), "wait_recover");
  // The failure hits the items, yet no note row may remain: note, items and queued operation are
  // written together or not at all.
  EXPECT_EQ(Raw("SELECT count(*) FROM user_remind_notes"), std::vector<std::string>{"0"});
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"0"});

  // The mark fails: the note goes with it.
  FailOn("UPDATE", "recycles_v1");
  EXPECT_EQ(Restore(recycle_id), u"");
  EXPECT_EQ(events_, std::vector<std::string>{"callback false 创建失败"});
  Exec("DROP TRIGGER temp.injected_failure");
  EXPECT_EQ(Raw("SELECT count(*) FROM user_remind_notes"), std::vector<std::string>{"0"});
  EXPECT_EQ(State(recycle_id), "wait_recover");

  // With no failure injected, the same entry restores, so the two failed attempts used nothing up.
  EXPECT_EQ(Restore(recycle_id).size(), 36u);
  EXPECT_EQ(State(recycle_id), "recovered");
}

TEST_F(RecycleRestoreTest, ATeamsEntryComesBackAsAPersonalNote) {
  // Clears the item table so that it holds just the rows this test stores.
  Exec("DELETE FROM team_todo_items");
  StoreTeam(u"T");
  StoreTeamFolder(u"T", u"tf", u"tp");
  // The auto parameter lets one lambda fill the four team record types. top_at is 4, so the 0
  // wanted after restoring shows a reset.
  const auto team_note = [](auto layout, const std::u16string& id) {
    auto note = TeamRow(layout, u"T", id);
    note.title = u"周报";
    note.remote_folder_id = u"tf";
    note.top_at = 4;
    return note;
  };
  TeamNormalNoteRecord normal = team_note(TeamNormalNoteTable(), u"n");
  normal.content = u"团队正文";
  ASSERT_TRUE(Db().InsertTeamNormalNote(normal));
  ASSERT_TRUE(Db().InsertTeamTodoNote(team_note(TeamTodoNoteTable(), u"t")));
  ASSERT_TRUE(Db().InsertTeamRemindNote(team_note(TeamRemindNoteTable(), u"r")));
  TeamTimeAxisNoteRecord axis = team_note(TeamTimeAxisNoteTable(), u"a");
  axis.reversed = u"off";
  ASSERT_TRUE(Db().InsertTeamTimeAxisNote(axis));
  for (const char16_t* id : {u"t1", u"t2", u"t3"}) {
    ASSERT_TRUE(Db().InsertTeamTodoItem(TeamItem(TeamTodoItemTable(), u"t", id)));
  }
  ASSERT_TRUE(Db().InsertTeamRemindItem(TeamItem(TeamRemindItemTable(), u"r", u"r1")));
  ASSERT_TRUE(Db().InsertTeamTimeAxisItem(TeamItem(TeamTimeAxisItemTable(), u"a", u"a1")));

  struct Case {
    NoteIdInfoType note;
    const char* operation;
    const char* new_note_table;
    const char* items_table;
    const char* items;
  };
  const Case cases[] = {
      {TeamId(u"normal_note", u"T", u"n"), "recycle_team_normal_note", "user_normal_notes", nullptr,
       nullptr},
      {TeamId(u"todo_note", u"T", u"t"), "recycle_team_todo_note", "user_todo_notes",
       "user_todo_items", "3"},
      {TeamId(u"remind_note", u"T", u"r"), "recycle_team_remind_note", "user_remind_notes",
       "user_remind_items", "1"},
      {TeamId(u"timeline_note", u"T", u"a"), "recycle_team_timeaxis_note", "user_timeaxis_notes",
       "user_timeaxis_items", "1"},
  };
  // Unlike in Recycle, the team rows are not marked deleted here; the restore works from the
  // stored entry while the team note is still live.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    RecycleV1Record record;
    ASSERT_TRUE(RecycleData::BuildNoteRecycleRecord(c.note, &record));
    EXPECT_EQ(Text(record.operation), c.operation);
    const std::string text = Text(record.object_details);
    EXPECT_NE(text.find(R"("delete_at":0,)"), std::string::npos);
    // The snapshot carries the folder itself, with its parent's id, and not merely a reference to
    // it.
    EXPECT_NE(text.find(R"("has_folder":true,"folder":{"remote_folder_id":"tf",)"
                        R"("parent_remote_folder_id":"tp",)"),
              std::string::npos)
        << text;
    ASSERT_TRUE(Db().AddRecycleRecord(record));
    const std::u16string id = Restore(record.recycle_id);
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(events_.back(), "callback true 操作成功");
    // The LIKE test yields 1 for a title with the right head, top_at is 0, and the folder id is
    // empty, which gives "1|0|".
    EXPECT_EQ(Raw(std::string("SELECT title LIKE '恢复-周报-%', top_at, local_folder_id FROM ") +
                  c.new_note_table + " WHERE local_note_id='" + Text(id) + "'"),
              std::vector<std::string>{"1|0|"});
    // Normal notes have no items table, so their case leaves it null and skips the count.
    if (c.items_table != nullptr) {
      EXPECT_EQ(Raw(std::string("SELECT count(*) FROM ") + c.items_table +
                    " WHERE local_note_id='" + Text(id) + "' AND length(local_item_id)=36"),
                std::vector<std::string>{c.items});
    }
    EXPECT_EQ(State(record.recycle_id), "recovered");
  }
  const auto body = Raw("SELECT body FROM user_normal_notes");
  EXPECT_EQ(body, std::vector<std::string>{"团队正文"});

  // A group of team items: one note's, in the order asked.
  const auto item = [](const std::u16string& id) { return ItemIdInfoType{true, u"", u"T", id}; };
  RecycleV1Record group;
  // The ids are asked for out of order on purpose: t3 must come first in the snapshot, as asked,
  // and not t1.
  ASSERT_TRUE(
      RecycleData::BuildTodoItemsRecycleRecord({item(u"t3"), item(u"t1"), item(u"t2")}, &group));
  EXPECT_EQ(group.operation, u"recycle_team_todo_items");
  TeamTodoItemsSnapshot entries;
  ASSERT_TRUE(entries.ReadWhole(group.object_details));
  ASSERT_EQ(entries.items.size(), 3u);
  EXPECT_EQ(entries.items[0].remote_item_id, u"t3");
  EXPECT_EQ(entries.items[0].remote_note_id, u"t");
  EXPECT_EQ(entries.items[0].team_id, u"T");
  ASSERT_TRUE(Db().AddRecycleRecord(group));
  const std::u16string id = Restore(group.recycle_id);
  ASSERT_EQ(id.size(), 36u);
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE local_note_id='" + Text(id) + "'"),
            std::vector<std::string>{"3"});

  // o1 is stored before it is asked for, so the refusal below comes from its belonging to another
  // note and not from a missing row.
  ASSERT_TRUE(Db().InsertTeamTodoItem(TeamItem(TeamTodoItemTable(), u"other", u"o1")));
  EXPECT_FALSE(RecycleData::BuildTodoItemsRecycleRecord({item(u"t1"), item(u"o1")}, &group));
  // A group may not mix a team item with a personal one, and an id that is not stored fails the
  // build as well.
  EXPECT_FALSE(RecycleData::BuildTodoItemsRecycleRecord(
      {item(u"t1"), ItemIdInfoType{false, u"x", u"", u""}}, &group));
  EXPECT_FALSE(RecycleData::BuildRemindItemsRecycleRecord({item(u"gone")}, &group));
}

}  // namespace
}  // namespace zettrapad::test
