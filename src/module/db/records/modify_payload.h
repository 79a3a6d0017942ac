// The table of the common modification payload: the changed object's id, the
// time of the change, then "pre_modify_info" (values before) and "modify_info"
// (values after), each a struct with a table of its own. modify_info is read only
// once pre_modify_info was an object; |modify_rule| says what its absence does.
#pragma once

#include <string_view>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// D has members update_at, pre_modify_info and modify_info; Id is its id member,
// written under |id_key|. One table per D, built on the first call.
template <class D, auto Id, JsonRule modify_rule = JsonRule::kOptional>
const JsonTable<D>& ModifyPayloadTable(std::u16string_view id_key) {
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<Id>(id_key),
      jf::Int<&D::update_at>(u"update_at"),
      jf::Object<&D::pre_modify_info>(u"pre_modify_info").Gate(),
      jf::Object<&D::modify_info>(u"modify_info").Rule(modify_rule),
  });
  return table;
}

}  // namespace zettrapad
