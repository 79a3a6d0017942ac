// The decisions a note window makes on its own, over windows whose hooks
// answer from memory (the window's own reads are measured by the window
// benchmarks):
//   - BM_EdgeTick20: one tick of 20 windows, half of them hidden at the left
//     edge with the cursor away, half docked with the cursor on them;
//   - BM_NotesChangedSuperCombined1000: a super-combined window of 1,000
//     tabs deciding whether 1,000 changed notes concern it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/string_util.h"
#include "src/gui/base/note_form_edge_base.h"
#include "src/gui/base/note_form_refresh_base.h"
#include "tests/src/gui/note/fake_dock_window.h"

namespace zettrapad {
namespace {

void BM_EdgeTick20(benchmark::State& state) {
  auto backend = std::make_unique<ui::HeadlessBackend>();
  ui::MonitorInfo monitor;
  monitor.rect = {0, 0, 1920, 1080};
  monitor.work = {0, 0, 1920, 1040};
  backend->SetMonitors({monitor});
  ui::Backend::Install(std::move(backend));
  std::vector<FakeDockWindow> windows(20);
  for (size_t i = 0; i < windows.size(); ++i) {
    FakeDockWindow& w = windows[i];
    w.edge_work_on = true;
    w.show_delay_on = w.hide_delay_on = true;
    const int top = static_cast<int>(i) * 40;
    if (i % 2 == 0) {
      w.frame = {-407, top, 12, top + 400};  // hidden, cursor away
      w.state = u"decreased";
      w.cursor = {1500, 900};
    } else {
      w.frame = {-9, top, 410, top + 400};  // docked, cursor on it
      w.state = u"increased";
      w.cursor = {100, top + 100};
    }
  }
  uint64_t counter = 1;
  for (auto _ : state) {
    for (FakeDockWindow& w : windows) w.RunTick(counter);
    ++counter;
  }
  ui::Backend::Install(nullptr);
}
BENCHMARK(BM_EdgeTick20)->Unit(benchmark::kMicrosecond);

NoteIdInfoExType Note(int n) {
  NoteIdInfoExType note;
  note.note.note_type = u"normal_note";
  note.note.local_note_id = nbase::Utf8ToWide("note" + std::to_string(n));
  return note;
}

class BenchRefreshWindow : public NoteFormRefreshBase {
 public:
  NoteWindowKey GetWindowKey() override { return key; }
  CollectionIdInfoType GetCurrentCollection() override { return {}; }
  void SetCurrentCollection(const CollectionIdInfoType&) override {}
  std::u16string GetNoteTypeText() override { return u"all"; }
  void LoadCollection(const CollectionIdInfoType&, const std::u16string&) override {}
  void ShowCollectionName(const CollectionIdInfoType&) override {}
  NoteRefInfoType GetCurrentNoteSelection() override { return {false, tabs.front()}; }
  void CollectNotes(std::vector<NoteIdInfoExType>* out, bool, bool) override { *out = tabs; }
  bool ContainsItem(const ItemIdInfoExType&) override { return false; }
  const std::vector<NoteIdInfoExType>& GetNotes() const override { return tabs; }
  void SetNotes(const std::vector<NoteIdInfoExType>&) override {}
  void RebuildTabs() override {}
  void ReloadShownNote() override {}
  void ReloadCurrentNoteData() override {}
  bool IsUserEditing() override { return false; }
  void FocusTitleLabel() override {}
  void RequestClose() override {}
  bool IsProMode() override { return false; }
  int64_t CountNotesOfKind(const std::u16string&) override { return 1; }
  bool IsCollectionValid(const CollectionIdInfoType&) override { return true; }

  NoteWindowKey key;
  std::vector<NoteIdInfoExType> tabs;
};

void BM_NotesChangedSuperCombined1000(benchmark::State& state) {
  BenchRefreshWindow w;
  MakeSuperCombinedWindowKey(&w.key);
  for (int i = 0; i < 1000; ++i) w.tabs.push_back(Note(i));
  // Changes of notes the window does not hold: the whole decision runs.
  std::vector<NoteIdInfoExType> changed;
  for (int i = 1000; i < 2000; ++i) changed.push_back(Note(i));
  for (auto _ : state) w.OnNotesChanged(changed);
}
BENCHMARK(BM_NotesChangedSuperCombined1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
