// Typing into a normal note of the main window over 10,000 notes of four
// kinds (ZP_BENCH_NOTES), the list of every note beside it: a key's echo
// (the key taken and the window painted), and the settle of three letters
// typed (the keys, then the save at the typing's pause with what the window
// does after it: the change's verdict, the list's refresh, the paint). The
// clock is a manual one, so the pause is no wait: the settle is the work
// alone, and on one thread its time is its processor time. The window's
// memory: the heap in use over the note list's first page once the whole
// list of every note is held, a note's share ("bytes_a_note"; the heap's
// count, which a trim of the process's pages does not move), and the
// process's resident and peak sizes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "bench/src/gui/main/main_window_desktop.h"
#include "bench/src/module/data/ten_thousand_notes.h"
#include "bench/src/process_status.h"
#include "kit/backend/win_types.h"
#include "kit/base/message_loop.h"
#include "kit/base/time.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/config/global_config.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_lists.h"
#include "src/gui/main/normal_note_editor.h"
#include "src/gui/main/note_bars.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/decision/personal_managers.h"
#include "src/utils/content_text.h"

namespace zettrapad {
namespace {

size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// In force before the loop is made.
struct InstalledClock {
  InstalledClock() { nbase::SetClockForTesting(&clock); }
  nbase::ManualClock clock;
};

struct Desktop {
  Desktop() {
    InstallMainFormListAreas();
    InstallNormalNoteEditor();
    InstallNoteBars();
    RegisterPersonalManagers();
    // A save's change reaches the main window as in the program's main-window mode.
    InstallWindowHooks();
    GlobalConfig::GetInstance().note_form_mode = gAppConstants->note_form_mode_pro;
    ok = notes.ok && bench::StartMainWindowDesktop(&loop);
    backend = dynamic_cast<ui::HeadlessBackend*>(ui::Backend::Get());
    ok = ok && backend;
    if (!ok) return;
    form = ShowMainFormOnMonitor(nullptr, kMainWindowId);
    ok = form != nullptr;
    if (!ok) return;
    Settle();
    first_page_bytes = HeapInUse();
    NoteIdInfoExType shown;
    MakeUserNoteIdInfo(gAppConstants->note_type_normal, u"normal-4", &shown.note);
    NoteRefInfoType ref;
    WrapNoteIdInfoEx(shown, &ref);
    ref.is_none = false;
    form->ShowNoteInPanel(ref);
    Settle();
    content = form->GetContentRichEdit();
    ok = content != nullptr;
    if (!ok) return;
    content->SetFocus();
    content->SetSel(-1, -1);
    Settle();
  }
  // Runs what is due, the delayed tasks of the next second included.
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      loop.RunUntilIdle();
      clock.Advance(nbase::TimeDelta::FromMilliseconds(250));
    }
    loop.RunUntilIdle();
    form->PaintNow();
  }
  // Whether the note holds what the editor shows.
  bool Saved() {
    UserNormalNoteDataRecord row;
    std::u16string text;
    return GetUserNormalNoteData(u"normal-4", &row) && GetContentText(row.content, &text) &&
           text == content->GetText();
  }
  void Key(char16_t c) {
    if (c == 0) {
      backend->KeyPress(form->GetHWND(), VK_BACK);
    } else {
      backend->SendMessageTo(form->GetHWND(), WM_CHAR, c, 0);
    }
    form->PaintNow();
  }
  InstalledClock installed;
  nbase::ManualClock& clock = installed.clock;
  bench::TenThousandNotes notes;
  nbase::MessageLoop loop;
  ui::HeadlessBackend* backend = nullptr;
  MainForm* form = nullptr;
  ui::RichEdit* content = nullptr;
  size_t first_page_bytes = 0;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

// A letter typed, then taken back: each a key to its painted echo.
void BM_KeyEchoInANoteBesideTheList(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok) return state.SkipWithError("setup failed");
  const int before = d.content->GetTextLength();
  d.Key(u'a');
  if (d.content->GetTextLength() != before + 1) return state.SkipWithError("key not taken");
  d.Key(0);
  if (d.content->GetTextLength() != before) return state.SkipWithError("backspace not taken");
  for (auto _ : state) {
    d.Key(u'a');
    d.Key(0);
  }
  d.Settle();
  state.counters["ms_a_key"] =
      benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["notes"] = bench::NoteCount();
}
BENCHMARK(BM_KeyEchoInANoteBesideTheList)->Unit(benchmark::kMillisecond);

// Three letters (or three backspaces), then the pause: the time from the
// last key to the window settled after the save.
void BM_ThreeLettersSettleAfterTheLastKey(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok) return state.SkipWithError("setup failed");
  d.Settle();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Typed, then taken back: the text each pause saves is new, and stays short.
    const char16_t key = round++ % 2 == 0 ? u'a' : 0;
    for (int i = 0; i < 3; ++i) d.Key(key);
    state.ResumeTiming();
    d.clock.Advance(nbase::TimeDelta::FromMilliseconds(kNoteEditPauseSaveMs));
    d.Settle();
    state.PauseTiming();
    if (!d.Saved()) {
      UserNormalNoteDataRecord row;
      GetUserNormalNoteData(u"normal-4", &row);
      state.SkipWithError(("the pause saved nothing: " + nbase::WideToUtf8(row.content) + " / " +
                           nbase::WideToUtf8(d.content->GetText()))
                              .c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.counters["notes"] = bench::NoteCount();
  state.counters["rows"] = static_cast<double>(d.form->current_briefs().entries.size());
}
BENCHMARK(BM_ThreeLettersSettleAfterTheLastKey)->Unit(benchmark::kMillisecond);

// The whole list of every note held: what it costs over the first page.
void BM_WholeListHeld(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    benchmark::DoNotOptimize(d.form->current_briefs().entries.size());
  }
  d.Settle();
  const double held = static_cast<double>(HeapInUse());
  state.counters["rss_mib"] = static_cast<double>(bench::StatusKb("VmRSS")) / 1024.0;
  state.counters["peak_mib"] = static_cast<double>(bench::StatusKb("VmHWM")) / 1024.0;
  state.counters["bytes_a_note"] =
      (held - static_cast<double>(d.first_page_bytes)) / bench::NoteCount();
}
BENCHMARK(BM_WholeListHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
