// The quadrant view: the four priority boxes and their rows, the range
// label and range menu, the add buttons and the priority rename.
#include "kit/base/string_util.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/calendar_item_row.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/calendar/calendar_view.h"
#include "src/gui/main/calendar/list_rows.h"
#include "src/gui/main/main_form.h"
#include "src/module/data/calendar_data/quadrant_data.h"
#include "src/module/data/calendar_data/view_snapshot.h"
#include "src/module/data/user_data/personal_settings.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kMenuDrop;
// Subtracted from the left edge of the "more" button, so the menu starts to the left of it.
constexpr int kPriorityMenuLeftShift = 140;
constexpr int64_t kMaxPickedDays = 31;

// Ties a box's layout name to the AppConstants member that holds its priority key. The key is a
// pointer to member, so the table itself reads no constant; each use resolves it through
// gAppConstants.
struct QuadrantBox {
  const char16_t* name;
  std::u16string AppConstants::*key;
};
// The order is part of the contract: LoadQuadrantLists puts data.lists[i] into entry i.
const QuadrantBox kQuadrants[] = {
    {u"vbox_important_and_urgent", &AppConstants::quadrant_ui},
    {u"vbox_important_and_not_urgent", &AppConstants::quadrant_nui},
    {u"vbox_not_important_and_urgent", &AppConstants::quadrant_uni},
    {u"vbox_not_important_and_not_urgent", &AppConstants::quadrant_nuni},
};

// Null when the view is missing or is no box; the callers test for that.
ui::Box* Quadrant(MainForm* form) {
  return dynamic_cast<ui::Box*>(form->FindControl(u"vbox_quadrant_view"));
}

std::u16string DateText(const DateIdInfo& date) {
  return FormatDateText(date.year, date.month, date.day);
}

// A named range shows its own label, a single day shows one date, and other ranges show both ends
// joined by "~".
std::u16string RangeLabel(const DateRangeSelection& range) {
  if (range.is_named) return range.label;
  if (IsSameDate(range.begin, range.end)) return DateText(range.begin);
  return DateText(range.begin) + u"~" + DateText(range.end);
}

}  // namespace

void MainForm::OnQuadrantSelected() {
  RefreshQuadrantHeader();
  LoadQuadrantLists();
}

ui::ListContainerElement* MainForm::CreateQuadrantItemRow() {
  // The leading :: selects the free function. Without it, name lookup would stop at this member,
  // which takes no argument.
  return ::zettrapad::CreateQuadrantItemRow(GetScalePercent());
}

void MainForm::RefreshQuadrantHeader() {
  RefreshQuadrantFilterHeader();
  ui::Box* view = Quadrant(this);
  auto* range = view ? dynamic_cast<ui::Box*>(view->FindSubControl(u"bb_calendar")) : nullptr;
  auto* label = range ? dynamic_cast<ui::Label*>(range->FindSubControl(u"label_date")) : nullptr;
  if (label) label->SetText(RangeLabel(GetQuadrantState().range));
}

void MainForm::LoadQuadrantLists() {
  ui::Box* view = Quadrant(this);
  ui::Box* boxes[4] = {};
  for (int i = 0; i < 4; ++i) {
    boxes[i] = view ? dynamic_cast<ui::Box*>(view->FindSubControl(kQuadrants[i].name)) : nullptr;
    // All four boxes are found before data is read, so a layout that lacks one leaves every list
    // as it was.
    if (!boxes[i]) return;
  }
  // One read transaction for the lists and every row's item.
  ViewSnapshot snapshot;
  QuadrantData data;
  const bool loaded = GetQuadrantData(GetQuadrantState(), &data);
  if (!loaded) {
    ShowTip(u"获取数据失败");
    return;
  }
  for (int i = 0; i < 4; ++i) {
    std::vector<ItemIdInfoExType> items;
    items.reserve(data.lists[i].size());
    for (const QuadrantItemEntry& entry : data.lists[i])
      items.push_back({entry.note_type, entry.item});
    // Unary * binds tighter than .*, so gAppConstants is dereferenced first and the key member is
    // then picked from the result.
    FillQuadrant(boxes[i], *gAppConstants.*kQuadrants[i].key, items);
  }
}

// Looks up the three controls and the priority's name before it changes anything, so a failure
// leaves the old label and rows in place.
void MainForm::FillQuadrant(ui::Box* quadrant, const std::u16string& priority,
                            const std::vector<ItemIdInfoExType>& items) {
  auto* label = dynamic_cast<ui::Label*>(quadrant->FindSubControl(u"label_text"));
  ui::Control* add = quadrant->FindSubControl(u"btn_add");
  auto* list = dynamic_cast<ui::ListBox*>(quadrant->FindSubControl(u"lb_items"));
  if (!label || !add || !list) return;
  std::u16string name;
  if (!GetPriorityName(priority, &name)) {
    ShowTip(u"获取数据失败");
    return;
  }
  add->SetToolTipText(u"加入" + name + u"的待办事项");
  label->SetText(name);
  const QuadrantFilter& filter = GetQuadrantState();
  const int scale = GetScalePercent();
  // Events are bound in the on_created step, because a reused row already has its handlers. The
  // closing false is |strict|: a row that cannot be made is skipped and the fill goes on.
  FillListRows(list, items.size(),
               {[this] { return CreateQuadrantItemRow(); },
                [this](ui::Control* row) { BindItemRowEvents(row); },
                [&](ui::Control* row, size_t i) {
                  // The captured references stay valid because FillListRows runs this before it
                  // returns.
                  FillQuadrantItemRow(row, filter, priority, items[i], scale);
                },
                false});
}

bool MainForm::OnQuadrantRangeClick(ui::EventArgs* args) {
  if (!args || !args->pSender) return true;
  const ui::UiRect window = GetPos();
  const ui::UiRect rc = args->pSender->GetPos();
  // The button's rectangle is relative to the window, so the window's corner is added: a window at
  // left 100 and a button at left 20 open the menu at 120.
  ZP_OPEN(ShowCalendarRangeSelectMenu,
          ui::UiPoint{window.left + rc.left, window.top + rc.bottom + kMenuDrop}, GetScalePercent(),
          GetQuadrantState().range,
          std::function<void(const DateRangeSelection&)>(ToWeakCallback(
              [this](const DateRangeSelection& range) { OnQuadrantRangeSelected(range); })));
  return true;
}

// Limits the range before storing it, and stores it before the refresh, because the header and the
// lists both read it back from GetQuadrantState().
void MainForm::OnQuadrantRangeSelected(const DateRangeSelection& picked) {
  // An inverted range is ignored.
  if (DaysFromCivil(picked.end.year, picked.end.month, picked.end.day) <
      DaysFromCivil(picked.begin.year, picked.begin.month, picked.begin.day)) {
    return;
  }
  DateRangeSelection range = picked;
  // A named range is exempt from the day limit.
  if (!range.is_named && CountDaysInRange({range.begin, range.end}) > kMaxPickedDays) {
    // The first day counts too, so 30 days are added: a range from 1 March is cut to end on 31
    // March, which makes 31 days.
    range.end = AddDaysToDate(range.begin, kMaxPickedDays - 1);
    ShowTip(u"日期范围最多选择" + nbase::Utf8ToWide(std::to_string(kMaxPickedDays)) + u"天");
  }
  GetQuadrantState().range = range;
  RefreshQuadrantHeader();
  LoadQuadrantLists();
}

void MainForm::OnQuadrantAddClick(const std::u16string& priority) {
  const auto& create = GetCalendarItemOperations().create_in_quadrant;
  // The operation may be unset, and calling an empty std::function would throw.
  if (create) create(this, GetQuadrantState(), priority);
}

void MainForm::OnQuadrantMoreClick(const std::u16string& priority) {
  ui::Box* view = Quadrant(this);
  ui::Box* box = nullptr;
  for (const QuadrantBox& q : kQuadrants) {
    if (*gAppConstants.*q.key == priority && view) {
      box = dynamic_cast<ui::Box*>(view->FindSubControl(q.name));
    }
  }
  ui::Control* more = box ? box->FindSubControl(u"btn_more") : nullptr;
  // Also reached when |priority| matches no table entry: |box| is then still null and no menu
  // opens.
  if (!more) return;
  const ui::UiRect window = GetPos();
  const ui::UiRect rc = more->GetPos();
  // The same offsets at every scale.
  ZP_OPEN(ShowQuadrantPrioritySettingMenu,
          ui::UiPoint{window.left + rc.left - kPriorityMenuLeftShift,
                      window.top + rc.bottom + kMenuDrop},
          GetScalePercent(), std::function<void(int)>(ToWeakCallback([this, priority](int choice) {
            OnQuadrantPriorityMenu(choice, priority);
          })));
}

void MainForm::OnQuadrantPriorityMenu(int choice, const std::u16string& priority) {
  if (choice != kQuadrantPriorityRename) return;
  std::u16string name;
  // The name is read when the rename is chosen, so the form starts from the name stored at that
  // moment.
  if (!GetPriorityName(priority, &name)) {
    ShowTip(u"获取数据失败");
    return;
  }
  ZP_OPEN(ShowPriorityRenameForm, GetOwnerMonitor(), priority, name);
}

}  // namespace zettrapad
