/*
 * Shows reminder pop-ups, at most one registered per item, and brings snoozed ones back.
 * ShowDueReminder filters out times already given, using a map in memory and rows in the database,
 * before ShowRemindForm creates or refreshes the window. Snooze stores a row and starts a delayed
 * task; the task reaches RemindAgain on the UI thread, which shows the item only if the row is
 * still there and still matches. ShowDueSnoozes walks the same rows, so a snooze also survives a
 * restart. Deleting the row before showing is what keeps these two routes from showing one snooze
 * twice.
 */
#include "src/gui/base/remind_form_manager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "kit/backend/backend.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/window.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/remind_ex_data.h"
#include "src/gui/base/window_names.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/remind/remind_manager.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/random_ids.h"

namespace zettrapad {
namespace {

// First line of every stored row. The parser refuses any other value, so a change in the order or
// number of fields needs a new one.
constexpr char16_t kSnoozeRowVersion[] = u"1";

// Keeps empty pieces, including a last one, so "a\n\nb" gives three lines. The snooze row relies
// on this, as some of its fields may be empty.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(u'\n', start)) != std::u16string::npos; start = at + 1) {
    lines.push_back(text.substr(start, at - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// The caret is in an editor of the program's active window: a pop-up shown
// now must leave the keys to it.
bool TypingInProgram() {
  ui::Backend* backend = ui::Backend::Get();
  const HWND active = backend ? backend->GetActiveNativeWindow() : nullptr;
  ui::Window* window = active ? ui::Window::FromHWND(active) : nullptr;
  return window && dynamic_cast<ui::RichEdit*>(window->GetFocus());
}

// Accepts digits only, so no sign or space. The limit of 18 digits keeps the value below 10^18,
// which fits in int64_t without an overflow check. |out| is written only on success.
bool ParseSeconds(const std::u16string& text, int64_t* out) {
  if (text.empty() || text.size() > 18) return false;
  int64_t value = 0;
  for (char16_t ch : text) {
    if (ch < u'0' || ch > u'9') return false;
    value = value * 10 + (ch - u'0');
  }
  *out = value;
  return true;
}

using runtime_shortcuts::Db;

}  // namespace

// Team items are keyed by team and remote id, others by local id, with "t" or "u" keeping the two
// apart. An item has one key, so a second snooze overwrites the first row.
std::u16string RemindSnoozeKey(const ItemIdInfoExType& item) {
  const ItemIdInfoType& id = item.item;
  return kRemindSnoozePrefix + item.note_type +
         (id.is_team ? u":t:" + id.team_id + u":" + id.remote_item_id : u":u:" + id.local_item_id);
}

// Writes nine lines: version, due time, user, constant_at, note type, team flag, local id, team
// id, remote id. The parser reads them by position, and nothing is escaped, so a field must not
// contain a line break.
std::u16string FormatRemindSnoozeRow(const RemindSnoozeRow& row) {
  const ItemIdInfoType& id = row.item.item;
  std::u16string text = kSnoozeRowVersion;
  for (const std::u16string& field :
       {nbase::Utf8ToWide(std::to_string(row.due_at)), row.user_id, row.constant_at,
        row.item.note_type, std::u16string(id.is_team ? u"1" : u"0"), id.local_item_id, id.team_id,
        id.remote_item_id}) {
    text += u'\n';
    text += field;
  }
  return text;
}

bool ParseRemindSnoozeRow(const std::u16string& value, RemindSnoozeRow* row) {
  const std::vector<std::u16string> f = SplitLines(value);
  if (f.size() != 9 || f[0] != kSnoozeRowVersion || (f[5] != u"0" && f[5] != u"1")) return false;
  RemindSnoozeRow parsed;
  // The user and the note type are required, while constant_at in f[3] may be empty.
  if (!ParseSeconds(f[1], &parsed.due_at) || f[2].empty() || f[4].empty()) return false;
  parsed.user_id = f[2];
  parsed.constant_at = f[3];
  parsed.item.note_type = f[4];
  parsed.item.item = {f[5] == u"1", f[6], f[7], f[8]};
  // The id that the item's key is built from must be present: the remote one for a team item, the
  // local one otherwise.
  if (parsed.item.item.is_team ? parsed.item.item.remote_item_id.empty()
                               : parsed.item.item.local_item_id.empty()) {
    return false;
  }
  *row = std::move(parsed);
  return true;
}

RemindFormManager& RemindFormManager::GetInstance() {
  static RemindFormManager manager;
  return manager;
}

RemindPopupBase* RemindFormManager::FindPopup(const ItemIdInfoExType& item) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto found = popups_.find(item);
  return found == popups_.end() ? nullptr : found->second;
}

bool RemindFormManager::ShowRemindForm(const RemindExFormData& data) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (RemindPopupBase* open = FindPopup(data.item)) {
    // An item already on screen gets the new data in its existing window.
    open->SetData(data);
    open->GetPopupWindow()->ShowWindow(true, !TypingInProgram());
    return true;
  }
  if (!creator_) {
    ZLOG_APP(u"窗口未接入: RemindExForm");
    return false;
  }
  RemindPopupBase* popup = creator_(kRemindExWindowIdPrefix + CreateUuidString());
  if (!popup) return false;
  // Copied because the close callback outlives |data|.
  const ItemIdInfoExType item = data.item;
  popup->SetCloseCallback(ToWeakCallback([this, item] { OnRemindFormClosed(item); }));
  ui::Window* window = popup->GetPopupWindow();
  // The kit deletes a window whose layout is missing.
  if (!window->Create(GetNewWindowScale(), nullptr, kWindowClassName, kFormStyle, 0, true)) {
    // Nothing is registered yet, and the pop-up must not be touched after this.
    return false;
  }
  popup->SetData(data);
  window->CenterWindow();
  // Several pop-ups shown at once lie stepped down and right from the
  // centre, so none hides another.
  std::vector<ui::Window*> open;
  for (const auto& [shown, other] : popups_) {
    if (other && other->GetPopupWindow() != window) open.push_back(other->GetPopupWindow());
  }
  CascadeOverWindows(window, open);
  MakeFormTopMost(window);
  window->ShowWindow(true, !TypingInProgram());
  // Registered last, so no failed attempt leaves an entry behind. The close callback removes it.
  popups_[item] = popup;
  return true;
}

std::u16string RemindGivenKey(const ItemIdInfoExType& item) {
  // Swaps the snooze prefix for the given prefix and keeps the rest of the key. std::size counts
  // the literal's terminating zero, hence the minus one.
  return kRemindGivenPrefix + RemindSnoozeKey(item).substr(std::size(kRemindSnoozePrefix) - 1);
}

bool RemindFormManager::ShowDueReminder(const ItemIdInfoExType& item, int64_t next_remind_at) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto shown = shown_at_.find(item);
  // A different time for the same item counts as a new reminder and passes.
  if (shown != shown_at_.end() && shown->second == next_remind_at) return false;
  // Given before a restart: a time computed again from the item's fields (a
  // download of it, an open) is not a new reminder.
  const std::u16string key = RemindGivenKey(item);
  const bool kept = Runtime::GetInstance().data_db().IsOpen();
  std::u16string given;
  int64_t given_at = 0;
  if (kept && Db().GetMiscString(key, &given) && ParseSeconds(given, &given_at) &&
      given_at == next_remind_at) {
    // Remembers the stored answer, so the next call for this time returns without reading the
    // database.
    shown_at_[item] = next_remind_at;
    return false;
  }
  RemindExFormData data;
  if (!BuildRemindExFormData(item, &data, next_remind_at) || !ShowRemindForm(data)) return false;
  // Recorded only once the pop-up is up, so a failed attempt can be repeated. If saving the row
  // fails, the map still holds the time for this run.
  shown_at_[item] = next_remind_at;
  if (kept && !Db().PutMiscString(key, nbase::Utf8ToWide(std::to_string(next_remind_at)))) {
    ZLOG_ERR(u"提醒记录保存失败: {0}") << key;
  }
  return true;
}

// Clears the map even with the database closed. The stored rows must go too, or they would go on
// holding back the same times.
void RemindFormManager::ForgetShownTimes() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  shown_at_.clear();
  std::vector<std::u16string> keys;
  if (!Runtime::GetInstance().data_db().IsOpen() ||
      !Db().GetMiscStringTypes(kRemindGivenPrefix, &keys)) {
    return;
  }
  for (const std::u16string& key : keys) Db().DeleteMiscString(key);
}

void RemindFormManager::OnRemindFormClosed(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  popups_.erase(item);
}

void RemindFormManager::Snooze(int minutes, const RemindExFormData& data) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (minutes <= 0) return;
  RemindSnoozeRow row;
  row.due_at = RemindWallSeconds() + int64_t{minutes} * 60;
  row.user_id = Runtime::GetInstance().GetAccountId();
  row.constant_at = data.constant_at;
  row.item = data.item;
  // Without the row the snooze still comes in this run, though not after a restart.
  if (!Db().PutMiscString(RemindSnoozeKey(data.item), FormatRemindSnoozeRow(row))) {
    ZLOG_ERR(u"稍后提醒保存失败: {0}") << RemindSnoozeKey(data.item);
  }
  const std::u16string user_id = row.user_id;
  const ItemIdInfoExType item = data.item;
  const int64_t due_at = row.due_at;
  // The delay matches the stored due time: 10 minutes give due_at = now + 600 and a task after 600
  // seconds. The task carries due_at so that it can recognise its own row later.
  nbase::PostDelayedTaskToThread(
      kGlobalMiscThreadNumber,
      ToWeakCallback([this, user_id, item, due_at] { RemindLater(user_id, item, due_at); }),
      nbase::TimeDelta::FromSeconds(int64_t{minutes} * 60));
}

// The delayed task ends on the misc thread; the pop-up and its checks need the UI thread.
void RemindFormManager::RemindLater(const std::u16string& user_id, const ItemIdInfoExType& item,
                                    int64_t due_at) {
  nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this, user_id, item, due_at] {
                            RemindAgain(user_id, item, due_at);
                          }));
}

void RemindFormManager::RemindAgain(const std::u16string& user_id, const ItemIdInfoExType& item,
                                    int64_t due_at) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Runtime::GetInstance().GetAccountId() != user_id) return;
  const std::u16string key = RemindSnoozeKey(item);
  std::u16string value;
  if (!Db().GetMiscString(key, &value)) return;  // shown already
  RemindSnoozeRow row;
  if (!ParseRemindSnoozeRow(value, &row)) {
    ZLOG_ERR(u"稍后提醒记录无法读取，已丢弃: {0}") << key;
    Db().DeleteMiscString(key);
    return;
  }
  // A later snooze of the same item replaced this one; its own task shows it.
  if (due_at != 0 && row.due_at != due_at) return;
  if (row.user_id != user_id) return;
  // Deleted before the item is read, so the row of an item that is gone does not stay behind.
  Db().DeleteMiscString(key);
  RemindExFormData data;
  if (!BuildRemindExFormData(row.item, &data)) return;  // the item is gone
  data.constant_at = row.constant_at;
  if (ShowRemindForm(data)) DecisionManager::GetInstance().PlayRemindSound();
}

// Shows the snoozes due by |now| and returns the earliest due time still ahead, or 0 if there is
// none. With rows at 100, 400 and 300 and |now| 200, the first is handed to RemindAgain and 300 is
// returned. The keys are collected first, so deleting rows in the loop does not disturb the walk.
int64_t RemindFormManager::ShowDueSnoozes(int64_t now) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Runtime& runtime = Runtime::GetInstance();
  if (!runtime.data_db().IsOpen()) return 0;
  std::vector<std::u16string> keys;
  if (!Db().GetMiscStringTypes(kRemindSnoozePrefix, &keys)) return 0;
  int64_t next_at = 0;
  const std::u16string me = runtime.GetAccountId();
  for (const std::u16string& key : keys) {
    std::u16string value;
    if (!Db().GetMiscString(key, &value)) continue;
    RemindSnoozeRow row;
    if (!ParseRemindSnoozeRow(value, &row)) {
      ZLOG_ERR(u"稍后提醒记录无法读取，已丢弃: {0}") << key;
      Db().DeleteMiscString(key);
      continue;
    }
    if (row.due_at <= now) {
      RemindAgain(me, row.item, 0);
    } else if (next_at == 0 || row.due_at < next_at) {
      next_at = row.due_at;
    }
  }
  return next_at;
}

}  // namespace zettrapad
