#include "src/module/data/todo_note_data/todo_note_data.h"

#include <mutex>

#include "src/module/data/note_data/note_kind_entry.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/time_ranges.h"

namespace zettrapad {

namespace {

const NoteKindEntry& Entry() { return TodoNoteKindEntry(); }

}  // namespace

bool GetUserTodoNoteData(const std::u16string& local_note_id, UserNoteDataInfo* out) {
  return note_kind::GetUserData<TodoNoteKind>(local_note_id, out);
}

bool GetTeamTodoNoteData(const std::u16string& remote_note_id, TeamNoteDataInfo* out) {
  return note_kind::GetTeamData<TodoNoteKind>(remote_note_id, out);
}

bool GetTodoNoteViewData(const NoteIdInfoType& note, NoteViewInfo* out) {
  return note_kind::GetView<TodoNoteKind>(note, out);
}

uint64_t CountCombinedTodoNotes(bool include_team) {
  return static_cast<uint64_t>(Entry().count_in_combined_window(include_team));
}

uint64_t CountTodoNotes(bool include_team) {
  return static_cast<uint64_t>(Entry().count(include_team));
}

bool GetSingleShownTodoNotes(bool include_team, std::vector<NoteViewInfo>* out) {
  return note_kind::ListShown<TodoNoteKind>(true, include_team, out);
}

bool GetSingleShownTodoNoteIds(bool include_team, std::vector<NoteIdInfoType>* out) {
  return Entry().shown_alone_ids(include_team, out);
}

bool GetTodoNotesOfFolder(const FolderIdInfoType& folder, std::vector<NoteViewInfo>* out) {
  return Entry().list_of_folder(folder, out);
}

bool GetPrivateTodoNotes(std::vector<NoteViewInfo>* out) { return Entry().list_private(out); }

bool HasDoneTodoItems(const NoteIdInfoExType& note, bool* has) {
  // The ids are read in full and only tested for emptiness; when the read fails |*has| keeps its
  // old value, so the caller must look at the result first.
  std::vector<ItemIdInfoType> ids;
  if (!GetDoneTodoItemIdsOfNoteEx(note, &ids)) return false;
  *has = !ids.empty();
  return true;
}

bool CountDoneTodoItemsOfNote(const NoteIdInfoType& note, int64_t* count) {
  // Only the note is filled in; the other fields of |ex| keep their defaults. The count is the
  // length of the same id list HasDoneTodoItems tests, so the two agree on what is finished.
  NoteIdInfoExType ex;
  ex.note = note;
  std::vector<ItemIdInfoType> ids;
  if (!GetDoneTodoItemIdsOfNoteEx(ex, &ids)) return false;
  *count = static_cast<int64_t>(ids.size());
  return true;
}

bool GetMinTodoNoteLocalSort(const std::u16string& team_id, int64_t* out) {
  return Entry().min_local_sort(team_id, out, nullptr);
}

bool GetDefaultTodoDateRange(int64_t* from, int64_t* to) {
  // Both ends belong to the range, which spans seven days of 86400 seconds. With midnight at
  // 864000, from is 864000 - 518400 = 345600 and to is 864000 + 86399 = 950399, the second before
  // the next day begins.
  const int64_t midnight = GetTodayStartSeconds();
  *from = midnight - 6 * 86400;
  *to = midnight + 86399;
  return true;
}

bool IsTodoItemLineNumberShown(const NoteIdInfoType& note) {
  if (note.is_team) return false;
  return Runtime::GetInstance().app_config().show_todo_item_line_num == gAppConstants->setting_on;
}

void NewTodoNote(const CollectionIdInfoType& collection, const NoteResultCallback& callback) {
  // The false is single_show: a note made this way starts in the combined window, while
  // CreateTodoNote lets the caller choose.
  Entry().create(collection, false, callback);
}

void CreateTodoNote(const CollectionIdInfoType& collection, bool single_show,
                    const NoteResultCallback& callback) {
  Entry().create(collection, single_show, callback);
}

void ModifyTodoNoteTheme(const NoteIdInfoType& note, const NoteThemeInfo& theme,
                         const ResultCallback& callback) {
  Entry().modify_theme(note, theme, callback);
}

void ModifyTodoNotePrivacy(const NoteIdInfoType& note, bool is_private,
                           const ResultCallback& callback) {
  // Stops only a personal note without a local id; a team note goes on to the shared
  // ModifyPrivacy. The message is posted, so the callback does not run inside this call.
  if (!note.is_team && note.local_note_id.empty()) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  // Calls the shared template directly, because the table's modify_privacy points back to this
  // function and going through Entry() would recurse without end.
  note_kind::ModifyPrivacy<TodoNoteKind>(note, is_private, callback);
}

void ModifyTodoNoteTitle(const NoteIdInfoType& note, const std::u16string& title,
                         const ResultCallback& callback) {
  Entry().modify_title(note, title, callback);
}

void ModifyTodoNoteVisibility(const NoteIdInfoType& note, bool visible,
                              const ResultCallback& callback) {
  Entry().modify_visibility(note, visible, callback);
}

void ModifyTodoNoteTop(const NoteIdInfoType& note, bool top, const ResultCallback& callback) {
  Entry().modify_top(note, top, callback);
}

void DeleteTodoNote(const NoteIdInfoType& note, bool to_recycle_bin,
                    const ResultCallback& callback) {
  Entry().remove(note, to_recycle_bin, callback);
}

void MoveTodoNote(const NoteIdInfoType& note, const FolderIdInfoType& target,
                  const ResultCallback& callback) {
  Entry().move_to_folder(note, target, callback);
}

void CreateTodoNoteCopy(const NoteIdInfoType& note, const NoteResultCallback& callback) {
  Entry().create_copy(note, callback);
}

void CopyTodoNote(const NoteIdInfoType& note, const FolderIdInfoType& target, bool mark_copy,
                  const NoteResultCallback& callback) {
  Entry().copy_to_folder(note, target, mark_copy, callback);
}

void TeamTodoNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback) {
  // Every early exit answers through this helper with an empty note id, so the callback hears of a
  // failure before the manager is involved. Past these exits, reporting is left to the manager.
  const auto fail = [&](const std::u16string& message) {
    PostNoteResultToUi(false, message, NoteIdInfoType{}, callback);
  };
  if (!note.is_team || note.remote_note_id.empty()) return fail(kMsgInternalError);
  NoteViewInfo view;
  if (!GetTodoNoteViewData(note, &view)) return fail(kMsgNoteReadFailed);
  TodoItemList items;
  TodoItemList unused;
  // Only the first list is used below. Whatever the call puts into the second is not sent, so
  // finished items have to arrive in |items| next to the open ones.
  if (!GetTodoItemsOfNote(note, false, &items, &unused)) return fail(kMsgNoteReadFailed);
  TeamTodoNoteModifyToPrivateContent content;
  note_kind::FillToPrivateFields(note, view, &content);
  content.items.reserve(items.size());
  // Every item goes, finished or not: the note stays whole.
  for (const TodoItemData::ItemCommonExData& item : items) {
    UserTodoItemRow row;
    note_kind::CopyItemFields(item, &row);
    // The row and the remote id are pushed in the same pass, so items[i] and remote_item_ids[i]
    // describe the same item. Skipping one push without the other would shift every later pair.
    content.items.push_back(std::move(row));
    content.remote_item_ids.push_back(item.item.remote_item_id);
  }
  TodoNoteKind::TeamManager().ToPrivate({callback}, content);
}

bool SetTodoNoteSingleShow(const NoteIdInfoType& note, bool on) {
  return Entry().set_single_show(note, on);
}

bool SetTodoNotePosition(const NoteIdInfoType& note, const NotePosition& position) {
  return Entry().set_position(note, position);
}

bool SetTodoNoteEdgeHide(const NoteIdInfoType& note, const std::u16string& value) {
  return Entry().set_edge_hide(note, value);
}

bool SetTodoNoteFixed(const NoteIdInfoType& note, bool fixed) {
  return Entry().set_fixed(note, fixed);
}

bool SetTodoNoteLocalSort(const NoteIdInfoType& note, int64_t value) {
  return Entry().set_local_sort(note, value);
}

bool PlaceTodoNoteInLocalSort(const NoteIdInfoType& note, bool shift_later, int64_t position) {
  return Entry().place_in_local_sort(note, shift_later, position);
}

bool SetDoneTodoItemsExpanded(bool expanded) {
  DataDB& db = note_kind::Db();
  // The Unlocked setter leaves the locking to its caller, so the database lock is held across the
  // write; being recursive, it may already be held by this thread.
  std::lock_guard<std::recursive_mutex> hold(db.lock());
  return db.SetMiscTriggerUnlocked(gAppConstants->trigger_expand_done_todo_item, OnOff(expanded));
}

// Picks the items that travel with a note, appending to |items| without clearing it. Team and
// personal rows come from different reads and are brought to one common form first, so the limit
// below treats both alike. A failed read returns before anything is appended.
bool TodoNoteKind::ReadItems(const View& note, std::vector<SourceItem>* items) {
  TodoItemList all;
  if (note.note.is_team) {
    TeamTodoItemList rows;
    if (!ReadTeamTodoItemsOfNoteInOrder(note.note.team_id, note.note.remote_note_id, &rows)) {
      return false;
    }
    for (const TeamTodoItemCommonExData& row : rows) all.push_back(TodoItemDataOf(row));
  } else {
    UserTodoItemList rows;
    if (!ReadUserTodoItemsOfNoteInOrder(note.note.local_note_id, &rows)) return false;
    for (const UserTodoItemCommonExData& row : rows) all.push_back(TodoItemDataOf(row));
  }
  // With a limit of 2, the order open1, done1, done2, done3, open2 becomes open1, done1, done2,
  // open2. A limit of 0 lets no finished item through.
  const int64_t keep_finished = gAppConstants->max_done_items_kept_on_move;
  int64_t finished = 0;
  for (TodoItemData::ItemCommonExData& item : all) {
    const bool is_finished =
        item.done == gAppConstants->setting_on || item.closed == gAppConstants->setting_on;
    // The counter rises only for finished items, since && skips the increment for open ones;
    // swapping the operands would make open items use up the limit. Closed items count as finished
    // too.
    if (is_finished && ++finished > keep_finished) continue;
    items->push_back(std::move(item));
  }
  return true;
}

const NoteKindEntry& TodoNoteKindEntry() {
  // Built once, on the first call, and shared by reference afterwards, so the members must be set
  // before the lambda returns.
  static const NoteKindEntry entry = [] {
    NoteKindEntry e = note_kind::MakeNoteKindEntry<TodoNoteKind>({&TeamTodoNoteToPrivate});
    // Replaces the shared function, so that callers using the table get the same check for an
    // empty local id as direct callers.
    e.modify_privacy = &ModifyTodoNotePrivacy;
    return e;
  }();
  return entry;
}

}  // namespace zettrapad
