// The details an older version stored with a "local_remind" notice. A new
// record holds the defaults its missing keys leave.
#pragma once

#include <string>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

struct LegacyLocalRemindNoticeDetails {
  std::u16string data_version = u"101";
  std::u16string note_type;
  std::u16string private_;  // the key "private"
  std::u16string note_name;
  std::u16string local_note_id;
  std::u16string local_item_id;
  std::u16string item_js_content;

  // Text that is no JSON object reads as no keys.
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyLocalRemindNoticeDetails);
};

}  // namespace zettrapad
