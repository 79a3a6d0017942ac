#include "src/module/backup/backup_data.h"

#include "src/app/runtime/runtime.h"
#include "src/core/app_constants.h"
#include "src/module/backup/item_rows.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

DataDB& Db() { return Runtime::GetInstance().data_db(); }
std::u16string Me() { return Runtime::GetInstance().GetAccountId(); }

using backup_rows::AppendRows;
using backup_rows::FillRow;

// ---- Personal note kinds ----

struct NormalKind {
  using Note = UserNormalNoteRecord;
  using Snapshot = UserNormalNoteSnapshot;
  static bool Read(const std::u16string& id, Note* note) {
    return Db().GetUserNormalNote(id, note, false);
  }
  static bool FillBody(const Note& note, Snapshot* snapshot) {
    snapshot->content = note.content;
    snapshot->local_at = note.local_at;
    snapshot->vscroll_pos = note.vscroll_pos;
    return true;
  }
};

// A list kind: its snapshot and backup carry the note's live items.
template <class Derived, class NoteRecord, class ItemRecord, class SnapshotRecord>
struct ListKind {
  using Note = NoteRecord;
  using Snapshot = SnapshotRecord;
  static bool Read(const std::u16string& id, Note* note) { return Derived::ReadNote(id, note); }
  static bool FillBody(const Note& note, Snapshot* snapshot) {
    std::vector<ItemRecord> items;
    if (!Derived::ReadItems(note.local_note_id, &items)) return false;
    AppendRows(items, &snapshot->items);
    return true;
  }
};

struct RemindKind : ListKind<RemindKind, UserRemindNoteRecord, UserRemindItemRecord,
                             UserRemindNoteSnapshot> {
  static bool ReadNote(const std::u16string& id, Note* note) {
    return Db().GetUserRemindNote(id, note, false);
  }
  static bool ReadItems(const std::u16string& id, std::vector<UserRemindItemRecord>* items) {
    return Db().GetUserRemindItemsOfNote(id, items, false);
  }
};

struct TimeAxisKind : ListKind<TimeAxisKind, UserTimeAxisNoteRecord, UserTimeAxisItemRecord,
                               UserTimeAxisNoteSnapshot> {
  static bool ReadNote(const std::u16string& id, Note* note) {
    return Db().GetUserTimeAxisNote(id, note, false);
  }
  static bool ReadItems(const std::u16string& id, std::vector<UserTimeAxisItemRecord>* items) {
    return Db().GetUserTimeAxisItemsOfNote(id, false, items, false);
  }
};

struct TodoKind : ListKind<TodoKind, UserTodoNoteRecord, UserTodoItemRecord,
                           UserTodoNoteSnapshot> {
  static bool ReadNote(const std::u16string& id, Note* note) {
    return Db().GetUserTodoNote(id, note, false);
  }
  static bool ReadItems(const std::u16string& id, std::vector<UserTodoItemRecord>* items) {
    return Db().GetUserTodoItemsOfNote(id, items, false);
  }
};

template <class K>
bool BuildSnapshotText(const std::u16string& local_note_id, std::u16string* text) {
  typename K::Note note;
  if (!K::Read(local_note_id, &note)) return false;
  typename K::Snapshot snapshot;
  static_cast<NoteLookData&>(snapshot) = note;
  static_cast<NoteTimesData&>(snapshot) = note;
  static_cast<NoteWindowData&>(snapshot) = note;
  snapshot.local_note_id = note.local_note_id;
  snapshot.user_id = note.user_id;
  snapshot.privacy = note.privacy;
  snapshot.single_show = note.single_show;
  snapshot.local_sort = note.local_sort;
  if constexpr (requires { note.reversed; }) snapshot.reversed = note.reversed;
  if (!note.local_folder_id.empty()) {
    // A folder gone from the table leaves the note without one, as the
    // collection tree shows it.
    UserFolderRecord folder;
    if (Db().GetUserFolder(note.local_folder_id, &folder, true)) {
      snapshot.has_folder = true;
      snapshot.folder = {folder.local_folder_id, folder.parent_local_folder_id,
                         folder.folder_name,     folder.folder_icon,
                         folder.create_at,       folder.fold_at,
                         folder.expand_onoff};
    }
  }
  if (!K::FillBody(note, &snapshot)) return false;
  *text = snapshot.ToJson();
  return true;
}

struct NoteKindEntry {
  const std::u16string& note_type;
  const std::u16string& user_backup;
  const std::u16string& team_backup;
  const std::u16string& user_recycle;
  bool (*snapshot)(const std::u16string&, std::u16string*);
};

template <class K>
NoteKindEntry Entry(const std::u16string& note_type, const std::u16string& user_backup,
                    const std::u16string& team_backup, const std::u16string& user_recycle) {
  return {note_type, user_backup, team_backup, user_recycle, &BuildSnapshotText<K>};
}

const NoteKindEntry* FindKind(const std::u16string& note_type) {
  const AppConstants& c = *gAppConstants;
  static const NoteKindEntry kinds[] = {
      Entry<NormalKind>(c.note_type_normal, c.backup_user_normal_note, c.backup_team_normal_note,
                        c.recycle_user_normal_note),
      Entry<TodoKind>(c.note_type_todo, c.backup_user_todo_note, c.backup_team_todo_note,
                      c.recycle_user_todo_note),
      Entry<RemindKind>(c.note_type_remind, c.backup_user_remind_note, c.backup_team_remind_note,
                        c.recycle_user_remind_note),
      Entry<TimeAxisKind>(c.note_type_timeaxis, c.backup_user_timeaxis_note,
                          c.backup_team_timeaxis_note, c.recycle_user_timeaxis_note),
  };
  for (const NoteKindEntry& kind : kinds) {
    if (kind.note_type == note_type) return &kind;
  }
  return nullptr;
}

// ---- Backups ----

template <class Document, class Item>
std::u16string ItemsText(const std::vector<Item>& items) {
  Document document;
  AppendRows(items, &document.items);
  return document.ToJson();
}

// The body or the live items of the note, and the team of a team note (from
// its row; a team's inbox is named by the identity). False when the note or
// its items cannot be read; an empty note id is the kind's to-do inbox.
bool ReadBackupText(const NoteIdInfoType& note, std::u16string* team_id, std::u16string* text) {
  const AppConstants& c = *gAppConstants;
  DataDB& db = Db();
  const std::u16string& kind = note.note_type;
  if (!note.is_team) {
    const std::u16string& id = note.local_note_id;
    if (kind == c.note_type_normal) {
      UserNormalNoteRecord row;
      if (!db.GetUserNormalNote(id, &row, false)) return false;
      *text = NormalNoteBackupContent{row.content, row.local_at}.ToJson();
      return true;
    }
    if (kind == c.note_type_todo) {
      UserTodoNoteRecord row;
      std::vector<UserTodoItemRecord> items;
      if ((!id.empty() && !db.GetUserTodoNote(id, &row, false)) ||
          !db.GetUserTodoItemsOfNote(id, &items, false)) {
        return false;
      }
      *text = ItemsText<TodoItemsBackup>(items);
      return true;
    }
    if (kind == c.note_type_remind) {
      UserRemindNoteRecord row;
      std::vector<UserRemindItemRecord> items;
      if (!db.GetUserRemindNote(id, &row, false) ||
          !db.GetUserRemindItemsOfNote(id, &items, false)) {
        return false;
      }
      *text = ItemsText<RemindItemsBackup>(items);
      return true;
    }
    UserTimeAxisNoteRecord row;
    std::vector<UserTimeAxisItemRecord> items;
    if (!db.GetUserTimeAxisNote(id, &row, false) ||
        !db.GetUserTimeAxisItemsOfNote(id, IsSettingOn(row.reversed), &items, false)) {
      return false;
    }
    *text = ItemsText<TimeAxisItemsBackup>(items);
    return true;
  }
  const std::u16string& id = note.remote_note_id;
  if (kind == c.note_type_normal) {
    TeamNormalNoteRecord row;
    if (!db.GetTeamNormalNote(id, &row, false)) return false;
    *team_id = row.team_id;
    *text = NormalNoteBackupContent{row.content, row.local_at}.ToJson();
    return true;
  }
  if (kind == c.note_type_todo) {
    TeamTodoNoteRecord row;
    if (id.empty()) {
      *team_id = note.team_id;
    } else if (db.GetTeamTodoNote(id, &row, false)) {
      *team_id = row.team_id;
    } else {
      return false;
    }
    std::vector<TeamTodoItemRecord> items;
    if (!db.GetTeamTodoItemsOfNote(*team_id, id, &items)) return false;
    *text = ItemsText<TeamTodoItemsBackup>(items);
    return true;
  }
  if (kind == c.note_type_remind) {
    TeamRemindNoteRecord row;
    std::vector<TeamRemindItemRecord> items;
    if (!db.GetTeamRemindNote(id, &row, false) ||
        !db.GetTeamRemindItemsOfNote(row.team_id, id, &items)) {
      return false;
    }
    *team_id = row.team_id;
    *text = ItemsText<TeamRemindItemsBackup>(items);
    return true;
  }
  TeamTimeAxisNoteRecord row;
  std::vector<TeamTimeAxisItemRecord> items;
  if (!db.GetTeamTimeAxisNote(id, &row, false) ||
      !db.GetTeamTimeAxisItemsOfNote(id, IsSettingOn(row.reversed), &items)) {
    return false;
  }
  *team_id = row.team_id;
  *text = ItemsText<TeamTimeAxisItemsBackup>(items);
  return true;
}

RecycleV1Record NewRecycleRecord(const std::u16string& operation, std::u16string details) {
  RecycleV1Record record;
  record.operation = operation;
  record.object_details = std::move(details);
  record.state = gAppConstants->recycle_state_wait_recover;
  record.recycle_id = CreateUuidString();
  record.operater = Me();
  record.removed_at = GetCurrentSeconds();
  return record;
}

// The entries of personal items of one kind, each read while still live.
template <class Record, class Entry>
bool BuildItemsRecord(const std::vector<ItemIdInfoType>& ids,
                      bool (DataDB::*read)(const std::u16string&, Record*, bool),
                      const std::u16string& operation, RecycleV1Record* record) {
  ItemListTextOf<Entry> snapshot;
  for (const ItemIdInfoType& id : ids) {
    Record item;
    if (id.is_team || !(Db().*read)(id.local_item_id, &item, false)) return false;
    Entry& entry = snapshot.items.emplace_back();
    FillRow(item, &entry);
    entry.local_note_id = item.local_note_id;
    entry.user_id = item.user_id;
  }
  *record = NewRecycleRecord(operation, snapshot.ToJson());
  return true;
}

}  // namespace

std::u16string BackupData::BackupOperation(const NoteIdInfoType& note) {
  const NoteKindEntry* kind = FindKind(note.note_type);
  if (kind == nullptr) return {};
  return note.is_team ? kind->team_backup : kind->user_backup;
}

bool BackupData::BackupNote(const NoteIdInfoType& note) {
  BackupV1Record record;
  record.operation = BackupOperation(note);
  if (record.operation.empty() ||
      !ReadBackupText(note, &record.team_id, &record.object_details)) {
    return false;
  }
  record.belong_note_id = note.is_team ? note.remote_note_id : note.local_note_id;
  record.backup_id = CreateUuidString();
  record.operater = Me();
  record.backup_at = GetCurrentSeconds();
  if (!Db().AddBackupRecord({record})) return false;
  // The backup stands whatever the trim gives.
  Db().TrimBackupRecordsOfNote(record.operation, record.team_id, record.belong_note_id);
  return true;
}

bool BackupData::ListNoteBackups(const NoteIdInfoType& note,
                                 std::vector<BackupV1Record>* backups) {
  const std::u16string operation = BackupOperation(note);
  if (operation.empty()) return false;
  Db().GetBackupRecordsOfNote(operation, note.is_team ? note.team_id : std::u16string(),
                              note.is_team ? note.remote_note_id : note.local_note_id, backups);
  return true;
}

bool BackupData::DeleteNoteBackups(const NoteIdInfoType& note) {
  const std::u16string operation = BackupOperation(note);
  if (operation.empty()) return false;
  return Db().DeleteBackupRecordsOfNote(operation, note.is_team ? note.team_id : std::u16string(),
                                        note.is_team ? note.remote_note_id : note.local_note_id);
}

bool RecycleData::BuildNoteRecycleRecord(const NoteIdInfoType& note, RecycleV1Record* record) {
  const NoteKindEntry* kind = FindKind(note.note_type);
  if (kind == nullptr || note.is_team) return false;
  std::u16string details;
  if (!kind->snapshot(note.local_note_id, &details)) return false;
  *record = NewRecycleRecord(kind->user_recycle, std::move(details));
  return true;
}

bool RecycleData::BuildRemindItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                                RecycleV1Record* record) {
  return BuildItemsRecord<UserRemindItemRecord, UserRemindItemEntry>(
      items, &DataDB::GetUserRemindItem, gAppConstants->recycle_user_remind_items, record);
}

bool RecycleData::BuildTimeAxisItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                                  RecycleV1Record* record) {
  return BuildItemsRecord<UserTimeAxisItemRecord, UserTimeAxisItemEntry>(
      items, &DataDB::GetUserTimeAxisItem, gAppConstants->recycle_user_timeaxis_items, record);
}

bool RecycleData::BuildTodoItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                              RecycleV1Record* record) {
  return BuildItemsRecord<UserTodoItemRecord, UserTodoItemEntry>(
      items, &DataDB::GetUserTodoItem, gAppConstants->recycle_user_todo_items, record);
}

}  // namespace zettrapad
