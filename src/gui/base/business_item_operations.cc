// The item operations of AppFormAllBusinessBase: the item windows, pinning,
// priority, order, copying, deleting, and completing to-do items.
#include <algorithm>
#include <memory>

#include "kit/base/format.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "platform/clipboard/clipboard.h"
#include "src/core/app_constants.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/item_contents.h"
#include "src/gui/base/sortable_items.h"
#include "src/gui/base/window_openers.h"
#include "src/module/compatible/export/export_xlsx.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/remind_item_data/set_remind_item_data.h"
#include "src/module/data/timeaxis_item_data/set_timeaxis_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_details.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "src/module/data/todo_item_data/todo_item_plan.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/sound_play.h"
#include "src/tool/time/date_ids.h"
#include "src/utils/clipboard/clipboard_copy.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kInternalError;
using gui_shortcuts::kReadFailed;

using runtime_shortcuts::C;

bool IsTodo(const std::u16string& kind) { return kind == C().note_type_todo; }
bool IsRemind(const std::u16string& kind) { return kind == C().note_type_remind; }
bool IsTimeAxis(const std::u16string& kind) { return kind == C().note_type_timeaxis; }

// The kind of a note or list: a list's own kind key, else the note's.
const std::u16string& KindOf(const NoteIdInfoExType& note) {
  return note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
}

// The to-do inbox a view's filter stands for: the personal one when the
// filter shows the user's own items.
NoteIdInfoExType FilterInbox(const ItemSettingMemberFilter& filter) {
  NoteIdInfoExType inbox;
  const bool personal = filter.is_all || filter.is_user;
  MakeTodoInboxNoteIdInfoEx(personal ? std::u16string() : filter.team_id, &inbox);
  return inbox;
}

// Whether the item of |kind| can be read now.
bool CanReadItem(const ItemIdInfoExType& item) {
  std::u16string content;
  bool known = false;
  return ReadItemContent(item, &content, &known);
}

std::u16string EditorWindowId(const std::u16string& kind) {
  if (IsTodo(kind)) return u"zettrapad_calendar_item_detail_window_id";
  if (IsRemind(kind)) return u"zettrapad_remind_item_modify_window_id";
  return u"zettrapad_timeaxis_item_modify_window_id";
}

// Keeps a window of |width| x |height| opened at |point| on |area|: left of
// or above the point near the right or bottom edge, never past the left or
// top edge.
ui::UiPoint PlaceOnMonitor(ui::UiPoint point, int width, int height, const ui::UiRect& area) {
  int x = point.x;
  int y = point.y;
  if (y + height > area.bottom) y -= height;
  if (y < area.top) y = area.top;
  if (x > area.right - width) x -= width;
  if (x < area.left) x = area.left;
  return {x, y};
}

std::function<void(const std::string&)>& DoneSoundPlayer() {
  static std::function<void(const std::string&)> player;
  return player;
}

void PlayDoneSound() {
  const std::string path = GetAppInfo().sound_folder + "done.wav";
  if (DoneSoundPlayer()) return DoneSoundPlayer()(path);
  PostPlaySound(kPlayTodoItemSoundWorkerThreadNumber, nbase::Utf8ToWide(path), u"100");
}

std::u16string CopyResultText(bool ok) {
  return nbase::FormatWideString(u"复制%s", ok ? u"成功" : u"失败");
}

}  // namespace

bool ReadItemContent(const ItemIdInfoExType& item, std::u16string* content, bool* known) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  *known = true;
  if (IsTodo(item.note_type)) {
    TodoItemData::ItemCommonExData data;
    if (!GetTodoItemData(item.item, &data)) return false;
    *content = data.content;
    return true;
  }
  if (IsRemind(item.note_type)) {
    RemindItemData::ItemCommonData data;
    if (!GetRemindItemData(item.item, &data)) return false;
    *content = data.body;
    return true;
  }
  if (IsTimeAxis(item.note_type)) {
    TimeAxisItemData::ItemCommonData data;
    if (!GetTimeAxisItemData(item.item, &data)) return false;
    *content = data.body;
    return true;
  }
  *known = false;
  return false;
}

void SetTodoDoneSoundPlayerForTesting(std::function<void(const std::string& path)> player) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DoneSoundPlayer() = std::move(player);
}

bool AppFormAllBusinessBase::CheckItemRequest(const ItemOperationInfoType& request) {
  return GetWindowLimitChecks().CheckTodoItemOperation(request, MakeMessageContext());
}

bool AppFormAllBusinessBase::CheckItem(int32_t kind, const ItemIdInfoExType& item) {
  ItemOperationInfoType request;
  MakeItemOperation(&request, kind, item);
  return CheckItemRequest(request);
}

void AppFormAllBusinessBase::ShowItemCreateForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteRefInfoType current = GetCurrentNoteRef();
  if (current.is_none) return;
  ItemOperationInfoType request;
  MakeItemOperationForNote(&request, current.note_ex);
  if (!CheckItemRequest(request)) return;
  const NoteIdInfoExType& note = current.note_ex;
  // To-do items are created in their lists; normal notes have none.
  if (note.is_virtual || !(IsRemind(note.note.note_type) || IsTimeAxis(note.note.note_type))) {
    return;
  }
  if (!ZP_OPEN(ShowItemCreateForm, GetOwnerMonitor(), note.note)) ShowTip(kReadFailed);
}

void AppFormAllBusinessBase::ShowTodoItemCreateFormForDate(const ItemSettingPartA& filter,
                                                           const DateIdInfo& date) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteIdInfoExType inbox = FilterInbox(filter);
  ItemOperationInfoType request;
  MakeItemOperationForNote(&request, inbox);
  if (!CheckItemRequest(request)) return;
  if (!ZP_OPEN(ShowNewTodoItemForDate, GetOwnerMonitor(), inbox, date)) ShowTip(kReadFailed);
}

void AppFormAllBusinessBase::ShowTodoItemCreateFormForPriority(const ItemSettingPartB& filter,
                                                               const std::u16string& priority) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteIdInfoExType inbox = FilterInbox(filter);
  ItemOperationInfoType request;
  MakeItemOperationForNote(&request, inbox);
  if (!CheckItemRequest(request)) return;
  if (!ZP_OPEN(ShowNewTodoItemForPriority, GetOwnerMonitor(), inbox, priority)) {
    ShowTip(kReadFailed);
  }
}

void AppFormAllBusinessBase::ShowItemSortForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteRefInfoType current = GetCurrentNoteRef();
  if (current.is_none) return;
  const NoteIdInfoExType& note = current.note_ex;
  if (!CheckNote(kNoteOprSortItems, note)) return;
  const std::u16string& kind = KindOf(note);
  if (IsTodo(kind)) {
    if (note.is_virtual && !IsTodoInboxNote(note)) return ShowTip(kInternalError);
  } else if (IsRemind(kind)) {
    if (note.is_virtual) return ShowTip(kInternalError);
  } else {
    return;  // normal and time-axis notes keep no manual order
  }
  std::vector<SortItemInfo> items;
  if (!CollectSortableItems(note, &items)) return ShowTip(kReadFailed);
  ZP_OPEN(ShowItemSortForm, GetOwnerMonitor(), note);
}

void AppFormAllBusinessBase::EditItem(const ItemIdInfoExType& item, const DateIdInfo& date) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckItem(kItemOprEditItem, item)) return;
  ShowItemDetailOrModifyForm(item, date, false, {0, 0});
}

void AppFormAllBusinessBase::ShowItemDetailOrModifyForm(const ItemIdInfoExType& item,
                                                        const DateIdInfo& date, bool place,
                                                        ui::UiPoint point) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& kind = item.note_type;
  if (!IsTodo(kind) && !IsRemind(kind) && !IsTimeAxis(kind)) return;
  if (!CanReadItem(item)) return ShowTip(kReadFailed);
  HMONITOR monitor = GetOwnerMonitor();
  ui::Window* window = OpenTrackedEditor(
      EditorWindowId(kind), [&] { return ZP_OPEN(ShowItemDetailForm, monitor, item, date); });
  if (!window) return ShowTip(kReadFailed);
  if (!place) return;
  ui::MonitorInfo info;
  if (!monitor || !ui::GetMonitorInfo(monitor, &info)) return;
  const ui::UiRect rect = window->GetPos();
  const ui::UiPoint at = PlaceOnMonitor(point, rect.GetWidth(), rect.GetHeight(), info.rect);
  window->SetWindowPos(nullptr, at.x, at.y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AppFormAllBusinessBase::ShowTodoItemRepeatForm(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckItem(kItemOprEditItem, item) || !IsTodo(item.note_type)) return;
  if (!CanReadItem(item)) return ShowTip(kReadFailed);
  HMONITOR monitor = GetOwnerMonitor();
  if (!OpenTrackedEditor(u"zettrapad_todo_item_constant_window_id", [&] {
        return ZP_OPEN(ShowTodoItemConstantForm, monitor, item.item, false);
      })) {
    ShowTip(kReadFailed);
  }
}

void AppFormAllBusinessBase::ShowItemRemindSettings(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckItem(kItemOprEditItem, item)) return;
  const std::u16string& kind = item.note_type;
  if (IsRemind(kind)) return ShowItemDetailOrModifyForm(item, kNoDateChosen, false, {0, 0});
  if (!IsTodo(kind) && !IsTimeAxis(kind)) return;
  if (!CanReadItem(item)) return ShowTip(kReadFailed);
  HMONITOR monitor = GetOwnerMonitor();
  if (IsTodo(kind)) {
    if (!OpenTrackedEditor(u"zettrapad_todo_item_constant_window_id", [&] {
          return ZP_OPEN(ShowTodoItemConstantForm, monitor, item.item, true);
        })) {
      ShowTip(kReadFailed);
    }
    return;
  }
  if (!OpenTrackedEditor(u"zettrapad_timeaxis_item_modify_remind_window_id",
                         [&] { return ZP_OPEN(ShowTimeAxisItemRemindForm, monitor, item.item); })) {
    ShowTip(kReadFailed);
  }
}

void AppFormAllBusinessBase::ShowAssignUsersMenu(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckItem(kItemOprAssignItem, item) || !IsTodo(item.note_type)) return;
  AssignUsersData users;
  if (!LoadAssignableUsers(item.item, &users)) return ShowTip(kReadFailed);
  ZP_OPEN(ShowAssignUsersMenu, ui::GetCursorPos(), users,
          ToWeakCallback([this, id = item.item](const std::u16string& user_ids) {
            OnAssignUsersChosen(id, user_ids);
          }),
          WeakOpened(), WeakClosed());
}

void AppFormAllBusinessBase::OnAssignUsersChosen(const ItemIdInfoType& item,
                                                 const std::u16string& user_ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ModifyTeamTodoItemNotifyUsers(item, user_ids, WeakShowFailureTip());
}

void AppFormAllBusinessBase::TopItem(const ItemIdInfoExType& item) { TopItems({item}); }

void AppFormAllBusinessBase::TopItems(const std::vector<ItemIdInfoExType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const ItemIdInfoExType& item : items) {
    if (!CheckItem(kItemOprSortItems, item)) return;
  }
  std::vector<ItemIdInfoType> todo;
  std::vector<ItemIdInfoType> remind;
  for (const ItemIdInfoExType& item : items) {
    if (IsTodo(item.note_type)) todo.push_back(item.item);
    if (IsRemind(item.note_type)) remind.push_back(item.item);
  }
  // One kind per request: the to-do items win; time-axis items never pin.
  if (!todo.empty()) return ModifyTodoItemsTop(todo, true, WeakShowFailureTip());
  if (!remind.empty()) SetRemindItemsTop(remind, true, WeakShowFailureTip());
}

void AppFormAllBusinessBase::SetItemPriority(const ItemIdInfoExType& item,
                                             const std::u16string& priority) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckItem(kItemOprEditItem, item)) return;
  if (IsTodo(item.note_type)) {
    ShowLoading(true);
    ModifyTodoItemPriority(item.item, priority, WeakEndLoadingShowFailure());
  } else if (IsTimeAxis(item.note_type)) {
    ShowLoading(true);
    SetTimeAxisItemPriority(item.item, priority, WeakEndLoadingShowFailure());
  }
}

void AppFormAllBusinessBase::SortItems(const NoteIdInfoExType& note,
                                       const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& kind = KindOf(note);
  std::vector<ItemIdInfoExType> entries;
  for (const ItemIdInfoType& item : items) entries.push_back({kind, item});
  ItemOperationInfoType request;
  MakeItemOperationForItems(&request, entries, note);
  if (!CheckItemRequest(request)) return;
  if (note.is_virtual && !IsTodoInboxNote(note)) return;
  // The lists show the highest sort first.
  const int64_t count = static_cast<int64_t>(items.size());
  if (IsTodo(kind)) {
    std::vector<TodoItemSortEntry> sorted;
    for (int64_t i = 0; i < count; ++i) sorted.push_back({items[i], count - i});
    return ModifyTodoItemsSort(sorted, WeakShowFailureTip());
  }
  if (note.is_virtual) return;
  if (IsRemind(kind)) {
    std::vector<RemindItemSortEntry> sorted;
    for (int64_t i = 0; i < count; ++i) sorted.push_back({items[i], count - i});
    SetRemindItemsSort(sorted, WeakShowFailureTip());
  } else if (IsTimeAxis(kind)) {
    SortTimeAxisItems(items, note.note, WeakShowFailureTip());
  }
}

void AppFormAllBusinessBase::CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckItem(kItemOprCopyItemText, item) || !edit) return;
  edit->SetSelAll();
  platform::Clipboard* clipboard = platform::Clipboard::Get();
  const bool ok = clipboard && CopyRichEditSelection(*clipboard, edit);
  edit->SetSelNone();
  ShowTip(CopyResultText(ok));
}

void AppFormAllBusinessBase::CopyItemContent(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckItem(kItemOprCopyItemText, item)) return;
  std::u16string content;
  bool known = false;
  if (!ReadItemContent(item, &content, &known))
    return ShowTip(known ? kReadFailed : kInternalError);
  const std::u16string folder =
      nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
  platform::Clipboard* clipboard = platform::Clipboard::Get();
  // A clipboard another program holds refuses the copy: say so.
  const bool ok =
      clipboard && PutClipboardFormats(*clipboard, MakeContentPayloads(content, folder));
  ShowTip(CopyResultText(ok));
}

void AppFormAllBusinessBase::RemoveItem(const ItemIdInfoExType& item, bool ask) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemoveItems({item}, ask);
}

void AppFormAllBusinessBase::RemoveItems(const std::vector<ItemIdInfoExType>& items, bool ask) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const ItemIdInfoExType& item : items) {
    if (!CheckItem(kItemOprDeleteItems, item)) return;
  }
  if (items.empty()) return;
  const std::u16string kind = items.front().note_type;
  std::vector<ItemIdInfoType> ids;
  for (const ItemIdInfoExType& item : items) {
    if (item.note_type != kind) return;
    ids.push_back(item.item);
  }
  if (!ask) return DeleteItems(kind, ids);
  ShowOwnedConfirmation(new RemoveItemReconfirmForm(
      WeakOpened(), WeakClosed(), Weak([this, kind, ids] { DeleteItems(kind, ids); })));
}

void AppFormAllBusinessBase::DeleteItems(const std::u16string& kind,
                                         const std::vector<ItemIdInfoType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsTodo(kind)) {
    ShowLoading(true);
    DeleteTodoItems(WeakEndLoadingShowFailure(), items);
  } else if (IsRemind(kind)) {
    ShowLoading(true);
    DeleteRemindItems(WeakEndLoadingShowFailure(), items);
  } else if (IsTimeAxis(kind)) {
    ShowLoading(true);
    DeleteTimeAxisItems(WeakEndLoadingShowFailure(), items);
  }
}

void AppFormAllBusinessBase::RemoveDoneItems(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const NoteRefInfoType current = GetCurrentNoteRef();
  if (current.is_none || !IsTodo(KindOf(current.note_ex))) return;
  const NoteIdInfoExType& shown = current.note_ex;
  if (shown.is_virtual && !IsTodoInboxNote(shown)) return;
  if (!IsSameNoteIdInfoEx(shown, note)) return;
  if (!CheckNote(kNoteOprClearDoneItems, shown)) return;
  ShowOwnedConfirmation(new RemoveItemReconfirmForm(
      WeakOpened(), WeakClosed(), Weak([this, note] { OnRemoveDoneItemsConfirmed(note); })));
}

void AppFormAllBusinessBase::OnRemoveDoneItemsConfirmed(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ItemIdInfoType> ids;
  if (!GetDoneTodoItemIdsOfNoteEx(note, &ids)) return ShowTip(kReadFailed);
  DeleteTodoItems(WeakEndLoadingShowFailure(), ids);
}

void AppFormAllBusinessBase::ExportDoneTodoItems(const std::u16string& team_id,
                                                 const DateIdInfo& first, const DateIdInfo& last,
                                                 const std::u16string& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType list;
  MakeTodoDoneNoteIdInfoEx(team_id, &list);
  DoneTodoReportData report;
  TodoItemGroups groups;
  if (!GetDoneTodoListGroups(list, &report.range_text, DateStartSeconds(first),
                             DateEndSeconds(last), &groups)) {
    ShowTip(kReadFailed);
    return;
  }
  for (TodoItemGroup& group : groups) {
    report.days.push_back({std::move(group.label), std::move(group.items)});
  }
  ShowLoading(true);
  auto outcome = std::make_shared<std::pair<bool, std::u16string>>(false, u"");
  // Made here: the weak binding belongs to this thread.
  nbase::StdClosure shown = Weak([this, outcome] {
    ShowLoading(false);
    ShowTip(outcome->first ? u"导出成功" : outcome->second);
  });
  nbase::PostTaskToThread(kImportExportThreadNumber, [folder, report = std::move(report), outcome,
                                                      shown = std::move(shown)] {
    // A job that throws is logged and still answers the window.
    if (!nbase::RunTaskCatching([&] {
          outcome->first = ExportDoneTodoItemsToXlsx(folder, report, &outcome->second);
        })) {
      *outcome = {false, u"导出失败"};
    }
    nbase::PostTaskToThread(kUiThreadNumber, shown);
  });
}

void AppFormAllBusinessBase::DoTodoItem(const ItemIdInfoExType& item, bool abandon) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemOperationInfoType request;
  MakeItemOperationWithDate(&request, item, abandon, true, GetTodayDate());
  if (!CheckItemRequest(request)) return;
  DoTodoItemPendingOccurrence(item, abandon);
}

void AppFormAllBusinessBase::DoFilteredTodoItem(const ItemIdInfoExType& item,
                                                const ItemSettingPartB& filter, bool abandon) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemOperationInfoType request;
  MakeItemOperationWithSettingB(&request, item, filter, abandon);
  if (!CheckItemRequest(request)) return;
  DoTodoItemPendingOccurrence(item, abandon);
}

namespace {

// Reads a to-do item that may still be completed; false after telling why not.
bool ReadOpenTodoItem(const ItemIdInfoType& item, bool abandon,
                      TodoItemData::ItemCommonExData* data, std::u16string* refusal) {
  if (!GetTodoItemData(item, data)) {
    *refusal = kReadFailed;
    return false;
  }
  if (IsSettingOn(data->done) || IsSettingOn(data->closed)) {
    *refusal = abandon ? u"不能放弃已经完成的事项" : u"不能完成已经完成的事项";
    return false;
  }
  return true;
}

}  // namespace

void AppFormAllBusinessBase::DoTodoItemPendingOccurrence(const ItemIdInfoExType& item,
                                                         bool abandon) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsTodo(item.note_type)) return;
  TodoItemData::ItemCommonExData data;
  std::u16string refusal;
  if (!ReadOpenTodoItem(item.item, abandon, &data, &refusal)) return ShowTip(refusal);
  TodoItemOverdueInfo info;
  if (!MakeTodoItemOverdueInfo(data, &info)) return ShowTip(u"操作失败");
  const ItemIdInfoType id = item.item;
  if (info.plan.overdue_count == 0) return RunTodoItemDo(false, id, info.current, abandon);
  ShowOwnedConfirmation(new ReconfirmForm(
      u"您需要跳过中间未处理的重复与提醒吗？", u"需要", u"不需要", WeakOpened(), WeakClosed(),
      Weak([this, id, due = info.latest, abandon] { RunTodoItemDo(true, id, due, abandon); }),
      Weak([this, id, first = info.current, abandon] {
        RunTodoItemDo(false, id, first, abandon);
      })));
}

void AppFormAllBusinessBase::DoTodoItemOnDate(const ItemIdInfoExType& item, const DateIdInfo& date,
                                              const ItemSettingPartA& filter, bool abandon) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemOperationInfoType request;
  MakeItemOperationWithSettingA(&request, item, filter, abandon, date);
  if (!CheckItemRequest(request) || !IsTodo(item.note_type)) return;
  TodoItemData::ItemCommonExData data;
  std::u16string refusal;
  if (!ReadOpenTodoItem(item.item, abandon, &data, &refusal)) return ShowTip(refusal);
  // A date that is no open occurrence has nothing left to do.
  TodoItemDoPlan plan;
  if (!MakeTodoItemDoPlan(data, date, &plan)) {
    return ShowTip(u"该时段待办事项已完成或已放弃，无需重复操作");
  }
  const ItemIdInfoType id = item.item;
  if (plan.overdue_count > 0) {
    ShowOwnedConfirmation(new TodoItemDoReconfirmForm(
        abandon, static_cast<int>(plan.overdue_count), WeakOpened(), WeakClosed(),
        ToWeakCallback(
            [this, id, date, abandon](bool skip) { RunTodoItemDo(skip, id, date, abandon); })));
    return;
  }
  // Before the repeat day comes, ask unless the user turned the question off.
  const bool repeats = HasTodoItemRepeat(data);
  bool need =
      repeats &&
      IsSettingOn(Runtime::GetInstance().app_config().can_select_todo_item_before_constant_day) &&
      IsDateLater(GetTodoItemConstantDate(data), GetTodayDate());
  if (need) {
    std::u16string suppressed;
    if (!Runtime::GetInstance().data_db().GetReconfirmNeverShow(
            C().dialog_opt_out_select_item_before_constant_day, &suppressed)) {
      return ShowTip(kReadFailed);
    }
    need = !IsSettingOn(suppressed);
  }
  if (!need) return RunTodoItemDo(false, id, date, abandon);
  const std::u16string tips = abandon ? u"还未到该待办设定的重复日，您确定要操作放弃吗？"
                                      : u"还未到该待办设定的重复日，您确定要操作完成吗？";
  const bool single = !repeats || data.constant_pattern == C().constant_pattern_once;
  const std::u16string more =
      abandon ? u"放弃后，将顺延至下一重复日" : u"完成后，将顺延至下一重复日";
  ShowOwnedConfirmation(new CommonReconfirmExForm(
      single ? tips : tips + more, WeakOpened(), WeakClosed(),
      ToWeakCallback([this, id, date, abandon](bool suppress, const std::u16string& value) {
        OnDoBeforeRepeatDayConfirmed(suppress, value, id, date, abandon);
      })));
}

void AppFormAllBusinessBase::OnDoBeforeRepeatDayConfirmed(bool suppress,
                                                          const std::u16string& value,
                                                          const ItemIdInfoType& item,
                                                          const DateIdInfo& date, bool abandon) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (suppress) {
    Runtime::GetInstance().data_db().SetReconfirmNeverShow(
        C().dialog_opt_out_select_item_before_constant_day, value);
  }
  RunTodoItemDo(false, item, date, abandon);
}

void AppFormAllBusinessBase::RunTodoItemDo(bool skip, const ItemIdInfoType& item,
                                           const DateIdInfo& date, bool abandon) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(true);
  ResultCallback done = ToWeakCallback(
      [this](bool ok, const std::u16string& message) { OnTodoItemDoResult(ok, message); });
  nbase::PostTaskToThread(kUiThreadNumber, [done, item, date, abandon, skip] {
    zettrapad::DoTodoItem(done, item, abandon, date, skip);
  });
}

void AppFormAllBusinessBase::OnTodoItemDoResult(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  if (!ok) return ShowTip(message);
  if (IsSettingOn(Runtime::GetInstance().app_config().select_todo_item_with_sound)) PlayDoneSound();
}

void AppFormAllBusinessBase::UndoItemCompletion(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckItem(kItemOprUndoCompleteItem, item) || !IsTodo(item.note_type)) return;
  TodoItemData::ItemCommonExData data;
  if (!GetTodoItemData(item.item, &data)) return ShowTip(kReadFailed);
  ShowLoading(true);
  auto done = WeakEndLoadingShowFailure();
  const ItemIdInfoType id = item.item;
  nbase::PostTaskToThread(kUiThreadNumber, [done, id] { ModifyTodoItemUndone(done, id); });
}

}  // namespace zettrapad
