#include "src/module/client/item_clients.h"

#include <utility>

namespace zettrapad {

#define ZP_ITEM_NOTE_CLIENT_CALLS(Client, Calls, Call) \
  Client& Client::GetInstance() {                      \
    static Client instance;                            \
    return instance;                                   \
  }                                                    \
  Calls(Call)

#define ZP_ITEM_NOTE_CALL_OF_ApiClientForTeamRemindNote(...) \
  ZP_DEFINE_API_CALL(ApiClientForTeamRemindNote, __VA_ARGS__)
#define ZP_ITEM_NOTE_CALL_OF_ApiClientForUserRemindNote(...) \
  ZP_DEFINE_API_CALL(ApiClientForUserRemindNote, __VA_ARGS__)
#define ZP_ITEM_NOTE_CALL_OF_ApiClientForTeamTimeAxisNote(...) \
  ZP_DEFINE_API_CALL(ApiClientForTeamTimeAxisNote, __VA_ARGS__)
#define ZP_ITEM_NOTE_CALL_OF_ApiClientForUserTimeAxisNote(...) \
  ZP_DEFINE_API_CALL(ApiClientForUserTimeAxisNote, __VA_ARGS__)
#define ZP_ITEM_NOTE_CALL_OF_ApiClientForTeamTodoNote(...) \
  ZP_DEFINE_API_CALL(ApiClientForTeamTodoNote, __VA_ARGS__)
#define ZP_ITEM_NOTE_CALL_OF_ApiClientForUserTodoNote(...) \
  ZP_DEFINE_API_CALL(ApiClientForUserTodoNote, __VA_ARGS__)

ZP_ITEM_NOTE_CLIENT_CALLS(ApiClientForTeamRemindNote, ZP_TEAM_REMIND_NOTE_CALLS,
                          ZP_ITEM_NOTE_CALL_OF_ApiClientForTeamRemindNote)
ZP_ITEM_NOTE_CLIENT_CALLS(ApiClientForUserRemindNote, ZP_USER_REMIND_NOTE_CALLS,
                          ZP_ITEM_NOTE_CALL_OF_ApiClientForUserRemindNote)
ZP_ITEM_NOTE_CLIENT_CALLS(ApiClientForTeamTimeAxisNote, ZP_TEAM_TIME_AXIS_NOTE_CALLS,
                          ZP_ITEM_NOTE_CALL_OF_ApiClientForTeamTimeAxisNote)
ZP_ITEM_NOTE_CLIENT_CALLS(ApiClientForUserTimeAxisNote, ZP_USER_TIME_AXIS_NOTE_CALLS,
                          ZP_ITEM_NOTE_CALL_OF_ApiClientForUserTimeAxisNote)
ZP_ITEM_NOTE_CLIENT_CALLS(ApiClientForTeamTodoNote, ZP_TEAM_TODO_NOTE_CALLS,
                          ZP_ITEM_NOTE_CALL_OF_ApiClientForTeamTodoNote)
ZP_ITEM_NOTE_CLIENT_CALLS(ApiClientForUserTodoNote, ZP_USER_TODO_NOTE_CALLS,
                          ZP_ITEM_NOTE_CALL_OF_ApiClientForUserTodoNote)

}  // namespace zettrapad
