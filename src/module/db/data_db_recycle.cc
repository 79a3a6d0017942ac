// The recycle bin: one row per deleted note or block of items, kept until the
// user deletes it or empties the bin.
#include <mutex>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/utils/content_text.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

namespace {

// A stopping mark in UTF-16 units, not a hard limit: ItemsText tests it after adding a whole item.
// Items of 150 and 120 units give a text of 270, and a third is not read.
constexpr size_t kRowTextLength = 200;

// Decides which part of the snapshot RecycleRowText reads: a note's title or the contents of its
// items.
enum class EntryKind { kUnknown, kNote, kItems };

// Compares with the keys of user and team entries alike. The lists hold pointers, so no key text
// is copied per call. A new recycle key must be added to one of them, or its entries get no row
// text.
EntryKind KindOf(const std::u16string& operation) {
  const AppConstants& c = *gAppConstants;
  for (const std::u16string* key :
       {&c.recycle_user_normal_note, &c.recycle_team_normal_note, &c.recycle_user_todo_note,
        &c.recycle_team_todo_note, &c.recycle_user_remind_note, &c.recycle_team_remind_note,
        &c.recycle_user_timeaxis_note, &c.recycle_team_timeaxis_note}) {
    if (operation == *key) return EntryKind::kNote;
  }
  for (const std::u16string* key :
       {&c.recycle_user_todo_items, &c.recycle_team_todo_items, &c.recycle_user_remind_items,
        &c.recycle_team_remind_items, &c.recycle_user_timeaxis_items,
        &c.recycle_team_timeaxis_items}) {
    if (operation == *key) return EntryKind::kItems;
  }
  return EntryKind::kUnknown;
}

// Joins the plain texts without a separator. An item that is no object or has no content text is
// skipped and does not end the list.
std::u16string ItemsText(const JsonValue& items) {
  std::u16string text;
  for (const JsonValue& item : items.GetArray()) {
    std::u16string content;
    if (!item.IsObject() || !GetJsonString(item, u"content", &content)) continue;
    std::u16string plain;
    ContentJsonToPlainText(content, &plain, false);
    text += plain;
    if (text.size() > kRowTextLength) break;
  }
  return text;
}

// Ties of one second: the later insertion is the newer.
constexpr char kWaitingOrder[] = " WHERE state=? ORDER BY removed_at DESC, rowid DESC";

}  // namespace

// Derives list_text from the operation and the snapshot. A note never yields an empty text, since
// the untitled label stands in; an unknown key, an unreadable items snapshot or items without text
// do.
std::u16string RecycleRowText(const RecycleV1Record& record) {
  const EntryKind kind = KindOf(record.operation);
  if (kind == EntryKind::kUnknown) return u"";
  JsonDocument document;
  // The result is kept instead of returning at once, because a note whose snapshot does not parse
  // still gets the untitled label.
  const bool read = ParseJson(record.object_details, document);
  if (kind == EntryKind::kNote) {
    std::u16string title;
    if (read) GetJsonString(document, u"title", &title);
    return title.empty() ? u"未命名" : title;
  }
  const JsonValue* items = nullptr;
  if (!read || !GetJsonArray(document, u"items", &items)) return u"";
  return ItemsText(*items);
}

// Reads SELECT * by position, so these columns must keep their places in recycles_v1. list_text
// comes last, at index 7, and is not read here.
void ReadRecycleRecordRow(const ndb::SQLiteStatement& row, RecycleV1Record& record) {
  record.operation = row.GetTextField16(0);
  record.object_details = row.GetTextField16(1);
  record.state = row.GetTextField16(2);
  record.recycle_id = row.GetTextField16(3);
  record.operater = row.GetTextField16(4);
  record.removed_at = row.GetInt64Field(5);
  record.recovered_at = row.GetInt64Field(6);
}

// Returns entries of every state and in no stated order, unlike the two reads below.
bool DataDB::GetRecycleRecords(std::vector<RecycleV1Record>* records) {
  return ReadRows("SELECT * FROM recycles_v1", {}, AppendEachRow(records, ReadRecycleRecordRow),
                  {});
}

// Takes no state: it lists the entries still waiting to be recovered, newest removal first.
bool DataDB::GetRecycleRecordsByState(std::vector<RecycleV1Record>* records) {
  return ReadRows(std::string("SELECT * FROM recycles_v1") + kWaitingOrder,
                  {gAppConstants->recycle_state_wait_recover},
                  AppendEachRow(records, ReadRecycleRecordRow), {});
}

// Lists the waiting entries from their stored row texts, makes the missing texts from the
// snapshots and stores those for the next call. The lock is held throughout, so the list and the
// texts written back belong to the same rows.
bool DataDB::GetRecycleListRows(std::vector<RecycleListRow>* rows) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // Holds indexes and not pointers, because rows is still growing and a push_back may move its
  // entries.
  std::vector<size_t> unmade;
  if (!ReadRows(std::string("SELECT recycle_id, operation, removed_at, list_text FROM "
                            "recycles_v1") +
                    kWaitingOrder,
                {gAppConstants->recycle_state_wait_recover},
                [&](const ndb::SQLiteStatement& row) {
                  // Text is column 3 and the time column 2, so the two are fetched out of column
                  // order to suit the fields of RecycleListRow.
                  rows->push_back({row.GetTextField16(0), row.GetTextField16(1),
                                   row.GetTextField16(3), row.GetInt64Field(2)});
                  if (rows->back().text.empty()) unmade.push_back(rows->size() - 1);
                },
                {})) {
    return false;
  }
  if (unmade.empty()) return true;
  // Entries an earlier program stored, and those whose text is empty (made
  // again: the few of an unknown key or a snapshot that does not read).
  std::vector<const RecycleListRow*> made;
  // From here rows no longer grows, so pointers into it stay valid until the return.
  for (size_t i : unmade) {
    RecycleListRow& entry = (*rows)[i];
    RecycleV1Record record;
    // An entry that cannot be read keeps its empty text and stays in the list.
    if (!GetRecycleRecord(entry.recycle_id, &record)) continue;
    entry.text = RecycleRowText(record);
    if (!entry.text.empty()) made.push_back(&entry);
  }
  if (made.empty()) return true;
  // A failed keep still lists them.
  WriteAllOrNothing(*this, [&] {
    for (const RecycleListRow* entry : made) {
      if (!RunWrite("UPDATE recycles_v1 SET list_text=? WHERE recycle_id=?",
                    {entry->text, entry->recycle_id},
                    {u"回收记录：更新数据出现错误，错误码为{0}，ID为{1}", {entry->recycle_id}},
                    false)) {
        // Gives up storing the texts, not the listing: rows already has them, and an entry whose
        // list_text stayed empty is made again next time.
        return false;
      }
    }
    return true;
  });
  return true;
}

bool DataDB::AddRecycleRecord(const RecycleV1Record& record) {
  return WriteAllOrNothing(*this, [&] { return InsertRecycleRecords({record}); });
}

// Opens no transaction of its own and stops at the first failure; AddRecycleRecord supplies one
// around it. recycle_id is the primary key, so a duplicate id is such a failure.
bool DataDB::InsertRecycleRecords(const std::vector<RecycleV1Record>& records) {
  for (const RecycleV1Record& r : records) {
    if (!RunWrite("INSERT INTO recycles_v1 (operation, object_details, state, recycle_id, "
                  "operater, removed_at, recovered_at, list_text) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {r.operation, r.object_details, r.state, r.recycle_id, r.operater, r.removed_at,
                   r.recovered_at, RecycleRowText(r)},
                  {u"回收记录：插入数据出现错误，错误码为{0}，ID为{1}", {r.recycle_id}}, false)) {
      return false;
    }
  }
  return true;
}

// Does not look at the present state; MarkRecycleRecordRecovered makes that check before calling
// it.
bool DataDB::SetRecycleRecordState(const std::u16string& recycle_id, int64_t recovered_at) {
  return RunWrite("UPDATE recycles_v1 SET state=?, recovered_at=? WHERE recycle_id=?",
                  {gAppConstants->recycle_state_recovered, recovered_at, recycle_id},
                  {u"回收记录：更新数据出现错误，错误码为{0}，ID为{1}", {recycle_id}});
}

bool DataDB::SetRecycleRecordDetails(const std::u16string& recycle_id,
                                     const std::u16string& details) {
  RecycleV1Record record;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // The row is read first because its text also depends on the operation, which the caller does
  // not pass. Snapshot and list_text are then written in one statement, so they cannot drift
  // apart.
  if (!GetRecycleRecord(recycle_id, &record)) return false;
  record.object_details = details;
  return RunWrite("UPDATE recycles_v1 SET object_details=?, list_text=? WHERE recycle_id=?",
                  {details, RecycleRowText(record), recycle_id},
                  {u"回收记录：更新数据出现错误，错误码为{0}，ID为{1}", {recycle_id}});
}

bool DataDB::GetRecycleRecord(const std::u16string& recycle_id, RecycleV1Record* record) {
  return ReadRow("SELECT * FROM recycles_v1 WHERE recycle_id=?", {recycle_id},
                 [&](const ndb::SQLiteStatement& row) { ReadRecycleRecordRow(row, *record); },
                 {u"回收记录：读取数据出现错误，错误码为{0}，ID为{1}", {recycle_id}});
}

// Moves an entry from waiting to recovered once: a second call finds the recovered state and
// returns false. When false is returned, *waiting tells whether the entry had been seen waiting,
// so a failed write can be told from an entry already dealt with.
bool DataDB::MarkRecycleRecordRecovered(const std::u16string& recycle_id, int64_t recovered_at,
                                        bool* waiting) {
  // Spans the state check and the update, so two threads using this object cannot both find the
  // entry waiting.
  std::lock_guard<std::recursive_mutex> hold(lock_);
  *waiting = false;
  if (!ReadRow(
          "SELECT state FROM recycles_v1 WHERE recycle_id=?", {recycle_id},
          [&](const ndb::SQLiteStatement& row) {
            *waiting = row.GetTextField16(0) == gAppConstants->recycle_state_wait_recover;
          },
          {u"回收记录：读取数据出现错误，错误码为{0}，ID为{1}", {recycle_id}}, false) ||
      !*waiting) {
    return false;
  }
  return SetRecycleRecordState(recycle_id, recovered_at);
}

bool DataDB::DeleteRecycleRecord(const std::u16string& recycle_id) {
  return RunWrite("DELETE FROM recycles_v1 WHERE recycle_id=?", {recycle_id},
                  {u"回收记录：删除回收记录出现错误，错误码为{0}，ID为{1}", {recycle_id}});
}

// Removes entries of every state, the recovered ones included.
bool DataDB::ClearRecycleRecords() {
  return RunWrite("DELETE FROM recycles_v1", {}, {u"回收记录：清空数据出现错误，错误码为{0}"},
                  false);
}

}  // namespace zettrapad
