/*
 * Turns stored notes and items into JSON text and files that text either as a backup of a note or
 * as a recycle bin record. A note's type is looked up in one fixed table, which gives the
 * operation names that rows are stored under and found by again. For a backup, the body or items
 * are read, written as JSON, stored under operation, team and note id, and older backups of that
 * key are trimmed. For the bin, a fuller snapshot with look, times and folder is built while the
 * rows can still be read, then wrapped in a record with a fresh id. The Build methods of
 * RecycleData hand that record to the caller unstored, while its Keep methods write to the bin
 * themselves.
 */
#include "src/module/backup/backup_data.h"

#include <algorithm>

#include "src/core/app_constants.h"
#include "src/module/backup/item_rows.h"
#include "src/module/data/note_data/note_bundles.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/db/records/user_note_define.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::Db;
using runtime_shortcuts::Me;

using backup_rows::AppendRows;
using backup_rows::FillRow;

// ---- Personal note kinds ----

struct NormalKind {
  using Note = UserNormalNoteRecord;
  using Snapshot = UserNormalNoteSnapshot;
  static bool Read(const std::u16string& id, bool deleted_too, Note* note) {
    return Db().GetUserNormalNote(id, note, deleted_too);
  }
  // A normal note's body lies in the row already read, so this has nothing more to fetch and
  // cannot fail, unlike the list kinds, which need a second read.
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
  // Derived is the kind itself, so the call is bound at compile time. Derived is still incomplete
  // while this base is being instantiated, so the record types come in as template parameters;
  // inside a body Derived may be used, as bodies are instantiated later.
  static bool Read(const std::u16string& id, bool deleted_too, Note* note) {
    return Derived::ReadNote(id, deleted_too, note);
  }
  static bool FillBody(const Note& note, Snapshot* snapshot) {
    std::vector<ItemRecord> items;
    // A failed item read fails the whole snapshot, so that an error is not recorded as a note with
    // an empty list.
    if (!Derived::ReadItems(note.local_note_id, &items)) return false;
    AppendRows(items, &snapshot->items);
    return true;
  }
};

// In this and the other list kinds |deleted_too| reaches the note's read alone. The items are read
// with false, so a snapshot of a note marked deleted still takes just the items that are live.
struct RemindKind
    : ListKind<RemindKind, UserRemindNoteRecord, UserRemindItemRecord, UserRemindNoteSnapshot> {
  static bool ReadNote(const std::u16string& id, bool deleted_too, Note* note) {
    return Db().GetUserRemindNote(id, note, deleted_too);
  }
  static bool ReadItems(const std::u16string& id, std::vector<UserRemindItemRecord>* items) {
    return Db().GetUserRemindItemsOfNote(id, items, false);
  }
};

struct TimeAxisKind : ListKind<TimeAxisKind, UserTimeAxisNoteRecord, UserTimeAxisItemRecord,
                               UserTimeAxisNoteSnapshot> {
  static bool ReadNote(const std::u16string& id, bool deleted_too, Note* note) {
    return Db().GetUserTimeAxisNote(id, note, deleted_too);
  }
  // The first false stands where ReadBackupText passes the note's reversed setting. A snapshot
  // carries that setting in a field of its own, so its items are read without it.
  static bool ReadItems(const std::u16string& id, std::vector<UserTimeAxisItemRecord>* items) {
    return Db().GetUserTimeAxisItemsOfNote(id, false, items, false);
  }
};

struct TodoKind : ListKind<TodoKind, UserTodoNoteRecord, UserTodoItemRecord, UserTodoNoteSnapshot> {
  static bool ReadNote(const std::u16string& id, bool deleted_too, Note* note) {
    return Db().GetUserTodoNote(id, note, deleted_too);
  }
  static bool ReadItems(const std::u16string& id, std::vector<UserTodoItemRecord>* items) {
    return Db().GetUserTodoItemsOfNote(id, items, false);
  }
};

// One body serves the four personal kinds: K supplies the record and snapshot types, the read of
// the note and the filling of the body. The output text is assigned at the very end, so a false
// return leaves the caller's string as it was.
template <class K>
bool BuildSnapshotText(const std::u16string& local_note_id, bool deleted_too,
                       std::u16string* text) {
  typename K::Note note;
  if (!K::Read(local_note_id, deleted_too, &note)) return false;
  typename K::Snapshot snapshot;
  // Each cast picks one base part that record and snapshot share and assigns it whole. A field
  // added to one of these bases is copied with no change here, while a field outside them needs
  // its own line below.
  static_cast<NoteLookData&>(snapshot) = note;
  static_cast<NoteTimesData&>(snapshot) = note;
  static_cast<NoteWindowData&>(snapshot) = note;
  snapshot.local_note_id = note.local_note_id;
  snapshot.user_id = note.user_id;
  // The test is made at compile time: for a snapshot type without this member it is false and the
  // assignment is dropped, so one template fits types with different fields.
  if constexpr (requires { snapshot.remote_note_id; })
    snapshot.remote_note_id = note.remote_note_id;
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
      // The values are matched to the folder's members by position. Several neighbours are
      // strings, so two swapped values would still compile and would store, say, the icon as the
      // name.
      snapshot.folder = {folder.local_folder_id, folder.parent_local_folder_id,
                         folder.folder_name,     folder.folder_icon,
                         folder.create_at,       folder.fold_at,
                         folder.expand_onoff};
    }
  }
  // The body comes last because it may need another read. A false here leaves before the text is
  // written.
  if (!K::FillBody(note, &snapshot)) return false;
  *text = snapshot.ToJson();
  return true;
}

// One row of the kind table. The strings are references into the application constants, not
// copies, so the constants object must outlive the table and must not be replaced once the table
// is built.
struct NoteKindEntry {
  const std::u16string& note_type;
  const std::u16string& user_backup;
  const std::u16string& team_backup;
  const std::u16string& user_recycle;
  const std::u16string& team_recycle;
  // Builds the text of a personal note. Team notes do not go through this pointer; BuildNoteRecord
  // sends them to TeamSnapshotText.
  bool (*snapshot)(const std::u16string&, bool deleted_too, std::u16string*);
};

// Ties a kind's names to its instance of BuildSnapshotText. The four strings after the type are
// user backup, team backup, user recycle and team recycle; as they share one type, a wrong order
// would compile and file records under another kind's operation.
template <class K>
NoteKindEntry Entry(const std::u16string& note_type, const std::u16string& user_backup,
                    const std::u16string& team_backup, const std::u16string& user_recycle,
                    const std::u16string& team_recycle) {
  return {note_type, user_backup, team_backup, user_recycle, team_recycle, &BuildSnapshotText<K>};
}

// Finds the row of a note type, or null for a type outside the four. The returned pointer stays
// valid for the life of the program because the table is static, so callers may keep it without
// owning it.
const NoteKindEntry* FindKind(const std::u16string& note_type) {
  const AppConstants& c = *gAppConstants;
  // Built on the first call, so the application constants must be set before any lookup. The
  // language makes this first construction happen once even with several threads calling.
  static const NoteKindEntry kinds[] = {
      Entry<NormalKind>(c.note_type_normal, c.backup_user_normal_note, c.backup_team_normal_note,
                        c.recycle_user_normal_note, c.recycle_team_normal_note),
      Entry<TodoKind>(c.note_type_todo, c.backup_user_todo_note, c.backup_team_todo_note,
                      c.recycle_user_todo_note, c.recycle_team_todo_note),
      Entry<RemindKind>(c.note_type_remind, c.backup_user_remind_note, c.backup_team_remind_note,
                        c.recycle_user_remind_note, c.recycle_team_remind_note),
      Entry<TimeAxisKind>(c.note_type_timeaxis, c.backup_user_timeaxis_note,
                          c.backup_team_timeaxis_note, c.recycle_user_timeaxis_note,
                          c.recycle_team_timeaxis_note),
  };
  for (const NoteKindEntry& kind : kinds) {
    if (kind.note_type == note_type) return &kind;
  }
  return nullptr;
}

// ---- Backups ----

template <class Document, class Item>
std::u16string ItemsText(const std::vector<Item>& items) {
  // An empty list still gives a valid document, one with no items, so a list note without items
  // can be backed up like any other.
  Document document;
  AppendRows(items, &document.items);
  return document.ToJson();
}

// The body or the live items of the note, and the team of a team note (from
// its row; a team's inbox is named by the identity). False when the note or
// its items cannot be read; an empty note id is the kind's to-do inbox.
bool ReadBackupText(const NoteIdInfoType& note, std::u16string* team_id, std::u16string* text) {
  // The output strings are filled as the reads succeed, and the team id stays untouched for a
  // personal note. The type must be one of the four: the last kind of each half is not tested by
  // name, so callers go through BackupOperation first.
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
      // For a to-do inbox the empty id skips the note's read, as there is no row to find, and the
      // items are read by the empty id. For a real note the row serves as proof that the note is
      // live; none of its fields is used.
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
    // Reached by elimination after the three tests above, so another type would be read as a time
    // axis note here.
    UserTimeAxisNoteRecord row;
    std::vector<UserTimeAxisItemRecord> items;
    // The note must be read before its items, since its reversed setting is an argument of the
    // item read. The || keeps that order and skips the second read when the first fails.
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
    // The team is then taken from the row and not from |note|. Later lookups of the backups use
    // the id in |note|, so the two have to agree for a stored backup to be found again.
    if (!db.GetTeamNormalNote(id, &row, false)) return false;
    *team_id = row.team_id;
    *text = NormalNoteBackupContent{row.content, row.local_at}.ToJson();
    return true;
  }
  if (kind == c.note_type_todo) {
    TeamTodoNoteRecord row;
    // The inbox has no row that could name its team, so the identity's own team id is used. A real
    // note takes the team from its row, and a note that cannot be read ends the call.
    if (id.empty()) {
      *team_id = note.team_id;
    } else if (db.GetTeamTodoNote(id, &row, false)) {
      *team_id = row.team_id;
    } else {
      return false;
    }
    std::vector<TeamTodoItemRecord> items;
    // |team_id| has to be settled by now. With an empty note id it is the one argument that tells
    // one team's inbox from another's.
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
  // As for a personal time axis note, the row comes first because the item read needs its reversed
  // setting.
  if (!db.GetTeamTimeAxisNote(id, &row, false) ||
      !db.GetTeamTimeAxisItemsOfNote(id, IsSettingOn(row.reversed), &items)) {
    return false;
  }
  *team_id = row.team_id;
  *text = ItemsText<TeamTimeAxisItemsBackup>(items);
  return true;
}

// Wraps a snapshot's text in a record that waits for a restore, stamped with the current user and
// time. Nothing is stored here, and each call makes a new id, so building a record twice and
// storing both gives two entries in the bin.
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

// The entries of personal items of one kind, each read while still live
// (marked deleted too with |deleted_too|).
template <class Record, class Entry>
bool BuildItemsRecord(const std::vector<ItemIdInfoType>& ids,
                      bool (DataDB::*read)(const std::u16string&, Record*, bool),
                      const std::u16string& operation, RecycleV1Record* record,
                      bool deleted_too = false) {
  // All or nothing: a team item in the group, or one that cannot be read, returns false and leaves
  // |record| as it was. An empty group passes the loop and gives a record with no items, so a
  // caller that wants none must check before.
  ItemListTextOf<Entry> snapshot;
  for (const ItemIdInfoType& id : ids) {
    Record item;
    // The team test comes first, so a team item is refused before its local id is used for a read
    // of the personal table.
    if (id.is_team || !(Db().*read)(id.local_item_id, &item, deleted_too)) return false;
    Entry& entry = snapshot.items.emplace_back();
    FillRow(item, &entry);
    // The note and service ids are set here beside the row's fields. The bin is later searched by
    // them: SameNote compares the note ids, and BinLacksItemVersionsIn the service's item id.
    entry.local_note_id = item.local_note_id;
    entry.user_id = item.user_id;
    entry.remote_note_id = item.remote_note_id;
    entry.remote_item_id = item.remote_item_id;
  }
  *record = NewRecycleRecord(operation, snapshot.ToJson());
  return true;
}

// ---- Team recycle records ----

// The team note's folder, when it is in one that can still be read; a folder
// gone from the table leaves the note without one, as for a personal note.
template <class Snapshot, class Folder>
void FillTeamFolder(const std::u16string& remote_folder_id, Snapshot* snapshot, Folder* folder) {
  // The folder is extra information, so this returns nothing and a missing one does not fail the
  // snapshot. The empty id is tested first, which spares a read for a note outside any folder.
  TeamFolderRecord row;
  if (remote_folder_id.empty() || !Db().GetTeamFolder(remote_folder_id, &row, true)) return;
  snapshot->has_folder = true;
  *folder = {row.remote_folder_id, row.parent_remote_folder_id,
             row.folder_name,      row.folder_icon,
             row.create_at,        row.fold_at,
             row.expand_onoff};
}

// The header of a team note; the snapshot's deletion time stays 0.
template <class Snapshot, class Row>
void FillTeamHeader(const Row& row, Snapshot* snapshot) {
  // Besides real rows this also takes a row put together by hand, as KeepTextTypedIntoGoneNote
  // does, so it copies fields and reads nothing from the database.
  static_cast<NoteLookData&>(*snapshot) = row;
  static_cast<NoteTimesData&>(*snapshot) = row;
  static_cast<NoteWindowData&>(*snapshot) = row;
  snapshot->remote_note_id = row.remote_note_id;
  snapshot->team_id = row.team_id;
  snapshot->delete_at = 0;
  snapshot->single_show = row.single_show;
  snapshot->local_sort = row.local_sort;
}

// The note is read with false for deleted rows, so the snapshot has to be taken before the note's
// row is marked deleted or removed.
bool TeamNormalSnapshotText(const NoteIdInfoType& note, std::u16string* text) {
  TeamNormalNoteRecord row;
  if (!Db().GetTeamNormalNote(note.remote_note_id, &row, false)) return false;
  TeamNormalNoteSnapshot snapshot;
  FillTeamHeader(row, &snapshot);
  snapshot.content = row.content;
  snapshot.local_at = row.local_at;
  snapshot.vscroll_pos = row.vscroll_pos;
  // Its folder holds the service's ids in the local id members.
  FillTeamFolder(row.remote_folder_id, &snapshot, &snapshot.folder);
  *text = snapshot.ToJson();
  return true;
}

template <class Snapshot, class Row, class Item>
bool TeamListSnapshotText(const NoteIdInfoType& note,
                          bool (DataDB::*read)(const std::u16string&, Row*, bool),
                          const std::function<bool(const Row&, std::vector<Item>*)>& read_items,
                          std::u16string* text) {
  // The shared path of the three team list kinds. |read_items| is given the whole row because the
  // kinds need different arguments from it: to-do and remind items go by team and note, time axis
  // items by note and reversed setting.
  Row row;
  std::vector<Item> items;
  if (!(Db().*read)(note.remote_note_id, &row, false) || !read_items(row, &items)) return false;
  Snapshot snapshot;
  FillTeamHeader(row, &snapshot);
  // Dropped at compile time for a row type without this field, as in BuildSnapshotText.
  if constexpr (requires { row.reversed; }) snapshot.reversed = row.reversed;
  FillTeamFolder(row.remote_folder_id, &snapshot, &snapshot.folder);
  // A snapshot item has the stored record as a base. The cast assigns that base part from the row
  // and leaves whatever else the entry holds at its initial value.
  for (const Item& item : items) static_cast<Item&>(snapshot.items.emplace_back()) = item;
  *text = snapshot.ToJson();
  return true;
}

// Needs a known type: the last return takes all that is not normal, to-do or remind for a time
// axis note. BuildNoteRecord looks the type up in the table before it calls this.
bool TeamSnapshotText(const NoteIdInfoType& note, std::u16string* text) {
  const AppConstants& c = *gAppConstants;
  if (note.note_type == c.note_type_normal) return TeamNormalSnapshotText(note, text);
  if (note.note_type == c.note_type_todo) {
    // The three types are spelled out because a lambda cannot be deduced into a std::function
    // parameter. With them given, it converts as an ordinary argument.
    return TeamListSnapshotText<TeamTodoNoteSnapshot, TeamTodoNoteRecord, TeamTodoItemRecord>(
        note, &DataDB::GetTeamTodoNote,
        [](const TeamTodoNoteRecord& row, std::vector<TeamTodoItemRecord>* items) {
          return Db().GetTeamTodoItemsOfNote(row.team_id, row.remote_note_id, items);
        },
        text);
  }
  if (note.note_type == c.note_type_remind) {
    return TeamListSnapshotText<TeamRemindNoteSnapshot, TeamRemindNoteRecord, TeamRemindItemRecord>(
        note, &DataDB::GetTeamRemindNote,
        [](const TeamRemindNoteRecord& row, std::vector<TeamRemindItemRecord>* items) {
          return Db().GetTeamRemindItemsOfNote(row.team_id, row.remote_note_id, items);
        },
        text);
  }
  return TeamListSnapshotText<TeamTimeAxisNoteSnapshot, TeamTimeAxisNoteRecord,
                              TeamTimeAxisItemRecord>(
      note, &DataDB::GetTeamTimeAxisNote,
      [](const TeamTimeAxisNoteRecord& row, std::vector<TeamTimeAxisItemRecord>* items) {
        return Db().GetTeamTimeAxisItemsOfNote(row.remote_note_id, IsSettingOn(row.reversed),
                                               items);
      },
      text);
}

// The entries of team items of one note, each read while still live.
template <class Record>
bool BuildTeamItemsRecord(const std::vector<ItemIdInfoType>& ids,
                          bool (DataDB::*read)(const std::u16string&, Record*, bool),
                          const std::u16string& operation, RecycleV1Record* record) {
  // The record holds the items as one group of one team note. A personal id, an item that cannot
  // be read or a second note ends the call with |record| untouched.
  ItemListTextOf<TeamItemEntryOf<Record>> snapshot;
  for (const ItemIdInfoType& id : ids) {
    Record item;
    if (!id.is_team || !(Db().*read)(id.remote_item_id, &item, false)) return false;
    // One deletion removes the items of one note.
    if (!snapshot.items.empty() && (item.remote_note_id != snapshot.items[0].remote_note_id ||
                                    item.team_id != snapshot.items[0].team_id)) {
      return false;
    }
    static_cast<Record&>(snapshot.items.emplace_back()) = item;
  }
  *record = NewRecycleRecord(operation, snapshot.ToJson());
  return true;
}

// A group of one owner: team items when the first is a team's.
template <class UserRecord, class UserEntry, class TeamRecord>
bool BuildAnyItemsRecord(const std::vector<ItemIdInfoType>& ids,
                         bool (DataDB::*read_user)(const std::u16string&, UserRecord*, bool),
                         bool (DataDB::*read_team)(const std::u16string&, TeamRecord*, bool),
                         const std::u16string& user_operation, const std::u16string& team_operation,
                         RecycleV1Record* record) {
  // The first id alone chooses the builder, which then tests each id itself, so a mixed group
  // fails in either of them. The size is tested before the first element is used, and an empty
  // group goes the personal way.
  if (!ids.empty() && ids[0].is_team) {
    return BuildTeamItemsRecord<TeamRecord>(ids, read_team, team_operation, record);
  }
  return BuildItemsRecord<UserRecord, UserEntry>(ids, read_user, user_operation, record);
}

// Stores |record| (its key, text and note given) as a new backup and trims
// the note's older ones.
bool StoreBackup(BackupV1Record record, std::u16string* backup_id = nullptr) {
  // The id, user and time are set here, so a caller fills in the operation, team, note and text
  // and no more. |record| is a copy, and its changes do not reach the caller.
  record.backup_id = CreateUuidString();
  // Written before the store is tried, so it replaces the caller's old value even on failure. A
  // caller that still needs the old id has to copy it first.
  if (backup_id) *backup_id = record.backup_id;
  record.operater = Me();
  record.backup_at = GetCurrentSeconds();
  if (!Db().AddBackupRecord({record})) return false;
  // The backup stands whatever the trim gives.
  Db().TrimBackupRecordsOfNote(record.operation, record.team_id, record.belong_note_id);
  return true;
}

}  // namespace

// An empty result means that the type has no backups. The other methods test for it before they
// read or store, which also keeps unknown types away from ReadBackupText.
std::u16string BackupData::BackupOperation(const NoteIdInfoType& note) {
  const NoteKindEntry* kind = FindKind(note.note_type);
  if (kind == nullptr) return {};
  return note.is_team ? kind->team_backup : kind->user_backup;
}

// The empty id says that there is no earlier backup to replace, so this adds one more. The new id
// is dropped.
bool BackupData::BackupNote(const NoteIdInfoType& note) {
  std::u16string backup_id;
  return BackupNoteInPlaceOf(note, &backup_id);
}

// |backup_id| goes both ways: in, the backup to replace or an empty string; out, the new one. A
// caller that passes the same string again and again keeps one moving backup instead of a growing
// row of them.
bool BackupData::BackupNoteInPlaceOf(const NoteIdInfoType& note, std::u16string* backup_id) {
  BackupV1Record record;
  record.operation = BackupOperation(note);
  if (record.operation.empty() || !ReadBackupText(note, &record.team_id, &record.object_details)) {
    return false;
  }
  record.belong_note_id = note.is_team ? note.remote_note_id : note.local_note_id;
  // Copied now because StoreBackup overwrites |backup_id|. With "a" passed in and "b" created, "b"
  // is stored, then "a" is deleted, and the caller is left with "b".
  const std::u16string replaced = *backup_id;
  if (!StoreBackup(std::move(record), backup_id)) return false;
  // Deleted after the new backup is stored, so a failed store leaves the old one in place. The
  // result of this delete does not change the answer.
  if (!replaced.empty()) Db().DeleteBackupRecord(replaced);
  return true;
}

namespace {

// The normal-note backups of |note|, each read; false when it has no backups
// of its own kind.
bool NormalNoteBackupsOf(const NoteIdInfoType& note, BackupV1Record* record,
                         std::vector<NormalNoteBackupContent>* bodies) {
  // Besides the bodies this fills the key fields of |record|, so the caller needs to add only a
  // text before passing it to StoreBackup.
  record->operation = BackupData::BackupOperation(note);
  if (record->operation.empty()) return false;
  record->team_id = note.is_team ? note.team_id : std::u16string();
  record->belong_note_id = note.is_team ? note.remote_note_id : note.local_note_id;
  std::vector<BackupV1Record> kept;
  Db().GetBackupRecordsOfNote(record->operation, record->team_id, record->belong_note_id, &kept);
  for (const BackupV1Record& backup : kept) {
    // Parsed straight into the new element, which is taken off again when the text cannot be read.
    // An unreadable backup is thus skipped and does not end the search.
    if (!bodies->emplace_back().FromJson(backup.object_details)) bodies->pop_back();
  }
  return true;
}

// True when a backup has the same typing time but another text. With "ab" kept at 100, the text
// "abc" at 100 gives true, while "ab" at 100 and "abc" at 101 both give false.
bool CameDown(const std::vector<NormalNoteBackupContent>& bodies, const std::u16string& content,
              int64_t local_at) {
  return std::any_of(bodies.begin(), bodies.end(), [&](const NormalNoteBackupContent& body) {
    return body.local_at == local_at && body.content != content;
  });
}

// |content| as one more backup of |record|'s note unless one of |bodies|
// holds it.
bool StoreTextUnlessKept(BackupV1Record record, const std::vector<NormalNoteBackupContent>& bodies,
                         const std::u16string& content, int64_t local_at) {
  // The text alone is compared and the time is ignored, so the same text typed at another moment
  // counts as kept. True means that a backup holds the text, whether found or just stored.
  for (const NormalNoteBackupContent& body : bodies) {
    if (body.content == content) return true;
  }
  record.object_details = NormalNoteBackupContent{content, local_at}.ToJson();
  return StoreBackup(std::move(record));
}

}  // namespace

// Here an empty text gives false, as there is nothing to keep. KeepTextASaveReplaces answers true
// for the same input, so the two results cannot be read alike.
bool BackupData::KeepNormalNoteText(const NoteIdInfoType& note, const std::u16string& content,
                                    int64_t local_at) {
  BackupV1Record record;
  std::vector<NormalNoteBackupContent> bodies;
  if (content.empty() || !NormalNoteBackupsOf(note, &record, &bodies)) return false;
  return StoreTextUnlessKept(std::move(record), bodies, content, local_at);
}

// Only asks and stores nothing. False covers a type without backups as well as a note whose
// backups show no other text for that time.
bool BackupData::TextCameDown(const NoteIdInfoType& note, const std::u16string& content,
                              int64_t local_at) {
  BackupV1Record record;
  std::vector<NormalNoteBackupContent> bodies;
  return NormalNoteBackupsOf(note, &record, &bodies) && CameDown(bodies, content, local_at);
}

bool BackupData::KeepTextASaveReplaces(const NoteIdInfoType& note, const std::u16string& content,
                                       int64_t local_at) {
  // One read of the note's backups for both questions: this runs at every
  // save's completion.
  BackupV1Record record;
  // True means that the save may go on with nothing lost: the text was empty, did not come down,
  // or is in a backup. False is left for a store that failed. With "ab" kept at 100, replacing
  // "abc" at 100 stores "abc", while replacing "abc" at 101 stores nothing.
  std::vector<NormalNoteBackupContent> bodies;
  if (content.empty() || !NormalNoteBackupsOf(note, &record, &bodies) ||
      !CameDown(bodies, content, local_at)) {
    return true;
  }
  return StoreTextUnlessKept(std::move(record), bodies, content, local_at);
}

namespace {

// The note's live |items| with |local_item_id|'s text set to |content|, as one
// backup of the note, unless one of its backups holds that list already.
template <class Document, class Item>
bool KeepItemsWithText(const NoteIdInfoType& note, std::vector<Item> items,
                       const std::u16string& local_item_id, const std::u16string& content) {
  // |items| is the caller's list by value, so the old text is put into a copy and the stored rows
  // stay as they are.
  bool found = false;
  for (Item& item : items) {
    if (item.local_item_id != local_item_id) continue;
    item.content = content;
    found = true;
  }
  if (!found) return true;  // gone meanwhile: nothing of it to keep
  BackupV1Record record;
  record.operation = BackupData::BackupOperation(note);
  if (record.operation.empty()) return false;
  // The team id stays empty because the one caller refuses team notes. The lookup below passes an
  // empty team for the same reason, and the two must match for earlier backups to be found.
  record.belong_note_id = note.local_note_id;
  record.object_details = ItemsText<Document>(items);
  std::vector<BackupV1Record> kept;
  Db().GetBackupRecordsOfNote(record.operation, {}, record.belong_note_id, &kept);
  for (const BackupV1Record& backup : kept) {
    // The whole text is compared, so a list that differs in any written field, or in the order of
    // its items, counts as another version and is stored.
    if (backup.object_details == record.object_details) return true;
  }
  return StoreBackup(std::move(record));
}

}  // namespace

bool BackupData::KeepReplacedItemText(const NoteIdInfoType& note,
                                      const std::u16string& local_item_id,
                                      const std::u16string& content) {
  const AppConstants& c = *gAppConstants;
  DataDB& db = Db();
  const std::u16string& id = note.local_note_id;
  // False means not kept, here for a team note or an empty text. An item that has gone from the
  // note gives true further down, since KeepItemsWithText finds nothing to put the text into.
  if (note.is_team || content.empty()) return false;
  if (note.note_type == c.note_type_todo) {
    std::vector<UserTodoItemRecord> items;
    return db.GetUserTodoItemsOfNote(id, &items, false) &&
           KeepItemsWithText<TodoItemsBackup>(note, std::move(items), local_item_id, content);
  }
  if (note.note_type == c.note_type_remind) {
    std::vector<UserRemindItemRecord> items;
    return db.GetUserRemindItemsOfNote(id, &items, false) &&
           KeepItemsWithText<RemindItemsBackup>(note, std::move(items), local_item_id, content);
  }
  if (note.note_type != c.note_type_timeaxis) return false;
  // The row is needed for its reversed setting. The items must be read with the same arguments as
  // in ReadBackupText, or an unchanged list could come in another order and fail the text
  // comparison with the note's earlier backups.
  UserTimeAxisNoteRecord row;
  std::vector<UserTimeAxisItemRecord> items;
  return db.GetUserTimeAxisNote(id, &row, false) &&
         db.GetUserTimeAxisItemsOfNote(id, IsSettingOn(row.reversed), &items, false) &&
         KeepItemsWithText<TimeAxisItemsBackup>(note, std::move(items), local_item_id, content);
}

namespace {

template <class Backup>
bool BackupHoldsItemText(const BackupV1Record& backup, const std::u16string& content) {
  // Any item with this text will do, since no item id is compared. A backup that cannot be read
  // counts as not holding it.
  Backup kept;
  return kept.ReadWhole(backup.object_details) &&
         std::any_of(kept.items.begin(), kept.items.end(),
                     [&](const auto& item) { return item.content == content; });
}

template <class Backup>
bool KeepSavedItemTextOf(const NoteIdInfoType& note, const std::u16string& content) {
  std::vector<BackupV1Record> backups;  // newest first
  if (!Db().GetBackupRecordsOfNote(BackupData::BackupOperation(note), {}, note.local_note_id,
                                   &backups)) {
    return false;
  }
  // A new backup is made just when the newest one lacks the text and an older one has it. With
  // lists holding "b" (newest) and "a" (older), saving "a" makes one and saving "b" or "c" does
  // not. The empty test has to stay first, because front and next need at least one element.
  if (backups.empty() || BackupHoldsItemText<Backup>(backups.front(), content) ||
      std::none_of(std::next(backups.begin()), backups.end(), [&](const BackupV1Record& backup) {
        return BackupHoldsItemText<Backup>(backup, content);
      })) {
    return true;
  }
  // This reads the rows as they are stored now, so the saved text must already be in the database
  // for the new backup to hold it.
  return BackupData::BackupNote(note);
}

}  // namespace

bool BackupData::KeepSavedItemText(const NoteIdInfoType& note, const std::u16string& content) {
  const AppConstants& c = *gAppConstants;
  // True here means that nothing had to be done, unlike KeepReplacedItemText, where the same input
  // gives false.
  if (note.is_team || content.empty()) return true;
  if (note.note_type == c.note_type_todo) {
    return KeepSavedItemTextOf<TodoItemsBackup>(note, content);
  }
  if (note.note_type == c.note_type_remind) {
    return KeepSavedItemTextOf<RemindItemsBackup>(note, content);
  }
  if (note.note_type == c.note_type_timeaxis) {
    return KeepSavedItemTextOf<TimeAxisItemsBackup>(note, content);
  }
  return true;
}

// Files the note's present body or items together with the title that is being replaced. The title
// goes into the backup's JSON as an extra member, beside what ReadBackupText wrote.
bool BackupData::KeepReplacedTitle(const NoteIdInfoType& note, const std::u16string& title) {
  if (title.empty()) return true;
  BackupV1Record record;
  record.operation = BackupOperation(note);
  JsonDocument body;
  // The order matters: the operation proves the type before ReadBackupText relies on it, and the
  // text must be read before it can be parsed.
  if (record.operation.empty() || !ReadBackupText(note, &record.team_id, &record.object_details) ||
      !ParseJson(record.object_details, body) || !body.IsObject()) {
    return false;
  }
  record.belong_note_id = note.is_team ? note.remote_note_id : note.local_note_id;
  std::vector<BackupV1Record> kept;
  Db().GetBackupRecordsOfNote(record.operation, record.team_id, record.belong_note_id, &kept);
  for (const BackupV1Record& backup : kept) {
    JsonDocument old;
    // The title alone decides, so a backup with this title and an older body is enough. A backup
    // without the member reads as an empty title and cannot match, as |title| is not empty here.
    if (ParseJson(backup.object_details, old) && old.IsObject() &&
        GetJsonStringOrDefault(old, u"title", u"") == title) {
      return true;
    }
  }
  SetJsonString(body, u"title", title);
  record.object_details = SerializeJson(body);
  return StoreBackup(std::move(record));
}

// True says that the type has backups at all, not that any were found; a note without any also
// gives true.
bool BackupData::ListNoteBackups(const NoteIdInfoType& note, std::vector<BackupV1Record>* backups) {
  const std::u16string operation = BackupOperation(note);
  if (operation.empty()) return false;
  Db().GetBackupRecordsOfNote(operation, note.is_team ? note.team_id : std::u16string(),
                              note.is_team ? note.remote_note_id : note.local_note_id, backups);
  return true;
}

// Uses the same three-part key that StoreBackup files under, so it reaches the backups of this
// note and kind and no others. An unknown type is refused before the database is touched.
bool BackupData::DeleteNoteBackups(const NoteIdInfoType& note) {
  const std::u16string operation = BackupOperation(note);
  if (operation.empty()) return false;
  return Db().DeleteBackupRecordsOfNote(operation, note.is_team ? note.team_id : std::u16string(),
                                        note.is_team ? note.remote_note_id : note.local_note_id);
}

namespace {

// |deleted_too|: a personal note marked deleted here is read as it stands.
bool BuildNoteRecord(const NoteIdInfoType& note, bool deleted_too, RecycleV1Record* record) {
  // The table gives the recycle operation and, for a personal note, the snapshot function. It also
  // vouches for the type, which TeamSnapshotText needs. |record| is written only when the snapshot
  // succeeded.
  const NoteKindEntry* kind = FindKind(note.note_type);
  if (kind == nullptr) return false;
  std::u16string details;
  if (note.is_team ? !TeamSnapshotText(note, &details)
                   : !kind->snapshot(note.local_note_id, deleted_too, &details)) {
    return false;
  }
  *record =
      NewRecycleRecord(note.is_team ? kind->team_recycle : kind->user_recycle, std::move(details));
  return true;
}

}  // namespace

// Call this before the note is deleted: with false passed on, a note already marked deleted cannot
// be read and gives no record.
bool RecycleData::BuildNoteRecycleRecord(const NoteIdInfoType& note, RecycleV1Record* record) {
  return BuildNoteRecord(note, false, record);
}

bool RecycleData::BuildRemindItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                                RecycleV1Record* record) {
  // The team record type is not written out but deduced from the team read function. As the flag
  // for deleted rows is left at its default, the items have to be still live.
  return BuildAnyItemsRecord<UserRemindItemRecord, UserRemindItemEntry>(
      items, &DataDB::GetUserRemindItem, &DataDB::GetTeamRemindItem,
      gAppConstants->recycle_user_remind_items, gAppConstants->recycle_team_remind_items, record);
}

bool RecycleData::BuildTimeAxisItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                                  RecycleV1Record* record) {
  return BuildAnyItemsRecord<UserTimeAxisItemRecord, UserTimeAxisItemEntry>(
      items, &DataDB::GetUserTimeAxisItem, &DataDB::GetTeamTimeAxisItem,
      gAppConstants->recycle_user_timeaxis_items, gAppConstants->recycle_team_timeaxis_items,
      record);
}

bool RecycleData::BuildTodoItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                              RecycleV1Record* record) {
  return BuildAnyItemsRecord<UserTodoItemRecord, UserTodoItemEntry>(
      items, &DataDB::GetUserTodoItem, &DataDB::GetTeamTodoItem,
      gAppConstants->recycle_user_todo_items, gAppConstants->recycle_team_todo_items, record);
}

bool RecycleData::BinLacksVersionOf(const std::u16string& note_type, int64_t create_at,
                                    const std::u16string& title, const std::u16string& content,
                                    bool kept_after_delete) {
  // Entries are matched by operation and creation time. An entry without a creation time reads as
  // 0, which is why a |create_at| of 0 or less is refused below. A bin that cannot be read also
  // answers false.
  const NoteKindEntry* kind = FindKind(note_type);
  std::vector<RecycleV1Record> records;
  // Restored entries too: the note restored is a new one, and the deleted
  // one's other version still belongs beside it.
  if (kind == nullptr || create_at <= 0 || !Db().GetRecycleRecords(&records)) return false;
  // List notes are compared by title alone, since |content| has no single counterpart in their
  // entries.
  const bool normal = note_type == gAppConstants->note_type_normal;
  bool held = false;
  for (const RecycleV1Record& record : records) {
    JsonDocument body;
    if (record.operation != kind->user_recycle || !ParseJson(record.object_details, body) ||
        !body.IsObject() || GetJsonInt64Or(body, u"create_at", 0) != create_at) {
      continue;
    }
    if (GetJsonStringOrDefault(body, u"title", u"") == title &&
        (!normal || GetJsonStringOrDefault(body, u"content", u"") == content)) {
      return false;
    }
    // The entry is of this note but holds another version. The search goes on, because a later
    // entry may hold the same one and turn the answer to false.
    held = true;
  }
  // For a note created at 500 with one entry titled "A" and content "x", asking for "A" and "y"
  // gives true and for "A" and "x" false. When no entry has that creation time,
  // |kept_after_delete| is the answer.
  return held || kept_after_delete;
}

namespace {

// An item of the bin and a stored or downloaded one of the same note: by the
// local id, or by the service's once the note is gone from here (a downloaded
// item then names it by that id, which a note made here never had as its own).
template <class Binned, class Item>
bool SameNote(const Binned& binned, const Item& item) {
  // Two empty service ids must not count as equal, or two unrelated notes that were not uploaded
  // would match; hence the test before the second comparison.
  return binned.local_note_id == item.local_note_id ||
         (!binned.remote_note_id.empty() && binned.remote_note_id == item.remote_note_id);
}

// Adds |item_json| (a stored item of the snapshot's kind) to the waiting entry
// of the note the service calls |remote_note_id|, unless an item with its text
// is there already. False when no entry of that note waits or a write fails.
template <class Snapshot, class ItemsSnapshot, class ItemRecord>
bool AddItemToNoteEntry(const std::u16string& operation, const std::u16string& items_operation,
                        const std::u16string& remote_note_id, const std::u16string& item_json) {
  std::vector<RecycleV1Record> records;
  ItemRecord item;
  // The cheap tests come first: without a service id there is nothing to match by, and an
  // unreadable item ends the call before the bin is read.
  if (remote_note_id.empty() || !ReadJsonText(item_json, item) ||
      !Db().GetRecycleRecordsByState(&records)) {
    return false;
  }
  // The first waiting entry that matches decides, as each path below returns. Entries of other
  // kinds or notes, and those that cannot be parsed, are passed over.
  for (const RecycleV1Record& record : records) {
    Snapshot snapshot;
    if (record.operation != operation || !snapshot.FromJson(record.object_details) ||
        snapshot.remote_note_id != remote_note_id) {
      continue;
    }
    for (const auto& held : snapshot.items) {
      // True here and in the search below means that the text is already in the bin, so the caller
      // need not tell it from a fresh write.
      if (held.content == item.content) return true;
    }
    // An entry of the item alone may hold it already: the catch-up before
    // this computer's delete went up met that text.
    for (const RecycleV1Record& other : records) {
      ItemsSnapshot items;
      if (other.operation != items_operation || !items.ReadWhole(other.object_details)) continue;
      for (const auto& held : items.items) {
        if (SameNote(held, snapshot) && held.content == item.content) {
          return true;
        }
      }
    }
    // The entry is rewritten under its own recycle id, so restoring the note brings this item
    // along and the bin shows no second entry.
    FillRow(item, &snapshot.items.emplace_back());
    return Db().SetRecycleRecordDetails(record.recycle_id, snapshot.ToJson());
  }
  return false;
}

// See BinLacksItemVersionsOf; one read of the bin for the batch.
template <class Snapshot, class NoteSnapshot, class ItemRecord>
std::vector<bool> BinLacksItemVersionsIn(const std::u16string& operation,
                                         const std::u16string& note_operation,
                                         const std::vector<std::u16string>& item_jsons) {
  // One answer for each input, at the same index. The answers start as false, so an unreadable bin
  // or item reports nothing lacking.
  std::vector<bool> lacks(item_jsons.size(), false);
  std::vector<RecycleV1Record> records;
  // Restored entries too (see BinLacksVersionOf).
  if (!Db().GetRecycleRecords(&records)) return lacks;
  std::vector<Snapshot> entries;
  std::vector<NoteSnapshot> notes;
  for (const RecycleV1Record& record : records) {
    // The records are split once into note entries and item entries, before the loop over the
    // inputs, so the JSON of the bin is not parsed again for each item.
    if (record.operation == note_operation) {
      if (!notes.emplace_back().FromJson(record.object_details)) notes.pop_back();
      continue;
    }
    if (record.operation != operation) continue;
    // Read as a restore reads it, entries of older versions too.
    if (!entries.emplace_back().ReadWhole(record.object_details)) entries.pop_back();
  }
  for (size_t i = 0; i < item_jsons.size(); ++i) {
    ItemRecord item;
    if (!ReadJsonText(item_jsons[i], item)) continue;
    // Changed at the service after its delete: another computer's text of an
    // item of a note deleted here, whose folder's delete kept no entry.
    bool held = item.delete_at > 0 && item.update_at > item.delete_at, same_text = false;
    for (const Snapshot& entry : entries) {
      for (const auto& binned : entry.items) {
        // Passes over an entry unless it is of the same note and one of three things agrees: the
        // local item id, the service's item id if set, or the creation time if positive. The two
        // guards keep unset values from matching each other.
        if (!SameNote(binned, item) ||
            (binned.local_item_id != item.local_item_id &&
             (binned.remote_item_id.empty() || binned.remote_item_id != item.remote_item_id) &&
             (item.create_at <= 0 || binned.create_at != item.create_at))) {
          continue;
        }
        held = true;
        // Gathered over all entries, as the bin may hold several versions. With "a" and "b"
        // binned, an item reading "b" is not lacking, while one reading "c" is.
        same_text = same_text || binned.content == item.content;
      }
    }
    // A note this computer deleted (and restored since, or its entry would
    // have taken the item): the item is another computer's version of it.
    for (const NoteSnapshot& note : notes) {
      if (item.remote_note_id.empty() || note.remote_note_id != item.remote_note_id) continue;
      held = true;
      // Here the text is looked for among all items of the note's entry, not just the matching
      // one, so an equal text anywhere in that note counts as held.
      for (const auto& binned : note.items) {
        same_text = same_text || binned.content == item.content;
      }
    }
    // An item deleted at 100 and updated at 120 starts out as held, so it is reported even with no
    // entry in the bin, unless its text turns up there.
    lacks[i] = held && !same_text;
  }
  return lacks;
}

}  // namespace

std::vector<bool> RecycleData::BinLacksItemVersionsOf(
    const std::u16string& note_type, const std::vector<std::u16string>& item_jsons) {
  // The type picks the pair of operations and the matching snapshot types, which must belong to
  // the same kind for the entries to be parsed.
  const AppConstants& c = *gAppConstants;
  if (note_type == c.note_type_todo) {
    return BinLacksItemVersionsIn<UserTodoItemsSnapshot, UserTodoNoteSnapshot, UserTodoItemRecord>(
        c.recycle_user_todo_items, c.recycle_user_todo_note, item_jsons);
  }
  if (note_type == c.note_type_remind) {
    return BinLacksItemVersionsIn<UserRemindItemsSnapshot, UserRemindNoteSnapshot,
                                  UserRemindItemRecord>(c.recycle_user_remind_items,
                                                        c.recycle_user_remind_note, item_jsons);
  }
  if (note_type == c.note_type_timeaxis) {
    return BinLacksItemVersionsIn<UserTimeAxisItemsSnapshot, UserTimeAxisNoteSnapshot,
                                  UserTimeAxisItemRecord>(c.recycle_user_timeaxis_items,
                                                          c.recycle_user_timeaxis_note, item_jsons);
  }
  // Normal notes have no items and end here, still with one answer for each input so that the
  // caller can index the result.
  return std::vector<bool>(item_jsons.size(), false);
}

bool RecycleData::KeepItemInNoteEntry(const std::u16string& note_type,
                                      const std::u16string& remote_note_id,
                                      const std::u16string& item_json) {
  const AppConstants& c = *gAppConstants;
  if (note_type == c.note_type_todo) {
    return AddItemToNoteEntry<UserTodoNoteSnapshot, UserTodoItemsSnapshot, UserTodoItemRecord>(
        c.recycle_user_todo_note, c.recycle_user_todo_items, remote_note_id, item_json);
  }
  if (note_type == c.note_type_remind) {
    return AddItemToNoteEntry<UserRemindNoteSnapshot, UserRemindItemsSnapshot,
                              UserRemindItemRecord>(
        c.recycle_user_remind_note, c.recycle_user_remind_items, remote_note_id, item_json);
  }
  if (note_type == c.note_type_timeaxis) {
    return AddItemToNoteEntry<UserTimeAxisNoteSnapshot, UserTimeAxisItemsSnapshot,
                              UserTimeAxisItemRecord>(
        c.recycle_user_timeaxis_note, c.recycle_user_timeaxis_items, remote_note_id, item_json);
  }
  // A type without items has no entry that could take one, so the caller learns that nothing was
  // kept.
  return false;
}

bool RecycleData::KeepTeamNoteAsTyped(const NoteIdInfoType& note, const std::u16string& title) {
  RecycleV1Record record;
  // The team note's row must still be live, since its snapshot is read from it.
  if (!note.is_team || !BuildNoteRecord(note, false, &record)) return false;
  // An empty title leaves the stored one in the entry. Otherwise the typed title replaces it in
  // the JSON, and the note's row itself is not changed.
  if (!title.empty()) {
    JsonDocument body;
    if (!ParseJson(record.object_details, body) || !body.IsObject()) return false;
    SetJsonString(body, u"title", title);
    record.object_details = SerializeJson(body);
  }
  return Db().AddRecycleRecord(record);
}

namespace {

// |entry|, a normal note's record, stored with |content| typed at |local_at|.
bool KeepEntryWithText(RecycleV1Record entry, const std::u16string& content, int64_t local_at) {
  // The text and its time replace those in the snapshot while its other fields stay, so a restore
  // brings back the same note with the typed text. An empty text is refused, and so is an entry of
  // another kind.
  JsonDocument body;
  const AppConstants& c = *gAppConstants;
  if ((entry.operation != c.recycle_team_normal_note &&
       entry.operation != c.recycle_user_normal_note) ||
      content.empty() || !ParseJson(entry.object_details, body) || !body.IsObject()) {
    return false;
  }
  SetJsonString(body, u"content", content);
  SetJsonInt64(body, u"local_at", local_at);
  entry.object_details = SerializeJson(body);
  return Db().AddRecycleRecord(entry);
}

}  // namespace

bool RecycleData::KeepTeamNormalNoteText(RecycleV1Record entry, const std::u16string& content,
                                         int64_t local_at) {
  // KeepEntryWithText accepts personal entries as well, so the limit to team notes has to be set
  // here.
  if (entry.operation != gAppConstants->recycle_team_normal_note) return false;
  return KeepEntryWithText(std::move(entry), content, local_at);
}

bool RecycleData::KeepTextTypedIntoGoneNote(const NoteIdInfoType& note,
                                            const std::u16string& content, int64_t local_at) {
  if (note.note_type != gAppConstants->note_type_normal) return false;
  RecycleV1Record entry;
  if (!note.is_team) {
    // A personal note deleted elsewhere keeps its row, marked deleted.
    UserNormalNoteRecord live, deleted;
    // The two reads together prove the state: the note must not be found live but must be found
    // when deleted rows count. A note still live, or one without any row, gives false and nothing
    // is stored.
    if (Db().GetUserNormalNote(note.local_note_id, &live, false) ||
        !Db().GetUserNormalNote(note.local_note_id, &deleted, true) ||
        !BuildNoteRecord(note, true, &entry)) {
      return false;
    }
    // Without a service id there is no row at the service to put the text into, so the bin entry
    // on this computer is all that is written.
    if (deleted.remote_note_id.empty())
      return KeepEntryWithText(std::move(entry), content, local_at);
    // The service keeps the deleted row: the text goes into it too, where the
    // deleting computer's download finds it for its bin.
    const UserNoteKeepInDeletedDetails typed{gAppConstants->note_type_normal,
                                             deleted.remote_note_id, u"content", content, local_at};
    // The first function writes the bin entry and the second makes the change for the service. The
    // entry is passed as a copy, not moved, so the function leaves its captured value whole.
    return WriteChange(
        Db(), [&] { return KeepEntryWithText(entry, content, local_at); },
        [&] {
          return ChangeLog{gAppConstants->opr_user_note_keep_in_deleted, typed.ToJson(), {}};
        },
        Runtime::GetInstance().GetAccountId());
  }
  // A team note's row went with its deletion: the ids are what is left of it.
  TeamNormalNoteRecord row;
  // Asked with deleted rows included: a row that can still be read means that the note is not gone
  // in this sense, and nothing is kept.
  if (Db().GetTeamNormalNote(note.remote_note_id, &row, true)) return false;
  row.team_id = note.team_id;
  row.remote_note_id = note.remote_note_id;
  // The real times went with the row, so the typing time stands in for both and the entry does not
  // carry a creation time of zero.
  row.create_at = local_at;
  row.update_at = local_at;
  TeamNormalNoteSnapshot snapshot;
  FillTeamHeader(row, &snapshot);
  // The snapshot has no text yet; KeepEntryWithText puts it in, and also refuses an empty one
  // before anything is stored.
  entry = NewRecycleRecord(gAppConstants->recycle_team_normal_note, snapshot.ToJson());
  return KeepEntryWithText(std::move(entry), content, local_at);
}

bool RecycleData::KeepTextTypedIntoGoneTodoItem(const ItemIdInfoType& item,
                                                const std::u16string& content) {
  const AppConstants& c = *gAppConstants;
  // Tested for both owners at once, because the code below stores |content| without looking at it
  // again.
  if (content.empty()) return false;
  if (item.is_team) {
    // The item's row went with its note's deletion: the ids are what is left.
    TeamTodoItemRecord row;
    // An item row that can still be read, even one marked deleted, gives false, as for a team note
    // above.
    if (Db().GetTeamTodoItem(item.remote_item_id, &row, true)) return false;
    TeamTodoItemsSnapshot snapshot;
    // The entry is made from the ids and the typed text alone. Fields such as the note's id are
    // not known here and keep their initial values.
    TeamTodoItemEntry& kept = snapshot.items.emplace_back();
    kept.team_id = item.team_id;
    kept.remote_item_id = item.remote_item_id;
    kept.content = content;
    return Db().AddRecycleRecord(NewRecycleRecord(c.recycle_team_todo_items, snapshot.ToJson()));
  }
  UserTodoItemRecord live;
  RecycleV1Record entry;
  UserTodoItemsSnapshot snapshot;
  // The steps depend on each other from left to right: the item must not be live, its deleted row
  // is built into a record, and that record's text is read back. The builder gives finished JSON,
  // so it has to be parsed again before the typed text can go in.
  if (Db().GetUserTodoItem(item.local_item_id, &live, false) ||
      !BuildItemsRecord<UserTodoItemRecord, UserTodoItemEntry>(
          {item}, &DataDB::GetUserTodoItem, c.recycle_user_todo_items, &entry, true) ||
      !snapshot.ReadWhole(entry.object_details) || snapshot.items.size() != 1) {
    return false;
  }
  snapshot.items[0].content = content;
  entry.object_details = snapshot.ToJson();
  return Db().AddRecycleRecord(entry);
}

bool RecycleData::KeepRefusedTeamRemindItem(const std::u16string& item_json) {
  // The item goes from its JSON straight into the one entry of the snapshot. If it cannot be read,
  // nothing is stored.
  TeamRemindItemsSnapshot snapshot;
  if (!ReadJsonText(item_json, snapshot.items.emplace_back())) return false;
  return Db().AddRecycleRecord(
      NewRecycleRecord(gAppConstants->recycle_team_remind_items, snapshot.ToJson()));
}

namespace {

// The items of a list note's history that its entry lacks, into the entry: an
// item deleted elsewhere after this computer's text of it went up is kept in
// that history only, which goes with the note. Newest version first; one an
// entry of the bin holds already, or of an item the entry has, stays out.
template <class Snapshot, class Backup, class ItemsSnapshot>
bool AddHistoryItems(const std::u16string& backup_operation, const std::u16string& items_operation,
                     RecycleV1Record* record) {
  // |record| is both input and output, and is rewritten only when an item was added. The snapshot
  // must be parsed first, as its local note id is the key for the backups. A failed read gives
  // false, and KeepUnsentCopy then stores nothing.
  Snapshot snapshot;
  std::vector<BackupV1Record> backups;
  std::vector<RecycleV1Record> bin;
  if (!snapshot.FromJson(record->object_details) ||
      !Db().GetBackupRecordsOfNote(backup_operation, {}, snapshot.local_note_id, &backups) ||
      !Db().GetRecycleRecords(&bin)) {
    return false;
  }
  // The texts that separate item entries of this note already hold, gathered once so that each old
  // item can be checked without parsing the bin again.
  std::vector<std::u16string> binned;
  for (const RecycleV1Record& entry : bin) {
    ItemsSnapshot items;
    if (entry.operation != items_operation || !items.ReadWhole(entry.object_details)) continue;
    for (const auto& held : items.items) {
      if (SameNote(held, snapshot)) binned.push_back(held.content);
    }
  }
  bool added = false;
  for (const BackupV1Record& backup : backups) {
    Backup kept;
    if (!kept.ReadWhole(backup.object_details)) continue;
    for (const auto& old : kept.items) {
      // One item: its creation time, and its place where the kind keeps one
      // (the starter items share one creation time).
      const auto same = [&](const auto& held) {
        // An equal text is enough on its own, whichever item it belongs to. The later tests then
        // tell whether it is another version of an item that is already there.
        if (held.content == old.content) return true;
        if constexpr (requires { held.sort; }) {
          if (held.sort != old.sort) return false;
        }
        return held.create_at == old.create_at;
      };
      // The snapshot grows during the loop, and that is what keeps older versions out. If an
      // item's newest backup reads "b" and an older one "a", "b" goes in first, and "a" then
      // matches it by creation time and place and is skipped.
      if (old.content.empty() || std::any_of(snapshot.items.begin(), snapshot.items.end(), same) ||
          std::find(binned.begin(), binned.end(), old.content) != binned.end()) {
        continue;
      }
      auto& row = snapshot.items.emplace_back();
      FillRow(old, &row);
      // A row from the history gets a local id of its own, so it does not share one with another
      // row of the entry.
      row.local_item_id = CreateUuidString();
      added = true;
    }
  }
  if (added) record->object_details = snapshot.ToJson();
  return true;
}

}  // namespace

// Keeps a personal note or item in the bin, read with deleted rows included, so one already marked
// deleted can be kept too. An unknown type leaves |built| false and stores nothing.
bool RecycleData::KeepUnsentCopy(const std::u16string& note_type, bool item,
                                 const std::u16string& local_id) {
  const AppConstants& c = *gAppConstants;
  RecycleV1Record record;
  bool built = false;
  if (!item) {
    NoteIdInfoType note;
    MakeUserNoteIdInfo(note_type, local_id, &note);
    built = BuildNoteRecord(note, true, &record);
    // List notes also take in items from their backups before they are stored. A normal note has
    // no items and goes to the bin as it was built.
    if (built && note_type == c.note_type_todo) {
      built = AddHistoryItems<UserTodoNoteSnapshot, TodoItemsBackup, UserTodoItemsSnapshot>(
          c.backup_user_todo_note, c.recycle_user_todo_items, &record);
    }
    if (built && note_type == c.note_type_remind) {
      built = AddHistoryItems<UserRemindNoteSnapshot, RemindItemsBackup, UserRemindItemsSnapshot>(
          c.backup_user_remind_note, c.recycle_user_remind_items, &record);
    }
    if (built && note_type == c.note_type_timeaxis) {
      built =
          AddHistoryItems<UserTimeAxisNoteSnapshot, TimeAxisItemsBackup, UserTimeAxisItemsSnapshot>(
              c.backup_user_timeaxis_note, c.recycle_user_timeaxis_items, &record);
    }
  } else {
    // By position: not a team item, then the local id, with the other two members left empty. The
    // false is needed, because BuildItemsRecord refuses team items.
    const std::vector<ItemIdInfoType> items = {{false, local_id, {}, {}}};
    if (note_type == c.note_type_todo) {
      built = BuildItemsRecord<UserTodoItemRecord, UserTodoItemEntry>(
          items, &DataDB::GetUserTodoItem, c.recycle_user_todo_items, &record, true);
    }
    if (note_type == c.note_type_remind) {
      built = BuildItemsRecord<UserRemindItemRecord, UserRemindItemEntry>(
          items, &DataDB::GetUserRemindItem, c.recycle_user_remind_items, &record, true);
    }
    if (note_type == c.note_type_timeaxis) {
      built = BuildItemsRecord<UserTimeAxisItemRecord, UserTimeAxisItemEntry>(
          items, &DataDB::GetUserTimeAxisItem, c.recycle_user_timeaxis_items, &record, true);
    }
  }
  return built && Db().AddRecycleRecord(record);
}

}  // namespace zettrapad
