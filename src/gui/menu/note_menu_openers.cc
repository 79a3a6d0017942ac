#include "src/gui/menu/note_menu_openers.h"

#include "kit/ui/window/monitor.h"
#include "src/gui/menu/collection_node_menus.h"
#include "src/gui/menu/note_brief_menus.h"
#include "src/gui/menu/note_header_menus.h"

namespace zettrapad {
namespace {

using MenuChoice = WindowOpeners::MenuChoice;
using FolderChoice = WindowOpeners::FolderChoice;

void OpenTopFolderNodeMenu(int, ui::UiPoint point, const FolderIdInfoType& folder,
                           MenuChoice choice) {
  ShowCollectionFolderNodeMenu(point, folder, std::move(choice));
}

void OpenSubFolderNodeMenu(int, ui::UiPoint point, const FolderIdInfoType& folder,
                           const std::vector<TargetFolderInfo>& folders, MenuChoice choice,
                           FolderChoice on_move,
                           std::function<bool(const LimitData::FolderOperationInfo&)> check) {
  ShowCollectionSubFolderNodeMenu(point, folder, folders, std::move(choice), std::move(check),
                                  std::move(on_move));
}

void OpenTeamNodeMenu(int, ui::UiPoint point, const std::u16string& team_id,
                      const std::u16string& role, MenuChoice choice) {
  ShowCollectionTeamNodeMenu(point, team_id, role, std::move(choice));
}

void OpenPersonalNodeMenu(int scale, ui::UiPoint point, MenuChoice choice) {
  ShowCollectionPersonalNodeMenu(point, scale, std::move(choice));
}

void OpenCreateOrJoinTeamMenu(int scale, ui::UiPoint point, MenuChoice choice) {
  ShowCreateOrJoinTeamMenu(scale, point, std::move(choice));
}

// The opener checked the note already; one that went meanwhile opens nothing.
void OpenBriefNoteMenu(int scale, ui::UiPoint point, const NoteIdInfoExType& note,
                       MenuChoice choice, FolderChoice move_to, FolderChoice copy_to) {
  NoteEntryInfo selection;
  if (!LoadBriefNoteMenuTarget(note, &selection)) return;
  ShowBriefNoteMenu(scale, point, true, selection, std::move(choice), std::move(move_to),
                    std::move(copy_to));
}

void OpenBriefCreateNoteMenu(int scale, ui::UiPoint point, const CollectionIdInfoType& collection,
                             MenuChoice choice) {
  ShowBriefNoteCreateMenu(scale, point, collection, std::move(choice));
}

void OpenNoteMoreMenu(ui::UiPoint point, int scale, const NoteIdInfoExType& note, MenuChoice choice,
                      FolderChoice move_to, FolderChoice copy_to) {
  NoteEntryInfo target;
  if (!LoadNoteOrContainerRecord(false, note, &target)) return;
  ShowNoteMoreMenu(point, scale, target, std::move(move_to), std::move(copy_to), nullptr, nullptr,
                   std::move(choice));
}

// A statistic list's tab has its own menu; other tabs the note menu.
void OpenNoteFormNoteMenu(int scale, const NoteIdInfoExType& note, MenuChoice choice,
                          FolderChoice move_to, FolderChoice copy_to, NoteFormMenuHooks hooks) {
  const ui::UiPoint point = ui::GetCursorPos();
  if (note.is_virtual && !IsTodoInboxNote(note)) {
    ShowStatisticNoteNodeItemMenu(scale, point, std::move(choice), std::move(hooks.on_shown),
                                  std::move(hooks.on_closed));
    return;
  }
  NoteEntryInfo selection;
  if (!LoadBriefNoteMenuTarget(note, &selection)) return;
  ShowBriefNoteMenu(scale, point, false, selection, std::move(choice), std::move(move_to),
                    std::move(copy_to), std::move(hooks.on_shown), std::move(hooks.on_closed));
}

void OpenNoteFormCreateMenu(ui::UiPoint point, int scale, const CollectionIdInfoType& collection,
                            MenuChoice choice, NoteFormMenuHooks hooks) {
  ShowBriefNoteCreateMenu(scale, point, collection, std::move(choice), std::move(hooks.on_shown),
                          std::move(hooks.on_closed));
}

void OpenStatisticTodoNoteSelectMenu(ui::UiPoint point, int, bool team, MenuChoice choice,
                                     NoteFormMenuHooks hooks) {
  ShowStatisticTodoNoteSelectMenu(point, team, std::move(choice), std::move(hooks.on_shown),
                                  std::move(hooks.on_closed));
}

void OpenTodoBoxNoteSelectMenu(ui::UiPoint point, int, MenuChoice choice, NoteFormMenuHooks hooks) {
  ShowTodoBoxNoteSelectMenu(point, std::move(choice), std::move(hooks.on_shown),
                            std::move(hooks.on_closed));
}

void OpenNoteTypeSelectMenu(ui::UiPoint point, int scale, MenuChoice choice,
                            NoteFormMenuHooks hooks) {
  ShowNoteTypeSelectMenu(scale, point, std::move(choice), std::move(hooks.on_shown),
                         std::move(hooks.on_closed));
}

}  // namespace

void FillNoteMenuOpeners(WindowOpeners* openers) {
  openers->ShowCreateOrJoinTeamMenu = OpenCreateOrJoinTeamMenu;
  openers->ShowPersonalNodeMenu = OpenPersonalNodeMenu;
  openers->ShowTeamNodeMenu = OpenTeamNodeMenu;
  openers->ShowTopFolderNodeMenu = OpenTopFolderNodeMenu;
  openers->ShowSubFolderNodeMenu = OpenSubFolderNodeMenu;
  openers->ShowBriefNoteMenu = OpenBriefNoteMenu;
  openers->ShowBriefCreateNoteMenu = OpenBriefCreateNoteMenu;
  openers->ShowNoteMoreMenu = OpenNoteMoreMenu;
  openers->ShowNoteFormNoteMenu = OpenNoteFormNoteMenu;
  openers->ShowNoteFormCreateMenu = OpenNoteFormCreateMenu;
  openers->ShowStatisticTodoNoteSelectMenu = OpenStatisticTodoNoteSelectMenu;
  openers->ShowTodoBoxNoteSelectMenu = OpenTodoBoxNoteSelectMenu;
  openers->ShowNoteTypeSelectMenu = OpenNoteTypeSelectMenu;
}

}  // namespace zettrapad
