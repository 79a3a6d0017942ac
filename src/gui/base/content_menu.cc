/*
 * Connects the entries of a text field's context menu to actions supplied by the opener. The
 * actions are stored at construction and attached by name in InitWindow, so they have to be
 * complete before the menu is opened. ShowTextFieldContentMenu goes the whole way for a plain
 * field: it makes the actions, creates the menu, opens it at the cursor and shows it.
 */
#include "src/gui/base/content_menu.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"

namespace zettrapad {

ContentMenu::ContentMenu(Action copy, Action paste, Action select_all, HWND parent)
    : ui::CMenuWnd(nullptr, nullptr, parent),
      copy_(std::move(copy)),
      paste_(std::move(paste)),
      select_all_(std::move(select_all)) {}

// An entry that the layout lacks, or that is not a list element, is skipped. The click handler
// holds its own copy of |action|.
void ContentMenu::Bind(const std::u16string& name, const Action& action) {
  auto* entry = dynamic_cast<ui::ListContainerElement*>(FindControl(name));
  if (!entry) return;
  entry->AttachClick(ToWeakCallback([action](ui::EventArgs*) {
    if (action) action();
    return true;
  }));
  entry->SetEnabled(static_cast<bool>(action));
}

void ContentMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd::InitWindow();
  Bind(u"me_copy", copy_);
  Bind(u"me_paste", paste_);
  Bind(u"me_all", select_all_);
}

ContentMenuEx::ContentMenuEx(Action copy, Action paste, Action select_all, Action insert_image,
                             HWND parent)
    : ContentMenu(std::move(copy), std::move(paste), std::move(select_all), parent),
      insert_image_(std::move(insert_image)) {}

void ContentMenuEx::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Binds the three shared entries first; only the image entry is added here.
  ContentMenu::InitWindow();
  Bind(u"me_insert_image", insert_image_);
}

// |ex| picks the layout and not the class, so it has to match the type of |menu|: a plain
// ContentMenu never binds the image entry.
bool OpenContentMenu(ContentMenu* menu, bool ex, ui::UiPoint point, const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string layout = ex ? u"menu/vqx_content_menu_ex.xml" : u"menu/vqx_content_menu.xml";
  if (!menu->Init(layout, point, ui::CMenuWnd::kPopupDown, false)) return false;
  menu->SetText(title);
  return true;
}

ContentMenuActions TextFieldActions(ui::Window* owner, ui::RichEdit* field) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The callbacks hold |field| as a bare pointer and are guarded by the owner's life alone, so the
  // field must last as long as |owner|.
  ContentMenuActions actions;
  // The field's own copy and paste, as its keys do them.
  actions.copy = owner->ToWeakCallback([field] { field->SendMessage(WM_COPY); });
  actions.paste = owner->ToWeakCallback([field] { field->SendMessage(WM_PASTE); });
  actions.select_all = owner->ToWeakCallback([field] {
    // For a rich edit the range 0 to -1 means the whole text. SendMessage returns after the
    // message is handled, so a local range is enough.
    CHARRANGE all{0, -1};
    field->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    field->SetFocus();
  });
  return actions;
}

void ShowTextFieldContentMenu(ui::Window* owner, ui::RichEdit* field, const std::u16string& title,
                              bool paste) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ContentMenuActions actions = TextFieldActions(owner, field);
  // Bind disables an entry whose action is empty, so dropping the action is all it takes.
  if (!paste) actions.paste = nullptr;
  auto* menu = new ContentMenu(std::move(actions.copy), std::move(actions.paste),
                               std::move(actions.select_all));
  if (OpenContentMenu(menu, false, ui::GetCursorPos(), title)) menu->Show();
}

}  // namespace zettrapad
