// The ids that every personal item row starts with, declared once and
// inherited, with their fields for the tables of those rows (T is any struct
// that inherits them; the fields follow the rules of T's table).
#pragma once

#include <string>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// Which personal item a row is, the note that holds it and the user it belongs to.
struct UserItemIdsData {
  std::u16string local_item_id;
  std::u16string remote_item_id;
  std::u16string local_note_id;
  std::u16string remote_note_id;
  std::u16string user_id;

  bool operator==(const UserItemIdsData&) const = default;
};

// The members of UserItemIdsData, listed once.
JsonField<UserItemIdsData> UserItemIdsRun();

template <class T>
JsonField<T> UserItemIdsFields() {
  return jf::BaseFields<T, UserItemIdsData>(UserItemIdsRun());
}

}  // namespace zettrapad
