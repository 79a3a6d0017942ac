// What the personal managers share inside this layer: the table of each
// kind's records and DataDB writers, the existence checks, and the item
// operations every list kind has, written once over that table.
//
// Thread: the UI thread.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/db/data_db.h"
#include "src/module/db/note_kind_rows.h"
#include "src/module/decision/user_note_managers.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad::user_writes {

using runtime_shortcuts::Db;
inline std::u16string Me() { return Runtime::GetInstance().GetAccountId(); }

// The records and writers of a kind: its entry of the kind table, and the
// recycle record of its items.
template <class Kind>
struct Writers;

template <>
struct Writers<UserNormalNoteKind> : NoteKindRows<NoteKindId::kNormal> {};
template <>
struct Writers<UserRemindNoteKind> : NoteKindRows<NoteKindId::kRemind> {
  static constexpr auto kRecycleItems = &RecycleData::BuildRemindItemsRecycleRecord;
};
template <>
struct Writers<UserTimeAxisNoteKind> : NoteKindRows<NoteKindId::kTimeAxis> {
  static constexpr auto kRecycleItems = &RecycleData::BuildTimeAxisItemsRecycleRecord;
};
template <>
struct Writers<UserTodoNoteKind> : NoteKindRows<NoteKindId::kTodo> {
  static constexpr auto kRecycleItems = &RecycleData::BuildTodoItemsRecycleRecord;
};

template <class Kind>
bool IsNoteLive(const std::u16string& local_note_id) {
  typename Writers<Kind>::UserNote row;
  return (Db().*Writers<Kind>::kGetUserNote)(local_note_id, &row, false);
}

template <class Kind>
bool IsItemLive(const std::u16string& local_item_id) {
  typename Writers<Kind>::UserItem row;
  return (Db().*Writers<Kind>::kGetUserItem)(local_item_id, &row, false);
}

// A write refused because the file is gone says so, whatever the step.
inline void Report(const ResultCallbackList& callbacks, bool ok, const std::u16string& failure) {
  if (ok) return PostResultToList(callbacks, ok, kMsgSuccess);
  const std::u16string refusal = Db().WriteRefusal();
  PostResultToList(callbacks, ok, refusal.empty() ? failure : refusal);
}

// |write| and, when given, the recycle row: all of it or nothing.
template <class Write>
bool WriteWithRecycle(const Write& write, const RecycleV1Record* recycle) {
  DataDB& db = Db();
  DataDB::WholeWriteScope scope(db);
  if (write(db) && (!recycle || db.AddRecycleRecord(*recycle))) return scope.Commit();
  scope.Rollback();
  return false;
}

// One writer of |details| and the current user.
template <class Details>
void Write(const ResultCallbackList& callbacks,
           bool (DataDB::*writer)(const Details&, const std::u16string&), const Details& details,
           const std::u16string& failure) {
  Report(callbacks, (Db().*writer)(details, Me()), failure);
}

// The same after the existence check of the item.
template <class Kind, class Details>
void WriteItem(const ResultCallbackList& callbacks,
               bool (DataDB::*writer)(const Details&, const std::u16string&),
               const Details& details, const std::u16string& local_item_id) {
  if (!IsItemLive<Kind>(local_item_id)) {
    PostResultToList(callbacks, false, kMsgItemGone);
    return;
  }
  Write(callbacks, writer, details, kMsgModifyFailed);
}

// New items go only into live notes (or a kind's inbox); one that names any
// other note leaves all of them unwritten.
template <class Kind>
void AddItems(const ResultCallbackList& callbacks,
              const typename Writers<Kind>::ItemsNew& details) {
  std::set<std::u16string> notes;
  for (const auto& item : details.created_items) notes.insert(item.local_note_id);
  for (const std::u16string& note : notes) {
    if (note.empty() && Writers<Kind>::kItemsWithoutNote) continue;
    if (!IsNoteLive<Kind>(note)) {
      PostResultToList(callbacks, false, kMsgNoteGone);
      return;
    }
  }
  Write(callbacks, Writers<Kind>::kUserItemsNew, details, kMsgCreateFailed);
}

// Local to this device: no operation-log row.
template <class Kind>
void SetItemNextRemindAt(const ResultCallbackList& callbacks,
                         const ItemNextRemindAtChange& change) {
  Report(callbacks, (Db().*Writers<Kind>::kSetUserItemNextRemindAt)(change), kMsgModifyFailed);
}

// With |to_recycle| the items' recycle row is stored in the delete's
// transaction; when it cannot be built or stored nothing changes, since
// deleted items that cannot be restored are worse than a refused delete.
// An item already gone (another window's or a sync's delete) is left out, as
// the team managers do: the others still go.
template <class Kind>
void DeleteItems(const ResultCallbackList& callbacks, const UserItemsDeleteDetails& requested,
                 bool to_recycle) {
  UserItemsDeleteDetails details = requested;
  std::erase_if(details.local_item_ids,
                [](const std::u16string& id) { return !IsItemLive<Kind>(id); });
  if (details.local_item_ids.empty()) {
    PostResultToList(callbacks, false, kMsgItemGone);
    return;
  }
  RecycleV1Record recycle;
  if (to_recycle) {
    std::vector<ItemIdInfoType> items;
    for (const std::u16string& id : details.local_item_ids) items.push_back({false, id, u"", u""});
    if (!Writers<Kind>::kRecycleItems(items, &recycle)) {
      ZLOG_ERR(u"加入回收站失败");
      PostResultToList(callbacks, false, kMsgModifyFailed);
      return;
    }
  }
  const bool ok = WriteWithRecycle(
      [&](DataDB& db) { return (db.*Writers<Kind>::kUserItemsDelete)(details, Me()); },
      to_recycle ? &recycle : nullptr);
  Report(callbacks, ok, kMsgModifyFailed);
}

// The note's live items give way to the backup's, in one entry. An empty
// backup of a note without live items has nothing to put back.
template <class Kind, class Details>
void RecoverNote(const ResultCallbackList& callbacks, const Details& details) {
  std::vector<std::u16string> live_ids;
  if (!(Db().*Writers<Kind>::kGetUserItemIdsOfNote)(details.local_note_id, &live_ids)) {
    PostResultToList(callbacks, false, kMsgDataReadFailed);
    return;
  }
  Report(callbacks, (Db().*Writers<Kind>::kUserNoteRecover)(details, live_ids, Me()),
         kMsgCreateFailed);
}

}  // namespace zettrapad::user_writes
