// The verdict of the main window on a note changed in another collection,
// over 10,000 notes: the note list built once more and compared (nothing is
// reloaded), against the build of the note list alone.
#include <benchmark/benchmark.h>

#include "bench/src/gui/main/main_window_desktop.h"
#include "bench/src/module/data/ten_thousand_notes.h"
#include "kit/base/message_loop.h"
#include "src/gui/main/main_form.h"

namespace zettrapad {
namespace {

struct Desktop {
  Desktop() {
    ok = notes.ok && bench::StartMainWindowDesktop(&loop);
    if (ok) form = ShowMainFormOnMonitor(nullptr, kMainWindowId);
    ok = ok && form;
  }
  bench::TenThousandNotes notes;
  nbase::MessageLoop loop;
  MainForm* form = nullptr;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

// A note of a team the user is not in: listed nowhere the window shows.
NoteIdInfoExType NoteElsewhere() {
  NoteIdInfoExType note;
  MakeTeamNoteIdInfo(gAppConstants->note_type_normal, u"team-x", u"remote-x", &note.note);
  return note;
}

void BM_VerdictOnANoteElsewhere(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  const std::vector<NoteIdInfoExType> changed = {NoteElsewhere()};
  bool reload = false;
  for (auto _ : state) {
    ReloadVerdict verdict{false, false, true};
    if (!desktop.form->CheckNotesChange(changed, &verdict)) state.SkipWithError("read failed");
    reload = reload || verdict.tree || verdict.list || verdict.note;
  }
  state.counters["entries"] = static_cast<double>(desktop.form->current_briefs().entries.size());
  state.counters["reloads"] = reload ? 1 : 0;
}
BENCHMARK(BM_VerdictOnANoteElsewhere)->Unit(benchmark::kMillisecond);

void BM_NoteListBuildAlone(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteListRequest request;
  static_cast<CollectionIdInfoType&>(request) = desktop.form->GetCurrentCollectionId();
  request.type_key = desktop.form->GetCurrentNoteType();
  for (auto _ : state) {
    CollectionContent content;
    if (!GetCollectionContent(request, &content)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(content.entries.data());
  }
}
BENCHMARK(BM_NoteListBuildAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
