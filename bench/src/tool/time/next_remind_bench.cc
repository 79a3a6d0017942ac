// Next reminder times for 100,000 items of mixed patterns: remind items of all
// seven patterns and to-do items of every repeat pattern, as the reminder
// checker recomputes them after an import or an upgrade.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/base/format.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/remind_time.h"

namespace zettrapad {
namespace {

// Builds two fixed sets of items, one of reminders and one of to-do records, and times how long
// computing each item's next time takes. Each benchmark sets the time zone, makes its items and a
// fixed "now" before the timed loop, then walks the whole set once per iteration, adding up the
// results. Both item makers start their own generator from the same seed, so the data does not
// depend on which benchmarks run or in what order.
constexpr int kItems = 100000;

struct RemindItem {
  std::u16string pattern;
  int64_t year, month, day, hour, minute, days_of_month, days_of_week;
  int64_t hour_from, hour_to, minute_from, minute_to, interval;
};

// The reminder columns of a to-do record.
struct TodoItem {
  // Members without an initializer here hold no defined number after a plain declaration, so
  // MakeTodoItems has to assign each of them.
  std::u16string notify_sms = u"off", notify_desktop_popup = u"on", notify_mobile_popup = u"off";
  int64_t notify_hour, notify_minute;
  std::u16string notify_predefined_aheads, constant_pattern;
  int64_t constant_days_of_week, constant_days_of_month, constant_months_of_year;
  std::u16string constant_days_of_year, constant_dates;
  int64_t constant_year_from, constant_month_from, constant_day_from;
  int64_t constant_year_to = 2027, constant_month_to = 12, constant_day_to = 31;
  std::u16string constant_over_pattern;
  int64_t constant_times;
  std::u16string constant_at;
};

// A small deterministic generator, so every run computes the same items.
class Random {
 public:
  int Next(int bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // The low bits of such a generator repeat after short periods, so the top 31 are used. The
    // result is 0 to bound - 1, and bound must be above zero.
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(bound));
  }

 private:
  uint64_t state_ = 88172645463325252ULL;
};

std::vector<RemindItem> MakeRemindItems(int count) {
  static const char16_t* kPatterns[] = {u"once",
                                        u"loop",
                                        u"every_day",
                                        u"every_week",
                                        u"every_month",
                                        u"every_solar_year",
                                        u"every_lunar_year"};
  Random random;
  std::vector<RemindItem> items;
  for (int i = 0; i < count; ++i) {
    // The braces zero the integers; minute_from and minute_to are not drawn below and stay 0.
    RemindItem r{};
    // Patterns take turns: of 50,000 items the first six get 7,143 each and the last 7,142.
    r.pattern = kPatterns[i % 7];
    r.year = 2024 + random.Next(3);
    r.month = 1 + random.Next(12);
    // Stopping at 28 keeps the date valid in every month, February included.
    r.day = 1 + random.Next(28);
    r.hour = random.Next(24);
    r.minute = random.Next(60);
    // Adding 1 keeps the value from 1 to 0x7fffffff, so it is never zero and fits 31 bits.
    r.days_of_month = 1 + random.Next(0x7fffffff);
    r.days_of_week = 1 + random.Next(0x7f);
    r.hour_from = 8 + random.Next(4);
    // Draws 14 to 21, past the latest hour_from of 11, so the range is never reversed.
    r.hour_to = 14 + random.Next(8);
    r.interval = 5 + random.Next(120);
    items.push_back(r);
  }
  return items;
}

std::vector<TodoItem> MakeTodoItems(int count) {
  static const char16_t* kPatterns[] = {u"once",
                                        u"date",
                                        u"every_day",
                                        u"every_week",
                                        u"every_month",
                                        u"every_lunar_year",
                                        u"every_solar_year"};
  static const char16_t* kAheads[] = {u"right", u"10m right", u"1d 1h right", u"30m 3h"};
  static const char16_t* kOver[] = {u"never", u"times", u"date"};
  Random random;
  std::vector<TodoItem> items;
  for (int i = 0; i < count; ++i) {
    TodoItem t;
    t.constant_pattern = kPatterns[i % 7];
    // The draws share one sequence, so adding, removing or moving one changes the later items and
    // makes timings incomparable with earlier runs.
    t.notify_predefined_aheads = kAheads[random.Next(4)];
    t.constant_over_pattern = kOver[random.Next(3)];
    t.notify_hour = random.Next(24);
    t.notify_minute = random.Next(60);
    t.constant_days_of_week = 1 + random.Next(0x7f);
    t.constant_days_of_month = 1 + random.Next(0x7fffffff);
    t.constant_months_of_year = 1 + random.Next(0xfff);
    t.constant_year_from = 2023 + random.Next(3);
    t.constant_month_from = 1 + random.Next(12);
    t.constant_day_from = 1 + random.Next(28);
    t.constant_times = 1 + random.Next(30);
    t.constant_days_of_year = u"01-15 06-01 12-20";
    t.constant_dates = u"2024-03-01 2025-07-15 2026-01-02";
    // Months 1 to 6 fall before BenchNow and 7 to 12 after it, so both past and coming times
    // occur.
    t.constant_at = nbase::FormatWideString(u"2025-%02d-10 00:00:00", 1 + random.Next(12));
    items.push_back(t);
  }
  return items;
}

int64_t BenchNow() { return MakeSecondsFromLocalTime(2025, 6, 15, 12, 0, 0); }

void BM_RemindItemsNextTime(benchmark::State& state) {
  // Set before BenchNow, which converts a local time; a fixed zone keeps the machine's own from
  // changing the work.
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  const std::vector<RemindItem> items = MakeRemindItems(kItems / 2);
  const int64_t now = BenchNow();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const RemindItem& r : items) {
      sum += CalcNextRemindTime(r.pattern, now, r.year, r.month, r.day, r.hour, r.minute,
                                r.days_of_month, r.days_of_week, r.hour_from, r.hour_to,
                                r.minute_from, r.minute_to, r.interval);
    }
    // Keeps the compiler from dropping the loop as unused work.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}

void BM_TodoItemsNextTime(benchmark::State& state) {
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  const std::vector<TodoItem> items = MakeTodoItems(kItems / 2);
  const int64_t now = BenchNow();
  for (auto _ : state) {
    int64_t sum = 0;
    for (const TodoItem& t : items) {
      // Building the fields from the record is inside the loop, so its cost is timed too.
      sum += CalcTodoItemNextNotifyTime(TodoNotifyFieldsOf(t), now);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}

// The reported time is for a pass over 50,000 items, not for one.
BENCHMARK(BM_RemindItemsNextTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodoItemsNextTime)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
