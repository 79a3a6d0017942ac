#include "src/module/data/operation_data/pending_operations.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <type_traits>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/data/operation_data/operation_kinds.h"
#include "src/module/data/operation_data/operation_record_builders.h"
#include "src/module/data/operation_data/stored_payloads.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"
#include "src/runtime/bug_reporter.h"

namespace zettrapad {

namespace {

bool Refuse() {
  ZLOG_ERR(u"内部错误");
  return false;
}

// The columns of an object's row the rebuild looks at. A folder has no remote
// parent; a note's parent is its folder, an item's its note.
struct ObjectRow {
  std::u16string parent_local_id;
  std::u16string parent_remote_id;
  std::u16string remote_id;
  int64_t delete_at = 0;
};

// What each object kind's row is (index 0 is no kind).
struct ObjectTable {
  PlacedRow row;
  NoteKindId kind;
};
constexpr ObjectTable kObjectTables[] = {
    {PlacedRow::kFolder, NoteKindId::kNormal}, {PlacedRow::kFolder, NoteKindId::kNormal},
    {PlacedRow::kNote, NoteKindId::kNormal},   {PlacedRow::kNote, NoteKindId::kTodo},
    {PlacedRow::kItem, NoteKindId::kTodo},     {PlacedRow::kNote, NoteKindId::kRemind},
    {PlacedRow::kItem, NoteKindId::kRemind},   {PlacedRow::kNote, NoteKindId::kTimeAxis},
    {PlacedRow::kItem, NoteKindId::kTimeAxis},
};
constexpr int32_t kFolderObject = 1;

// The note object kind of a note kind key (its items are the next kind); 0
// for a key of no kind.
int32_t NoteObjectOf(const std::u16string& note_type) {
  int32_t kind = 0;
  WithNoteKind(note_type, [&](auto k) {
    using K = decltype(k);
    kind = std::is_same_v<K, NormalOperationKind>   ? 2
           : std::is_same_v<K, TodoOperationKind>   ? 3
           : std::is_same_v<K, RemindOperationKind> ? 5
                                                    : 7;
    return true;
  });
  return kind;
}

// Reads object rows. A row that is missing answers false; a statement that
// fails also answers false and marks the reader failed, which fails the
// rebuild: a change must never be dropped because a read went wrong.
class ObjectReader {
 public:
  explicit ObjectReader(DataDB& db) : db_(db) {}

  bool Read(int32_t obj_type, const std::u16string& id, ObjectRow* row) {
    if (obj_type < 1 || obj_type > 8 || id.empty()) return false;
    const ObjectTable& table = kObjectTables[obj_type];
    RowPlacement placed;
    const bool ran = db_.ReadUserRowPlacement(table.row, table.kind, id, &placed);
    const bool found = placed.found;
    if (found)
      *row = {placed.parent_local_id, placed.parent_remote_id, placed.remote_id, placed.delete_at};
    if (!ran) failed_ = true;
    return ran && found;
  }
  bool ReadNote(const std::u16string& note_type, const std::u16string& id, ParentInfo* out) {
    return ReadParent(NoteObjectOf(note_type), id, out);
  }
  bool ReadItem(const std::u16string& note_type, const std::u16string& id, ParentInfo* out) {
    const int32_t note = NoteObjectOf(note_type);
    // The normal kind has no items.
    return note > 2 && ReadParent(note + 1, id, out);
  }

  DataDB& db() { return db_; }
  bool failed() const { return failed_; }

 private:
  bool ReadParent(int32_t obj_type, const std::u16string& id, ParentInfo* out) {
    ObjectRow row;
    if (!Read(obj_type, id, &row)) return false;
    *out = {row.parent_local_id, row.parent_remote_id, row.remote_id};
    return true;
  }

  DataDB& db_;
  bool failed_ = false;
};

bool Exists(ObjectReader& reader, const OperationInfo& info) {
  if (info.obj_type == 0) return true;
  ObjectRow row;
  return reader.Read(info.obj_type, info.obj_id, &row);
}

bool ParentIdOf(ObjectReader& reader, const OperationInfo& info, std::u16string* parent_id) {
  ObjectRow row;
  if (!reader.Read(info.obj_type, info.obj_id, &row)) return false;
  *parent_id = row.parent_local_id;
  return true;
}

bool IsNetDelete(const ChangedObjectMap& map, const std::u16string& id) {
  auto it = map.find(id);
  return it != map.end() && it->second.opr_type == 2;
}

// Whether the folder |id| is deleted locally, or its parent is, where
// |in_map| (when given) must also hold that folder as a delete. A live
// sub-folder of a deleted parent came down from another machine after that
// delete: what lies in it was not deleted here, so it is not under one.
bool UnderDeletedFolder(ObjectReader& reader, const std::u16string& id,
                        const ChangedObjectMap* in_map) {
  ObjectRow folder;
  if (!reader.Read(kFolderObject, id, &folder)) return false;
  const auto deleted = [&](const std::u16string& folder_id, const ObjectRow& row) {
    return row.delete_at > 0 && (in_map == nullptr || IsNetDelete(*in_map, folder_id));
  };
  if (deleted(id, folder)) return true;
  ObjectRow parent;
  return folder.delete_at > 0 && !folder.parent_local_id.empty() &&
         reader.Read(kFolderObject, folder.parent_local_id, &parent) &&
         deleted(folder.parent_local_id, parent);
}

// Whether every object |infos| names is created there and already on the
// service: another row took it up (a create refused for that reason stays in
// the log as failed). Such a row is done; counting it as a create would fold
// the changes made since into a create the upload refuses.
bool CreatesOnlyWhatIsSent(ObjectReader& reader, const OperationInfoList& infos) {
  if (infos.empty()) return false;
  for (const OperationInfo& info : infos) {
    ObjectRow row;
    if (info.opr_type != 0 || info.obj_type < 1 || !reader.Read(info.obj_type, info.obj_id, &row) ||
        row.remote_id.empty()) {
      return false;
    }
  }
  return true;
}

// Whether |note| was deleted with its folder, in one mark, and the folder is
// on the service: another machine may still move the note out there before
// the folder's delete arrives, so its changes go up as written instead of a
// delete of its own. (A folder never sent has no delete to send, and a move
// into it would make it there.)
bool WentWithItsFolder(ObjectReader& reader, const ObjectRow& note) {
  ObjectRow folder;
  return note.delete_at > 0 && !note.parent_local_id.empty() &&
         reader.Read(kFolderObject, note.parent_local_id, &folder) &&
         folder.delete_at == note.delete_at && !folder.remote_id.empty();
}

bool MarkNotes(ObjectReader& reader, const ChangedObjectMap& folders, ChangedObjectMap* notes) {
  for (auto& [id, info] : *notes) {
    if (id.empty()) return Refuse();
    if (info.opr_type == 2) continue;
    ObjectRow note;
    if (!reader.Read(info.obj_type, info.obj_id, &note)) return reader.failed() ? false : Refuse();
    if (note.parent_local_id.empty()) continue;
    if (info.opr_type == 1 && WentWithItsFolder(reader, note)) continue;
    if (UnderDeletedFolder(reader, note.parent_local_id, &folders)) info.opr_type = 2;
  }
  return !reader.failed();
}

// The item's own type names its note's kind (one less), so no kind is passed.
bool MarkItems(ObjectReader& reader, ChangedObjectMap* items, bool item_without_note_allowed) {
  for (auto& [id, info] : *items) {
    if (id.empty()) return Refuse();
    if (info.opr_type == 2) continue;
    ObjectRow item;
    if (!reader.Read(info.obj_type, info.obj_id, &item)) return reader.failed() ? false : Refuse();
    if (item.parent_local_id.empty()) {
      if (item_without_note_allowed) continue;
      return Refuse();
    }
    ObjectRow note;
    if (!reader.Read(info.obj_type - 1, item.parent_local_id, &note) ||
        note.parent_local_id.empty()) {
      continue;
    }
    // Made into a note the service has, the item's create goes up into it
    // before that folder's delete too.
    const bool goes_up = info.opr_type == 1 || (info.opr_type == 0 && !note.remote_id.empty());
    if (goes_up && item.delete_at == note.delete_at && WentWithItsFolder(reader, note)) continue;
    if (UnderDeletedFolder(reader, note.parent_local_id, nullptr)) info.opr_type = 2;
  }
  return !reader.failed();
}

bool Collect(ObjectReader& reader, const std::u16string& user_id, ChangedObjectMaps* out) {
  std::vector<OperationRecord> rows;
  if (!reader.db().GetPendingOperations(user_id, -1, &rows)) return false;
  const AppConstants& c = *gAppConstants;
  ChangedObjectMaps maps;
  for (const OperationRecord& row : rows) {
    if (row.operation_state != c.opr_state_wait_sync && row.operation_state != c.opr_state_failed) {
      return Refuse();
    }
    // A row that would not upload is not folded away either.
    if (!StoredPayloadReads(row)) return false;
    OperationInfoList infos;
    if (!ParseOperationInfos(row.related_object_opr_infos, &infos)) return Refuse();
    if (CreatesOnlyWhatIsSent(reader, infos)) continue;
    if (reader.failed()) return false;
    for (const OperationInfo& info : infos) {
      if (!Exists(reader, info)) {
        if (reader.failed()) return false;
        ZLOG_APP(u"操作对象不存在----{0}") << DescribeOperationInfo(info);
        continue;
      }
      if (info.obj_type == 0 && info.opr_type != 1) return Refuse();
      MergeChangedObject(info, maps.Of(info.obj_type));
    }
  }
  // A folder under a deleted one goes with it; the walk sees its own marks.
  for (auto& [id, info] : maps.folders) {
    if (id.empty()) return Refuse();
    if (info.opr_type == 2 || info.opr_type == 3) continue;
    ObjectRow folder;
    if (!reader.Read(kFolderObject, id, &folder)) return reader.failed() ? false : Refuse();
    if (!folder.parent_local_id.empty() && IsNetDelete(maps.folders, folder.parent_local_id)) {
      info.opr_type = 2;
    }
  }
  if (!MarkNotes(reader, maps.folders, &maps.normal_notes) ||
      !MarkNotes(reader, maps.folders, &maps.todo_notes) ||
      !MarkItems(reader, &maps.todo_items, true) ||
      !MarkNotes(reader, maps.folders, &maps.remind_notes) ||
      !MarkItems(reader, &maps.remind_items, false) ||
      !MarkNotes(reader, maps.folders, &maps.timeaxis_notes) ||
      !MarkItems(reader, &maps.timeaxis_items, false)) {
    return false;
  }
  *out = std::move(maps);
  return true;
}

using ObjectKey = std::pair<int32_t, std::u16string>;

// A row going out again: a failure's reason goes, the mark of a send stays,
// so that the upload does not take it for a first send.
void KeepOnlyASentMark(OperationRecord* row) {
  if (!row->why_failed.starts_with(u"sent:")) row->why_failed.clear();
}

bool IsItemsOrderOperation(const std::u16string& operation) {
  return operation.ends_with(u"_items_modify_top") || operation.ends_with(u"_items_modify_sort") ||
         operation.ends_with(u"_items_modify_tsort");
}

// |as_written|: the modified notes and items whose waiting rows go out as
// they are, so no save is built for them here.
bool RebuildKind(ObjectReader& reader, const std::u16string& user_id,
                 const std::u16string& note_type, const ChangedObjectMap& notes,
                 const ChangedObjectMap& items, std::vector<OperationRecord>* first,
                 std::vector<OperationRecord>* second, const std::set<ObjectKey>& as_written = {}) {
  DataDB& db = reader.db();
  const int32_t note_object = NoteObjectOf(note_type);
  std::set<std::u16string> created, modified, deleted;
  const auto add = [](bool built, OperationRecord& record, std::vector<OperationRecord>* list) {
    if (!built) return Refuse();
    list->push_back(std::move(record));
    return true;
  };
  for (const auto& [id, info] : notes) {
    ParentInfo note;
    if (id.empty() || !reader.ReadNote(note_type, id, &note)) {
      return reader.failed() ? false : Refuse();
    }
    OperationRecord record;
    switch (info.opr_type) {
      case 0:
        if (!add(BuildNoteDatasNewRecord(db, user_id, note_type, id, &record), record, first)) {
          return false;
        }
        created.insert(id);
        break;
      case 1:
        if (as_written.contains({note_object, id})) break;
        if (note.remote_id.empty()) {
          Refuse();
          break;
        }
        if (!add(BuildNoteFullModifyRecord(db, user_id, note_type, id, &record), record, first)) {
          return false;
        }
        modified.insert(id);
        break;
      case 2:
        if (note.remote_id.empty()) break;
        if (!add(BuildNoteDeleteRecord(db, user_id, note_type, id, &record), record, second)) {
          return false;
        }
        deleted.insert(id);
        break;
      default:
        return Refuse();
    }
  }
  // An item's note covers it only while the item still names that note's
  // remote id: an item moved since then is sent on its own.
  const auto covered = [&](const std::set<std::u16string>& set, const ParentInfo& item) {
    ParentInfo note;
    return !item.parent_local_id.empty() && set.contains(item.parent_local_id) &&
           reader.ReadNote(note_type, item.parent_local_id, &note) &&
           note.remote_id == item.parent_remote_id;
  };
  for (const auto& [id, info] : items) {
    ParentInfo item;
    if (id.empty() || !reader.ReadItem(note_type, id, &item)) {
      return reader.failed() ? false : Refuse();
    }
    OperationRecord record;
    bool built = true;
    switch (info.opr_type) {
      case 0:
        if (created.contains(item.parent_local_id) || modified.contains(item.parent_local_id)) {
          continue;
        }
        built = BuildItemsNewRecord(db, user_id, note_type, id, &record);
        break;
      case 1:
        if (as_written.contains({note_object + 1, id})) continue;
        if (item.remote_id.empty()) {
          Refuse();
          continue;
        }
        if (covered(modified, item)) continue;
        built = BuildItemModifyRecord(db, user_id, note_type, id, &record);
        break;
      case 2:
        if (item.remote_id.empty() || covered(modified, item) || covered(deleted, item)) continue;
        built = BuildItemsDeleteRecord(db, user_id, note_type, id, &record);
        break;
      default:
        return Refuse();
    }
    if (reader.failed() || !add(built, record, first)) return false;
  }
  return !reader.failed();
}

// The waiting rows that go out as they were written: every object they name
// is a note or item the service holds, its net change a modify that no
// create or delete of its note covers, and no other row names it in another
// way. A save built from the current rows would also send the fields another
// machine changed meanwhile (a title, a to-do item's done mark). Their keys
// go to |as_written|; the rows come back in their order, waiting again. So
// does a text kept for a note deleted elsewhere, which names no object: its
// payload is the only place the text goes up from.
bool KeepChangesAsWritten(ObjectReader& reader, const ChangedObjectMaps& maps,
                          const std::vector<OperationRecord>& old_rows,
                          std::set<ObjectKey>* as_written, std::vector<OperationRecord>* kept) {
  ChangedObjectMaps& m = const_cast<ChangedObjectMaps&>(maps);  // Of() only looks up
  const auto net = [&](int32_t obj_type, const std::u16string& id) {
    const ChangedObjectMap* map = m.Of(obj_type);
    auto it = map == nullptr ? ChangedObjectMap::const_iterator() : map->find(id);
    return map == nullptr || it == map->end() ? -1 : it->second.opr_type;
  };
  std::vector<bool> keep(old_rows.size(), false), done(old_rows.size(), false);
  std::vector<std::vector<ObjectKey>> named(old_rows.size());
  for (size_t i = 0; i < old_rows.size(); ++i) {
    if (old_rows[i].operation == gAppConstants->opr_user_note_keep_in_deleted) {
      keep[i] = true;
      continue;
    }
    OperationInfoList infos;
    if (!ParseOperationInfos(old_rows[i].related_object_opr_infos, &infos) || infos.empty()) {
      continue;
    }
    done[i] = CreatesOnlyWhatIsSent(reader, infos);
    if (reader.failed()) return false;
    if (done[i]) continue;
    // The pin or order of several items: its upload sends only the items live
    // on the service, so one made or deleted here (its own create or delete
    // carries it) leaves the others' order as written instead of turning
    // every one of them into a whole save of older rows.
    const bool order = IsItemsOrderOperation(old_rows[i].operation);
    bool ok = true;
    for (const OperationInfo& info : infos) {
      ObjectRow row;
      bool fits = info.obj_type >= 2 && info.obj_type <= 8 &&
                  net(info.obj_type, info.obj_id) == 1 &&
                  reader.Read(info.obj_type, info.obj_id, &row) && !row.remote_id.empty();
      // An item (kinds 4, 6, 8) rides with its note's create or delete.
      const bool item = info.obj_type >= 4 && info.obj_type % 2 == 0;
      if (fits && item && !row.parent_local_id.empty()) {
        const int32_t note = net(info.obj_type - 1, row.parent_local_id);
        fits = note != 0 && note != 2;
      }
      if (reader.failed()) return false;
      if (fits) {
        named[i].push_back({info.obj_type, info.obj_id});
      } else if (!(order && item)) {
        ok = false;
        break;
      }
    }
    if (reader.failed()) return false;
    keep[i] = ok && !named[i].empty();
  }
  // An object another row names in another way is rebuilt as before, and so
  // is every row naming it.
  for (bool changed = true; changed;) {
    changed = false;
    std::set<ObjectKey> rebuilt;
    for (size_t i = 0; i < old_rows.size(); ++i) {
      if (keep[i] || done[i]) continue;
      OperationInfoList infos;
      if (!ParseOperationInfos(old_rows[i].related_object_opr_infos, &infos)) continue;
      for (const OperationInfo& info : infos) rebuilt.insert({info.obj_type, info.obj_id});
    }
    for (size_t i = 0; i < old_rows.size(); ++i) {
      if (!keep[i]) continue;
      for (const ObjectKey& key : named[i]) {
        if (rebuilt.contains(key)) {
          keep[i] = false;
          changed = true;
          break;
        }
      }
    }
  }
  for (size_t i = 0; i < old_rows.size(); ++i) {
    if (!keep[i]) continue;
    as_written->insert(named[i].begin(), named[i].end());
    OperationRecord row = old_rows[i];
    row.operation_state = gAppConstants->opr_state_wait_sync;
    KeepOnlyASentMark(&row);
    kept->push_back(std::move(row));
  }
  return true;
}

// The objects a row names, and those of them it creates.
void ObjectsOf(const OperationRecord& row, std::set<ObjectKey>* named,
               std::set<ObjectKey>* created) {
  OperationInfoList infos;
  if (!ParseOperationInfos(row.related_object_opr_infos, &infos)) return;
  for (const OperationInfo& info : infos) {
    named->insert({info.obj_type, info.obj_id});
    if (info.opr_type == 0) created->insert({info.obj_type, info.obj_id});
  }
}

// The newest row id of the log when |row| first went up; false for a row
// never sent.
bool SentWhenLogEndedAt(const OperationRecord& row, int64_t* last_id) {
  if (!WasSent(row)) return false;
  std::u16string_view id = std::u16string_view(row.why_failed).substr(kSentMark.size());
  id = id.substr(0, id.find(u':'));
  return nbase::StringToInt64(id, last_id);
}

// Whether every object |row| names is one of |objects| and only modified.
bool OnlyModifies(const OperationRecord& row, const std::set<ObjectKey>& objects) {
  OperationInfoList infos;
  if (!ParseOperationInfos(row.related_object_opr_infos, &infos) || infos.empty()) return false;
  return std::all_of(infos.begin(), infos.end(), [&](const OperationInfo& info) {
    return info.opr_type == 1 && objects.contains({info.obj_type, info.obj_id});
  });
}

// Whether every object |row| names is one of |objects|, modified or, an
// item, deleted: a create answered as first sent makes the item there
// again, and only this delete takes it.
bool OnlyModifiesOrDeletesItems(const OperationRecord& row, const std::set<ObjectKey>& objects) {
  OperationInfoList infos;
  if (!ParseOperationInfos(row.related_object_opr_infos, &infos) || infos.empty()) return false;
  return std::all_of(infos.begin(), infos.end(), [&](const OperationInfo& info) {
    const bool item_kind = info.obj_type == 4 || info.obj_type == 6 || info.obj_type == 8;
    return (info.opr_type == 1 || (info.opr_type == 2 && item_kind)) &&
           objects.contains({info.obj_type, info.obj_id});
  });
}

// Whether |row| only creates items, none on the service yet, of notes among
// |objects| (whose creates send their items): live ones, or those marked
// deleted with their note at |delete_at|.
bool OnlyCreatesItemsOf(ObjectReader& reader, const OperationRecord& row,
                        const std::set<ObjectKey>& objects, int64_t delete_at = 0) {
  OperationInfoList infos;
  if (!ParseOperationInfos(row.related_object_opr_infos, &infos) || infos.empty()) return false;
  return std::all_of(infos.begin(), infos.end(), [&](const OperationInfo& info) {
    const bool item_kind = info.obj_type == 4 || info.obj_type == 6 || info.obj_type == 8;
    ObjectRow item;
    return info.opr_type == 0 && item_kind && reader.Read(info.obj_type, info.obj_id, &item) &&
           item.remote_id.empty() && item.delete_at == delete_at &&
           objects.contains({info.obj_type - 1, item.parent_local_id});
  });
}

// Whether |later|, written after the send of a create that made |made|,
// follows that create as written: it changes what the create made (an
// item's delete among them), or it makes items of |note| that went with it
// (its delete mark |delete_at|), which join |made|. The answer of the create
// as first sent lacks those changes and those items.
bool FollowsTheSend(ObjectReader& reader, const OperationRecord& later, const ObjectKey& note,
                    int64_t delete_at, std::set<ObjectKey>* made) {
  if (OnlyModifiesOrDeletesItems(later, *made)) return true;
  if (!OnlyCreatesItemsOf(reader, later, {note}, delete_at)) return false;
  std::set<ObjectKey> named;
  ObjectsOf(later, &named, made);
  return true;
}

// Whether a row naming |named| only creates items, each among |created|.
bool CreatesOnlyItemsAmong(const std::set<ObjectKey>& named, const std::set<ObjectKey>& creates,
                           const std::set<ObjectKey>& created) {
  return !creates.empty() && named == creates &&
         std::all_of(creates.begin(), creates.end(), [&](const ObjectKey& key) {
           const bool item_kind = key.first == 4 || key.first == 6 || key.first == 8;
           return item_kind && created.contains(key);
         });
}

// A create the service applied may have lost its answer, and a create sent
// under a new Operation-Id is applied again. So a rebuilt row that creates
// only what the oldest waiting row naming its objects created goes out as
// that row: its id, operation and payload (the uploads read the current rows),
// and a stored answer then stands for it. Each old row stands for one row.
// That answer holds the objects as first sent, so the waiting changes of them
// written after that send (the create's "sent:<id>" mark: rows after that id),
// an item's delete among them, follow it as written instead of being folded
// into it. Those written before
// went with it; sent again late they would undo a later edit made elsewhere.
// The row keeps a mark of "sent:0", every row still naming its objects being
// such a change.
void KeepAnsweredCreates(const std::vector<OperationRecord>& old_rows,
                         std::vector<OperationRecord>* rebuilt) {
  const std::u16string& waiting = gAppConstants->opr_state_wait_sync;
  std::vector<std::set<ObjectKey>> old_named(old_rows.size()), old_created(old_rows.size());
  for (size_t i = 0; i < old_rows.size(); ++i)
    ObjectsOf(old_rows[i], &old_named[i], &old_created[i]);
  std::set<size_t> used;
  std::vector<OperationRecord> out;
  for (OperationRecord& row : *rebuilt) {
    out.push_back(std::move(row));
    std::set<ObjectKey> named, created;
    ObjectsOf(out.back(), &named, &created);
    if (created.empty()) continue;
    for (size_t i = 0; i < old_rows.size(); ++i) {
      const bool names_one = std::any_of(named.begin(), named.end(), [&](const ObjectKey& key) {
        return old_named[i].contains(key);
      });
      if (!names_one) continue;
      if (old_rows[i].operation_state != waiting || !old_rows[i].operation.ends_with(u"_new") ||
          used.contains(i)) {
        break;
      }
      int64_t last_id = 0;
      const bool sent = SentWhenLogEndedAt(old_rows[i], &last_id);
      // Items made here after the create went up, each by a waiting create
      // of its own that the rebuilt row folds in: the answer of the create
      // lacks them, so those rows follow it as written.
      std::set<ObjectKey> covered = old_created[i];
      std::vector<size_t> item_creates;
      for (size_t j = 0; sent && j < old_rows.size(); ++j) {
        if (j == i || old_rows[j].id <= last_id || old_rows[j].operation_state != waiting ||
            used.contains(j) || !CreatesOnlyItemsAmong(old_named[j], old_created[j], created)) {
          continue;
        }
        item_creates.push_back(j);
        covered.insert(old_created[j].begin(), old_created[j].end());
      }
      if (!std::includes(covered.begin(), covered.end(), created.begin(), created.end())) break;
      used.insert(i);
      used.insert(item_creates.begin(), item_creates.end());
      OperationRecord& kept = out.back();
      kept.operation_id = old_rows[i].operation_id;
      kept.operation = old_rows[i].operation;
      kept.operation_details = old_rows[i].operation_details;
      kept.related_object_opr_infos = old_rows[i].related_object_opr_infos;
      kept.operation_at = old_rows[i].operation_at;
      if (!sent) break;
      const std::u16string_view form = SentFormOf(old_rows[i]);
      kept.why_failed = u"sent:0";
      if (!form.empty()) kept.why_failed.append(u":").append(form);
      for (size_t j = 0; j < old_rows.size(); ++j) {
        const bool item_create =
            std::find(item_creates.begin(), item_creates.end(), j) != item_creates.end();
        if (j == i || old_rows[j].id <= last_id ||
            (!item_create && !OnlyModifiesOrDeletesItems(old_rows[j], covered))) {
          continue;
        }
        OperationRecord follower = old_rows[j];
        follower.operation_state = waiting;
        KeepOnlyASentMark(&follower);
        out.push_back(std::move(follower));
      }
      break;
    }
  }
  *rebuilt = std::move(out);
}

// The note among what a create makes (of the four kinds), or the end.
std::set<ObjectKey>::const_iterator NoteAmong(const std::set<ObjectKey>& created) {
  return std::find_if(created.begin(), created.end(), [](const ObjectKey& key) {
    return key.first == 2 || key.first == 3 || key.first == 5 || key.first == 7;
  });
}

// Appends |create| (unless null: rebuilt already) as first sent, in the form
// it went in, and |followers| after it as written, each waiting with its sent
// mark alone; |out| learns their operation ids.
void AppendKeptCreate(const OperationRecord* create, std::vector<OperationRecord> followers,
                      std::set<std::u16string>* out, std::vector<OperationRecord>* into) {
  if (create) {
    OperationRecord kept = *create;
    const std::u16string_view form = SentFormOf(*create);
    kept.why_failed = u"sent:0";
    if (!form.empty()) kept.why_failed.append(u":").append(form);
    out->insert(kept.operation_id);
    into->push_back(std::move(kept));
  }
  for (OperationRecord& follower : followers) {
    follower.operation_state = gAppConstants->opr_state_wait_sync;
    KeepOnlyASentMark(&follower);
    out->insert(follower.operation_id);
    into->push_back(std::move(follower));
  }
}

// A note made here and deleted since, its create sent: nothing of it has a
// service id, so no row is rebuilt for it, yet the service may hold it from
// that send. The create goes out again as it was (the upload sends a create
// sent before for a deleted note too), and the note's delete after it, to
// which the create's answer gives an id.
// A live item of that note does rebuild the create (kept as that send): the
// delete still follows it, or the create makes the note there for good.
// A note that went with a folder never sent (one mark) has no delete of its
// own: its changes written since that send, and the creates of its items
// made since (FollowsTheSend), follow the create as written, and so does
// that folder's delete, which takes the note there once the move
// written since made the folder (the upload sends it for a deleted note).
bool KeepSentCreatesOfDeletedNotes(ObjectReader& reader,
                                   const std::vector<OperationRecord>& old_rows,
                                   std::vector<OperationRecord>* rebuilt) {
  const std::u16string& waiting = gAppConstants->opr_state_wait_sync;
  std::set<std::u16string> out;
  for (const OperationRecord& row : *rebuilt) out.insert(row.operation_id);
  const auto deletes = [](const OperationRecord& row, const ObjectKey& note) {
    OperationInfoList infos;
    return ParseOperationInfos(row.related_object_opr_infos, &infos) &&
           std::any_of(infos.begin(), infos.end(), [&](const OperationInfo& info) {
             return info.opr_type == 2 && info.obj_type == note.first && info.obj_id == note.second;
           });
  };
  for (const OperationRecord& create : old_rows) {
    if (create.operation_state != waiting || !create.operation.ends_with(u"_new") ||
        !WasSent(create)) {
      continue;
    }
    const bool rebuilt_already = out.contains(create.operation_id);
    std::set<ObjectKey> named, created;
    ObjectsOf(create, &named, &created);
    const auto note = NoteAmong(created);
    ObjectRow row;
    if (note == created.end() || !reader.Read(note->first, note->second, &row)) {
      if (reader.failed()) return false;
      continue;
    }
    if (row.delete_at == 0 || !row.remote_id.empty()) continue;
    const auto new_folder_of_mark = [&](const std::u16string& id) {
      ObjectRow folder;
      return reader.Read(kFolderObject, id, &folder) && folder.delete_at == row.delete_at &&
             folder.remote_id.empty();
    };
    const bool with_new_folder =
        !row.parent_local_id.empty() && new_folder_of_mark(row.parent_local_id);
    const auto takes_the_note = [&](const OperationRecord& later) {
      OperationInfoList infos;
      return with_new_folder && ParseOperationInfos(later.related_object_opr_infos, &infos) &&
             std::any_of(infos.begin(), infos.end(), [&](const OperationInfo& info) {
               return info.obj_type == kFolderObject && info.opr_type == 2 &&
                      new_folder_of_mark(info.obj_id);
             });
    };
    int64_t last_id = 0;
    SentWhenLogEndedAt(create, &last_id);
    std::vector<OperationRecord> followers;
    std::set<ObjectKey> made = created;
    for (const OperationRecord& later : old_rows) {
      if (later.id <= create.id || later.operation_state != waiting ||
          out.contains(later.operation_id)) {
        continue;
      }
      const bool changed_since = with_new_folder && later.id > last_id &&
                                 FollowsTheSend(reader, later, *note, row.delete_at, &made);
      if (deletes(later, *note) || changed_since || takes_the_note(later)) {
        followers.push_back(later);
      }
    }
    if (reader.failed()) return false;
    if (followers.empty()) continue;
    AppendKeptCreate(rebuilt_already ? nullptr : &create, std::move(followers), &out, rebuilt);
  }
  return !reader.failed();
}

// A note made here, its create sent, then deleted with a folder the service
// holds (one mark): no row of its own deletes it, that folder's delete takes
// it there. The create goes out again as it was, and the changes written
// since that send of what it created (the note's move into that folder among
// them, an item's delete too) and the creates of the note's items made since
// follow it as written (FollowsTheSend), ahead of the folders'
// deletes (the last |folder_tail| rows), or the create leaves the note live
// where it was first sent, without what was typed since.
bool KeepSentCreatesOfNotesGoneWithAFolder(ObjectReader& reader,
                                           const std::vector<OperationRecord>& old_rows,
                                           size_t folder_tail,
                                           std::vector<OperationRecord>* rebuilt) {
  const std::u16string& waiting = gAppConstants->opr_state_wait_sync;
  std::set<std::u16string> out;
  for (const OperationRecord& row : *rebuilt) out.insert(row.operation_id);
  std::vector<OperationRecord> rows;
  for (const OperationRecord& create : old_rows) {
    int64_t last_id = 0;
    if (create.operation_state != waiting || !create.operation.ends_with(u"_new") ||
        out.contains(create.operation_id) || !SentWhenLogEndedAt(create, &last_id)) {
      continue;
    }
    std::set<ObjectKey> named, created;
    ObjectsOf(create, &named, &created);
    const auto note = NoteAmong(created);
    ObjectRow row;
    if (note == created.end() || !reader.Read(note->first, note->second, &row) ||
        !row.remote_id.empty() || !WentWithItsFolder(reader, row)) {
      if (reader.failed()) return false;
      continue;
    }
    std::vector<OperationRecord> followers;
    std::set<ObjectKey> made = created;
    for (const OperationRecord& later : old_rows) {
      if (later.id > last_id && later.operation_state == waiting &&
          !out.contains(later.operation_id) &&
          FollowsTheSend(reader, later, *note, row.delete_at, &made)) {
        followers.push_back(later);
      }
    }
    if (reader.failed()) return false;
    if (followers.empty()) continue;  // as first sent, in that folder or never there
    AppendKeptCreate(&create, std::move(followers), &out, &rows);
  }
  const size_t tail = std::min(folder_tail, rebuilt->size());
  rebuilt->insert(rebuilt->end() - static_cast<std::ptrdiff_t>(tail),
                  std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  return !reader.failed();
}

}  // namespace

ChangedObjectMap* ChangedObjectMaps::Of(int32_t obj_type) {
  ChangedObjectMap* const maps[] = {&personal,     &folders,        &normal_notes,
                                    &todo_notes,   &todo_items,     &remind_notes,
                                    &remind_items, &timeaxis_notes, &timeaxis_items};
  return obj_type >= 0 && obj_type <= 8 ? maps[obj_type] : nullptr;
}

void MergeChangedObject(const OperationInfo& info, ChangedObjectMap* map) {
  auto [it, inserted] = map->try_emplace(info.obj_id, info);
  if (inserted) return;
  int32_t& net = it->second.opr_type;
  if ((net == 0 || net == 1) && (info.opr_type == 2 || info.opr_type == 3)) net = info.opr_type;
}

bool CollectChangedObjects(DataDB& db, const std::u16string& user_id, ChangedObjectMaps* maps) {
  ObjectReader reader(db);
  return Collect(reader, user_id, maps);
}

bool MarkNotesInDeletedFolders(DataDB& db, const ChangedObjectMap& folders,
                               ChangedObjectMap* notes) {
  ObjectReader reader(db);
  return MarkNotes(reader, folders, notes);
}

bool MarkItemsInDeletedFolders(DataDB& db, const std::u16string& /*note_type*/,
                               ChangedObjectMap* items, bool item_without_note_allowed) {
  ObjectReader reader(db);
  return MarkItems(reader, items, item_without_note_allowed);
}

bool RebuildNoteKindOperations(DataDB& db, const std::u16string& user_id,
                               const std::u16string& note_type, const ChangedObjectMap& notes,
                               const ChangedObjectMap& items, std::vector<OperationRecord>* first,
                               std::vector<OperationRecord>* second) {
  ObjectReader reader(db);
  return RebuildKind(reader, user_id, note_type, notes, items, first, second);
}

bool OperationObjectExists(DataDB& db, const OperationInfo& info) {
  ObjectReader reader(db);
  return Exists(reader, info);
}

bool GetOperationObjectParentId(DataDB& db, const OperationInfo& info, std::u16string* parent_id) {
  ObjectReader reader(db);
  return ParentIdOf(reader, info, parent_id);
}

bool GetNoteParentInfo(DataDB& db, const std::u16string& note_type,
                       const std::u16string& local_note_id, ParentInfo* out) {
  ObjectReader reader(db);
  return reader.ReadNote(note_type, local_note_id, out);
}

bool GetItemParentInfo(DataDB& db, const std::u16string& note_type,
                       const std::u16string& local_item_id, ParentInfo* out) {
  ObjectReader reader(db);
  return reader.ReadItem(note_type, local_item_id, out);
}

namespace {

// A change of one note, item or folder whose upload sends that row as it is
// then (the to-do completions send what the change recorded, the settings
// and the orders of several items are left alone).
bool SendsTheCurrentRow(const std::u16string& operation) {
  if (operation.starts_with(u"user_modify_") || operation.ends_with(u"_undone") ||
      operation.find(u"full_modify") != std::u16string::npos ||
      operation.find(u"items_modify") != std::u16string::npos) {
    return false;
  }
  return operation.find(u"_modify") != std::u16string::npos || operation.ends_with(u"_rename") ||
         operation.ends_with(u"_move") || operation.ends_with(u"_move_to_user");
}

// The waiting rows after |sent| of the same operation on the same objects.
bool SameChangesAfter(DataDB& db, const OperationRecord& sent, std::vector<int64_t>* ids) {
  OperationInfoList infos;
  if (!ParseOperationInfos(sent.related_object_opr_infos, &infos) || infos.empty()) return true;
  std::vector<OperationRecord> rows;
  if (!db.GetPendingOperations(sent.operater, -1, &rows)) return false;
  for (const OperationRecord& row : rows) {
    if (row.id > sent.id && row.operation_state == gAppConstants->opr_state_wait_sync &&
        row.operation == sent.operation &&
        row.related_object_opr_infos == sent.related_object_opr_infos) {
      ids->push_back(row.id);
    }
  }
  return true;
}

}  // namespace

bool ChangesCarriedByFirstSend(DataDB& db, const OperationRecord& create,
                               std::vector<int64_t>* ids) {
  if (!create.operation.ends_with(u"_new")) {
    return !SendsTheCurrentRow(create.operation) || SameChangesAfter(db, create, ids);
  }
  ObjectReader reader(db);
  OperationInfoList infos;
  if (!ParseOperationInfos(create.related_object_opr_infos, &infos)) return true;
  std::set<ObjectKey> carried;
  for (const OperationInfo& info : infos) {
    ObjectRow row;
    if (info.opr_type == 0 && reader.Read(info.obj_type, info.obj_id, &row) &&
        row.remote_id.empty() && row.delete_at == 0) {
      carried.insert({info.obj_type, info.obj_id});
    }
    if (reader.failed()) return false;
  }
  if (carried.empty()) return true;
  std::vector<OperationRecord> rows;
  if (!db.GetPendingOperations(create.operater, -1, &rows)) return false;
  for (const OperationRecord& row : rows) {
    if (row.id <= create.id || row.operation_state != gAppConstants->opr_state_wait_sync) continue;
    if (OnlyModifies(row, carried)) {
      ids->push_back(row.id);
    } else if (OnlyCreatesItemsOf(reader, row, carried)) {
      // A new note goes up with its items: their own creates, and their
      // changes since, have nothing left to send.
      ids->push_back(row.id);
      OperationInfoList items;
      ParseOperationInfos(row.related_object_opr_infos, &items);
      for (const OperationInfo& item : items) carried.insert({item.obj_type, item.obj_id});
    }
    if (reader.failed()) return false;
  }
  return true;
}

bool RebuildPendingOperations(DataDB& db, const std::u16string& user_id,
                              std::vector<OperationRecord>* out) {
  // One transaction, only read and then undone: the rows seen belong together.
  DataDB::WriteScope scope(db);
  ObjectReader reader(db);
  ChangedObjectMaps maps;
  if (!Collect(reader, user_id, &maps)) return false;

  std::vector<OperationRecord> result;
  if (!maps.personal.empty()) {
    OperationRecord settings;
    if (BuildUserSettingsFullModifyRecord(db, user_id, &settings)) {
      result.push_back(std::move(settings));
    } else {
      ZLOG_ERR(u"产生个人设定修改失败");
      UploadLogWithBugReporter(user_id);
    }
  }

  std::set<std::u16string> created, modified, deleted, disbanded;
  for (const auto& [id, info] : maps.folders) {
    ObjectRow folder;
    if (id.empty() || !reader.Read(kFolderObject, id, &folder)) {
      return reader.failed() ? false : Refuse();
    }
    const bool on_service = !folder.remote_id.empty();
    switch (info.opr_type) {
      case 0:
        // Deleted here before it was sent (it went with a folder deleted
        // elsewhere), it has nothing to send; refusing would refuse every login.
        if (on_service || folder.delete_at == 0) created.insert(id);
        break;
      case 1:
        if (!on_service) return Refuse();
        modified.insert(id);
        break;
      case 2:
        if (on_service) deleted.insert(id);
        break;
      case 3:
        if (on_service) disbanded.insert(id);
        break;
      default:
        return Refuse();
    }
  }
  std::vector<OperationRecord> a, b, c;
  if (!(created.empty() && modified.empty() && deleted.empty() && disbanded.empty()) &&
      !BuildUserFoldersOpsRecords(db, user_id, deleted, disbanded, &a, &b, &c)) {
    return Refuse();
  }

  const AppConstants& k = *gAppConstants;
  const ChangedObjectMap no_items;
  struct Kind {
    const std::u16string& key;
    const ChangedObjectMap& notes;
    const ChangedObjectMap& items;
  };
  const Kind kinds[] = {{k.note_type_normal, maps.normal_notes, no_items},
                        {k.note_type_todo, maps.todo_notes, maps.todo_items},
                        {k.note_type_remind, maps.remind_notes, maps.remind_items},
                        {k.note_type_timeaxis, maps.timeaxis_notes, maps.timeaxis_items}};
  std::vector<OperationRecord> old_rows;
  if (!db.GetPendingOperations(user_id, -1, &old_rows)) return false;
  std::set<ObjectKey> as_written;
  std::vector<OperationRecord> kept;
  if (!KeepChangesAsWritten(reader, maps, old_rows, &as_written, &kept)) return false;
  std::vector<OperationRecord> firsts, seconds;
  for (const Kind& kind : kinds) {
    if (!RebuildKind(reader, user_id, kind.key, kind.notes, kind.items, &firsts, &seconds,
                     as_written)) {
      return false;
    }
  }
  const size_t folder_tail = b.size() + c.size();
  for (auto* part : {&a, &firsts, &kept, &seconds, &b, &c}) {
    for (OperationRecord& record : *part) result.push_back(std::move(record));
  }
  KeepAnsweredCreates(old_rows, &result);
  if (!KeepSentCreatesOfNotesGoneWithAFolder(reader, old_rows, folder_tail, &result)) return false;
  if (!KeepSentCreatesOfDeletedNotes(reader, old_rows, &result)) return false;
  scope.Rollback();
  *out = std::move(result);
  return true;
}

}  // namespace zettrapad
