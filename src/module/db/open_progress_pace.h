// What of a slow open of an account's file is worth showing to the user: the
// search index fills of one open as one percentage, an older version's data
// conversion as another, and nothing for an open that is over within a
// moment, so a short open shows no window that flickers.
//
// Thread: any; one object for one open, told in the order of the reports.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace zettrapad {

// The step of the open a report is of; the window says which.
enum class OpenProgressStep { kSearchIndexFill, kLegacyDataUpgrade };

class OpenProgressPace {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kQuietTime = std::chrono::seconds(1);

  // |fills| the index tables the open fills (DataDB::SearchFillsAtOpen);
  // |began| when the open began.
  OpenProgressPace(int fills, Clock::time_point began);

  // A report of |step| (up to |done| of |total|: a fill's rows by rowid, the
  // conversion's steps) at |now|: the percentage of that step to show, or
  // nothing when there is nothing new to show (still quiet, or no more than
  // shown last of the step). Never 100: the open has more to do after the
  // last row; its end closes what was shown. A new step starts from 0.
  std::optional<int> Report(OpenProgressStep step, int64_t done, int64_t total,
                            Clock::time_point now);

 private:
  int fills_;
  Clock::time_point began_;
  int finished_ = 0;
  bool last_complete_ = false;
  OpenProgressStep step_ = OpenProgressStep::kSearchIndexFill;
  int shown_ = -1;
};

}  // namespace zettrapad
