// The import of 10,000 read notes (2,500 of each kind, each list note with
// four items, in 20 folders) into the personal notes, against the five batch
// inserts it makes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_manager.h"
#include "src/module/data/import_data/import_into_collection.h"
#include "src/module/db/data_db.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad::bench {
namespace {

// Builds one data set in memory and stores it repeatedly, once through ImportIntoCollection and
// once through the database's own batch calls. The ImportBench object owns the account, the
// message loop and the data, and Empty() clears the tables between iterations with the clock
// stopped. The import answers through a callback, so its benchmark must run the loop before it
// looks at the result. Four kinds of 2,500 notes, three of them with four items a note, make
// 10,000 notes and 30,000 items.
constexpr int kPerKind = 2500;
constexpr int kItemsPerNote = 4;
constexpr int kFolders = 20;

std::u16string Num(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

template <class Note>
Note MakeNote(const std::u16string& kind, int i, const std::u16string& owner) {
  Note n;
  n.local_note_id = kind + Num(i);
  // Must match the folder ids made in ImportBench, f0 to f19: note 43 goes into f3.
  n.local_folder_id = u"f" + Num(i % kFolders);
  n.user_id = owner;
  n.title = u"标题" + Num(i);
  n.create_at = n.update_at = n.fold_at = n.local_sort = 1700000000000000 + i;
  // Only note types with a content field get a body. The test depends on the template type, so the
  // branch is dropped for the others and they still compile.
  if constexpr (requires { n.content; }) {
    n.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"正文\"}]}";
    n.local_at = n.create_at;
  }
  return n;
}

template <class Item>
Item MakeItem(const std::u16string& note, int k, const std::u16string& owner) {
  Item item;
  // The note id is the prefix, so k need only be unique within a note: t7 with k = 2 gives t7-2.
  item.local_item_id = note + u"-" + Num(k);
  item.local_note_id = note;
  item.user_id = owner;
  item.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"事项\"}]}";
  item.create_at = item.update_at = 1700000000000000 + k;
  return item;
}

struct ImportBench {
  ImportBench() {
    // The loop is bound and the thread registered under the UI number before any import starts,
    // since the import's result is collected by running this loop.
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
    // The account member is constructed before this body runs, so the id read here is that of the
    // bench account.
    const std::u16string me = Runtime::GetInstance().GetAccountId();
    for (int f = 0; f < kFolders; ++f) {
      UserFolderRecord folder;
      folder.local_folder_id = u"f" + Num(f);
      folder.user_id = me;
      folder.folder_name = u"文件夹" + Num(f);
      folder.create_at = folder.fold_at = 1700000000000000 + f;
      folder.expand_onoff = u"on";
      data.user_folders.push_back(folder);
    }
    for (int i = 0; i < kPerKind; ++i) {
      data.user_normal_notes.push_back(MakeNote<UserNormalNoteRecord>(u"n", i, me));
      data.user_todo_notes.push_back(MakeNote<UserTodoNoteRecord>(u"t", i, me));
      data.user_remind_notes.push_back(MakeNote<UserRemindNoteRecord>(u"r", i, me));
      data.user_timeaxis_notes.push_back(MakeNote<UserTimeAxisNoteRecord>(u"x", i, me));
      for (int k = 0; k < kItemsPerNote; ++k) {
        data.user_todo_items.push_back(MakeItem<UserTodoItemRecord>(u"t" + Num(i), k, me));
        data.user_remind_items.push_back(MakeItem<UserRemindItemRecord>(u"r" + Num(i), k, me));
        data.user_timeaxis_items.push_back(MakeItem<UserTimeAxisItemRecord>(u"x" + Num(i), k, me));
      }
    }
  }
  ~ImportBench() {
    // Runs what is still queued while the loop, the account and the data exist; members are
    // destroyed only after this body.
    loop.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
  }
  void Empty() {
    // The same ids are stored again in the next iteration, so rows left behind would collide with
    // them or change what is measured. The operation log is cleared along with the data.
    for (const char* table : {"user_folders", "user_normal_notes", "user_todo_notes",
                              "user_remind_notes", "user_timeaxis_notes", "user_todo_items",
                              "user_remind_items", "user_timeaxis_items", "operations_v1"}) {
      Db().db().Exec(std::string("DELETE FROM ") + table);
    }
  }

  // Declared first, so it outlives the loop and the data: members are destroyed in reverse order.
  BenchAccount account;
  nbase::MessageLoop loop;
  ExportDataSet data;
};

void BM_ImportIntoCollection(benchmark::State& state) {
  ImportBench bench;
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  for (auto _ : state) {
    // Starts false, so a callback that does not come counts as a failed import. The callback holds
    // a reference to it, so the loop has to run before this scope ends.
    bool ok = false;
    ImportIntoCollection([&ok](bool done, const std::u16string&) { ok = done; }, all, bench.data);
    bench.loop.RunUntilIdle();
    state.PauseTiming();
    if (!ok) state.SkipWithError("import failed");
    bench.Empty();
    state.ResumeTiming();
  }
}

// The five batch inserts alone, one transaction each.
void BM_ImportBatchInsertsFloor(benchmark::State& state) {
  ImportBench bench;
  const ExportDataSet& d = bench.data;
  const std::u16string me = Runtime::GetInstance().GetAccountId();
  for (auto _ : state) {
    // The batches are copied from the const data set inside the timed part, so this floor includes
    // copying the notes and items as well as storing them.
    UserNormalDatasNewDetails normal;
    normal.notes = d.user_normal_notes;
    UserTodoDatasNewDetails todo;
    todo.notes = d.user_todo_notes;
    todo.items = d.user_todo_items;
    UserRemindDatasNewDetails remind;
    remind.notes = d.user_remind_notes;
    remind.items = d.user_remind_items;
    UserTimeAxisDatasNewDetails axis;
    axis.notes = d.user_timeaxis_notes;
    axis.items = d.user_timeaxis_items;
    // The chain stops at the first batch that fails, with the folders stored ahead of the notes
    // that name them.
    const bool ok = Db().UserFoldersRecursiveNew(d.user_folders, me) &&
                    Db().UserNormalDatasNew(normal, me) && Db().UserTodoDatasNew(todo, me) &&
                    Db().UserRemindDatasNew(remind, me) && Db().UserTimeAxisDatasNew(axis, me);
    state.PauseTiming();
    if (!ok) state.SkipWithError("insert failed");
    bench.Empty();
    state.ResumeTiming();
  }
}

// With a fixed count the library does not search for one by calling the function again and again,
// which would rebuild the account and the data set each time.
BENCHMARK(BM_ImportIntoCollection)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportBatchInsertsFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zettrapad::bench

BENCHMARK_MAIN();
