// The changes that remind and time-axis items share, written once over a kind
// (item_kinds.h): creation, the stored next reminder, and the batch move and
// delete with their result handlers. Each operation reports once, through
// the caller's callback on thread 0; the handlers back up and notify before
// that report. UI thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "src/core/id_info.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/remind_item_data/item_kinds.h"
#include "src/module/data/remind_item_data/item_reads.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad::item_kind {

inline const std::u16string kMsgItemGone = u"数据块已经不存在";

// A failed backup is only logged. The data change it follows has already succeeded, so the caller
// still gets a success report.
inline void BackUpNote(const NoteIdInfoType& note) {
  if (!NoteBackups().BackupNote(note)) ZLOG_ERR(u"便签备份失败");
}

// Created items: each note once, in the order of its first item.
inline ResultCallback OnItemsCreated(ResultCallback callback, std::vector<NoteIdInfoType> notes) {
  return [callback = std::move(callback), notes = std::move(notes)](bool ok,
                                                                    const std::u16string& message) {
    // On failure nothing was written, so there is no backup or notice, but the report below still
    // runs and the caller hears of the failure.
    if (ok) {
      for (const NoteIdInfoType& note : notes) {
        BackUpNote(note);
        NotifyNotesChanged({note});
      }
    }
    PostResultToUi(callback, ok, message);
  };
}

// The one-note case of OnItemsCreated: the note is backed up, then its change is announced, then
// the result is reported.
inline ResultCallback OnItemModified(ResultCallback callback, NoteIdInfoType note) {
  return OnItemsCreated(std::move(callback), {std::move(note)});
}

// Items that changed without their note's content changing: no backup.
template <class K>
ResultCallback OnItemsChanged(ResultCallback callback, const std::vector<ItemIdInfoType>& items) {
  // The ids are copied here with the kind's key added, because the handler runs after this
  // function has returned and can't rely on the caller's vector.
  std::vector<ItemIdInfoExType> changed;
  for (const ItemIdInfoType& item : items) changed.push_back({K::Key(), item});
  return [callback = std::move(callback), changed = std::move(changed)](
             bool ok, const std::u16string& message) {
    if (ok) NotifyItemsChanged(changed);
    PostResultToUi(callback, ok, message);
  };
}

// Works out the notes to back up before handing the items over. Items of notes A, B, A give the
// list A, B. The list only steers backup and notice: every item goes to the manager, even one
// whose note could not be read.
template <class K>
void CreateUserItems(const std::vector<typename K::InfoRecord>& items, ResultCallback callback) {
  std::vector<NoteIdInfoType> notes;
  std::set<std::u16string> seen;
  for (const auto& item : items) {
    NoteDataRecordFull note;
    // An unreadable note is left out of backup and notice. MakeUserNoteIdInfo must come after both
    // checks, since it fills the slot that emplace_back has just added.
    if (!GetUserNoteData(K::Key(), item.local_note_id, &note)) continue;
    if (!seen.insert(item.local_note_id).second) continue;
    notes.emplace_back();
    MakeUserNoteIdInfo(K::Key(), item.local_note_id, &notes.back());
  }
  typename K::Records::UserNew details;
  details.created_items = items;
  K::UserManager().AddItems({OnItemsCreated(std::move(callback), std::move(notes))}, details);
}

// The note's id is built from the team and note ids in |item| without reading the note, so the
// caller must have set both.
template <class K>
void CreateTeamItem(const typename K::Records::TeamNew& item, ResultCallback callback) {
  NoteIdInfoType note;
  MakeTeamNoteIdInfo(K::Key(), item.team_id, item.remote_note_id, &note);
  K::TeamManager().ChunkCreate({OnItemsCreated(std::move(callback), {note})}, item);
}

// The stored item a one-item change starts from; false after reporting it gone.
template <class K>
bool ReadStoredItem(const ItemIdInfoType& item, const ResultCallback& callback,
                    typename K::Full* stored) {
  if (GetItem<K>(item, stored)) return true;
  // The failure is reported here, so a caller that gets false must return without using the
  // callback again, or the operation would report twice.
  PostResultToUi(callback, false, kMsgItemGone);
  return false;
}

// Stores the next reminder only: no backup, no notice.
template <class K>
void SetItemNextRemindAt(const ItemIdInfoType& item, ResultCallback callback,
                         int64_t next_remind_at) {
  // The stored item is needed for its current next reminder, which goes to the manager beside the
  // new one, and for a team item also for its team id, held in owner_id.
  typename K::Full stored;
  if (!ReadStoredItem<K>(item, callback, &stored)) return;
  const int64_t now = GetCurrentTimeMicros();
  ResultCallbackList list{MakePostResultToUiCallback(callback)};
  if (item.is_team) {
    K::TeamManager().ChunkModifyNextRemindAt(
        list, {stored.owner_id, item.remote_item_id, now, stored.next_remind_at, next_remind_at});
  } else {
    K::UserManager().SetItemNextRemindAt(
        list, {item.local_item_id, now, stored.next_remind_at, next_remind_at});
  }
}

// The values of |item| as |Values| holds them; a remind item takes |sort| and
// comes unpinned.
template <class K, class Values>
Values MovedValues(const typename K::Full& item, int64_t sort) {
  // Serves each record type a move creates. The new item's ids, its note and its reminded members
  // are not set here; the move functions fill in those that their target needs.
  Values values;
  // The cast assigns just the reminder base that both types share; the other fields are copied one
  // by one below because their names or presence differ, as with body and content.
  static_cast<typename K::ReminderPart&>(values) = item;
  values.content = item.body;
  values.create_at = item.create_at;
  values.update_at = item.update_at;
  // These checks are made at compile time: a field that |Values| lacks is skipped, so one function
  // fits both kinds. A field renamed in a record would therefore stop being copied without a
  // compile error.
  if constexpr (requires { values.next_remind_at; }) values.next_remind_at = item.next_remind_at;
  if constexpr (requires { values.complete_at; }) values.complete_at = item.complete_at;
  if constexpr (requires { values.priority; }) values.priority = item.priority;
  if constexpr (requires { values.sort; }) {
    values.top_at = 0;
    values.sort = sort;
  }
  return values;
}

// The notes that held moved or deleted items: personal ones when |team_id| is
// empty, else the team's.
template <class K>
std::vector<NoteIdInfoType> SourceNotes(const std::u16string& team_id,
                                        const std::set<std::u16string>& team_notes,
                                        const std::set<std::u16string>& user_notes) {
  // An empty |team_id| is what marks the selection as personal, so it must be the value that
  // CollectItemRecords or CollectItemIds gave together with these sets.
  std::vector<NoteIdInfoType> notes;
  for (const std::u16string& id : team_id.empty() ? user_notes : team_notes) {
    notes.emplace_back();
    if (team_id.empty()) {
      MakeUserNoteIdInfo(K::Key(), id, &notes.back());
    } else {
      MakeTeamNoteIdInfo(K::Key(), team_id, id, &notes.back());
    }
  }
  return notes;
}

// A source note the change emptied is not backed up.
template <class K>
void BackUpSourceNotes(const std::vector<NoteIdInfoType>& notes) {
  for (const NoteIdInfoType& note : notes) {
    bool empty = false;
    // A note whose emptiness can't be read is skipped as well.
    if (K::IsNoteEmpty(note, &empty) && !empty) BackUpNote(note);
  }
}

// The note ids are gathered before the delete and travel in the handler, so it needn't look up
// items that are gone. Notes left empty get no backup but are still in the change notice.
template <class K>
ResultCallback OnItemsDeleted(ResultCallback callback, std::u16string team_id,
                              std::set<std::u16string> team_notes,
                              std::set<std::u16string> user_notes) {
  return [=](bool ok, const std::u16string& message) {
    if (ok) {
      const std::vector<NoteIdInfoType> sources = SourceNotes<K>(team_id, team_notes, user_notes);
      BackUpSourceNotes<K>(sources);
      NotifyNotesChanged(sources);
    }
    PostResultToUi(callback, ok, message);
  };
}

// The target is backed up without an emptiness test, unlike the sources. All backups come before
// the first notice, so listeners are told once the target and the sources have been handled.
template <class K>
ResultCallback OnItemsMoved(ResultCallback callback, std::u16string team_id,
                            std::set<std::u16string> team_notes,
                            std::set<std::u16string> user_notes, NoteIdInfoType target) {
  return [=](bool ok, const std::u16string& message) {
    if (ok) {
      BackUpNote(target);
      const std::vector<NoteIdInfoType> sources = SourceNotes<K>(team_id, team_notes, user_notes);
      BackUpSourceNotes<K>(sources);
      NotifyNotesChanged({target});
      NotifyNotesChanged(sources);
    }
    PostResultToUi(callback, ok, message);
  };
}

// Deletes a selection that is all personal or all of one team. Ids that can't be read or come
// twice drop out during collection; what remains goes to the manager in one call.
template <class K>
void DeleteItems(ResultCallback callback, const std::vector<ItemIdInfoType>& items) {
  std::u16string team_id;
  std::vector<std::u16string> team_ids;
  std::vector<std::u16string> user_ids;
  std::set<std::u16string> team_notes;
  std::set<std::u16string> user_notes;
  // Fails for a selection that mixes personal and team items or spans two teams. Nothing has been
  // deleted at that point.
  if (!CollectItemIds<K>(items, &team_id, &team_ids, &user_ids, &team_notes, &user_notes)) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  // Nothing readable is left, for example because every item is already gone. That is the state
  // the caller wanted, so it counts as success.
  if (team_ids.empty() && user_ids.empty()) {
    PostResultToUi(callback, true, kMsgSuccess);
    return;
  }
  if (!team_ids.empty() && !user_ids.empty()) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  // |callback| is moved away here, so the early reports above have to come before this line. The
  // sets are copied into the handler.
  ResultCallbackList list{OnItemsDeleted<K>(std::move(callback), team_id, team_notes, user_notes)};
  const int64_t now = GetCurrentTimeMicros();
  if (!user_ids.empty()) {
    // The last argument is true here, so these items get a recycle entry; the undo in
    // OnUserItemCopiesCreated passes false.
    K::UserManager().DeleteItems(list, UserItemsDeleteDetails{now, user_ids}, true);
  } else {
    K::TeamManager().ChunksDelete(list, TeamItemsDeleteContent{team_id, now, team_ids}, true);
  }
}

// After the copies of a personal move were made, the sources are deleted; if
// that fails the copies go again (no recycle entry), so the items stay where
// they were and a second try makes no duplicates.
template <class K>
ResultCallback OnUserItemCopiesCreated(ResultCallback moved, std::vector<std::u16string> sources,
                                       std::vector<std::u16string> copies, NoteIdInfoType target) {
  return [=](bool ok, const std::u16string& message) {
    // No copies were made, so the sources stay untouched and there is nothing to undo.
    if (!ok) {
      PostResultToUi(moved, false, message);
      return;
    }
    std::vector<ItemIdInfoType> items;
    for (const std::u16string& id : sources) items.push_back({false, id, u"", u""});
    // DeleteItems reads the sources afresh. Those that vanished since the copies were made drop
    // out, and if none is left it reports success, so the move still counts as done.
    DeleteItems<K>(
        [=](bool deleted, const std::u16string& delete_message) {
          if (deleted) {
            PostResultToUi(moved, true, delete_message);
            return;
          }
          // The move has failed whether or not the undo works, so both ways report false with the
          // message of the failed delete. If the copies can't be removed either, the items exist
          // twice, and the log entry records the target note.
          ResultCallback undone = [=](bool copies_deleted, const std::u16string&) {
            if (!copies_deleted) {
              ZLOG_ERR(u"移动数据块：删除原数据块失败，副本也未能删除，便签ID：{0}")
                  << target.local_note_id;
            }
            // The target was already announced with the copies in it, so it has to be announced
            // again once they are removed.
            NotifyNotesChanged({target});
            PostResultToUi(moved, false, delete_message);
          };
          // Calls the manager directly instead of DeleteItems, which would ask for a recycle entry
          // and run the source-note handler.
          K::UserManager().DeleteItems(
              {undone}, UserItemsDeleteDetails{GetCurrentTimeMicros(), copies}, false);
        },
        items);
  };
}

// Copies the items under new ids, then deletes the originals through OnUserItemCopiesCreated.
// |moved| is reported at the end of that chain, not when the copies exist.
template <class K>
void MoveUserItemsToUserNote(const std::vector<typename K::Full>& items,
                             const NoteIdInfoType& target, int64_t sort, ResultCallback moved) {
  std::vector<typename K::InfoRecord> records;
  std::vector<std::u16string> sources;
  std::vector<std::u16string> copies;
  for (const auto& item : items) {
    // An item already in the target stays as it is and uses up no sort number. With sort 10 and
    // items from notes A, target, A, the two copies get 10 and 11.
    if (item.owner_note_id == target.local_note_id) continue;
    auto record = MovedValues<K, typename K::InfoRecord>(item, sort++);
    record.local_note_id = target.local_note_id;
    // The copy needs an id of its own because it exists beside its source until the delete. The
    // same id goes into |copies|, so that an undo can find it.
    record.local_item_id = CreateUuidString();
    sources.push_back(item.item.local_item_id);
    copies.push_back(record.local_item_id);
    records.push_back(std::move(record));
  }
  // Everything was already in the target. The success goes through |moved|, so its backups and
  // notices still take place.
  if (records.empty()) {
    PostResultToUi(moved, true, kMsgSuccess);
    return;
  }
  CreateUserItems<K>(records, OnUserItemCopiesCreated<K>(std::move(moved), std::move(sources),
                                                         std::move(copies), target));
}

// No item is skipped here, since a personal item can't already be in a team note. Source ids and
// new values go to the manager in one request, so no copy-then-delete chain is needed.
template <class K>
void MoveUserItemsToTeamNote(const std::vector<typename K::Full>& items,
                             const std::u16string& to_team_id, const NoteIdInfoType& target,
                             int64_t sort, ResultCallback moved) {
  typename K::Records::UserMoveToTeam content;
  content.delete_at = GetCurrentTimeMicros();
  content.to_team_id = to_team_id;
  content.to_note_id = target.remote_note_id;
  for (const auto& item : items) {
    // Entry i of item_ids and entry i of items describe the same item, so both must be added in
    // the same pass.
    content.item_ids.emplace_back(item.item.local_item_id, item.remote_item_id);
    content.items.push_back(MovedValues<K, typename K::TeamValues>(item, sort++));
  }
  if (content.items.empty()) {
    PostResultToUi(moved, true, kMsgSuccess);
    return;
  }
  K::UserManager().MoveItemsToTeam({std::move(moved)}, content);
}

// The mirror of MoveUserItemsToTeamNote. Reminded members are not carried over, and each new
// personal item gets a fresh local id here.
template <class K>
void MoveTeamItemsToUserNote(const std::u16string& team_id,
                             const std::vector<typename K::Full>& items,
                             const NoteIdInfoType& target, int64_t sort, ResultCallback moved) {
  typename K::Records::TeamMoveToUser content;
  content.update_at = GetCurrentTimeMicros();
  content.team_id = team_id;
  content.local_note_id = target.local_note_id;
  for (const auto& item : items) {
    content.remote_item_ids.push_back(item.item.remote_item_id);
    auto values = MovedValues<K, typename K::UserValues>(item, sort++);
    values.local_item_id = CreateUuidString();
    content.items.push_back(std::move(values));
  }
  if (content.items.empty()) {
    PostResultToUi(moved, true, kMsgSuccess);
    return;
  }
  K::TeamManager().ChunksMoveToUser({std::move(moved)}, content);
}

// Reminded members belong to a team: they go with items only inside it.
template <class K>
void MoveTeamItemsToTeamNote(const std::u16string& team_id,
                             const std::vector<typename K::Full>& items,
                             const std::u16string& to_team_id, const NoteIdInfoType& target,
                             int64_t sort, ResultCallback moved) {
  typename K::Records::TeamMoveToTeam content;
  content.update_at = GetCurrentTimeMicros();
  content.from_team_id = team_id;
  content.to_team_id = to_team_id;
  content.to_note_id = target.remote_note_id;
  // Decides two things below: whether an item can already be in the target note, and whether its
  // reminded members still make sense there.
  const bool same_team = team_id == to_team_id;
  for (const auto& item : items) {
    // The skip comes before both lists are filled, so from_item_ids and items keep matching entry
    // by entry.
    if (same_team && item.owner_note_id == target.remote_note_id) continue;
    content.from_item_ids.push_back(item.item.remote_item_id);
    auto values = MovedValues<K, typename K::TeamValues>(item, sort++);
    if (same_team) values.remind_user_ids = item.remind_user_ids;
    content.items.push_back(std::move(values));
  }
  if (content.items.empty()) {
    PostResultToUi(moved, true, kMsgSuccess);
    return;
  }
  K::TeamManager().ChunksMoveToTeam({std::move(moved)}, content);
}

// A target of another kind is no target.
template <class K>
bool ReadMoveTarget(const NoteIdInfoType& target, std::u16string* to_team_id) {
  // On success an empty |to_team_id| means a personal target; MoveItemsToNote chooses its path by
  // that. For a team note the team is looked up from the note id, not taken from |target|.
  if (target.note_type != K::Key()) return false;
  if (!target.is_team) {
    to_team_id->clear();
    return IsNoteAvailable(target);
  }
  return GetTeamNoteTeamId(target.note_type, target.remote_note_id, to_team_id);
}

// Resolves the selection and the target first, then picks one of four moves by where the items
// come from and where they go. Every check comes before the first write, so a refused move changes
// nothing.
template <class K>
void MoveItemsToNote(ResultCallback callback, const std::vector<ItemIdInfoType>& ids,
                     const NoteIdInfoType& target) {
  std::u16string team_id;
  std::vector<typename K::Full> team_items;
  std::vector<typename K::Full> user_items;
  std::set<std::u16string> team_notes;
  std::set<std::u16string> user_notes;
  if (!CollectItemRecords<K>(ids, &team_id, &team_items, &user_items, &team_notes, &user_notes)) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  std::u16string to_team_id;
  int64_t sort = 0;
  // The order matters: the first sort number is asked for only once the target is known to be
  // usable.
  if (!ReadMoveTarget<K>(target, &to_team_id) || !K::FirstMovedSort(target, &sort)) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  // Unlike DeleteItems, a selection with no readable item is a failure here: the items can't have
  // reached the target.
  if (team_items.empty() && user_items.empty()) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  if (!team_items.empty() && !user_items.empty()) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  // Wraps the caller's callback with backup and notice of target and sources. From here on,
  // results must be reported through |moved|, since |callback| has been moved away.
  ResultCallback moved =
      OnItemsMoved<K>(std::move(callback), team_id, team_notes, user_notes, target);
  if (!user_items.empty()) {
    if (to_team_id.empty()) {
      MoveUserItemsToUserNote<K>(user_items, target, sort, std::move(moved));
    } else {
      MoveUserItemsToTeamNote<K>(user_items, to_team_id, target, sort, std::move(moved));
    }
  } else if (to_team_id.empty()) {
    MoveTeamItemsToUserNote<K>(team_id, team_items, target, sort, std::move(moved));
  } else {
    MoveTeamItemsToTeamNote<K>(team_id, team_items, to_team_id, target, sort, std::move(moved));
  }
}

}  // namespace zettrapad::item_kind
