// The notes of one folder of 10,000 normal notes, read through
// GetUserNormalNotesOfFolder and through the same statement stepped bare on the
// same connection into the same records: the cost of the table machinery
// (column list, bound values, row callback) over hand-written reads.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/src/module/db/bench_database.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"

namespace {

// Every note goes into the one folder, so a read has to return exactly this many; both benchmarks
// check for it.
constexpr int kNotes = 10000;
constexpr char16_t kFolder[] = u"folder-1";

struct Fixture : zettrapad::bench::BenchDatabase {
  Fixture() {
    zettrapad::DataDB::WriteScope scope(*db);
    for (int i = 0; i < kNotes; ++i) {
      auto note = zettrapad::bench::NoteRow<zettrapad::UserNormalNoteRecord>(
          u"note-" + nbase::Utf8ToWide(std::to_string(i)), kFolder, i);
      note.content = uR"({"content":[{"type":0,"text":"便签的文字 words of a note"}]})";
      db->InsertUserNormalNote(note);
    }
  }
};

// Made once, on the first call, and used by both benchmarks, so the filling happens before either
// timed loop and both read the same rows.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_GetUserNormalNotesOfFolder(benchmark::State& state) {
  zettrapad::DataDB& db = *Shared().db;
  for (auto _ : state) {
    std::vector<zettrapad::UserNormalNoteRecord> notes;
    // The count is checked as well as the result, since a read that came back short would
    // otherwise pass for a fast one.
    if (!db.GetUserNormalNotesOfFolder(kFolder, &notes) || notes.size() != kNotes) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(notes.data());
  }
}
BENCHMARK(BM_GetUserNormalNotesOfFolder)->Unit(benchmark::kMillisecond);

using zettrapad::bench::BareText;

void BM_SameStatementSteppedBare(benchmark::State& state) {
  zettrapad::DataDB& db = *Shared().db;
  const std::u16string folder = kFolder;
  for (auto _ : state) {
    std::vector<zettrapad::UserNormalNoteRecord> notes;
    // Held from the prepare to the finalize, because the connection belongs to the DataDB and
    // other users of this lock must not get in between. Taking it on each pass makes its cost part
    // of the figure.
    std::lock_guard<std::recursive_mutex> hold(db.lock());
    sqlite3_stmt* stmt = nullptr;
    // SELECT * ties the column numbers below to the order of the table's columns: a column added
    // in the middle or moved would put values into the wrong fields without any error.
    sqlite3_prepare_v2(db.db().handle(),
                       "SELECT * FROM user_normal_notes WHERE local_folder_id=? AND delete_at=0",
                       -1, &stmt, nullptr);
    // The length is in bytes, not characters: the 8 characters of the folder id make 16.
    // SQLITE_TRANSIENT has SQLite take its own copy.
    sqlite3_bind_text16(stmt, 1, folder.data(), static_cast<int>(folder.size() * sizeof(char16_t)),
                        SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      zettrapad::UserNormalNoteRecord n;
      n.local_note_id = BareText(stmt, 0);
      n.remote_note_id = BareText(stmt, 1);
      n.local_folder_id = BareText(stmt, 2);
      n.remote_folder_id = BareText(stmt, 3);
      n.content = BareText(stmt, 4);
      n.local_at = sqlite3_column_int64(stmt, 5);
      n.original_content = BareText(stmt, 6);
      n.original_content_save_at = sqlite3_column_int64(stmt, 7);
      n.user_id = BareText(stmt, 8);
      n.title = BareText(stmt, 9);
      n.theme = BareText(stmt, 10);
      n.custom_theme = BareText(stmt, 11);
      n.custom_bg_color = sqlite3_column_int64(stmt, 12);
      n.custom_style = BareText(stmt, 13);
      n.display = BareText(stmt, 14);
      n.visibility = BareText(stmt, 15);
      n.privacy = BareText(stmt, 16);
      n.top_at = sqlite3_column_int64(stmt, 17);
      n.create_at = sqlite3_column_int64(stmt, 18);
      n.update_at = sqlite3_column_int64(stmt, 19);
      n.fold_at = sqlite3_column_int64(stmt, 20);
      n.delete_at = sqlite3_column_int64(stmt, 21);
      n.pos_left = sqlite3_column_int64(stmt, 22);
      n.pos_top = sqlite3_column_int64(stmt, 23);
      n.pos_width = sqlite3_column_int64(stmt, 24);
      n.pos_height = sqlite3_column_int64(stmt, 25);
      n.edge_hide = BareText(stmt, 26);
      n.fixed = BareText(stmt, 27);
      n.single_show = BareText(stmt, 28);
      n.local_sort = sqlite3_column_int64(stmt, 29);
      // The number goes from 29 to 31: column 30 is not copied here, so the numbers cannot simply
      // be counted on from the line above.
      n.vscroll_pos = sqlite3_column_int64(stmt, 31);
      notes.push_back(std::move(n));
    }
    sqlite3_finalize(stmt);
    // The loop above ends on an error just as it does after the last row, so the count is what
    // tells a full read from a broken one.
    if (notes.size() != kNotes) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(notes.data());
  }
}
BENCHMARK(BM_SameStatementSteppedBare)->Unit(benchmark::kMillisecond);

}  // namespace
