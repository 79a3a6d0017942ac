#include "src/module/db/open_progress_pace.h"

#include <algorithm>

namespace zettrapad {

OpenProgressPace::OpenProgressPace(int fills, Clock::time_point began)
    : fills_(std::max(fills, 1)), began_(began) {}

std::optional<int> OpenProgressPace::Report(OpenProgressStep step, int64_t done, int64_t total,
                                            Clock::time_point now) {
  const bool fill = step == OpenProgressStep::kSearchIndexFill;
  if (fill) {
    // A fill ends with its last row; the next report is of the next fill.
    if (last_complete_) ++finished_;
    last_complete_ = done >= total;
  }
  if (total <= 0) return std::nullopt;
  if (step != step_) {
    step_ = step;
    shown_ = -1;
  }
  const double part = static_cast<double>(std::clamp<int64_t>(done, 0, total)) / total;
  // An index found broken at the open is filled beyond those counted.
  const int fills = std::max(fills_, finished_ + 1);
  const int percent =
      std::min(99, static_cast<int>(fill ? 100 * (finished_ + part) / fills : 100 * part));
  // Never lower than shown: a fill beyond those counted starts again at 0.
  if (now - began_ < kQuietTime || percent <= shown_) return std::nullopt;
  shown_ = percent;
  return percent;
}

}  // namespace zettrapad
