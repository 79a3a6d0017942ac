// Whether the signed-in user's role in a team permits a team operation: one
// fixed table of operations by roles ("team_creater", "team_manager",
// "team_member"). A refused role opens the team privilege prompt (with
// prompts on) and sends no text; a request the table does not know, or a
// role that is not one of the three, reports "内部错误"; a team or role that
// cannot be read reports "获取数据失败".
//
// Thread: the UI thread.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/data/limit_data/limit_data.h"

namespace zettrapad {

enum TeamOperation : int32_t {
  kTeamOprCreateOrJoin = 0,  // always allowed
  kTeamOprRename = 1,
  kTeamOprModifyJoinCode = 2,
  kTeamOprModifyDefaultRole = 3,
  kTeamOprUnused = 4,  // always allowed
  kTeamOprInvite = 5,
  kTeamOprDelete = 6,
  kTeamOprDisband = 7,
  kTeamOprTransfer = 8,
  kTeamOprSetManager = 9,
  kTeamOprSetMember = 10,
  kTeamOprRemoveWithManagers = 11,
  kTeamOprRemoveMembers = 12,
  kTeamOprCreateContent = 13,
  kTeamOprModifyContent = 14,
  kTeamOprArrangeContent = 15,
  kTeamOprDeleteContent = 16,
  kTeamOprDissolveFolder = 17,
  kTeamOprImport = 18,
  kTeamOprExport = 19,
  kTeamOprShareNote = 20,
  kTeamOprMoveNoteOut = 21,
  kTeamOprMoveNoteToTeam = 22,
  kTeamOprCopyNoteOut = 23,
  kTeamOprCopyNoteToTeam = 24,
  kTeamOprMoveItemsOut = 25,
  kTeamOprMoveItemsToTeam = 26,
  kTeamOprGuardNote = 27,
};

struct TeamRightRequest {
  int32_t operation = -1;  // a TeamOperation
  std::u16string team_id;  // empty for operations on no existing team
};

namespace LimitData {

// The feature "team" needs a signed-in account, then CheckTeamRoleRight.
bool CheckTeamRight(const TeamRightRequest& request, const LimitMessageContext& context);
bool CheckTeamRight(int32_t operation, const std::u16string& team_id,
                    const LimitMessageContext& context);
bool HasTeamRight(const TeamRightRequest& request);
// The table lookup alone.
bool CheckTeamRoleRight(const TeamRightRequest& request, const LimitMessageContext& context);

}  // namespace LimitData
}  // namespace zettrapad
