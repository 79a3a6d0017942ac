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

namespace zettrapad {
namespace {

class BenchDockWindow : public NoteFormEdgeBase {
 public:
  bool IsShown() override { return true; }
  bool CanAutoHide() override { return true; }
  bool IsFixed() override { return false; }
  bool IsShowDelayOn() override { return true; }
  bool IsHideDelayOn() override { return true; }
  int GetShowDelayMs() override { return 500; }
  int GetHideDelayMs() override { return 500; }
  std::u16string GetEdgeHideSide() override { return u"left"; }
  int GetLeftMarginWidth() override { return 9; }
  int GetRightMarginWidth() override { return 10; }
  ui::UiRect GetVisibleRect() override {
    return {frame.left + 9, frame.top, frame.right - 10, frame.bottom};
  }
  std::vector<ui::UiRect> GetEmptyStripRects() override { return {}; }
  std::vector<ui::UiRect> GetLeftTabGapRects() override { return {}; }
  std::vector<ui::UiRect> GetRightTabGapRects() override { return {}; }
  ui::UiRect GetFrameRect() override { return frame; }
  ui::UiPoint GetCursorPosition() override { return cursor; }
  int GetLeftHideInset() override { return 10; }
  int GetLeftOverhang() override { return 9; }
  int GetRightHideInset() override { return 9; }
  int GetRightShowInset() override { return 10; }
  void Repaint() override {}
  void MoveTo(int x, int y, int w, int h) override { frame = {x, y, x + w, y + h}; }
  void BringToFront() override {}
  void ReleaseFocusAfterDocking() override {}
  void ClearResizeBorder() override {}
  void UpdateResizeBorder() override {}
  void ShowAndActivate() override {}
  void OnEdgeModeEnded() override {}
  void PrepareShake() override {}
  void OnTick(uint64_t) override {}
  int GetScalePercent() override { return 100; }

  ui::UiRect frame;
  ui::UiPoint cursor;
};

void BM_EdgeTick20(benchmark::State& state) {
  auto backend = std::make_unique<ui::HeadlessBackend>();
  ui::MonitorInfo monitor;
  monitor.rect = {0, 0, 1920, 1080};
  monitor.work = {0, 0, 1920, 1040};
  backend->SetMonitors({monitor});
  ui::Backend::Install(std::move(backend));
  std::vector<BenchDockWindow> windows(20);
  for (size_t i = 0; i < windows.size(); ++i) {
    BenchDockWindow& w = windows[i];
    w.edge_work_on = true;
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
    for (BenchDockWindow& w : windows) w.RunTick(counter);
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
