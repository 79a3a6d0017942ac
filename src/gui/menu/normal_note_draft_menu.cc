/*
 * Opens the draft menu behind a normal note's or a to-do item's button. Both entry points check
 * the thread and hand over to one builder, differing only in the layout and the icon folder they
 * pass. The builder opens the window first, since the entries are looked up in it, then gives each
 * entry its icon and its value, and shows the menu last.
 */
#include "src/gui/menu/normal_note_draft_menu.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/note_form_business_base.h"

namespace zettrapad {
namespace {

void ShowDraftMenu(const char16_t* layout, const char16_t* area, int scale, ui::UiPoint point,
                   std::function<void(int)> choice, ui::CMenuWnd::MenuCallback on_shown,
                   ui::CMenuWnd::MenuCallback on_closed) {
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  // After a failed open |menu| is not touched again, and |choice| is never called.
  if (!OpenMenuWindow(menu, layout, point)) return;
  const struct {
    const char16_t* name;
    const char16_t* stem;
    int value;
  } items[] = {
      {u"me_view_original", u"view_original", kDraftShowOriginal},
      {u"me_discard_draft", u"discard_draft", kDraftDiscard},
      {u"me_try_upload", u"try_upload", kDraftRetryUpload},
  };
  MenuEntries entries(menu, area, scale, kDefaultHoverSlots);
  for (const auto& item : items) {
    // An entry the layout lacks, or has as another control type, is skipped; the others still
    // work.
    if (!dynamic_cast<ui::CMenuElementUI*>(menu->FindControl(item.name))) continue;
    entries.SetUp(item.name, item.stem, false, EntryState::kKeep);
    // |choice| is not moved here, because the next entry needs it too.
    entries.Bind(item.name, choice, item.value);
  }
  menu->Show();
}

}  // namespace

void ShowNormalNoteDraftMenu(int scale, ui::UiPoint point, std::function<void(int)> choice,
                             ui::CMenuWnd::MenuCallback on_shown,
                             ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowDraftMenu(kDraftMenuLayout, u"main/normal_note/", scale, point, std::move(choice),
                std::move(on_shown), std::move(on_closed));
}

void ShowTodoItemDraftMenu(int scale, ui::UiPoint point, std::function<void(int)> choice,
                           ui::CMenuWnd::MenuCallback on_shown,
                           ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowDraftMenu(kTodoItemDraftMenuLayout, u"todo_note/todo_item/", scale, point, std::move(choice),
                std::move(on_shown), std::move(on_closed));
}

}  // namespace zettrapad
