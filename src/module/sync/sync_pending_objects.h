// The local objects that the account's waiting operation-log rows name. A
// download leaves such an object's row as it is: the change goes up first,
// and a later download brings the service's copy of it.
//
// Thread: the UI thread.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "src/core/status.h"

namespace zettrapad {

class DataDB;
struct OperationRecord;

// The mark of a row given up before it was sent: its reason follows.
inline constexpr char16_t kPrepareFailedMark[] = u"PrepareFailed:";

// A row given up before it was sent with nothing left to send (a row of an
// earlier run: such a row is done now), read back from its stored reason.
bool GivenUpWithNothingLeft(const OperationRecord& row);

// A service's refusal (ReplyStatus) that says the note or item is gone from
// the service or not this account's.
bool IsGoneOrNoRight(const Status& refusal);

class PendingObjects {
 public:
  // Every waiting row (but |except_row_id|), not the upload loop's batch of 30.
  // False when the log cannot be read. A row whose object list does not read
  // (logged) might name anything, so then every object counts as named.
  bool Read(DataDB& db, const std::u16string& user_id, int64_t except_row_id = 0);
  // |obj_type| as the log's object lists number kinds (1 folder, 2 normal note…).
  bool Names(int32_t obj_type, const std::u16string& local_id) const {
    return names_all_ || objects_.contains({obj_type, local_id});
  }
  // Named by a change the service refused as gone or not this account's: what
  // it changed is only here.
  bool NamesRefused(int32_t obj_type, const std::u16string& local_id) const {
    return refused_.contains({obj_type, local_id});
  }
  // What the service held of a personal note's text or title when the oldest
  // waiting change of it was made here (the text before it); null when no
  // such change waits.
  const std::u16string* BaseText(const std::u16string& local_note_id) const {
    auto it = base_texts_.find(local_note_id);
    return it == base_texts_.end() ? nullptr : &it->second;
  }
  const std::u16string* BaseTitle(const std::u16string& local_note_id) const {
    auto it = base_titles_.find(local_note_id);
    return it == base_titles_.end() ? nullptr : &it->second;
  }

 private:
  // The base text or title a waiting row's change was made on; rows in id
  // order, so the oldest stays.
  void ReadBase(const OperationRecord& row);

  std::set<std::pair<int32_t, std::u16string>> objects_;
  std::set<std::pair<int32_t, std::u16string>> refused_;
  std::map<std::u16string, std::u16string> base_texts_;
  std::map<std::u16string, std::u16string> base_titles_;
  bool names_all_ = false;
};

// While an upload's answer is written into the local rows: an object another
// waiting row still names keeps its local fields and takes only the service's
// ids from the answer, for that change goes up from those fields later. A log
// that cannot be read counts as naming every object.
class AnsweredRowScope {
 public:
  AnsweredRowScope(DataDB& db, const std::u16string& user_id, int64_t row_id);
  ~AnsweredRowScope();
  AnsweredRowScope(const AnsweredRowScope&) = delete;
  AnsweredRowScope& operator=(const AnsweredRowScope&) = delete;

  // False outside a scope.
  static bool OthersName(int32_t obj_type, const std::u16string& local_id);

 private:
  PendingObjects others_;
  bool unread_ = false;
  AnsweredRowScope* previous_;
  static inline AnsweredRowScope* current_ = nullptr;
};

}  // namespace zettrapad
