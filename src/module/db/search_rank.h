// The relevance order of the rows a full-text query matches, worked out from
// one pass over the matches with the tokenizer library's simple_rank_data():
// the order FTS5's bm25() gives (ORDER BY rank), with the same scores. For a
// query of one term without bm25()'s second run of every phrase over the whole
// index to count the rows that hold it: a term is an OR of its phrases, so
// every row that holds a phrase is a match, and the count is taken there. A
// query of several terms is an AND: the library counts each phrase's rows
// once, and the matches' sizes come from memory instead of a look-up each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zettrapad {

// The rows of a full-text query in their order. One made from scores is
// sorted only as far as it is read (the first page of a common word reads 50
// of tens of thousands), on by more at each read past the sorted part, so a
// list read to its end is the whole sort's order, ties as it leaves them.
class RankedOrder {
 public:
  RankedOrder() = default;
  // |rowids| in their order.
  explicit RankedOrder(std::vector<int64_t> rowids) : rowids_(std::move(rowids)) {}
  // |keyed|: each row's key (smaller first) and its place in |rowids| (which
  // orders equal keys).
  RankedOrder(std::vector<std::pair<double, size_t>> keyed, std::vector<int64_t> rowids)
      : keyed_(std::move(keyed)), rowids_(std::move(rowids)) {}
  size_t size() const { return keyed_.empty() ? rowids_.size() : keyed_.size(); }
  // The row at |i| (< size()).
  int64_t At(size_t i);

 private:
  std::vector<std::pair<double, size_t>> keyed_;
  std::vector<int64_t> rowids_;
  size_t sorted_ = 0;
};

class SearchRank {
 public:
  // One matched row and its simple_rank_data() blob; |listed| false for a row
  // that counts for the statistics but is left out of the order. |row_tokens|
  // at 0 or more stands for the blob's (one made without the row's size).
  // Each phrase's rows are the blob's where it holds them (every row's blob
  // alike), else counted among the rows added. False when the blob is not one
  // that simple_rank_data() makes.
  bool Add(int64_t rowid, const void* rank_data, size_t bytes, bool listed,
           int64_t row_tokens = -1);

  // The listed rows, most relevant first; rows of equal score in the order
  // they were added (the index's order, as the engine's sort leaves them).
  RankedOrder Ranked() const;
  std::vector<int64_t> Order() const;

 private:
  struct Row {
    int64_t rowid;
    int64_t tokens;
    bool listed;
  };
  std::vector<Row> rows_;
  std::vector<int64_t> counts_;       // per row, each phrase's instances
  std::vector<int64_t> phrase_rows_;  // the blob's, when it holds them
  int64_t index_rows_ = 0;
  int64_t index_tokens_ = 0;
  size_t phrases_ = 0;
};

// The whole orders of the full-text queries of the last keyword searched, by
// statement, kept while the file is as it was when they were worked out: the
// pages after the first of a result list take their rows from them instead of
// ranking every match again. The file's state is the pair the caller reads
// (the engine's data version and the connection's own change count), so a
// commit of another connection or a change of this one drops them.
class RankedOrders {
 public:
  struct FileState {
    int64_t data_version = -1;
    int64_t own_changes = -1;
    bool operator==(const FileState&) const = default;
  };
  // The order kept for |sql| run with |keyword| in |state|, or null.
  RankedOrder* Find(const std::string& keyword, const FileState& state, const std::string& sql);
  // Keeps |order|; the orders of another keyword or state are dropped.
  RankedOrder& Keep(const std::string& keyword, const FileState& state, const std::string& sql,
                    RankedOrder order);
  void Clear();

 private:
  std::string keyword_;
  FileState state_;
  std::map<std::string, RankedOrder> orders_;
};

// The tokens of every row of a full-text index (its sizes table, all columns
// together: what FTS5 gives a row's size), read whole once per file state and
// kept: a ranking then takes each match's size from memory instead of a
// look-up in that table per match, most of what ranking a common word cost.
class IndexRowSizes {
 public:
  using Sizes = std::vector<std::pair<int64_t, int64_t>>;  // by rowid, ascending
  // The sizes of |index| in |state|, read by |read| when not kept; null when
  // the reading fails or the state is unknown.
  const Sizes* Get(const std::string& index, const RankedOrders::FileState& state,
                   const std::function<bool(Sizes*)>& read);
  // The size of |rowid| in |sizes|, -1 when it has none. |from| (start at 0)
  // keeps where the last look-up ended, so that look-ups in rowid order are
  // cheap; any order is answered.
  static int64_t Find(const Sizes& sizes, int64_t rowid, size_t* from);
  void Clear() { kept_.clear(); }

 private:
  struct Kept {
    RankedOrders::FileState state;
    Sizes sizes;
  };
  std::map<std::string, Kept> kept_;
};

}  // namespace zettrapad
