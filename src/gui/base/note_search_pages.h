// The note search of a result list, read a page at a time: the list shows the
// first page at once and asks for the next when its end comes into view, so a
// keyword found in thousands of notes costs one page, not thousands of rows.
//
// Every page is read off the UI thread, on the database thread: a search
// started after it, or dropped, stops it and throws its answer away, and the
// keys and the rows shown stay free while it reads.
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

  // What a page read gives, on the UI thread: false when it failed, else its
  // hits whose note or item is still there (at least one unless the list
  // ended).
  using Answer = std::function<void(bool ok, std::vector<SearchHitRecord> hits)>;
  // Starts a search of |text|: its first page is read on the database thread
  // (here where that thread is not running) and |answer| gets it on a later
  // turn of the UI loop, behind the frame, unless another search started or
  // Drop came meanwhile.
  void StartAside(const std::u16string& text, Answer answer);
  // The next page of the search, read and answered as the first: false, and
  // no answer, when the list ended or a page is being read. A page that fails
  // keeps its place, so the next call reads it again.
  bool NextAside(Answer answer);
  // The search under way gives no answer and stops where it is.
  void Drop();
  bool HasMore() const { return more_; }
  // Whether an index was filled again since StartAside (the check after an unclean
  // end found it damaged): the hits shown may lack rows, and the search is
  // to be started again.
  bool Outdated() const;

 private:
  std::u16string text_;
  uint64_t refills_ = 0;  // the database's index refills at StartAside
  size_t next_ = 0;       // the first hit of the whole list not read yet
  bool more_ = false;
  bool reading_ = false;  // a page is being read
  // The number of the search whose answer is awaited; a search asks it as
  // it runs. Shared with the tasks, which may outlive this object.
  std::shared_ptr<std::atomic<uint64_t>> current_ = std::make_shared<std::atomic<uint64_t>>(0);

  // Reads the page at next_ for the search |mine|.
  void ReadAside(uint64_t mine, Answer answer);
};

// The hits of |hits| whose note, item or team still exists, in their order.
std::vector<SearchHitRecord> LiveSearchHits(std::vector<SearchHitRecord> hits);
// The whole search of |text| at once, its live hits in search order: what a
// list read page by page to its end shows.
bool SearchAllLiveNotes(const std::u16string& text, std::vector<SearchHitRecord>* results);

// What the row of |hit| draws: a title, or the text of a body on one line
// (HitBodyLine); a note's title where its body gives no text.
std::u16string SearchHitRowText(const SearchHitRecord& hit);

}  // namespace zettrapad
