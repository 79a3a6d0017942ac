// The payload of the older version's "folder_note_info_modify": a note was
// put into another folder. Missing keys read as the defaults; any thread.
#pragma once

#include <string>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

struct LegacyFolderNoteInfoModifyDetails {
  std::u16string data_version = u"101";
  std::u16string owner_id;
  std::u16string note_type;
  std::u16string local_note_id;
  std::u16string local_folder_id;  // empty: in no folder
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyFolderNoteInfoModifyDetails);
};

}  // namespace zettrapad
