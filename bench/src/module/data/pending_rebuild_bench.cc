// The login-time rebuild of a pending log: 10,000 pending rows naming 2,000
// notes of the four kinds (half never uploaded), their items and 50 folders,
// in an account of 10,000 notes. Beside it, the reads alone: the log, the
// net changes and the rows the builders read, without building a record: the
// share of the rebuild that is reading.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/src/module/data/bench_account.h"
#include "kit/base/string_util.h"
#include "src/module/data/operation_data/pending_operations.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {
namespace {

// Stores an account of notes, items and folders, then writes a log whose rows name some of them,
// and times the rebuild of that log beside its reads. Ids and the uploaded state are computed from
// the index, never looked up, so the storing helpers and the log loop must keep to the same
// formulas. Both benchmarks share one fixture, filled inside a single write scope.
constexpr int kNotes = 10000;  // 2,500 of each kind
constexpr int kLoggedNotes = 2000;
constexpr int kRows = 10000;
constexpr int kFolders = 50;
constexpr int kItemsPerNote = 3;
const std::u16string kUser(32, u'1');

using bench::Db;

std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

// Ties a kind's key to the object number used in log rows and to the prefix of its ids.
struct Kind {
  const char16_t* key;
  int32_t note_obj;
  const char16_t* prefix;
};
// A list note's items are logged under the note's number plus one, which is why the numbers skip:
// 3 leaves 4 for to-do items, 5 leaves 6 and 7 leaves 8. Number 1 is used for folders, and normal
// notes have no items.
constexpr Kind kKinds[] = {{u"normal_note", 2, u"n"},
                           {u"todo_note", 3, u"t"},
                           {u"remind_note", 5, u"r"},
                           {u"timeline_note", 7, u"x"}};

// The parentheses matter: two plain character pointers cannot be added, so the dash joins the
// number's string first. To-do note 7 becomes t-7 and its item 2 becomes t-7-i2.
std::u16string NoteId(const Kind& kind, int i) { return kind.prefix + (u"-" + Number(i)); }
std::u16string ItemId(const Kind& kind, int i, int j) {
  return NoteId(kind, i) + u"-i" + Number(j);
}

template <class R>
void FillNote(R& note, const Kind& kind, int i) {
  note.local_note_id = NoteId(kind, i);
  // Every other logged note reached the service.
  note.remote_note_id = i % 2 ? u"r-" + note.local_note_id : u"";
  // Note 57 goes to folder-7. Folders whose number is a multiple of five get no notes, because i %
  // 50 is such a multiple only when i is, and those notes take the other branch.
  note.local_folder_id = i % 5 == 0 ? u"" : u"folder-" + Number(i % kFolders);
  note.user_id = kUser;
  note.title = u"标题 " + note.local_note_id;
  note.theme = u"theme1";
  note.custom_style = u"white";
  note.display = u"solo";
  note.visibility = u"on";
  note.privacy = u"off";
  note.create_at = note.update_at = note.fold_at = 1700000000000000 + i;
  note.single_show = u"off";
  note.local_sort = i;
}

template <class R>
void FillItem(R& item, const Kind& kind, int i, int j, bool on_service) {
  item.local_item_id = ItemId(kind, i, j);
  // Item 0 has no remote id even when its note was uploaded, so uploaded notes also hold an item
  // that is new to the service. The log loop repeats this condition for its flag.
  item.remote_item_id = on_service && j != 0 ? u"r-" + item.local_item_id : u"";
  item.local_note_id = NoteId(kind, i);
  item.remote_note_id = on_service ? u"r-" + item.local_note_id : u"";
  item.user_id = kUser;
  item.content = u"{\"text\":\"事项 " + item.local_item_id + u"\"}";
  // The factor ten leaves room for j, so items of one kind do not share a time: note 7, item 2
  // gets an offset of 72.
  item.create_at = item.update_at = 1700000000000000 + i * 10 + j;
}

// The record types are deduced from the two member pointers, so one body serves the three list
// kinds. The note goes in before its items, and the first failed insert ends the work.
template <class Note, class Item>
bool StoreWithItems(const Kind& kind, int i, bool (DataDB::*insert_note)(const Note&),
                    bool (DataDB::*insert_item)(const Item&)) {
  Note note;
  FillNote(note, kind, i);
  bool ok = (Db().*insert_note)(note);
  for (int j = 0; ok && j < kItemsPerNote; ++j) {
    Item item;
    // The same odd-index rule as in FillNote, so an item's remote note id agrees with its note.
    FillItem(item, kind, i, j, i % 2 != 0);
    ok = (Db().*insert_item)(item);
  }
  return ok;
}

bool StoreNote(const Kind& kind, int i) {
  // Copied into a string so that == compares the text; comparing the pointers would compare
  // addresses.
  const std::u16string key = kind.key;
  if (key == u"normal_note") {
    UserNormalNoteRecord note;
    FillNote(note, kind, i);
    note.content = u"{\"text\":\"" + std::u16string(200, u'字') + u"\"}";
    return Db().InsertUserNormalNote(note);
  }
  if (key == u"todo_note") {
    return StoreWithItems(kind, i, &DataDB::InsertUserTodoNote, &DataDB::InsertUserTodoItem);
  }
  if (key == u"remind_note") {
    return StoreWithItems(kind, i, &DataDB::InsertUserRemindNote, &DataDB::InsertUserRemindItem);
  }
  // Whatever is not matched above is treated as a time-axis note, so a new entry in kKinds needs
  // its own branch.
  return StoreWithItems(kind, i, &DataDB::InsertUserTimeAxisNote, &DataDB::InsertUserTimeAxisItem);
}

// Every row carries the same operation name and default details; only the objects it names differ.
bool LogRow(const OperationInfoList& infos) {
  ChangeLog log{u"user_normal_note_modify_title", UserNoteModifyTitleDetails{}.ToJson(), infos};
  return Db().InsertOperation(MakeOperationRecord(log, kUser));
}

struct Fixture {
  Fixture() {
    ok = account.opened;
    DataDB::WriteScope scope(Db());
    for (int f = 0; ok && f < kFolders; ++f) {
      UserFolderRecord folder;
      folder.user_id = kUser;
      folder.local_folder_id = u"folder-" + Number(f);
      folder.remote_folder_id = f % 2 ? u"r-" + folder.local_folder_id : u"";
      folder.folder_name = u"文件夹" + Number(f);
      folder.fold_at = f;
      ok = Db().InsertUserFolder(folder);
    }
    for (const Kind& kind : kKinds) {
      // Stores indexes 0 to 2,499 of each kind. The log below names only 0 to 499, so the objects
      // it refers to exist.
      for (int i = 0; ok && i < kNotes / 4; ++i) ok = StoreNote(kind, i);
    }
    // 10,000 rows: each logged note is named by five rows, a change of the
    // note itself and changes of its items (folders ride on some of them).
    int rows = 0;
    // The kind changes with every row and the index with every four, so 2,000 rows make one pass
    // over the logged notes and 10,000 make five. Row 2,009 takes kind 1, a to-do note, and index
    // 502 % 500 = 2.
    for (int n = 0; ok && rows < kRows; ++n) {
      const Kind& kind = kKinds[n % 4];
      const int i = (n / 4) % (kLoggedNotes / 4);
      const bool on_service = i % 2 != 0;
      OperationInfoList infos = {{kind.note_obj, NoteId(kind, i), on_service ? 1 : 0}};
      if (kind.note_obj != 2) {
        // The pass number picks the item, so five passes name items 0, 1, 2, 0 and 1 of a note.
        // Row 2,009 is in pass 1 and names t-2-i1.
        const int j = (n / kLoggedNotes) % kItemsPerNote;
        infos.push_back({kind.note_obj + 1, ItemId(kind, i, j), on_service && j != 0 ? 1 : 0});
      }
      // 250 rows also name a folder, each of the 50 folders five times; row 80 adds folder-2. As
      // 40 is a multiple of four, these are always rows of normal notes. The flag f % 2 matches
      // the folders given a remote id above.
      if (n % 40 == 0) {
        const int f = (n / 40) % kFolders;
        infos.push_back({1, u"folder-" + Number(f), f % 2});
      }
      ok = LogRow(infos);
      ++rows;
    }
    ok = ok && scope.Commit();
  }

  bench::BenchAccount account;
  bool ok = false;
};

Fixture& Shared() {
  static Fixture* fixture = new Fixture;
  return *fixture;
}

void BM_RebuildPendingOperations(benchmark::State& state) {
  // Returning here ends the function at once, so a failed setup reports no counter.
  if (!Shared().ok) return state.SkipWithError("setup failed");
  size_t rows = 0;
  for (auto _ : state) {
    std::vector<OperationRecord> out;
    if (!RebuildPendingOperations(Db(), kUser, &out)) return state.SkipWithError("rebuild failed");
    rows = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["rows_out"] = static_cast<double>(rows);
}
// Wall-clock time sets the iteration count, so time spent waiting on the disk counts too.
BENCHMARK(BM_RebuildPendingOperations)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reads of the rebuild alone: the net changes, then every row a builder
// reads (the note, the note's items, each item named alone).
void BM_ReadsOfTheRebuild(benchmark::State& state) {
  if (!Shared().ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    // The reads share one scope that ends in a rollback, so an iteration keeps no change and the
    // next one starts from the same log.
    DataDB::WriteScope scope(Db());
    ChangedObjectMaps maps;
    if (!CollectChangedObjects(Db(), kUser, &maps)) return state.SkipWithError("collect failed");
    std::vector<UserFolderRecord> folders;
    Db().GetUserFolders(&folders, true);
    for (const auto& [id, info] : maps.normal_notes) {
      // A new record for each id, dropped after the read: only the cost of fetching and filling it
      // is wanted.
      UserNormalNoteRecord note;
      Db().GetUserNormalNote(id, &note, true);
    }
    for (const auto& [id, info] : maps.todo_notes) {
      UserTodoNoteRecord note;
      std::vector<UserTodoItemRecord> items;
      Db().GetUserTodoNote(id, &note, true);
      Db().GetUserTodoItemsOfNote(id, &items, true);
    }
    for (const auto& [id, info] : maps.remind_notes) {
      UserRemindNoteRecord note;
      std::vector<UserRemindItemRecord> items;
      Db().GetUserRemindNote(id, &note, true);
      Db().GetUserRemindItemsOfNote(id, &items, true);
    }
    for (const auto& [id, info] : maps.timeaxis_notes) {
      UserTimeAxisNoteRecord note;
      std::vector<UserTimeAxisItemRecord> items;
      Db().GetUserTimeAxisNote(id, &note, true);
      Db().GetUserTimeAxisItemsOfNote(id, true, &items, true);
    }
    for (const auto& [id, info] : maps.todo_items) {
      UserTodoItemRecord item;
      Db().GetUserTodoItem(id, &item, true);
    }
    scope.Rollback();
  }
}
BENCHMARK(BM_ReadsOfTheRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
