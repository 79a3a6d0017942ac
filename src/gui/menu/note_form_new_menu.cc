/*
 * Builds the note window's "new" menu in a fixed order: open the window from its layout, set icons
 * and visibility from the note's kind, attach one click handler per entry, then show it. The
 * chosen value reaches the caller only through the choice callback.
 */
#include "src/gui/menu/note_form_new_menu.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"

namespace zettrapad {

void ShowNoteFormHeaderNewMenu(int scale, ui::UiPoint point, const std::u16string& kind,
                               std::function<void(NoteFormHeaderNewMenuItemOpr)> choice,
                               ui::CMenuWnd::MenuCallback on_shown,
                               ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, u"menu/main/vqx_note_form_new_menu.xml", point)) return;
  const AppConstants& c = *gAppConstants;
  MenuEntries entries(menu, u"main/header_new/", scale);
  const auto item = [&](const char16_t* name, const std::u16string& item_kind) {
    entries.SetIcon(name, u"control_icon_gray", u"icon_item_new_default");
    entries.SetIcon(name, u"control_icon_light", u"icon_item_new_hover");
    if (ui::Control* entry = FindMenuItem(menu, name)) entry->SetVisible(kind == item_kind);
  };
  item(u"me_new_todo_item", c.note_type_todo);
  item(u"me_new_remind_item", c.note_type_remind);
  item(u"me_new_timeaxis_item", c.note_type_timeaxis);
  // The separator is hidden with an empty or normal kind, which have no item entry to set apart.
  if (ui::Control* spliter = menu->FindControl(u"control_spliter")) {
    spliter->SetVisible(!kind.empty() && kind != c.note_type_normal);
  }
  for (const auto& [name, stem] :
       {std::pair{u"me_new_normal", u"normal"}, std::pair{u"me_new_todo", u"todo"},
        std::pair{u"me_new_remind", u"remind"}, std::pair{u"me_new_timeaxis", u"timeaxis"}}) {
    entries.SetUp(name, std::u16string(u"note_type_") + stem, true, EntryState::kKeep);
  }
  // Indexed by enum value, so the order must match NoteFormHeaderNewMenuItemOpr: value 4,
  // NewTodoNote, attaches to me_new_todo.
  const char16_t* const items[] = {
      u"me_new_todo_item", u"me_new_remind_item", u"me_new_timeaxis_item", u"me_new_normal",
      u"me_new_todo",      u"me_new_remind",      u"me_new_timeaxis"};
  for (int value = NewTodoItem; value <= NewTimeAxisNote; ++value) {
    AttachMenuItemClick(MenuChoiceHandler(choice, static_cast<NoteFormHeaderNewMenuItemOpr>(value)),
                        menu, items[value]);
  }
  menu->Show();
}

}  // namespace zettrapad
