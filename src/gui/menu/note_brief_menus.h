// The menus of a note in a list or a tab: the note's context menu, the
// create-note menu, and the small menus of the virtual to-do lists (the
// statistic list's context menu, its list picker, the inbox's menu).
//
// Thread: UI thread. Menus delete themselves after they close.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/menu/note_move_menus.h"

namespace zettrapad {

using BriefNoteMenuChoice = std::function<void(BriefNoteMenuItemOpr)>;
using BriefNoteCreateMenuChoice = std::function<void(BriefNoteCreateMenuItemOpr)>;
using StatisticSelectMenuChoice = std::function<void(StatisticTodoNoteSelectMenuItemOpr)>;
using TodoBoxSelectMenuChoice = std::function<void(TodoBoxNoteSelectMenuItemOpr)>;

// |from_list|: a note list opens it (theme and pin entries), else a note
// window's tab (set-single and tab-setting entries).
void ShowBriefNoteMenu(int scale, ui::UiPoint point, bool from_list, const NoteEntryInfo& selection,
                       BriefNoteMenuChoice choice, FolderTargetCallback on_move,
                       FolderTargetCallback on_copy, ui::CMenuWnd::MenuCallback on_shown = nullptr,
                       ui::CMenuWnd::MenuCallback on_closed = nullptr);
// The four kinds, each live or greyed as |collection| allows it.
void ShowBriefNoteCreateMenu(int scale, ui::UiPoint point, const CollectionIdInfoType& collection,
                             BriefNoteCreateMenuChoice choice,
                             ui::CMenuWnd::MenuCallback on_shown = nullptr,
                             ui::CMenuWnd::MenuCallback on_closed = nullptr);
void ShowStatisticNoteNodeItemMenu(int scale, ui::UiPoint point, BriefNoteMenuChoice choice,
                                   ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                   ui::CMenuWnd::MenuCallback on_closed = nullptr);
// "me_assign_me" only with |show_assign_me| (a team's lists).
void ShowStatisticTodoNoteSelectMenu(ui::UiPoint point, bool show_assign_me,
                                     StatisticSelectMenuChoice choice,
                                     ui::CMenuWnd::MenuCallback on_shown = nullptr,
                                     ui::CMenuWnd::MenuCallback on_closed = nullptr);
void ShowTodoBoxNoteSelectMenu(ui::UiPoint point, TodoBoxSelectMenuChoice choice,
                               ui::CMenuWnd::MenuCallback on_shown = nullptr,
                               ui::CMenuWnd::MenuCallback on_closed = nullptr);

// The tooltip of the entry |name| describes the virtual list |key|.
void SetVirtualListEntryTooltip(ui::Window* menu, const std::u16string& name,
                                const std::u16string& key);

}  // namespace zettrapad
