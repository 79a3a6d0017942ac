// The local objects that the account's waiting operation-log rows name. A
// download leaves such an object's row as it is: the change goes up first,
// and a later download brings the service's copy of it.
//
// Thread: the UI thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace zettrapad {

class DataDB;

class PendingObjects {
 public:
  // Every waiting row, not the upload loop's batch of 30. False when the log
  // cannot be read. A row whose object list does not read (logged) might name
  // anything, so then every object counts as named.
  bool Read(DataDB& db, const std::u16string& user_id);
  // |obj_type| as the log's object lists number kinds (1 folder, 2 normal note…).
  bool Names(int32_t obj_type, const std::u16string& local_id) const {
    return names_all_ || objects_.contains({obj_type, local_id});
  }

 private:
  std::set<std::pair<int32_t, std::u16string>> objects_;
  bool names_all_ = false;
};

}  // namespace zettrapad
