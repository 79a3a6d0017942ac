// The team operations of AppFormTeamBusinessBase: the team windows, leaving,
// transferring, deleting and disbanding a team, and its members' roles.
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "src/core/app_constants.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/team_data/team_data.h"
#include "src/module/db/table_kinds.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kInternalError;
using gui_shortcuts::kReadFailed;

using runtime_shortcuts::C;

// Gives the wait between a passed check and opening the team code, rename and default role
// windows. The task runs after its handler has returned, so its lambdas copy the strings they need
// instead of holding references.
nbase::TimeDelta OpenerDelay() { return nbase::TimeDelta::FromMilliseconds(200); }

// The team's live to-do items; false when they cannot be counted.
bool CountLiveTeamTodoItems(const std::u16string& team_id, int64_t* count) {
  return Runtime::GetInstance().data_db().CountLiveTeamItems(NoteKindId::kTodo, team_id, count);
}

}  // namespace

// Callers simply return on false, so any word to the user has to come from the check itself,
// through the message context passed here. Creating and joining pass an empty team id because
// there is no team yet.
bool AppFormTeamBusinessBase::CheckTeam(int32_t kind, const std::u16string& team_id) {
  return GetWindowLimitChecks().CheckTeamRight(TeamRightRequest{kind, team_id},
                                               MakeMessageContext());
}

void AppFormTeamBusinessBase::ShowNewCreateTeamForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckTeam(kTeamOprCreateOrJoin, u"")) return;
  ZP_OPEN(ShowNewCreateTeamForm, GetOwnerMonitor());
}

void AppFormTeamBusinessBase::ShowNewJoinTeamForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckTeam(kTeamOprUnused, u"")) return;
  ZP_OPEN(ShowNewJoinTeamForm, GetOwnerMonitor());
}

void AppFormTeamBusinessBase::ShowTeamCodeForm(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckTeam(kTeamOprInvite, team_id)) return;
  // Only the id is carried over the wait and the record is read when the task runs, so the window
  // shows the team as it is then. Weak ties the task to this window.
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, Weak([this, team_id] { OpenTeamCodeForm(team_id, true); }), OpenerDelay());
}

// Differs from ShowTeamCodeForm in the right it asks for and in passing false for |copy|, which
// also changes the tip shown if the record cannot be read.
void AppFormTeamBusinessBase::ShowTeamCodeFormB(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckTeam(kTeamOprModifyJoinCode, team_id)) return;
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, Weak([this, team_id] { OpenTeamCodeForm(team_id, false); }), OpenerDelay());
}

void AppFormTeamBusinessBase::OpenTeamCodeForm(const std::u16string& team_id, bool copy) {
  TeamDataRecord team;
  // This read comes after the delay, so a team that vanished in the meantime ends in a tip and not
  // in a window with empty fields.
  if (!GetTeamRecord(team_id, &team)) return ShowTip(copy ? u"团队已经不存在" : kReadFailed);
  ZP_OPEN(ShowTeamCodeForm, GetOwnerMonitor(), team_id, team.team_name, team.team_code, copy);
}

void AppFormTeamBusinessBase::ShowRenameTeamForm(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckTeam(kTeamOprRename, team_id)) return;
  TeamDataRecord team;
  if (!GetTeamRecord(team_id, &team)) return ShowTip(kReadFailed);
  // Not bound to this window: the rename window opens even if it closed.
  HMONITOR monitor = GetOwnerMonitor();
  // Everything the task needs is copied into it and |this| is left out, because the form may be
  // gone by then. For that reason the record and the monitor are read before the wait, unlike in
  // the team code and default role windows.
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber,
      [monitor, team_id, name = team.team_name] {
        ZP_OPEN(ShowRenameTeamForm, monitor, team_id, name);
      },
      OpenerDelay());
}

void AppFormTeamBusinessBase::ShowModifyTeamDefaultRoleForm(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckTeam(kTeamOprModifyDefaultRole, team_id)) return;
  nbase::PostDelayedTaskToThread(kUiThreadNumber,
                                 Weak([this, team_id] { OpenModifyTeamDefaultRoleForm(team_id); }),
                                 OpenerDelay());
}

void AppFormTeamBusinessBase::OpenModifyTeamDefaultRoleForm(const std::u16string& team_id) {
  TeamDataRecord team;
  if (!GetTeamRecord(team_id, &team)) return ShowTip(kReadFailed);
  ZP_OPEN(ShowModifyTeamDefaultRoleForm, GetOwnerMonitor(), team_id, team.default_team_role);
}

void AppFormTeamBusinessBase::QuitTeam(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The confirmation is the only step before DoQuitTeam; no team right is asked for here.
  ShowCommonReconfirm(u"退出该团队后，你将无法再查看/编辑团队内的所有便签，确定退出吗？", u"确定",
                      true, [this, team_id] { DoQuitTeam(team_id); });
}

void AppFormTeamBusinessBase::DoQuitTeam(const std::u16string& team_id) {
  // Loading starts before the request because the callback is what ends it. In the other order, a
  // result arriving at once would be followed by a loading state that nothing ends. The transfer,
  // delete and disband requests keep the same order.
  ShowLoading(true);
  TeamData::LeaveTeam(team_id, WeakEndLoadingShowFailure());
}

// Runs in three stages: the menu picks a member, OnTransferCrewChosen asks for confirmation, and
// DoTransferTeam sends the request. The menu hands back only the crew id, so the team id travels
// along in the lambdas.
void AppFormTeamBusinessBase::TransferTeam(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckTeam(kTeamOprTransfer, team_id)) return;
  std::vector<TeamCrewData> crews;
  // A failed read and an empty list get separate tips: the first says the members could not be
  // loaded, the second that there is nobody to transfer to.
  if (!GetOtherCrewsIfCreator(team_id, &crews)) return ShowTip(u"获取团队成员数据失败");
  if (crews.empty()) return ShowTip(u"该团队没有可转让的成员");
  ZP_OPEN(ShowTeamTransferMenu, GetOwnerWindow(), crews,
          ToWeakCallback([this, team_id](const std::u16string& crew_id) {
            OnTransferCrewChosen(crew_id, team_id);
          }),
          WeakOpened(), WeakClosed());
}

void AppFormTeamBusinessBase::OnTransferCrewChosen(const std::u16string& crew_id,
                                                   const std::u16string& team_id) {
  ShowCommonReconfirm(u"确定转让吗？", u"转让", true,
                      [this, crew_id, team_id] { DoTransferTeam(crew_id, team_id); });
}

void AppFormTeamBusinessBase::DoTransferTeam(const std::u16string& crew_id,
                                             const std::u16string& team_id) {
  ShowLoading(true);
  // The team id comes first here but second in this method's own parameters. Both are strings, so
  // the compiler would not notice a swap.
  TeamData::TransferTeam(team_id, crew_id, WeakEndLoadingShowFailure());
}

void AppFormTeamBusinessBase::DeleteTeam(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckTeam(kTeamOprDelete, team_id)) return;
  // A count that cannot be taken is no proof the team is empty: deleting
  // unasked could take its items with it.
  bool has_data = TeamData::TeamHasNotes(team_id);
  // The to-do count is taken only when there are no notes. With no notes and 3 live items has_data
  // becomes true and the dialog is shown; with 0 items the deletion starts unasked.
  if (!has_data) {
    int64_t items = 0;
    if (!CountLiveTeamTodoItems(team_id, &items)) return ShowTip(kReadFailed);
    has_data = items > 0;
  }
  if (!has_data) return OnDeleteTeamSelection(DeleteTeamReconfirmForm::kDelete, team_id);
  DeleteTeamReconfirmForm* dialog = CreateOwnedDialog(new DeleteTeamReconfirmForm);
  // Without a dialog nothing has been requested yet, so leaving here keeps the team as it is.
  if (!dialog) return;
  dialog->ShowReconfirm(
      WeakOpened(), WeakClosed(),
      ToWeakCallback([this, team_id](const DeleteTeamReconfirmForm::eSelection& s) {
        OnDeleteTeamSelection(s, team_id);
      }));
  ShowOwnedDialog(dialog);
}

// Serves both the dialog and the direct call for an empty team. A selection other than the two
// tested does nothing, not even start loading.
void AppFormTeamBusinessBase::OnDeleteTeamSelection(int selection, const std::u16string& team_id) {
  if (selection == DeleteTeamReconfirmForm::kDelete) {
    ShowLoading(true);
    TeamData::DeleteTeam(team_id, WeakEndLoadingShowFailure());
  } else if (selection == DeleteTeamReconfirmForm::kDisband) {
    ShowLoading(true);
    TeamData::BreakTeam(team_id, WeakEndLoadingShowFailure());
  }
}

void AppFormTeamBusinessBase::DisbandTeam(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckTeam(kTeamOprDisband, team_id)) return;
  if (!TeamData::TeamHasNotes(team_id)) {
    // Goes through the dialog's own handler, so loading and failure tips behave the same whether
    // or not the user was asked.
    return OnDisbandTeamSelection(DisbandTeamReconfirmForm::kDisband, team_id);
  }
  DisbandTeamReconfirmForm* dialog = CreateOwnedDialog(new DisbandTeamReconfirmForm);
  if (!dialog) return;
  dialog->ShowReconfirm(
      WeakOpened(), WeakClosed(),
      ToWeakCallback([this, team_id](const DisbandTeamReconfirmForm::eSelection& s) {
        OnDisbandTeamSelection(s, team_id);
      }));
  ShowOwnedDialog(dialog);
}

void AppFormTeamBusinessBase::OnDisbandTeamSelection(int selection, const std::u16string& team_id) {
  if (selection != DisbandTeamReconfirmForm::kDisband) return;
  ShowLoading(true);
  TeamData::BreakTeam(team_id, WeakEndLoadingShowFailure());
}

// The early returns do not call |callback|; they show a tip or leave the message to CheckTeam. A
// caller must not wait for it to learn that nothing was sent.
void AppFormTeamBusinessBase::ModifyCrewRole(const std::u16string& crew_id,
                                             const std::u16string& role, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamCrewData crew;
  // The caller gives no team id, so the crew record has to be read before the right can be checked
  // against its team.
  if (!GetCrewById(crew_id, &crew)) return ShowTip(kReadFailed);
  // The new role, not the present one, picks the right: the manager role needs kTeamOprSetManager,
  // and other values are checked as kTeamOprSetMember.
  const int32_t kind = role == C().team_role_manager ? kTeamOprSetManager : kTeamOprSetMember;
  if (!CheckTeam(kind, crew.team_id)) return;
  // The qualifier is needed: inside this method the plain name finds the member function and hides
  // the free one.
  zettrapad::ModifyCrewRole(role, crew_id, callback ? callback : WeakShowFailureTip());
}

void AppFormTeamBusinessBase::RemoveCrews(const std::u16string& team_id,
                                          const std::vector<std::u16string>& crew_ids,
                                          ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (crew_ids.empty()) return ShowTip(kInternalError);
  // Starts with the lesser right and is raised by a manager in the list. Two plain members need
  // kTeamOprRemoveMembers; a member followed by a manager needs kTeamOprRemoveWithManagers.
  int32_t kind = kTeamOprRemoveMembers;
  for (const std::u16string& crew_id : crew_ids) {
    TeamCrewData crew;
    if (!GetCrewById(crew_id, &crew)) return ShowTip(kReadFailed);
    if (crew.team_id != team_id) return ShowTip(kInternalError);
    if (crew.team_role == C().team_role_manager) {
      kind = kTeamOprRemoveWithManagers;
      break;
    }
    if (crew.team_role != C().team_role_member) return ShowTip(kInternalError);
  }
  // One check covers the whole list, and it has to follow the loop because |kind| is settled only
  // there.
  if (!CheckTeam(kind, team_id)) return;
  // The question may be answered after this method has returned, so the second lambda holds its
  // own copies of the ids and the callback.
  RunUnlessNeverShow(
      C().dialog_opt_out_remove_contact,
      [this](NeverShowConfirmed confirmed) {
        ShowOwnedConfirmation(
            new CommonReconfirmExForm(u"确定将该成员移出团队吗？", nullptr, nullptr, confirmed));
      },
      [this, callback, team_id, crew_ids](bool store, const std::u16string& value) {
        DoRemoveCrews(store, value, callback, team_id, crew_ids);
      });
}

void AppFormTeamBusinessBase::DoRemoveCrews(bool store, const std::u16string& value,
                                            ResultCallback callback, const std::u16string& team_id,
                                            const std::vector<std::u16string>& crew_ids) {
  if (team_id.empty() || crew_ids.empty()) return;
  // The opt-out is written before the removal is requested, so it stays even if the removal then
  // fails. The key must be the one RemoveCrews passes to RunUnlessNeverShow.
  if (store) {
    Runtime::GetInstance().data_db().SetReconfirmNeverShow(C().dialog_opt_out_remove_contact,
                                                           value);
  }
  RemoveTeamCrews(crew_ids, team_id, callback ? callback : WeakShowFailureTip());
}

}  // namespace zettrapad
