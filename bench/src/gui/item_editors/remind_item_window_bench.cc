// The remind item create window: made with its seven pattern pages and some
// nine hundred combo rows and filled for a note, and opened again for the
// note while it is open (found, filled anew).
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/remind_item_create/remind_item_create_form.h"

namespace zettrapad {
namespace {

constexpr char16_t kWindowId[] = u"zettrapad_remind_item_create_window_id";

struct Desktop {
  Desktop() {
    ok = account.opened && bench::StartHeadlessDesktop(&loop);
    UserRemindNoteRecord note;
    note.local_note_id = u"bench-remind-note";
    note.user_id = std::u16string(32, u'1');
    note.visibility = u"on";
    note.privacy = u"off";
    note.single_show = u"off";
    ok = ok && bench::Db().InsertUserRemindNote(note);
  }
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  NoteIdInfoType note{false, u"remind_note", u"bench-remind-note", u"", u""};
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

// What the new-item operation does: the note's values read, the window found
// or made, filled and drawn.
bool OpenAndFill(Desktop& desktop) {
  RemindItemFormArgs args;
  if (!LoadRemindItemCreateArgs(desktop.note, &args)) return false;
  RemindItemCreateForm* form = ShowRemindItemCreateFormOnMonitor(nullptr);
  if (!form) return false;
  form->SetData(desktop.note, args);
  form->PaintNow();
  return true;
}

void BM_MakeAndFillRemindCreateWindow(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    if (!OpenAndFill(desktop)) return state.SkipWithError("not opened");
    state.PauseTiming();
    FindForm<RemindItemCreateForm>(kWindowId)->DestroyWindow();
    desktop.loop.RunUntilIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MakeAndFillRemindCreateWindow)->Unit(benchmark::kMillisecond);

void BM_OpenRemindCreateWindowAgain(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok || !OpenAndFill(desktop)) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    if (!OpenAndFill(desktop)) return state.SkipWithError("not opened");
  }
  FindForm<RemindItemCreateForm>(kWindowId)->DestroyWindow();
  desktop.loop.RunUntilIdle();
}
BENCHMARK(BM_OpenRemindCreateWindowAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
