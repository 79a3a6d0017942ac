// The DecisionManager's answer to due reminders: a pop-up and a notice for
// each due item the user may see, its next reminder time stored, and one
// sound for a round that showed anything.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "platform/sound/sound_player.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/notice_data/notice_data.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/remind_item_data/set_remind_item_data.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/timeaxis_item_data/set_timeaxis_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/remind/remind_manager.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

constexpr int64_t kRebaseLateSeconds = 120;

// One due item, read and reduced to what the round decides on.
struct DueReminder {
  NoteIdInfoExType note;
  std::u16string content;
  int64_t next_remind_at = 0;
  bool finished = false;     // a done or abandoned to-do item
  bool team_allowed = true;  // a team item addressed to the signed-in user
  std::function<int64_t(int64_t base)> next_after;
};

// Reads |id| for the user |me|; false when the item cannot be read.
using DueReader = bool (*)(const ItemIdInfoType& id, const std::u16string& me, DueReminder* due);
using NextStore = void (*)(const ItemIdInfoType&, ResultCallback, int64_t);

bool ReadTodo(const ItemIdInfoType& id, const std::u16string& me, DueReminder* due) {
  TodoItemData::ItemCommonExData item;
  if (!GetTodoItemDataAndNote(id, &item, &due->note)) return false;
  due->content = item.content;
  due->next_remind_at = item.next_remind_at;
  due->finished = IsSettingOn(item.done) || IsSettingOn(item.closed);
  due->team_allowed =
      !id.is_team || item.notify_user_ids.empty() ||
      (IsUserInIdList(item.notify_user_ids, me) && !IsUserInIdList(item.over_user_ids, me));
  due->next_after = [item](int64_t base) {
    return TodoRecordNextRemindAt(item, [base] { return base; });
  };
  return true;
}

int64_t NextAfter(const RemindItemData::ItemFullData& item, int64_t base) {
  return RemindRecordNextRemindAt(
      item, [base] { return base; }, RemindFrom::kGiven);
}

int64_t NextAfter(const TimeAxisItemData::ItemFullData& item, int64_t base) {
  int64_t next = 0;
  int64_t complete_at = 0;
  TimeAxisRecordRemindTimes(
      item, [base] { return base; }, &next, &complete_at, RemindFrom::kGiven);
  return next;
}

// A remind or time-axis item: personal or team read, its note, its user list.
template <class Full>
bool ReadListItem(const ItemIdInfoType& id, const std::u16string& me, DueReminder* due,
                  bool (*read_user)(const std::u16string&, Full*),
                  bool (*read_team)(const std::u16string&, Full*),
                  bool (*note_of)(const ItemIdInfoType&, NoteIdInfoType*)) {
  Full item;
  const bool read =
      id.is_team ? read_team(id.remote_item_id, &item) : read_user(id.local_item_id, &item);
  due->note.is_virtual = false;
  if (!read || !note_of(id, &due->note.note)) return false;
  due->content = item.body;
  due->next_remind_at = item.next_remind_at;
  due->team_allowed = !id.is_team || IsUserInIdList(item.remind_user_ids, me);
  due->next_after = [item](int64_t base) { return NextAfter(item, base); };
  return true;
}

bool ReadRemind(const ItemIdInfoType& id, const std::u16string& me, DueReminder* due) {
  return ReadListItem(id, me, due, &GetUserRemindItemData, &GetTeamRemindItemData,
                      &GetRemindItemNoteId);
}

bool ReadTimeAxis(const ItemIdInfoType& id, const std::u16string& me, DueReminder* due) {
  return ReadListItem(id, me, due, &GetUserTimeAxisItemData, &GetTeamTimeAxisItemData,
                      &GetTimeAxisItemNoteId);
}

void StoreTodoNext(const ItemIdInfoType& id, ResultCallback done, int64_t next) {
  SetTodoItemNextRemindAt(id, done, next);
}

// A positive whole percentage of the file's own level; anything else plays at 60.
double ReminderVolume(const std::u16string& text) {
  int percent = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9' || percent > 100) return 0.6;
    percent = percent * 10 + (c - u'0');
  }
  if (text.empty() || percent > 100) return 0.6;
  return percent / 100.0;
}

// The round over one kind's due items; the number of pop-ups shown.
int HandleDueItems(const std::u16string& note_type, const std::vector<ItemIdInfoType>& items,
                   const DueReader& read, NextStore store);

}  // namespace

void DecisionManager::HandleDueTodoItems(const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (HandleDueItems(gAppConstants->note_type_todo, items, &ReadTodo, &StoreTodoNext) > 0) {
    PlayRemindSound();
  }
}

void DecisionManager::HandleDueRemindItems(const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (HandleDueItems(gAppConstants->note_type_remind, items, &ReadRemind,
                     &SetRemindItemNextRemindAt) > 0) {
    PlayRemindSound();
  }
}

void DecisionManager::HandleDueTimeAxisItems(const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (HandleDueItems(gAppConstants->note_type_timeaxis, items, &ReadTimeAxis,
                     &SetTimeAxisItemNextRemindAt) > 0) {
    PlayRemindSound();
  }
}

namespace {

int HandleDueItems(const std::u16string& note_type, const std::vector<ItemIdInfoType>& items,
                   const DueReader& read, NextStore store) {
  const int64_t now = RemindWallSeconds();
  const bool live = !Runtime::GetInstance().IsGuest();
  const std::u16string me = Runtime::GetInstance().GetAccountId();
  int shown = 0;
  for (const ItemIdInfoType& id : items) {
    DueReminder due;
    if (!read(id, me, &due)) continue;
    const int64_t late = now - due.next_remind_at;
    // Moved on since it was found due (postponed, or a round already handled
    // it): its time has not come, or it has none left, and storing a next
    // time would skip it.
    if (due.next_remind_at == 0 || late < 0) continue;
    // A reminder whose time passed while the program was not running (or the
    // machine slept) pops up now, once, with the time it was due at.
    NoteViewRecord view;
    std::u16string title;
    if (due.note.is_virtual) {
      title = u"收集箱";
    } else if (GetNoteViewData(due.note.note, &view)) {
      title = view.title;
    } else {
      continue;  // no note: no new time either
    }
    const bool show = !due.finished && (!id.is_team || (live && due.team_allowed)) &&
                      GetDecisionWindowHooks().ShowReminderPopup(note_type, id, due.next_remind_at);
    if (show) {
      const ItemIdInfoExType item{note_type, id};
      const bool privacy = IsSettingOn(view.privacy);
      const std::u16string content = due.content;
      nbase::PostTaskToThread(kUiThreadNumber, [item, privacy, title, content] {
        AddLocalRemindNotice(
            [id = item.item](bool ok, const std::u16string&) {
              if (!ok) {
                ZLOG_ERR(u"插入数据块提醒通知失败，数据块ID：{0}")
                    << (id.is_team ? id.remote_item_id : id.local_item_id);
              }
            },
            item, privacy, title, content);
      });
      ++shown;
    }
    const int64_t base = late > kRebaseLateSeconds ? now : due.next_remind_at;
    int64_t next = due.next_after(base);
    // Times missed since are given by the pop-up just shown: once.
    if (next != 0 && next <= now) next = due.next_after(now);
    store(
        id,
        [id](bool ok, const std::u16string&) {
          if (!ok) {
            ZLOG_ERR(u"设置数据块下一次提醒时间失败，数据块ID：{0}")
                << (id.is_team ? id.remote_item_id : id.local_item_id);
          }
        },
        next);
  }
  return shown;
}

}  // namespace

void DecisionManager::PlayRemindSound() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConfig& config = Runtime::GetInstance().app_config();
  const std::string path = GetAppInfo().sound_folder + nbase::WideToUtf8(config.remind_sound_name);
  const double volume = ReminderVolume(config.remind_sound_volume);
  const int times = std::clamp(config.remind_times, 1, 6);
  for (int i = 0; i < times; ++i) {
    nbase::PostTaskToThread(kPlayRemindSoundWorkerThreadNumber, [path, volume, i, times] {
      ZLOG_APP(u"提醒声音 {0}/{1}: {2}") << (i + 1) << times << nbase::Utf8ToWide(path);
      platform::InitSoundLibrary();
      platform::GetSoundPlayer().Play(path, volume);  // a failure is logged there
    });
  }
}

}  // namespace zettrapad
