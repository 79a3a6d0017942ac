// The two menus of "btn_more" and the item actions they start: abandon,
// reopen and delete change the stored item at once and close the window
// when they succeed; for a new item they only close the window.
#include <initializer_list>

#include "kit/base/thread_checker.h"
#include "kit/ui/menu/menu_wnd.h"
#include "platform/clipboard/clipboard.h"
#include "src/core/app_constants.h"
#include "src/core/operation_records.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/calendar_item_detail/calendar_item_detail_form.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"

namespace zettrapad {
namespace {

constexpr char16_t kMenuTitle[] = u"CALENDAR_ITEM_DETAIL_FORM_MENU";
using gui_shortcuts::kReadFailed;

struct MenuEntry {
  const char16_t* name;
  const char16_t* icon;  // "<icon>_default" and "<icon>_hover"
  std::function<void()> action;
};

void OpenItemMenu(ui::Window* owner, const std::u16string& layout, ui::UiPoint point,
                  const std::vector<MenuEntry>& entries, bool hide_cancel_done) {
  auto* menu = new ui::CMenuWnd(nullptr, nullptr, owner->GetHWND());
  if (!menu->Init(layout, point)) return;
  menu->SetText(kMenuTitle);
  const int scale = menu->GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"menu/calendar_item_detail/";
  for (const MenuEntry& entry : entries) {
    ui::Control* item = menu->FindControl(entry.name);
    if (!item) continue;
    const std::u16string icon = entry.icon;
    SetSubControlBkImage(item, u"control_icon_default", scale, folder, icon + u"_default");
    SetSubControlBkImage(item, u"control_icon_hover", scale, folder, icon + u"_hover");
    if (icon == u"icon_insert_image") {
      SetSubControlBkImage(item, u"control_icon_tip", scale, folder, u"icon_how_to");
    }
    if (hide_cancel_done && std::u16string(entry.name) == u"me_cancel_done")
      item->SetVisible(false);
    const std::function<void()> action = entry.action;
    item->AttachClick([action](ui::EventArgs*) {
      action();
      return true;
    });
  }
  menu->Show();
}

}  // namespace

void CalendarItemDetailForm::ShowUndoneItemMenu(ui::UiPoint point, const CHARRANGE& selection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OpenItemMenu(
      this, u"calendar_item_detail/vqx_undone_item_menu.xml", point,
      {{u"me_insert_image", u"icon_insert_image",
        ToWeakCallback([this, selection] { InsertImageAt(selection); })},
       {u"me_copy", u"icon_copy", ToWeakCallback([this] { CopyAllContent(); })},
       {u"me_assign", u"icon_assign", ToWeakCallback([this, point] { ShowAssignMenu(point); })},
       {u"me_abandon", u"icon_abandon", ToWeakCallback([this] { AbandonItem(); })},
       {u"me_delete", u"icon_delete", ToWeakCallback([this] { DeleteItem(); })}},
      false);
}

void CalendarItemDetailForm::ShowDoneItemMenu(ui::UiPoint point, const CHARRANGE& selection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OpenItemMenu(this, u"calendar_item_detail/vqx_done_item_menu.xml", point,
               {{u"me_insert_image", u"icon_insert_image",
                 ToWeakCallback([this, selection] { InsertImageAt(selection); })},
                {u"me_cancel_done", u"icon_cancel_done", ToWeakCallback([this] { ReopenItem(); })},
                {u"me_copy", u"icon_copy", ToWeakCallback([this] { CopyAllContent(); })},
                {u"me_delete", u"icon_delete", ToWeakCallback([this] { DeleteItem(); })}},
               create_);
}

void CalendarItemDetailForm::CopyAllContent() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::RichEdit* edit = GetContentEdit();
  platform::Clipboard* clipboard = platform::Clipboard::Get();
  if (!edit || !clipboard) return;
  edit->SendMessage(EM_SETSEL, 0, -1);
  CopyRichEditSelection(*clipboard, edit);
  edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), 0);
}

void CalendarItemDetailForm::AbandonItem() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (create_) return Close(1);
  ItemOperationInfoType request;
  MakeItemOperationWithDate(&request, ItemEx(), true, true, GetTodayDate());
  if (!GetWindowLimitChecks().CheckTodoItemOperation(request, MakeMessageContext())) return;
  TodoItemData::ItemCommonExData stored;
  if (!GetTodoItemData(item_.item, &stored)) return ShowTip(kReadFailed);
  if (!IsTodoItemOpen(stored)) return ShowTip(u"该事项已经完成或者放弃了");
  // The current occurrence: the repeat's date, else today.
  const DateIdInfo date = GetTodoItemShownDate(stored);
  DoTodoItem(WeakResult(&CalendarItemDetailForm::OnItemActionDone), item_.item, true, date, false);
}

void CalendarItemDetailForm::ReopenItem() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (create_) return Close(1);
  if (!CheckItemOperation(kItemOprUndoCompleteItem)) return;
  ModifyTodoItemUndone(WeakResult(&CalendarItemDetailForm::OnItemActionDone), item_.item);
}

void CalendarItemDetailForm::DeleteItem() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (create_) return Close(1);
  if (!CheckItemOperation(kItemOprDeleteItems)) return;
  auto* dialog =
      new RemoveItemReconfirmForm(nullptr, nullptr, ToWeakCallback([this] { DoDeleteItem(); }));
  if (!dialog->Create(GetScalePercent(), GetHWND(), u"", kFormStyle, 0x00000080, true)) return;
  dialog->CenterWindow();
  dialog->ShowModalFake(GetHWND());
}

void CalendarItemDetailForm::DoDeleteItem() {
  if (create_) return Close(1);
  DeleteTodoItems(WeakResult(&CalendarItemDetailForm::OnItemActionDone), {item_.item});
}

void CalendarItemDetailForm::OnItemActionDone(bool ok, const std::u16string& message) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OnSaveDone(ok, message);
}

}  // namespace zettrapad
