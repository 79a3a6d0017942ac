/*
 * Runs a node menu's choice as one call on the window's business base. Each of the three functions
 * builds the collection id of its node up front and then switches on the choice. Actions that
 * concern a whole collection (new folder, import, export) receive that id, while actions on the
 * team or folder itself receive the plain team or folder id. Nothing is kept between calls, and
 * the results of the actions are not reported back.
 */
#include "src/gui/base/collection_menu_dispatch.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/folder_data/collection_ids.h"
#include "src/module/data/folder_data/folder_data.h"

namespace zettrapad {

void RunPersonalNodeMenuChoice(AppFormAllBusinessBase* form, int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!form) return;
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  switch (choice) {
    case kMenuUserAddFolder:
      form->ShowFolderNewForm(all);
      break;
    case kMenuUserExport:
      form->ExportCollection(all);
      break;
    case kMenuUserImport:
      form->ShowImportForm(all);
      break;
    default:
      break;
  }
}

// |team_id| goes to the form unchanged and an empty one is not caught here, so the caller must
// pass the id of the node whose menu was open.
void RunTeamNodeMenuChoice(AppFormAllBusinessBase* form, int choice,
                           const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!form) return;
  CollectionIdInfoType team;
  MakeTeamCollectionId(team_id, &team);
  switch (choice) {
    case kMenuTeamAddFolder:
      form->ShowFolderNewForm(team);
      break;
    case kMenuTeamInvite:
      form->ShowTeamCodeForm(team_id);
      break;
    case kMenuTeamDelete:
      form->DeleteTeam(team_id);
      break;
    case kMenuTeamDisband:
      form->DisbandTeam(team_id);
      break;
    case kMenuTeamTransfer:
      form->TransferTeam(team_id);
      break;
    case kMenuTeamRename:
      form->ShowRenameTeamForm(team_id);
      break;
    // The invite entry opens ShowTeamCodeForm and this one ShowTeamCodeFormB. Both take just the
    // team id, so swapping them would still compile.
    case kMenuTeamModifyPassword:
      form->ShowTeamCodeFormB(team_id);
      break;
    case kMenuTeamExport:
      form->ExportCollection(team);
      break;
    case kMenuTeamImport:
      form->ShowImportForm(team);
      break;
    case kMenuTeamMembers:
      form->ShowContactsManageWindow(team_id);
      break;
    case kMenuTeamDefaultRole:
      form->ShowModifyTeamDefaultRoleForm(team_id);
      break;
    case kMenuTeamLeave:
      form->QuitTeam(team_id);
      break;
    default:
      break;
  }
}

void RunFolderNodeMenuChoice(AppFormAllBusinessBase* form, int choice,
                             const FolderIdInfoType& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!form) return;
  // A folder acts as a collection when something is put into it or taken out of it: its converted
  // id makes a new folder, an import or an export apply to this folder. Delete, disband and rename
  // need the folder's own id instead.
  CollectionIdInfoType collection;
  FolderIdToCollectionId(folder, &collection);
  switch (choice) {
    case kMenuFolderDelete:
      form->DeleteFolder(folder);
      break;
    case kMenuFolderDisband:
      form->DisbandFolder(folder);
      break;
    case kMenuFolderRename:
      form->ShowFolderRenameForm(folder);
      break;
    case kMenuFolderAddSub:
      form->ShowFolderNewForm(collection);
      break;
    case kMenuFolderExport:
      form->ExportCollection(collection);
      break;
    case kMenuFolderImport:
      form->ShowImportForm(collection);
      break;
    default:
      break;
  }
}

}  // namespace zettrapad
