// Restoring an entry of the recycle bin: always a new personal note of the
// entry's kind, made from its snapshot, and the entry marked recovered in the
// same transaction, so that a failure between the two, or a second restore,
// can never make a second note.
#include <functional>
#include <string>
#include <vector>

#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/backup/backup_data.h"
#include "src/module/backup/item_rows.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/note_bundles.h"
#include "src/module/data/note_data/note_kind_traits.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/time_format.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::Db;

const std::u16string kMsgRecycleRecovered = u"该回收项已恢复";
const std::u16string kMsgCreateFailed = u"创建失败";
const std::u16string kTodoItemsTitle = u"恢复-待办数据块-";
const std::u16string kRemindItemsTitle = u"恢复-提醒数据块-";
const std::u16string kTimeAxisItemsTitle = u"恢复-时间轴数据块-";

// A snapshot is taken only when its text is an object and, for the list
// kinds, holds its "items" array: restoring less would leave an empty note
// and mark the entry recovered, losing what it kept.
template <class Snapshot>
bool ReadSnapshot(const std::u16string& text, bool with_items, Snapshot* snapshot) {
  JsonDocument document;
  const JsonValue* items = nullptr;
  if (!ParseJson(text, document) || (with_items && !GetJsonArray(document, u"items", &items))) {
    return false;
  }
  ReadJsonFields(document, *snapshot);
  return true;
}

// The fields every restored note takes anew: a new id, shown solo and
// visible, not private, pinned or docked, and in no folder.
template <class Bundle>
void ResetNote(int64_t now, Bundle* note) {
  const AppConstants& c = *gAppConstants;
  note->local_note_id = CreateUuidString();
  note->display = c.display_solo;
  note->visibility = c.setting_on;
  note->privacy = c.setting_off;
  note->top_at = 0;
  note->create_at = note->update_at = note->fold_at = now;
  note->edge_hide = c.edge_hide_none;
  note->fixed = c.setting_off;
  note->single_show = c.setting_off;
  note->local_sort = now;
  note->has_folder = false;
  note->folder = {};
  // A new personal time-axis note is always stored reversed.
  if constexpr (requires { note->reversed; }) note->reversed = c.setting_on;
  if constexpr (requires { note->vscroll_pos; }) note->vscroll_pos = 0;
}

// A group of items comes back in a note of the kind's default look.
template <class Bundle>
void DefaultLook(const std::u16string& theme, Bundle* note) {
  const AppConstants& c = *gAppConstants;
  note->theme = theme;
  note->custom_theme = c.setting_off;
  note->custom_bg_color = c.default_custom_bk_color;
  note->custom_style = c.default_custom_style;
  note->pos_left = c.note_form_default_x;
  note->pos_top = c.note_form_default_y;
  note->pos_width = c.note_form_default_width;
  note->pos_height = c.note_form_default_height;
}

std::u16string NowText() { return FormatSecondsAsDateTime(GetCurrentSeconds()); }

// Writes the note through its kind's manager and marks the entry, all of it or
// nothing; the note is then opened and the caller told.
template <class Kind, class Bundle>
void CreateNoteAndMark(const Bundle& bundle, const RecycleV1Record& entry,
                       const ResultCallback& callback) {
  NoteIdInfoType note;
  MakeUserNoteIdInfo(Kind::Key(), bundle.local_note_id, &note);
  DataDB& db = Db();
  std::u16string failure;
  {
    DataDB::WholeWriteScope scope(db);
    // The manager writes at once, and inside this scope without a
    // transaction of its own, so its own report (posted later) cannot undo
    // a half-written note: the operation-log row it writes after the note
    // and its items is what tells that all of it was written.
    const int64_t last_operation = db.LastOperationRow();
    Kind::UserManager().NoteNew({NoteResultCallback()}, bundle);
    bool waiting = false;
    if (db.LastOperationRow() == last_operation) {
      failure = kMsgCreateFailed;
    } else if (!db.MarkRecycleRecordRecovered(entry.recycle_id, GetCurrentSeconds(), &waiting)) {
      failure = waiting ? kMsgCreateFailed : kMsgRecycleRecovered;
    } else if (!scope.Commit()) {
      failure = kMsgCreateFailed;
    }
    if (!failure.empty()) scope.Rollback();
  }
  if (!failure.empty()) {
    PostResultToUi(callback, false, failure);
    return;
  }
  nbase::PostTaskToThread(kUiThreadNumber, [note, callback] {
    GetDataWindowHooks().OpenNoteById(note, true);
    if (callback) callback(true, kMsgSuccess);
  });
}

// ---- Whole notes ----

template <class Snapshot>
void RecoverNormalNote(const RecycleV1Record& entry, const ResultCallback& callback) {
  Snapshot snapshot;
  if (!ReadSnapshot(entry.object_details, false, &snapshot)) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  NormalNoteBundle note;
  static_cast<NoteLookData&>(note) = snapshot;
  static_cast<NoteWindowData&>(note) = snapshot;
  note.content = snapshot.content;
  note.local_at = snapshot.local_at;
  ResetNote(GetCurrentTimeMicros(), &note);
  note.title = u"恢复-" + snapshot.title + u"-" + NowText();
  CreateNoteAndMark<NormalNoteKind>(note, entry, callback);
}

template <class Kind, class Bundle, class Snapshot>
void RecoverListNote(const RecycleV1Record& entry, const ResultCallback& callback) {
  Snapshot snapshot;
  if (!ReadSnapshot(entry.object_details, true, &snapshot)) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  Bundle note;
  static_cast<NoteLookData&>(note) = snapshot;
  static_cast<NoteWindowData&>(note) = snapshot;
  ResetNote(GetCurrentTimeMicros(), &note);
  note.title = u"恢复-" + snapshot.title + u"-" + NowText();
  using Row = typename decltype(note.items)::value_type;
  note.items = backup_rows::NewRows<Row>(snapshot.items);
  CreateNoteAndMark<Kind>(note, entry, callback);
}

// ---- Groups of items ----

template <class Kind, class Bundle, class Snapshot>
void RecoverItems(const RecycleV1Record& entry, const std::u16string& title,
                  const std::u16string& theme, const ResultCallback& callback) {
  Snapshot group;
  if (!group.ReadWhole(entry.object_details)) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  Bundle note;
  DefaultLook(theme, &note);
  ResetNote(GetCurrentTimeMicros(), &note);
  note.title = title + NowText();
  using Row = typename decltype(note.items)::value_type;
  note.items = backup_rows::NewRows<Row>(group.items);
  CreateNoteAndMark<Kind>(note, entry, callback);
}

}  // namespace

void RecycleData::RecoverFromRecycleBin(const std::u16string& recycle_id,
                                        const ResultCallback& callback) {
  RecycleV1Record entry;
  if (!Db().GetRecycleRecord(recycle_id, &entry)) {
    PostResultToUi(callback, false, kMsgDataReadFailed);
    return;
  }
  const AppConstants& c = *gAppConstants;
  if (entry.state != c.recycle_state_wait_recover) {
    PostResultToUi(callback, false, kMsgRecycleRecovered);
    return;
  }
  const std::u16string& key = entry.operation;
  // A team's entry comes back the same way, as a personal note.
  if (key == c.recycle_user_normal_note) {
    RecoverNormalNote<UserNormalNoteSnapshot>(entry, callback);
  } else if (key == c.recycle_team_normal_note) {
    RecoverNormalNote<TeamNormalNoteSnapshot>(entry, callback);
  } else if (key == c.recycle_user_todo_note) {
    RecoverListNote<TodoNoteKind, TodoNoteBundle, UserTodoNoteSnapshot>(entry, callback);
  } else if (key == c.recycle_team_todo_note) {
    RecoverListNote<TodoNoteKind, TodoNoteBundle, TeamTodoNoteSnapshot>(entry, callback);
  } else if (key == c.recycle_user_remind_note) {
    RecoverListNote<RemindNoteKind, RemindNoteBundle, UserRemindNoteSnapshot>(entry, callback);
  } else if (key == c.recycle_team_remind_note) {
    RecoverListNote<RemindNoteKind, RemindNoteBundle, TeamRemindNoteSnapshot>(entry, callback);
  } else if (key == c.recycle_user_timeaxis_note) {
    RecoverListNote<TimeAxisNoteKind, TimeAxisNoteBundle, UserTimeAxisNoteSnapshot>(entry,
                                                                                    callback);
  } else if (key == c.recycle_team_timeaxis_note) {
    RecoverListNote<TimeAxisNoteKind, TimeAxisNoteBundle, TeamTimeAxisNoteSnapshot>(entry,
                                                                                    callback);
  } else if (key == c.recycle_user_todo_items) {
    RecoverItems<TodoNoteKind, TodoNoteBundle, UserTodoItemsSnapshot>(
        entry, kTodoItemsTitle, c.default_theme_todo_note, callback);
  } else if (key == c.recycle_team_todo_items) {
    RecoverItems<TodoNoteKind, TodoNoteBundle, TeamTodoItemsSnapshot>(
        entry, kTodoItemsTitle, c.default_theme_todo_note, callback);
  } else if (key == c.recycle_user_remind_items) {
    RecoverItems<RemindNoteKind, RemindNoteBundle, UserRemindItemsSnapshot>(
        entry, kRemindItemsTitle, c.default_theme_remind_note, callback);
  } else if (key == c.recycle_team_remind_items) {
    RecoverItems<RemindNoteKind, RemindNoteBundle, TeamRemindItemsSnapshot>(
        entry, kRemindItemsTitle, c.default_theme_remind_note, callback);
  } else if (key == c.recycle_user_timeaxis_items) {
    RecoverItems<TimeAxisNoteKind, TimeAxisNoteBundle, UserTimeAxisItemsSnapshot>(
        entry, kTimeAxisItemsTitle, c.default_theme_timeaxis_note, callback);
  } else if (key == c.recycle_team_timeaxis_items) {
    RecoverItems<TimeAxisNoteKind, TimeAxisNoteBundle, TeamTimeAxisItemsSnapshot>(
        entry, kTimeAxisItemsTitle, c.default_theme_timeaxis_note, callback);
  } else {
    PostResultToUi(callback, false, kMsgInternalError);
  }
}

}  // namespace zettrapad
