// To-do items read from their rows: the records the windows get, one item,
// where an item lives, a note's items in display order, a selection, the done
// items of a note, the sort of a new item, the reminder's snapshot, and the
// dates an item's constant_at names. UI thread; nothing here writes.
//
// An item whose note id is empty lives in the to-do inbox of its user or team.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

using TodoItemList = std::vector<TodoItemData::ItemCommonExData>;
using UserTodoItemList = std::vector<UserTodoItemCommonExData>;
using TeamTodoItemList = std::vector<TeamTodoItemCommonExData>;

// Row to record. A personal item's id carries its local id only, a team
// item's its team and remote id; a personal item has no assignment.
void FillTodoItemDataFromUserRecord(const UserTodoItemRecord& row,
                                    TodoItemData::ItemCommonExData* out);
void FillTodoItemDataFromTeamRecord(const TeamTodoItemRecord& row,
                                    TodoItemData::ItemCommonExData* out);
// Either, by the row's kind.
inline void FillTodoItemDataFromRecord(const UserTodoItemRecord& row,
                                       TodoItemData::ItemCommonExData* out) {
  FillTodoItemDataFromUserRecord(row, out);
}
inline void FillTodoItemDataFromRecord(const TeamTodoItemRecord& row,
                                       TodoItemData::ItemCommonExData* out) {
  FillTodoItemDataFromTeamRecord(row, out);
}
void FillUserTodoItemData(const UserTodoItemRecord& row, UserTodoItemCommonExData* out);
void FillTeamTodoItemData(const TeamTodoItemRecord& row, TeamTodoItemCommonExData* out);
// A read record with the assignment given (empty for a personal item).
void FillTodoItemDataFromReadForm(const TodoItemData::TodoItemCommonData& read,
                                  const std::u16string& notify_user_ids,
                                  const std::u16string& over_user_ids,
                                  const std::u16string& assignment_extra_data,
                                  TodoItemData::ItemCommonExData* out);
TodoItemData::ItemCommonExData TodoItemDataOf(const UserTodoItemCommonExData& read);
TodoItemData::ItemCommonExData TodoItemDataOf(const TeamTodoItemCommonExData& read);

// One live item; false, |out| untouched, when there is none.
bool GetUserTodoItemData(const std::u16string& local_item_id, UserTodoItemCommonExData* out);
bool GetTeamTodoItemData(const std::u16string& remote_item_id, TeamTodoItemCommonExData* out);
bool GetTodoItemData(const ItemIdInfoType& item, TodoItemData::ItemCommonExData* out);
// With the item's note, or the inbox of its user or team.
bool GetTodoItemDataAndNote(const ItemIdInfoType& item, TodoItemData::ItemCommonExData* out,
                            NoteIdInfoExType* note);
bool GetTodoItemNoteIdEx(const ItemIdInfoType& item, NoteIdInfoExType* note);
// The item, its note or list, and the note's place can all be read.
bool IsTodoItemAvailable(const ItemIdInfoType& item);

// A selection of one owner in its order: personal items, or the items of one
// team (|team_id| empty when none). Ids without a live row drop out. False,
// outputs untouched, when personal and team items or two teams mix.
bool ReadTodoItemsOfSelection(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                              TeamTodoItemList* team_items, UserTodoItemList* user_items);

// A note's live items in display order: pinned first (latest pin first), then
// by sort, ascending, or descending while new items go in front. With |split|
// the open items go to |list1| and the finished ones to |list2| (latest
// finished first); without, all stand in |list1|. Lists are replaced.
bool ReadUserTodoItemsOfNote(const std::u16string& local_note_id, bool split,
                             UserTodoItemList* list1, UserTodoItemList* list2);
bool ReadTeamTodoItemsOfNote(const std::u16string& team_id, const std::u16string& remote_note_id,
                             bool split, TeamTodoItemList* list1, TeamTodoItemList* list2);
// Open items followed by finished ones, in the order above.
bool ReadAllUserTodoItemsOfNote(const std::u16string& local_note_id, UserTodoItemList* out);
bool ReadAllTeamTodoItemsOfNote(const std::u16string& team_id, const std::u16string& remote_note_id,
                                TeamTodoItemList* out);
// The same whatever the front setting: open items by ascending sort.
bool ReadUserTodoItemsOfNoteInOrder(const std::u16string& local_note_id, UserTodoItemList* out);
bool ReadTeamTodoItemsOfNoteInOrder(const std::u16string& team_id,
                                    const std::u16string& remote_note_id, TeamTodoItemList* out);
// The items of a real note as the windows get them; false for a note without
// its id.
bool GetTodoItemsOfNote(const NoteIdInfoType& note, bool split, TodoItemList* unfinished,
                        TodoItemList* finished);

// Ids of a note's live finished items. The Ex form serves real to-do notes and
// the inboxes, nothing else.
bool GetDoneUserTodoItemIdsOfNote(const std::u16string& local_note_id,
                                  std::vector<ItemIdInfoType>* out);
bool GetDoneTeamTodoItemIdsOfNote(const std::u16string& team_id,
                                  const std::u16string& remote_note_id,
                                  std::vector<ItemIdInfoType>* out);
bool GetDoneTodoItemIdsOfNoteEx(const NoteIdInfoExType& note, std::vector<ItemIdInfoType>* out);

// One more than the largest sort the note's items ever had, deleted ones
// included; 1 when there is none or it cannot be read. Always true, except the
// Ex form for a list other than a to-do inbox.
bool GetUserTodoNoteNextSort(const std::u16string& local_note_id, int64_t* sort);
bool GetTeamTodoNoteNextSort(const std::u16string& team_id, const std::u16string& remote_note_id,
                             int64_t* sort);
bool GetTodoInboxNextSort(const std::u16string& team_id, int64_t* sort);
bool GetTodoNoteNextSort(const NoteIdInfoExType& note, int64_t* sort);

// The reminder's snapshot: live items whose desktop pop-up is on, personal
// first, team ones only while someone is signed in. False, |out| untouched,
// when a read fails.
bool CollectTodoItemsForReminder(TodoItemList* out);

// Whether a personal item's note may be shown: inbox items and items of
// non-private notes always, of a private note only while it is unlocked.
bool IsUserTodoItemNoteUnlocked(const UserTodoItemRecord& row);

// constant_at texts ("%d-%d-%d %d:%d:%d", the time optional).
// Local midnight of the text's date; 0 for the empty text.
int64_t DateTextToSeconds(const std::u16string& text);
// False for the empty text.
bool ParseTodoDateText(const std::u16string& text, DateIdInfo* out);
// 2002-01-01 when constant_at cannot be read.
DateIdInfo GetTodoItemConstantDate(const TodoItemData::TodoItemCommonData& item);
// constant_pattern is one of the seven repeat keys.
bool HasTodoItemRepeat(const TodoItemData::TodoItemCommonData& item);
// The occurrence date of an item with a pattern, else today.
DateIdInfo GetTodoItemShownDate(const TodoItemData::TodoItemCommonData& item);

}  // namespace zettrapad
