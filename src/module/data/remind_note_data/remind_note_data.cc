/*
 * Answers the reads of remind notes mostly by filling the note_kind templates with RemindNoteKind
 * or by calling through the kind's entry, while the item reads and the move to private are written
 * out here. RemindNoteKindEntry builds that entry once and puts MoveTeamRemindNoteToPrivate into
 * it, so callers that go by kind reach the same function. Reads return false on failure; the move
 * reports through its callback.
 */
#include "src/module/data/remind_note_data/remind_note_data.h"

#include "src/module/data/note_data/note_kind_entry.h"
#include "src/tool/time/item_remind.h"

namespace zettrapad {

bool GetUserRemindNoteData(const std::u16string& local_note_id, UserRemindNoteDataRecord* out) {
  return note_kind::GetUserData<RemindNoteKind>(local_note_id, out);
}

bool GetTeamRemindNoteData(const std::u16string& remote_note_id, TeamRemindNoteDataRecord* out) {
  return note_kind::GetTeamData<RemindNoteKind>(remote_note_id, out);
}

bool GetRemindNoteViewData(const NoteIdInfoType& note, RemindNoteViewRecord* out) {
  return note_kind::GetView<RemindNoteKind>(note, out);
}

bool ListRemindNotesOfFolder(const FolderIdInfoType& folder,
                             std::vector<RemindNoteViewRecord>* out) {
  return note_kind::ListOfFolder<RemindNoteKind>(folder, out);
}

bool ListPrivateRemindNotes(std::vector<RemindNoteViewRecord>* out) {
  return note_kind::ListPrivate<RemindNoteKind>(out);
}

bool ListRemindNotesShownAlone(bool include_team, std::vector<RemindNoteViewRecord>* out) {
  return note_kind::ListShown<RemindNoteKind>(true, include_team, out);
}

bool GetRemindNotesShownAloneIds(bool include_team, std::vector<NoteIdInfoType>* out) {
  return RemindNoteKindEntry().shown_alone_ids(include_team, out);
}

int64_t CountRemindNotesInCombinedWindow(bool include_team) {
  return RemindNoteKindEntry().count_in_combined_window(include_team);
}

int64_t CountRemindNotes(bool include_team) { return RemindNoteKindEntry().count(include_team); }

bool GetRemindNoteMinLocalSort(const std::u16string& team_id, int64_t* out) {
  return RemindNoteKindEntry().min_local_sort(team_id, out, nullptr);
}

// Loads the note's rows and takes their number, so the cost grows with the note. |count| is
// written only after a successful read.
bool CountRemindNoteItems(const NoteIdInfoType& note, int64_t* count) {
  if (note.is_team) {
    std::vector<TeamRemindItemRecord> items;
    if (!note_kind::Db().GetTeamRemindItemsOfNote(note.team_id, note.remote_note_id, &items)) {
      return false;
    }
    *count = static_cast<int64_t>(items.size());
    return true;
  }
  std::vector<UserRemindItemRecord> items;
  // ReadItems passes the same last argument; keep the two alike, or the count and the items read
  // for the same personal note could differ.
  if (!note_kind::Db().GetUserRemindItemsOfNote(note.local_note_id, &items, false)) return false;
  *count = static_cast<int64_t>(items.size());
  return true;
}

bool IsRemindNoteEmpty(const NoteIdInfoType& note, bool* empty) {
  int64_t count = 0;
  // |count| starts at 0, which would pass for an empty note, so a failed read has to leave before
  // the comparison.
  if (!CountRemindNoteItems(note, &count)) return false;
  *empty = count == 0;
  return true;
}

void MoveTeamRemindNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback) {
  if (!note.is_team) {
    PostNoteResultToUi(false, kMsgInternalError, NoteIdInfoType{}, callback);
    return;
  }
  RemindNoteViewRecord record;
  std::vector<TeamRemindItemRecord> items;
  // Both reads must succeed before a request is built; going on without the items would move the
  // note and lose track of what belongs to it.
  if (!GetRemindNoteViewData(note, &record) ||
      !note_kind::Db().GetTeamRemindItemsOfNote(note.team_id, note.remote_note_id, &items)) {
    PostNoteResultToUi(false, kMsgNoteReadFailed, NoteIdInfoType{}, callback);
    return;
  }
  TeamRemindNoteModifyToPrivateContent content;
  note_kind::FillToPrivateFields(note, record, &content);
  for (const TeamRemindItemRecord& item : items) {
    UserRemindItemRow row;
    // Copies the shared reminder fields in one assignment; the fields outside that base follow by
    // name. Pin, sort and times are kept, so the items keep their order in the private note.
    static_cast<RemindItemRemindData&>(row) = item;
    row.content = item.content;
    row.top_at = item.top_at;
    row.sort = item.sort;
    row.create_at = item.create_at;
    row.update_at = item.update_at;
    // Worked out from each item's pattern against the clock at this moment, not taken over from
    // the team row.
    row.next_remind_at = RemindRecordNextRemindAt(item, [] { return GetCurrentSeconds(); });
    content.items.push_back(std::move(row));
    // Grows in step with |content.items|: the id at index i names the team item that row i was
    // made from. Code that skips an item must skip both.
    content.remote_item_ids.push_back(item.remote_item_id);
  }
  RemindNoteKind::TeamManager().ToPrivate({callback}, content);
}

// Team rows are read straight into |items|, as they already have the SourceItem type. Personal
// rows have another type and are rebuilt one by one; that branch appends to |items| without
// clearing it.
bool RemindNoteKind::ReadItems(const View& note, std::vector<SourceItem>* items) {
  if (note.note.is_team) {
    return note_kind::Db().GetTeamRemindItemsOfNote(note.note.team_id, note.note.remote_note_id,
                                                    items);
  }
  std::vector<UserRemindItemRecord> rows;
  if (!note_kind::Db().GetUserRemindItemsOfNote(note.note.local_note_id, &rows, false))
    return false;
  for (UserRemindItemRecord& row : rows) {
    SourceItem item;
    static_cast<RemindItemRemindData&>(item) = row;
    static_cast<ItemOrderTimesData&>(item) = row;
    item.content = std::move(row.content);
    items->push_back(std::move(item));
  }
  return true;
}

// The static is built on the first call and lives until the program ends, so callers may keep the
// reference.
const NoteKindEntry& RemindNoteKindEntry() {
  static const NoteKindEntry entry =
      note_kind::MakeNoteKindEntry<RemindNoteKind>({&MoveTeamRemindNoteToPrivate});
  return entry;
}

}  // namespace zettrapad
