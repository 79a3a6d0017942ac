// Opening the note window's main menu and the theme menu over 10,000 notes:
// from the builder to the menu shown (the note read, its rights checked,
// the fixed colours read). Closing it is not timed. Goal: 50 ms each.
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/gui/menu/menu_opening.h"
#include "bench/src/module/data/ten_thousand_notes.h"
#include "kit/base/message_loop.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/note_main_menu.h"
#include "src/gui/menu/select_theme_menu.h"

namespace zettrapad {
namespace {

struct Desktop {
  Desktop() { ok = notes.ok && bench::StartHeadlessDesktop(&loop); }
  bench::TenThousandNotes notes;
  nbase::MessageLoop loop;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

template <class Open>
void TimeOpening(benchmark::State& state, const Open& open) {
  Desktop& desktop = Shared();
  bench::TimeMenuOpening(state, desktop.ok, desktop.loop, open);
}

void BM_NoteMainMenuOpen(benchmark::State& state) {
  NoteIdInfoExType note;
  MakeUserNoteIdInfo(gAppConstants->note_type_normal, u"normal-4", &note.note);
  TimeOpening(state, [&] {
    NoteEntryInfo selection;
    if (!LoadNoteOrContainerRecord(false, note, &selection)) return false;
    ShowNoteMainMenu(
        {100, 100}, 100, selection, [](int) {}, nullptr, nullptr);
    return true;
  });
}
BENCHMARK(BM_NoteMainMenuOpen)->Unit(benchmark::kMillisecond);

void BM_NoteThemeMenuOpen(benchmark::State& state) {
  NoteThemeInput theme;
  theme.theme = u"theme5";
  theme.custom_theme = u"off";
  theme.custom_style = u"white";
  theme.transparent = u"on";
  theme.transparence = 60;
  TimeOpening(state, [&] {
    ShowNoteThemeMenu({100, 100}, false, true, theme, NoteThemeMenuClosures{});
    return true;
  });
}
BENCHMARK(BM_NoteThemeMenuOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
