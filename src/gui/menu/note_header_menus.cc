/*
 * Builds two menus of the note window: the "more" menu, whose entries depend on what the note
 * permits, and the note type selector, which is driven by a table. Both open the window first,
 * return early if that fails, configure the entries and call Show last. Choices come back through
 * the caller's callbacks.
 */
#include "src/gui/menu/note_header_menus.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/menu_pattern.h"
#include "src/module/data/limit_data/note_checks.h"

namespace zettrapad {

// The move and copy callbacks go to the menu object itself, while the create copy, export and
// history entries report through choice.
void ShowNoteMoreMenu(ui::UiPoint point, int scale, const NoteEntryInfo& target,
                      FolderTargetCallback on_move, FolderTargetCallback on_copy,
                      ui::CMenuWnd::MenuCallback on_shown, ui::CMenuWnd::MenuCallback on_closed,
                      NoteMoreMenuChoice choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new NoteMultiMenuEx(target, std::move(on_move), std::move(on_copy),
                                   std::move(on_shown), std::move(on_closed));
  if (!OpenMenuWindow(menu, u"menu/main/note/vqx_note_more_menu.xml", point)) return;
  const NoteIdInfoExType& note = target.note;
  // Asks the limit check about one operation on this note and turns the answer into an entry
  // state. It holds a reference into target, so it must not outlive this call.
  auto verdict = [&note](int32_t kind) {
    NoteMoveTargetInfoType info;
    MakeNoteMoveTarget(&info, kind, note);
    return EntryStateOf(true, LimitData::CanDoNoteOperation(info));
  };
  MenuEntries entries(menu, u"main/note/", scale, kDefaultHoverSlots);
  entries.RegisterWith(menu);
  entries.SetUp(u"me_create_copy", u"create_copy", false, verdict(kNoteOprCreateCopy));
  // Moving goes through the header's own move button.
  if (ui::Control* move = FindMenuItem(menu, u"bb_move")) move->SetVisible(false);
  // Copy gets no verdict here; its state is kept, and the entry is hidden for a virtual note.
  entries.SetUp(u"bb_copy", u"copy", false, EntryState::kKeep);
  entries.SetSubMenuArrow(u"bb_copy");
  if (ui::Control* copy = FindMenuItem(menu, u"bb_copy")) copy->SetVisible(!note.is_virtual);
  entries.SetUp(u"me_export", u"export", false, verdict(kNoteOprExport));
  entries.SetUp(u"me_history", u"history", false, verdict(kNoteOprOpenBackups));
  // The callback is passed to three entries in turn, so it must not be moved into the first.
  entries.Bind(u"me_create_copy", choice, kNoteMoreCreateCopy);
  entries.Bind(u"me_export", choice, kNoteMoreExport);
  entries.Bind(u"me_history", choice, kNoteMoreBackups);
  menu->Show();
}

void ShowNoteTypeSelectMenu(int scale, ui::UiPoint point, NoteTypeSelectMenuChoice choice,
                            ui::CMenuWnd::MenuCallback on_shown,
                            ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  if (!OpenMenuWindow(menu, u"menu/main/show_note_type/vqx_note_form_show_note_type_menu.xml",
                      point)) {
    return;
  }
  struct Entry {
    const char16_t* name;
    const char16_t* stem;
    ShowNoteTypeSelectMenuItemOpr value;
  };
  // Each row ties an entry to its icon stem and reported value, so rows can be reordered freely;
  // clicking me_calendar reports kShowNoteTypeCalendar.
  const Entry table[] = {
      {u"me_all", u"note_type_all", kShowNoteTypeAll},
      {u"me_normal", u"note_type_normal", kShowNoteTypeNormal},
      {u"me_todo", u"note_type_todo", kShowNoteTypeTodo},
      {u"me_remind", u"note_type_remind", kShowNoteTypeRemind},
      {u"me_timeaxis", u"note_type_timeaxis", kShowNoteTypeTimeAxis},
      {u"me_calendar", u"calendar", kShowNoteTypeCalendar},
      {u"me_quadrant", u"quadrant", kShowNoteTypeQuadrant},
  };
  MenuEntries entries(menu, u"main/show_note_type/", scale, kDefaultHoverSlots);
  for (const Entry& entry : table) entries.SetUp(entry.name, entry.stem, false, EntryState::kKeep);
  for (const Entry& entry : table) {
    AttachMenuItemClick(MenuChoiceHandler(choice, entry.value), menu, entry.name);
  }
  menu->Show();
}

}  // namespace zettrapad
