/*
 * Reads and writes the state of a note window through one NoteWindowKey, whether the window is
 * combined or shows a single note. Combined windows go to their database rows by way of
 * ReadCombinedWindowInfo and StoreCombined, single-note windows to the note's own record.
 * Placement reads meet in GetNoteWindowPlacement, which answers from a process-wide cache as long
 * as the row change journal shows no change in the tables behind it. The setters don't touch that
 * cache; the next read finds out from the journal. Selections are stored as flat text records, and
 * the four converters at the end map them to collection and note ids and back.
 */
#include "src/module/data/note_data/combined_windows.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/module/db/table_kinds.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::Db;

bool IsCombined(const NoteWindowKey& key) { return key.is_super_combined || key.is_type_combined; }

// A stored value |V| of the key's combined window, through the row's setter.
template <class V, class SuperSet, class TypeSet>
bool StoreCombined(const NoteWindowKey& key, const V& previous, const V& value, SuperSet super_set,
                   TypeSet type_set) {
  // The change carries the previous value beside the new one, so a caller has to read or be given
  // the stored value before it calls this. The key must be a combined one: whatever isn't
  // super-combined is written as the type-combined window of key.note_type.
  const int64_t now = GetCurrentTimeMicros();
  if (key.is_super_combined) {
    return (Db().*super_set)(SuperCombinedChange<V>{now, previous, value});
  }
  return (Db().*type_set)(TypeCombinedChange<V>{key.note_type, now, previous, value});
}

// Compares every field, those the window kind doesn't use included. Two super-combined keys with
// different leftover notes therefore count as different windows, which costs one more read and one
// more kept row but gives no wrong placement.
bool SameWindow(const NoteWindowKey& a, const NoteWindowKey& b) {
  return a.is_super_combined == b.is_super_combined && a.is_type_combined == b.is_type_combined &&
         a.note_type == b.note_type && a.note.is_team == b.note.is_team &&
         a.note.note_type == b.note.note_type && a.note.local_note_id == b.note.local_note_id &&
         a.note.team_id == b.note.team_id && a.note.remote_note_id == b.note.remote_note_id;
}

// The placements read, kept while no row of the tables they come from
// changed on any connection (the sync's downloads too): a note window's edge
// tick asks for its own twenty times a second.
struct KeptPlacement {
  NoteWindowKey key;
  NoteWindowPlacement placement;
};
// One mark covers all the rows: they are valid together or dropped together. The members are used
// under the lock, which is taken after the database's.
struct KeptPlacements {
  std::mutex lock;
  ndb::RowChangeJournal::Mark mark;
  // The tables' positions in the journal the mark is of: a known mark is
  // of that journal only.
  std::vector<int> tables;
  std::vector<KeptPlacement> rows;
};

KeptPlacements& Kept() {
  static KeptPlacements kept;
  return kept;
}

// Under the database's lock: the journal of the database in use now.
std::vector<int> PlacementTables(ndb::RowChangeJournal& journal) {
  // Watch gives the number by which the journal's changes name a table. A further table that
  // placements are read from has to be added here, or its changes would leave stale rows in the
  // cache.
  std::vector<int> tables = {journal.Watch("super_combined_v1"), journal.Watch("type_combined_v1")};
  for (const NoteKindFacts* kind : kUserNoteKinds) tables.push_back(journal.Watch(kind->table));
  for (const NoteKindFacts* kind :
       {&kTeamNormalNoteKind, &kTeamTodoNoteKind, &kTeamRemindNoteKind, &kTeamTimeAxisNoteKind}) {
    tables.push_back(journal.Watch(kind->table));
  }
  return tables;
}

// Declared ahead because GetNoteWindowPlacement calls it; the definition stands in the second
// unnamed namespace, which is the same one within this source file.
bool ReadNoteWindowPlacement(const NoteWindowKey& key, NoteWindowPlacement* out);

}  // namespace

// Leaves the key's note as it was, as does the type-combined counterpart; the combined flags
// decide before the note is looked at.
void MakeSuperCombinedWindowKey(NoteWindowKey* out) {
  out->is_super_combined = true;
  out->is_type_combined = false;
  out->note_type.clear();
}

void MakeTypeCombinedWindowKey(const std::u16string& kind_key, NoteWindowKey* out) {
  out->is_super_combined = false;
  out->is_type_combined = true;
  out->note_type = kind_key;
}

bool ReadCombinedWindowInfo(bool is_super, const std::u16string& kind_key,
                            CombinedWindowInfo* out) {
  if (is_super) {
    // GetNoteWindowPlacement already holds this lock when it gets here, which works because the
    // mutex is recursive.
    std::lock_guard<std::recursive_mutex> hold(Db().lock());
    SuperCombinedRecord row;
    if (!Db().GetSuperCombined(&row)) return false;
    *out = {row.rect, row.edge_hide, row.fixed, row.collection, row.note};
    return true;
  }
  TypeCombinedRecord row;
  if (!Db().GetTypeCombined(kind_key, &row)) return false;
  *out = {row.rect, row.edge_hide, row.fixed, row.collection, row.note};
  // A kind's window always shows its own kind, so the type key is derived from the kind and
  // replaces what the row holds.
  out->collection.selected_show_note_type = GetNoteKindTypeKey(kind_key);
  return true;
}

bool IsSuperCombinedOn() {
  std::lock_guard<std::recursive_mutex> hold(Db().lock());
  SuperCombinedRecord row;
  return !Db().GetSuperCombined(&row) || IsSettingOn(row.enable);
}

bool GetNoteWindowPlacement(const NoteWindowKey& key, NoteWindowPlacement* out) {
  // The database's lock comes first, then the cache's. The read further down may ask for the
  // database's lock again while the cache's is held, so taking the two in the opposite order
  // elsewhere could deadlock.
  std::lock_guard<std::recursive_mutex> hold(Db().lock());
  ndb::RowChangeJournal& journal = Db().db().row_changes();
  KeptPlacements& kept = Kept();
  std::lock_guard<std::mutex> hold_kept(kept.lock);
  std::vector<ndb::RowChangeJournal::Change> changes;
  if (journal.ChangesSince(kept.mark, &changes)) {
    // Moves the mark past the changes just seen, those of unrelated tables too: with the mark at
    // 40 and three changes it becomes 43, and the next call looks only at what follows. Without
    // this the same changes would clear the cache on every call.
    kept.mark.sequence += changes.size();
    for (const ndb::RowChangeJournal::Change& change : changes) {
      // Only the table is compared, not the row: one changed note of a watched kind drops the
      // placements of every window, and each is read again when next asked for.
      if (std::find(kept.tables.begin(), kept.tables.end(), change.table) != kept.tables.end()) {
        kept.rows.clear();
        break;
      }
    }
  } else {
    // Watched first, so that every write after the mark is recorded.
    kept.tables = PlacementTables(journal);
    kept.mark = journal.Now();
    // These rows were read under a mark the journal no longer answers for, so nothing tells
    // whether they still hold.
    kept.rows.clear();
  }
  for (const KeptPlacement& row : kept.rows) {
    if (SameWindow(row.key, key)) {
      *out = row.placement;
      return true;
    }
  }
  // A failed read is not kept, so the next call tries again.
  if (!ReadNoteWindowPlacement(key, out)) return false;
  // With epoch 0 the placement is handed out but not kept.
  if (kept.mark.epoch != 0) kept.rows.push_back({key, *out});
  return true;
}

namespace {

bool ReadNoteWindowPlacement(const NoteWindowKey& key, NoteWindowPlacement* out) {
  if (IsCombined(key)) {
    CombinedWindowInfo info;
    if (!ReadCombinedWindowInfo(key.is_super_combined, key.note_type, &info)) return false;
    *out = {{info.rect.pos_left, info.rect.pos_top, info.rect.pos_width, info.rect.pos_height},
            info.edge_hide,
            info.fixed};
    return true;
  }
  NoteDataRecord record;
  // The note's record holds the same three things as a combined row: the rectangle, the edge mode
  // and the fixed text.
  if (!GetNoteData(key.note, &record)) return false;
  *out = {{record.pos_left, record.pos_top, record.pos_width, record.pos_height},
          record.edge_hide,
          record.fixed};
  return true;
}

}  // namespace

bool GetNoteWindowPosition(const NoteWindowKey& key, NotePosition* position, bool* fixed) {
  NoteWindowPlacement placement;
  if (!GetNoteWindowPlacement(key, &placement)) return false;
  *position = placement.position;
  *fixed = IsSettingOn(placement.fixed);
  return true;
}

bool GetNoteWindowEdgeHide(const NoteWindowKey& key, std::u16string* edge) {
  NoteWindowPlacement placement;
  if (!GetNoteWindowPlacement(key, &placement)) return false;
  *edge = placement.edge_hide;
  return true;
}

// Goes through GetNoteWindowPosition and drops the position, so it is served from the same kept
// placement and fails when that can't be read.
bool GetNoteWindowFixed(const NoteWindowKey& key, bool* fixed) {
  NotePosition position;
  return GetNoteWindowPosition(key, &position, fixed);
}

bool GetCombinedWindowSelectedCollection(const NoteWindowKey& key, CollectionIdInfoType* out,
                                         std::u16string* type_key) {
  if (!IsCombined(key)) {
    if (key.note.is_team) {
      MakeTeamCollectionId(key.note.team_id, out);
    } else {
      MakeAllNotesCollectionId(out);
    }
    *type_key = GetNoteKindTypeKey(key.note.note_type);
    return true;
  }
  CombinedWindowInfo info;
  // A failed read isn't reported, so callers have to give the outputs a sensible value beforehand.
  if (ReadCombinedWindowInfo(key.is_super_combined, key.note_type, &info)) {
    *out = SelectionToCollection(info.collection);
    *type_key = info.collection.selected_show_note_type;
  }
  return true;
}

bool GetCombinedWindowSelectedNote(const NoteWindowKey& key, NoteRefInfoType* out) {
  if (!IsCombined(key)) {
    NoteIdInfoExType note;
    note.note = key.note;
    WrapNoteIdInfoEx(note, out);
    return true;
  }
  CombinedWindowInfo info;
  if (ReadCombinedWindowInfo(key.is_super_combined, key.note_type, &info)) {
    *out = SelectionToNoteRef(info.note);
  }
  return true;
}

// False only when the switch itself can't be stored. The results of the edge mode writes are not
// looked at, and the windows are rebuilt either way.
bool SetSuperCombinedEnabled(bool on, const NoteRefInfoType& current) {
  {
    // The inner block ends this hold before the edge mode is written and the window hooks run.
    std::lock_guard<std::recursive_mutex> hold(Db().lock());
    if (!Db().SetSuperCombinedEnable(OnOff(on))) return false;
  }
  NoteWindowKey key;
  if (on) {
    MakeSuperCombinedWindowKey(&key);
    // Switched off with no current note, neither branch runs: there is no kind to pick a window
    // by, and the edge modes stay.
    SetNoteWindowEdgeHide(key, gAppConstants->edge_hide_auto);
  } else if (!current.is_none) {
    const NoteIdInfoExType& shown = current.note_ex;
    // A virtual list carries its kind in virtual_note, a real note in note; the half not in use
    // says nothing about the kind.
    MakeTypeCombinedWindowKey(
        shown.is_virtual ? shown.virtual_note.note_type : shown.note.note_type, &key);
    SetNoteWindowEdgeHide(key, gAppConstants->edge_hide_auto);
  }
  if (current.is_none) {
    GetDataWindowHooks().RebuildAllNoteWindows();
  } else {
    GetDataWindowHooks().RebuildNoteWindowsOfNote(current.note_ex);
  }
  return true;
}

bool SetNoteWindowEdgeHide(const NoteWindowKey& key, const std::u16string& edge) {
  std::u16string previous;
  // The read comes first for single-note windows too: a window whose placement can't be read gives
  // false and nothing is written.
  if (!GetNoteWindowEdgeHide(key, &previous)) return false;
  if (!IsCombined(key)) return SetNoteEdgeHide(key.note, edge);
  return StoreCombined(key, previous, edge, &DataDB::SetSuperCombinedEdgeHide,
                       &DataDB::SetTypeCombinedEdgeHide);
}

bool SetNoteWindowPosition(const NoteWindowKey& key, const NotePosition& previous,
                           const NotePosition& position) {
  // A single note is stored without |previous|; only the combined rows take it.
  if (!IsCombined(key)) return SetNotePosition(key.note, position);
  const auto rect = [](const NotePosition& p) {
    return CombinedWindowRect{p.pos_left, p.pos_top, p.pos_width, p.pos_height};
  };
  return StoreCombined(key, rect(previous), rect(position), &DataDB::SetSuperCombinedPosition,
                       &DataDB::SetTypeCombinedPosition);
}

bool SetNoteWindowFixed(const NoteWindowKey& key, bool fixed) {
  bool previous = false;
  if (!GetNoteWindowFixed(key, &previous)) return false;
  if (!IsCombined(key)) return SetNoteFixed(key.note, fixed);
  // The stored text was read as a bool and is turned back into text here, so the change's previous
  // value is one of OnOff's two texts. The explicit strings give both arguments the one type
  // StoreCombined deduces.
  return StoreCombined(key, std::u16string(OnOff(previous)), std::u16string(OnOff(fixed)),
                       &DataDB::SetSuperCombinedFixed, &DataDB::SetTypeCombinedFixed);
}

bool SetCombinedWindowSelectedCollection(const NoteWindowKey& key,
                                         const CollectionIdInfoType& collection,
                                         const std::u16string& type_key) {
  if (!IsCombined(key)) return false;
  CollectionIdInfoType previous_collection;
  std::u16string previous_type;
  // When the row can't be read, both stay as constructed, and an empty selection goes in as the
  // previous value.
  GetCombinedWindowSelectedCollection(key, &previous_collection, &previous_type);
  CombinedCollectionSelection previous = CollectionToSelection(previous_collection);
  CombinedCollectionSelection value = CollectionToSelection(collection);
  // CollectionToSelection leaves the type key unset. It is filled in for the super-combined window
  // alone, in the previous and the new value alike, so that the pair can be compared; a kind's
  // window gets its type from its key on reading.
  if (key.is_super_combined) {
    previous.selected_show_note_type = previous_type;
    value.selected_show_note_type = type_key;
  }
  return StoreCombined(key, previous, value, &DataDB::SetSuperCombinedSelectedCollection,
                       &DataDB::SetTypeCombinedSelectedCollection);
}

bool SetCombinedWindowSelectedNote(const NoteWindowKey& key, const NoteRefInfoType& ref) {
  if (!IsCombined(key)) return false;
  NoteRefInfoType previous;
  // Preset to none because the read below leaves its output alone when it fails; the previous
  // value is then stored as "no note".
  SetNoteRefNone(&previous);
  GetCombinedWindowSelectedNote(key, &previous);
  return StoreCombined(key, NoteRefToSelection(previous), NoteRefToSelection(ref),
                       &DataDB::SetSuperCombinedSelectedNote, &DataDB::SetTypeCombinedSelectedNote);
}

bool SetCombinedWindowSelectedNoteId(const NoteWindowKey& key, const NoteIdInfoExType& note) {
  NoteRefInfoType ref;
  WrapNoteIdInfoEx(note, &ref);
  return SetCombinedWindowSelectedNote(key, ref);
}

CombinedCollectionSelection CollectionToSelection(const CollectionIdInfoType& c) {
  CombinedCollectionSelection s;
  s.is_selectd_team_collection = OnOff(c.is_team);
  s.selected_team_id = c.team_id;
  s.is_selectd_team_node = OnOff(c.is_team_node);
  s.is_selectd_team_default_folder = OnOff(c.is_team_default_folder);
  s.selected_team_remote_folder_id = c.team_folder_id;
  s.is_selectd_user_node = OnOff(c.is_personal_node);
  s.is_selectd_privacy_node = OnOff(c.is_private_node);
  s.is_selectd_user_default_folder = OnOff(c.is_personal_default_folder);
  s.selected_user_local_folder_id = c.user_folder_id;
  return s;
}

// The inverse of CollectionToSelection. The type key has no place in a collection id, so a caller
// that needs it takes it from the selection itself.
CollectionIdInfoType SelectionToCollection(const CombinedCollectionSelection& s) {
  CollectionIdInfoType c;
  c.is_team = IsSettingOn(s.is_selectd_team_collection);
  c.team_id = s.selected_team_id;
  c.is_team_node = IsSettingOn(s.is_selectd_team_node);
  c.is_team_default_folder = IsSettingOn(s.is_selectd_team_default_folder);
  c.team_folder_id = s.selected_team_remote_folder_id;
  c.is_personal_node = IsSettingOn(s.is_selectd_user_node);
  c.is_private_node = IsSettingOn(s.is_selectd_privacy_node);
  c.is_personal_default_folder = IsSettingOn(s.is_selectd_user_default_folder);
  c.user_folder_id = s.selected_user_local_folder_id;
  return c;
}

CombinedNoteSelection NoteRefToSelection(const NoteRefInfoType& ref) {
  const VirtualNoteIdInfoType& list = ref.note_ex.virtual_note;
  const NoteIdInfoType& note = ref.note_ex.note;
  // Filled by position: the two flags, four values of the virtual list, then five of the note. The
  // order must follow the members of CombinedNoteSelection. Both halves are stored whatever the
  // flags say, so the reference comes back whole.
  return {OnOff(ref.is_none),  OnOff(ref.note_ex.is_virtual),
          list.note_type,      list.virtual_key,
          OnOff(list.is_team), list.team_id,
          OnOff(note.is_team), note.note_type,
          note.local_note_id,  note.team_id,
          note.remote_note_id};
}

NoteRefInfoType SelectionToNoteRef(const CombinedNoteSelection& s) {
  NoteRefInfoType ref;
  ref.is_none = IsSettingOn(s.is_none);
  ref.note_ex.is_virtual = IsSettingOn(s.is_virtual_note);
  // Also filled by position, here in the member order of the two id types; a member added or moved
  // there has to be followed here.
  ref.note_ex.virtual_note = {s.virtual_note_note_type, s.virtual_note_virtual_note_type,
                              IsSettingOn(s.virtual_note_is_team_note), s.virtual_note_team_id};
  ref.note_ex.note = {IsSettingOn(s.note_is_team_note), s.note_note_type, s.note_user_local_note_id,
                      s.note_team_id, s.note_team_remote_note_id};
  return ref;
}

}  // namespace zettrapad
