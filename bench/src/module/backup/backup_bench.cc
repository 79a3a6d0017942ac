// The backup that follows every save of a normal note (a 100,000-character
// note naming 50 pictures, its 20 backups kept), and the restore of a to-do
// note of 1,000 items from the recycle bin.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_manager.h"
#include "src/module/backup/backup_data.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/personal_managers.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad::bench {
namespace {

// Each benchmark function makes its own, unlike a shared static desktop. Managers are registered
// last, once the loop is bound and the thread has its number; the destructor drains the loop while
// the account and the thread number are still there.
struct BackupBench {
  BackupBench() {
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    RegisterPersonalManagers();
  }
  ~BackupBench() {
    loop.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
  }

  BenchAccount account;
  nbase::MessageLoop loop;
  std::u16string me = std::u16string(32, u'1');
};

// About 100,000 characters of text between 50 pictures.
std::u16string LongContent() {
  std::u16string content = u"[";
  // 50 runs of 1,950 characters make 97,500, and the JSON around them and the picture names add
  // about 3,000.
  const std::u16string text(1'950, u'字');
  for (int i = 0; i < 50; ++i) {
    if (i > 0) content += u",";
    content += u"{\"type\":0,\"text\":\"" + text + u"\"},{\"type\":1,\"filepath\":\"picture-" +
               nbase::Utf8ToWide(std::to_string(i)) + u".png\"}";
  }
  return content + u"]";
}

void BM_BackupNote(benchmark::State& state) {
  BackupBench bench;
  UserNormalNoteNewDetails note;
  note.local_note_id = u"n";
  note.content = LongContent();
  Db().UserNormalNoteNew(note, bench.me);
  NoteIdInfoType id;
  MakeUserNoteIdInfo(u"normal_note", u"n", &id);
  // Fills the note's set of backups before timing, so that every timed round meets a full set, as
  // for a note that has been saved often.
  for (int i = 0; i < 20; ++i) BackupData::BackupNote(id);
  int64_t kept = 0;
  for (auto _ : state) kept += BackupData::BackupNote(id);
  benchmark::DoNotOptimize(kept);
}

void BM_RecoverFromRecycleBin(benchmark::State& state) {
  BackupBench bench;
  UserTodoNoteNewDetails note;
  note.local_note_id = u"t";
  note.title = u"待办";
  for (int i = 0; i < 1'000; ++i) {
    // The reference is good only until the next emplace_back, which may move the rows; it is not
    // used beyond this pass.
    UserTodoItemRow& item = note.items.emplace_back();
    item.local_item_id = u"i" + nbase::Utf8ToWide(std::to_string(i));
    item.content = u"第" + nbase::Utf8ToWide(std::to_string(i)) + u"项";
    item.done = item.closed = u"off";
    item.notify_sms = item.notify_mobile_popup = u"off";
    item.notify_desktop_popup = u"on";
    item.notify_year = 2030;
    // Months run from 1 to 12 and days from 1 to 28, so every pair is a real date, February
    // included. Item 999 gets month 4 and day 20.
    item.notify_month = 1 + i % 12;
    item.notify_day = 1 + i % 28;
    item.sort = i;
  }
  Db().UserTodoNoteNew(note, bench.me);
  NoteIdInfoType id;
  MakeUserNoteIdInfo(u"todo_note", u"t", &id);
  // The record is built once from the stored note; the rounds reuse it and change only its id.
  RecycleV1Record entry;
  RecycleData::BuildNoteRecycleRecord(id, &entry);
  int restored = 0;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new id in every round ("e1", "e2" and so on) keeps the entries apart. Adding the entry is
    // preparation and is not timed.
    entry.recycle_id = u"e" + nbase::Utf8ToWide(std::to_string(++round));
    Db().AddRecycleRecord(entry);
    state.ResumeTiming();
    // The callback adds 1 for a success and 0 for a failure. The loop is drained inside the timed
    // part, so that work the restore posts there is counted.
    RecycleData::RecoverFromRecycleBin(
        entry.recycle_id, [&restored](bool ok, const std::u16string&) { restored += ok; });
    bench.loop.RunUntilIdle();
  }
  // A callback that reported failure and one that never ran both leave restored below round, so
  // either makes the run fail.
  if (restored != round) state.SkipWithError("a restore failed");
}

// Measured by wall time, so that waiting counts as well as computing on this thread.
BENCHMARK(BM_BackupNote)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecoverFromRecycleBin)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
