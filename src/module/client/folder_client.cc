#include "src/module/client/folder_client.h"

#include <utility>

namespace zettrapad {

ApiClientForTeamFolder& ApiClientForTeamFolder::GetInstance() {
  static ApiClientForTeamFolder instance;
  return instance;
}

ApiClientForUserFolder& ApiClientForUserFolder::GetInstance() {
  static ApiClientForUserFolder instance;
  return instance;
}

#define ZP_TEAM_FOLDER_CALL(...) ZP_DEFINE_API_CALL(ApiClientForTeamFolder, __VA_ARGS__)
ZP_TEAM_FOLDER_CALLS(ZP_TEAM_FOLDER_CALL)
#undef ZP_TEAM_FOLDER_CALL

#define ZP_USER_FOLDER_CALL(...) ZP_DEFINE_API_CALL(ApiClientForUserFolder, __VA_ARGS__)
ZP_USER_FOLDER_CALLS(ZP_USER_FOLDER_CALL)
#undef ZP_USER_FOLDER_CALL

}  // namespace zettrapad
