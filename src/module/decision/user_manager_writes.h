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
#include "src/app/runtime/runtime.h"
#include "src/app/runtime/runtime_shortcuts.h"
#include "src/core/app_constants.h"
#include "src/module/backup/backup_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/user_note_managers.h"

namespace zettrapad::user_writes {

using runtime_shortcuts::Db;
inline std::u16string Me() { return Runtime::GetInstance().GetAccountId(); }

// The records and writers of a kind.
template <class Kind>
struct Writers;

#define ZP_USER_NOTE_WRITERS(Kind, Name, key)                            \
  template <>                                                            \
  struct Writers<Kind> : ItemWriters<Kind> {                             \
    using Record = Name##Record;                                         \
    static const std::u16string& Key() { return gAppConstants->key; }    \
    static constexpr auto kRead = &DataDB::Get##Name;                    \
    static constexpr auto kNew = &DataDB::Name##New;                     \
    static constexpr auto kTheme = &DataDB::Name##ModifyTheme;           \
    static constexpr auto kPrivacy = &DataDB::Name##ModifyPrivacy;       \
    static constexpr auto kTitle = &DataDB::Name##ModifyTitle;           \
    static constexpr auto kVisibility = &DataDB::Name##ModifyVisibility; \
    static constexpr auto kTop = &DataDB::Name##ModifyTop;               \
    static constexpr auto kMove = &DataDB::Name##MoveToUser;             \
    static constexpr auto kDelete = &DataDB::Name##Delete;               \
  };

// The item rows of a list kind; a normal note has none.
template <class Kind>
struct ItemWriters {};

#define ZP_USER_ITEM_WRITERS(Kind, Name, inbox)                                          \
  template <>                                                                            \
  struct ItemWriters<Kind> {                                                             \
    using ItemRecord = User##Name##ItemRecord;                                           \
    using ItemsNew = User##Name##ItemsNewDetails;                                        \
    /* an item without a note sits in the inbox */                                       \
    static constexpr bool kHasInbox = inbox;                                             \
    static constexpr auto kReadItem = &DataDB::GetUser##Name##Item;                      \
    static constexpr auto kItemsNew = &DataDB::User##Name##ItemsNew;                     \
    static constexpr auto kNextRemindAt = &DataDB::SetUser##Name##ItemNextRemindAt;      \
    static constexpr auto kItemsDelete = &DataDB::User##Name##ItemsDelete;               \
    static constexpr auto kRecycleItems = &RecycleData::Build##Name##ItemsRecycleRecord; \
    static constexpr auto kLiveItemIds = &DataDB::GetUser##Name##ItemIdsOfNote;          \
    static constexpr auto kRecover = &DataDB::User##Name##NoteRecover;                   \
  };

ZP_USER_ITEM_WRITERS(UserRemindNoteKind, Remind, false)
ZP_USER_ITEM_WRITERS(UserTimeAxisNoteKind, TimeAxis, false)
ZP_USER_ITEM_WRITERS(UserTodoNoteKind, Todo, true)
#undef ZP_USER_ITEM_WRITERS

ZP_USER_NOTE_WRITERS(UserNormalNoteKind, UserNormalNote, note_type_normal)
ZP_USER_NOTE_WRITERS(UserRemindNoteKind, UserRemindNote, note_type_remind)
ZP_USER_NOTE_WRITERS(UserTimeAxisNoteKind, UserTimeAxisNote, note_type_timeaxis)
ZP_USER_NOTE_WRITERS(UserTodoNoteKind, UserTodoNote, note_type_todo)
#undef ZP_USER_NOTE_WRITERS

template <class Kind>
bool IsNoteLive(const std::u16string& local_note_id) {
  typename Writers<Kind>::Record row;
  return (Db().*Writers<Kind>::kRead)(local_note_id, &row, false);
}

template <class Kind>
bool IsItemLive(const std::u16string& local_item_id) {
  typename Writers<Kind>::ItemRecord row;
  return (Db().*Writers<Kind>::kReadItem)(local_item_id, &row, false);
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
    if (note.empty() && Writers<Kind>::kHasInbox) continue;
    if (!IsNoteLive<Kind>(note)) {
      PostResultToList(callbacks, false, kMsgNoteGone);
      return;
    }
  }
  Write(callbacks, Writers<Kind>::kItemsNew, details, kMsgCreateFailed);
}

// Local to this device: no operation-log row.
template <class Kind>
void SetItemNextRemindAt(const ResultCallbackList& callbacks,
                         const ItemNextRemindAtChange& change) {
  Report(callbacks, (Db().*Writers<Kind>::kNextRemindAt)(change), kMsgModifyFailed);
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
  const bool ok =
      WriteWithRecycle([&](DataDB& db) { return (db.*Writers<Kind>::kItemsDelete)(details, Me()); },
                       to_recycle ? &recycle : nullptr);
  Report(callbacks, ok, kMsgModifyFailed);
}

// The note's live items give way to the backup's, in one entry. An empty
// backup of a note without live items has nothing to put back.
template <class Kind, class Details>
void RecoverNote(const ResultCallbackList& callbacks, const Details& details) {
  std::vector<std::u16string> live_ids;
  if (!(Db().*Writers<Kind>::kLiveItemIds)(details.local_note_id, &live_ids)) {
    PostResultToList(callbacks, false, kMsgDataReadFailed);
    return;
  }
  Report(callbacks, (Db().*Writers<Kind>::kRecover)(details, live_ids, Me()), kMsgCreateFailed);
}

}  // namespace zettrapad::user_writes
