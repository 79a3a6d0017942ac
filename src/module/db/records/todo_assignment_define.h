// The assignment record of a team to-do item (its assignment_extra_data
// column, and a member of the service's item answers): the occurrence every
// assignee without an entry of their own is at, and each other assignee's.
#pragma once

#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"

namespace zettrapad::TodoItemData {

// Read strictly: "default_constant_at" and "progress" must both be there; the
// first entry that lacks a member ends the reading (the entries before stay).
struct AssignmentExtraDataInfo {
  struct Progress {
    std::u16string user_id;
    std::u16string constant_at;
    ZP_JSON_SHAPE(Progress);
  };
  std::u16string default_constant_at;
  std::vector<Progress> progress;
  ZP_JSON_SHAPE(AssignmentExtraDataInfo);
};

}  // namespace zettrapad::TodoItemData
