// The personal managers' copies and moves into a team, apart from their local
// operations: the service's records and the data layer's to-do block share
// names that cannot meet in one unit.
#include "src/module/decision/user_team_copies.h"

#include "kit/base/thread_checker.h"
#include "src/module/decision/user_todo_note_manager.h"

namespace zettrapad {

// A guest or a missing team folder is answered with failure before anything is sent; otherwise the
// callbacks hear back once the service has replied and the team rows are written or refused.
// Passing *this ties the reply to this manager's lifetime.
template <class Kind>
void UserNoteManager<Kind>::CopyNoteToTeam(const NoteResultCallbackList& callbacks,
                                           const TeamBundle& bundle) {
  user_writes::CopyNoteToTeam<Kind>(*this, callbacks, bundle);
}

template <class Kind>
void UserListNoteManager<Kind>::MoveItemsToTeam(const ResultCallbackList& callbacks,
                                                const typename Records::UserMoveToTeam& content) {
  user_writes::MoveItemsToTeam<Kind>(*this, callbacks, content);
}

// The to-do manager derives from UserNoteManager directly, not from UserListNoteManager, so it
// needs its own definition here.
void DecisionManagerForUserTodoNote::MoveItemsToTeam(
    const ResultCallbackList& callbacks, const UserTodoItemsMoveToTeamContent& content) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  user_writes::MoveItemsToTeam<UserTodoNoteKind>(*this, callbacks, content);
}

// The template bodies live in this unit, so a kind left out of this list would compile elsewhere
// and then fail to link.
#define ZP_COPY_TO_TEAM(Kind)                                                        \
  template void UserNoteManager<Kind>::CopyNoteToTeam(const NoteResultCallbackList&, \
                                                      const typename Kind::TeamBundle&);
ZP_COPY_TO_TEAM(UserNormalNoteKind)
ZP_COPY_TO_TEAM(UserRemindNoteKind)
ZP_COPY_TO_TEAM(UserTimeAxisNoteKind)
ZP_COPY_TO_TEAM(UserTodoNoteKind)
#undef ZP_COPY_TO_TEAM
template void UserListNoteManager<UserRemindNoteKind>::MoveItemsToTeam(
    const ResultCallbackList&, const RemindItemManagerRecords::UserMoveToTeam&);
// Only remind and time-axis are instantiated for moves: TeamWrites gives the normal note no move
// call.
template void UserListNoteManager<UserTimeAxisNoteKind>::MoveItemsToTeam(
    const ResultCallbackList&, const TimeAxisItemManagerRecords::UserMoveToTeam&);

}  // namespace zettrapad
