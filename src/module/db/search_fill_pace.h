// What of a search index fill at open is worth showing to the user: the fills
// of one open as one percentage, and nothing for an open that is over within
// a moment, so a short fill shows no window that flickers.
//
// Thread: any; one object for one open, told in the order of the reports.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace zettrapad {

class SearchFillPace {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kQuietTime = std::chrono::seconds(1);

  // |fills| the index tables the open fills (DataDB::SearchFillsAtOpen);
  // |began| when the open began.
  SearchFillPace(int fills, Clock::time_point began);

  // A fill's report (rows up to |done| of |total|, by rowid) at |now|: the
  // percentage of the whole to show, or nothing when there is nothing new to
  // show (still quiet, or no more than shown last). Never 100: the
  // open has more to do after the last row; its end closes what was shown.
  std::optional<int> Report(int64_t done, int64_t total, Clock::time_point now);

 private:
  int fills_;
  Clock::time_point began_;
  int finished_ = 0;
  bool last_complete_ = false;
  int shown_ = -1;
};

}  // namespace zettrapad
