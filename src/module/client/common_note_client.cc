#include "src/module/client/common_note_client.h"

#include <utility>

namespace zettrapad {

ApiClientForTeamCommonNote& ApiClientForTeamCommonNote::GetInstance() {
  static ApiClientForTeamCommonNote instance;
  return instance;
}

ApiClientForUserCommonNote& ApiClientForUserCommonNote::GetInstance() {
  static ApiClientForUserCommonNote instance;
  return instance;
}

#define ZP_TEAM_COMMON_NOTE_CALL(...) ZP_DEFINE_API_CALL(ApiClientForTeamCommonNote, __VA_ARGS__)
ZP_TEAM_COMMON_NOTE_CALLS(ZP_TEAM_COMMON_NOTE_CALL)
#undef ZP_TEAM_COMMON_NOTE_CALL

#define ZP_USER_COMMON_NOTE_CALL(...) ZP_DEFINE_API_CALL(ApiClientForUserCommonNote, __VA_ARGS__)
ZP_USER_COMMON_NOTE_CALLS(ZP_USER_COMMON_NOTE_CALL)
#undef ZP_USER_COMMON_NOTE_CALL

}  // namespace zettrapad
