/*
 * Answers questions about notes by looking up the entry of the note's kind and calling the reader
 * that entry supplies. Single-note functions choose between the team and the personal record by
 * is_team, then take what they need from it. Lists run one reader over one or all kinds through
 * Gather, which merges and sorts the parts. Results are built in locals and handed over at the
 * end, which keeps a caller's output intact when a read fails. The theme rotation at the end is
 * the one place here that writes to the database.
 */
#include "src/module/data/note_data/note_data.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "src/core/app_constants.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/note_kinds.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// Ascending fold_at, then create_at; the note id last, so equal times keep one order.
void SortByFoldAt(std::vector<NoteViewRecord>* records) {
  // fold_at 5 with create_at 9 comes before fold_at 7 with create_at 1. std::sort is not stable,
  // so without the id notes with equal times could change places between calls.
  std::sort(records->begin(), records->end(), [](const NoteViewRecord& a, const NoteViewRecord& b) {
    if (a.fold_at != b.fold_at) return a.fold_at < b.fold_at;
    if (a.create_at != b.create_at) return a.create_at < b.create_at;
    return NoteIdInfoTypeLess(a.note, b.note);
  });
}

// Gathers the lists of |kinds| in order; false as soon as one read fails.
template <class Read>
bool Gather(const std::vector<const NoteKindEntry*>& kinds, Read read,
            std::vector<NoteViewRecord>* out) {
  // Collected apart from |out|, so a failure at a later kind does not leave the earlier kinds'
  // notes behind.
  std::vector<NoteViewRecord> all;
  for (const NoteKindEntry* kind : kinds) {
    std::vector<NoteViewRecord> part;
    if (!read(*kind, &part)) return false;
    all.insert(all.end(), std::make_move_iterator(part.begin()),
               std::make_move_iterator(part.end()));
  }
  // Sorted after all parts are in: the kinds' notes are interleaved by time, not listed kind by
  // kind.
  SortByFoldAt(&all);
  *out = std::move(all);
  return true;
}

// Empty for an unknown key, over which Gather would succeed with no notes; callers therefore check
// the key first.
std::vector<const NoteKindEntry*> OneKind(const std::u16string& kind_key) {
  const NoteKindEntry* kind = FindNoteKind(kind_key);
  if (!kind) return {};
  return {kind};
}

}  // namespace

// An unknown kind yields a null entry, and the && stops before it is used.
bool GetUserNoteData(const std::u16string& kind_key, const std::u16string& local_note_id,
                     NoteDataRecordFull* out) {
  const NoteKindEntry* kind = FindNoteKind(kind_key);
  return kind && kind->get_user_data(local_note_id, out);
}

bool GetTeamNoteData(const std::u16string& kind_key, const std::u16string& remote_note_id,
                     TeamNoteDataRecord* out) {
  const NoteKindEntry* kind = FindNoteKind(kind_key);
  return kind && kind->get_team_data(remote_note_id, out);
}

// Reads the record that fits the note and keeps the NoteDataRecord part; fields special to team or
// personal notes, such as team_id or privacy, are dropped. Callers that need those use the two
// readers above.
bool GetNoteData(const NoteIdInfoType& note, NoteDataRecord* out) {
  if (note.is_team) {
    TeamNoteDataRecord record;
    if (!GetTeamNoteData(note.note_type, note.remote_note_id, &record)) return false;
    *out = std::move(record);
  } else {
    NoteDataRecordFull record;
    if (!GetUserNoteData(note.note_type, note.local_note_id, &record)) return false;
    *out = std::move(record);
  }
  return true;
}

bool GetNoteTitle(const NoteIdInfoType& note, std::u16string* title) {
  NoteDataRecord record;
  if (!GetNoteData(note, &record)) return false;
  *title = std::move(record.title);
  return true;
}

// Works in two passes: the ids are grouped so that each table is asked once, then |notes| is
// walked again to put the titles back in the caller's order. Three personal to-do notes and one
// team to-do note make two reads.
bool GetNoteTitles(const std::vector<NoteIdInfoType>& notes, std::vector<std::u16string>* titles) {
  // Ids grouped by table: the kind key and whether the notes are the team's.
  std::map<std::pair<std::u16string, bool>, std::vector<std::u16string>> groups;
  for (const NoteIdInfoType& note : notes) {
    groups[{note.note_type, note.is_team}].push_back(note.is_team ? note.remote_note_id
                                                                  : note.local_note_id);
  }
  std::map<std::pair<std::u16string, bool>, std::unordered_map<std::u16string, std::u16string>>
      found;
  for (const auto& [table, ids] : groups) {
    const NoteKindEntry* kind = FindNoteKind(table.first);
    if (!kind) continue;  // an unknown kind has no notes
    // found[table] creates the map the kind's reader fills.
    if (!kind->titles(table.second, ids, &found[table])) return false;
  }
  std::vector<std::u16string> out;
  out.reserve(notes.size());
  for (const NoteIdInfoType& note : notes) {
    // For a skipped unknown kind this adds an empty map, so the lookup misses and the title
    // becomes "".
    const auto& of_table = found[{note.note_type, note.is_team}];
    auto it = of_table.find(note.is_team ? note.remote_note_id : note.local_note_id);
    // Copied, not moved out of the map: the same note may stand in |notes| twice and must get its
    // title both times.
    out.push_back(it == of_table.end() ? std::u16string() : it->second);
  }
  *titles = std::move(out);
  return true;
}

bool GetNotePosition(const NoteIdInfoType& note, NotePosition* position) {
  NoteDataRecord record;
  if (!GetNoteData(note, &record)) return false;
  *position = {record.pos_left, record.pos_top, record.pos_width, record.pos_height};
  return true;
}

// Privacy is taken from the personal record, so the id here is a local one and there is no team
// branch.
bool GetUserNotePrivacy(const std::u16string& kind_key, const std::u16string& local_note_id,
                        std::u16string* privacy) {
  NoteDataRecordFull record;
  if (!GetUserNoteData(kind_key, local_note_id, &record)) return false;
  *privacy = std::move(record.privacy);
  return true;
}

bool GetTeamNoteTeamId(const std::u16string& kind_key, const std::u16string& remote_note_id,
                       std::u16string* team_id) {
  TeamNoteDataRecord record;
  if (!GetTeamNoteData(kind_key, remote_note_id, &record)) return false;
  *team_id = std::move(record.team_id);
  return true;
}

bool FindUserNoteLocalIdByRemoteId(const std::u16string& kind_key,
                                   const std::u16string& remote_note_id,
                                   std::u16string* local_note_id) {
  const NoteKindEntry* kind = FindNoteKind(kind_key);
  return kind && kind->find_local_id_by_remote_id(remote_note_id, local_note_id);
}

// The whole id goes to the kind's reader, so telling team from personal notes is left to it.
bool GetNoteViewData(const NoteIdInfoType& note, NoteViewRecord* out) {
  const NoteKindEntry* kind = FindNoteKind(note.note_type);
  return kind && kind->get_view(note, out);
}

bool GetNoteDataAndFolder(const NoteIdInfoType& note, NoteDataRecord* out,
                          FolderIdInfoType* folder) {
  if (note.is_team) {
    TeamNoteDataRecord record;
    if (!GetTeamNoteData(note.note_type, note.remote_note_id, &record)) return false;
    // The folder id is made before the record is moved into |out|; afterwards its strings could be
    // empty. Both outputs are written after the read has succeeded.
    MakeTeamFolderIdInfo(record.team_id, record.remote_folder_id, folder);
    *out = std::move(record);
  } else {
    NoteDataRecordFull record;
    if (!GetUserNoteData(note.note_type, note.local_note_id, &record)) return false;
    MakeUserFolderIdInfo(record.local_folder_id, folder);
    *out = std::move(record);
  }
  return true;
}

// Reads the full note record and discards it; a caller that also needs the note should use
// GetNoteDataAndFolder and save a second read.
bool GetNoteFolderId(const NoteIdInfoType& note, FolderIdInfoType* folder) {
  NoteDataRecord record;
  return GetNoteDataAndFolder(note, &record, folder);
}

bool GetNoteAppearance(const NoteIdInfoType& note, NoteAppearanceInfo* look) {
  NoteDataRecord record;
  if (!GetNoteData(note, &record)) return false;
  *look = {record.custom_theme, record.custom_bg_color, record.custom_style, record.theme};
  return true;
}

bool GetNoteTopCollectionId(const NoteIdInfoExType& note, CollectionIdInfoType* out) {
  if (IsTeamNoteIdInfoEx(note)) {
    MakeTeamCollectionId(GetTeamIdOfNoteIdInfoEx(note), out);
  } else {
    MakeAllNotesCollectionId(out);
  }
  return true;
}

// Wraps the plain id so that both forms share one rule.
bool GetNoteIdTopCollectionId(const NoteIdInfoType& note, CollectionIdInfoType* out) {
  NoteIdInfoExType ex;
  ex.note = note;
  return GetNoteTopCollectionId(ex, out);
}

bool GetNoteCollectionId(const NoteIdInfoExType& note, CollectionIdInfoType* out) {
  // A virtual list has no note record to take a folder from, so it gets the top collection without
  // a read.
  if (note.is_virtual) return GetNoteTopCollectionId(note, out);
  return GetNoteIdCollectionId(note.note, out);
}

bool GetNoteIdCollectionId(const NoteIdInfoType& note, CollectionIdInfoType* out) {
  FolderIdInfoType folder;
  if (!GetNoteFolderId(note, &folder)) return false;
  // An empty folder id means the note lies in no folder. A team note then falls back to its team's
  // collection and a personal one to all personal notes.
  const std::u16string& folder_id =
      folder.is_team ? folder.remote_folder_id : folder.local_folder_id;
  if (!folder_id.empty()) {
    FolderIdToCollectionId(folder, out);
  } else if (folder.is_team) {
    MakeTeamCollectionId(folder.team_id, out);
  } else {
    MakeAllNotesCollectionId(out);
  }
  return true;
}

bool CollectNotesOfFolder(const FolderIdInfoType& folder, std::vector<NoteViewRecord>* out) {
  return Gather(
      AllNoteKinds(),
      [&](const NoteKindEntry& kind, std::vector<NoteViewRecord>* part) {
        return kind.list_of_folder(folder, part);
      },
      out);
}

bool CollectNotesOfFolderOfKind(const FolderIdInfoType& folder, const std::u16string& kind_key,
                                std::vector<NoteViewRecord>* out) {
  // Makes an unknown kind a failure; without this check it would look like a folder with no notes.
  if (!FindNoteKind(kind_key)) return false;
  return Gather(
      OneKind(kind_key),
      [&](const NoteKindEntry& kind, std::vector<NoteViewRecord>* part) {
        return kind.list_of_folder(folder, part);
      },
      out);
}

bool CollectPrivateNotes(std::vector<NoteViewRecord>* out) {
  return Gather(
      AllNoteKinds(),
      [](const NoteKindEntry& kind, std::vector<NoteViewRecord>* part) {
        return kind.list_private(part);
      },
      out);
}

bool CollectPrivateNotesOfKind(const std::u16string& kind_key, std::vector<NoteViewRecord>* out) {
  // The same guard as for folders: an unknown kind fails instead of giving an empty list.
  if (!FindNoteKind(kind_key)) return false;
  return Gather(
      OneKind(kind_key),
      [](const NoteKindEntry& kind, std::vector<NoteViewRecord>* part) {
        return kind.list_private(part);
      },
      out);
}

// Stops at the first kind that has a private note, so later kinds are not read and cannot make the
// call fail. If to-do has none and remind has one, time-axis is left alone.
bool HasPrivateItemNotes(bool* has) {
  for (const std::u16string* key :
       {&gAppConstants->note_type_todo, &gAppConstants->note_type_remind,
        &gAppConstants->note_type_timeaxis}) {
    std::vector<NoteViewRecord> notes;
    // No private note has been found so far, so the answer is unknown and |has| stays unset.
    if (!CollectPrivateNotesOfKind(*key, &notes)) return false;
    if (!notes.empty()) {
      *has = true;
      return true;
    }
  }
  *has = false;
  return true;
}

// The folder itself comes first, then its descendants in the order GetDescendantFolders gives
// them. Notes are sorted by fold_at within one folder, not across the tree.
bool CollectNoteIdsOfFolderTree(const FolderIdInfoType& folder, std::vector<NoteIdInfoType>* out) {
  std::vector<FolderIdInfoType> folders{folder};
  std::vector<FolderIdInfoType> below;
  if (!GetDescendantFolders(folder, &below)) return false;
  folders.insert(folders.end(), below.begin(), below.end());
  std::vector<NoteIdInfoType> ids;
  for (const FolderIdInfoType& one : folders) {
    std::vector<NoteViewRecord> notes;
    if (!CollectNotesOfFolder(one, &notes)) return false;
    for (NoteViewRecord& note : notes) ids.push_back(std::move(note.note));
  }
  *out = std::move(ids);
  return true;
}

// Ids are joined kind by kind without sorting, as they carry no times to sort by.
bool CollectShownAloneNoteIds(bool include_team, std::vector<NoteIdInfoType>* out) {
  std::vector<NoteIdInfoType> all;
  for (const NoteKindEntry* kind : AllNoteKinds()) {
    std::vector<NoteIdInfoType> part;
    if (!kind->shown_alone_ids(include_team, &part)) return false;
    all.insert(all.end(), part.begin(), part.end());
  }
  *out = std::move(all);
  return true;
}

int64_t CountCombinedWindowNotesOfType(const std::u16string& type_key, bool include_team) {
  // Handled before the mapping below, which has no entry for the all filter and would lead to 0.
  if (type_key == gAppConstants->kind_filter_all) {
    int64_t count = 0;
    for (const NoteKindEntry* kind : AllNoteKinds()) {
      count += kind->count_in_combined_window(include_team);
    }
    return count;
  }
  std::u16string kind_key;
  if (!MapTypeKeyToKindKey(type_key, &kind_key)) return 0;
  const NoteKindEntry* kind = FindNoteKind(kind_key);
  return kind ? kind->count_in_combined_window(include_team) : 0;
}

int64_t CountAllNotes(bool include_team) {
  int64_t count = 0;
  for (const NoteKindEntry* kind : AllNoteKinds()) count += kind->count(include_team);
  return count;
}

// Returns at the first kind that has a note, leaving the remaining kinds unasked.
bool AnyNoteExists(bool include_team) {
  for (const NoteKindEntry* kind : AllNoteKinds()) {
    if (kind->any(include_team)) return true;
  }
  return false;
}

const std::vector<std::u16string>& GetBuiltinThemeNames() {
  // Filled once on the first call; the returned reference stays valid for the rest of the program.
  static const std::vector<std::u16string> names = [] {
    std::vector<std::u16string> list;
    for (int i = 1; i <= 16; ++i) {
      const std::string name = "theme" + std::to_string(i);
      // The name is plain ASCII, so widening it char by char gives correct UTF-16.
      list.emplace_back(name.begin(), name.end());
    }
    return list;
  }();
  return names;
}

std::u16string TakeNextNoteTheme(const std::u16string& kind_key) {
  DataDB& db = Runtime::GetInstance().data_db();
  TypeCombinedRecord row;
  const int64_t index = db.GetTypeCombined(kind_key, &row) ? row.next_theme_idx : 0;
  // Carries the index read and its successor. The stored index keeps growing and is not wrapped
  // here; the wrap is done when a name is picked.
  TypeCombinedChange<int64_t> change{kind_key, GetCurrentTimeMicros(), index, index + 1};
  db.SetTypeCombinedNextThemeIdx(change);  // a failed store is logged by the database
  const std::vector<std::u16string>& names = GetBuiltinThemeNames();
  const int64_t size = static_cast<int64_t>(names.size());
  // Wraps any index into 0 to 15: 0 gives "theme1", 15 "theme16" and 16 "theme1" again. In C++ the
  // remainder of a negative number is negative, so size is added and the remainder taken again: -1
  // becomes 15, not an index out of range.
  return names[static_cast<size_t>(((index % size) + size) % size)];
}

bool MapTypeKeyToKindKey(const std::u16string& type_key, std::u16string* kind_key) {
  const AppConstants& c = *gAppConstants;
  // Holds pointers to the constants to avoid copying eight strings per call; they are used within
  // this call alone.
  const std::pair<const std::u16string*, const std::u16string*> map[] = {
      {&c.kind_filter_normal, &c.note_type_normal},
      {&c.kind_filter_todo, &c.note_type_todo},
      {&c.kind_filter_remind, &c.note_type_remind},
      {&c.kind_filter_timeaxis, &c.note_type_timeaxis}};
  for (const auto& [type, kind] : map) {
    if (*type == type_key) {
      *kind_key = *kind;
      return true;
    }
  }
  return false;
}

// The reverse of MapTypeKeyToKindKey, except that it cannot report an unknown key: the normal
// filter stands for both the normal kind and anything unrecognised.
std::u16string GetNoteKindTypeKey(const std::u16string& kind_key) {
  const AppConstants& c = *gAppConstants;
  if (kind_key == c.note_type_todo) return c.kind_filter_todo;
  if (kind_key == c.note_type_remind) return c.kind_filter_remind;
  if (kind_key == c.note_type_timeaxis) return c.kind_filter_timeaxis;
  return c.kind_filter_normal;
}

}  // namespace zettrapad
