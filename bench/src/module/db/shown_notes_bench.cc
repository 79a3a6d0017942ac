// The start's read of the notes shown on the desktop (alone, or as tabs of
// the combined windows) among 100,000 live normal notes of which a handful
// are shown: through its index, and with the index dropped, as a table walk
// that looks at every note.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/src/module/db/bench_database.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"

namespace {

constexpr int kNotes = 100000;
constexpr int kShownAlone = 3;
constexpr int kShownAsTabs = 5;

struct Fixture : zettrapad::bench::BenchDatabase {
  explicit Fixture(bool indexed) {
    zettrapad::DataDB::WriteScope scope(*db);
    for (int i = 0; i < kNotes; ++i) {
      auto note = zettrapad::bench::NoteRow<zettrapad::UserNormalNoteRecord>(
          u"note-" + nbase::Utf8ToWide(std::to_string(i)),
          u"folder-" + nbase::Utf8ToWide(std::to_string(i % 50)), i);
      note.content = uR"({"content":[{"type":0,"text":"便签的文字 words of a note"}]})";
      const bool shown = i < kShownAlone + kShownAsTabs;
      note.visibility = shown ? u"on" : u"off";
      note.single_show = i < kShownAlone ? u"on" : u"off";
      db->InsertUserNormalNote(note);
    }
    if (!indexed) db->db().Exec("DROP INDEX user_normal_notes_shown_index");
  }
};

// Each home made once, when its benchmark first runs.
Fixture& Home(bool indexed) {
  if (indexed) {
    static Fixture with(true);
    return with;
  }
  static Fixture without(false);
  return without;
}

void ReadShown(benchmark::State& state, bool indexed) {
  zettrapad::DataDB& db = *Home(indexed).db;
  for (auto _ : state) {
    std::vector<zettrapad::UserNormalNoteRecord> alone;
    std::vector<zettrapad::UserNormalNoteRecord> tabs;
    if (!db.GetUserNormalNotesShown(true, &alone) || !db.GetUserNormalNotesShown(false, &tabs) ||
        alone.size() != kShownAlone || tabs.size() != kShownAsTabs) {
      state.SkipWithError("read failed");
    }
    benchmark::DoNotOptimize(alone.data());
  }
}

void BM_ShownNotesOf100000(benchmark::State& state) { ReadShown(state, true); }
BENCHMARK(BM_ShownNotesOf100000)->Unit(benchmark::kMillisecond);
void BM_ShownNotesOf100000WalkingTheTable(benchmark::State& state) { ReadShown(state, false); }
BENCHMARK(BM_ShownNotesOf100000WalkingTheTable)->Unit(benchmark::kMillisecond);

}  // namespace
