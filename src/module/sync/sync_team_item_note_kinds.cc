/*
 * Gives each item kind its converter, passing the wire item and delete time to the matching row
 * helper.
 */
#include "src/module/sync/sync_team_item_note_kinds.h"

#include "src/module/sync/sync_item_rows.h"

namespace zettrapad {

// The all chain passes 0 as |delete_at|; the recent chain passes the wire row's own value.
TeamRemindItemTraits::Record TeamRemindItemTraits::FromApi(const AllWire& item, int64_t delete_at) {
  return RemindItemRowFromApi<Record>(item, delete_at);
}

TeamTimeAxisItemTraits::Record TeamTimeAxisItemTraits::FromApi(const AllWire& item,
                                                               int64_t delete_at) {
  return TimeAxisItemRowFromApi<Record>(item, delete_at);
}

TeamTodoItemTraits::Record TeamTodoItemTraits::FromApi(const AllWire& item, int64_t delete_at) {
  return TodoItemRowFromApi<Record>(item, delete_at);
}

}  // namespace zettrapad
