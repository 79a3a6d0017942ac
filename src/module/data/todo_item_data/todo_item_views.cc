/*
 * Gathers to-do items from the database for the calendar and the quadrants: personal items, one
 * team's, or both kinds together. Rows become items, pass the setting, member and note tests, and
 * are then placed by their occurrence dates (calendar) or by a single view time inside a window
 * (quadrant). Team rows are read only when someone is signed in; personal rows are read either
 * way. Results are collected in locals, so a failed read returns false with the caller's outputs
 * unchanged. An invalid calendar range returns true and also leaves them unchanged.
 */
#include "src/module/data/todo_item_data/todo_item_views.h"

#include <algorithm>
#include <utility>

#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/shown_notes.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_occurrences.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/module/data/todo_note_data/todo_note_data.h"
#include "src/module/db/data_db.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/local_seconds_memo.h"

namespace zettrapad {
namespace {

using TodoItem = TodoItemData::ItemCommonExData;

using runtime_shortcuts::Db;
using runtime_shortcuts::IsLoggedOut;
using runtime_shortcuts::Me;

// The calendar and the quadrant have separate settings for finished items, so hiding them in one
// does not hide them in the other.
bool ShowsFinishedInCalendar() {
  return IsSettingOn(Runtime::GetInstance().app_config().calendar_done_item_visibility_enable);
}
bool ShowsFinishedInQuadrant() {
  return IsSettingOn(Runtime::GetInstance().app_config().quadrant_done_item_visibility_enable);
}

// An item's note as the gathering's note cache sees it; the inbox (no note)
// is always shown.
class NoteVisibility {
 public:
  // The privacy choice is fixed for the object's life, so each pass over rows makes its own.
  explicit NoteVisibility(bool include_privacy) : notes_(&GetTodoNoteViewData, include_privacy) {}

  // The overloads share one name so that the row templates below can call Shows for either row
  // type. A personal note is identified by its local id.
  bool Shows(const UserTodoItemRecord& row) {
    if (row.local_note_id.empty()) return true;
    NoteIdInfoType note;
    MakeUserNoteIdInfo(gAppConstants->note_type_todo, row.local_note_id, &note);
    return notes_.Shows(note);
  }
  // A team note is identified by the team id together with the remote note id.
  bool Shows(const TeamTodoItemRecord& row) {
    if (row.remote_note_id.empty()) return true;
    NoteIdInfoType note;
    MakeTeamNoteIdInfo(gAppConstants->note_type_todo, row.team_id, row.remote_note_id, &note);
    return notes_.Shows(note);
  }

 private:
  ShownNotes notes_;
};

// Without other users' items: a finished team item the viewer (or nobody)
// finished, an open one assigned to nobody or to the viewer.
bool IsViewersItem(const TodoItem& item, const std::u16string& me) {
  // Once an item is finished its assignment no longer counts, only its doer: an item assigned to B
  // but finished by A is A's and not B's.
  if (IsTodoItemFinished(item)) return item.doer_id.empty() || item.doer_id == me;
  return item.notify_user_ids.empty() || IsUserInIdList(item.notify_user_ids, me);
}

// The member choice of a team view.
bool PassesMemberTest(const TodoItem& item, bool all_members, bool unassigned,
                      const std::u16string& member) {
  // all_members overrides the other two choices, and |member| is read only when neither flag is
  // set.
  if (all_members) return true;
  const bool finished = IsTodoItemFinished(item);
  // Finished items never appear under "unassigned", even when they had no assignee.
  if (unassigned) return !finished && item.notify_user_ids.empty();
  // A finished item without a recorded doer passes for whichever member is chosen.
  if (finished) return item.doer_id.empty() || item.doer_id == member;
  // An open item leaves a member's view once their own part is over: with A and B assigned and A
  // over, it passes for B only.
  return !item.notify_user_ids.empty() && IsUserInIdList(item.notify_user_ids, member) &&
         !IsUserInIdList(item.over_user_ids, member);
}

// The entries of one calendar gathering.
class CalendarGathering {
 public:
  // The setting is read once here, so one gathering treats all its rows alike.
  explicit CalendarGathering(const DateIdRange& range)
      : range_(range), show_finished_(ShowsFinishedInCalendar()) {}

  // Finished items the calendar does not show need no further test.
  bool Wanted(const TodoItem& item) const { return show_finished_ || !IsTodoItemFinished(item); }

  void Add(const TodoItem& item, const TodoOccurrenceMember& member) {
    const bool finished = IsTodoItemFinished(item);
    // Callers use Wanted to skip rows early; Add repeats the test so that the rule holds without
    // it.
    if (finished && !show_finished_) return;
    std::vector<DateIdInfo> dates;
    // An item whose dates cannot be listed, or that has none in the range, is left out without
    // failing the gathering. The entry is created only after this test, so none is left without
    // dates.
    if (!ListTodoItemOccurrenceDates(&dates, item, range_, member) || dates.empty()) return;
    CalendarItemDays& added = (finished ? finished_ : open_).emplace_back();
    // The entry's time is the completion for a finished item and the creation for an open one, in
    // seconds.
    added.entry =
        CalendarDateItem{ItemIdInfoExType{gAppConstants->note_type_todo, item.item},
                         (finished ? item.done_at : item.create_at) / 1000000, item.priority};
    added.dates = std::move(dates);
  }

  // This empties the gathering, so it has to be the last call. It returns true so that gatherers
  // can end with it.
  bool Finish(CalendarItemList* open, CalendarItemList* finished) {
    *open = std::move(open_);
    *finished = std::move(finished_);
    return true;
  }

 private:
  DateIdRange range_;
  bool show_finished_;
  CalendarItemList open_;
  CalendarItemList finished_;
};

// The map form of a calendar gatherer.
template <class Query>
bool GatherAsMaps(bool (*gather)(const Query&, CalendarItemList*, CalendarItemList*),
                  const Query& query, DateItemMap* open, DateItemMap* finished) {
  // The gatherer tests the range too, but it would return true with empty lists, and the caller's
  // maps would then be replaced by empty ones. Testing here keeps them.
  if (!IsValidDateRange(query.start_date, query.end_date)) return true;
  CalendarItemList open_items, finished_items;
  if (!gather(query, &open_items, &finished_items)) return false;
  DateItemMap open_map, finished_map;
  AddToDateItemMap(&open_map, open_items);
  AddToDateItemMap(&finished_map, finished_items);
  *open = std::move(open_map);
  *finished = std::move(finished_map);
  return true;
}

// Used where occurrences are not narrowed to one member: personal items, all teams together, and a
// team's "all" and "unassigned" views.
const TodoOccurrenceMember kEveryMember{true, {}};

bool KeepAll(const TodoItem&) { return true; }

// The live items of every team of the account, team by team.
bool ReadTeamTodoItemsOfAllTeams(std::vector<TeamTodoItemRecord>* rows) {
  std::vector<std::u16string> team_ids;
  if (!GetAllTeamIds(&team_ids)) return false;
  for (const std::u16string& team_id : team_ids) {
    // The same vector is passed for each team, so this depends on the call adding to |rows| rather
    // than replacing them. One failing team fails the whole read.
    if (!Db().GetTeamTodoItemsOfTeam(team_id, rows)) return false;
  }
  return true;
}

// The rows that |keep| and their notes let through, at their dates.
template <class Row, class Keep>
void AddCalendarRows(const std::vector<Row>& rows, bool include_privacy, Keep keep,
                     const TodoOccurrenceMember& member, CalendarGathering* gathering) {
  NoteVisibility notes(include_privacy);
  TodoItem item;
  for (const Row& row : rows) {
    FillTodoItemDataFromRecord(row, &item);
    // The note test comes last because it may need a lookup, while the first two only read the
    // filled item. Rows that fail any of them never reach the listing of dates.
    if (!gathering->Wanted(item) || !keep(item) || !notes.Shows(row)) continue;
    gathering->Add(item, member);
  }
}

bool AddUserCalendarItems(bool include_privacy, CalendarGathering* gathering) {
  std::vector<UserTodoItemRecord> rows;
  if (!Db().GetUserTodoItems(&rows)) return false;
  AddCalendarRows(rows, include_privacy, KeepAll, kEveryMember, gathering);
  return true;
}

// The quadrant's window: the view time of an item must lie in [start, end].
struct QuadrantWindow {
  // Held by reference, so a window must not outlive the filter it was made from.
  const ItemSettingMemberFilter& filter;
  int64_t start = 0;
  int64_t end = 0;
  bool include_privacy = false;
};

template <class Row, class Keep>
void AddQuadrantRows(const QuadrantWindow& window, const std::vector<Row>& rows, Keep keep,
                     std::vector<TodoItem>* items) {
  const bool show_finished = ShowsFinishedInQuadrant();
  NoteVisibility notes(window.include_privacy);
  // One memo serves the whole pass, so local times found for one row can be reused for later rows.
  LocalSecondsMemo times;
  TodoItem item;
  // Room for every row is an upper bound, since the tests below only drop rows.
  items->reserve(items->size() + rows.size());
  for (const Row& row : rows) {
    FillTodoItemDataFromRecord(row, &item);
    if (!show_finished && IsTodoItemFinished(item)) continue;
    if (!keep(item)) continue;
    const int64_t t = GetTodoItemViewTime(window.filter, item, &times);
    // Both ends of the window are included. For a finished item t is the completion time, so it is
    // placed by when it was done and not by when it was due.
    if (t < window.start || t > window.end || !notes.Shows(row)) continue;
    items->push_back(std::move(item));  // the next row fills every field again
  }
}

bool AddUserQuadrantItems(const QuadrantWindow& window, const std::u16string& priority,
                          std::vector<TodoItem>* items) {
  std::vector<UserTodoItemRecord> rows;
  if (!Db().GetUserTodoItemsByPriority(priority, &rows)) return false;
  AddQuadrantRows(window, rows, KeepAll, items);
  return true;
}

}  // namespace

bool IsOverAssignedTodoItem(const TodoItemData::ItemCommonExData& item) {
  // IsTodoItemAssignmentOver makes these tests as well; here they only end the check sooner and do
  // not change the result.
  return item.item.is_team && !IsTodoItemFinished(item) && !item.notify_user_ids.empty() &&
         IsTodoItemAssignmentOver(item);
}

void DropOverAssignedTeamItems(std::vector<TeamTodoItemRecord>* rows) {
  // With the setting on, every row stays. Otherwise only open assigned items can be removed;
  // finished ones are kept for the later tests.
  if (IsSettingOn(GlobalConfig::GetInstance().show_over_assign_todo_item_onoff)) return;
  TodoItem item;
  // One scratch item is refilled for each row, which saves building a new one every time.
  std::erase_if(*rows, [&item](const TeamTodoItemRecord& row) {
    FillTodoItemDataFromTeamRecord(row, &item);
    return IsOverAssignedTodoItem(item);
  });
}

bool GatherAllCalendarTodoItems(const CalendarItemFilter& query, DateItemMap* open,
                                DateItemMap* finished) {
  return GatherAsMaps(&GatherAllCalendarTodoItemDays, query, open, finished);
}

bool GatherUserCalendarTodoItems(const UserCalendarItemFilter& query, DateItemMap* open,
                                 DateItemMap* finished) {
  return GatherAsMaps(&GatherUserCalendarTodoItemDays, query, open, finished);
}

bool GatherTeamCalendarTodoItems(const TeamCalendarItemFilter& query, DateItemMap* open,
                                 DateItemMap* finished) {
  return GatherAsMaps(&GatherTeamCalendarTodoItemDays, query, open, finished);
}

bool GatherAllCalendarTodoItemDays(const CalendarItemFilter& query, CalendarItemList* open,
                                   CalendarItemList* finished) {
  const DateIdRange range{query.start_date, query.end_date};
  if (!IsValidDateRange(range)) return true;
  CalendarGathering gathering(range);
  // When signed out, the team part is skipped and the result holds personal items only.
  if (!IsLoggedOut()) {
    std::vector<TeamTodoItemRecord> rows;
    if (!ReadTeamTodoItemsOfAllTeams(&rows)) return false;
    DropOverAssignedTeamItems(&rows);
    const std::u16string me = Me();
    AddCalendarRows(
        rows, query.include_privacy_item,
        [&](const TodoItem& item) {
          return query.include_other_user_item || IsViewersItem(item, me);
        },
        kEveryMember, &gathering);
  }
  // Personal items join the same gathering after the team items, so they follow them in both
  // lists.
  if (!AddUserCalendarItems(query.include_privacy_item, &gathering)) return false;
  return gathering.Finish(open, finished);
}

bool GatherUserCalendarTodoItemDays(const UserCalendarItemFilter& query, CalendarItemList* open,
                                    CalendarItemList* finished) {
  const DateIdRange range{query.start_date, query.end_date};
  if (!IsValidDateRange(range)) return true;
  CalendarGathering gathering(range);
  if (!AddUserCalendarItems(query.include_privacy_item, &gathering)) return false;
  return gathering.Finish(open, finished);
}

bool GatherTeamCalendarTodoItemDays(const TeamCalendarItemFilter& query, CalendarItemList* open,
                                    CalendarItemList* finished) {
  const DateIdRange range{query.start_date, query.end_date};
  if (!IsValidDateRange(range)) return true;
  CalendarGathering gathering(range);
  if (!IsLoggedOut()) {
    std::vector<TeamTodoItemRecord> rows;
    if (!Db().GetTeamTodoItemsOfTeam(query.team_id, &rows)) return false;
    DropOverAssignedTeamItems(&rows);
    // For one chosen member the dates listed are that member's own; the "all" and "unassigned"
    // views list them for every member.
    const TodoOccurrenceMember member = query.all_members || query.unassigned_only
                                            ? kEveryMember
                                            : TodoOccurrenceMember{false, query.member_user_id};
    // Private notes are not included in a team view, so the flag is fixed to false and not taken
    // from the query.
    AddCalendarRows(
        rows, false,
        [&](const TodoItem& item) {
          return PassesMemberTest(item, query.all_members, query.unassigned_only,
                                  query.member_user_id);
        },
        member, &gathering);
  }
  // When signed out this still runs and replaces both outputs with empty lists.
  return gathering.Finish(open, finished);
}

bool GatherAllQuadrantTodoItems(const ItemSettingMemberFilter& filter,
                                const QuadrantItemFilter& query, const std::u16string& priority,
                                std::vector<TodoItem>* out) {
  const QuadrantWindow window{filter, query.start_at, query.end_at, query.include_privacy_item};
  std::vector<TodoItem> items;
  if (!IsLoggedOut()) {
    std::vector<TeamTodoItemRecord> rows;
    // This read is by priority alone, so one call replaces the team-by-team loop of the calendar.
    if (!Db().GetTeamTodoItemsByPriority(priority, &rows)) return false;
    const std::u16string me = Me();
    AddQuadrantRows(
        window, rows,
        [&](const TodoItem& item) {
          return query.include_other_user_item || IsViewersItem(item, me);
        },
        &items);
  }
  // If this read fails, the team items already gathered are discarded and *out keeps its old
  // content.
  if (!AddUserQuadrantItems(window, priority, &items)) return false;
  *out = std::move(items);
  return true;
}

bool GatherUserQuadrantTodoItems(const ItemSettingMemberFilter& filter,
                                 const UserQuadrantItemFilter& query,
                                 const std::u16string& priority, std::vector<TodoItem>* out) {
  std::vector<TodoItem> items;
  // The temporary window lives until the call ends and |filter| belongs to the caller, so the
  // reference inside it stays valid.
  if (!AddUserQuadrantItems({filter, query.start_at, query.end_at, query.include_privacy_item},
                            priority, &items)) {
    return false;
  }
  *out = std::move(items);
  return true;
}

bool GatherTeamQuadrantTodoItems(const ItemSettingMemberFilter& filter,
                                 const TeamQuadrantItemFilter& query,
                                 const std::u16string& priority, std::vector<TodoItem>* out) {
  std::vector<TodoItem> items;
  if (!IsLoggedOut()) {
    std::vector<TeamTodoItemRecord> rows;
    if (!Db().GetTeamTodoItemsOfTeamByPriority(query.team_id, priority, &rows)) return false;
    AddQuadrantRows(
        {filter, query.start_at, query.end_at, false}, rows,
        [&](const TodoItem& item) {
          // The same member test as in the team calendar, so both views agree on whose item it is.
          return PassesMemberTest(item, query.all_members, query.unassigned_only,
                                  query.member_user_id);
        },
        &items);
  }
  *out = std::move(items);
  return true;
}

}  // namespace zettrapad
