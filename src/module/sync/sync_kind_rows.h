// The rows of a note kind as the downloads read and write them, from its
// entry of the kind table (note_kind_rows.h): a kind's sync traits derive
// from these and add their calls, keys and texts.
#pragma once

#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/note_kind_rows.h"

namespace zettrapad {

// A kind's personal rows in the download, from its entry of the kind table:
// the reads and writes of its notes, and of a kind with items its items.
template <NoteKindId kKind>
struct UserNoteRows : NoteKindRows<kKind> {
  using Rows = NoteKindRows<kKind>;
  using Record = typename Rows::UserNote;
  static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {
    return (db.*Rows::kGetUserNoteByRemoteId)(id, record, true);
  }
  static bool Save(DataDB& db, const std::vector<Record>& inserts,
                   const std::vector<Record>& updates, const std::vector<Record>& deletes) {
    return (db.*Rows::kSaveUserNotesFromServer)(inserts, updates, deletes);
  }
};
template <NoteKindId kKind>
struct UserItemNoteRows : UserNoteRows<kKind> {
  using Rows = NoteKindRows<kKind>;
  using ItemRecord = typename Rows::UserItem;
  // The note's items, deleted ones too; time-axis items in creation order.
  template <class Db>
  static bool ReadItemsOfNote(Db& db, const std::u16string& local_note_id,
                              std::vector<ItemRecord>* items) {
    if constexpr (kKind == NoteKindId::kTimeAxis) {
      return (db.*Rows::kGetUserItemsOfNote)(local_note_id, false, items, true);
    } else {
      return (db.*Rows::kGetUserItemsOfNote)(local_note_id, items, true);
    }
  }
  template <class Db>
  static bool UpdateItems(Db& db, const std::vector<ItemRecord>& items) {
    return (db.*Rows::kUpdateUserItems)(items);
  }
};
template <NoteKindId kKind>
struct UserItemRows : NoteKindRows<kKind> {
  using Rows = NoteKindRows<kKind>;
  using Record = typename Rows::UserItem;
  using NoteRecord = typename Rows::UserNote;
  static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {
    return (db.*Rows::kGetUserItemByRemoteId)(id, record);
  }
  static bool ReadNote(DataDB& db, const std::u16string& id, NoteRecord* note) {
    return (db.*Rows::kGetUserNoteByRemoteId)(id, note, true);
  }
  static bool Save(DataDB& db, const std::vector<Record>& inserts,
                   const std::vector<Record>& updates, const std::vector<Record>& deletes) {
    return (db.*Rows::kSaveUserItemsFromServer)(inserts, updates, deletes);
  }
};

// A kind's team rows, from its entry of the kind table: the reads and writes
// of its notes and of its items.
template <NoteKindId kKind>
struct TeamNoteRows : NoteKindRows<kKind> {
  using Rows = NoteKindRows<kKind>;
  using Record = typename Rows::TeamNote;
  static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {
    return (db.*Rows::kGetTeamNote)(id, record, true);
  }
  static bool Save(DataDB& db, const std::vector<Record>& inserts,
                   const std::vector<Record>& updates, const std::vector<Record>& deletes) {
    return (db.*Rows::kSaveTeamNotesFromServer)(inserts, updates, deletes);
  }
};
template <NoteKindId kKind>
struct TeamItemRows : NoteKindRows<kKind> {
  using Rows = NoteKindRows<kKind>;
  using Record = typename Rows::TeamItem;
  static bool ReadStored(DataDB& db, const std::u16string& id, Record* record) {
    return (db.*Rows::kGetTeamItem)(id, record, true);
  }
  static bool Save(DataDB& db, const std::vector<Record>& inserts,
                   const std::vector<Record>& updates, const std::vector<Record>& deletes) {
    return (db.*Rows::kSaveTeamItemsFromServer)(inserts, updates, deletes);
  }
};

}  // namespace zettrapad
