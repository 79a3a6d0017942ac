/*
 * Reads the items of a real note or a virtual list from the database and hands them back in
 * groups, either as full item data or as ids alone. The virtual key picks a reader, and the reader
 * picks the personal or the team query by whether the team id is empty. Rows then pass a filter on
 * their way to item data. The id path makes the same choices with queries of its own, so a change
 * to what a list holds has to be made in both paths. Ids taken from it can later be turned into
 * item data by ReadTodoItemsByIds, which tells which of them have vanished since. Groups are built
 * in locals and handed over after the last read, so a failure leaves the caller's groups as they
 * were.
 */
#include "src/module/data/todo_item_data/todo_item_lists.h"

#include <map>
#include <unordered_map>

#include "kit/base/format.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/time_format.h"

namespace zettrapad {

namespace {

// The second group's heading unless the list is the overdue or the coming one, which replace it
// with "earlier" and "later".
constexpr char16_t kFinishedHeading[] = u"已完成 / 已放弃";

using runtime_shortcuts::Db;

// The next local midnight: a calendar day, whatever daylight saving does.
int64_t Tomorrow(int64_t today) { return DateStartSeconds(AddDaysToDate(SecondsToDate(today), 1)); }

// Rows to item data, keeping those |keep| accepts.
template <class Row, class Keep>
void Convert(const std::vector<Row>& rows, const Keep& keep, TodoItemList* out) {
  out->clear();
  for (const Row& row : rows) {
    // The element is added only once the row is accepted and is then filled in place, so a refused
    // row leaves no empty item behind. The order stays that of the query.
    if (keep(row)) FillTodoItemDataFromRecord(row, &out->emplace_back());
  }
}

// A personal date list hides the items of locked private notes.
bool Shown(const UserTodoItemRecord& row) { return IsUserTodoItemNoteUnlocked(row); }
// Team rows have no private note to be locked. The overload lets the shared date readers use the
// same call for both row types.
bool Shown(const TeamTodoItemRecord&) { return true; }
bool All(const auto&) { return true; }

// Both lists of one owner's reader: |read| fills two row lists.
template <class Row, class Read, class Keep>
bool ReadTwo(const Read& read, const Keep& keep, TodoItemList* first, TodoItemList* second) {
  // The rows go to locals first, so a failed read returns before either output list is cleared.
  std::vector<Row> rows1, rows2;
  if (!read(&rows1, &rows2)) return false;
  Convert(rows1, keep, first);
  Convert(rows2, keep, second);
  return true;
}

// A date list of either owner.
template <class UserRead, class TeamRead>
bool ReadDateLists(const std::u16string& team_id, const UserRead& user, const TeamRead& team,
                   TodoItemList* first, TodoItemList* second) {
  // Both owners' queries arrive as callables and only the chosen one runs, so the other owner's
  // query is never made.
  if (team_id.empty()) {
    return ReadTwo<UserTodoItemRecord>(
        user, [](const auto& row) { return Shown(row); }, first, second);
  }
  return ReadTwo<TeamTodoItemRecord>(
      team, [](const auto& row) { return Shown(row); }, first, second);
}

// Today's single list: open items, then those finished today.
template <class Row>
bool SplitToday(bool read, const std::vector<Row>& rows, TodoItemList* open,
                TodoItemList* finished) {
  // |rows| is a reference to the vector that the query in the |read| argument fills. It is
  // therefore filled by the time this body runs, whichever argument was evaluated first.
  if (!read) return false;
  // Two passes over the same rows, told apart by done_at, where 0 means still open: done_at values
  // 0, 5, 0 give two open items and one finished. Each list keeps the query's order.
  Convert(
      rows, [](const Row& row) { return Shown(row) && row.done_at == 0; }, open);
  Convert(
      rows, [](const Row& row) { return Shown(row) && row.done_at != 0; }, finished);
  return true;
}

// The lists come by value and are moved into place, so a caller that passes them with std::move
// copies no items.
TodoItemGroups MakeTwoTodoGroups(TodoItemList first, const std::u16string& heading,
                                 TodoItemList second) {
  TodoItemGroups groups(2);
  groups[0].items = std::move(first);
  groups[1].label = heading;
  groups[1].items = std::move(second);
  return groups;
}

}  // namespace

bool GetTodayTodoItems(const std::u16string& team_id, TodoItemList* open, TodoItemList* finished,
                       int64_t today) {
  if (team_id.empty()) {
    std::vector<UserTodoItemRecord> rows;
    return SplitToday(Db().GetUserTodoItemsOfToday(today, &rows), rows, open, finished);
  }
  std::vector<TeamTodoItemRecord> rows;
  return SplitToday(Db().GetTeamTodoItemsOfToday(team_id, today, &rows), rows, open, finished);
}

// The bound handed to the query is |today| - 1, the last second of yesterday. ReadVirtualListKeys
// passes the same one for the ids.
bool GetExpiredTodoItems(const std::u16string& team_id, TodoItemList* recent, TodoItemList* older,
                         int64_t today) {
  return ReadDateLists(
      team_id, [&](auto* a, auto* b) { return Db().GetExpiredUserTodoItems(today - 1, a, b); },
      [&](auto* a, auto* b) { return Db().GetExpiredTeamTodoItems(team_id, today - 1, a, b); },
      recent, older);
}

bool GetComingTodoItems(const std::u16string& team_id, TodoItemList* near, TodoItemList* later,
                        int64_t today) {
  return ReadDateLists(
      team_id, [&](auto* a, auto* b) { return Db().GetComingUserTodoItems(Tomorrow(today), a, b); },
      [&](auto* a, auto* b) { return Db().GetComingTeamTodoItems(team_id, Tomorrow(today), a, b); },
      near, later);
}

bool GetAssignedToMeTodoItems(const std::u16string& team_id, TodoItemList* open,
                              TodoItemList* finished) {
  // Assignment is a matter of teams: without a team id this fails and leaves both lists untouched.
  if (team_id.empty()) return false;
  const std::u16string me = Runtime::GetInstance().GetAccountId();
  // The query is not told the user, so its rows are narrowed here to those whose notify_user_ids
  // name this account. The id query in ReadVirtualListKeys takes the account id as an argument
  // instead.
  return ReadTwo<TeamTodoItemRecord>(
      [&](auto* a, auto* b) { return Db().GetAssignedTeamTodoItems(team_id, a, b); },
      [&](const TeamTodoItemRecord& row) { return IsUserInIdList(row.notify_user_ids, me); }, open,
      finished);
}

bool GetTodoInboxItems(const std::u16string& team_id, TodoItemList* open, TodoItemList* finished) {
  const bool in_front = IsSettingOn(GlobalConfig::GetInstance().create_todo_item_in_front_onoff);
  const auto all = [](const auto& row) { return All(row); };
  if (team_id.empty()) {
    return ReadTwo<UserTodoItemRecord>(
        [&](auto* a, auto* b) {
          return Db().GetUserTodoItemsOfNoteSplit(u"", true, in_front, a, b, false);
        },
        all, open, finished);
  }
  return ReadTwo<TeamTodoItemRecord>(
      [&](auto* a, auto* b) {
        return Db().GetTeamTodoItemsOfNoteSplit(team_id, u"", true, in_front, a, b);
      },
      all, open, finished);
}

bool GroupTodoItemsByDate(const NoteIdInfoExType& list, TodoItemGroups* out) {
  TodoItemList first, second;
  std::u16string heading = kFinishedHeading;
  if (!list.is_virtual) {
    // A real note passes the auto-arrange setting on as |split|, while the inbox asks for the
    // split whatever that setting is.
    const bool split = IsSettingOn(Runtime::GetInstance().app_config().auto_arrange_todo_item);
    if (!GetTodoItemsOfNote(list.note, split, &first, &second)) return false;
  } else {
    const AppConstants& c = *gAppConstants;
    const VirtualNoteIdInfoType& v = list.virtual_note;
    // |is_team| decides first, so a team id left on a personal list is ignored.
    const std::u16string team_id = v.is_team ? v.team_id : u"";
    // Stays false when no key below matches, so an unknown list fails rather than showing two
    // empty groups.
    bool read = false;
    if (v.virtual_key == c.virtual_key_today) {
      read = GetTodayTodoItems(team_id, &first, &second);
    } else if (v.virtual_key == c.virtual_key_expired) {
      heading = u"更早";
      read = GetExpiredTodoItems(team_id, &first, &second);
    } else if (v.virtual_key == c.virtual_key_future) {
      heading = u"更晚";
      read = GetComingTodoItems(team_id, &first, &second);
    } else if (v.virtual_key == c.virtual_key_assign_me) {
      read = v.is_team && GetAssignedToMeTodoItems(team_id, &first, &second);
    } else if (v.virtual_key == c.virtual_key_todo_box) {
      read = GetTodoInboxItems(team_id, &first, &second);
    }
    if (!read) return false;
  }
  *out = MakeTwoTodoGroups(std::move(first), heading, std::move(second));
  return true;
}

// Counts by reading the whole list, so the number agrees with what is shown, hidden items of
// locked notes left out, at the cost of a full read. On false |count| keeps its old value.
bool CountTodoItemsOfList(const NoteIdInfoExType& list, int64_t* count) {
  TodoItemGroups groups;
  if (!GroupTodoItemsByDate(list, &groups)) return false;
  int64_t total = 0;
  for (const TodoItemGroup& group : groups) total += static_cast<int64_t>(group.items.size());
  *count = total;
  return true;
}

namespace {

// A team's virtual list; one without its team id reads the personal items.
bool IsTeamVirtualList(const VirtualNoteIdInfoType& v) { return v.is_team && !v.team_id.empty(); }

// The keys of a virtual list's two groups, read as GroupTodoItemsByDate reads
// its records, and its second group's heading.
bool ReadVirtualListKeys(const VirtualNoteIdInfoType& v, std::u16string* heading,
                         std::vector<std::u16string>* first, std::vector<std::u16string>* second) {
  const AppConstants& c = *gAppConstants;
  const bool team = IsTeamVirtualList(v);
  const int64_t today = GetTodayStartSeconds();
  // Today's values are the defaults and the overdue and coming lists overwrite them. With today's
  // midnight at T, overdue asks with T - 1 and coming with T + 86400 on a 24-hour day. The inbox
  // and the assigned list return from queries of their own.
  TodoDueList due = TodoDueList::kToday;
  int64_t day = today;
  if (v.virtual_key == c.virtual_key_expired) {
    *heading = u"更早";
    due = TodoDueList::kExpired;
    day = today - 1;
  } else if (v.virtual_key == c.virtual_key_future) {
    *heading = u"更晚";
    due = TodoDueList::kComing;
    day = Tomorrow(today);
  } else if (v.virtual_key == c.virtual_key_todo_box) {
    const bool in_front = IsSettingOn(GlobalConfig::GetInstance().create_todo_item_in_front_onoff);
    return team ? Db().GetTeamTodoItemIdsOfNoteSplit(v.team_id, u"", true, in_front, first, second)
                : Db().GetUserTodoItemIdsOfNoteSplit(u"", true, in_front, first, second);
  } else if (v.virtual_key == c.virtual_key_assign_me) {
    // The team test comes first, so a personal list fails without a query.
    return team && Db().GetAssignedTeamTodoItemIds(v.team_id, Runtime::GetInstance().GetAccountId(),
                                                   first, second);
  } else if (v.virtual_key != c.virtual_key_today) {
    return false;
  }
  if (team) return Db().GetTeamDueTodoItemIds(v.team_id, due, day, first, second);
  // The record path drops the items of locked notes row by row in Shown. No row is read here, so
  // the query must be told what is unlocked, or the ids would include items that the record path
  // hides.
  UserTodoListShown shown;
  shown.all_unlocked = AreAllPrivateNotesUnlocked();
  // The unlocked ids are gathered only while some private note is still locked.
  if (!shown.all_unlocked) shown.unlocked = UnlockedPrivateNoteIds(c.note_type_todo);
  return Db().GetUserDueTodoItemIds(due, day, shown, first, second);
}

}  // namespace

bool GroupTodoItemIdsOfNote(const NoteIdInfoExType& list, std::vector<TodoItemIdGroup>* out) {
  std::u16string heading = kFinishedHeading;
  std::vector<std::u16string> keys1, keys2;
  bool team = false;
  std::u16string team_id;
  if (list.is_virtual) {
    // This has to be the same test as in ReadVirtualListKeys. It says whether the keys are remote
    // ids of a team or local ids, and ids_of builds the ids accordingly.
    team = IsTeamVirtualList(list.virtual_note);
    team_id = list.virtual_note.team_id;
    if (!ReadVirtualListKeys(list.virtual_note, &heading, &keys1, &keys2)) return false;
  } else {
    const NoteIdInfoType& note = list.note;
    const bool split = IsSettingOn(Runtime::GetInstance().app_config().auto_arrange_todo_item);
    const bool in_front = IsSettingOn(GlobalConfig::GetInstance().create_todo_item_in_front_onoff);
    team = note.is_team;
    team_id = note.team_id;
    if (note.is_team) {
      // The id is tested before the query, and || stops there, so no query runs for a note without
      // its id.
      if (note.remote_note_id.empty() ||
          !Db().GetTeamTodoItemIdsOfNoteSplit(note.team_id, note.remote_note_id, split, in_front,
                                              &keys1, &keys2)) {
        return false;
      }
    } else if (note.local_note_id.empty() ||
               !Db().GetUserTodoItemIdsOfNoteSplit(note.local_note_id, split, in_front, &keys1,
                                                   &keys2)) {
      return false;
    }
  }
  // Moves the strings out of |keys|, so each key list can be used once. A team key is completed
  // with the team id, a personal key stands alone.
  const auto ids_of = [&](std::vector<std::u16string>& keys, std::vector<ItemIdInfoType>* out) {
    out->clear();
    out->reserve(keys.size());
    for (std::u16string& key : keys) {
      if (team) {
        out->push_back(ItemIdInfoType{true, u"", team_id, std::move(key)});
      } else {
        out->push_back(ItemIdInfoType{false, std::move(key), u"", u""});
      }
    }
  };
  std::vector<TodoItemIdGroup> groups(2);
  ids_of(keys1, &groups[0].ids);
  groups[1].label = std::move(heading);
  ids_of(keys2, &groups[1].ids);
  *out = std::move(groups);
  return true;
}

// Sorts the ids by owner, reads the records of each owner in one go, then walks |ids| again to
// restore the caller's order. The order in which the database returns rows therefore does not
// matter.
bool ReadTodoItemsByIds(const std::vector<ItemIdInfoType>& ids, TodoItemList* out,
                        std::vector<size_t>* gone) {
  // Each item's record by its key: a personal item's local id, a team
  // item's team and remote id.
  const auto key_of = [](const ItemIdInfoType& id) {
    // Team "7" with remote id "12" gives "7/12". The rows read below must be stored under exactly
    // this form, or their items would be reported as gone.
    return id.is_team ? id.team_id + u"/" + id.remote_item_id : id.local_item_id;
  };
  std::vector<std::u16string> user_keys;
  // Grouped because the query takes one team id: five ids from two teams cost two reads.
  std::map<std::u16string, std::vector<std::u16string>> team_keys;
  for (const ItemIdInfoType& id : ids) {
    if (id.is_team) {
      team_keys[id.team_id].push_back(id.remote_item_id);
    } else {
      user_keys.push_back(id.local_item_id);
    }
  }
  std::unordered_map<std::u16string, TodoItemData::ItemCommonExData> found;
  if (!user_keys.empty()) {
    std::vector<UserTodoItemRecord> rows;
    // A failed read returns before |out| and |gone| are cleared, so the caller never gets half a
    // result.
    if (!Db().GetUserTodoItemsByIds(user_keys, &rows)) return false;
    for (const UserTodoItemRecord& row : rows) {
      FillTodoItemDataFromRecord(row, &found[row.local_item_id]);
    }
  }
  for (const auto& [team_id, keys] : team_keys) {
    std::vector<TeamTodoItemRecord> rows;
    if (!Db().GetTeamTodoItemsByIds(team_id, keys, &rows)) return false;
    for (const TeamTodoItemRecord& row : rows) {
      FillTodoItemDataFromRecord(row, &found[team_id + u"/" + row.remote_item_id]);
    }
  }
  out->clear();
  gone->clear();
  for (size_t i = 0; i < ids.size(); ++i) {
    auto it = found.find(key_of(ids[i]));
    if (it == found.end()) {
      // The place is an index into |ids|, not into |out|: for A, B, C with B deleted, |out| holds
      // A and C, and |gone| holds 1.
      gone->push_back(i);
    } else {
      out->push_back(std::move(it->second));
      // The item was moved out, so its entry must go too. An id listed twice thus gives its item
      // at the first place, and the second place goes to |gone|.
      found.erase(it);
    }
  }
  return true;
}

bool GetDoneTodoListGroups(const NoteIdInfoExType& list, std::u16string* range_text, int64_t from,
                           int64_t to, TodoItemGroups* out) {
  const VirtualNoteIdInfoType& v = list.virtual_note;
  if (!list.is_virtual || v.virtual_key != gAppConstants->virtual_key_done) return false;
  // The done queries fill a single list. |unused| stays empty and is there so that ReadTwo can do
  // the conversion and the filtering.
  TodoItemList items, unused;
  const bool read =
      v.is_team ? ReadTwo<TeamTodoItemRecord>(
                      [&](auto* a, auto*) {
                        return Db().GetDoneTeamTodoItemsInRange(v.team_id, from, to, a);
                      },
                      [](const auto& row) { return Shown(row); }, &items, &unused)
                : ReadTwo<UserTodoItemRecord>(
                      [&](auto* a, auto*) { return Db().GetDoneUserTodoItemsInRange(from, to, a); },
                      [](const auto& row) { return Shown(row); }, &items, &unused);
  if (!read) return false;
  TodoItemGroups groups;
  for (TodoItemData::ItemCommonExData& item : items) {
    // done_at counts microseconds and the formatter takes seconds: 1700000000000000 becomes
    // 1700000000.
    std::u16string label = FormatSecondsAsDateAndWeekday(item.done_at / 1000000, u".");
    // Only the last group is compared, so a day stays in one group because its rows are adjacent.
    // Items done on 3, 3 and 2 May make two groups, of two items and one.
    if (groups.empty() || groups.back().label != label) {
      groups.push_back({std::move(label), {}});
    }
    groups.back().items.push_back(std::move(item));
  }
  *range_text = FormatSecondsAsDateWithSeparator(from, u".") + u" ~ " +
                FormatSecondsAsDateWithSeparator(to, u".");
  *out = std::move(groups);
  return true;
}

}  // namespace zettrapad
