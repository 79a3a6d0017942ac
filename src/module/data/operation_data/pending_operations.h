// The rebuild of an account's pending operation log at login: the rows still
// to upload ("wait_sync" or "failed") are reduced to one net change per
// object, deletions are carried from folders down to their notes and items,
// and one new row per object is built from the current rows (the builders of
// operation_record_builders.h). A rebuilt row that creates only what the
// oldest waiting create naming it created goes out as that row (same
// Operation-Id), so a create whose answer was lost is not applied twice. The
// caller stores the result in place of the log (DataDB::ReplaceOperations).
//
// Everything here only reads. RebuildPendingOperations holds the database's
// lock and one transaction for its whole run, so the rows it sees belong
// together; the other functions read under whatever their caller holds.
// Refusals log "内部错误" (LV_ERR) and answer false; a read that fails (not a
// row that is missing) fails the whole rebuild too.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "src/module/db/bookkeeping_records.h"
#include "src/module/db/records/operation_infos.h"

namespace zettrapad {

class DataDB;

// obj_id → the net change of that object (opr_type: 0 new, 1 modify, 2 delete,
// 3 disband), ordered by id code unit by code unit.
using ChangedObjectMap = std::map<std::u16string, OperationInfo>;

struct ChangedObjectMaps {
  ChangedObjectMap personal;        // 0
  ChangedObjectMap folders;         // 1
  ChangedObjectMap normal_notes;    // 2
  ChangedObjectMap todo_notes;      // 3
  ChangedObjectMap remind_notes;    // 5
  ChangedObjectMap timeaxis_notes;  // 7
  ChangedObjectMap todo_items;      // 4
  ChangedObjectMap remind_items;    // 6
  ChangedObjectMap timeaxis_items;  // 8

  // The map of |obj_type|; null for a kind outside 0 to 8.
  ChangedObjectMap* Of(int32_t obj_type);

  bool operator==(const ChangedObjectMaps&) const = default;
};

// A note's folder (local and remote) and its own remote id; for an item, its
// note (local and remote) and its own remote id.
struct ParentInfo {
  std::u16string parent_local_id;
  std::u16string parent_remote_id;
  std::u16string remote_id;

  bool operator==(const ParentInfo&) const = default;
};

// True and |out| replaced by the rebuilt rows: the settings row, the new and
// modified folders, the new and modified notes and items of the normal,
// to-do, remind and time-axis kinds, then their deletes in the same kind
// order, the disbanded folders, the deleted folders. False leaves |out| as it
// was. A settings row that cannot be built is logged and left out.
bool RebuildPendingOperations(DataDB& db, const std::u16string& user_id,
                              std::vector<OperationRecord>* out);

// The net changes of the user's pending rows; |maps| assigned only on true.
// A row whose state is not pending, whose payload does not read completely as
// its operation's, or whose entries do not read fails it;
// an entry whose object no longer exists is logged ("操作对象不存在----…",
// LV_APP) and dropped.
bool CollectChangedObjects(DataDB& db, const std::u16string& user_id, ChangedObjectMaps* maps);

// The first change of an object decides its net change, except that a delete
// or disband overrides a new or a modify; a stored delete or disband stays.
void MergeChangedObject(const OperationInfo& info, ChangedObjectMap* map);

// Notes whose folder (or that folder's parent) is deleted locally and stands
// in |folders| as a delete become deletes.
bool MarkNotesInDeletedFolders(DataDB& db, const ChangedObjectMap& folders,
                               ChangedObjectMap* notes);
// Items whose note lies in a folder (or under a folder) deleted locally
// become deletes. An item without a note is kept only when
// |item_without_note_allowed| (the to-do kind); else it fails.
bool MarkItemsInDeletedFolders(DataDB& db, const std::u16string& note_type, ChangedObjectMap* items,
                               bool item_without_note_allowed);

// Appends the rows of one note kind: new data, full modifies and item rows
// to |first|, note deletes to |second|.
bool RebuildNoteKindOperations(DataDB& db, const std::u16string& user_id,
                               const std::u16string& note_type, const ChangedObjectMap& notes,
                               const ChangedObjectMap& items, std::vector<OperationRecord>* first,
                               std::vector<OperationRecord>* second);

// Kind 0 always exists; kinds 1 to 8 when the row of obj_id exists, deleted
// or not. An empty id or another kind: false.
bool OperationObjectExists(DataDB& db, const OperationInfo& info);
// The local id of the object's container (a folder's parent, a note's folder,
// an item's note; may be empty). False for kind 0, other kinds, an empty id
// or a missing row.
bool GetOperationObjectParentId(DataDB& db, const OperationInfo& info, std::u16string* parent_id);
bool GetNoteParentInfo(DataDB& db, const std::u16string& note_type,
                       const std::u16string& local_note_id, ParentInfo* out);
// |note_type| is the key of the note kind that holds the item.
bool GetItemParentInfo(DataDB& db, const std::u16string& note_type,
                       const std::u16string& local_item_id, ParentInfo* out);

// The ids of the waiting rows after |create| that only modify what it creates
// and what is not on the service yet, or, for a change of one object whose
// upload sends its current row, the later rows of the same change of the same
// object. Its first send carries their changes (the uploads read the current
// rows), and whether the service applies that send or a later one, they add
// nothing; sent after its answer, they would only undo a change another
// machine made meanwhile. False when a read fails.
bool ChangesCarriedByFirstSend(DataDB& db, const OperationRecord& create,
                               std::vector<int64_t>* ids);

}  // namespace zettrapad
