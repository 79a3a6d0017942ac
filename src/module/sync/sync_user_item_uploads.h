// The uploads of the note kinds with items (remind, time-axis, to-do), one
// template per handler over a kind's table (User...NoteUploads): new notes
// with their items and the folders they need, alone or in one recursive
// request; a note restored or saved whole; new, deleted and changed items.
//
// Every handler reads the rows the payload names as they are now; the answers
// are written back in one call. An answer that names a local row no longer
// there skips it with a log line; positional answers pair only when the
// counts agree.
//
// Thread: the UI thread; the calls run on thread 4.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/module/db/note_kind_rows.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_item_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/module/sync/sync_item_rows.h"
#include "src/module/sync/sync_pending_objects.h"
#include "src/module/sync/sync_refusals.h"
#include "src/module/sync/sync_user_note_uploads.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

// The request and response of a client call.
template <class Method>
struct CallTypes;
template <class Client, class Req, class Resp>
struct CallTypes<int32_t (Client::*)(Req, ApiCallback<Req, Resp>)> {
  using Request = Req;
  using Response = Resp;
};
template <auto kCall>
using RequestOf = typename CallTypes<decltype(kCall)>::Request;
template <auto kCall>
using ResponseOf = typename CallTypes<decltype(kCall)>::Response;

// A kind's rows, payloads and operation names, from its entry of the kind
// table, and the reads and writes its handlers make.
template <NoteKindId kKind>
struct UserItemUploadRows : NoteKindRows<kKind> {
  using Rows = NoteKindRows<kKind>;
  using Record = typename Rows::UserNote;
  using ItemRecord = typename Rows::UserItem;
  using DatasNewPayload = typename Rows::DatasNew;
  using NoteNewPayload = typename Rows::NoteNew;
  using RecoverPayload = typename Rows::Recover;
  using FullModifyPayload = typename Rows::FullModify;
  using ItemsNewPayload = typename Rows::ItemsNew;
  ZP_USER_NOTE_KEYS(Rows::kUser);
  static constexpr auto kMoveKey = Rows::kUser.opr_move_to_user;
  static constexpr auto kDatasNewKey = Rows::kUser.opr_datas_new;
  static constexpr auto kNoteNewKey = Rows::kUser.opr_new;
  static constexpr auto kRecoverKey = Rows::kUser.opr_recover;
  static constexpr auto kFullModifyKey = Rows::kUser.opr_full_modify;
  static constexpr auto kItemsNewKey = Rows::kUser.opr_items_new;
  static constexpr auto kItemsDeleteKey = Rows::kUser.opr_items_delete;
  static bool Read(DataDB& db, const std::u16string& id, Record* note) {
    return !id.empty() && (db.*Rows::kGetUserNote)(id, note, true);
  }
  // The note and its deleted items go.
  static bool Purge(DataDB& db, const std::u16string& id) { return (db.*Rows::kPurgeUserNote)(id); }
  static bool ReadByRemoteId(DataDB& db, const std::u16string& id, Record* note) {
    return !id.empty() && (db.*Rows::kGetUserNoteByRemoteId)(id, note, true);
  }
  // The note and all its items go.
  static bool Remove(DataDB& db, const std::u16string& id) {
    return (db.*Rows::kDeleteUserItemsOfNote)(id) && (db.*Rows::kDeleteUserNote)(id);
  }
  static bool ReadItem(DataDB& db, const std::u16string& id, ItemRecord* item) {
    return !id.empty() && (db.*Rows::kGetUserItem)(id, item, true);
  }
  static bool ReadItemByRemoteId(DataDB& db, const std::u16string& id, ItemRecord* item) {
    return !id.empty() && (db.*Rows::kGetUserItemByRemoteId)(id, item);
  }
  static bool UpdateItems(DataDB& db, const std::vector<ItemRecord>& items) {
    return (db.*Rows::kUpdateUserItems)(items);
  }
  static bool DeleteItems(DataDB& db, const std::vector<std::u16string>& ids) {
    return (db.*Rows::kDeleteUserItems)(ids);
  }
  static bool UpdateItemsAndPurgeDeleted(DataDB& db, const std::vector<ItemRecord>& items,
                                         const std::u16string& note_id) {
    return (db.*Rows::kUpdateUserItemsAndPurgeDeleted)(items, note_id);
  }
};

// The table of a kind beyond its rows: its wire kind, calls and texts.
struct UserRemindNoteUploads : UserItemUploadRows<NoteKindId::kRemind> {
  using Wire = RemindKind;
  using Client_ = ApiClientForUserRemindNote;
  static Client_& Client() { return Client_::GetInstance(); }
  static constexpr auto kDelete = &Client_::PostUserRemindNoteDelete;
  static constexpr auto kModifyTitle = &Client_::PostUserRemindNoteModifyTitle;
  static constexpr auto kModifyVisibility = &Client_::PostUserRemindNoteModifyVisibility;
  static constexpr auto kModifyTheme = &Client_::PostUserRemindNoteModifyTheme;
  static constexpr auto kModifyTop = &Client_::PostUserRemindNoteModifyTop;
  static constexpr auto kModifyPrivacy = &Client_::PostUserRemindNoteModifyPrivacy;
  static constexpr auto kMoveToUser = &Client_::PostUserRemindNoteMoveToUserEx;
  static constexpr auto kCreate = &Client_::PostUserRemindNoteCreate;
  static constexpr auto kDatasCreate = &Client_::PostUserRemindDatasRecursiveCreate;
  static constexpr auto kRecover = &Client_::PostUserRemindNoteRecover;
  static constexpr auto kFullModify = &Client_::PostUserRemindNoteFullModify;
  static constexpr auto kChunksCreate = &Client_::PostUserRemindChunksCreate;
  static constexpr auto kChunksDelete = &Client_::PostUserRemindChunksDelete;
  static constexpr auto kChunkModify = &Client_::PostUserRemindChunkModify;
  static constexpr char16_t kPurgeFailure[] = u"个人提醒便签：更新数据出现错误，ID为%s";
  static constexpr char16_t kNotesWriteFailure[] = u"个人提醒便签：更新数据出现错误";
  static constexpr char16_t kItemsWriteFailure[] = u"个人提醒事项：更新数据出现错误";
  template <class W>
  static ItemRecord ItemRow(const W& item, int64_t delete_at) {
    return RemindItemRowFromApi<ItemRecord>(item, delete_at);
  }
  // The note's live items in the order its requests list them.
  static bool ListItems(DataDB& db, const Record& note, std::vector<ItemRecord>* items);
};

struct UserTimeAxisNoteUploads : UserItemUploadRows<NoteKindId::kTimeAxis> {
  using Wire = TimeAxisKind;
  using Client_ = ApiClientForUserTimeAxisNote;
  static Client_& Client() { return Client_::GetInstance(); }
  static constexpr auto kDelete = &Client_::PostUserTimeAxisNoteDelete;
  static constexpr auto kModifyTitle = &Client_::PostUserTimeAxisNoteModifyTitle;
  static constexpr auto kModifyVisibility = &Client_::PostUserTimeAxisNoteModifyVisibility;
  static constexpr auto kModifyTheme = &Client_::PostUserTimeAxisNoteModifyTheme;
  static constexpr auto kModifyTop = &Client_::PostUserTimeAxisNoteModifyTop;
  static constexpr auto kModifyPrivacy = &Client_::PostUserTimeAxisNoteModifyPrivacy;
  static constexpr auto kMoveToUser = &Client_::PostUserTimeAxisNoteMoveToUserEx;
  static constexpr auto kCreate = &Client_::PostUserTimeAxisNoteCreate;
  static constexpr auto kDatasCreate = &Client_::PostUserTimeAxisDatasRecursiveCreate;
  static constexpr auto kRecover = &Client_::PostUserTimeAxisNoteRecover;
  static constexpr auto kFullModify = &Client_::PostUserTimeAxisNoteFullModify;
  static constexpr auto kChunksCreate = &Client_::PostUserTimeAxisChunksCreate;
  static constexpr auto kChunksDelete = &Client_::PostUserTimeAxisChunksDelete;
  static constexpr auto kChunkModify = &Client_::PostUserTimeAxisChunkModify;
  static constexpr char16_t kPurgeFailure[] = u"个人时间轴便签：更新数据出现错误，ID为%s";
  static constexpr char16_t kNotesWriteFailure[] = u"个人时间轴便签：更新数据出现错误";
  static constexpr char16_t kItemsWriteFailure[] = u"个人时间轴事项：更新数据出现错误";
  template <class W>
  static ItemRecord ItemRow(const W& item, int64_t delete_at) {
    return TimeAxisItemRowFromApi<ItemRecord>(item, delete_at);
  }
  // The note's live items in the order its requests list them.
  static bool ListItems(DataDB& db, const Record& note, std::vector<ItemRecord>* items);
};

struct UserTodoNoteUploads : UserItemUploadRows<NoteKindId::kTodo> {
  using Wire = TodoKind;
  using Client_ = ApiClientForUserTodoNote;
  static Client_& Client() { return Client_::GetInstance(); }
  static constexpr auto kDelete = &Client_::PostUserTodoNoteDelete;
  static constexpr auto kModifyTitle = &Client_::PostUserTodoNoteModifyTitle;
  static constexpr auto kModifyVisibility = &Client_::PostUserTodoNoteModifyVisibility;
  static constexpr auto kModifyTheme = &Client_::PostUserTodoNoteModifyTheme;
  static constexpr auto kModifyTop = &Client_::PostUserTodoNoteModifyTop;
  static constexpr auto kModifyPrivacy = &Client_::PostUserTodoNoteModifyPrivacy;
  static constexpr auto kMoveToUser = &Client_::PostUserTodoNoteMoveToUserEx;
  static constexpr auto kCreate = &Client_::PostUserTodoNoteCreate;
  static constexpr auto kDatasCreate = &Client_::PostUserTodoDatasRecursiveCreate;
  static constexpr auto kRecover = &Client_::PostUserTodoNoteRecover;
  static constexpr auto kFullModify = &Client_::PostUserTodoNoteFullModify;
  static constexpr auto kChunksCreate = &Client_::PostUserTodoChunksCreate;
  static constexpr auto kChunksDelete = &Client_::PostUserTodoChunksDelete;
  static constexpr auto kChunkModify = &Client_::PostUserTodoChunkModify;
  static constexpr char16_t kPurgeFailure[] = u"个人待办便签：更新数据出现错误，ID为%s";
  static constexpr char16_t kNotesWriteFailure[] = u"个人待办便签：更新数据出现错误";
  static constexpr char16_t kItemsWriteFailure[] = u"个人待办事项：更新数据出现错误";
  template <class W>
  static ItemRecord ItemRow(const W& item, int64_t delete_at) {
    return TodoItemRowFromApi<ItemRecord>(item, delete_at);
  }
  // The note's live items in the order its requests list them.
  static bool ListItems(DataDB& db, const Record& note, std::vector<ItemRecord>* items);
};

// Pinned first, then by sort.
inline bool UserRemindNoteUploads::ListItems(DataDB& db, const Record& note,
                                             std::vector<ItemRecord>* items) {
  return db.GetUserRemindItemsOfNote(note.local_note_id, items, false);
}
// By axis time, latest first when the note shows its items reversed.
inline bool UserTimeAxisNoteUploads::ListItems(DataDB& db, const Record& note,
                                               std::vector<ItemRecord>* items) {
  items->clear();
  return db.GetUserTimeAxisItemsOfNote(note.local_note_id, IsSettingOn(note.reversed), items,
                                       false);
}
// The open items (pinned, then by sort), then the done ones.
inline bool UserTodoNoteUploads::ListItems(DataDB& db, const Record& note,
                                           std::vector<ItemRecord>* items) {
  return db.GetUserTodoItemsOfNote(note.local_note_id, items, false);
}

// Folders, notes and items of one kind written back in one transaction.
template <class K>
bool SaveUserKindDatas(DataDB& db, const std::vector<UserFolderRecord>& folders,
                       const std::vector<typename K::Record>& notes,
                       const std::vector<typename K::ItemRecord>& items) {
  using W = typename K::Wire;
  if constexpr (std::is_same_v<W, RemindKind>) {
    return db.UpdateUserDatas(folders, {}, {}, notes, {}, {}, items, {});
  } else if constexpr (std::is_same_v<W, TimeAxisKind>) {
    return db.UpdateUserDatas(folders, {}, {}, {}, notes, {}, {}, items);
  } else {
    return db.UpdateUserDatas(folders, {}, notes, {}, {}, items, {}, {});
  }
}

// The operation log's number of the note kind of |Wire| (its items: one more).
template <class Wire>
constexpr int32_t LogObjectOfNoteKind() {
  if constexpr (std::is_same_v<Wire, RemindKind>) return 5;
  if constexpr (std::is_same_v<Wire, TimeAxisKind>) return 7;
  return 3;
}

// A note's local row rebuilt from the service's copy: its local ids, window,
// flags and delete mark stay.
template <class K, class Wire>
typename K::Record UserNoteFromAnswer(const Wire& answer, const typename K::Record& stored,
                                      const std::u16string& user_id) {
  auto row = NoteRowFromApi<typename K::Record>(answer, stored.delete_at);
  if (AnsweredRowScope::OthersName(LogObjectOfNoteKind<typename K::Wire>(), stored.local_note_id)) {
    return TakeServiceIds(row, stored);
  }
  row.local_note_id = stored.local_note_id;
  row.local_folder_id = stored.local_folder_id;
  row.user_id = user_id;
  KeepStoredNoteSide(stored, &row);
  return row;
}

// An item's local row rebuilt from the service's copy: local ids and delete
// mark stay, a text being edited here too; reminder times are computed again.
template <class K, class Wire>
typename K::ItemRecord UserItemFromAnswer(const Wire& answer, const typename K::ItemRecord& stored,
                                          const std::u16string& user_id) {
  auto row = K::ItemRow(answer, stored.delete_at);
  if (AnsweredRowScope::OthersName(LogObjectOfNoteKind<typename K::Wire>() + 1,
                                   stored.local_item_id)) {
    auto kept = stored;
    kept.remote_item_id = row.remote_item_id;
    kept.remote_note_id = row.remote_note_id;
    return kept;
  }
  row.local_item_id = stored.local_item_id;
  row.local_note_id = stored.local_note_id;
  row.user_id = user_id;
  if constexpr (requires { row.original_content; }) {
    KeepLocalEdit(stored, &row, GetCurrentTimeMicros());
  }
  return row;
}

// The answer's items as the rows named by their "local_chunk_id"; one whose
// row is gone is skipped with a log line.
template <class K, class Answered>
std::vector<typename K::ItemRecord> RebuildAnsweredItems(DataDB& db, const Answered& answered,
                                                         const std::u16string& user_id) {
  std::vector<typename K::ItemRecord> items;
  for (const auto& answer : answered) {
    typename K::ItemRecord stored;
    if (!K::ReadItem(db, answer.local_chunk_id, &stored)) {
      ZLOG_APP(u"上传的回答里的事项在本地不存在：{0}") << answer.local_chunk_id;
      continue;
    }
    items.push_back(UserItemFromAnswer<K>(answer, stored, user_id));
  }
  return items;
}

// The answer's items paired with |local_ids| by position, only when the
// counts agree; otherwise none, with a log line.
template <class K, class Answered>
std::vector<typename K::ItemRecord> PairAnsweredItems(DataDB& db, const Answered& answered,
                                                      const std::vector<std::u16string>& local_ids,
                                                      const std::u16string& user_id) {
  std::vector<typename K::ItemRecord> items;
  if (answered.size() != local_ids.size()) {
    ZLOG_APP(u"上传的回答事项数不符：发送{0}，回答{1}")
        << static_cast<int64_t>(local_ids.size()) << static_cast<int64_t>(answered.size());
    return items;
  }
  for (size_t i = 0; i < local_ids.size(); ++i) {
    typename K::ItemRecord stored;
    if (!K::ReadItem(db, local_ids[i], &stored)) {
      ZLOG_APP(u"上传的回答里的事项在本地不存在：{0}") << local_ids[i];
      continue;
    }
    items.push_back(UserItemFromAnswer<K>(answered[i], stored, user_id));
  }
  return items;
}

// A create whose answer was lost goes up again, and the service answers it
// with what it stored the first time; a download that ran meanwhile brought
// that item as a row of its own. The two are one item, and one row goes
// before the answer is written: the downloaded one, unless a waiting change
// names it and none names this computer's, which then goes and leaves
// |items|; with both named, both stay. The items' kind is fetched again from
// the answer's time, for what became of the item since. False when the rows
// could not go.
template <class K>
bool SettleItemTwins(DataDB& db, SyncUtilsBase& owner, std::vector<typename K::ItemRecord>* items) {
  constexpr int32_t kItemObject = LogObjectOfNoteKind<typename K::Wire>() + 1;
  std::vector<std::u16string> gone;
  int64_t since = 0;
  std::erase_if(*items, [&](const typename K::ItemRecord& item) {
    typename K::ItemRecord twin;
    if (!K::ReadItemByRemoteId(db, item.remote_item_id, &twin) ||
        twin.local_item_id == item.local_item_id) {
      return false;
    }
    const bool twin_named = AnsweredRowScope::OthersName(kItemObject, twin.local_item_id);
    const bool mine_named = AnsweredRowScope::OthersName(kItemObject, item.local_item_id);
    ZLOG_APP(u"新建事项{0}的回答是已下载的事项{1}") << item.local_item_id << twin.local_item_id;
    if (twin_named && mine_named) return false;
    since = since == 0 ? item.update_at : std::min(since, item.update_at);
    gone.push_back(twin_named ? item.local_item_id : twin.local_item_id);
    return twin_named;
  });
  if (gone.empty()) return true;
  if (!K::DeleteItems(db, gone)) return false;
  owner.FetchKindsOf({(*gAppConstants).*K::kItemsNewKey}, since);
  GetSyncWindowHooks().RefreshAllWindows();
  return true;
}

// A live row read by |read|; else "内部错误" (empty id), |missing| or |gone|.
template <class Record, class Read>
bool GetLiveUserRow(const std::u16string& id, Status* message, Record* row, Read read,
                    const char16_t* missing, Status gone) {
  if (id.empty()) {
    *message = Status::Failed(u"内部错误");
  } else if (!read(row)) {
    *message = Status::Failed(missing);
  } else if (row->delete_at > 0) {
    *message = std::move(gone);
  } else {
    *message = Status();
    return true;
  }
  return false;
}

template <class K>
bool GetLiveUserKindNote(DataDB& db, const std::u16string& id, Status* message,
                         typename K::Record* note) {
  return GetLiveUserRow(
      id, message, note, [&](typename K::Record* row) { return K::Read(db, id, row); },
      u"获取便签数据失败", refusal::NoteGone());
}

template <class K>
bool GetLiveUserKindItem(DataDB& db, const std::u16string& id, Status* message,
                         typename K::ItemRecord* item) {
  return GetLiveUserRow(
      id, message, item, [&](typename K::ItemRecord* row) { return K::ReadItem(db, id, row); },
      u"获取事项数据失败", refusal::ItemGone());
}

// An item marked deleted with its note, the note with its folder: its
// changes made before still go up (see WentWithItsFolder).
template <class K>
bool ItemWentWithItsFolder(DataDB& db, const typename K::ItemRecord& item) {
  typename K::Record note;
  return item.delete_at > 0 && K::Read(db, item.local_note_id, &note) &&
         note.delete_at == item.delete_at &&
         WentWithItsFolder(db, note.local_folder_id, note.delete_at);
}

// Whether a waiting change names the note |local_note_id| of K or one of its
// items (an item made here since, its create waiting, say); true when its
// items cannot be read, so that nothing goes on a guess.
template <class K>
bool NoteOrItemNamed(DataDB& db, const std::u16string& local_note_id) {
  constexpr int32_t kNote = LogObjectOfNoteKind<typename K::Wire>();
  if (AnsweredRowScope::OthersName(kNote, local_note_id)) return true;
  typename K::Record note;
  std::vector<typename K::ItemRecord> items;
  if (!K::Read(db, local_note_id, &note) || !K::ListItems(db, note, &items)) return true;
  return std::any_of(items.begin(), items.end(), [](const typename K::ItemRecord& item) {
    return AnsweredRowScope::OthersName(kNote + 1, item.local_item_id);
  });
}

// What one request creates: folders, notes and items, each once by its local
// id, in the order first seen.
template <class K>
class ItemCreateLists {
 public:
  using NoteRecord = WithLocalNoteAndFolderPair<ItemNoteCreate<typename K::Wire, UserSide>>;
  using ItemRecord = WithLocalChunkAndNotePair<ItemCreate<typename K::Wire, UserSide>>;

  // The create record of a note not on the service, its folder by remote id
  // when the folder has one; false for a note sent or a folder gone (a note
  // deleted here may lie in a folder deleted with it).
  bool AddNote(DataDB& db, const typename K::Record& note) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (!note.remote_note_id.empty()) return false;
    NoteRecord record;
    if (!ResolveNoteFolder(db, note.local_folder_id, &record.folder_by_remote_id, &record.folder_id,
                           note.delete_at > 0)) {
      return false;
    }
    static_cast<NoteLookData&>(record) = note;
    record.privacy = IsSettingOn(note.privacy) ? u"on" : u"off";
    record.top_at = note.top_at;
    record.fold_at = note.fold_at;
    record.create_at = note.create_at;
    record.local_note_id = note.local_note_id;
    record.local_folder_id = note.local_folder_id;
    if (note_ids_.insert(record.local_note_id).second) notes.push_back(std::move(record));
    return true;
  }

  // The create record of an item not on the service, its note by remote id
  // when the note has one (an inbox item names the empty one); false for an
  // item sent or a note gone.
  bool AddItem(DataDB& db, const typename K::ItemRecord& item) {
    if (!item.remote_item_id.empty()) return false;
    typename K::Record note;
    if (!InInbox(item) && (!K::Read(db, item.local_note_id, &note) || note.delete_at > 0)) {
      return false;
    }
    AddItemOf(note, item);
    return true;
  }

  // The items of the one note gathered replaced by those of |local_item_ids|
  // in that order, deleted here or not: a retry carries what the first send
  // did (SentItemsForm). One whose row is gone is left out.
  void RepeatItems(DataDB& db, const std::vector<std::u16string>& local_item_ids) {
    typename K::Record note;
    if (notes.size() != 1 || !K::Read(db, notes.front().local_note_id, &note)) return;
    items.clear();
    item_ids_.clear();
    for (const std::u16string& id : local_item_ids) {
      typename K::ItemRecord item;
      if (K::ReadItem(db, id, &item) && item.local_note_id == note.local_note_id) {
        AddItemOf(note, item);
      }
    }
  }

  // The local ids of the items gathered, in their order.
  std::vector<std::u16string> ItemIds() const {
    std::vector<std::u16string> ids;
    for (const auto& item : items) ids.push_back(item.local_chunk_id);
    return ids;
  }

  void AddFolders(FolderCreateRecords&& more) {
    for (auto& record : more) {
      if (folder_ids_.insert(record.local_folder_id).second) folders.push_back(std::move(record));
    }
  }

  // A note not on the service with its live items that are not either and
  // the folders it needs (its folder and that folder's parent); one deleted
  // here passes with |deleted_too| (see CollectNormalNoteCreateChain).
  bool CollectNote(DataDB& db, const std::u16string& local_note_id, Status* message,
                   bool deleted_too = false) {
    typename K::Record note;
    if (!GetLiveUserKindNote<K>(db, local_note_id, message, &note)) {
      if (!deleted_too || note.delete_at == 0) return false;
      *message = Status();
    }
    if (!note.remote_note_id.empty()) {
      *message = refusal::NoteExists();
      return false;
    }
    ItemCreateLists chain = *this;
    if (!chain.AddNote(db, note)) {
      *message = Status::Failed(u"内部错误");
      return false;
    }
    std::vector<typename K::ItemRecord> listed;
    if (!K::ListItems(db, note, &listed)) {
      *message = Status::Failed(u"获取数据失败");
      return false;
    }
    for (const auto& item : listed) {
      if (item.delete_at > 0 || !item.remote_item_id.empty()) continue;
      if (!chain.AddItem(db, item)) {
        *message = Status::Failed(u"内部错误");
        return false;
      }
    }
    if (!chain.AddFolderChain(db, note, message)) return false;
    *this = std::move(chain);
    return true;
  }

  // An item not on the service with its note and the note's folders when
  // the service does not have them either.
  bool CollectItem(DataDB& db, const std::u16string& local_item_id, Status* message) {
    typename K::ItemRecord item;
    if (!GetLiveUserKindItem<K>(db, local_item_id, message, &item)) return false;
    if (!item.remote_item_id.empty()) {
      *message = refusal::ItemExists();
      return false;
    }
    ItemCreateLists chain = *this;
    if (!chain.AddItem(db, item)) {
      *message = Status::Failed(u"内部错误");
      return false;
    }
    if (InInbox(item)) {
      *this = std::move(chain);
      return true;
    }
    typename K::Record note;
    if (!GetLiveUserKindNote<K>(db, item.local_note_id, message, &note)) return false;
    if (note.remote_note_id.empty()) {
      if (!chain.AddNote(db, note)) {
        *message = Status::Failed(u"内部错误");
        return false;
      }
      if (!chain.AddFolderChain(db, note, message)) return false;
    }
    *this = std::move(chain);
    return true;
  }

  // Each listed item still live and not on the service, with what it needs;
  // false when one cannot be gathered. One marked deleted with its note, the
  // note with its folder, goes too into a note the service has: that
  // folder's delete takes the note there, and what was typed with it.
  template <class Listed>
  bool CollectListedItems(DataDB& db, const Listed& listed) {
    Status message;
    for (const auto& entry : listed) {
      typename K::ItemRecord item;
      if (!GetLiveUserKindItem<K>(db, entry.local_item_id, &message, &item)) {
        typename K::Record note;
        if (item.remote_item_id.empty() && ItemWentWithItsFolder<K>(db, item) &&
            K::Read(db, item.local_note_id, &note) && !note.remote_note_id.empty()) {
          AddItemOf(note, item);
        }
        continue;
      }
      if (!item.remote_item_id.empty()) continue;
      if (!CollectItem(db, item.local_item_id, &message)) return false;
    }
    return true;
  }

  bool empty() const { return folders.empty() && notes.empty() && items.empty(); }

  FolderCreateRecords folders;
  std::vector<NoteRecord> notes;
  std::vector<ItemRecord> items;

 private:
  void AddItemOf(const typename K::Record& note, const typename K::ItemRecord& item) {
    ItemRecord record;
    CopySameFields(item, &record);
    record.local_chunk_id = item.local_item_id;
    record.local_note_id = item.local_note_id;
    record.note_by_remote_id = InInbox(item) || !note.remote_note_id.empty();
    record.note_id = note.remote_note_id;
    if (item_ids_.insert(record.local_chunk_id).second) items.push_back(std::move(record));
  }

  bool AddFolderChain(DataDB& db, const typename K::Record& note, Status* message) {
    FolderCreateRecords chain;
    if (!note.local_folder_id.empty() &&
        !CollectFolderCreateChain(db, note.local_folder_id, message, &chain, note.delete_at > 0)) {
      return false;
    }
    AddFolders(std::move(chain));
    *message = Status();
    return true;
  }

  // A to-do item without a note lies in the inbox, which the service has.
  static bool InInbox(const typename K::ItemRecord& item) {
    return std::is_same_v<typename K::Wire, TodoKind> && item.local_note_id.empty();
  }

  std::set<std::u16string> folder_ids_, note_ids_, item_ids_;
};

// Sends the collected folders, notes and items in one recursive request and
// writes the service's copies into the rows its answer names.
template <class K, class Derived>
class UserItemDatasSender : public UserUploadBase<Derived> {
 public:
  using UserUploadBase<Derived>::UserUploadBase;

 protected:
  int64_t SendDatas(const OperationRecord& row) {
    const int64_t row_id = row.id;
    RequestOf<K::kDatasCreate> request;
    request.folders = lists_.folders;
    request.notes = lists_.notes;
    request.chunks = lists_.items;
    request.image_folder = this->image_folder();
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string user_id = owner->session().user_id();
    using Response = ResponseOf<K::kDatasCreate>;
    // Refused as a folder it made goes under one gone from the service, it
    // goes up again once that folder moved to the top level here.
    const auto recover = [db, owner, row, sent = lists_.folders](const Response&) {
      if (LiftFoldersOffSentParents(*db, *owner, sent)) AddChangeAgain(*db, *owner, row);
    };
    return this->Send(K::Client(), K::kDatasCreate, std::move(request),
                      this->template Answer<Response>(
                          row_id,
                          [db, owner, user_id](const Response& response) {
                            std::vector<UserFolderRecord> folders;
                            std::vector<typename K::Record> notes;
                            RebuildAnsweredFolders(*db, response.folders, &folders);
                            for (const auto& answer : response.notes) {
                              typename K::Record stored;
                              if (!K::Read(*db, answer.local_note_id, &stored)) {
                                ZLOG_APP(u"上传的回答里的便签在本地不存在：{0}")
                                    << answer.local_note_id;
                                continue;
                              }
                              notes.push_back(UserNoteFromAnswer<K>(answer, stored, user_id));
                            }
                            auto items = RebuildAnsweredItems<K>(*db, response.chunks, user_id);
                            if (SettleItemTwins<K>(*db, *owner, &items) &&
                                SaveUserKindDatas<K>(*db, folders, notes, items)) {
                              return true;
                            }
                            owner->LogSyncMessage(kUploadSaveFailure);
                            return false;
                          },
                          recover));
  }

  ItemCreateLists<K> lists_;
};

// New notes and items listed by one operation (an import), with what they need.
template <class K>
class UploadSyncUserItemDatasNew : public UserItemDatasSender<K, UploadSyncUserItemDatasNew<K>> {
 public:
  using UserItemDatasSender<K, UploadSyncUserItemDatasNew<K>>::UserItemDatasSender;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    const auto payload = ReadUploadPayload<typename K::DatasNewPayload>(row);
    DataDB& db = this->db();
    Status message;
    for (const auto& listed : payload.notes) {
      typename K::Record note;
      if (!GetLiveUserKindNote<K>(db, listed.local_note_id, &message, &note) ||
          !note.remote_note_id.empty()) {
        continue;
      }
      if (!this->lists_.CollectNote(db, note.local_note_id, &message)) {
        *reason = Status::Failed(u"内部错误");
        return false;
      }
    }
    if (!this->lists_.CollectListedItems(db, payload.items)) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    if (this->lists_.empty()) {
      *reason = refusal::AllExist();
      return false;
    }
    return true;
  }
  int64_t Execute(const OperationRecord& row) override { return this->SendDatas(row); }
};

// A new note with its items: alone when its folders are on the service, in
// the recursive request when one must be made too.
template <class K>
class UploadSyncUserItemNoteNew : public UserItemDatasSender<K, UploadSyncUserItemNoteNew<K>> {
 public:
  using UserItemDatasSender<K, UploadSyncUserItemNoteNew<K>>::UserItemDatasSender;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (PrepareCreate(row, reason)) return true;
    typename K::Record note;
    const auto payload = ReadUploadPayload<typename K::NoteNewPayload>(row);
    KeepLiveNoteCreate(K::Read(this->db(), payload.local_note_id, &note) && note.delete_at == 0,
                       reason);
    return false;
  }

  std::u16string SendForm() const override {
    return with_folders_ ? std::u16string(kWithFolders) : SentItemsForm(this->lists_.ItemIds());
  }

  int64_t Execute(const OperationRecord& row) override {
    const auto& lists = this->lists_;
    if (with_folders_) return this->SendDatas(row);
    RequestOf<K::kCreate> request;
    request.note = lists.notes.front();
    request.has_folder = !folder_.remote_folder_id.empty();
    if (request.has_folder) request.folder = FolderInfoOf(folder_, parent_id_);
    std::vector<std::u16string> item_ids;
    for (const auto& item : lists.items) {
      request.chunks.push_back(item);
      item_ids.push_back(item.local_chunk_id);
    }
    request.image_folder = this->image_folder();
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string local_id = lists.notes.front().local_note_id;
    const std::u16string user_id = owner->session().user_id();
    const int64_t row_id = row.id;
    using Response = ResponseOf<K::kCreate>;
    return this->Send(
        K::Client(), K::kCreate, std::move(request),
        this->template Answer<Response>(
            row.id, [db, owner, local_id, user_id, item_ids, row_id,
                     operation = row.operation](const Response& response) {
              typename K::Record stored;
              if (!K::Read(*db, local_id, &stored)) {
                owner->LogSyncMessage(nbase::FormatWideString(kUploadReadFailure, row_id));
                return false;
              }
              typename K::Record twin;
              const bool held = K::ReadByRemoteId(*db, response.note.note_id, &twin) &&
                                twin.local_note_id != local_id;
              if (const std::optional<bool> settled = SettleAnsweredCreate(
                      *owner, LogObjectOfNoteKind<typename K::Wire>(),
                      {operation, (*gAppConstants).*K::kItemsNewKey}, stored,
                      response.note.create_at, response.note.update_at, held ? &twin : nullptr,
                      [db](const std::u16string& id) { return K::Remove(*db, id); },
                      [db](const std::u16string& id) { return NoteOrItemNamed<K>(*db, id); })) {
                return *settled;
              }
              auto items = PairAnsweredItems<K>(*db, response.chunks, item_ids, user_id);
              if (SettleItemTwins<K>(*db, *owner, &items) &&
                  SaveUserKindDatas<K>(
                      *db, {}, {UserNoteFromAnswer<K>(response.note, stored, user_id)}, items)) {
                return true;
              }
              owner->LogSyncMessage(kUploadSaveFailure);
              return false;
            }));
  }

 private:
  bool PrepareCreate(const OperationRecord& row, Status* reason) {
    const auto payload = ReadUploadPayload<typename K::NoteNewPayload>(row);
    auto& lists = this->lists_;
    // Sent before, the service may hold the note: sent again, its answer
    // gives the changes and the delete written since an id to go up with,
    // also when the note went with a folder (as for a normal note's create).
    if (!lists.CollectNote(this->db(), payload.local_note_id, reason, WasSent(row))) return false;
    if (lists.notes.size() != 1) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    with_folders_ = SentFormOf(row) == kWithFolders || (!WasSent(row) && !lists.folders.empty());
    if (with_folders_) return true;
    std::vector<std::u16string> first_items;
    if (SentItemsOf(row, &first_items)) lists.RepeatItems(this->db(), first_items);
    if (!lists.folders.empty()) {
      // Sent alone before and moved into a new folder since: alone again, at
      // the top level, and the move written since takes it there.
      lists.folders.clear();
      return true;
    }
    const auto& note = lists.notes.front();
    if (!note.folder_by_remote_id) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    if (note.local_folder_id.empty()) return true;
    typename K::Record stored;
    const bool deleted = K::Read(this->db(), note.local_note_id, &stored) && stored.delete_at > 0;
    UserFolderRecord parent;
    if (!ReadSentFolder(this->db(), note.local_folder_id, reason, &folder_, deleted)) return false;
    if (!folder_.parent_local_folder_id.empty() &&
        !ReadSentFolder(this->db(), folder_.parent_local_folder_id, reason, &parent, deleted)) {
      return false;
    }
    parent_id_ = parent.remote_folder_id;
    return true;
  }

  UserFolderRecord folder_;
  std::u16string parent_id_;
  bool with_folders_ = false;
};

// A note back from the recycle bin: the service gets the live items it has
// not seen; the note's items still marked deleted go for good on success.
template <class K>
class UploadSyncUserItemNoteRecover : public UserUploadBase<UploadSyncUserItemNoteRecover<K>> {
 public:
  using UserUploadBase<UploadSyncUserItemNoteRecover<K>>::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    const auto payload = ReadUploadPayload<typename K::RecoverPayload>(row);
    if (!K::Read(this->db(), payload.local_note_id, &note_)) {
      *reason = Status::Failed(u"获取数据失败");
      return false;
    }
    if (note_.delete_at > 0) {
      *reason = refusal::NoteGone();
      return false;
    }
    if (note_.remote_note_id.empty()) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    std::vector<typename K::ItemRecord> listed;
    if (!K::ListItems(this->db(), note_, &listed)) {
      *reason = Status::Failed(u"获取数据失败");
      return false;
    }
    std::vector<std::u16string> first_items;
    if (SentItemsOf(row, &first_items)) {
      // A retry carries what the first send did, in its order (SentItemsForm).
      for (const std::u16string& id : first_items) {
        typename K::ItemRecord item;
        if (K::ReadItem(this->db(), id, &item) && item.local_note_id == note_.local_note_id) {
          items_.push_back(std::move(item));
        }
      }
      return true;
    }
    for (auto& item : listed) {
      if (item.remote_item_id.empty()) items_.push_back(std::move(item));
    }
    return true;
  }

  std::u16string SendForm() const override {
    std::vector<std::u16string> ids;
    for (const auto& item : items_) ids.push_back(item.local_item_id);
    return SentItemsForm(ids);
  }

  int64_t Execute(const OperationRecord& row) override {
    RequestOf<K::kRecover> request;
    request.note_id = note_.remote_note_id;
    std::vector<std::u16string> item_ids;
    for (const auto& item : items_) {
      CopySameFields(item, &request.chunks.emplace_back());
      item_ids.push_back(item.local_item_id);
    }
    request.image_folder = this->image_folder();
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string note_id = note_.local_note_id;
    const std::u16string user_id = owner->session().user_id();
    using Response = ResponseOf<K::kRecover>;
    return this->Send(K::Client(), K::kRecover, std::move(request),
                      this->template Answer<Response>(row.id, [db, owner, note_id, user_id,
                                                               item_ids](const Response& response) {
                        auto items = PairAnsweredItems<K>(*db, response.chunks, item_ids, user_id);
                        if (SettleItemTwins<K>(*db, *owner, &items) &&
                            K::UpdateItemsAndPurgeDeleted(*db, items, note_id)) {
                          return true;
                        }
                        owner->LogSyncMessage(K::kNotesWriteFailure);
                        return false;
                      }));
  }

 private:
  typename K::Record note_;
  std::vector<typename K::ItemRecord> items_;
};

// A note saved whole: its header as it is now, with the items the save made,
// changed and removed; the answer gives the new items their ids.
template <class K>
class UploadSyncUserItemNoteFullModify
    : public UserUploadBase<UploadSyncUserItemNoteFullModify<K>> {
 public:
  using UserUploadBase<UploadSyncUserItemNoteFullModify<K>>::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    const auto payload = ReadUploadPayload<typename K::FullModifyPayload>(row);
    DataDB& db = this->db();
    typename K::Record note;
    if (!K::Read(db, payload.note.local_note_id, &note)) {
      *reason = Status::Failed(u"获取数据失败");
      return false;
    }
    // Deleted with its folder, its change goes up into that folder before the
    // folder's delete does, with the items that went with it.
    const bool went = WentWithItsFolder(db, note.local_folder_id, note.delete_at);
    if (note.delete_at > 0 && !went) {
      *reason = refusal::NoteGone();
      return false;
    }
    if (note.remote_note_id.empty()) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    const auto kept = [&](int64_t delete_at) {
      return delete_at == 0 || (went && delete_at == note.delete_at);
    };
    auto& part = request_.note;
    if (!note.local_folder_id.empty()) {
      UserFolderRecord folder;
      if (!db.GetUserFolder(note.local_folder_id, &folder, true)) {
        *reason = Status::Failed(u"获取数据失败");
        return false;
      }
      if (folder.delete_at > 0 && !went) {
        *reason = refusal::FolderGone();
        return false;
      }
      if (folder.remote_folder_id.empty()) {
        *reason = Status::Failed(u"内部错误");
        return false;
      }
      part.folder_id = folder.remote_folder_id;
    }
    static_cast<NoteLookData&>(part) = note;
    part.privacy = IsSettingOn(note.privacy) ? u"on" : u"off";
    part.top_at = note.top_at;
    part.fold_at = note.fold_at;
    part.note_id = note.remote_note_id;
    for (const auto& item : payload.created_items) {
      if (item.local_note_id != note.local_note_id) {
        *reason = Status::Failed(u"内部错误");
        return false;
      }
      if (!kept(item.delete_at) || !item.remote_item_id.empty()) continue;
      auto& record = request_.new_chunks.emplace_back();
      CopySameFields(item, &record);
      record.local_chunk_id = item.local_item_id;
    }
    for (const auto& item : payload.modified_items) {
      if (item.local_note_id != note.local_note_id) {
        *reason = Status::Failed(u"内部错误");
        return false;
      }
      if (!kept(item.delete_at) || item.remote_item_id.empty()) continue;
      auto& record = request_.update_chunks.emplace_back();
      CopySameFields(item, &record);
      record.chunk_id = item.remote_item_id;
    }
    for (const std::u16string& id : payload.deleted_local_item_ids) {
      typename K::ItemRecord item;
      if (!K::ReadItem(db, id, &item)) continue;
      if (item.local_note_id != note.local_note_id) {
        *reason = Status::Failed(u"内部错误");
        return false;
      }
      if (item.delete_at == 0 || item.remote_item_id.empty()) continue;
      if (!kept(item.delete_at)) {
        request_.delete_chunks.push_back(item.remote_item_id);
        continue;
      }
      // Marked deleted with the note, not on its own: it goes as it is now.
      auto& record = request_.update_chunks.emplace_back();
      CopySameFields(item, &record);
      record.chunk_id = item.remote_item_id;
    }
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    request_.image_folder = this->image_folder();
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string user_id = owner->session().user_id();
    using Response = ResponseOf<K::kFullModify>;
    return this->Send(
        K::Client(), K::kFullModify, request_,
        this->template Answer<Response>(row.id, [db, owner, user_id](const Response& response) {
          auto items = RebuildAnsweredItems<K>(*db, response.chunks, user_id);
          if (SettleItemTwins<K>(*db, *owner, &items) && K::UpdateItems(*db, items)) return true;
          owner->LogSyncMessage(K::kNotesWriteFailure);
          return false;
        }));
  }

 private:
  RequestOf<K::kFullModify> request_;
};

// New items, in notes the service has (one batch) or with the notes and
// folders it has not (the recursive request).
template <class K>
class UploadSyncUserChunksNew : public UserItemDatasSender<K, UploadSyncUserChunksNew<K>> {
 public:
  using UserItemDatasSender<K, UploadSyncUserChunksNew<K>>::UserItemDatasSender;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    const auto payload = ReadUploadPayload<typename K::ItemsNewPayload>(row);
    if (!this->lists_.CollectListedItems(this->db(), payload.created_items)) {
      *reason = Status::Failed(u"内部错误");
      return false;
    }
    if (this->lists_.items.empty()) {
      *reason = refusal::ItemsCreateNotNeeded();
      return false;
    }
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    if (!this->lists_.notes.empty()) return this->SendDatas(row);
    RequestOf<K::kChunksCreate> request;
    for (const auto& item : this->lists_.items) {
      auto& record = request.chunks.emplace_back();
      static_cast<ItemCreate<typename K::Wire, UserSide>&>(record) = item;
      record.local_chunk_id = item.local_chunk_id;
      record.note_id = item.note_id;
    }
    request.image_folder = this->image_folder();
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const std::u16string user_id = owner->session().user_id();
    using Response = ResponseOf<K::kChunksCreate>;
    return this->Send(
        K::Client(), K::kChunksCreate, std::move(request),
        this->template Answer<Response>(row.id, [db, owner, user_id](const Response& response) {
          auto items = RebuildAnsweredItems<K>(*db, response.chunks, user_id);
          if (SettleItemTwins<K>(*db, *owner, &items) && K::UpdateItems(*db, items)) return true;
          owner->LogSyncMessage(K::kNotesWriteFailure);
          return false;
        }));
  }
};

// Items deleted here: those the service has are sent. On success the listed
// rows still deleted that the service never had go; the others stay marked
// deleted until the download of their deletion, queued here, removes them: a
// text another machine saved before this delete reached the service is in the
// service's deleted row, and that download keeps it in the bin here.
template <class K>
class UploadSyncUserChunksDelete : public UserUploadBase<UploadSyncUserChunksDelete<K>> {
 public:
  using UserUploadBase<UploadSyncUserChunksDelete<K>>::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    std::vector<std::u16string> local_only;
    for (const std::u16string& id : ReadUploadPayload<UserItemsDeleteDetails>(row).local_item_ids) {
      typename K::ItemRecord item;
      if (!K::ReadItem(this->db(), id, &item)) {
        *reason = Status::Failed(u"获取数据失败");
        return false;
      }
      if (item.delete_at <= 0) continue;
      if (item.remote_item_id.empty()) {
        local_only.push_back(id);
      } else {
        remote_ids_.push_back(item.remote_item_id);
      }
    }
    if (remote_ids_.empty()) {
      K::DeleteItems(this->db(), local_only);
      *reason = refusal::ItemsDeleteNotNeeded();
      return false;
    }
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    RequestOf<K::kChunksDelete> request;
    request.chunk_ids = remote_ids_;
    DataDB* db = &this->db();
    SyncUtilsBase* owner = &this->owner();
    const auto listed = ReadUploadPayload<UserItemsDeleteDetails>(row).local_item_ids;
    using Response = ResponseOf<K::kChunksDelete>;
    return this->Send(
        K::Client(), K::kChunksDelete, std::move(request),
        this->template Answer<Response>(row.id, [db, owner, listed](const Response&) {
          std::vector<std::u16string> never_sent;
          for (const std::u16string& id : listed) {
            typename K::ItemRecord item;
            if (K::ReadItem(*db, id, &item) && item.delete_at > 0 && item.remote_item_id.empty()) {
              never_sent.push_back(id);
            }
          }
          if (!K::DeleteItems(*db, never_sent)) {
            owner->LogSyncMessage(K::kItemsWriteFailure);
            return false;
          }
          owner->FetchKindsOf({(*gAppConstants).*K::kItemsDeleteKey});
          return true;
        }));
  }

 private:
  std::vector<std::u16string> remote_ids_;
};

// The item fields a single-item request carries, from the row as it is now.
template <class Item, class Request>
void FillChunkRequest(const Item& item, Request* request) {
  if constexpr (requires { request->chunk.chunk_id; }) {
    CopySameFields(item, &request->chunk);
    request->chunk.chunk_id = item.remote_item_id;
  } else {
    request->chunk_id = item.remote_item_id;
    if constexpr (requires { request->chunk; }) {
      CopySameFields(item, &request->chunk);
    } else if constexpr (requires { request->priority; }) {
      request->priority = item.priority;
    } else {
      request->content = item.content;
    }
  }
}

// One item's change: the payload names the item ("local_item_id", or that of
// "modify_info"); the request carries the row's values when it is sent. With
// |kKeepsRefused| a text the service refuses stays, with what to fall back to.
template <class K, class Payload, auto kCall, bool kKeepsRefused = false>
class UploadSyncUserChunk
    : public UserUploadBase<UploadSyncUserChunk<K, Payload, kCall, kKeepsRefused>> {
 public:
  using UserUploadBase<UploadSyncUserChunk<K, Payload, kCall, kKeepsRefused>>::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    const auto payload = ReadUploadPayload<Payload>(row);
    std::u16string id;
    if constexpr (requires { payload.local_item_id; }) {
      id = payload.local_item_id;
    } else {
      id = payload.modify_info.local_item_id;
    }
    if (!K::ReadItem(this->db(), id, &item_)) {
      *reason = Status::Failed(u"获取数据失败");
    } else if (item_.delete_at > 0 && !ItemWentWithItsFolder<K>(this->db(), item_)) {
      *reason = refusal::ItemGone();
    } else if (item_.remote_item_id.empty() && item_.delete_at > 0) {
      *reason = refusal::NeverUploaded();  // gone with its folder, never sent
    } else if (item_.remote_item_id.empty()) {
      *reason = Status::Failed(u"内部错误");
    } else {
      return true;
    }
    return false;
  }

  int64_t Execute(const OperationRecord& row) override {
    RequestOf<kCall> request;
    FillChunkRequest(item_, &request);
    if constexpr (requires { request.image_folder; }) request.image_folder = this->image_folder();
    using Response = ResponseOf<kCall>;
    std::function<void(const Response&)> recover;
    if constexpr (kKeepsRefused) {
      std::u16string content;
      if constexpr (requires { request.chunk.content; }) {
        content = request.chunk.content;
      } else {
        content = request.content;
      }
      SyncUtilsBase* owner = &this->owner();
      recover = [owner, id = item_.local_item_id, content](const Response&) {
        if (!owner->session().keep_refused_item_content) return;
        ItemIdInfoType item;
        item.local_item_id = id;
        owner->session().keep_refused_item_content(item, content);
      };
    }
    return this->Send(K::Client(), kCall, std::move(request),
                      this->template Answer<Response>(row.id, nullptr, recover));
  }

 private:
  typename K::ItemRecord item_;
};

// Several items pinned or reordered: each live item the service has goes
// with its pin and order as they are now. An item whose row is gone (its
// deletion came down, or it went with a note never sent) needs no order; a
// row given up for it would name the others, whose downloads then wait.
template <class K, class Payload, auto kCall>
class UploadSyncUserChunks : public UserUploadBase<UploadSyncUserChunks<K, Payload, kCall>> {
 public:
  using UserUploadBase<UploadSyncUserChunks<K, Payload, kCall>>::UserUploadBase;

  bool Prepare(const OperationRecord& row, Status* reason) override {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    for (const auto& entry : ReadUploadPayload<Payload>(row).item_modify_infos) {
      typename K::ItemRecord item;
      if (!K::ReadItem(this->db(), entry.local_item_id, &item)) continue;
      if (item.delete_at > 0 || item.remote_item_id.empty()) continue;
      auto& sent = request_.chunks.emplace_back();
      sent.chunk_id = item.remote_item_id;
      if constexpr (requires { sent.top_at; }) {
        sent.top = item.top_at > 0 ? u"on" : u"off";
        sent.top_at = item.top_at;
      }
      if constexpr (requires { sent.sort; }) sent.sort = item.sort;
    }
    if (request_.chunks.empty()) {
      *reason = refusal::ItemsModifyNotNeeded();
      return false;
    }
    return true;
  }

  int64_t Execute(const OperationRecord& row) override {
    using Response = ResponseOf<kCall>;
    return this->Send(K::Client(), kCall, request_,
                      this->template Answer<Response>(row.id, nullptr));
  }

 private:
  RequestOf<kCall> request_;
};

// Registers the note handlers every kind with items has: creation, the
// single-note operations, the move, the restore and the whole save, then
// the new and deleted items.
template <class K>
void RegisterItemNoteUploads(SyncUtilsBase& owner) {
  const AppConstants& c = *gAppConstants;
  auto add = [&](const std::u16string& key, UploadSync* prototype) {
    owner.RegisterUploadSync(key, std::unique_ptr<UploadSync>(prototype));
  };
  add(c.*K::kDatasNewKey, new UploadSyncUserItemDatasNew<K>(&owner));
  add(c.*K::kNoteNewKey, new UploadSyncUserItemNoteNew<K>(&owner));
  RegisterSingleNoteUploads<K>(owner);
  add(c.*K::kMoveKey, new UploadSyncUserNoteMove<K>(&owner));
  add(c.*K::kRecoverKey, new UploadSyncUserItemNoteRecover<K>(&owner));
  add(c.*K::kFullModifyKey, new UploadSyncUserItemNoteFullModify<K>(&owner));
  add(c.*K::kItemsNewKey, new UploadSyncUserChunksNew<K>(&owner));
  add(c.*K::kItemsDeleteKey, new UploadSyncUserChunksDelete<K>(&owner));
}

}  // namespace zettrapad
