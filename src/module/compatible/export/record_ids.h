// The ids the writers read from a record of either side: personal records
// carry local ids, team records remote ones.
#pragma once

#include <string>

#include "src/utils/content_text.h"

namespace zettrapad {

template <class Record>
const std::u16string& ExportNoteIdOf(const Record& record) {
  if constexpr (requires { record.local_note_id; }) {
    return record.local_note_id;
  } else {
    return record.remote_note_id;
  }
}

template <class Record>
const std::u16string& ExportItemIdOf(const Record& record) {
  if constexpr (requires { record.local_item_id; }) {
    return record.local_item_id;
  } else {
    return record.remote_item_id;
  }
}

// An item's text on one line; false when its content cannot be read.
inline bool ExportItemText(const std::u16string& content, std::u16string* text) {
  return ContentJsonToPlainText(content, text, false);
}

}  // namespace zettrapad
