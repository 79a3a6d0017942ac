/*
 * Decides whether the user's role in a team permits an operation. The operation selects a row of
 * three flags, the role's position in RoleKeys selects the flag, and a refusal works out from the
 * same row which role to ask for. CheckTeamRight puts the sign-in test in front, and
 * CheckTeamRoleRight does the lookup. Unknown operations, empty team ids and unknown roles refuse,
 * so a gap in the data does not grant a right.
 */
#include "src/module/data/limit_data/team_rights.h"

#include <array>
#include <map>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/config/team_roles.h"
#include "src/core/app_constants.h"
#include "src/module/data/limit_data/limit_steps.h"
#include "src/module/data/team_data/team_members.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// Who may: creator, manager, member.
using RolePermits = std::array<bool, 3>;
// Positions in these arrays must match the order of RoleKeys, because the rank found there is used
// directly as the index.
constexpr RolePermits kCreator{true, false, false};
constexpr RolePermits kManagers{true, true, false};
constexpr RolePermits kEveryone{true, true, true};

// An operation without a row here is refused as an internal error, apart from the two that
// CheckTeamRoleRight lets through beforehand. A new operation therefore needs a row before anyone
// can use it.
const std::map<int32_t, RolePermits>& RightsTable() {
  static const std::map<int32_t, RolePermits> table = {
      {kTeamOprRename, kCreator},
      {kTeamOprModifyJoinCode, kCreator},
      {kTeamOprModifyDefaultRole, kCreator},
      {kTeamOprInvite, kCreator},
      {kTeamOprDelete, kCreator},
      {kTeamOprDisband, kCreator},
      {kTeamOprTransfer, kCreator},
      {kTeamOprSetManager, kCreator},
      {kTeamOprSetMember, kCreator},
      {kTeamOprRemoveWithManagers, kCreator},
      {kTeamOprRemoveMembers, kManagers},
      {kTeamOprCreateContent, kManagers},
      {kTeamOprModifyContent, kManagers},
      {kTeamOprArrangeContent, kEveryone},
      {kTeamOprDeleteContent, kManagers},
      {kTeamOprDissolveFolder, kManagers},
      {kTeamOprImport, kManagers},
      {kTeamOprExport, kManagers},
      {kTeamOprShareNote, kManagers},
      {kTeamOprMoveNoteOut, kManagers},
      {kTeamOprMoveNoteToTeam, kManagers},
      {kTeamOprCopyNoteOut, kEveryone},
      {kTeamOprCopyNoteToTeam, kEveryone},
      {kTeamOprMoveItemsOut, kManagers},
      {kTeamOprMoveItemsToTeam, kManagers},
      {kTeamOprGuardNote, kEveryone},
  };
  return table;
}

// The role keys, strongest first, in the order of RolePermits.
std::array<const std::u16string*, 3> RoleKeys() {
  // The array holds pointers into gAppConstants, not copies, so it is good only as long as that
  // object lives.
  const AppConstants& c = *gAppConstants;
  return {&c.team_role_creater, &c.team_role_manager, &c.team_role_member};
}

}  // namespace

namespace LimitData {

bool CheckTeamRight(const TeamRightRequest& request, const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Sign-in comes first so that a guest gets the login prompt instead of a failed role read.
  if (!CheckFeatureNeedsLogin(gAppConstants->feature_team, context)) return false;
  return CheckTeamRoleRight(request, context);
}

bool CheckTeamRight(int32_t operation, const std::u16string& team_id,
                    const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CheckTeamRight(TeamRightRequest{operation, team_id}, context);
}

bool HasTeamRight(const TeamRightRequest& request) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CheckTeamRight(request, LimitMessageContext{});
}

bool CheckTeamRoleRight(const TeamRightRequest& request, const LimitMessageContext& context) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // This exit must stay ahead of the team id test, since creating or joining may have no existing
  // team to name.
  if (request.operation == kTeamOprCreateOrJoin || request.operation == kTeamOprUnused) {
    return true;
  }
  const auto found = RightsTable().find(request.operation);
  if (found == RightsTable().end() || request.team_id.empty()) {
    return Refuse(kInternalError, context);
  }
  std::u16string role;
  // The role is read only once the team is known to exist.
  if (!TeamExists(request.team_id) || !GetMyTeamRole(request.team_id, &role)) {
    return Refuse(kReadFailed, context);
  }
  const auto keys = RoleKeys();
  // Starting one past the last index marks "no match": a rank still at 3 after the loop means the
  // role is none of the three keys and must not be used as an index.
  size_t rank = keys.size();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (*keys[i] == role) rank = i;
  }
  if (rank == keys.size()) return Refuse(kInternalError, context);
  const RolePermits& permits = found->second;
  // A member has rank 2, so arranging content {true, true, true} passes, while modifying it {true,
  // true, false} goes on to the refusal below.
  if (permits[rank]) return true;

  // The weakest role the operation allows is the one the prompt asks for.
  const std::u16string* required = nullptr;
  // Counting down with i-- > 0 visits 2, 1, 0 without wrapping the unsigned index. For {true,
  // true, false} it skips the member and stops at the manager; for {true, false, false} it reaches
  // the creator.
  for (size_t i = keys.size(); i-- > 0;) {
    if (permits[i]) {
      required = keys[i];
      break;
    }
  }
  if (required == nullptr) return Refuse(kInternalError, context);
  // A role that ranks at or above the required one passes here even if its own flag in the row is
  // false.
  if (HasTeamRoleAtLeast(role, *required)) return true;
  if (context.show_prompts) {
    // The strings are copied into the task, including the one behind the pointer, because the
    // request and the local role are gone by the time the prompt opens.
    nbase::PostTaskToThread(kUiThreadNumber, [monitor = context.monitor, required = *required, role,
                                              team_id = request.team_id] {
      GetLimitPromptHooks().ShowTeamPrivilegePrompt(monitor, required, role, team_id);
    });
  }
  return false;
}

}  // namespace LimitData
}  // namespace zettrapad
