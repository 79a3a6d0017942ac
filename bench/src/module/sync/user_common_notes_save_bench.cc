// A gathered personal download of 10,000 normal notes saved into an empty
// table (the waiting changes read, each note and its folder looked up,
// classified and inserted in one transaction, the sync time raised) against
// bare inserts of the same rows in one transaction on the same connection.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/src/module/db/bare_inserts.h"
#include "bench/src/module/db/bench_database.h"
#include "bench/src/module/sync/bench_session.h"
#include "kit/base/string_util.h"
#include "src/module/sync/sync_manager.h"
#include "tests/src/utils/test_constants.h"

namespace {

constexpr int kNotes = 10000;
constexpr int kFolders = 50;
using zettrapad::DataDB;
using zettrapad::UserNormalNoteRecord;

struct Fixture : zettrapad::bench::BenchDatabase {
  Fixture() {
    zettrapad::UseTestAppConstants();
    manager.SetSession(zettrapad::bench::SignedInSession(db.get()));
    for (int i = 0; i < kNotes; ++i) {
      zettrapad::UserCommonNoteKind::AllWire note;
      note.note_id = u"note-" + nbase::Utf8ToWide(std::to_string(i));
      note.folder_id = u"folder-" + nbase::Utf8ToWide(std::to_string(i % kFolders));
      note.title = u"便签 title";
      note.content = uR"({"content":[{"type":0,"text":"便签的文字 words of a note"}]})";
      note.theme = u"yellow";
      note.display = u"all";
      note.visibility = u"on";
      note.privacy = u"off";
      note.create_at = note.update_at = note.fold_at = 1700000000000000 + i;
      UserNormalNoteRecord row = zettrapad::UserCommonNoteKind::FromApi(note, 0);
      row.user_id = u"me";
      notes.push_back(row);
      bare_rows.push_back({row.local_note_id,
                           row.remote_note_id,
                           row.local_folder_id,
                           row.remote_folder_id,
                           row.content,
                           row.local_at,
                           row.original_content,
                           row.original_content_save_at,
                           row.user_id,
                           row.title,
                           row.theme,
                           row.custom_theme,
                           row.custom_bg_color,
                           row.custom_style,
                           row.display,
                           row.visibility,
                           row.privacy,
                           row.top_at,
                           row.create_at,
                           row.update_at,
                           row.fold_at,
                           row.delete_at,
                           row.pos_left,
                           row.pos_top,
                           row.pos_width,
                           row.pos_height,
                           row.edge_hide,
                           row.fixed,
                           row.single_show,
                           row.local_sort,
                           row.title,
                           row.vscroll_pos});
    }
  }
  void Empty() {
    sqlite3_exec(db->db().handle(), "DELETE FROM user_normal_notes; DELETE FROM user_note_sync_ats",
                 nullptr, nullptr, nullptr);
  }

  zettrapad::SyncManager manager;
  std::vector<UserNormalNoteRecord> notes;
  std::vector<std::vector<DataDB::SqlValue>> bare_rows;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_SaveGatheredUserCommonNotes(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    f.Empty();
    std::vector<UserNormalNoteRecord> gathered = f.notes;
    state.ResumeTiming();
    auto outcome =
        f.manager.zettrapad::SyncUserCommonNoteUtilsBase::SaveDownloaded(std::move(gathered));
    if (outcome.kind != zettrapad::SyncUtilsBase::PageOutcome::kDone) {
      state.SkipWithError("write failed");
    }
  }
}
BENCHMARK(BM_SaveGatheredUserCommonNotes)->Unit(benchmark::kMillisecond);

void BM_BareInsertUserCommonNotes(benchmark::State& state) {
  Fixture& f = Shared();
  sqlite3* handle = f.db->db().handle();
  for (auto _ : state) {
    state.PauseTiming();
    f.Empty();
    state.ResumeTiming();
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    if (!zettrapad::bench::BareInsert(handle,
                                      "INSERT INTO user_normal_notes VALUES "
                                      "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                                      "?,?,?,?,?,?,?)",
                                      f.bare_rows)) {
      state.SkipWithError("insert failed");
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
  }
}
BENCHMARK(BM_BareInsertUserCommonNotes)->Unit(benchmark::kMillisecond);

}  // namespace
