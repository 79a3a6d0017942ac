// Saving a downloaded page of 1,000 team normal notes, against bare inserts of
// the same rows (text included) in one transaction on the same connection.
// The goal: the save costs at most twice the bare inserts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/src/module/db/bare_inserts.h"
#include "bench/src/module/db/bench_database.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_layouts.h"

namespace {

using zettrapad::TeamNormalNoteRecord;

constexpr int kPage = 1000;

struct BenchDb : zettrapad::bench::BenchDatabase {
  // The same note ids are written on every pass, so the table has to be emptied in between;
  // otherwise later passes would meet the rows of earlier ones and measure something other than
  // inserts into an empty table.
  void Clear() { sqlite3_exec(db->db().handle(), "DELETE FROM team_normal_notes", 0, 0, 0); }
};

std::vector<TeamNormalNoteRecord> Page() {
  std::vector<TeamNormalNoteRecord> page(kPage);
  for (int i = 0; i < kPage; ++i) {
    TeamNormalNoteRecord& n = page[i];
    const std::u16string id = nbase::Utf8ToWide(std::to_string(i));
    n.remote_note_id = u"note-" + id;
    n.remote_folder_id = u"folder-1";
    n.team_id = u"team-1";
    // The id keeps each text distinct, and the 200 added characters give every row a body of some
    // length.
    n.content =
        u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"团队便签的文字 words of "
        u"note " +
        id + u" " + std::u16string(200, u'x') + u"\"}]}";
    n.title = u"标题 " + id;
    n.theme = u"theme1";
    n.custom_bg_color = 4278190080;
    n.display = u"solo";
    n.visibility = u"on";
    n.create_at = n.update_at = 1700000000000000 + i;
    n.pos_width = 470;
    n.pos_height = 540;
    n.edge_hide = u"auto";
    n.fixed = n.single_show = u"off";
    n.local_sort = i;
  }
  return page;
}

void BM_SaveTeamNormalNotesPage(benchmark::State& state) {
  BenchDb bench;
  if (!bench.opened) return state.SkipWithError("open failed");
  const std::vector<TeamNormalNoteRecord> page = Page();
  for (auto _ : state) {
    // The delete happens with the clock stopped, so only the save is timed.
    state.PauseTiming();
    bench.Clear();
    state.ResumeTiming();
    if (!bench.db->SaveTeamNormalNotesFromServer(page, {}, {})) state.SkipWithError("save failed");
  }
  // Reports a rate in notes per second, directly comparable with that of the bare inserts.
  state.SetItemsProcessed(state.iterations() * kPage);
}
BENCHMARK(BM_SaveTeamNormalNotesPage)->Unit(benchmark::kMillisecond);

void BM_BareInsertTeamNormalNotes(benchmark::State& state) {
  BenchDb bench;
  if (!bench.opened) return state.SkipWithError("open failed");
  const std::vector<TeamNormalNoteRecord> page = Page();
  // The statement and the values both come from this layout, which keeps the values in step with
  // the statement's parameters.
  const auto& layout = zettrapad::TeamNormalNoteTable();
  // The same rows, their values (text included) made before the clock runs.
  std::vector<std::vector<zettrapad::DataDB::SqlValue>> rows;
  for (const TeamNormalNoteRecord& note : page) rows.push_back(layout.InsertValues(note));
  sqlite3* h = bench.db->db().handle();
  for (auto _ : state) {
    state.PauseTiming();
    bench.Clear();
    state.ResumeTiming();
    // Without an explicit transaction SQLite would commit after each insert, and the comparison
    // would measure 1,000 commits. The one commit is inside the timed part.
    sqlite3_exec(h, "BEGIN", 0, 0, 0);
    // A failure is reported to the benchmark, so a run that did not write its rows yields an error
    // instead of a fast figure.
    if (!zettrapad::bench::BareInsert(h, layout.insert_sql(), rows)) {
      state.SkipWithError("insert failed");
    }
    sqlite3_exec(h, "COMMIT", 0, 0, 0);
  }
  state.SetItemsProcessed(state.iterations() * kPage);
}
BENCHMARK(BM_BareInsertTeamNormalNotes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
