/*
 * Reads to-do items and their notes from the database and turns stored rows into the forms used by
 * the rest of the program. Personal and team items have separate rows and read forms; shared
 * templates do the common copying, and a conversion brings both into one common form. An item with
 * an empty note id belongs to the inbox, which appears as a virtual note. The functions keep no
 * state of their own. Most report failure by their result, but some list readers still replace
 * their output then, so the result has to be checked first.
 */
#include "src/module/data/todo_item_data/todo_item_data.h"

#include <utility>

#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

using runtime_shortcuts::Db;

const std::u16string& TodoKind() { return gAppConstants->note_type_todo; }

// Copies what personal and team rows share. Row and read form are different types with common
// bases, so each base is assigned by itself; a field added to the rows outside these bases has to
// be added here too.
template <class Row>
void CopyCommon(const Row& row, TodoItemData::TodoItemCommonData* out) {
  static_cast<TodoItemDoneData&>(*out) = row;
  static_cast<TodoItemCreaterData&>(*out) = row;
  static_cast<TodoItemNotifyData&>(*out) = row;
  static_cast<ItemOrderTimesData&>(*out) = row;
  out->content = row.content;
  out->original_content = row.original_content;
  out->original_content_save_at = row.original_content_save_at;
  out->priority = row.priority;
  // Decided at compile time, since a personal row need not have the team fields. A personal item
  // is named by its local id alone, a team item by team and remote id.
  if constexpr (std::is_same_v<Row, TeamTodoItemRecord>) {
    out->item = ItemIdInfoType{true, u"", row.team_id, row.remote_item_id};
  } else {
    out->item = ItemIdInfoType{false, row.local_item_id, u"", u""};
  }
}

void CopyAssignment(const auto& from, TodoItemData::TodoItemAssignmentData* out) {
  out->notify_user_ids = from.notify_user_ids;
  out->over_user_ids = from.over_user_ids;
  out->assignment_extra_data = from.assignment_extra_data;
}

// The two owners of to-do items: their rows, read records and readers.
struct UserSide {
  using Row = UserTodoItemRecord;
  using Read = UserTodoItemCommonExData;
  static void Fill(const Row& row, Read* out) { FillUserTodoItemData(row, out); }
};
struct TeamSide {
  using Row = TeamTodoItemRecord;
  using Read = TeamTodoItemCommonExData;
  static void Fill(const Row& row, Read* out) { FillTeamTodoItemData(row, out); }
};

// Replaces the list and keeps the order of the rows. Each new element is created in place and
// filled through its reference.
template <class Side>
void FillAll(const std::vector<typename Side::Row>& rows, std::vector<typename Side::Read>* out) {
  out->clear();
  out->reserve(rows.size());
  for (const auto& row : rows) Side::Fill(row, &out->emplace_back());
}

// Runs one query that returns two row lists and converts both. The lists are filled even if the
// query failed, with whatever rows it left, so the returned flag alone tells whether they are
// complete.
template <class Side, class Read>
bool ReadSplit(Read&& read, std::vector<typename Side::Read>* list1,
               std::vector<typename Side::Read>* list2) {
  std::vector<typename Side::Row> rows1;
  std::vector<typename Side::Row> rows2;
  const bool ok = read(&rows1, &rows2);
  FillAll<Side>(rows1, list1);
  FillAll<Side>(rows2, list2);
  return ok;
}

// Puts the second list behind the first: two open and one done item give three, open ones first.
// The output is replaced even when ok is false; ok is only passed through.
template <class List>
bool Concatenate(bool ok, List first, List second, List* out) {
  first.insert(first.end(), std::make_move_iterator(second.begin()),
               std::make_move_iterator(second.end()));
  *out = std::move(first);
  return ok;
}

bool InFront() { return IsSettingOn(GlobalConfig::GetInstance().create_todo_item_in_front_onoff); }

// Turns a row's note id into a note reference. An empty id gives the virtual inbox, of the team or
// of the user; another id gives a real note of the to-do kind.
void MakeNoteOf(bool is_team, const std::u16string& team_id, const std::u16string& note_id,
                NoteIdInfoExType* note) {
  if (note_id.empty()) {
    MakeTodoInboxNoteIdInfoEx(is_team ? team_id : u"", note);
    return;
  }
  *note = NoteIdInfoExType{};
  // The reset before this clears the virtual part, so a reused object cannot still look like an
  // inbox.
  if (is_team) {
    MakeTeamNoteIdInfo(TodoKind(), team_id, note_id, &note->note);
  } else {
    MakeUserNoteIdInfo(TodoKind(), note_id, &note->note);
  }
}

// Both the kind and the key have to match, so a virtual note of another kind or with another key
// is not taken for the to-do inbox.
bool IsTodoInbox(const NoteIdInfoExType& note) {
  return note.is_virtual && note.virtual_note.note_type == TodoKind() &&
         note.virtual_note.virtual_key == gAppConstants->virtual_key_todo_box;
}

const DataDB::FailureLog kSortReadFailed{u"待办数据块：读取排序出现错误，错误码为{0}"};

}  // namespace

void FillTodoItemDataFromUserRecord(const UserTodoItemRecord& row,
                                    TodoItemData::ItemCommonExData* out) {
  CopyCommon(row, out);
  // Personal items have no assignees; clearing the fields removes what a reused object may hold
  // from a team item.
  static_cast<TodoItemData::TodoItemAssignmentData&>(*out) = {};
}

void FillTodoItemDataFromTeamRecord(const TeamTodoItemRecord& row,
                                    TodoItemData::ItemCommonExData* out) {
  CopyCommon(row, out);
  CopyAssignment(row, out);
}

// The remote id is kept beside the item's identity, which holds only the local one; a move to a
// team needs both.
void FillUserTodoItemData(const UserTodoItemRecord& row, UserTodoItemCommonExData* out) {
  CopyCommon(row, out);
  out->user_id = row.user_id;
  out->local_note_id = row.local_note_id;
  out->remote_item_id = row.remote_item_id;
}

void FillTeamTodoItemData(const TeamTodoItemRecord& row, TeamTodoItemCommonExData* out) {
  CopyCommon(row, out);
  CopyAssignment(row, out);
  out->team_id = row.team_id;
  out->remote_note_id = row.remote_note_id;
}

void FillTodoItemDataFromReadForm(const TodoItemData::TodoItemCommonData& read,
                                  const std::u16string& notify_user_ids,
                                  const std::u16string& over_user_ids,
                                  const std::u16string& assignment_extra_data,
                                  TodoItemData::ItemCommonExData* out) {
  static_cast<TodoItemData::TodoItemCommonData&>(*out) = read;
  out->notify_user_ids = notify_user_ids;
  out->over_user_ids = over_user_ids;
  out->assignment_extra_data = assignment_extra_data;
}

// Brings the personal form into the common one. The three assignment texts are empty, so code that
// tests notify_user_ids treats the item as unassigned.
TodoItemData::ItemCommonExData TodoItemDataOf(const UserTodoItemCommonExData& read) {
  TodoItemData::ItemCommonExData data;
  FillTodoItemDataFromReadForm(read, u"", u"", u"", &data);
  return data;
}

TodoItemData::ItemCommonExData TodoItemDataOf(const TeamTodoItemCommonExData& read) {
  TodoItemData::ItemCommonExData data;
  FillTodoItemDataFromReadForm(read, read.notify_user_ids, read.over_user_ids,
                               read.assignment_extra_data, &data);
  return data;
}

// A failed read leaves the output untouched, because the row is read into a local object first.
bool GetUserTodoItemData(const std::u16string& local_item_id, UserTodoItemCommonExData* out) {
  UserTodoItemRecord row;
  if (!Db().GetUserTodoItem(local_item_id, &row, false)) return false;
  FillUserTodoItemData(row, out);
  return true;
}

bool GetTeamTodoItemData(const std::u16string& remote_item_id, TeamTodoItemCommonExData* out) {
  TeamTodoItemRecord row;
  if (!Db().GetTeamTodoItem(remote_item_id, &row, false)) return false;
  FillTeamTodoItemData(row, out);
  return true;
}

// Gives the item and its note from a single row read, so both describe the same state. The note
// may be null when only the item is wanted, as GetTodoItemData does.
bool GetTodoItemDataAndNote(const ItemIdInfoType& item, TodoItemData::ItemCommonExData* out,
                            NoteIdInfoExType* note) {
  if (item.is_team) {
    TeamTodoItemCommonExData read;
    if (!GetTeamTodoItemData(item.remote_item_id, &read)) return false;
    *out = TodoItemDataOf(read);
    if (note != nullptr) MakeNoteOf(true, read.team_id, read.remote_note_id, note);
    return true;
  }
  UserTodoItemCommonExData read;
  if (!GetUserTodoItemData(item.local_item_id, &read)) return false;
  *out = TodoItemDataOf(read);
  if (note != nullptr) MakeNoteOf(false, u"", read.local_note_id, note);
  return true;
}

bool GetTodoItemData(const ItemIdInfoType& item, TodoItemData::ItemCommonExData* out) {
  return GetTodoItemDataAndNote(item, out, nullptr);
}

// Finds only the note, without converting the row; an item outside any note gives the inbox.
bool GetTodoItemNoteIdEx(const ItemIdInfoType& item, NoteIdInfoExType* note) {
  if (item.is_team) {
    TeamTodoItemRecord row;
    if (!Db().GetTeamTodoItem(item.remote_item_id, &row, false)) return false;
    MakeNoteOf(true, row.team_id, row.remote_note_id, note);
    return true;
  }
  UserTodoItemRecord row;
  if (!Db().GetUserTodoItem(item.local_item_id, &row, false)) return false;
  MakeNoteOf(false, u"", row.local_note_id, note);
  return true;
}

// The order matters: the note has to be filled by the first call before its availability can be
// tested, and the item data is read only if both succeed.
bool IsTodoItemAvailable(const ItemIdInfoType& item) {
  NoteIdInfoExType note;
  TodoItemData::ItemCommonExData data;
  return GetTodoItemNoteIdEx(item, &note) && IsNoteIdInfoExAvailable(note) &&
         GetTodoItemData(item, &data);
}

// Accepts items of one owner only: all personal, or all from one team. The results gather in local
// variables, so a refusal leaves the caller's three outputs unchanged.
bool ReadTodoItemsOfSelection(const std::vector<ItemIdInfoType>& items, std::u16string* team_id,
                              TeamTodoItemList* team_items, UserTodoItemList* user_items) {
  std::u16string team;
  TeamTodoItemList teams;
  UserTodoItemList users;
  for (const ItemIdInfoType& id : items) {
    if (id.is_team) {
      // Mixing is judged by the items read so far. A personal item followed by a team item is
      // refused, but a personal id that could not be read does not count and the team item goes
      // through.
      if (!users.empty()) return false;
      TeamTodoItemCommonExData item;
      // An item that cannot be read, for example one deleted meanwhile, is skipped and does not
      // spoil the rest of the selection.
      if (!GetTeamTodoItemData(id.remote_item_id, &item)) continue;
      // The first readable team item sets the team, and each later one has to match it: T1, T1, T2
      // fails at the third.
      if (teams.empty()) {
        team = item.team_id;
      } else if (item.team_id != team) {
        return false;
      }
      teams.push_back(std::move(item));
    } else {
      if (!teams.empty()) return false;
      UserTodoItemCommonExData item;
      if (!GetUserTodoItemData(id.local_item_id, &item)) continue;
      users.push_back(std::move(item));
    }
  }
  *team_id = std::move(team);
  *team_items = std::move(teams);
  *user_items = std::move(users);
  return true;
}

// Reads a note's items in two lists through ReadSplit. The setting that puts new items in front is
// passed to the query, so the order follows the user's current choice.
bool ReadUserTodoItemsOfNote(const std::u16string& local_note_id, bool split,
                             UserTodoItemList* list1, UserTodoItemList* list2) {
  const bool in_front = InFront();
  return ReadSplit<UserSide>(
      [&](auto* rows1, auto* rows2) {
        return Db().GetUserTodoItemsOfNoteSplit(local_note_id, split, in_front, rows1, rows2,
                                                false);
      },
      list1, list2);
}

bool ReadTeamTodoItemsOfNote(const std::u16string& team_id, const std::u16string& remote_note_id,
                             bool split, TeamTodoItemList* list1, TeamTodoItemList* list2) {
  const bool in_front = InFront();
  return ReadSplit<TeamSide>(
      [&](auto* rows1, auto* rows2) {
        return Db().GetTeamTodoItemsOfNoteSplit(team_id, remote_note_id, split, in_front, rows1,
                                                rows2);
      },
      list1, list2);
}

// Asks for open and done items apart and joins them, open ones first. Done items are included,
// which IsTodoNoteEmpty relies on.
bool ReadAllUserTodoItemsOfNote(const std::u16string& local_note_id, UserTodoItemList* out) {
  UserTodoItemList open, done;
  const bool ok = ReadUserTodoItemsOfNote(local_note_id, true, &open, &done);
  return Concatenate(ok, std::move(open), std::move(done), out);
}

bool ReadAllTeamTodoItemsOfNote(const std::u16string& team_id, const std::u16string& remote_note_id,
                                TeamTodoItemList* out) {
  TeamTodoItemList open, done;
  const bool ok = ReadTeamTodoItemsOfNote(team_id, remote_note_id, true, &open, &done);
  return Concatenate(ok, std::move(open), std::move(done), out);
}

// Uses the grouped query, which takes neither the split flag nor the setting for new items in
// front, so the order does not depend on that setting.
bool ReadUserTodoItemsOfNoteInOrder(const std::u16string& local_note_id, UserTodoItemList* out) {
  UserTodoItemList open, done;
  const bool ok = ReadSplit<UserSide>(
      [&](auto* rows1, auto* rows2) {
        return Db().GetUserTodoItemsOfNoteGrouped(local_note_id, rows1, rows2);
      },
      &open, &done);
  return Concatenate(ok, std::move(open), std::move(done), out);
}

bool ReadTeamTodoItemsOfNoteInOrder(const std::u16string& team_id,
                                    const std::u16string& remote_note_id, TeamTodoItemList* out) {
  TeamTodoItemList open, done;
  const bool ok = ReadSplit<TeamSide>(
      [&](auto* rows1, auto* rows2) {
        return Db().GetTeamTodoItemsOfNoteGrouped(team_id, remote_note_id, rows1, rows2);
      },
      &open, &done);
  return Concatenate(ok, std::move(open), std::move(done), out);
}

// Gives a note's items in the common form, whichever owner it has. An empty note id is refused and
// leaves both lists as they were, so the inbox cannot be read this way; after a failed query,
// though, the lists have been replaced.
bool GetTodoItemsOfNote(const NoteIdInfoType& note, bool split, TodoItemList* unfinished,
                        TodoItemList* finished) {
  const auto convert = [&](const auto& list1, const auto& list2) {
    unfinished->clear();
    finished->clear();
    for (const auto& read : list1) unfinished->push_back(TodoItemDataOf(read));
    for (const auto& read : list2) finished->push_back(TodoItemDataOf(read));
  };
  if (note.is_team) {
    if (note.remote_note_id.empty()) return false;
    TeamTodoItemList list1, list2;
    const bool ok =
        ReadTeamTodoItemsOfNote(note.team_id, note.remote_note_id, split, &list1, &list2);
    convert(list1, list2);
    return ok;
  }
  if (note.local_note_id.empty()) return false;
  UserTodoItemList list1, list2;
  const bool ok = ReadUserTodoItemsOfNote(note.local_note_id, split, &list1, &list2);
  convert(list1, list2);
  return ok;
}

// The output is cleared only after the query succeeded, so on failure the caller keeps its old
// list. The ids are moved out of the local list, which is not used again.
bool GetDoneUserTodoItemIdsOfNote(const std::u16string& local_note_id,
                                  std::vector<ItemIdInfoType>* out) {
  std::vector<std::u16string> ids;
  if (!Db().GetDoneUserTodoItemIdsOfNote(local_note_id, &ids)) return false;
  out->clear();
  for (std::u16string& id : ids) out->push_back(ItemIdInfoType{false, std::move(id), u"", u""});
  return true;
}

bool GetDoneTeamTodoItemIdsOfNote(const std::u16string& team_id,
                                  const std::u16string& remote_note_id,
                                  std::vector<ItemIdInfoType>* out) {
  std::vector<std::u16string> ids;
  if (!Db().GetDoneTeamTodoItemIdsOfNote(team_id, remote_note_id, &ids)) return false;
  out->clear();
  for (std::u16string& id : ids) out->push_back(ItemIdInfoType{true, u"", team_id, std::move(id)});
  return true;
}

// For the to-do inbox the empty note id selects the items outside any note. Other virtual notes
// and notes of another kind are refused before any query.
bool GetDoneTodoItemIdsOfNoteEx(const NoteIdInfoExType& note, std::vector<ItemIdInfoType>* out) {
  if (note.is_virtual) {
    if (!IsTodoInbox(note)) return false;
    return note.virtual_note.is_team
               ? GetDoneTeamTodoItemIdsOfNote(note.virtual_note.team_id, u"", out)
               : GetDoneUserTodoItemIdsOfNote(u"", out);
  }
  if (note.note.note_type != TodoKind()) return false;
  return note.note.is_team
             ? GetDoneTeamTodoItemIdsOfNote(note.note.team_id, note.note.remote_note_id, out)
             : GetDoneUserTodoItemIdsOfNote(note.note.local_note_id, out);
}

// The result is true in every case. A failed query is left to NextItemSort, which receives the log
// text for it, so a false from GetTodoNoteNextSort can only mean a virtual note that is not the
// to-do inbox.
bool GetUserTodoNoteNextSort(const std::u16string& local_note_id, int64_t* sort) {
  *sort =
      Db().NextItemSort(NoteKindId::kTodo, NoteOwner::kUser, u"", local_note_id, kSortReadFailed);
  return true;
}

bool GetTeamTodoNoteNextSort(const std::u16string& team_id, const std::u16string& remote_note_id,
                             int64_t* sort) {
  *sort = Db().NextItemSort(NoteKindId::kTodo, NoteOwner::kTeam, team_id, remote_note_id,
                            kSortReadFailed);
  return true;
}

bool GetTodoInboxNextSort(const std::u16string& team_id, int64_t* sort) {
  return team_id.empty() ? GetUserTodoNoteNextSort(u"", sort)
                         : GetTeamTodoNoteNextSort(team_id, u"", sort);
}

// Leads each kind of note to the query of its owner. The kind of a real note is not tested here,
// so the caller has to pass a to-do note.
bool GetTodoNoteNextSort(const NoteIdInfoExType& note, int64_t* sort) {
  if (note.is_virtual) {
    if (!IsTodoInbox(note)) return false;
    return GetTodoInboxNextSort(note.virtual_note.is_team ? note.virtual_note.team_id : u"", sort);
  }
  return note.note.is_team
             ? GetTeamTodoNoteNextSort(note.note.team_id, note.note.remote_note_id, sort)
             : GetUserTodoNoteNextSort(note.note.local_note_id, sort);
}

// Collects the items the reminder has to watch, personal ones first. They gather in a local list,
// so if either query fails the caller keeps its previous list instead of half a new one.
bool CollectTodoItemsForReminder(TodoItemList* out) {
  TodoItemList items;
  std::vector<UserTodoItemRecord> user_rows;
  if (!Db().GetUserTodoItemsByDesktopPopup(&user_rows)) return false;
  items.reserve(user_rows.size());
  for (const UserTodoItemRecord& row : user_rows) {
    FillTodoItemDataFromUserRecord(row, &items.emplace_back());
  }
  // A guest gets personal items only; the team query is not run at all.
  if (!Runtime::GetInstance().IsGuest()) {
    std::vector<TeamTodoItemRecord> team_rows;
    if (!Db().GetTeamTodoItemsByDesktopPopup(&team_rows)) return false;
    for (const TeamTodoItemRecord& row : team_rows) {
      FillTodoItemDataFromTeamRecord(row, &items.emplace_back());
    }
  }
  *out = std::move(items);
  return true;
}

// An item outside any note has no lock and counts as unlocked. If the note cannot be read the
// answer is false, so its item is treated as locked; the unlock state matters only for notes
// marked private.
bool IsUserTodoItemNoteUnlocked(const UserTodoItemRecord& row) {
  if (row.local_note_id.empty()) return true;
  UserTodoNoteRecord note;
  if (!Db().GetUserTodoNote(row.local_note_id, &note, false)) return false;
  if (!IsSettingOn(note.privacy)) return true;
  NoteIdInfoType id;
  MakeUserNoteIdInfo(TodoKind(), row.local_note_id, &id);
  return IsPrivateNoteUnlocked(id);
}

// Text that is not a date gives 0, which is also the value for the start of 1970, so callers
// cannot tell the two apart.
int64_t DateTextToSeconds(const std::u16string& text) {
  int64_t seconds = 0;
  return ParseDateTextToSeconds(text, &seconds) ? seconds : 0;
}

bool ParseTodoDateText(const std::u16string& text, DateIdInfo* out) {
  return ParseDateText(text, out);
}

DateIdInfo GetTodoItemConstantDate(const TodoItemData::TodoItemCommonData& item) {
  DateIdInfo date = kNoDateChosen;
  // On failure the constant is returned afresh, not the local date, in which the parser may have
  // left a partial result.
  if (!ParseTodoDateText(item.constant_at, &date)) return kNoDateChosen;
  return date;
}

// True for the seven known patterns, among them the one for a single date, so an item dated just
// once counts too. Any other text gives false. The loop goes over pointers to avoid copying the
// strings.
bool HasTodoItemRepeat(const TodoItemData::TodoItemCommonData& item) {
  const AppConstants& c = *gAppConstants;
  for (const std::u16string* key :
       {&c.constant_pattern_once, &c.constant_pattern_date, &c.constant_pattern_every_day,
        &c.constant_pattern_every_week, &c.constant_pattern_every_month,
        &c.constant_pattern_every_lunar_year, &c.constant_pattern_every_solar_year}) {
    if (item.constant_pattern == *key) return true;
  }
  return false;
}

// An item with one of the known patterns shows its own date, or kNoDateChosen if constant_at
// cannot be parsed. Without such a pattern constant_at is ignored and today is shown.
DateIdInfo GetTodoItemShownDate(const TodoItemData::TodoItemCommonData& item) {
  return HasTodoItemRepeat(item) ? GetTodoItemConstantDate(item) : GetTodayDate();
}

}  // namespace zettrapad
