// Deleting and moving to-do items: a selection read by owner and note, the
// delete to the recycle bin, and the four move directions.
#include <functional>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_results.h"
#include "src/module/data/todo_item_data/todo_item_rows.h"
#include "src/runtime/global_data_accessors.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// The notes a change took items from: the team's notes when |team_id| is set,
// else the personal ones; an empty set is the inbox.
std::vector<NoteIdInfoType> SourceNotes(const std::u16string& team_id,
                                        const std::set<std::u16string>& team_note_ids,
                                        const std::set<std::u16string>& user_note_ids) {
  // A selection has one owner, so only one of the two sets matters. An item outside any note puts
  // the empty id into its set, which the loop turns into the inbox as well.
  const std::set<std::u16string>& ids = team_id.empty() ? user_note_ids : team_note_ids;
  std::vector<NoteIdInfoType> notes;
  for (const std::u16string& id : ids) {
    notes.push_back(team_id.empty() ? UserTodoNoteId(id) : TeamTodoNoteId(team_id, id));
  }
  if (notes.empty())
    notes.push_back(team_id.empty() ? UserTodoNoteId(u"") : TeamTodoNoteId(team_id, u""));
  return notes;
}

// A note that lost items is backed up only while it still has some.
void BackUpUnlessEmpty(const NoteIdInfoType& note) {
  // A failed read also means no backup, because the emptiness of the note is then unknown.
  bool empty = false;
  if (IsTodoNoteEmpty(note, &empty) && !empty) BackUpTodoNote(note);
}

// Builds the callback that closes a delete. The source notes are worked out now and captured by
// value, since the deleted items can no longer tell where they were once the result arrives.
ResultCallback FinishTodoItemsDelete(const ResultCallback& callback, const std::u16string& team_id,
                                     const std::set<std::u16string>& team_note_ids,
                                     const std::set<std::u16string>& user_note_ids) {
  const std::vector<NoteIdInfoType> notes = SourceNotes(team_id, team_note_ids, user_note_ids);
  return [callback, notes](bool ok, const std::u16string& message) {
    if (ok) {
      // Backup and change notice come before the caller's result and only after success; a failed
      // delete just passes its message on.
      for (const NoteIdInfoType& note : notes) BackUpUnlessEmpty(note);
      NotifyTodoNotesChanged(notes);
    }
    PostResultToUi(callback, ok, message);
  };
}

// Closes a move in any of the four directions. The destination is backed up without the emptiness
// test, as it holds the moved items, while a source may have lost its last one.
ResultCallback FinishTodoItemsMove(const ResultCallback& callback,
                                   const TodoItemSelectionGroups& groups,
                                   const NoteIdInfoType& destination) {
  const std::vector<NoteIdInfoType> sources =
      SourceNotes(groups.team_id, groups.team_note_ids, groups.user_note_ids);
  return [callback, sources, destination](bool ok, const std::u16string& message) {
    if (ok) {
      BackUpTodoNote(destination);
      for (const NoteIdInfoType& note : sources) BackUpUnlessEmpty(note);
      NotifyTodoNotesChanged({destination});
      NotifyTodoNotesChanged(sources);
    }
    PostResultToUi(callback, ok, message);
  };
}

// Where moved items go: the note (empty id: the inbox) of the destination's
// team (empty: personal), and the first sort they take there.
struct MoveTarget {
  std::u16string team_id;
  std::u16string note_id;
  // Sort of the first moved item; each direction counts up from it by one per item it really
  // moves.
  int64_t first_sort = 0;
};

// The fields every direction copies: content, priority, state, doer, the
// reminder-and-repeat block and the times; the rest is the direction's.
template <class To, class From>
To CopyMovedItem(const From& from) {
  // The source and target types differ but share these bases, so the fields are copied base by
  // base. Ids, owner, note, sort and creator are not carried over here and belong to the caller.
  To to;
  static_cast<TodoItemDoneData&>(to) = from;
  static_cast<TodoItemNotifyData&>(to) = from;
  to.content = from.content;
  to.priority = from.priority;
  to.create_at = from.create_at;
  to.update_at = from.update_at;
  return to;
}

// Makes the current user the creator of a copy, which CopyMovedItem leaves without one.
void SetCreater(TodoItemCreaterData* item) {
  const CurrentUserIdentity me = GetCurrentUserIdentity();
  *item = {me.user_id, me.user_name, me.nickname};
}

// The copies are deleted again when the sources could not be: a move leaves
// no item twice, whatever fails.
void DeleteMovedTodoItems(bool ok, const std::u16string& message,
                          const std::vector<std::u16string>& source_ids,
                          const std::vector<std::u16string>& copy_ids,
                          const ResultCallback& finish) {
  // Without copies the sources have to stay, so the move ends here and nothing is deleted.
  if (!ok) {
    PostResultToUi(finish, false, message);
    return;
  }
  std::vector<ItemIdInfoType> sources;
  // Only the personal to personal move comes this way, so a local id is enough to name each
  // source.
  for (const std::u16string& id : source_ids) sources.push_back({false, id, u"", u""});
  // DeleteTodoItems wraps this callback in its own finish, so on success the source notes are
  // backed up and announced there first, and finish then does the same for the whole move.
  DeleteTodoItems(
      [copy_ids, finish](bool deleted, const std::u16string& delete_message) {
        if (deleted) {
          finish(true, delete_message);
          return;
        }
        // The sources are still there, so the new copies are taken back to avoid showing the items
        // twice.
        UserTodoNoteManager().DeleteItems(
            {[copy_ids, finish, delete_message](bool undone, const std::u16string&) {
              // If the copies cannot be removed either, they stay beside the sources, and their
              // ids go to the log so that they can be found.
              if (!undone) {
                std::u16string ids;
                for (const std::u16string& id : copy_ids) ids += id + u" ";
                ZLOG_ERR(u"移动数据块失败，副本未能删除：{0}") << ids;
              }
              // The caller gets the message of the failed source delete, whatever became of the
              // undo.
              finish(false, delete_message);
            }},
            {GetCurrentTimeMicros(), copy_ids}, false);
      },
      sources);
}

// Moves in two steps, creating copies under new ids and then deleting the sources. This order
// means that a failure at the first step loses nothing, and one at the second is undone by
// DeleteMovedTodoItems.
void MoveUserTodoItemsToUserNote(const UserTodoItemList& items, const MoveTarget& target,
                                 const ResultCallback& finish) {
  std::vector<TodoItemInfo> copies;
  std::vector<std::u16string> source_ids;
  std::vector<std::u16string> copy_ids;
  int64_t sort = target.first_sort;
  for (const UserTodoItemCommonExData& item : items) {
    // Items already in the target note stay as they are and use up no sort number. With a first
    // sort of 12 and items from notes A, B, A moved to B, the two from A get 12 and 13.
    if (item.local_note_id == target.note_id) continue;
    TodoItemInfo copy = CopyMovedItem<TodoItemInfo>(item);
    copy.local_item_id = CreateUuidString();
    copy.local_note_id = target.note_id;
    SetCreater(&copy);
    copy.sort = sort++;
    copy.delete_at = item.delete_at;
    copy.next_remind_at = item.next_remind_at;
    source_ids.push_back(item.item.local_item_id);
    copy_ids.push_back(copy.local_item_id);
    copies.push_back(std::move(copy));
  }
  // Nothing left to move counts as success and still goes through finish, so the caller gets its
  // result.
  if (copies.empty()) {
    PostResultToUi(finish, true, kMsgSuccess);
    return;
  }
  // The id lists are captured by value because the result arrives after this function has
  // returned.
  CreateUserTodoItems(copies, [source_ids, copy_ids, finish](bool ok, const std::u16string& m) {
    DeleteMovedTodoItems(ok, m, source_ids, copy_ids, finish);
  });
}

// Hands copies and source ids to the manager in one call, so there is no separate delete or undo
// step here. No item needs skipping, since a personal source can never be the team target.
void MoveUserTodoItemsToTeamNote(const UserTodoItemList& items, const MoveTarget& target,
                                 const ResultCallback& finish) {
  UserTodoItemsMoveToTeamContent content;
  content.delete_at = GetCurrentTimeMicros();
  content.to_team_id = target.team_id;
  content.to_note_id = target.note_id;
  int64_t sort = target.first_sort;
  for (const UserTodoItemCommonExData& item : items) {
    TeamTodoItemRecord copy = CopyMovedItem<TeamTodoItemRecord>(item);
    copy.team_id = target.team_id;
    copy.remote_note_id = target.note_id;
    SetCreater(&copy);
    copy.sort = sort++;
    // Each source goes with both its local and its remote id, in the same order as the copies.
    content.item_ids.emplace_back(item.item.local_item_id, item.remote_item_id);
    content.items.push_back(std::move(copy));
  }
  UserTodoNoteManager().MoveItemsToTeam({finish}, content);
}

// The copies get local ids here because they become personal items, while the sources are named by
// remote id. Assignees and assignment data are not taken along.
void MoveTeamTodoItemsToUserNote(const std::u16string& team_id, const TeamTodoItemList& items,
                                 const MoveTarget& target, const ResultCallback& finish) {
  TeamTodoItemsMoveToUserContent content;
  content.update_at = GetCurrentTimeMicros();
  content.team_id = team_id;
  content.local_note_id = target.note_id;
  int64_t sort = target.first_sort;
  for (const TeamTodoItemCommonExData& item : items) {
    TodoItemInfo copy = CopyMovedItem<TodoItemInfo>(item);
    copy.local_item_id = CreateUuidString();
    copy.local_note_id = target.note_id;
    SetCreater(&copy);
    copy.sort = sort++;
    copy.next_remind_at = item.next_remind_at;
    content.remote_item_ids.push_back(item.item.remote_item_id);
    content.items.push_back(std::move(copy));
  }
  TeamTodoNoteManager().ChunksMoveToUser({finish}, content);
}

// Covers moves within one team as well as between two; same_team decides what is skipped and what
// an item keeps.
void MoveTeamTodoItemsToTeamNote(const std::u16string& team_id, const TeamTodoItemList& items,
                                 const MoveTarget& target, const ResultCallback& finish) {
  TeamTodoItemsMoveToTeamContent content;
  content.update_at = GetCurrentTimeMicros();
  content.from_team_id = team_id;
  content.to_team_id = target.team_id;
  content.to_note_id = target.note_id;
  const bool same_team = team_id == target.team_id;
  int64_t sort = target.first_sort;
  for (const TeamTodoItemCommonExData& item : items) {
    // The note id alone is not enough: the inboxes of two teams both have an empty id, so without
    // the team test a move from one inbox to the other would skip every item.
    if (same_team && item.remote_note_id == target.note_id) continue;
    TeamTodoItemRecord copy = CopyMovedItem<TeamTodoItemRecord>(item);
    copy.team_id = target.team_id;
    copy.remote_note_id = target.note_id;
    // Within the team the item keeps its creator and assignees; in another
    // team neither means anything.
    if (same_team) {
      // The creator is taken over as a whole base, so id, name and nickname stay together.
      static_cast<TodoItemCreaterData&>(copy) = item;
      copy.notify_user_ids = item.notify_user_ids;
      copy.over_user_ids = item.over_user_ids;
      copy.assignment_extra_data = item.assignment_extra_data;
    } else {
      SetCreater(&copy);
    }
    copy.sort = sort++;
    copy.next_remind_at = item.next_remind_at;
    content.from_item_ids.push_back(item.item.remote_item_id);
    content.items.push_back(std::move(copy));
  }
  // Reached when every selected item is already in the target note of the same team; there is
  // nothing to send, and that is a success.
  if (content.items.empty()) {
    PostResultToUi(finish, true, kMsgSuccess);
    return;
  }
  TeamTodoNoteManager().ChunksMoveToTeam({finish}, content);
}

// The part both moves share once the destination is known.
void MoveGroupedTodoItems(const ResultCallback& callback, const TodoItemSelectionGroups& groups,
                          const MoveTarget& target) {
  // Chooses one of the four directions from the owner of the items and the owner of the target.
  // Both callers must have filled target.first_sort before this point.
  const NoteIdInfoType destination = target.team_id.empty()
                                         ? UserTodoNoteId(target.note_id)
                                         : TeamTodoNoteId(target.team_id, target.note_id);
  const bool has_team = !groups.team_items.empty();
  const bool has_user = !groups.user_items.empty();
  // An empty selection, or one whose items could all not be read, is a failure for a move, whereas
  // DeleteTodoItems reports success for it.
  if (!has_team && !has_user) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  // GroupTodoItems already refuses mixed selections. The check guards the branches below, which
  // handle one owner and return, so items of the other would be dropped silently.
  if (has_team && has_user) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  const ResultCallback finish = FinishTodoItemsMove(callback, groups, destination);
  if (has_user) {
    if (target.team_id.empty()) {
      MoveUserTodoItemsToUserNote(groups.user_items, target, finish);
    } else {
      MoveUserTodoItemsToTeamNote(groups.user_items, target, finish);
    }
    return;
  }
  if (target.team_id.empty()) {
    MoveTeamTodoItemsToUserNote(groups.team_id, groups.team_items, target, finish);
  } else {
    MoveTeamTodoItemsToTeamNote(groups.team_id, groups.team_items, target, finish);
  }
}

}  // namespace

// Counts open and done items together, so a note with nothing but done items is not empty. The out
// value is written only when the read succeeded, so callers should look at the result first.
bool IsTodoNoteEmpty(const NoteIdInfoType& note, bool* empty) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool read = false;
  size_t count = 0;
  if (note.is_team) {
    TeamTodoItemList items;
    read = ReadAllTeamTodoItemsOfNote(note.team_id, note.remote_note_id, &items);
    count = items.size();
  } else {
    UserTodoItemList items;
    read = ReadAllUserTodoItemsOfNote(note.local_note_id, &items);
    count = items.size();
  }
  if (read) *empty = count == 0;
  return read;
}

// Reads the selection and collects the notes it came from. Work goes into a local object, so a
// refused selection leaves the caller's groups as they were.
bool GroupTodoItems(const std::vector<ItemIdInfoType>& items, TodoItemSelectionGroups* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemSelectionGroups groups;
  if (!ReadTodoItemsOfSelection(items, &groups.team_id, &groups.team_items, &groups.user_items)) {
    return false;
  }
  // The sets remove duplicates: three items from one note give one id, so that note is later
  // backed up and announced once.
  for (const TeamTodoItemCommonExData& item : groups.team_items) {
    groups.team_note_ids.insert(item.remote_note_id);
  }
  for (const UserTodoItemCommonExData& item : groups.user_items) {
    groups.user_note_ids.insert(item.local_note_id);
  }
  *out = std::move(groups);
  return true;
}

// Deletes the items of one owner in a single manager call. A selection that mixes personal and
// team items, or spans two teams, is refused as a whole before anything is deleted.
void DeleteTodoItems(const ResultCallback& callback, const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemSelectionGroups groups;
  if (!GroupTodoItems(items, &groups)) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  // Items that cannot be read were left out while grouping, so if none remain there is nothing to
  // delete and the result is success.
  if (groups.team_items.empty() && groups.user_items.empty()) {
    PostResultToUi(callback, true, kMsgSuccess);
    return;
  }
  const ResultCallbackList list{
      FinishTodoItemsDelete(callback, groups.team_id, groups.team_note_ids, groups.user_note_ids)};
  // One time is taken for the whole selection, so all its items carry the same delete time.
  const int64_t now = GetCurrentTimeMicros();
  if (!groups.user_items.empty()) {
    UserItemsDeleteDetails details;
    details.delete_at = now;
    for (const UserTodoItemCommonExData& item : groups.user_items) {
      details.local_item_ids.push_back(item.item.local_item_id);
    }
    UserTodoNoteManager().DeleteItems(list, details, true);
    // Grouping never returns both owners, so no team items are left behind by this return.
    return;
  }
  TeamTodoItemsDeleteContent content{groups.team_id, now};
  for (const TeamTodoItemCommonExData& item : groups.team_items) {
    content.remote_item_ids.push_back(item.item.remote_item_id);
  }
  TeamTodoNoteManager().ChunksDelete(list, content, true);
}

// Checks the selection first, then that the target note can be read, and only then takes a sort
// number and starts the move.
void MoveTodoItemsToNote(const ResultCallback& callback, const std::vector<ItemIdInfoType>& items,
                         const NoteIdInfoType& destination) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemSelectionGroups groups;
  if (!GroupTodoItems(items, &groups)) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  MoveTarget target;
  if (destination.is_team) {
    TeamTodoNoteRecord note;
    // An empty id would mean the inbox, which has its own entry in MoveTodoItemsToInbox, so it is
    // refused here rather than moving items there by accident.
    if (destination.remote_note_id.empty()) {
      PostResultToUi(callback, false, kMsgInternalError);
      return;
    }
    if (!TodoDb().GetTeamTodoNote(destination.remote_note_id, &note, false)) {
      PostResultToUi(callback, false, kMsgDataReadFailed);
      return;
    }
    // The team comes from the stored note, not from the caller's destination, so the later
    // comparison with the source team uses the note's real owner.
    target.team_id = note.team_id;
    target.note_id = destination.remote_note_id;
  } else {
    UserTodoNoteRecord note;
    if (destination.local_note_id.empty()) {
      PostResultToUi(callback, false, kMsgInternalError);
      return;
    }
    if (!TodoDb().GetUserTodoNote(destination.local_note_id, &note, false)) {
      PostResultToUi(callback, false, kMsgDataReadFailed);
      return;
    }
    // target.team_id stays empty, which is what marks the target as personal from here on.
    target.note_id = destination.local_note_id;
  }
  target.first_sort =
      TodoNoteNextSort(target.team_id.empty() ? UserTodoNoteId(target.note_id)
                                              : TeamTodoNoteId(target.team_id, target.note_id));
  MoveGroupedTodoItems(callback, groups, target);
}

// An empty team_id means the personal inbox, any other the inbox of that team. An inbox has no
// note record to look up, so for a team it is the team's own record that must be readable.
void MoveTodoItemsToInbox(const ResultCallback& callback, const std::vector<ItemIdInfoType>& items,
                          const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemSelectionGroups groups;
  if (!GroupTodoItems(items, &groups)) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  TeamDataRecord team;
  if (!team_id.empty() && !GetTeamRecord(team_id, &team)) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  MoveTarget target{team_id, u""};
  target.first_sort =
      TodoNoteNextSort(team_id.empty() ? UserTodoNoteId(u"") : TeamTodoNoteId(team_id, u""));
  MoveGroupedTodoItems(callback, groups, target);
}

}  // namespace zettrapad
