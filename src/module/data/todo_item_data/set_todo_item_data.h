// Creating and changing to-do items, personal or team. Each setter checks
// what it can locally (the note or item still exists, the ids agree), hands
// the change to the personal or team to-do manager and reports through the
// callback, always in a later task of thread 0 — also when a check fails.
// After a success the touched notes are backed up and the windows told before
// the callback runs (todo_item_results.h).
//
// Thread: the UI thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_payloads.h"
#include "src/module/data/todo_item_data/todo_item_plan.h"

namespace zettrapad {

// Creating. An empty note id puts the item in the inbox; otherwise the note
// must exist ("便签已经不存在") and, for a team note, be of |team_id| ("内部错误").
void CreateUserTodoItem(const std::u16string& local_note_id, const NewTodoItemParams& params,
                        const ResultCallback& callback);
// The third text is the new item's remote id.
void CreateTeamTodoItem(const std::u16string& team_id, const std::u16string& remote_note_id,
                        const NewTodoItemParams& params, const ResultTextCallback& callback);
// Items made whole by the item editor; each names its note.
void CreateUserTodoItems(const std::vector<TodoItemInfo>& items, const ResultCallback& callback);
void CreateTeamTodoItemFromInfo(const TeamTodoItemInfo& item, const ResultCallback& callback);

// A new item's values: the default block and priority, no doer, the
// signed-in user as creator, |sort|, now as its times; its ids stay.
void InitNewTodoItemData(TodoItemData::ItemCommonExData* item, int64_t sort);

// Changing fields and content. A missing item: "数据块已经不存在".
void ModifyUserTodoItemAll(const UserTodoItemRecord& item, const ResultCallback& callback);
void ModifyTeamTodoItemAll(const TeamTodoItemRecord& item, const ResultCallback& callback);
// Replaces the content; the note is backed up only when |backup|.
void ModifyTodoItem(const ResultCallback& callback, const ItemIdInfoType& item,
                    const std::u16string& content, bool backup);
// After the service refused |content|: it stays the body, and the content to
// fall back to is kept — the one kept already, else for a personal item the
// content before its oldest pending content or whole-item change, else the
// body. False when the item cannot be read or the row not written.
bool SaveTodoItemOriginalContent(const ItemIdInfoType& item, const std::u16string& content);
// The body goes back to the kept content (locally only).
void RestoreTodoItemOriginalContent(const ItemIdInfoType& item, const ResultCallback& callback);

// Reminder, repeat and assignment. The next reminder is computed from the new
// block; a team item keeps its finished list and progress.
void ModifyTodoItemConstantAndNotify(const ItemIdInfoType& item, const ConstantData& setting,
                                     const ResultCallback& callback);
// The manager reports straight to |callback|; no notice.
void SetTodoItemNextRemindAt(const ItemIdInfoType& item, const ResultCallback& callback,
                             int64_t next_remind_at);
void ModifyTeamTodoItemNotifyUsers(const ItemIdInfoType& item,
                                   const std::u16string& notify_user_ids,
                                   const ResultCallback& callback);

// Priority, pinning and order. A selection is all personal or of one team
// ("内部错误" otherwise); items that vanished are left out, none left is
// "获取数据失败".
void ModifyTodoItemPriority(const ItemIdInfoType& item, const std::u16string& priority,
                            const ResultCallback& callback);
// Pinned items get distinct times after now, the first of the selection the latest.
void ModifyTodoItemsTop(const std::vector<ItemIdInfoType>& items, bool top,
                        const ResultCallback& callback);
struct TodoItemSortEntry {
  ItemIdInfoType item;
  int64_t sort = 0;
};
// Also unpins the items; every item must still exist.
void ModifyTodoItemsSort(const std::vector<TodoItemSortEntry>& entries,
                         const ResultCallback& callback);

// Points the |index|-th image named like |old_image_path| at |new_image_path|'s
// file and saves the content (with a backup) in a later UI task. Failures show
// as a tray balloon.
void ReplaceTodoItemImage(const std::u16string& old_image_path, int index,
                          const std::u16string& new_image_path, const ItemIdInfoType& item);

// A done or abandoned item becomes open again: no doer, the default reminder
// and repeat, unpinned, last in its note; a team item loses its assignment.
void ModifyTodoItemUndone(const ResultCallback& callback, const ItemIdInfoType& item);

// A selection read by owner and note. Note-id sets are ordered by id text; an
// inbox item gives the empty id. False when the selection mixes personal and
// team items or two teams; items that cannot be read are left out.
struct TodoItemSelectionGroups {
  std::u16string team_id;
  TeamTodoItemList team_items;
  UserTodoItemList user_items;
  std::set<std::u16string> team_note_ids;
  std::set<std::u16string> user_note_ids;
};
bool GroupTodoItems(const std::vector<ItemIdInfoType>& items, TodoItemSelectionGroups* out);

// Completing (or abandoning) up to the occurrence at |date|: a repeating item
// moves on and leaves a done copy per occurrence done, the overdue ones before
// |date| too unless |skip_overdue|. An assigned team item only by an assignee
// who has not finished.
void DoTodoItem(const ResultCallback& callback, const ItemIdInfoType& item, bool abandon,
                const DateIdInfo& date, bool skip_overdue);
// From the reminder: the current occurrence; with |catch_up|, when some are
// overdue, the latest occurrence not after today, the earlier ones skipped.
void DoTodoItemFromRemind(const ItemIdInfoType& item, bool abandon, const ResultCallback& callback,
                          bool catch_up);

// Deletes to the recycle bin. Nothing left to delete is (true, "操作成功").
void DeleteTodoItems(const ResultCallback& callback, const std::vector<ItemIdInfoType>& items);

// Moves by making the items anew at the destination (new ids, unpinned, after
// its items) and deleting the sources; items already there are skipped.
void MoveTodoItemsToNote(const ResultCallback& callback, const std::vector<ItemIdInfoType>& items,
                         const NoteIdInfoType& destination);
// Empty |team_id|: the personal inbox.
void MoveTodoItemsToInbox(const ResultCallback& callback, const std::vector<ItemIdInfoType>& items,
                          const std::u16string& team_id);

// Whether a to-do note (or an inbox) has no live item; false when unreadable.
bool IsTodoNoteEmpty(const NoteIdInfoType& note, bool* empty);

}  // namespace zettrapad
