#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/calendar_item_detail/calendar_item_detail_form.h"

namespace zettrapad {
namespace {

// The window with |show| run on it, or nullptr when the data could not be
// prepared (nothing opens then).
template <class Show>
ui::Window* OpenWith(HMONITOR monitor, bool prepared, const Show& show) {
  if (!prepared) {
    ZLOG_APP(u"日历事项窗口的数据读取失败");
    return nullptr;
  }
  CalendarItemDetailForm* form = ShowCalendarItemDetailFormOnMonitor(monitor);
  if (form) show(form);
  return form;
}

}  // namespace

void FillCalendarItemDetailOpeners(WindowOpeners* openers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  openers->ShowNewTodoItemForDate = [](HMONITOR monitor, const NoteIdInfoExType& inbox,
                                       const DateIdInfo& date) {
    CalendarItemDetailData data;
    return OpenWith(monitor, PrepareNewTodoItemOnDate(inbox, date, &data),
                    [&](CalendarItemDetailForm* form) { form->ShowNewItem(inbox, data); });
  };
  openers->ShowNewTodoItemForPriority = [](HMONITOR monitor, const NoteIdInfoExType& inbox,
                                           const std::u16string& priority) {
    CalendarItemDetailData data;
    return OpenWith(monitor, PrepareNewTodoItemWithPriority(inbox, priority, &data),
                    [&](CalendarItemDetailForm* form) { form->ShowNewItem(inbox, data); });
  };
  auto others = openers->ShowItemDetailForm;
  openers->ShowItemDetailForm = [others](HMONITOR monitor, const ItemIdInfoExType& item,
                                         const DateIdInfo& date) -> ui::Window* {
    if (item.note_type != gAppConstants->note_type_todo) {
      return others ? others(monitor, item, date) : nullptr;
    }
    CalendarItemDetailData data;
    return OpenWith(monitor, PrepareTodoItemDetail(item.item, date, &data),
                    [&](CalendarItemDetailForm* form) { form->ShowExistingItem(data); });
  };
  openers->ShowPreparedTodoItemDetail = [](HMONITOR monitor, const CalendarItemDetailData& data) {
    return OpenWith(monitor, true,
                    [&](CalendarItemDetailForm* form) { form->ShowExistingItem(data); });
  };
}

}  // namespace zettrapad
