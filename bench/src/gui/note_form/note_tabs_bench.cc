// The tabs of a combined note window of 500 notes on the headless desktop:
// both columns rebuilt from the window's notes, as after a change of its
// notes (the tabs reused, names, marks, looks and widths filled again).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/time.h"
#include "src/config/global_config.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/note/note_form.h"
#include "src/module/db/table_layouts.h"
#include "tests/src/module/data/table_backed_managers.h"

namespace zettrapad {
namespace {

constexpr int kNotes = 500;

// Members are built in declaration order before the constructor body runs, so the clock, account
// and loop exist when the body uses them. The clock's address is handed out, so this object has to
// outlive any code that reads the time.
struct Desktop {
  Desktop() {
    nbase::SetClockForTesting(&clock);
    ok = account.opened && bench::StartHeadlessDesktop(&loop);
    GlobalConfig::ResetToDefaults(&GlobalConfig::GetInstance());
    InstallWindowHooks();
    RegisterDecisionManagerPort(&normal_manager);
    NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
    // The first failed insert clears ok and ends the loop, and the benchmark then reports "setup
    // failed" instead of timing a short list.
    for (int i = 0; ok && i < kNotes; ++i) {
      UserNormalNoteRecord row;
      row.local_note_id = u"n" + nbase::Utf8ToWide(std::to_string(i));
      row.user_id = Runtime::GetInstance().GetAccountId();
      row.title = u"便签 " + row.local_note_id;
      row.content = u"{\"version\":\"101\",\"content\":[]}";
      // Every fifth note in a look of its own colour.
      row.theme = u"theme" + nbase::Utf8ToWide(std::to_string(1 + i % 5));
      row.custom_theme = u"off";
      row.display = u"solo";
      row.visibility = u"on";
      // A non-zero remainder gives "off", so notes 0, 10, 20 and so on up to 490 are the private
      // ones: 50 of the 500.
      row.privacy = i % 10 ? u"off" : u"on";
      row.edge_hide = u"none";
      row.fixed = u"off";
      row.single_show = u"off";
      row.create_at = row.update_at = 1800000000000000 + i;
      row.pos_left = row.pos_top = 100;
      row.pos_width = 340;
      row.pos_height = 400;
      ok = bench::Db().InsertUserNormalNote(row);
      // The window is given these entries rather than the rows; each one refers to its stored row
      // by the same local_note_id.
      NoteIdInfoExType entry;
      entry.note.note_type = u"normal_note";
      entry.note.local_note_id = row.local_note_id;
      notes.push_back(entry);
    }
  }

  nbase::ManualClock clock;
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  test::TableBackedUserNormalManager normal_manager;
  std::vector<NoteIdInfoExType> notes;
  bool ok = false;
};

void BM_CombinedWindowTabsRebuilt(benchmark::State& state) {
  // Static, because the library may enter this function several times while it settles the
  // iteration count, and the 500 inserts should happen once.
  static Desktop desktop;
  if (!desktop.ok) return state.SkipWithError("setup failed");
  CollectionIdInfoType all;
  all.is_personal_node = true;
  NoteFormManager::GetInstance().CreateCombinedNoteForm(all, u"all", desktop.notes);
  desktop.loop.RunUntilIdle();
  auto forms = NoteFormManager::GetInstance().GetForms();
  auto* form = forms.empty() ? nullptr : dynamic_cast<NoteForm*>(forms.back());
  // Exactly 500 rows are required, so a window that is missing or only partly filled is never
  // timed.
  if (!form || form->TabStrip(true)->GetRowCount() != kNotes) {
    return state.SkipWithError("no window");
  }
  // Drawn once before the loop, which keeps the first paint out of the figures; the loop times
  // RebuildTabs alone.
  form->PaintNow();
  for (auto _ : state) {
    form->RebuildTabs();
  }
  state.counters["tabs"] = kNotes;
  NoteFormManager::GetInstance().CloseNoteForm(form->GetWindowKey());
  desktop.loop.RunUntilIdle();
}
BENCHMARK(BM_CombinedWindowTabsRebuilt)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
