// What the guest (the account of 32 zeros, used before signing in) made,
// carried into the signed-in account's database at login: every live folder,
// note and item as a new object of the account with its operation-log row,
// and the guest's recycle entries, backups, tab orders and theme colours.
//
// The merge is one transaction on the account database: it is all there, or
// nothing of it. A merge id kept in the guest database (renewed by the
// clean-up) is recorded in the account with the merge and the guest objects it
// took in, so a login that finds it there takes in only what the guest made
// since, then clears the guest.
//
// Thread: the caller's (the login flow); each database is locked per call.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/module/db/bookkeeping_records.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

// A guest note with its live items; |unchanged_default| marks a built-in
// first-run note the user has not changed.
template <class Note, class Item>
struct GuestNoteOf {
  Note note;
  std::vector<Item> items;
  bool unchanged_default = false;
};
struct NoItems {};
using GuestNormalNote = GuestNoteOf<UserNormalNoteRecord, NoItems>;
using GuestTodoNote = GuestNoteOf<UserTodoNoteRecord, UserTodoItemRecord>;
using GuestRemindNote = GuestNoteOf<UserRemindNoteRecord, UserRemindItemRecord>;
using GuestTimeAxisNote = GuestNoteOf<UserTimeAxisNoteRecord, UserTimeAxisItemRecord>;

struct GuestData {
  std::vector<UserFolderRecord> folders;  // live, newest fold_at first
  std::vector<GuestNormalNote> normal_notes;
  std::vector<GuestTodoNote> todo_notes;
  std::vector<UserTodoItemRecord> inbox_todo_items;  // live to-do items of no note
  std::vector<GuestRemindNote> remind_notes;
  std::vector<GuestTimeAxisNote> timeaxis_notes;
  std::vector<RecycleV1Record> recycles;
  std::vector<BackupV1Record> backups;  // newest first
  std::vector<TabSortRecord> tab_sorts;
  std::vector<int64_t> customized_colors;
  std::vector<CustomThemeFixedColorRecord> fixed_colors;

  // True when there is nothing to carry over.
  bool empty() const;
};

// Whether the guest's note of a kind key and local id is an unchanged
// first-run note; none is while this is empty.
using IsUnchangedDefaultNoteFn = std::function<bool(DataDB& guest, const std::u16string& note_type,
                                                    const std::u16string& local_note_id)>;

// The account the data goes to: the owner and operater of every row, and the
// names to-do items show for their doer and creater.
struct GuestMergeAccount {
  std::u16string user_id;
  std::u16string user_name;
  std::u16string nickname;
};

// Reads the guest database into |data| (which it fills from empty). False
// when any read fails: a partial collection must not be merged and cleared.
bool CollectGuestData(DataDB& guest, GuestData* data,
                      const IsUnchangedDefaultNoteFn& is_unchanged_default = {});

// The guest database's merge id, made and stored when it has none yet.
bool TakeGuestMergeId(DataDB& guest, std::u16string* merge_id);

// Whether |merge_id| is the merge the account last took in. False when the
// account cannot be read.
bool IsGuestMergeRecorded(DataDB& account, const std::u16string& merge_id, bool* recorded);

// Writes |data| into the account and records |merge_id| there, in one
// transaction. When |merge_id| is recorded already (the guest was not cleared
// after it), only the folders, notes and to-do items of no note that it did
// not take in are written. False (with the line of the failed write logged)
// leaves the account as it was.
bool MergeGuestData(DataDB& account, const GuestMergeAccount& to, const GuestData& data,
                    const std::u16string& merge_id);

// Empties what the guest had merged (folders, notes, items, recycle bin,
// backups, operation log, notices, tab orders, theme colours) and gives it a
// new merge id, in one transaction; settings and login data stay.
bool ClearMergedGuestData(DataDB& guest);

}  // namespace zettrapad
