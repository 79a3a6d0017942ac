// The field tables of every call's request and response, instantiated once for
// the files that see them declared extern (api_call_task.h). Compiles on its own:
// a batch could have read the headers before the macro below.
#define ZP_API_CALL_TABLES_HERE

#include "src/module/client/account_clients.h"
#include "src/module/client/common_note_client.h"
#include "src/module/client/folder_client.h"
#include "src/module/client/item_clients.h"
#include "src/module/client/team_client.h"

namespace zettrapad {
namespace {

// Takes the address of T's table, so that it is instantiated and kept here
// (plain responses have no table of their own).
template <class T>
void Keep() {
  if constexpr (requires { T::JsonFields(); }) {
    static const JsonTable<T>& (*volatile table)() = &JsonSchema<T>::Table;
    (void)table;
  }
}

}  // namespace

#define ZP_KEEP_API_CALL_TABLES(Stem, PathMember, Request, Response, Steps) \
  Keep<Request>();                                                          \
  Keep<Response>();

// Never called: what it names is instantiated with external linkage here.
void KeepApiCallTables() {
  ZP_OTHER_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_USER_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_USER_SHARE_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_TEAM_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_TEAM_FOLDER_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_USER_FOLDER_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_TEAM_COMMON_NOTE_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_USER_COMMON_NOTE_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_TEAM_REMIND_NOTE_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_USER_REMIND_NOTE_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_TEAM_TIME_AXIS_NOTE_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_USER_TIME_AXIS_NOTE_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_TEAM_TODO_NOTE_CALLS(ZP_KEEP_API_CALL_TABLES)
  ZP_USER_TODO_NOTE_CALLS(ZP_KEEP_API_CALL_TABLES)
}

#undef ZP_KEEP_API_CALL_TABLES

}  // namespace zettrapad
