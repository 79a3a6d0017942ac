#include "src/module/db/search_rank.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zettrapad {

namespace {
constexpr size_t kHeader = 4;  // index rows, index tokens, row tokens, phrases
}  // namespace

bool SearchRank::Add(int64_t rowid, const void* rank_data, size_t bytes, bool listed,
                     int64_t row_tokens) {
  const auto* data = static_cast<const unsigned char*>(rank_data);
  auto value = [&](size_t i) {
    int64_t v = 0;
    std::memcpy(&v, data + i * sizeof(v), sizeof(v));
    return v;
  };
  if (bytes % sizeof(int64_t) != 0 || bytes < kHeader * sizeof(int64_t)) return false;
  const size_t values = bytes / sizeof(int64_t) - kHeader;
  if (value(3) < 0) return false;
  const auto phrases = static_cast<size_t>(value(3));
  // The instances of each phrase, then maybe the rows of each.
  const bool with_phrase_rows = phrases > 0 && values == 2 * phrases;
  if (values != phrases && !with_phrase_rows) return false;
  if (rows_.empty()) {
    phrases_ = phrases;
    index_rows_ = value(0);
    index_tokens_ = value(1);
    for (size_t p = 0; with_phrase_rows && p < phrases; ++p) {
      phrase_rows_.push_back(value(kHeader + phrases + p));
    }
  } else if (phrases != phrases_ || with_phrase_rows != !phrase_rows_.empty()) {
    return false;
  }
  rows_.push_back({rowid, row_tokens >= 0 ? row_tokens : value(2), listed});
  for (size_t p = 0; p < phrases; ++p) counts_.push_back(value(kHeader + p));
  return true;
}

int64_t RankedOrder::At(size_t i) {
  if (keyed_.empty()) return rowids_[i];
  if (i >= sorted_) {
    // Each sort past the sorted part takes at least as many rows again, so a
    // list read to its end costs about one whole sort.
    const size_t end = std::min(keyed_.size(), std::max({i + 1, 2 * sorted_, size_t{64}}));
    std::partial_sort(keyed_.begin() + static_cast<ptrdiff_t>(sorted_),
                      keyed_.begin() + static_cast<ptrdiff_t>(end), keyed_.end());
    sorted_ = end;
  }
  return rowids_[keyed_[i].second];
}

std::vector<int64_t> SearchRank::Order() const {
  RankedOrder ranked = Ranked();
  std::vector<int64_t> rowids;
  rowids.reserve(ranked.size());
  for (size_t i = 0; i < ranked.size(); ++i) rowids.push_back(ranked.At(i));
  return rowids;
}

RankedOrder SearchRank::Ranked() const {
  // The arithmetic is bm25()'s, step for step, so that equal inputs give
  // equal scores and the order of ties is the engine's.
  constexpr double k1 = 1.2;
  constexpr double b = 0.75;
  std::vector<double> idf(phrases_);
  for (size_t p = 0; p < phrases_; ++p) {
    int64_t hits = 0;
    if (!phrase_rows_.empty()) {
      hits = phrase_rows_[p];
    } else {
      for (size_t r = 0; r < rows_.size(); ++r) hits += counts_[r * phrases_ + p] > 0 ? 1 : 0;
    }
    double value = std::log((index_rows_ - hits + 0.5) / (hits + 0.5));
    idf[p] = value <= 0.0 ? 1e-6 : value;
  }
  const double average = static_cast<double>(index_tokens_) / static_cast<double>(index_rows_);
  // Each listed row's score beside its place, sorted by both: ties keep the
  // order they were added in, as a stable sort would, without its buffer.
  std::vector<std::pair<double, size_t>> scores;
  scores.reserve(rows_.size());
  std::vector<int64_t> rowids;
  rowids.reserve(rows_.size());
  for (size_t r = 0; r < rows_.size(); ++r) {
    rowids.push_back(rows_[r].rowid);
    if (!rows_[r].listed) continue;
    const double size = static_cast<double>(rows_[r].tokens);
    double score = 0.0;
    for (size_t p = 0; p < phrases_; ++p) {
      const double freq = static_cast<double>(counts_[r * phrases_ + p]);
      score += idf[p] * ((freq * (k1 + 1.0)) / (freq + k1 * (1 - b + b * size / average)));
    }
    scores.emplace_back(-1.0 * score, r);
  }
  return RankedOrder(std::move(scores), std::move(rowids));
}

RankedOrder* RankedOrders::Find(const std::string& keyword, const FileState& state,
                                const std::string& sql) {
  if (state.data_version < 0 || keyword != keyword_ || !(state == state_)) return nullptr;
  auto found = orders_.find(sql);
  return found == orders_.end() ? nullptr : &found->second;
}

RankedOrder& RankedOrders::Keep(const std::string& keyword, const FileState& state,
                                const std::string& sql, RankedOrder order) {
  if (keyword != keyword_ || !(state == state_)) {
    orders_.clear();
    keyword_ = keyword;
    state_ = state;
  }
  return orders_[sql] = std::move(order);
}

void RankedOrders::Clear() {
  orders_.clear();
  keyword_.clear();
  state_ = FileState();
}

const IndexRowSizes::Sizes* IndexRowSizes::Get(const std::string& index,
                                               const RankedOrders::FileState& state,
                                               const std::function<bool(Sizes*)>& read) {
  if (state.data_version < 0) return nullptr;
  auto found = kept_.find(index);
  if (found != kept_.end() && found->second.state == state) return &found->second.sizes;
  Kept kept{state, {}};
  if (!read(&kept.sizes)) {
    kept_.erase(index);
    return nullptr;
  }
  return &(kept_[index] = std::move(kept)).sizes;
}

int64_t IndexRowSizes::Find(const Sizes& sizes, int64_t rowid, size_t* from) {
  auto less = [](const std::pair<int64_t, int64_t>& s, int64_t r) { return s.first < r; };
  size_t at = *from < sizes.size() && sizes[*from].first <= rowid ? *from : 0;
  // Matches come in rowid order: the next is most often a few rows on, so the
  // search gallops from the last one before it halves.
  size_t step = 1;
  while (at + step < sizes.size() && sizes[at + step].first < rowid) {
    at += step;
    step *= 2;
  }
  const auto end = sizes.begin() + static_cast<ptrdiff_t>(std::min(sizes.size(), at + step + 1));
  auto it = std::lower_bound(sizes.begin() + static_cast<ptrdiff_t>(at), end, rowid, less);
  *from = static_cast<size_t>(it - sizes.begin());
  return it != sizes.end() && it->first == rowid ? it->second : -1;
}

}  // namespace zettrapad
