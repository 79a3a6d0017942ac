/*
 * Serves reads, lists and counts of time-axis notes, mostly by handing TimeAxisNoteKind to the
 * note_kind templates or by calling through one shared entry table. Personal notes are addressed
 * by local id and team notes by remote id, so code that reads one note's rows itself branches on
 * is_team first. The two changes, the move to private and the reversed switch, read the current
 * rows, then give a filled change record to the kind's manager together with a callback.
 */
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"

#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/note_kind_entry.h"
#include "src/tool/time/item_remind.h"

namespace zettrapad {

bool GetUserTimeAxisNoteData(const std::u16string& local_note_id, UserTimeAxisNoteDataRecord* out) {
  return note_kind::GetUserData<TimeAxisNoteKind>(local_note_id, out);
}

bool GetTeamTimeAxisNoteData(const std::u16string& remote_note_id,
                             TeamTimeAxisNoteDataRecord* out) {
  return note_kind::GetTeamData<TimeAxisNoteKind>(remote_note_id, out);
}

bool GetTimeAxisNoteViewData(const NoteIdInfoType& note, TimeAxisNoteViewRecord* out) {
  return note_kind::GetView<TimeAxisNoteKind>(note, out);
}

bool GetTimeAxisNoteWithReversed(const NoteIdInfoType& note, TimeAxisNoteReversedRecord* out) {
  TimeAxisNoteViewRecord view;
  if (!GetTimeAxisNoteViewData(note, &view)) return false;
  // Only the NoteDataRecord part of the view is moved here; reversed lies outside that part, so it
  // is still intact for the next line.
  static_cast<NoteDataRecord&>(*out) = std::move(static_cast<NoteDataRecord&>(view));
  out->reversed = std::move(view.reversed);
  return true;
}

bool GetTimeAxisNoteReversed(const NoteIdInfoType& note, std::u16string* reversed) {
  TimeAxisNoteReversedRecord record;
  if (!GetTimeAxisNoteWithReversed(note, &record)) return false;
  *reversed = std::move(record.reversed);
  return true;
}

bool ListTeamTimeAxisNotesOfFolder(const std::u16string& team_id,
                                   const std::u16string& remote_folder_id,
                                   std::vector<TeamTimeAxisNoteDataRecord>* out) {
  return note_kind::ListTeamData<TimeAxisNoteKind>(
      [&](DataDB& db, auto* rows) {
        return db.GetTeamTimeAxisNotesOfFolder(team_id, remote_folder_id, rows);
      },
      out);
}

bool ListTimeAxisNotesOfFolder(const FolderIdInfoType& folder,
                               std::vector<TimeAxisNoteViewRecord>* out) {
  return note_kind::ListOfFolder<TimeAxisNoteKind>(folder, out);
}

bool ListPrivateTimeAxisNotes(std::vector<TimeAxisNoteViewRecord>* out) {
  return note_kind::ListPrivate<TimeAxisNoteKind>(out);
}

bool ListTeamTimeAxisNotesShownAlone(std::vector<TeamTimeAxisNoteDataRecord>* out) {
  return note_kind::ListTeamData<TimeAxisNoteKind>(
      [](DataDB& db, auto* rows) { return db.GetTeamTimeAxisNotesShown(true, rows); }, out);
}

bool ListTimeAxisNotesShownAlone(bool include_team, std::vector<TimeAxisNoteViewRecord>* out) {
  return note_kind::ListShown<TimeAxisNoteKind>(true, include_team, out);
}

bool GetTimeAxisNotesShownAloneIds(bool include_team, std::vector<NoteIdInfoType>* out) {
  return TimeAxisNoteKindEntry().shown_alone_ids(include_team, out);
}

int64_t CountTimeAxisNotesInCombinedWindow(bool include_team) {
  return TimeAxisNoteKindEntry().count_in_combined_window(include_team);
}

int64_t CountTimeAxisNotes(bool include_team) {
  return TimeAxisNoteKindEntry().count(include_team);
}

bool GetTimeAxisNoteMinLocalSort(const std::u16string& team_id, int64_t* out) {
  return TimeAxisNoteKindEntry().min_local_sort(team_id, out, nullptr);
}

// Counts by loading the note's items, so the sort direction passed to the queries makes no
// difference.
bool IsTimeAxisNoteEmpty(const NoteIdInfoType& note, bool* empty) {
  size_t count = 0;
  if (note.is_team) {
    std::vector<TeamTimeAxisItemRecord> items;
    if (!note_kind::Db().GetTeamTimeAxisItemsOfNote(note.remote_note_id, false, &items)) {
      return false;
    }
    count = items.size();
  } else {
    std::vector<UserTimeAxisItemRecord> items;
    if (!note_kind::Db().GetUserTimeAxisItemsOfNote(note.local_note_id, false, &items, false)) {
      return false;
    }
    count = items.size();
  }
  *empty = count == 0;
  return true;
}

void MoveTeamTimeAxisNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback) {
  if (!note.is_team) {
    PostNoteResultToUi(false, kMsgInternalError, NoteIdInfoType{}, callback);
    return;
  }
  TimeAxisNoteReversedRecord record;
  std::vector<TeamTimeAxisItemRecord> items;
  // The note must be read before its items: its switch decides their order, and the || keeps the
  // item query from running when the note cannot be read.
  if (!GetTimeAxisNoteWithReversed(note, &record) ||
      !note_kind::Db().GetTeamTimeAxisItemsOfNote(note.remote_note_id, IsSettingOn(record.reversed),
                                                  &items)) {
    PostNoteResultToUi(false, kMsgNoteReadFailed, NoteIdInfoType{}, callback);
    return;
  }
  TeamTimeAxisNoteModifyToPrivateContent content;
  note_kind::FillToPrivateFields(note, record, &content);
  content.reversed = record.reversed;
  for (const TeamTimeAxisItemRecord& item : items) {
    UserTimeAxisItemRow row;
    // Assigning through the base copies just the part both row types share. What else the private
    // row needs is copied by name below, so a field added outside that base needs its own line
    // here.
    static_cast<TimeAxisItemRemindData&>(row) = item;
    row.content = item.content;
    row.priority = item.priority;
    row.create_at = item.create_at;
    row.update_at = item.update_at;
    // Recomputed against the present clock instead of copied from the team row: a reminder whose
    // moment has passed becomes 0, while the axis time still follows from the item's date.
    TimeAxisRecordRemindTimes(
        item, [] { return GetCurrentSeconds(); }, &row.next_remind_at, &row.complete_at);
    // Both lists grow once per item, so remote_item_ids[i] names the team item that items[i] was
    // made from.
    content.items.push_back(std::move(row));
    content.remote_item_ids.push_back(item.remote_item_id);
  }
  TimeAxisNoteKind::TeamManager().ToPrivate({callback}, content);
}

void SetTimeAxisNoteReversed(const NoteIdInfoType& note, bool on, const ResultCallback& callback) {
  // A failed change tells no window and only reports. The note and the callback are captured by
  // value, so the lambda stays valid even if it runs after this function has returned.
  ResultCallback notify_then_report = [note, callback](bool ok, const std::u16string& message) {
    if (ok) NotifyNoteChanged(note);
    PostResultToUi(callback, ok, message);
  };
  const int64_t now = GetCurrentTimeMicros();
  if (note.is_team) {
    // The row is read first because the change carries the old value next to the new one; if that
    // read fails, the manager is never reached.
    TeamTimeAxisNoteRecord row;
    if (!note_kind::Db().GetTeamTimeAxisNote(note.remote_note_id, &row, false)) {
      PostResultToUi(callback, false, kMsgNoteReadFailed);
      return;
    }
    TeamNoteFlagChange change;
    change.team_id = row.team_id;
    change.remote_note_id = note.remote_note_id;
    change.update_at = now;
    change.old_value = row.reversed;
    change.new_value = OnOff(on);
    TimeAxisNoteKind::TeamManager().ModifyReversed({notify_then_report}, change);
    return;
  }
  UserTimeAxisNoteRecord row;
  if (!note_kind::Db().GetUserTimeAxisNote(note.local_note_id, &row, false)) {
    PostResultToUi(callback, false, kMsgNoteReadFailed);
    return;
  }
  UserNoteFlagChange change{note.local_note_id, now, row.reversed, OnOff(on)};
  TimeAxisNoteKind::UserManager().ModifyReversed({notify_then_report}, change);
}

// Team rows are read straight into the caller's list, while personal rows go through a temporary
// list and are converted one by one.
bool TimeAxisNoteKind::ReadItems(const View& note, std::vector<SourceItem>* items) {
  const bool descending = IsSettingOn(note.reversed);
  if (note.note.is_team) {
    return note_kind::Db().GetTeamTimeAxisItemsOfNote(note.note.remote_note_id, descending, items);
  }
  std::vector<UserTimeAxisItemRecord> rows;
  if (!note_kind::Db().GetUserTimeAxisItemsOfNote(note.note.local_note_id, descending, &rows,
                                                  false))
    return false;
  for (UserTimeAxisItemRecord& row : rows) {
    SourceItem item;
    // Only these two shared parts, content and priority are filled; the rest of SourceItem keeps
    // its defaults for a personal item.
    static_cast<TimeAxisItemRemindData&>(item) = row;
    static_cast<TimeAxisItemTimesData&>(item) = row;
    item.content = std::move(row.content);
    item.priority = std::move(row.priority);
    items->push_back(std::move(item));
  }
  return true;
}

const NoteKindEntry& TimeAxisNoteKindEntry() {
  // Built on the first call and then shared by reference until the program ends; C++ makes that
  // first initialisation thread-safe.
  static const NoteKindEntry entry =
      note_kind::MakeNoteKindEntry<TimeAxisNoteKind>({&MoveTeamTimeAxisNoteToPrivate});
  return entry;
}

}  // namespace zettrapad
