#include "src/module/db/records/user_item_ids.h"

namespace zettrapad {

JsonField<UserItemIdsData> UserItemIdsRun() {
  using I = UserItemIdsData;
  return jf::Splice<I>({
      jf::Text<&I::local_item_id>(u"local_item_id"),
      jf::Text<&I::remote_item_id>(u"remote_item_id"),
      jf::Text<&I::local_note_id>(u"local_note_id"),
      jf::Text<&I::remote_note_id>(u"remote_note_id"),
      jf::Text<&I::user_id>(u"user_id"),
  });
}

}  // namespace zettrapad
