/*
 * Rebuilds operation log records from the rows now in the database. The public builders choose a
 * kind struct from the note type and run a template for it, which reads the rows, fills the kind's
 * payload and lists an operation entry for each note or item it touches. Payload and entries then
 * meet in one shared last step that makes the record. An empty remote id marks a row as not yet on
 * the service, and this decides between create, modify, delete and leaving the row out. False
 * means that no record was made.
 */
#include "src/module/data/operation_data/operation_record_builders.h"

#include <utility>

#include "src/core/app_constants.h"
#include "src/module/data/operation_data/operation_kinds.h"
#include "src/module/data/user_data/todo_list_look.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/data_db.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

// The operation name comes as a member pointer and is looked up in the constants at the time of
// the call. The list of entries is taken by value, so callers can move theirs in.
template <class Payload>
bool Finish(const std::u16string AppConstants::*operation, const Payload& payload,
            OperationInfoList infos, const std::u16string& user_id, OperationRecord* out) {
  const AppConstants& c = *gAppConstants;
  *out = MakeOperationRecord({c.*operation, payload.ToJson(), std::move(infos)}, user_id);
  // Always true, so a builder can end by returning this call; failures are decided before it is
  // reached.
  return true;
}

// The overloads for folders, notes and items pick the remote id that fits the row's type.
template <class Row>
bool OnService(const Row& row) {
  return !RemoteIdOf(row).empty();
}

// Builds the record for a new note together with its items. |id| is the note's local id.
template <class K>
bool DatasNew(DataDB& db, const std::u16string& user_id, const std::u16string& id,
              OperationRecord* out) {
  typename K::DatasNew payload;
  OperationInfoList infos;
  // The row is read straight into the payload's list. If the read fails the whole payload is
  // dropped, so no half-filled note gets out.
  if (!(db.*K::kGetUserNote)(id, &payload.notes.emplace_back(), true)) return false;
  AppendNoteOperation(&infos, K::Key(), id, kOprCreate);
  if constexpr (K::kHasItems) {
    std::vector<typename K::UserItem> items;
    if (!K::ReadItems(db, id, &items)) return false;
    for (typename K::UserItem& item : items) {
      // Only live items without a remote id count as new. With one new item, one already on the
      // service and one deleted, just the first is listed.
      if (OnService(item) || item.delete_at != 0) continue;
      // The entry is added before the move, because the move may empty the item's id.
      AppendItemOperation(&infos, K::Key(), item.local_item_id, kOprCreate);
      payload.items.push_back(std::move(item));
    }
  }
  return Finish(K::kUser.opr_datas_new, payload, std::move(infos), user_id, out);
}

// Builds one record for a note and the present state of its items, sorted into created, modified
// and deleted.
template <class K>
bool FullModify(DataDB& db, const std::u16string& user_id, const std::u16string& id,
                OperationRecord* out) {
  typename K::FullModify payload;
  OperationInfoList infos;
  bool has_note = true;
  // For to-do an empty id means the items that belong to no note: no note is read and no note
  // entry is written. Any other kind treats an empty id like every other id and fails when no note
  // is found.
  if constexpr (K::kHasItems) {
    // Only the to-do kind keeps items without a note.
    has_note = !(K::kItemsWithoutNote && id.empty());
    if (has_note && (!(db.*K::kGetUserNote)(id, &payload.note, true) || !OnService(payload.note))) {
      return false;
    }
    if constexpr (K::kItemsWithoutNote) payload.has_note = has_note;
  } else if (!(db.*K::kGetUserNote)(id, &payload.note, true)) {
    return false;
  }
  // The note's entry goes first, ahead of the entries of its items.
  if (has_note) AppendNoteOperation(&infos, K::Key(), id, kOprModify);
  if constexpr (K::kHasItems) {
    std::vector<typename K::UserItem> items;
    if (!K::ReadItems(db, id, &items)) return false;
    // Modified and deleted entries wait in lists of their own, because items arrive in reading
    // order. Items read as deleted, modified, created end up as note, created, modified, deleted.
    OperationInfoList modified, deleted;
    for (typename K::UserItem& item : items) {
      if (item.delete_at != 0) {
        // An item deleted before it got a remote id is unknown to the service, so it appears
        // neither in the payload nor in the entries.
        if (!OnService(item)) continue;
        AppendItemOperation(&deleted, K::Key(), item.local_item_id, kOprDelete);
        payload.deleted_local_item_ids.push_back(item.local_item_id);
      } else if (!OnService(item)) {
        AppendItemOperation(&infos, K::Key(), item.local_item_id, kOprCreate);
        payload.created_items.push_back(std::move(item));
      } else {
        AppendItemOperation(&modified, K::Key(), item.local_item_id, kOprModify);
        payload.modified_items.push_back(std::move(item));
      }
    }
    // Without a note and without items there is nothing to report. A note with no items still
    // gives a record, since its own fields are sent.
    if (K::kItemsWithoutNote && !has_note && payload.created_items.empty() &&
        payload.modified_items.empty() && payload.deleted_local_item_ids.empty()) {
      return false;
    }
    infos.insert(infos.end(), modified.begin(), modified.end());
    infos.insert(infos.end(), deleted.begin(), deleted.end());
  }
  return Finish(K::kUser.opr_full_modify, payload, std::move(infos), user_id, out);
}

// Builds the delete record of a note that has a remote id. The row is read just to check this; the
// payload carries only the local id and the present time in microseconds.
template <class K>
bool NoteDelete(DataDB& db, const std::u16string& user_id, const std::u16string& id,
                OperationRecord* out) {
  typename K::UserNote note;
  if (!(db.*K::kGetUserNote)(id, &note, true) || !OnService(note)) return false;
  OperationInfoList infos;
  AppendNoteOperation(&infos, K::Key(), id, kOprDelete);
  return Finish(K::kUser.opr_delete, UserNoteDeleteDetails{id, GetCurrentTimeMicros()},
                std::move(infos), user_id, out);
}

// Here |id| is an item's local id, not a note's. The payload is a list, filled with this one item
// in the form the kind's ToInfo gives it.
template <class K>
bool ItemsNew(DataDB& db, const std::u16string& user_id, const std::u16string& id,
              OperationRecord* out) {
  typename K::UserItem item;
  if (!(db.*K::kGetUserItem)(id, &item, true)) return false;
  typename K::ItemsNew payload;
  payload.created_items.push_back(K::ToInfo(item));
  OperationInfoList infos;
  AppendItemOperation(&infos, K::Key(), id, kOprCreate);
  return Finish(K::kUser.opr_items_new, payload, std::move(infos), user_id, out);
}

// Builds the modify record of a single item, which must already have a remote id.
template <class K>
bool ItemModify(DataDB& db, const std::u16string& user_id, const std::u16string& id,
                OperationRecord* out) {
  typename K::ItemModify payload;
  if (!(db.*K::kGetUserItem)(id, &payload.modify_info, true) || !OnService(payload.modify_info)) {
    return false;
  }
  payload.update_at = GetCurrentTimeMicros();
  // Both sides come from the same read, so the item before and after the change is equal in a
  // rebuilt record.
  payload.pre_modify_info = payload.modify_info;
  OperationInfoList infos;
  AppendItemOperation(&infos, K::Key(), id, kOprModify);
  return Finish(K::kUser.opr_item_modify, payload, std::move(infos), user_id, out);
}

// Deletes one item by its local id. The payload takes a list of ids and gets exactly one; an item
// without a remote id gives no record.
template <class K>
bool ItemsDelete(DataDB& db, const std::u16string& user_id, const std::u16string& id,
                 OperationRecord* out) {
  typename K::UserItem item;
  if (!(db.*K::kGetUserItem)(id, &item, true) || !OnService(item)) return false;
  OperationInfoList infos;
  AppendItemOperation(&infos, K::Key(), id, kOprDelete);
  return Finish(K::kUser.opr_items_delete, UserItemsDeleteDetails{GetCurrentTimeMicros(), {id}},
                std::move(infos), user_id, out);
}

// Runs |build| with the kind of |note_type|; false for a key of no kind.
#define ZP_NOTE_KIND_BUILDER(Name, Builder)                                                        \
  bool Name(DataDB& db, const std::u16string& user_id, const std::u16string& note_type,            \
            const std::u16string& id, OperationRecord* out) {                                      \
    return WithNoteKind(note_type,                                                                 \
                        [&](auto kind) { return Builder<decltype(kind)>(db, user_id, id, out); }); \
  }
// The item form leaves out normal notes, so a normal note's type returns false here and |out| is
// not touched.
#define ZP_ITEM_KIND_BUILDER(Name, Builder)                                                        \
  bool Name(DataDB& db, const std::u16string& user_id, const std::u16string& note_type,            \
            const std::u16string& id, OperationRecord* out) {                                      \
    return WithItemKind(note_type,                                                                 \
                        [&](auto kind) { return Builder<decltype(kind)>(db, user_id, id, out); }); \
  }

}  // namespace

// These lines define the six public builders. The lambda's parameter serves only for its type,
// which selects the template instance: a remind key given to the first one runs
// DatasNew<RemindOperationKind>.
ZP_NOTE_KIND_BUILDER(BuildNoteDatasNewRecord, DatasNew)
ZP_NOTE_KIND_BUILDER(BuildNoteFullModifyRecord, FullModify)
ZP_NOTE_KIND_BUILDER(BuildNoteDeleteRecord, NoteDelete)
ZP_ITEM_KIND_BUILDER(BuildItemsNewRecord, ItemsNew)
ZP_ITEM_KIND_BUILDER(BuildItemModifyRecord, ItemModify)
ZP_ITEM_KIND_BUILDER(BuildItemsDeleteRecord, ItemsDelete)

#undef ZP_NOTE_KIND_BUILDER
#undef ZP_ITEM_KIND_BUILDER

void TodoItemInfoFromRecord(const UserTodoItemRecord& item, TodoItemInfo* info) {
  // Each cast assigns one shared base part of the item as a whole. Ids and times are not set here;
  // a caller that needs them fills them in afterwards, as the to-do kind's ToInfo does.
  static_cast<TodoItemDoneData&>(*info) = item;
  static_cast<TodoItemCreaterData&>(*info) = item;
  static_cast<TodoItemNotifyData&>(*info) = item;
  info->content = item.content;
  info->priority = item.priority;
  info->top_at = item.top_at;
  info->sort = item.sort;
}

// Builds one record of all personal settings from the single personal row: default folder, the
// looks of five to-do lists and the four priority names.
bool BuildUserSettingsFullModifyRecord(DataDB& db, const std::u16string& user_id,
                                       OperationRecord* out) {
  PersonalRecord row;
  if (!db.GetPersonal(&row)) return false;
  UserSettingsFullModifyContent payload;
  payload.default_folder_setting = {row.default_folder_name, row.default_folder_icon};
  const TodoListLooksData& looks = row;
  // Each key must have an entry in the look table, because the returned pointer is dereferenced at
  // once. The payload uses other names for two of them: "yestoday" fills the expired list and
  // "future" the coming one.
  CopyVirtualNoteSetting(looks, *FindPersonalTodoLook(u"todo_box"), &payload.default_todo_setting);
  CopyVirtualNoteSetting(looks, *FindPersonalTodoLook(u"today"), &payload.today_todo_setting);
  CopyVirtualNoteSetting(looks, *FindPersonalTodoLook(u"done"), &payload.done_todo_setting);
  CopyVirtualNoteSetting(looks, *FindPersonalTodoLook(u"yestoday"), &payload.expired_todo_setting);
  CopyVirtualNoteSetting(looks, *FindPersonalTodoLook(u"future"), &payload.coming_todo_setting);
  payload.priority_setting = {row.ui_name, row.nui_name, row.uni_name, row.nuni_name};
  OperationInfoList infos;
  // With an empty user id the record is still made, only without an entry.
  if (!user_id.empty()) AppendPersonalSettingsOperation(&infos, user_id);
  return Finish(&AppConstants::opr_user_settings_full_modify, payload, std::move(infos), user_id,
                out);
}

// Sorts all folders into up to three records: |a| takes created and modified folders, |b|
// disbanded ones and |c| deleted ones. The two sets hold local folder ids and matter only for
// folders whose delete_at is set.
bool BuildUserFoldersOpsRecords(DataDB& db, const std::u16string& user_id,
                                const std::set<std::u16string>& deleted,
                                const std::set<std::u16string>& disbanded,
                                std::vector<OperationRecord>* a, std::vector<OperationRecord>* b,
                                std::vector<OperationRecord>* c) {
  std::vector<UserFolderRecord> folders;
  if (!db.GetUserFolders(&folders, true)) return false;
  UserFoldersOpsDetails changed, disband, remove;
  for (UserFolderRecord& folder : folders) {
    const bool on_service = !folder.remote_folder_id.empty();
    if (folder.delete_at != 0) {
      // A folder deleted before it reached the service leaves nothing to report.
      if (!on_service) continue;
      const std::u16string& id = folder.local_folder_id;
      // Disbanding needs the id in |disbanded| and not in |deleted|. An id in both sets, or in
      // neither, counts as a plain delete.
      if (!deleted.contains(id) && disbanded.contains(id)) {
        disband.disband_local_folder_ids.push_back(id);
      } else {
        remove.deleted_local_folder_ids.push_back(id);
      }
    } else if (on_service) {
      changed.modified_folders.push_back(std::move(folder));
    } else {
      changed.created_folders.push_back(std::move(folder));
    }
  }
  // Returning here leaves the three outputs as the caller passed them.
  if (changed.created_folders.empty() && changed.modified_folders.empty() &&
      disband.disband_local_folder_ids.empty() && remove.deleted_local_folder_ids.empty()) {
    return false;
  }
  // Wraps one payload as a list with a single record. The result of Finish can be ignored because
  // it is always true.
  const auto record = [&](const UserFoldersOpsDetails& payload, OperationInfoList infos) {
    OperationRecord row;
    Finish(&AppConstants::opr_user_folders_ops, payload, std::move(infos), user_id, &row);
    return std::vector<OperationRecord>{std::move(row)};
  };
  // Adds one entry per element. |id_of| lets the same loop serve folder rows and bare ids.
  const auto entries = [](OperationInfoList* infos, const auto& ids, auto id_of, int32_t opr) {
    for (const auto& one : ids) AppendFolderOperation(infos, id_of(one), opr);
  };
  const auto folder_id = [](const UserFolderRecord& f) -> const std::u16string& {
    return f.local_folder_id;
  };
  const auto plain_id = [](const std::u16string& id) -> const std::u16string& { return id; };
  // Collected in locals and handed over together at the end. On success an output whose group is
  // empty is replaced by an empty list, so old records do not linger in it.
  std::vector<OperationRecord> new_a, new_b, new_c;
  if (!changed.created_folders.empty() || !changed.modified_folders.empty()) {
    OperationInfoList infos;
    // The operation numbers used here are 0 for created, 1 for modified, 2 for deleted and 3 for
    // disbanded. Created folders are listed before modified ones.
    entries(&infos, changed.created_folders, folder_id, 0);
    entries(&infos, changed.modified_folders, folder_id, 1);
    new_a = record(changed, std::move(infos));
  }
  if (!disband.disband_local_folder_ids.empty()) {
    OperationInfoList infos;
    entries(&infos, disband.disband_local_folder_ids, plain_id, 3);
    new_b = record(disband, std::move(infos));
  }
  if (!remove.deleted_local_folder_ids.empty()) {
    OperationInfoList infos;
    entries(&infos, remove.deleted_local_folder_ids, plain_id, 2);
    new_c = record(remove, std::move(infos));
  }
  *a = std::move(new_a);
  *b = std::move(new_b);
  *c = std::move(new_c);
  // True means at least one of the three lists holds a record.
  return true;
}

}  // namespace zettrapad
