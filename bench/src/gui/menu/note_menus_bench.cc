// Opening the note row's menu over 10,000 notes and 1,000 folders, and a
// sub-folder's menu among 1,000 folders: from the builder to the menu shown.
// Closing it is not timed. Goal: 50 ms each.
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/ten_thousand_notes.h"
#include "kit/base/message_loop.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/collection_node_menus.h"
#include "src/gui/menu/note_brief_menus.h"

namespace zettrapad {
namespace {

constexpr int kAllFolders = 1000;

struct Desktop {
  Desktop() {
    ok = notes.ok && bench::StartHeadlessDesktop(&loop);
    DataDB::WriteScope scope(bench::Db());
    // Beside the 50 folders the notes lie in, sub-folders of the first ones.
    for (int f = bench::kFolders; ok && f < kAllFolders; ++f) {
      UserFolderRecord row;
      row.local_folder_id = u"folder-" + bench::Number(f);
      row.parent_local_folder_id = u"folder-" + bench::Number(f % bench::kFolders);
      row.folder_name = u"文件夹 " + bench::Number(f);
      row.fold_at = f;
      ok = bench::Db().InsertUserFolder(row);
    }
    FolderIdInfoType last;
    MakeUserFolderIdInfo(u"folder-" + bench::Number(kAllFolders - 1), &last);
    ok = ok && GetSubFolderMoveTargets(last, &folders);
  }
  // Closes what the iteration opened; not timed.
  void CloseMenu() {
    if (ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(kAutoCloseMenuTitle)) menu->Close();
    loop.RunUntilIdle();
  }
  bench::TenThousandNotes notes;
  nbase::MessageLoop loop;
  // Where the last sub-folder may move to.
  std::vector<TargetFolderInfo> folders;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

void BM_NoteContextMenuOpen(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteIdInfoExType note;
  MakeUserNoteIdInfo(gAppConstants->note_type_normal, u"normal-4", &note.note);
  for (auto _ : state) {
    NoteEntryInfo selection;
    if (!LoadBriefNoteMenuTarget(note, &selection)) return state.SkipWithError("no note");
    ShowBriefNoteMenu(
        100, {100, 100}, true, selection, [](BriefNoteMenuItemOpr) {}, nullptr, nullptr);
    state.PauseTiming();
    if (!ui::CMenuWnd::FindVisibleMenu(kAutoCloseMenuTitle)) state.SkipWithError("not shown");
    desktop.CloseMenu();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NoteContextMenuOpen)->Unit(benchmark::kMillisecond);

void BM_SubFolderNodeMenuOpen(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  FolderIdInfoType folder;
  MakeUserFolderIdInfo(u"folder-" + bench::Number(kAllFolders - 1), &folder);
  for (auto _ : state) {
    ShowCollectionSubFolderNodeMenu(
        {100, 100}, folder, desktop.folders, [](CollectionFolderMenuItemOpr) {},
        [](const LimitData::FolderOperationInfo&) { return true; }, nullptr);
    state.PauseTiming();
    if (!ui::CMenuWnd::FindVisibleMenu(kAutoCloseMenuTitle)) state.SkipWithError("not shown");
    desktop.CloseMenu();
    state.ResumeTiming();
  }
  state.counters["folders"] = kAllFolders;
}
BENCHMARK(BM_SubFolderNodeMenuOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
