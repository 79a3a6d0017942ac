/*
 * Shared helpers that look up an item panel's controls under "vbox_note", change row selection,
 * set the tail bar and row menu buttons, and load item content into an edit. They hold no state of
 * their own: lookups start from the form, panel or tail passed in, and a control of the wrong type
 * counts as missing. Panel and tree lookups chain from form to note area to panel to "tv_items".
 * Reveal work instead goes through the UI thread's task queue and repeats while its step asks for
 * more.
 */
#include "src/gui/main/items/item_panel_frame.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/gui/base/row_behaviours.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_collections.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"

namespace zettrapad {
namespace {

ui::Box* SubBox(ui::Box* parent, const char16_t* name) {
  return dynamic_cast<ui::Box*>(FindNearestSubControl(parent, name));
}

// The step returns true to be called again. With retries_left at 2 it runs at most three times:
// now, then with 1 and 0 left. Each wait is a posted task, so the UI thread is not blocked between
// tries.
void RunRevealStep(std::function<bool()> step, int retries_left) {
  if (!step() || retries_left <= 0) return;
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber,
      [step = std::move(step), retries_left] { RunRevealStep(step, retries_left - 1); },
      nbase::TimeDelta::FromMilliseconds(kRevealRetryMs));
}

}  // namespace

// All five controls must be found; otherwise the result is false and *out keeps its old value.
bool FindItemPanelArea(MainForm* form, const char16_t* panel_name, ItemPanelArea* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemPanelArea area;
  area.note_area = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_note")) : nullptr;
  if (!area.note_area) return false;
  area.panel = SubBox(area.note_area, panel_name);
  area.mask = FindNearestSubControl(area.note_area, u"box_private_mask");
  area.header = SubBox(area.note_area, u"box_note_header");
  area.tail = SubBox(area.note_area, u"hbox_note_tail");
  if (!area.panel || !area.mask || !area.header || !area.tail) return false;
  *out = area;
  return true;
}

// Needs only the panel, so it can succeed where FindItemPanelArea fails for want of a mask, header
// or tail.
ui::Box* FindItemPanel(MainForm* form, const char16_t* panel_name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* area = form ? dynamic_cast<ui::Box*>(form->FindControl(u"vbox_note")) : nullptr;
  return SubBox(area, panel_name);
}

ItemsTreeView* FindItemsTreeIn(ui::Box* panel) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return dynamic_cast<ItemsTreeView*>(FindNearestSubControl(panel, u"tv_items"));
}

ItemsTreeView* FindItemsTreeOf(MainForm* form, const char16_t* panel_name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return FindItemsTreeIn(FindItemPanel(form, panel_name));
}

bool GetShownNote(MainForm* form, NoteIdInfoExType* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!form) return false;
  const NoteRefInfoType ref = form->GetCurrentNoteRef();
  if (ref.is_none) return false;
  *out = ref.note_ex;
  return true;
}

void ClearItemRowSelection(ui::MultiSelectListBox* list) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A replacing selection of no row empties the set.
  if (list) list->ui::MultiSelectListBox::SelectItem(-1, false, false);
}

// A row that is not a list element returns before the clearing, so the old selection stays.
void SelectOnlyItemRow(ui::MultiSelectListBox* list, ui::Control* row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* element = dynamic_cast<ui::ListContainerElement*>(row);
  if (!list || !element) return;
  ClearItemRowSelection(list);
  list->AddToSelection(element->GetIndex(), true);
}

// The ids in `selected` must match the rows now selected, because the surplus is dropped by
// toggling: an unselected row would be switched on instead. With limit 3 and A, B, C selected,
// clicking D toggles A off and then D on, leaving B, C, D. Clicking a selected row skips the
// trimming.
void ToggleItemRowCapped(ui::MultiSelectListBox* list, ui::Control* row, int limit,
                         std::vector<ItemIdInfoType> selected,
                         const std::function<ui::Control*(const ItemIdInfoType&)>& find) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* element = dynamic_cast<ui::ListContainerElement*>(row);
  if (!list || !element) return;
  if (!element->IsSelected()) {
    while (!selected.empty() && static_cast<int>(selected.size()) >= limit) {
      if (auto* top = dynamic_cast<ui::ListContainerElement*>(find(selected.front()))) {
        list->ToggleSelection(top->GetIndex(), true);
      }
      // Erased even when no row was found for the id, or the loop would never end.
      selected.erase(selected.begin());
    }
  }
  list->ToggleSelection(element->GetIndex(), true);
}

void SetCreateItemTip(ui::Box* box, const std::u16string& kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  std::u16string tip;
  if (kind == k.note_type_todo) {
    tip = u"添加一条待办事项";
  } else if (kind == k.note_type_remind) {
    tip = u"添加一条提醒事项";
  } else if (kind == k.note_type_timeaxis) {
    tip = u"添加一条时间轴事项";
  } else {
    return;
  }
  if (ui::Control* button = box ? box->FindSubControl(u"bb_create_item") : nullptr) {
    button->SetToolTipText(tip);
  }
}

// The tail must not be null. Controls are changed as the lookups proceed, so a false result can
// leave the bar partly updated. With top_at 0 and privacy "on", "bb_top" and "bb_set_not_private"
// show while their counterparts hide.
bool ShowRealNoteTail(ui::Box* tail, int64_t top_at, const std::u16string& privacy,
                      const std::u16string& kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  tail->SetFadeVisible(true);
  ui::Control* tips = tail->FindSubControl(u"hbox_tips");
  ui::Box* functions = SubBox(tail, u"hbox_functions");
  ui::Control* more = tail->FindSubControl(u"bb_more");
  ui::Control* program = tail->FindSubControl(u"hbox_zettrapad");
  ui::Box* create = SubBox(tail, u"hbox_create_item");
  if (!tips || !functions || !more || !program || !create) return false;
  tips->SetFadeVisible(false);
  program->SetFadeVisible(true);
  ui::Control* top = functions->FindSubControl(u"bb_top");
  ui::Control* cancel_top = functions->FindSubControl(u"bb_cancel_top");
  ui::Control* set_private = functions->FindSubControl(u"bb_set_private");
  ui::Control* set_public = functions->FindSubControl(u"bb_set_not_private");
  if (!top || !cancel_top || !set_private || !set_public) return false;
  functions->SetFadeVisible(true);
  more->SetFadeVisible(true);
  create->SetFadeVisible(true);
  SetCreateItemTip(create, kind);
  if (ui::Control* button = create->FindSubControl(u"bb_create_item")) button->SetFadeVisible(true);
  top->SetFadeVisible(top_at == 0);
  cancel_top->SetFadeVisible(top_at != 0);
  const bool is_private = privacy == u"on";
  set_private->SetFadeVisible(!is_private);
  set_public->SetFadeVisible(is_private);
  return true;
}

// Shows "btn_menu" on the row under the point and hides it on the other rows in view. A point
// outside the list changes nothing, and is_row must hold a callable.
void UpdateRowMenuButtonsIn(ui::MultiSelectTreeView* tree, ui::UiPoint point,
                            const std::function<bool(ui::Control*)>& is_row) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!tree || !tree->IsVisible()) return;
  const ui::UiRect list = tree->GetPos();
  if (!list.IsPointIn(point)) return;
  for (int i = 0; i < tree->GetCount(); ++i) {
    auto* node = dynamic_cast<ui::Box*>(tree->GetItemAt(static_cast<size_t>(i)));
    if (!node || !node->IsVisible()) continue;
    const ui::UiRect rect = node->GetPosWithScrollOffset();
    // With a list spanning 100 to 400, a row ending at 100 is skipped and one starting at 400 ends
    // the loop. Stopping there relies on rows being laid out top to bottom in index order.
    if (rect.bottom <= list.top) continue;
    if (rect.top >= list.bottom) break;
    if (!is_row(node)) continue;
    if (ui::Control* menu = node->FindSubControl(u"btn_menu")) {
      menu->SetVisible(rect.IsPointIn(point));
    }
  }
}

// Even the first try is posted, so it runs after the caller has returned; whatever the step
// captures must still be valid then.
void PostRevealStep(std::function<bool()> step) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::PostTaskToThread(kUiThreadNumber,
                          [step = std::move(step)] { RunRevealStep(step, kRevealRetries); });
}

// Subtracts the window's origin: with the window at (200, 100), screen point (250, 130) becomes
// (50, 30). The form must not be null.
ui::UiPoint ScreenToClientOf(MainForm* form, ui::UiPoint screen) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiRect window = form->GetPos();
  return {screen.x - window.left, screen.y - window.top};
}

// Tests the scrolled position, so the point is matched against where the row currently appears.
bool IsPointInRow(ui::Control* row, ui::UiPoint client) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return row && row->GetPosWithScrollOffset().IsPointIn(client);
}

// Without a session the image folder is passed as an empty string and the content is still loaded.
// The form is dereferenced for its scale, so it must not be null.
void LoadItemContent(MainForm* form, ui::RichEdit* edit, const std::u16string& json) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Runtime& runtime = Runtime::GetInstance();
  const AppConfig& config = runtime.app_config();
  const auto session = runtime.GetSession();
  const std::u16string images =
      session ? nbase::Utf8ToWide(session->account_image_folder) : std::u16string();
  ContentJsonToRichEdit(edit, json, 96, form->GetScalePercent(),
                        NoteFontSetting{config.font_name, config.font_size}, images,
                        [](const std::u16string&) { ShowMainFormTip(u"解析图片失败"); });
}

}  // namespace zettrapad
