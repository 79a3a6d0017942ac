/*
 * Builds the menus of the note list and of the note tabs. Each function opens a window from its
 * layout, works out which entries are hidden, greyed or live, binds a choice value to each entry
 * and only then shows the menu. When the window cannot be opened the function returns at once and
 * no choice is ever reported. Rights come from LimitData, asked afresh on every opening, so no
 * state is kept between two menus.
 */
#include "src/gui/menu/note_brief_menus.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/list_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/module/data/limit_data/note_checks.h"
#include "src/module/data/todo_note_data/virtual_todo_lists.h"

namespace zettrapad {
namespace {

constexpr char16_t kNoteBriefMenuArea[] = u"main/note_brief/";

// Asks LimitData whether operation |kind| is allowed on |note|. The question has to be put in the
// move-target form, so the note is converted first.
bool CanDoNote(int32_t kind, const NoteIdInfoExType& note) {
  NoteMoveTargetInfoType info;
  MakeNoteMoveTarget(&info, kind, note);
  return LimitData::CanDoNoteOperation(info);
}

// |layout| is a bare file name under menu/main/note_brief/. The returned menu is open but not
// shown, so the caller fills it and calls Show(); on nullptr the caller must stop.
ui::CMenuWnd* OpenPlainMenu(const std::u16string& layout, ui::UiPoint point,
                            ui::CMenuWnd::MenuCallback on_shown,
                            ui::CMenuWnd::MenuCallback on_closed) {
  auto* menu = new ui::CMenuWnd(std::move(on_shown), std::move(on_closed), nullptr);
  return OpenMenuWindow(menu, u"menu/main/note_brief/" + layout, point) ? menu : nullptr;
}

}  // namespace

void ShowBriefNoteMenu(int scale, ui::UiPoint point, bool from_list, const NoteEntryInfo& selection,
                       BriefNoteMenuChoice choice, FolderTargetCallback on_move,
                       FolderTargetCallback on_copy, ui::CMenuWnd::MenuCallback on_shown,
                       ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new NoteMultiMenuEx(selection, std::move(on_move), std::move(on_copy),
                                   std::move(on_shown), std::move(on_closed));
  if (!OpenMenuWindow(menu, u"menu/main/note_brief/vqx_note_node_item_menu.xml", point)) return;
  const NoteIdInfoExType& note = selection.note;
  const NoteViewRecord& record = selection.record;
  // A container selection has neither flag below. A virtual note has |not_empty| but not
  // |names_note|: it can be offered rename or export, but never pin, hide or set-single.
  const bool not_empty = !selection.is_container;
  const bool names_note = not_empty && !note.is_virtual;
  // A virtual note counts as not belonging to a team, whatever its |note.note| holds, so it gets
  // the personal privacy entries.
  const bool team = !note.is_virtual && note.note.is_team;
  const bool is_private = IsSettingOn(record.privacy);
  const bool visible = IsSettingOn(record.visibility);
  // Turns "does this entry apply" and "is it allowed" into one state. An entry that does not apply
  // is hidden without asking for the right; one that applies is live or greyed by the answer.
  auto checked = [&note](bool shown, int32_t kind) {
    return shown ? EntryStateOf(true, CanDoNote(kind, note)) : EntryState::kHidden;
  };
  MenuEntries entries(menu, kNoteBriefMenuArea, scale, kDefaultHoverSlots);
  entries.RegisterWith(menu);
  entries.SetUp(u"me_theme", u"theme", false, EntryStateOf(from_list, true));
  // |top_at| is 0 for a note that is not pinned, so a real note in a list shows exactly one of the
  // two pin entries. A tab shows neither, as |from_list| is false there.
  entries.SetUp(u"me_top", u"top", false,
                checked(from_list && names_note && record.top_at == 0, kNoteOprPin));
  entries.SetUp(u"me_cancel_top", u"cancel_top", false,
                checked(from_list && names_note && record.top_at != 0, kNoteOprUnpin));
  entries.SetUp(u"me_rename", u"rename", false, checked(not_empty, kNoteOprRename));
  entries.SetUp(u"me_set_single", u"set_single", false,
                EntryStateOf(!from_list && names_note && !IsSettingOn(record.single_show), true));
  entries.SetUp(u"me_share", u"share", false, checked(not_empty, kNoteOprShare));
  // At most one of the three privacy entries shows. A team note gets me_set_user_private whatever
  // its privacy setting; any other gets me_set_not_private when it is private and me_set_private
  // when it is not. All three depend on the same right, kNoteOprMakePrivate.
  entries.SetUp(u"me_set_private", u"set_private", true,
                checked(not_empty && !team && !is_private, kNoteOprMakePrivate));
  entries.SetUp(u"me_set_user_private", u"set_private", true,
                checked(not_empty && team, kNoteOprMakePrivate));
  entries.SetUp(u"me_set_not_private", u"set_not_private", true,
                checked(not_empty && !team && is_private, kNoteOprMakePrivate));
  entries.SetUp(u"me_create_copy", u"create_copy", false, checked(not_empty, kNoteOprCreateCopy));
  entries.SetUp(u"me_export", u"export", false, checked(not_empty, kNoteOprExport));
  entries.SetUp(u"me_history", u"history", false, checked(not_empty, kNoteOprOpenBackups));
  // The two hide entries exclude each other by |visible|, and both need a real note.
  entries.SetUp(u"me_hide", u"hide", false, checked(names_note && visible, kNoteOprHide));
  entries.SetUp(u"me_cancel_hide", u"cancel_hide", false,
                checked(names_note && !visible, kNoteOprShow));
  entries.SetUp(u"me_delete", u"delete", false, checked(not_empty, kNoteOprDelete));
  entries.SetUp(u"me_tab_setting", u"setting", false, EntryStateOf(!from_list, true));
  entries.SetUp(u"me_hide_todo_box", u"hide", false,
                EntryStateOf(not_empty && IsTodoInboxNote(note), true));

  // Binding ignores the states set above, so an entry added there needs its own line here or its
  // click reports nothing.
  entries.Bind(u"me_theme", choice, kMenuNoteTheme);
  entries.Bind(u"me_top", choice, kMenuNoteTop);
  entries.Bind(u"me_cancel_top", choice, kMenuNoteCancelTop);
  entries.Bind(u"me_rename", choice, kMenuNoteRename);
  entries.Bind(u"me_set_single", choice, kMenuNoteSetSingle);
  entries.Bind(u"me_share", choice, kMenuNoteShare);
  entries.Bind(u"me_set_private", choice, kMenuNoteSetPrivate);
  // Reports the same value as me_set_private; the receiver cannot tell from it which of the two
  // was clicked.
  entries.Bind(u"me_set_user_private", choice, kMenuNoteSetPrivate);
  entries.Bind(u"me_set_not_private", choice, kMenuNoteSetNotPrivate);
  entries.Bind(u"me_create_copy", choice, kMenuNoteCreateCopy);
  entries.Bind(u"me_export", choice, kMenuNoteExport);
  entries.Bind(u"me_history", choice, kMenuNoteHistory);
  entries.Bind(u"me_hide", choice, kMenuNoteHide);
  entries.Bind(u"me_cancel_hide", choice, kMenuNoteCancelHide);
  entries.Bind(u"me_delete", choice, kMenuNoteDelete);
  entries.Bind(u"me_tab_setting", choice, kMenuNoteTabSetting);
  entries.Bind(u"me_hide_todo_box", choice, kMenuNoteHideTodoBox);
  menu->Show();
}

void ShowBriefNoteCreateMenu(int scale, ui::UiPoint point, const CollectionIdInfoType& collection,
                             BriefNoteCreateMenuChoice choice, ui::CMenuWnd::MenuCallback on_shown,
                             ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd* menu =
      OpenPlainMenu(u"vqx_create_note_menu.xml", point, std::move(on_shown), std::move(on_closed));
  if (!menu) return;
  // gAppConstants must be set before this menu can open; the table below points into its strings
  // instead of copying them.
  const AppConstants& c = *gAppConstants;
  struct Kind {
    const char16_t* name;
    const char16_t* stem;
    const std::u16string* key;
    BriefNoteCreateMenuItemOpr value;
  };
  const Kind kinds[] = {
      {u"me_normal_note", u"normal_note", &c.note_type_normal, kMenuCreateNormal},
      {u"me_todo_note", u"todo_note", &c.note_type_todo, kMenuCreateTodo},
      {u"me_remind_note", u"remind_note", &c.note_type_remind, kMenuCreateRemind},
      {u"me_timeaxis_note", u"timeaxis_note", &c.note_type_timeaxis, kMenuCreateTimeAxis},
  };
  MenuEntries entries(
      menu, kNoteBriefMenuArea, scale,
      MenuIconSlots{u"control_icon_gray", u"control_icon_light", u"control_icon_tips"});
  // No kind is ever hidden here: a kind the collection does not allow is greyed. The question is
  // asked per kind, so one collection may allow normal notes and refuse to-do notes.
  for (const Kind& kind : kinds) {
    entries.SetUp(kind.name, kind.stem, true,
                  EntryStateOf(true, LimitData::CanCreateNoteInCollection(collection, *kind.key)));
  }
  for (const Kind& kind : kinds) entries.Bind(kind.name, choice, kind.value);
  menu->Show();
}

// Neither entry goes through a rights check. The choice type is the one of the note menu, so
// me_tab_setting arrives with the same value from both menus.
void ShowStatisticNoteNodeItemMenu(int scale, ui::UiPoint point, BriefNoteMenuChoice choice,
                                   ui::CMenuWnd::MenuCallback on_shown,
                                   ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd* menu = OpenPlainMenu(u"vqx_statistic_note_node_item_menu.xml", point,
                                     std::move(on_shown), std::move(on_closed));
  if (!menu) return;
  MenuEntries entries(menu, kNoteBriefMenuArea, scale, kDefaultHoverSlots);
  entries.SetUp(u"me_hide_virtual_note", u"hide", true, EntryState::kKeep);
  entries.SetUp(u"me_tab_setting", u"setting", false, EntryState::kKeep);
  entries.Bind(u"me_hide_virtual_note", choice, kMenuNoteHideVirtualNote);
  entries.Bind(u"me_tab_setting", choice, kMenuNoteTabSetting);
  menu->Show();
}

void SetVirtualListEntryTooltip(ui::Window* menu, const std::u16string& name,
                                const std::u16string& key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A null |menu|, a missing entry or one that is not a list element leaves everything as it is,
  // so callers need not check first.
  auto* entry = menu ? dynamic_cast<ui::ListContainerElement*>(menu->FindControl(name)) : nullptr;
  if (entry) entry->SetToolTipText(GetVirtualTodoListDescription(key));
}

void ShowStatisticTodoNoteSelectMenu(ui::UiPoint point, bool show_assign_me,
                                     StatisticSelectMenuChoice choice,
                                     ui::CMenuWnd::MenuCallback on_shown,
                                     ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd* menu = OpenPlainMenu(u"vqx_statistic_note_select_menu.xml", point,
                                     std::move(on_shown), std::move(on_closed));
  if (!menu) return;
  // Only the visibility changes; a hidden me_assign_me still gets its tooltip and its click
  // handler below.
  if (ui::Control* assign = FindMenuItem(menu, u"me_assign_me")) {
    assign->SetVisible(show_assign_me);
  }
  const AppConstants& c = *gAppConstants;
  // Pairs each entry with the key of the list it stands for. me_close stands for no list, so it
  // appears only in the second table, and a new list entry needs a line in both.
  const std::pair<const char16_t*, const std::u16string*> lists[] = {
      {u"me_today", &c.virtual_key_today},
      {u"me_expired", &c.virtual_key_expired},
      {u"me_future", &c.virtual_key_future},
      {u"me_assign_me", &c.virtual_key_assign_me},
      {u"me_done_or_abandon", &c.virtual_key_done}};
  for (const auto& [name, key] : lists) SetVirtualListEntryTooltip(menu, name, *key);
  const std::pair<const char16_t*, StatisticTodoNoteSelectMenuItemOpr> values[] = {
      {u"me_today", kStatisticSelectToday},
      {u"me_expired", kStatisticSelectExpired},
      {u"me_future", kStatisticSelectFuture},
      {u"me_assign_me", kStatisticSelectAssignMe},
      {u"me_done_or_abandon", kStatisticSelectDoneOrAbandon},
      {u"me_close", kStatisticSelectClose}};
  // Each entry gets a handler of its own with its value baked in. me_close is reported through
  // |choice| like the lists, so the receiver has to handle kStatisticSelectClose.
  for (const auto& [name, value] : values) {
    AttachMenuItemClick(MenuChoiceHandler(choice, value), menu, name);
  }
  menu->Show();
}

void ShowTodoBoxNoteSelectMenu(ui::UiPoint point, TodoBoxSelectMenuChoice choice,
                               ui::CMenuWnd::MenuCallback on_shown,
                               ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::CMenuWnd* menu = OpenPlainMenu(u"vqx_todo_box_note_select_menu.xml", point,
                                     std::move(on_shown), std::move(on_closed));
  if (!menu) return;
  // The one entry of this menu that is wired up; its click reaches |choice| as
  // kTodoBoxSelectClose.
  AttachMenuItemClick(MenuChoiceHandler(choice, kTodoBoxSelectClose), menu, u"me_close");
  menu->Show();
}

}  // namespace zettrapad
