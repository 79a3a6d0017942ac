// The note search of a result list, read a page at a time: the list shows the
// first page at once and asks for the next when its end comes into view, so a
// keyword found in thousands of notes costs one page, not thousands of rows.
//
// Thread: UI thread.
#pragma once

#include <cstddef>
#include <cstdint>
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
};

// What the row of |hit| draws: a title, or the text of a body on one line
// (HitBodyLine); a note's title where its body gives no text.
std::u16string SearchHitRowText(const SearchHitRecord& hit);

}  // namespace zettrapad
