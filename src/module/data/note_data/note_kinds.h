// The kind dispatch: one row per note kind the data layer serves, found by the
// kind key ("normal_note", "todo_note", "remind_note", "timeline_note"). Every entry that
// takes a note of any kind finds its row here; a key with no row is an
// unknown kind. Keys are compared whole, code unit by code unit.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

struct NoteKindEntry {
  const std::u16string& (*key)();

  // Reads: true when found (lists: when every read succeeded); the output is
  // untouched otherwise.
  bool (*get_user_data)(const std::u16string& local_note_id, NoteDataRecordFull* out);
  bool (*get_team_data)(const std::u16string& remote_note_id, TeamNoteDataRecord* out);
  bool (*get_view)(const NoteIdInfoType& note, NoteViewRecord* out);
  // The titles of live notes among |ids| (remote ids when |team|), by id.
  bool (*titles)(bool team, const std::vector<std::u16string>& ids,
                 std::unordered_map<std::u16string, std::u16string>* out);
  bool (*find_local_id_by_remote_id)(const std::u16string& remote_note_id,
                                     std::u16string* local_note_id);
  bool (*list_of_folder)(const FolderIdInfoType& folder, std::vector<NoteViewRecord>* out);
  bool (*list_private)(std::vector<NoteViewRecord>* out);
  bool (*shown_alone_ids)(bool include_team, std::vector<NoteIdInfoType>* out);
  int64_t (*count_in_combined_window)(bool include_team);
  int64_t (*count)(bool include_team);
  // Whether the kind has a live note, found without counting them all.
  bool (*any)(bool include_team);
  // The smallest key of the kind's live notes in the space (empty |team_id|:
  // the personal notes); 0 when there are none, and then |*any| (when given)
  // is false.
  bool (*min_local_sort)(const std::u16string& team_id, int64_t* out, bool* any);

  // Changes through the kind's managers; each reports once on thread 0.
  void (*create)(const CollectionIdInfoType& collection, bool single_show,
                 const NoteResultCallback& callback);
  void (*modify_theme)(const NoteIdInfoType& note, const NoteAppearanceInfo& look,
                       const ResultCallback& callback);
  void (*modify_privacy)(const NoteIdInfoType& note, bool is_private,
                         const ResultCallback& callback);
  void (*move_team_note_to_private)(const NoteIdInfoType& note, const NoteResultCallback& callback);
  void (*modify_title)(const NoteIdInfoType& note, const std::u16string& title,
                       const ResultCallback& callback);
  void (*modify_visibility)(const NoteIdInfoType& note, bool visible,
                            const ResultCallback& callback);
  void (*modify_top)(const NoteIdInfoType& note, bool top, const ResultCallback& callback);
  void (*remove)(const NoteIdInfoType& note, bool to_recycle, const ResultCallback& callback);
  void (*create_copy)(const NoteIdInfoType& note, const NoteResultCallback& callback);
  void (*copy_to_folder)(const NoteIdInfoType& note, const FolderIdInfoType& target,
                         bool add_copy_suffix, const NoteResultCallback& callback);
  void (*move_to_folder)(const NoteIdInfoType& note, const FolderIdInfoType& target,
                         const ResultCallback& callback);

  // Window state, written at once.
  bool (*set_single_show)(const NoteIdInfoType& note, bool on);
  bool (*set_position)(const NoteIdInfoType& note, const NotePosition& position);
  bool (*set_edge_hide)(const NoteIdInfoType& note, const std::u16string& edge);
  bool (*set_fixed)(const NoteIdInfoType& note, bool on);
  bool (*set_local_sort)(const NoteIdInfoType& note, int64_t local_sort);
  bool (*place_in_local_sort)(const NoteIdInfoType& note, bool shift_up, int64_t position);
};

// The row of |kind_key|; nullptr for an unknown kind.
const NoteKindEntry* FindNoteKind(const std::u16string& kind_key);
// Every row, in the order normal, to-do, remind, time-axis.
const std::vector<const NoteKindEntry*>& AllNoteKinds();

// The rows of the kinds (one source each).
const NoteKindEntry& NormalNoteKindEntry();
const NoteKindEntry& TodoNoteKindEntry();
const NoteKindEntry& RemindNoteKindEntry();
const NoteKindEntry& TimeAxisNoteKindEntry();

}  // namespace zettrapad
