// The note search of a result list, read a page at a time: the list shows the
// first page at once and asks for the next when its end comes into view, so a
// keyword found in thousands of notes costs one page, not thousands of rows.
//
// The main window's search starts a search off the UI thread (StartAside):
// its first page is read on the database thread, and a search started after
// it, or dropped, stops it and throws its answer away.
//
// Thread: UI thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/module/db/search_hit_record.h"

namespace zettrapad {

class NoteSearchPages {
 public:
  // More rows than a result list shows at once.
  static constexpr size_t kPageRows = 50;

  // Starts a search of |text|: its first hits into |hits|. False when the
  // search fails (nothing more is read then).
  bool Start(const std::u16string& text, std::vector<SearchHitRecord>* hits);
  // The next hits of the search into |hits|, at least one unless the list
  // ended. False when the search fails.
  bool Next(std::vector<SearchHitRecord>* hits);
  // Start's search with its first page read on the database thread (here
  // where that thread is not running): |answer| gets its hits on the UI
  // thread unless another search started or Drop came meanwhile.
  using Answer = std::function<void(bool ok, std::vector<SearchHitRecord> hits)>;
  void StartAside(const std::u16string& text, Answer answer);
  // The search under way gives no answer and stops where it is.
  void Drop();
  bool HasMore() const { return more_; }
  // Whether an index was filled again since Start (the check after an unclean
  // end found it damaged): the hits shown may lack rows, and the search is
  // to be started again.
  bool Outdated() const;

 private:
  std::u16string text_;
  uint64_t refills_ = 0;  // the database's index refills at Start
  size_t next_ = 0;       // the first hit of the whole list not read yet
  bool more_ = false;
  // The number of the search whose answer is awaited; a search asks it as
  // it runs. Shared with the tasks, which may outlive this object.
  std::shared_ptr<std::atomic<uint64_t>> current_ = std::make_shared<std::atomic<uint64_t>>(0);
};

// What the row of |hit| draws: a title, or the text of a body on one line
// (HitBodyLine); a note's title where its body gives no text.
std::u16string SearchHitRowText(const SearchHitRecord& hit);

}  // namespace zettrapad
