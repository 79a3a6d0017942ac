// The note window's collection picker over 5 teams and 1,000 folders (the
// collections read and the tree built and shown), and the item move
// picker's folder list of a group with 200 folders holding 2,000 notes
// (from hovering the group to the list shown). Closing is not timed.
// Goals: 50 ms and 30 ms.
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "kit/ui/controls/tree_view.h"
#include "src/core/app_constants.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/item_move_picker.h"
#include "src/gui/menu/note_form_collection_menu.h"

namespace zettrapad {
namespace {

// Times two popups on one Desktop, whose rows are stored when the first benchmark asks for it. The
// collection picker reads its teams and folders anew in every pass, while the item move picker
// gets its targets from MoveTargets, built in memory. Both check that their popup is visible and
// then call CloseAll with the timer paused, so a pass starts with no menu left from the one
// before.
constexpr int kTeams = 5;
constexpr int kFolders = 1000;  // half personal, half in the teams
constexpr int kMoveFolders = 200;
constexpr int kMoveNotes = 2000;

std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

struct Desktop {
  Desktop() { ok = account.opened && bench::StartHeadlessDesktop(&loop) && StoreCollections(); }
  // Every fifth folder at the top, the others under the top folder before them.
  bool StoreCollections() {
    DataDB::WriteScope scope(bench::Db());
    std::vector<TeamRecord> teams;
    for (int t = 0; t < kTeams; ++t) {
      TeamRecord team;
      team.team_id = u"team-" + Number(t);
      team.team_name = u"团队 " + Number(t);
      team.default_folder_name = u"默认";
      team.my_team_role = t == 0 ? u"team_creater" : u"team_member";
      teams.push_back(team);
    }
    if (!bench::Db().InsertTeam(teams)) return false;
    for (int f = 0; f < kFolders / 2; ++f) {
      UserFolderRecord row;
      row.local_folder_id = u"folder-" + Number(f);
      // Folder 7 lies under 7 - 2 = 5, and folder 5 is a top one: 100 top folders with four under
      // each. A parent has the lower number, so its row is inserted first.
      row.parent_local_folder_id = f % 5 == 0 ? u"" : u"folder-" + Number(f - f % 5);
      row.folder_name = u"文件夹 " + Number(f);
      row.fold_at = f;
      row.expand_onoff = u"on";
      if (!bench::Db().InsertUserFolder(row)) return false;
    }
    for (int f = 0; f < kFolders / 2; ++f) {
      TeamFolderRecord row;
      row.team_id = u"team-" + Number(f % kTeams);
      row.remote_folder_id = u"team-folder-" + Number(f);
      // Each block of 25 folders gives every team one top folder and four below it. For 37 this is
      // 37 - 12 + 2 = 27, and both 37 and 27 fall to team 2, so a parent is in the same team as
      // its child.
      const int top = f - f % (5 * kTeams) + f % kTeams;
      row.parent_remote_folder_id = f == top ? u"" : u"team-folder-" + Number(top);
      row.folder_name = u"团队文件夹 " + Number(f);
      row.fold_at = f;
      row.expand_onoff = u"on";
      if (!bench::Db().InsertTeamFolder(row)) return false;
    }
    return true;
  }
  void CloseAll() {
    // Innermost first: the folder list, the groups, then the menu they hang from. The inner loop
    // repeats until no visible menu has the id, so Close must hide a menu at once or this would
    // not end.
    for (const char16_t* id : {kItemMoveFoldersId, kItemMoveGroupsId, kAutoCloseMenuTitle}) {
      while (ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(id)) menu->Close();
    }
    loop.RunUntilIdle();
  }
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

void BM_CollectionPickerOpen(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    NoteFormCollectionMenuRequest request;
    // Reading the collections is part of the measured time, so it stays inside the loop and
    // outside the pause.
    if (!LoadCollectionsData(&request.collections)) return state.SkipWithError("no collections");
    MakeAllNotesCollectionId(&request.marked);
    ShowNoteFormCollectionMenu({100, 100}, request);
    state.PauseTiming();
    if (!ui::CMenuWnd::FindVisibleMenu(kAutoCloseMenuTitle)) state.SkipWithError("not shown");
    desktop.CloseAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CollectionPickerOpen)->Unit(benchmark::kMillisecond);

ItemMoveTargets MoveTargets() {
  ItemMoveTargets targets;
  targets.has_personal = true;
  targets.personal.name = u"个人";
  targets.personal.has_inbox = true;
  targets.personal.inbox_name = u"收集箱";
  for (int f = 0; f < kMoveFolders; ++f) {
    MoveTargetFolderInfo folder;
    folder.folder_name = u"文件夹 " + Number(f);
    MakeUserFolderIdInfo(u"folder-" + Number(f), &folder.folder);
    for (int n = 0; n < kMoveNotes / kMoveFolders; ++n) {
      MoveTargetNoteInfo note;
      // Folder 3 has notes 300 to 309. Steps of 100 keep the numbers distinct as long as a folder
      // has at most 100 notes.
      note.title = u"便签 " + Number(f * 100 + n);
      MakeUserNoteIdInfo(gAppConstants->note_type_todo, u"todo-" + Number(f * 100 + n), &note.note);
      folder.notes.push_back(note);
    }
    targets.personal.folders.push_back(folder);
  }
  return targets;
}

void BM_ItemMoveFolderList(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  const ItemMoveTargets targets = MoveTargets();
  const std::vector<ItemIdInfoExType> items{
      {gAppConstants->note_type_todo, ItemIdInfoType{false, u"item-1", u"", u""}}};
  for (auto _ : state) {
    // The clock stands while the item menu and its group list are opened; just the hover over the
    // group is timed.
    state.PauseTiming();
    auto* menu = new ItemMultiMenuEx(items, targets, nullptr, nullptr, nullptr);
    if (!OpenMenuWindow(menu, u"menu/main/note_brief/vqx_note_node_item_menu.xml", {10, 10},
                        true)) {
      return state.SkipWithError("no menu");
    }
    menu->Show();
    // The loop is not run between this event and the search for the group list, so the event
    // itself must have opened it.
    FindMenuItem(menu, u"bb_move")->SendEvent(ui::kEventMouseEnter);
    ui::CMenuWnd* groups = ui::CMenuWnd::FindVisibleMenu(kItemMoveGroupsId);
    auto* tree =
        groups ? dynamic_cast<ui::TreeView*>(groups->FindControl(u"tv_collections")) : nullptr;
    // The personal group is the only one MoveTargets fills, and it is expected as the tree's first
    // node.
    ui::TreeNode* personal = tree ? tree->GetRootNode()->GetChildNode(0) : nullptr;
    if (!personal) return state.SkipWithError("no groups");
    state.ResumeTiming();
    personal->SendEvent(ui::kEventMouseEnter);
    state.PauseTiming();
    if (!ui::CMenuWnd::FindVisibleMenu(kItemMoveFoldersId)) state.SkipWithError("not shown");
    desktop.CloseAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ItemMoveFolderList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
