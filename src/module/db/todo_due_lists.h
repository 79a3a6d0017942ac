// The to-do item lists that the personal and team tables share: a note's items
// in display order, and the views by due date: today, the week coming and
// later, the week gone and earlier, and the items done in a range. A due time is constant_at read
// as local time; bounds are seconds. Days and weeks end at local midnights found on the calendar,
// so a day of 23 or 25 hours (a daylight-saving change) still files every item once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/module/db/data_db.h"

namespace zettrapad {

// The local midnight after the one at |day_start| (the next calendar day).
int64_t NextLocalMidnight(int64_t day_start);
// The same local wall-clock time |days| calendar days away.
int64_t ShiftLocalDays(int64_t seconds, int days);

// Reads the rows of one list into |out|: |condition| (placeholders bound from
// |values|) ANDed to the reader's own scope (a team, a note), with its ORDER
// BY. False when the statement failed.
template <class R>
using TodoListRead =
    std::function<bool(const std::string& condition, const std::vector<DataDB::SqlValue>& values,
                       std::vector<R>* out)>;

// |read_where| (a reader of "SELECT * ... WHERE |where|") limited to |scope|,
// whose placeholders bind first from |scope_values|.
template <class R, class ReadWhere>
TodoListRead<R> ScopedListRead(ReadWhere read_where, std::string scope,
                               std::vector<DataDB::SqlValue> scope_values) {
  return [read_where = std::move(read_where), scope = std::move(scope),
          scope_values = std::move(scope_values)](const std::string& condition,
                                                  const std::vector<DataDB::SqlValue>& values,
                                                  std::vector<R>* out) {
    std::vector<DataDB::SqlValue> all = scope_values;
    all.insert(all.end(), values.begin(), values.end());
    return read_where(scope + " AND " + condition, all, out);
  };
}

inline constexpr char kDueTime[] = "CAST(strftime('%s', constant_at, 'utc') AS BIGINT)";
inline const std::string kOpenDated = "constant_at!='' AND done_at=0 AND delete_at=0 AND ";
inline constexpr int64_t kMicrosPerSecond = 1000000;

// The items in display order: pinned ones first (latest pin first, then by
// sort, later-created first), then the others by sort (ascending, ties
// later-created first; with |sort_descending| descending, ties earlier-created
// first). With |separate_done| done items leave those two groups for |done|,
// latest done first; else they stay among them and |done| is untouched.
// Items equal in all of that keep the order they were stored in (rowid),
// whichever index a read goes by.
template <class R>
bool ReadInDisplayOrder(const TodoListRead<R>& read, bool separate_done, bool sort_descending,
                        std::vector<R>* items, std::vector<R>* done) {
  const std::string open_only = separate_done ? "done_at=0 AND " : "";
  const char* unpinned_order = sort_descending ? " ORDER BY sort DESC, create_at ASC, rowid"
                                               : " ORDER BY sort ASC, create_at DESC, rowid";
  return read(open_only + "top_at!=0 ORDER BY top_at DESC, sort ASC, create_at DESC, rowid", {},
              items) &&
         read(open_only + "top_at=0" + unpinned_order, {}, items) &&
         (!separate_done ||
          read("done_at!=0 ORDER BY done_at DESC, sort ASC, create_at DESC, rowid", {}, done));
}

// Every order below ends with the rowid: items equal in their keys would come
// in whatever order the index a read goes by gives, and a list read as its
// ids alone goes by another index than the read of its records.

// Open items due from |from| up to, not including, |to|, earliest first.
template <class R>
bool ReadDueBetween(const TodoListRead<R>& read, int64_t from, int64_t to, std::vector<R>* out) {
  const std::string due = kDueTime;
  return read(kOpenDated + due + ">=? AND " + due + "<? ORDER BY " + due + " ASC, rowid",
              {from, to}, out);
}

// Open items due in the day from |day_start| (earliest first) into |open|,
// then the items done in it whatever their due date (latest first) into
// |done|, which may be |open|.
template <class R>
bool ReadToday(const TodoListRead<R>& read, int64_t day_start, std::vector<R>* open,
               std::vector<R>* done) {
  const int64_t day_end = NextLocalMidnight(day_start);
  return ReadDueBetween(read, day_start, day_end, open) &&
         read(
             "done_at!=0 AND delete_at=0 AND done_at>=? AND done_at<? ORDER BY done_at DESC, rowid",
             {day_start * kMicrosPerSecond, day_end * kMicrosPerSecond}, done);
}

// Open items due in the seven calendar days from |start| (earliest first),
// and those due later.
template <class R>
bool ReadComing(const TodoListRead<R>& read, int64_t start, std::vector<R>* near,
                std::vector<R>* later) {
  const int64_t week_end = ShiftLocalDays(start, 7);
  const std::string due = kDueTime;
  return ReadDueBetween(read, start, week_end, near) &&
         read(kOpenDated + due + ">=? ORDER BY " + due + " ASC, rowid", {week_end}, later);
}

// Open items due in the seven calendar days up to |end| included (latest
// first), and those due before.
template <class R>
bool ReadExpired(const TodoListRead<R>& read, int64_t end, std::vector<R>* recent,
                 std::vector<R>* older) {
  const int64_t week_start = ShiftLocalDays(end, -7);
  const std::string due = kDueTime;
  return read(kOpenDated + due + ">? AND " + due + "<=? ORDER BY " + due + " DESC, rowid",
              {week_start, end}, recent) &&
         read(kOpenDated + due + "<=? ORDER BY " + due + " DESC, rowid", {week_start}, older);
}

// The two groups of a dated list around |day| (today's start, the end of the
// expired ones, the start of the coming ones): today's open and done items,
// the expired ones of the last week and before, the coming ones of the next
// week and after.
template <class R>
bool ReadDueList(const TodoListRead<R>& read, TodoDueList list, int64_t day, std::vector<R>* first,
                 std::vector<R>* second) {
  switch (list) {
    case TodoDueList::kToday:
      return ReadToday(read, day, first, second);
    case TodoDueList::kExpired:
      return ReadExpired(read, day, first, second);
    case TodoDueList::kComing:
      return ReadComing(read, day, first, second);
  }
  return false;
}

// Items done from |from| to |to| (seconds, both included), latest first.
template <class R>
bool ReadDoneInRange(const TodoListRead<R>& read, int64_t from, int64_t to, std::vector<R>* items) {
  return read("done_at!=0 AND delete_at=0 AND done_at>=? AND done_at<=? ORDER BY done_at DESC",
              {from * kMicrosPerSecond, to * kMicrosPerSecond}, items);
}

}  // namespace zettrapad
