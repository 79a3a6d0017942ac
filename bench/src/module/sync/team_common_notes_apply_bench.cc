// A gathered team download of 10,000 common notes applied to an empty table
// (each note looked up, classified and inserted in one transaction, the sync
// times raised) against bare inserts of the same rows in one transaction on
// the same connection: the cost of the download's write over the least a
// write of those rows takes. Both start from an empty table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/src/module/db/bench_database.h"
#include "bench/src/module/sync/bench_session.h"
#include "kit/base/string_util.h"
#include "src/module/sync/sync_manager.h"
#include "tests/src/utils/test_constants.h"

namespace {

constexpr int kNotes = 10000;
using zettrapad::TeamNormalNoteRecord;

struct Fixture : zettrapad::bench::BenchDatabase {
  Fixture() {
    zettrapad::UseTestAppConstants();
    manager.SetSession(zettrapad::bench::SignedInSession(db.get()));
    for (int i = 0; i < kNotes; ++i) {
      zettrapad::TeamCommonNoteKind::AllWire note;
      note.note_id = u"note-" + nbase::Utf8ToWide(std::to_string(i));
      note.team_id = i % 3 == 0 ? u"team-a" : u"team-b";
      note.title = u"团队便签 title";
      note.content = uR"({"content":[{"type":0,"text":"便签的文字 words of a team note"}]})";
      note.theme = u"yellow";
      note.display = u"all";
      note.visibility = u"on";
      note.create_at = note.update_at = note.fold_at = 1700000000000000 + i;
      notes.push_back(zettrapad::TeamCommonNoteKind::FromApi(note, 0));
    }
  }
  void Empty() {
    sqlite3_exec(db->db().handle(), "DELETE FROM team_normal_notes; DELETE FROM team_note_sync_ats",
                 nullptr, nullptr, nullptr);
  }

  zettrapad::SyncManager manager;
  std::vector<TeamNormalNoteRecord> notes;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_ApplyGatheredTeamCommonNotes(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    f.Empty();
    std::vector<TeamNormalNoteRecord> gathered = f.notes;
    state.ResumeTiming();
    auto outcome = f.manager.zettrapad::SyncTeamCommonNoteUtilsBase::Apply(std::move(gathered));
    if (outcome.kind != zettrapad::SyncUtilsBase::PageOutcome::kDone) {
      state.SkipWithError("write failed");
    }
  }
}
BENCHMARK(BM_ApplyGatheredTeamCommonNotes)->Unit(benchmark::kMillisecond);

void BindText(sqlite3_stmt* stmt, int index, const std::u16string& text) {
  sqlite3_bind_text16(stmt, index, text.data(), static_cast<int>(text.size() * sizeof(char16_t)),
                      SQLITE_STATIC);
}

void BM_BareInsertTeamCommonNotes(benchmark::State& state) {
  Fixture& f = Shared();
  sqlite3* handle = f.db->db().handle();
  for (auto _ : state) {
    state.PauseTiming();
    f.Empty();
    state.ResumeTiming();
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle,
                       "INSERT INTO team_normal_notes (remote_note_id, remote_folder_id, body, "
                       "local_at, original_content, original_content_save_at, team_id, title, "
                       "theme, custom_theme, custom_bg_color, custom_style, display, visibility, "
                       "top_at, create_at, update_at, fold_at, delete_at, pos_left, pos_top, "
                       "pos_width, pos_height, edge_hide, fixed, single_show, local_sort, text, "
                       "vscroll_pos) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                       "?,?,?)",
                       -1, &stmt, nullptr);
    for (const TeamNormalNoteRecord& n : f.notes) {
      BindText(stmt, 1, n.remote_note_id);
      BindText(stmt, 2, n.remote_folder_id);
      BindText(stmt, 3, n.content);
      sqlite3_bind_int64(stmt, 4, n.local_at);
      BindText(stmt, 5, n.original_content);
      sqlite3_bind_int64(stmt, 6, n.original_content_save_at);
      BindText(stmt, 7, n.team_id);
      BindText(stmt, 8, n.title);
      BindText(stmt, 9, n.theme);
      BindText(stmt, 10, n.custom_theme);
      sqlite3_bind_int64(stmt, 11, n.custom_bg_color);
      BindText(stmt, 12, n.custom_style);
      BindText(stmt, 13, n.display);
      BindText(stmt, 14, n.visibility);
      sqlite3_bind_int64(stmt, 15, n.top_at);
      sqlite3_bind_int64(stmt, 16, n.create_at);
      sqlite3_bind_int64(stmt, 17, n.update_at);
      sqlite3_bind_int64(stmt, 18, n.fold_at);
      sqlite3_bind_int64(stmt, 19, n.delete_at);
      sqlite3_bind_int64(stmt, 20, n.pos_left);
      sqlite3_bind_int64(stmt, 21, n.pos_top);
      sqlite3_bind_int64(stmt, 22, n.pos_width);
      sqlite3_bind_int64(stmt, 23, n.pos_height);
      BindText(stmt, 24, n.edge_hide);
      BindText(stmt, 25, n.fixed);
      BindText(stmt, 26, n.single_show);
      sqlite3_bind_int64(stmt, 27, n.local_sort);
      BindText(stmt, 28, n.title);
      sqlite3_bind_int64(stmt, 29, n.vscroll_pos);
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
  }
}
BENCHMARK(BM_BareInsertTeamCommonNotes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
