#include "src/module/data/note_data/note_operations.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_kinds.h"
#include "src/module/data/team_data/team_data.h"
#include "src/module/data/user_data/personal_settings.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// The completion step: |follow_up| on success, then the outcome to the
// window's callback in a task of its own.
ResultCallback Complete(const ResultCallback& callback, std::function<void()> follow_up) {
  return [callback, follow_up = std::move(follow_up)](bool ok, const std::u16string& message) {
    if (ok && follow_up) follow_up();
    PostResultToUi(callback, ok, message);
  };
}

NoteResultCallback CompleteNote(const NoteResultCallback& callback,
                                std::function<void(const NoteIdInfoType&)> follow_up) {
  return [callback, follow_up = std::move(follow_up)](bool ok, const std::u16string& message,
                                                      const NoteIdInfoType& note) {
    if (ok && follow_up) follow_up(note);
    PostNoteResultToUi(ok, message, note, callback);
  };
}

// The kind's row; an unknown kind is reported to |report| and gives nullptr.
const NoteKindEntry* KindOrReport(const std::u16string& kind_key,
                                  const std::function<void()>& report) {
  const NoteKindEntry* kind = FindNoteKind(kind_key);
  if (!kind) report();
  return kind;
}

const NoteKindEntry* KindOf(const NoteIdInfoType& note, const ResultCallback& callback) {
  return KindOrReport(note.note_type, [&] { PostResultToUi(callback, false, kMsgInternalError); });
}

const NoteKindEntry* KindOf(const NoteIdInfoType& note, const NoteResultCallback& callback,
                            const NoteIdInfoType& reported) {
  return KindOrReport(note.note_type,
                      [&] { PostNoteResultToUi(false, kMsgInternalError, reported, callback); });
}

void OpenAndNotify(const NoteIdInfoType& note, bool reveal) {
  NotifyNoteChanged(note);
  GetDataWindowHooks().OpenNoteById(note, reveal);
}

}  // namespace

void CreateNoteInCollection(const CollectionIdInfoType& collection, const std::u16string& kind_key,
                            bool single_show, bool shake, const NoteResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteResultCallback done = CompleteNote(callback, [shake](const NoteIdInfoType& note) {
    NoteViewRecord view;
    if (!GetNoteViewData(note, &view)) return;
    if (IsSettingOn(view.privacy)) UnlockPrivateNote(note);
    if (!IsSettingOn(view.visibility)) return;
    OpenAndNotify(note, false);
    if (shake) GetDataWindowHooks().RequestNoteWindowShake(note);
  });
  NoteIdInfoType unknown;
  unknown.is_team = collection.is_team;
  if (collection.is_team) unknown.team_id = collection.team_id;
  unknown.note_type = kind_key;
  const NoteKindEntry* kind = FindNoteKind(kind_key);
  if (!kind) {
    PostNoteResultToUi(false, kMsgInternalError, unknown, callback);
    return;
  }
  kind->create(collection, single_show, done);
}

void CreateDefaultNote(const std::u16string& kind_key, NotePosition position,
                       const NoteResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteResultCallbackList list{CompleteNote(callback, nullptr)};
  const AppConstants& c = *gAppConstants;
  if (kind_key == c.note_type_normal) {
    UserNormalNoteManager().CreateDefaultNote(list, position);
  } else if (kind_key == c.note_type_todo) {
    UserTodoNoteManager().CreateDefaultNote(list, position);
  } else if (kind_key == c.note_type_remind) {
    UserRemindNoteManager().CreateDefaultNote(list, position);
  } else if (kind_key == c.note_type_timeaxis) {
    UserTimeAxisNoteManager().CreateDefaultNote(list, position);
  } else {
    NoteIdInfoType unknown;
    unknown.note_type = kind_key;
    PostNoteResultToUi(false, kMsgInternalError, unknown, callback);
  }
}

void ModifyNoteTheme(const NoteIdInfoType& note, const NoteAppearanceInfo& look,
                     const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done = Complete(callback, [note] {
    NoteIdInfoExType ex;
    ex.note = note;
    NotifyNoteExChanged(ex);
  });
  if (const NoteKindEntry* kind = KindOf(note, callback)) kind->modify_theme(note, look, done);
}

void ModifyVirtualNoteTheme(const VirtualNoteIdInfoType& list, const NoteAppearanceInfo& look,
                            const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done = Complete(callback, [list] {
    NoteIdInfoExType ex;
    ex.is_virtual = true;
    ex.virtual_note = list;
    NotifyNoteExChanged(ex);
  });
  if (list.is_team) {
    TeamData::ModifyTeamTodoSetting(list.team_id, list.note_type, list.virtual_key, look, done);
  } else {
    UserData::ModifyVirtualNoteSetting(list.note_type, list.virtual_key, look, done);
  }
}

void ModifyNotePrivacy(const NoteIdInfoType& note, bool is_private,
                       const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done = Complete(callback, [note, is_private] {
    if (is_private) ForgetUnlockedNote(note);
    OpenAndNotify(note, true);
  });
  if (const NoteKindEntry* kind = KindOf(note, callback)) {
    kind->modify_privacy(note, is_private, done);
  }
}

void MoveTeamNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteResultCallback done = CompleteNote(callback, [note](const NoteIdInfoType& made) {
    ForgetUnlockedNote(made);
    NotifyNoteChanged(note);
    OpenAndNotify(made, true);
  });
  if (const NoteKindEntry* kind = KindOf(note, callback, NoteIdInfoType{})) {
    kind->move_team_note_to_private(note, done);
  }
}

void ModifyNoteTitle(const NoteIdInfoType& note, const std::u16string& title,
                     const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done = Complete(callback, [note] { NotifyNoteChanged(note); });
  if (const NoteKindEntry* kind = KindOf(note, callback)) kind->modify_title(note, title, done);
}

void ModifyNoteVisibility(const NoteIdInfoType& note, bool visible,
                          const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done = Complete(callback, [note, visible] {
    if (visible && !note.is_team) ForgetUnlockedNote(note);
    NotifyNoteChanged(note);
    if (visible) {
      GetDataWindowHooks().OpenNoteById(note, true);
      GetDataWindowHooks().RequestNoteWindowShake(note);
    }
  });
  if (const NoteKindEntry* kind = KindOf(note, callback)) {
    kind->modify_visibility(note, visible, done);
  }
}

void ModifyNoteTop(const NoteIdInfoType& note, bool top, const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done = Complete(callback, [note] { NotifyNoteChanged(note); });
  if (const NoteKindEntry* kind = KindOf(note, callback)) kind->modify_top(note, top, done);
}

void DeleteNoteOfAnyKind(const NoteIdInfoType& note, bool to_recycle,
                         const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done = Complete(callback, [note] {
    NoteBackups().DeleteNoteBackups(note);
    if (!note.is_team) ForgetUnlockedNote(note);
    NotifyNoteChanged(note);
  });
  if (const NoteKindEntry* kind = KindOf(note, callback)) kind->remove(note, to_recycle, done);
}

void CreateNoteCopy(const NoteIdInfoType& note, const NoteResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteResultCallback done =
      CompleteNote(callback, [](const NoteIdInfoType& copy) { OpenAndNotify(copy, false); });
  if (const NoteKindEntry* kind = KindOf(note, callback, NoteIdInfoType{})) {
    kind->create_copy(note, done);
  }
}

void CopyNoteToFolder(const NoteIdInfoType& note, const FolderIdInfoType& target,
                      const NoteResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteResultCallback done =
      CompleteNote(callback, [](const NoteIdInfoType& copy) { NotifyNoteChanged(copy); });
  if (const NoteKindEntry* kind = KindOf(note, callback, NoteIdInfoType{})) {
    kind->copy_to_folder(note, target, false, done);
  }
}

void MoveNoteAcrossSpaces(const NoteIdInfoType& note, const FolderIdInfoType& target,
                          const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CopyNoteToFolder(
      note, target,
      [note, callback](bool ok, const std::u16string& message, const NoteIdInfoType& copy) {
        if (!ok) {
          PostResultToUi(callback, false, message);
          return;
        }
        DeleteNoteOfAnyKind(
            note, false, [note, copy, callback](bool deleted, const std::u16string& why) {
              if (deleted) {
                PostResultToUi(callback, true, why);
                return;
              }
              // Two notes would remain: the copy goes again and the source stays.
              DeleteNoteOfAnyKind(
                  copy, false, [note, copy, callback, why](bool undone, const std::u16string&) {
                    if (!undone) {
                      ZLOG_ERR(
                          u"跨空间移动便签：删除原便签失败，副本也未能删除，原便签ID：{0}"
                          u"，副本ID：{1}")
                          << (note.is_team ? note.remote_note_id : note.local_note_id)
                          << (copy.is_team ? copy.remote_note_id : copy.local_note_id);
                    }
                    PostResultToUi(callback, false, why);
                  });
            });
      });
}

void MoveNoteToFolder(const NoteIdInfoType& note, const FolderIdInfoType& target,
                      const ResultCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done = Complete(callback, [note] { OpenAndNotify(note, false); });
  FolderIdInfoType current;
  if (!GetNoteFolderId(note, &current)) {
    PostResultToUi(done, false, kMsgDataReadFailed);
    return;
  }
  const bool same = current.is_team == target.is_team &&
                    (current.is_team ? current.team_id == target.team_id &&
                                           current.remote_folder_id == target.remote_folder_id
                                     : current.local_folder_id == target.local_folder_id);
  if (same) {
    PostResultToUi(done, true, kMsgSuccess);
    return;
  }
  if (const NoteKindEntry* kind = KindOf(note, done)) kind->move_to_folder(note, target, done);
}

bool SetNoteSingleShow(const NoteIdInfoType& note, bool on) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteKindEntry* kind = FindNoteKind(note.note_type);
  if (!kind || !kind->set_single_show(note, on)) return false;
  if (on) {
    SetNoteFixed(note, true);
    SetNoteEdgeHide(note, gAppConstants->edge_hide_auto);
  }
  NotifyNoteChanged(note);
  if (!on) GetDataWindowHooks().OpenNoteById(note, true);
  return true;
}

bool SetNotePosition(const NoteIdInfoType& note, const NotePosition& position) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteKindEntry* kind = FindNoteKind(note.note_type);
  return kind && kind->set_position(note, position);
}

bool SetNoteEdgeHide(const NoteIdInfoType& note, const std::u16string& edge) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteKindEntry* kind = FindNoteKind(note.note_type);
  return kind && kind->set_edge_hide(note, edge);
}

bool SetNoteFixed(const NoteIdInfoType& note, bool on) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteKindEntry* kind = FindNoteKind(note.note_type);
  return kind && kind->set_fixed(note, on);
}

bool SetNoteLocalSort(const NoteIdInfoType& note, int64_t local_sort) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteKindEntry* kind = FindNoteKind(note.note_type);
  return kind && kind->set_local_sort(note, local_sort);
}

bool PlaceNoteInLocalSort(const NoteIdInfoType& note, bool shift_up, int64_t position) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteKindEntry* kind = FindNoteKind(note.note_type);
  return kind && kind->place_in_local_sort(note, shift_up, position);
}

bool MoveNoteToLocalSortEdge(const NoteIdInfoType& note, bool to_back) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (to_back) return SetNoteLocalSort(note, GetCurrentTimeMicros());
  const std::u16string space = note.is_team ? note.team_id : std::u16string();
  // A kind without live notes answers 0 like a note keyed 0 would; only the
  // empty kinds drop out, a live key of 0 or less still counts.
  std::optional<int64_t> smallest;
  for (const NoteKindEntry* kind : AllNoteKinds()) {
    int64_t key = 0;
    bool any = false;
    if (!kind->min_local_sort(space, &key, &any)) return false;
    if (!any) continue;
    if (!smallest || key < *smallest) smallest = key;
  }
  if (!smallest) return false;
  return SetNoteLocalSort(note, *smallest - 1);
}

bool IsNewNoteInFront() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return IsSettingOn(Runtime::GetInstance().app_config().new_note_in_front);
}

std::set<int> GetCalendarShownWeekdays() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int32_t bits = Runtime::GetInstance().app_config().calendar_show_weekdays;
  std::set<int> days;
  for (int day = 0; day < gAppConstants->days_of_week; ++day) {
    if (bits & (1 << day)) days.insert(day);
  }
  return days;
}

bool IsCreateTodoItemInFront() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return IsSettingOn(GlobalConfig::GetInstance().create_todo_item_in_front_onoff);
}

}  // namespace zettrapad
