#include "src/gui/item_sort/item_sort_form.h"

#include <algorithm>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/window/monitor.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/remind_item_data/set_remind_item_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "src/runtime/runtime.h"
#include "src/runtime/shared_settings.h"
#include "src/utils/content_text.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

constexpr char16_t kItemRowLayout[] = u"sort/vqx_item_sort_item.xml";
constexpr char16_t kSplitterRowLayout[] = u"sort/vqx_item_sort_spliter.xml";
constexpr char16_t kDropColor[] = u"gray_200";

ItemSortForm::SaveCall& SaveOverride() {
  static ItemSortForm::SaveCall call;
  return call;
}

const std::u16string& KindOf(const NoteIdInfoExType& note) {
  return note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
}

bool NewestInFront(const NoteIdInfoExType& note) {
  if (KindOf(note) == gAppConstants->note_type_remind) return true;
  return IsSettingOn(GlobalConfig::GetInstance().create_todo_item_in_front_onoff);
}

}  // namespace

std::vector<int> MoveSortRows(std::vector<int> rows, int source, int target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int count = static_cast<int>(rows.size());
  if (source < 1 || source >= count - 1 || source % 2 == 0 || target < 0 || target >= count ||
      target % 2 == 1 || target == source - 1 || target == source + 1) {
    return rows;
  }
  const int item = rows[source];
  const int below = rows[source + 1];
  rows.erase(rows.begin() + source, rows.begin() + source + 2);
  const int at = (target > source ? target - 2 : target) + 1;
  rows.insert(rows.begin() + at, {item, below});
  return rows;
}

std::vector<int64_t> SortValuesFor(size_t n, bool newest_in_front) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<int64_t> values;
  for (size_t i = 0; i < n; ++i) {
    values.push_back(newest_in_front ? static_cast<int64_t>(n - i) : static_cast<int64_t>(i + 1));
  }
  return values;
}

bool UsableSortFormSize(int32_t width, int32_t height, int32_t work_width, int32_t work_height) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return width > 0 && height > 0 && width <= work_width && height <= work_height;
}

void ItemSortForm::SetSaveCallForTesting(SaveCall call) { SaveOverride() = std::move(call); }

void ItemSortForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  list_ = dynamic_cast<ui::ListBox*>(FindControl(u"lb_items"));
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_cancel", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_confirm", [this] { OnConfirmClick(); });
  for (const char16_t* name : {u"hbox_tip", u"vbox_loading"}) {
    if (ui::Control* c = FindControl(name)) c->SetVisible(false);
  }
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(ui::kEventMouseMove, ToWeakCallback([this](ui::EventArgs* args) {
                               if (source_ < 0 || !list_) return true;
                               const ui::UiRect list = list_->GetPos();
                               if (!list.IsPointIn(args->ptMouse)) {
                                 OnDragOutside();
                                 return true;
                               }
                               const int row = RowAtPoint(args->ptMouse.y);
                               if (row < 0) return true;
                               const ui::UiRect rc =
                                   list_->GetItemAt(row)->GetPosWithScrollOffset();
                               OnDragOver(row, args->ptMouse.y < (rc.top + rc.bottom) / 2);
                               return true;
                             }));
    root->AttachBubbledEvent(ui::kEventKillFocus, ToWeakCallback([this](ui::EventArgs*) {
                               CancelDrag();
                               return true;
                             }));
  }
  ApplyTheme();
}

// |y| is where the pointer is: the rows are where the list's scroll put them.
int ItemSortForm::RowAtPoint(int y) const {
  if (!list_) return -1;
  for (int i = 0; i < list_->GetCount(); ++i) {
    const ui::UiRect rc = list_->GetItemAt(i)->GetPosWithScrollOffset();
    if (y >= rc.top && y < rc.bottom) return i;
  }
  return -1;
}

void ItemSortForm::SetItems(const NoteIdInfoExType& note, const std::vector<SortItemInfo>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  note_ = note;
  source_ = target_ = -1;
  if (!list_) return;
  list_->RemoveAll();
  const auto add_splitter = [this] {
    if (ui::Box* row = ui::CreateBoxFromLayout(kSplitterRowLayout)) {
      row->SetBkColor(u"");
      list_->Add(row);
    }
  };
  if (!items.empty()) add_splitter();
  for (const SortItemInfo& entry : items) {
    ui::Box* row = ui::CreateBoxFromLayout(kItemRowLayout);
    if (!row) continue;
    row->SetDataID(entry.item_id.is_team
                       ? u"t:" + entry.item_id.team_id + u":" + entry.item_id.remote_item_id
                       : u"u:" + entry.item_id.local_item_id);
    if (ui::Control* mark = row->FindSubControl(u"hbox_image_mark")) {
      mark->SetVisible(entry.has_images);
    }
    if (auto* text = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_item_text"))) {
      text->SetText(entry.text);
    }
    row->AttachButtonDown(ToWeakCallback([this, row](ui::EventArgs*) {
      OnItemButtonDown(list_->GetItemIndex(row));
      return true;
    }));
    row->AttachButtonUp(ToWeakCallback([this](ui::EventArgs*) {
      OnItemButtonUp();
      return true;
    }));
    list_->Add(row);
    add_splitter();
  }
}

std::vector<ItemIdInfoType> ItemSortForm::ItemOrder() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<ItemIdInfoType> order;
  if (!list_) return order;
  for (int i = 1; i < list_->GetCount(); i += 2) {
    const std::u16string id = list_->GetItemAt(i)->GetDataID();
    if (id.rfind(u"u:", 0) == 0) {
      order.push_back({false, id.substr(2), u"", u""});
    } else if (id.rfind(u"t:", 0) == 0) {
      const size_t colon = id.find(u':', 2);
      order.push_back({true, u"", id.substr(2, colon - 2), id.substr(colon + 1)});
    }
  }
  return order;
}

int ItemSortForm::RowCount() const { return list_ ? list_->GetCount() : 0; }

void ItemSortForm::SetSplitterMark(int row, bool on) {
  if (!list_ || row < 0 || row >= list_->GetCount()) return;
  list_->GetItemAt(row)->SetBkColor(on ? kDropColor : u"");
}

void ItemSortForm::OnItemButtonDown(int row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!list_ || row < 0) return;
  source_ = row;
  list_->SelectItem(row, false, false);
}

void ItemSortForm::OnDragOver(int row, bool upper_half) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (source_ < 0) return;
  const int target = row % 2 == 1 ? (upper_half ? row - 1 : row + 1) : row;
  if (target == target_) return;
  SetSplitterMark(target_, false);
  target_ = target;
  SetSplitterMark(target_, true);
}

void ItemSortForm::OnDragOutside() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetSplitterMark(target_, false);
  target_ = -1;
}

void ItemSortForm::CancelDrag() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OnDragOutside();
  source_ = -1;
}

void ItemSortForm::OnItemButtonUp() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (source_ < 0) return;
  if (target_ >= 0) {
    SetSplitterMark(target_, false);
    MoveItem(source_, target_);
    target_ = -1;
  }
  source_ = -1;
}

void ItemSortForm::MoveItem(int source, int target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!list_) return;
  std::vector<int> rows(list_->GetCount());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  const std::vector<int> moved = MoveSortRows(rows, source, target);
  if (moved == rows) return;
  std::vector<ui::Control*> controls;
  for (int i : moved) controls.push_back(list_->GetItemAt(i));
  for (size_t i = 0; i < controls.size(); ++i) list_->SetItemIndex(controls[i], i);
  for (size_t i = 0; i < controls.size(); ++i) {
    if (controls[i] == controls[0] || moved[i] != source) continue;
    list_->SelectItem(static_cast<int>(i), false, false);
  }
}

void ItemSortForm::OnConfirmClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::vector<ItemIdInfoType> order = ItemOrder();
  const bool todo = KindOf(note_) == gAppConstants->note_type_todo;
  const std::vector<int64_t> values = SortValuesFor(order.size(), NewestInFront(note_));
  std::vector<ItemSortValue> entries;
  for (size_t i = 0; i < order.size(); ++i) entries.push_back({order[i], values[i]});
  if (ui::Control* loading = FindControl(u"vbox_loading")) loading->SetVisible(true);
  ResultCallback done =
      ToWeakCallback([this](bool ok, const std::u16string& message) { OnSaveResult(ok, message); });
  if (SaveOverride()) return SaveOverride()(todo, entries, std::move(done));
  if (entries.empty()) return done(false, u"获取数据失败");
  if (todo) {
    std::vector<TodoItemSortEntry> rows;
    for (const ItemSortValue& e : entries) rows.push_back({e.item_id, e.sort});
    return ModifyTodoItemsSort(rows, done);
  }
  std::vector<RemindItemSortEntry> rows;
  for (const ItemSortValue& e : entries) rows.push_back({e.item_id, e.sort});
  SetRemindItemsSort(rows, done);
}

void ItemSortForm::OnSaveResult(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* loading = FindControl(u"vbox_loading")) loading->SetVisible(false);
  if (ok) return Close(1);
  ui::Control* tip = FindControl(u"hbox_tip");
  if (!tip) return;
  tip->SetVisible(true);
  SetWindowControlText(this, u"label_tip", message);
  SetFocus(tip);
}

LRESULT ItemSortForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // One measure both ways: the window less its shadow.
  const ui::UiRect rc = WindowRectWithoutShadow(this);
  DataDB& db = Runtime::GetInstance().data_db();
  if (db.IsOpen() && db.SetMiscInt64(u"sort_form_width", rc.GetWidth())) {
    db.SetMiscInt64(u"sort_form_height", rc.GetHeight());
  }
  return PopupFormBase::OnClose(msg, wparam, lparam, handled);
}

void ItemSortForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const ui::UiRect corner{8, 8, 8, 8};
  SetWindowButtonStateImages(this, u"btn_cancel", scale, common, u"btn_cancel_", false, corner);
  SetWindowButtonStateImages(this, u"btn_confirm", scale, common, u"btn_confirm_", false, corner);
}

void ItemSortForm::RestoreStoredSize() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int32_t width = 0;
  int32_t height = 0;
  ui::MonitorInfo monitor;
  if (ReadSortFormSize(&width, &height) &&
      ui::GetMonitorInfo(ui::MonitorFromWindow(GetHWND(), MONITOR_DEFAULTTONEAREST), &monitor) &&
      UsableSortFormSize(width, height, monitor.work.GetWidth(), monitor.work.GetHeight())) {
    // Stored without the shadow, so the shadow goes back around it.
    const ui::UiRect shadow = IsShadowAttached() ? GetShadowCorner() : ui::UiRect();
    const ui::UiRect pos = GetPos();
    MoveWindow(pos.left, pos.top, width + shadow.left + shadow.right,
               height + shadow.top + shadow.bottom);
    CenterWindow();
  }
}

ItemSortForm* OpenItemSortForm(HMONITOR monitor, const NoteIdInfoExType& note,
                               const std::vector<SortItemInfo>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool open = FindForm<ItemSortForm>(kItemSortWindowId) != nullptr;
  auto* form = ShowFormOnMonitor<ItemSortForm>(monitor, kItemSortWindowId);
  if (!form) return nullptr;
  if (!open) form->RestoreStoredSize();
  form->SetItems(note, items);
  MakeFormTopMost(form);
  return form;
}

void FillItemSortOpeners(WindowOpeners* openers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  openers->ShowItemSortForm = [](HMONITOR monitor, const NoteIdInfoExType& note) {
    // The calling window has checked that the items read.
    std::vector<SortItemInfo> items;
    if (!CollectSortableItems(note, &items)) return;
    OpenItemSortForm(monitor, note, items);
  };
}

}  // namespace zettrapad
