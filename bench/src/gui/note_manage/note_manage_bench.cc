// The note manager over 10,000 hidden notes of the four kinds in 500 folders
// (100 top folders with four sub-folders each) and 20 teams with five
// folders each: a whole reload (tree and list), and a switch of the kind
// filter, which reloads the list alone.
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "src/gui/note_manage/note_manage_form.h"
#include "src/module/db/table_layouts.h"
#include "src/module/db/team_record.h"

namespace zettrapad {
namespace {

constexpr int kNotes = 10000;
// Each top folder takes kSubFolders + 1 ids, itself included, so the user's folders number 100 * 5
// = 500.
constexpr int kTopFolders = 100;
constexpr int kSubFolders = 4;
constexpr int kTeams = 20;

std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

// R can be any record type that has all the fields set here; the four note kinds share this one
// filler. The kind goes into the id, which keeps ids of different kinds apart.
template <class R>
R HiddenNote(int i, const std::u16string& kind) {
  R note;
  note.local_note_id = kind + u"-" + Number(i);
  const int folder = i % (kTopFolders * (kSubFolders + 1));
  // Folder ids that are multiples of 5 are the top folders, and the notes that would land there
  // get an empty folder id instead. So 2,000 notes have no folder and the other 8,000 fall on the
  // 400 sub-folders, 20 in each. Note 7, for example, goes to folder-7, a child of folder-5.
  note.local_folder_id = i % 5 == 0 ? u"" : u"folder-" + Number(folder);
  note.user_id = u"me";
  note.title = u"标题 " + note.local_note_id;
  note.theme = u"theme1";
  note.custom_theme = u"off";
  note.custom_style = u"white";
  note.visibility = u"off";
  note.privacy = u"off";
  note.single_show = u"off";
  note.create_at = note.update_at = note.fold_at = 1700000000000000 + i;
  note.local_sort = i;
  return note;
}

struct Data {
  Data() {
    ok = account.opened;
    DataDB& db = bench::Db();
    DataDB::WriteScope scope(db);
    for (int top = 0; top < kTopFolders; ++top) {
      // Sub 0 is the top folder itself, hence the <= in the condition. Top 2 makes ids 10 to 14:
      // 10 has an empty parent, and 11 to 14 name folder-10 as theirs. HiddenNote relies on this
      // numbering.
      for (int sub = 0; sub <= kSubFolders; ++sub) {
        const int id = top * (kSubFolders + 1) + sub;
        UserFolderRecord row;
        row.local_folder_id = u"folder-" + Number(id);
        row.parent_local_folder_id = sub == 0 ? u"" : u"folder-" + Number(top * (kSubFolders + 1));
        row.folder_name = u"文件夹 " + Number(id);
        row.fold_at = id;
        row.expand_onoff = u"on";
        ok = ok && db.InsertUserFolder(row);
      }
    }
    std::vector<TeamRecord> teams;
    for (int t = 0; t < kTeams; ++t) {
      TeamRecord team;
      team.team_id = u"team-" + Number(t);
      team.team_name = u"团队 " + Number(t);
      team.default_folder_name = u"默认";
      team.my_team_role = u"team_member";
      teams.push_back(team);
      for (int f = 0; f < 5; ++f) {
        TeamFolderRecord folder;
        folder.team_id = team.team_id;
        // The team id is part of the folder id, so folder 0 of team-3 is team-3-folder-0 and
        // doesn't clash with folder 0 of another team.
        folder.remote_folder_id = team.team_id + u"-folder-" + Number(f);
        folder.folder_name = u"团队文件夹 " + Number(f);
        folder.fold_at = f;
        ok = ok && db.InsertTeamFolder(folder);
      }
    }
    ok = ok && db.InsertTeam(teams);
    for (int i = 0; i < kNotes; ++i) {
      // Gives 2,500 notes of each kind. Since 4 and 5 share no factor, the notes without a folder
      // are spread evenly too, 500 to a kind.
      switch (i % 4) {
        case 0:
          ok = ok && db.InsertUserNormalNote(HiddenNote<UserNormalNoteRecord>(i, u"normal"));
          break;
        case 1:
          ok = ok && db.InsertUserTodoNote(HiddenNote<UserTodoNoteRecord>(i, u"todo"));
          break;
        case 2:
          ok = ok && db.InsertUserRemindNote(HiddenNote<UserRemindNoteRecord>(i, u"remind"));
          break;
        default:
          ok = ok && db.InsertUserTimeAxisNote(HiddenNote<UserTimeAxisNoteRecord>(i, u"axis"));
      }
    }
  }
  bench::BenchAccount account;
  bool ok = false;
};

// data is declared before loop, so the rows are written before the constructor body starts the
// desktop.
struct Desktop {
  Desktop() { ok = data.ok && bench::StartHeadlessDesktop(&loop); }
  // Returns the window that is already open, or opens one and paints it once so that the first
  // draw isn't timed. Null means that opening failed, and callers must check for it.
  NoteManageForm* Form() {
    NoteManageForm* form = FindNoteManageForm();
    if (!form && (form = OpenNoteManageForm(nullptr))) form->PaintNow();
    return form;
  }
  Data data;
  nbase::MessageLoop loop;
  bool ok = false;
};

// Both benchmarks use this one instance, so the database is filled once, on the first call.
Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

// The window open and laid out; each reload reads the tree and the list
// again and fills the rows that show.
void BM_NoteManagerReload(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteManageForm* form = desktop.Form();
  if (!form) return state.SkipWithError("no window");
  for (auto _ : state) {
    form->Reload();
    form->PaintNow();
  }
}
BENCHMARK(BM_NoteManagerReload)->Unit(benchmark::kMillisecond);

// Normal notes, then all again: a quarter of the notes, then all of them.
void BM_NoteManagerFilter(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteManageForm* form = desktop.Form();
  if (!form) return state.SkipWithError("no window");
  int round = 0;
  for (auto _ : state) {
    // Even rounds choose "normal" and odd rounds "all", so the filter changes from one iteration
    // to the next. The reported time is therefore a mean over a list of 2,500 notes and one of
    // 10,000.
    form->SetNoteTypeFilter(round++ % 2 ? u"all" : u"normal");
    form->PaintNow();
  }
}
BENCHMARK(BM_NoteManagerFilter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
