#include "src/module/db/records/todo_assignment_define.h"

namespace zettrapad::TodoItemData {

const JsonTable<AssignmentExtraDataInfo::Progress>&
AssignmentExtraDataInfo::Progress::JsonFields() {
  using D = Progress;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::user_id>(u"user_id"),
      jf::Text<&D::constant_at>(u"constant_at"),
  });
  return table;
}

const JsonTable<AssignmentExtraDataInfo>& AssignmentExtraDataInfo::JsonFields() {
  using D = AssignmentExtraDataInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::default_constant_at>(u"default_constant_at"),
      jf::Array<&D::progress>(u"progress", JsonElements::kStopAtBad),
  });
  return table;
}

}  // namespace zettrapad::TodoItemData
