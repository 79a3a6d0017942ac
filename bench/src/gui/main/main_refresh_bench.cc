// The verdict of the main window on a note changed in a collection it does
// not show, over 10,000 notes (ZP_BENCH_NOTES): a note of another team,
// which no personal list can hold, and a personal note of another folder
// written since the list was read, with the window on one folder; against the
// build of the whole note list alone, and the lists a user waits for (every
// note, a folder switched to, the order turned) with their time a note. "reads" counts the window's
// list reads an answer made, "reloads" whether any answer reloaded something.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/ten_thousand_notes.h"
#include "src/gui/main/main_form.h"

namespace zettrapad {
namespace {

struct Desktop {
  Desktop() {
    ok = notes.ok && bench::StartHeadlessDesktop(&loop);
    GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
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

void MeasureVerdicts(benchmark::State& state, const std::vector<NoteIdInfoExType>& changed) {
  Desktop& desktop = Shared();
  bool reload = false;
  const int reads = desktop.form->note_list_reads();
  for (auto _ : state) {
    ReloadVerdict verdict{false, false, true};
    if (!desktop.form->CheckNotesChange(changed, &verdict)) state.SkipWithError("read failed");
    reload = reload || verdict.tree || verdict.list || verdict.note;
  }
  state.counters["entries"] = static_cast<double>(desktop.form->current_briefs().entries.size());
  state.counters["reads"] = static_cast<double>(desktop.form->note_list_reads() - reads) /
                            static_cast<double>(state.iterations());
  state.counters["reloads"] = reload ? 1 : 0;
}

void BM_VerdictOnANoteElsewhere(benchmark::State& state) {
  if (!Shared().ok) return state.SkipWithError("setup failed");
  MeasureVerdicts(state, {NoteElsewhere()});
}
BENCHMARK(BM_VerdictOnANoteElsewhere)->Unit(benchmark::kMillisecond);

// A sync's or a setting's refresh: the shown collection judged again.
void BM_VerdictOnTheShownCollection(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  const CollectionIdInfoType shown = desktop.form->GetCurrentCollectionId();
  const int reads = desktop.form->note_list_reads();
  for (auto _ : state) {
    ReloadVerdict verdict{false, false, true};
    if (!desktop.form->CheckCollectionChange(shown, &verdict)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(verdict);
  }
  state.counters["reads"] = static_cast<double>(desktop.form->note_list_reads() - reads) /
                            static_cast<double>(state.iterations());
}
BENCHMARK(BM_VerdictOnTheShownCollection)->Unit(benchmark::kMillisecond);

// The time a note, "a_note": the same at every ZP_BENCH_NOTES when the
// build grows with the notes alone.
void CountNotes(benchmark::State& state, size_t notes) {
  state.counters["notes"] = static_cast<double>(notes);
  state.counters["a_note"] =
      benchmark::Counter(static_cast<double>(notes), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

NoteListRequest ShownRequest(Desktop& desktop) {
  NoteListRequest request;
  static_cast<CollectionIdInfoType&>(request) = desktop.form->GetCurrentCollectionId();
  request.type_key = desktop.form->GetCurrentNoteType();
  return request;
}

void BM_NoteListBuildAlone(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  const NoteListRequest request = ShownRequest(desktop);
  size_t notes = 0;
  for (auto _ : state) {
    CollectionContent content;
    if (!GetCollectionContent(request, &content)) state.SkipWithError("read failed");
    notes = content.entries.size();
    benchmark::DoNotOptimize(content.entries.data());
  }
  CountNotes(state, notes);
}
BENCHMARK(BM_NoteListBuildAlone)->Unit(benchmark::kMillisecond);

// What the window reads where the user waits for a list it had not read:
// the list of every note, and a folder's (folder 0) at the switch to it.
void MeasureListShown(benchmark::State& state, const NoteListRequest& request) {
  size_t notes = 0;
  for (auto _ : state) {
    CollectionContent content;
    if (!GetCollectionContentKeys(request, &content)) state.SkipWithError("read failed");
    notes = content.entries.size();
    benchmark::DoNotOptimize(content.entries.data());
  }
  CountNotes(state, notes);
}

void BM_ListOfEveryNoteShown(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  MeasureListShown(state, ShownRequest(desktop));
}
BENCHMARK(BM_ListOfEveryNoteShown)->Unit(benchmark::kMillisecond);

void BM_FolderSwitchListShown(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  FolderIdInfoType folder;
  folder.local_folder_id = u"folder-0";
  NoteListRequest request = ShownRequest(desktop);
  FolderIdToCollectionId(folder, &request);
  MeasureListShown(state, request);
}
BENCHMARK(BM_FolderSwitchListShown)->Unit(benchmark::kMillisecond);

// The order turned (new notes in front, then behind): the list of every
// note read again from the one the window holds.
void BM_ListOfEveryNoteSortTurned(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  const NoteListRequest request = ShownRequest(desktop);
  std::u16string& front = Runtime::GetInstance().app_config().new_note_in_front;
  const std::u16string was = front;
  CollectionContent content;
  if (!GetCollectionContentKeys(request, &content)) return state.SkipWithError("read failed");
  for (auto _ : state) {
    front = front == u"on" ? u"off" : u"on";
    if (!GetCollectionContentKeys(request, &content)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(content.entries.data());
  }
  front = was;
  CountNotes(state, content.entries.size());
}
BENCHMARK(BM_ListOfEveryNoteSortTurned)->Unit(benchmark::kMillisecond);

// The window on folder 0, todo-1 (in folder 1) written after its list was
// read. Last: it moves the window.
void BM_VerdictOnANoteOfAnotherFolder(benchmark::State& state) {
  Desktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  FolderIdInfoType folder;
  folder.local_folder_id = u"folder-0";
  CollectionIdInfoType shown;
  FolderIdToCollectionId(folder, &shown);
  desktop.form->SetCurrentCollectionId(shown);
  desktop.form->ReloadNoteList();
  desktop.form->current_briefs();
  if (sqlite3_exec(bench::Db().db().handle(),
                   "UPDATE user_todo_notes SET title='改了' WHERE local_note_id='todo-1'", nullptr,
                   nullptr, nullptr) != SQLITE_OK) {
    return state.SkipWithError("write failed");
  }
  NoteIdInfoExType changed;
  MakeUserNoteIdInfo(gAppConstants->note_type_todo, u"todo-1", &changed.note);
  MeasureVerdicts(state, {changed});
}
BENCHMARK(BM_VerdictOnANoteOfAnotherFolder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
