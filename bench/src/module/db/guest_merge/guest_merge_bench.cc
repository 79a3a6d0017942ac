// Merging a guest's 5,000 notes of the four kinds (three items each for the
// kinds with items) into an account, against bare inserts of the very rows
// and log rows the merge wrote, in one transaction on the same connection.
// The goal: the merge costs at most 2.5 times the bare inserts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/src/module/db/bare_inserts.h"
#include "bench/src/module/db/bench_database.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "src/module/db/guest_data_merge.h"

namespace {

using namespace zettrapad;

// Measures a guest merge and a plain replay of its result on a keyed database. The merge benchmark
// builds its guest once and merges it in each iteration. The bare benchmark first runs one untimed
// merge, reads the written rows back through RowsOfAMerge and inserts them with BareInsert. Both
// empty the same tables with the timer paused and count the same number of notes, so their figures
// can be set side by side.
constexpr int kNotes = 5000;
// With 5,000 notes each kind gets 1,250, and three kinds have items, so a guest holds 3 * 1,250 *
// 3 = 11,250 items.
constexpr int kItems = 3;
const GuestMergeAccount kTo{u"0123456789abcdefABCDEF0123456789", u"alice", u"Alice"};
// The tables the merge writes.
const char* const kTables[] = {"user_normal_notes",   "user_todo_notes", "user_remind_notes",
                               "user_timeaxis_notes", "user_todo_items", "user_remind_items",
                               "user_timeaxis_items", "operations_v1"};

struct BenchDb : bench::BenchDatabase {
  sqlite3* handle() { return db->db().handle(); }
  // Deletes outside a surrounding transaction, so call it before BEGIN and with the timer paused;
  // otherwise rows of the last iteration stay or the deletes are timed.
  void Clear() {
    for (const char* table : kTables) {
      sqlite3_exec(handle(), (std::string("DELETE FROM ") + table).c_str(), 0, 0, 0);
    }
  }
};

// Puts |words| into the JSON unescaped, so they must hold no quote or backslash. The number keeps
// texts apart and the 120 x's give them a similar length.
std::u16string Text(const std::u16string& words, int i) {
  return u"{\"content\":[{\"type\":0,\"text\":\"" + words + nbase::Utf8ToWide(std::to_string(i)) +
         u" " + std::u16string(120, u'x') + u"\"}]}";
}

template <class Note>
Note MakeNote(int i) {
  Note n;
  // The id has no kind in it; it is unique because MakeGuest runs one index through all four
  // kinds.
  n.local_note_id = u"guest-note-" + nbase::Utf8ToWide(std::to_string(i));
  n.user_id = std::u16string(32, u'0');
  n.title = u"便签 " + nbase::Utf8ToWide(std::to_string(i));
  n.theme = u"theme1";
  n.visibility = u"on";
  n.privacy = u"off";
  n.single_show = u"off";
  n.create_at = n.update_at = n.fold_at = 1700000000000000 + i;
  n.local_sort = i;
  return n;
}

GuestData MakeGuest() {
  GuestData data;
  for (int i = 0; i < kNotes; ++i) {
    switch (i % 4) {
      case 0: {
        GuestNormalNote note{MakeNote<UserNormalNoteRecord>(i), {}, false};
        note.note.content = Text(u"普通便签的文字 ", i);
        data.normal_notes.push_back(std::move(note));
        break;
      }
      case 1: {
        GuestTodoNote note{MakeNote<UserTodoNoteRecord>(i), {}, false};
        for (int k = 0; k < kItems; ++k) {
          // No item or note id is set here: an item belongs to its note only by being in the
          // note's items.
          UserTodoItemRecord item;
          // Numbers items without repeats within a kind, as k stays below kItems: note 1 gets 3, 4
          // and 5, note 5 gets 15, 16 and 17.
          item.content = Text(u"待办 ", i * kItems + k);
          item.priority = u"nuni";
          item.done = k == 2 ? u"on" : u"off";
          // The same 32 zeros as the note's user_id in MakeNote, so the merge meets items whose
          // doer is the guest. The three items differ: the first has a nonzero top_at, the second
          // is plain, the third is done.
          item.doer_id = k == 2 ? std::u16string(32, u'0') : u"";
          item.top_at = k == 0 ? 5 : 0;
          note.items.push_back(item);
        }
        data.todo_notes.push_back(std::move(note));
        break;
      }
      case 2: {
        GuestRemindNote note{MakeNote<UserRemindNoteRecord>(i), {}, false};
        for (int k = 0; k < kItems; ++k) {
          UserRemindItemRecord item;
          item.content = Text(u"提醒 ", i * kItems + k);
          item.remind_pattern = u"once";
          note.items.push_back(item);
        }
        data.remind_notes.push_back(std::move(note));
        break;
      }
      default: {
        GuestTimeAxisNote note{MakeNote<UserTimeAxisNoteRecord>(i), {}, false};
        for (int k = 0; k < kItems; ++k) {
          UserTimeAxisItemRecord item;
          item.content = Text(u"时间轴 ", i * kItems + k);
          item.remind_year = 2030;
          note.items.push_back(item);
        }
        data.timeaxis_notes.push_back(std::move(note));
      }
    }
  }
  return data;
}

void BM_MergeGuestData(benchmark::State& state) {
  BenchDb bench;
  if (!bench.opened) return state.SkipWithError("open failed");
  const GuestData guest = MakeGuest();
  for (auto _ : state) {
    state.PauseTiming();
    bench.Clear();
    state.ResumeTiming();
    if (!MergeGuestData(*bench.db, kTo, guest, u"merge")) state.SkipWithError("merge failed");
  }
  // Counts notes, not rows or items; the bare benchmark must use the same unit for the rates to
  // compare.
  state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_MergeGuestData)->Unit(benchmark::kMillisecond);

// One table's rows as the merge left them, ready to insert again.
struct TableRows {
  std::string insert_sql;
  std::vector<std::vector<DataDB::SqlValue>> rows;
};

// Merges a new guest into emptied tables, then reads each table back. Column names come from the
// SELECT itself, so the INSERT follows the table's current layout and its values, bound by
// position, line up: columns a, b, c give "(a, b, c) VALUES (?, ?, ?)".
std::vector<TableRows> RowsOfAMerge(BenchDb& bench) {
  bench.Clear();
  MergeGuestData(*bench.db, kTo, MakeGuest(), u"merge");
  std::vector<TableRows> tables;
  for (const char* table : kTables) {
    TableRows t;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(bench.handle(), (std::string("SELECT * FROM ") + table).c_str(), -1, &stmt,
                       nullptr);
    const int columns = sqlite3_column_count(stmt);
    std::string names;
    std::string marks;
    for (int c = 0; c < columns; ++c) {
      names += std::string(c ? ", " : "") + sqlite3_column_name(stmt, c);
      marks += c ? ", ?" : "?";
    }
    t.insert_sql = std::string("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")";
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<DataDB::SqlValue> row;
      for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
          row.emplace_back(int64_t{sqlite3_column_int64(stmt, c)});
        } else {
          // Copied into a string because SQLite's pointer holds only until the next step.
          row.emplace_back(
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
        }
      }
      t.rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    tables.push_back(std::move(t));
  }
  return tables;
}

void BM_BareInsertMergedRows(benchmark::State& state) {
  BenchDb bench;
  if (!bench.opened) return state.SkipWithError("open failed");
  // Has to outlive the loop: BareInsert binds the texts as SQLITE_STATIC, without copying them.
  const std::vector<TableRows> tables = RowsOfAMerge(bench);
  sqlite3* h = bench.handle();
  for (auto _ : state) {
    state.PauseTiming();
    bench.Clear();
    state.ResumeTiming();
    // One transaction around all eight tables; without it SQLite would commit after each row, and
    // the commits would swamp the inserts. The COMMIT is timed too.
    sqlite3_exec(h, "BEGIN", 0, 0, 0);
    for (const TableRows& t : tables) {
      if (!bench::BareInsert(h, t.insert_sql, t.rows)) state.SkipWithError("insert failed");
    }
    sqlite3_exec(h, "COMMIT", 0, 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * kNotes);
}
BENCHMARK(BM_BareInsertMergedRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
