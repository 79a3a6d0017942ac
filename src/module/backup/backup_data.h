// Backups of notes and the recycle-bin records of deleted notes and items.
//
// A backup keeps a note's body (normal notes: {content, local_at}) or its live
// items ({"items": [...]}) under the note's backup key; each note keeps its
// newest backups_per_note. A recycle record is built here but stored by the
// caller, in the transaction that deletes what it keeps.
//
// Thread: any thread that may use the account database; no state of its own.
#pragma once

#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/db/bookkeeping_records.h"

namespace zettrapad {

class BackupData {
 public:
  // Stores a backup of the note's current body or items and trims older ones;
  // false when the note cannot be read or the backup cannot be stored.
  static bool BackupNote(const NoteIdInfoType& note);
  // Removes every backup of the note; false for a kind key that is no note kind.
  static bool DeleteNoteBackups(const NoteIdInfoType& note);
  // The backup key of a note: by its kind and whether it is a team's; empty
  // for a kind key that is no note kind.
  static std::u16string BackupOperation(const NoteIdInfoType& note);
};

class RecycleData {
 public:
  // The unsaved recycle record of a live personal note, with its folder and
  // items; false when they cannot be read (or the note is a team's).
  static bool BuildNoteRecycleRecord(const NoteIdInfoType& note, RecycleV1Record* record);
  // The unsaved recycle record of live personal items of one kind; false when
  // one of them cannot be read.
  static bool BuildRemindItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                            RecycleV1Record* record);
  static bool BuildTimeAxisItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                              RecycleV1Record* record);
  static bool BuildTodoItemsRecycleRecord(const std::vector<ItemIdInfoType>& items,
                                          RecycleV1Record* record);
};

}  // namespace zettrapad
