// What the three personal item tables (to-do, remind, time-axis) share: each
// kind's typed binding to its row of the kind table (table_kinds.h), and the
// writers and readers written once over it. A change writer runs its
// statements and its operation-log row as one (change_writer.h); a change that
// would touch no row, or an empty list, is refused with nothing written.
// Whole-list writers are all or nothing and write no log row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/data_db.h"
#include "src/module/db/item_column_runs.h"
#include "src/module/db/records/kind_payloads.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"
#include "src/module/db/user_item_change_records.h"

namespace zettrapad {

// The typed side of a personal item kind: its row of the kind table and the
// functions that take its record type.
template <class R>
struct UserItemKind {
  const NoteKindFacts* facts;
  void (*reader)(const ndb::SQLiteStatement&, R&);
  // The bare row helpers (DataDB members; no lock).
  bool (DataDB::*insert_items)(const std::vector<R>&);
  bool (DataDB::*update_items)(const std::vector<R>&);
  bool (DataDB::*delete_items)(const std::vector<std::u16string>&);
  bool (DataDB::*set_delete_at)(const std::u16string&, int64_t);
  bool (DataDB::*set_items_delete_at)(const std::vector<std::u16string>&, int64_t);
};

namespace user_items {

using SqlValues = std::vector<DataDB::SqlValue>;

template <class R>
std::u16string EntryFailure(const UserItemKind<R>& kind) {
  return TableMessage(kind.facts->item_name, kEntryUpdateFailedTail);
}

// The operation-log row of a change of items: |groups| of (ids, opr_type) in order.
struct IdGroup {
  std::vector<std::u16string> ids;
  int32_t opr_type;
};
template <class R>
ChangeLog ItemLog(const UserItemKind<R>& kind, ConstantText operation, std::u16string details,
                  const std::vector<IdGroup>& groups) {
  ChangeLog log;
  log.operation = (*gAppConstants).*operation;
  log.operation_details = std::move(details);
  for (const IdGroup& group : groups) {
    AppendItemOperations(&log.opr_infos, (*gAppConstants).*kind.facts->note_type, group.ids,
                         group.opr_type);
  }
  return log;
}

// One UPDATE of an item's row that must find it. No lock of its own.
template <class R>
bool UpdateItemColumns(DataDB& db, const UserItemKind<R>& kind, const ColumnSets& sets,
                       const std::u16string& local_item_id) {
  SqlValues values = sets.values();
  values.push_back(local_item_id);
  const std::u16string failure = EntryFailure(kind);
  return RunChangeStatement(db,
                            std::string("UPDATE ") + kind.facts->item_table + " SET " +
                                sets.sets() + " WHERE local_item_id=?",
                            values, {failure, {local_item_id}});
}

// A change of one item: |sets|, then the log row.
template <class R, class Details>
bool ModifyItem(DataDB& db, const UserItemKind<R>& kind, ConstantText operation,
                const ColumnSets& sets, const std::u16string& local_item_id, const Details& details,
                const std::u16string& operater) {
  return WriteChange(
      db, [&] { return UpdateItemColumns(db, kind, sets, local_item_id); },
      [&] {
        return ItemLog(kind, operation, details.ToJson(), {{{local_item_id}, kOprModify}});
      },
      operater);
}

// A change of each entry of a list in order, then one log row naming them all.
template <class R, class Details, class Entry>
bool ModifyEachItem(DataDB& db, const UserItemKind<R>& kind, ConstantText operation,
                    const Details& details, const std::vector<Entry>& entries,
                    const std::function<ColumnSets(const Entry&)>& sets_of,
                    const std::u16string& operater) {
  if (entries.empty()) return false;
  std::vector<std::u16string> ids;
  for (const Entry& entry : entries) ids.push_back(entry.local_item_id);
  return WriteChange(
      db,
      [&] {
        for (const Entry& entry : entries) {
          if (!UpdateItemColumns(db, kind, sets_of(entry), entry.local_item_id)) return false;
        }
        return true;
      },
      [&] {
        return ItemLog(kind, operation, details.ToJson(), {{ids, kOprModify}});
      },
      operater);
}

// Pin times of a list of items.
template <class R>
bool ModifyTop(DataDB& db, const UserItemKind<R>& kind, ConstantText operation,
               const UserItemsModifyTopDetails& d, const std::u16string& operater) {
  using Entry = UserItemsModifyTopDetails::Entry;
  return ModifyEachItem<R, UserItemsModifyTopDetails, Entry>(
      db, kind, operation, d, d.item_modify_infos,
      [&](const Entry& e) {
        return ColumnSets().Add("top_at", e.modify_info.top_at).Add("update_at", d.update_at);
      },
      operater);
}

// Pin times and order keys of a list of items.
template <class R>
bool ModifyTsort(DataDB& db, const UserItemKind<R>& kind, ConstantText operation,
                 const UserItemsModifyTsortDetails& d, const std::u16string& operater) {
  using Entry = UserItemsModifyTsortDetails::Entry;
  return ModifyEachItem<R, UserItemsModifyTsortDetails, Entry>(
      db, kind, operation, d, d.item_modify_infos,
      [&](const Entry& e) {
        return ColumnSets()
            .Add("top_at", e.modify_info.top_at)
            .Add("sort", e.modify_info.sort)
            .Add("update_at", d.update_at);
      },
      operater);
}

template <class R>
bool ModifyPriority(DataDB& db, const UserItemKind<R>& kind, ConstantText operation,
                    const UserItemModifyPriorityDetails& d, const std::u16string& operater) {
  return ModifyItem(
      db, kind, operation,
      ColumnSets().Add("priority", d.modify_info.priority).Add("update_at", d.update_at),
      d.local_item_id, d, operater);
}

// Marks the listed items deleted (the rows stay until the upload is accepted).
template <class R>
bool DeleteItems(DataDB& db, const UserItemKind<R>& kind, const UserItemsDeleteDetails& d,
                 const std::u16string& operater) {
  if (d.local_item_ids.empty()) return false;
  const std::u16string failure = TableMessage(kind.facts->item_name, kUpdateFailedTail);
  return WriteChange(
      db,
      [&] {
        for (const std::u16string& id : d.local_item_ids) {
          if (!(db.*kind.set_delete_at)(id, d.delete_at) ||
              !RequireChangedRow(db, {failure, {id}})) {
            return false;
          }
        }
        return true;
      },
      [&] {
        return ItemLog(kind, kind.facts->opr_items_delete, d.ToJson(),
                       {{d.local_item_ids, kOprDelete}});
      },
      operater);
}

template <class R>
std::vector<std::u16string> LocalItemIds(const std::vector<R>& items) {
  std::vector<std::u16string> ids;
  ids.reserve(items.size());
  for (const R& item : items) ids.push_back(item.local_item_id);
  return ids;
}

// New items of existing notes, each built from its element (reminder times
// computed now), inserted in order with one log row.
template <class R, class Info>
bool NewItems(DataDB& db, const UserItemKind<R>& kind, const ItemsNewDetailsOf<Info>& d,
              R (*make)(const Info&, const std::u16string&, const std::u16string&),
              const std::u16string& operater) {
  if (d.created_items.empty()) return false;
  std::vector<R> items;
  items.reserve(d.created_items.size());
  for (const Info& info : d.created_items)
    items.push_back(make(info, operater, info.local_note_id));
  return WriteChange(
      db, [&] { return (db.*kind.insert_items)(items); },
      [&] {
        return ItemLog(kind, kind.facts->opr_items_new, d.ToJson(),
                       {{LocalItemIds(items), kOprCreate}});
      },
      operater);
}

// A plain setter: the item's reminder time, without a log row.
template <class R>
bool SetNextRemindAt(DataDB& db, const UserItemKind<R>& kind, const ItemNextRemindAtChange& c) {
  const std::u16string failure = EntryFailure(kind);
  return WriteAllOrNothing(db, [&] {
    return db.RunWrite(std::string("UPDATE ") + kind.facts->item_table +
                           " SET next_remind_at=?, update_at=? WHERE local_item_id=?",
                       {c.next_remind_at, c.update_at, c.local_item_id},
                       {failure, {c.local_item_id}}, false);
  });
}

// One downloaded page: inserts, overwrites and removals, all or nothing.
template <class R>
bool SaveFromServer(DataDB& db, const UserItemKind<R>& kind, const std::vector<R>& inserts,
                    const std::vector<R>& updates, const std::vector<R>& deletes) {
  return WriteAllOrNothing(db, [&] {
    return (db.*kind.insert_items)(inserts) && (db.*kind.update_items)(updates) &&
           (deletes.empty() || (db.*kind.delete_items)(LocalItemIds(deletes)));
  });
}

// Items the service moved into a team: the team rows, then the personal rows
// marked deleted; all or nothing, no log row.
template <class R, class Team>
bool MoveToTeam(DataDB& db, const UserItemKind<R>& kind, const UserItemsMoveToTeamInfo& info,
                const std::vector<Team>& team_items, bool (DataDB::*insert_team)(const Team&)) {
  return WriteAllOrNothing(db, [&] {
    for (const Team& item : team_items) {
      if (!(db.*insert_team)(item)) return false;
    }
    for (const auto& ids : info.item_ids) {
      if (!(db.*kind.set_delete_at)(ids.first, info.delete_at)) return false;
    }
    return true;
  });
}

// A note's items replaced by a backup's: |live_ids| marked deleted at the
// payload's update_at, the restored items inserted as new rows; one log row
// naming the creations, then the deletions.
template <class R, class Row>
bool Recover(DataDB& db, const UserItemKind<R>& kind, const NoteRecoverDetailsOf<Row>& d,
             const std::vector<std::u16string>& live_ids,
             void (*build)(const Row&, const std::u16string&, const std::u16string&, R&),
             const std::u16string& operater) {
  const std::vector<Row>& rows = d.modify_info.items;
  if (rows.empty() && live_ids.empty()) return false;
  std::vector<R> items(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) build(rows[i], operater, d.local_note_id, items[i]);
  return WriteChange(
      db,
      [&] {
        return (db.*kind.set_items_delete_at)(live_ids, d.update_at) &&
               (db.*kind.insert_items)(items);
      },
      [&] {
        return ItemLog(kind, kind.facts->opr_recover, d.ToJson(),
                       {{LocalItemIds(items), kOprCreate}, {live_ids, kOprDelete}});
      },
      operater);
}

// After the service accepted a recovery: the note's deleted rows go for good
// and |items| take the service's answer; all or nothing. An item of |items|
// deleted here stays with the service's id: the service made it with the
// note (deleted after the recovery first went up), and its own delete, still
// waiting, needs that id.
template <class R>
bool UpdateAndPurgeDeleted(DataDB& db, const UserItemKind<R>& kind, const std::vector<R>& items,
                           const std::u16string& local_note_id) {
  const std::u16string failure = TableMessage(kind.facts->item_name, kNoteUpdateFailedTail);
  std::string sql = std::string("DELETE FROM ") + kind.facts->item_table +
                    " WHERE local_note_id=? AND delete_at>0";
  SqlValues values = {local_note_id};
  for (const R& item : items) {
    if (item.delete_at <= 0) continue;
    sql += values.size() == 1 ? " AND local_item_id NOT IN (?" : ", ?";
    values.push_back(item.local_item_id);
  }
  if (values.size() > 1) sql += ")";
  return WriteAllOrNothing(db, [&] {
    return db.RunWrite(sql, values, {failure, {local_note_id}}, false) &&
           (db.*kind.update_items)(items);
  });
}

// After the service accepted a note's deletion: the note and every item of it
// go for good. Live items go too: left behind they would go on showing in the
// views and reminding.
template <class R>
bool PurgeNote(DataDB& db, const UserItemKind<R>& kind, const std::u16string& local_note_id) {
  return WriteAllOrNothing(db, [&] {
    return (db.*kind.facts->delete_items_of_note)(local_note_id) &&
           (db.*kind.facts->delete_note)(local_note_id);
  });
}

// Reads.

// One item by |id_column|; false without a line when no row matches.
template <class R>
bool GetItem(DataDB& db, const UserItemKind<R>& kind, const char* id_column,
             const std::u16string& id, R* item, bool include_deleted) {
  const std::string sql = std::string("SELECT * FROM ") + kind.facts->item_table + " WHERE " +
                          id_column + "=?" + (include_deleted ? "" : " AND delete_at=0");
  const std::u16string failure = TableMessage(kind.facts->item_read_name, kReadFailedTail);
  R found;
  if (!db.ReadRow(sql, {id}, [&](const ndb::SQLiteStatement& row) { kind.reader(row, found); },
                  {failure, {id}})) {
    return false;
  }
  *item = std::move(found);
  return true;
}

// Appends the rows of "SELECT * ... WHERE |where|"; false (one line naming
// |log_id|) when the statement failed, the rows read before it kept.
template <class R>
bool ReadItems(DataDB& db, const UserItemKind<R>& kind, const std::string& where,
               const SqlValues& values, std::vector<R>* items, const std::u16string& log_id = {}) {
  const std::u16string failure = TableMessage(kind.facts->item_read_name, kReadFailedTail);
  return db.ReadRows(std::string("SELECT * FROM ") + kind.facts->item_table + " WHERE " + where,
                     values, AppendEachRow(items, kind.reader), {failure, {log_id}});
}

// Replaces |ids| with the local ids of the note's live items matching |extra|.
template <class R>
bool GetItemIdsOfNote(DataDB& db, const UserItemKind<R>& kind, const std::u16string& local_note_id,
                      std::vector<std::u16string>* ids, const std::string& extra = "") {
  std::vector<std::u16string> read;
  const std::u16string failure = TableMessage(kind.facts->item_read_name, kReadFailedTail);
  const bool ok =
      db.ReadRows(std::string("SELECT local_item_id FROM ") + kind.facts->item_table +
                      " WHERE local_note_id=?" + extra + " AND delete_at=0",
                  {local_note_id},
                  [&](const ndb::SQLiteStatement& row) { read.push_back(row.GetTextField16(0)); },
                  {failure, {local_note_id}});
  *ids = std::move(read);
  return ok;
}

// Live items of every note whose desktop reminder column holds exactly "on".
template <class R>
bool GetByDesktopPopup(DataDB& db, const UserItemKind<R>& kind, std::vector<R>* items) {
  return ReadItems(db, kind, std::string(kind.facts->popup_column) + "=? AND delete_at=0",
                   {gAppConstants->setting_on}, items);
}

// " AND delete_at=0" unless deleted rows are asked for.
inline const char* LiveOnly(bool include_deleted) {
  return include_deleted ? "" : " AND delete_at=0";
}

}  // namespace user_items
}  // namespace zettrapad
