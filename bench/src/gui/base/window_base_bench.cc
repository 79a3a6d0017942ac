// The window foundation on the headless desktop over an account database:
//   - BM_DispatchNotesChanged: 1,000 changed notes (250 of each kind) told to
//     the four type-combined windows, against BM_GetNoteData1000, the 1,000
//     note reads the dispatch cannot do without;
//   - BM_ShowStartWindows: the super-combined window opened over 10,000
//     notes, against BM_GetSuperCombinedNotes, the read that fills it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window_ex.h"
#include "kit/ui/window/windows_manager.h"
#include "resources/skin_archive.h"
#include "src/app/main_thread.h"
#include "src/app/program_registration.h"
#include "src/config/global_config.h"
#include "src/core/id_info.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/notify_dispatch.h"
#include "src/gui/base/show_windows.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/db/table_layouts.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/db/tables/table_test_rows.h"
#include "tests/src/utils/test_constants.h"

// Times window work against the database reads beneath it, with the benchmarks sharing one
// desktop, database and message loop built on first use. ChangedNotes and StartNotes each set the
// stage once: they close the windows, replace the stored notes and set the super-combined switch.
// Since neither stage is rebuilt, both benchmarks of the first pair must run before StartNotes
// replaces their notes and closes their windows, which the order of registration gives. A failed
// setup or read ends the process.
extern "C" int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api);

namespace zettrapad {
namespace {

// Multiples of four give the kinds equal shares: 1000 makes 250 of each, 10000 makes 2500.
constexpr int kChangedNotes = 1000;
constexpr int kStartNotes = 10000;

// Aborting rather than returning lets the constructor and the static initialisers use it, and
// keeps a half-built setup from yielding timings.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

DataDB& Db() { return Runtime::GetInstance().data_db(); }

void Exec(const std::string& sql) {
  if (ndb::test::Exec(Db().db().handle(), sql) != 0) Fail(sql.c_str());
}

// An account database in a scratch data home, the UI loop on this thread,
// the headless desktop with the program's skin and its registration.
struct Desktop {
  Desktop() {
    UseTestAppConstants();
    // SQLite runs an auto extension on connections opened after this call, so it has to come
    // before the database is opened. The cast is the form SQLite asks for: the function is passed
    // as void(*)() and called with its three real arguments.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
    const std::string home = dir.path() + "/";
    DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
    SetAppInfo(MakeAppInfo(home + "program/", home));
    std::filesystem::create_directories(GetAppInfo().data_folder);
    options = DefaultDataDBOptions();
    options.cipher = ndb::test::FastParams(options.cipher);
    options.tokenizer_library_path.clear();
    SetAccountDatabaseOptionsForTesting(&options);
    if (!Runtime::GetInstance().SwitchAccount(u"0123456789abcdefABCDEF0123456789", u"someone")) {
      Fail("no account");
    }
    // The path comes from the session, so the account switch above has to succeed first.
    int32_t code = 0;
    std::u16string message;
    if (!Db().Open(nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->database_path), &code,
                   &message)) {
      Fail("database not opened");
    }
    // The loop is bound and the thread registered under the UI number before the workers start, so
    // that they have a UI thread to answer to.
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(kUiThreadNumber);
    // The windows post their reads and timers to the workers, as in the program.
    workers.Start();
    ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
    // The note window is built from them, as in the program.
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    std::string_view zip = GetSkinArchive();
    // The short circuit keeps the order: Startup runs only once the skin archive is open.
    if (!ui::GlobalManager::OpenResZip(zip.data(), zip.size(), "") ||
        !ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true)) {
      Fail("no skin");
    }
    GlobalConfig& config = GlobalConfig::GetInstance();
    GlobalConfig::ResetToDefaults(&config);
    config.Load(nbase::Utf8ToWide(home + "global.ini"));
    // Set after Load, so that neither the defaults nor global.ini decides the mode.
    config.note_form_mode = u"classic";
    // The program's own registration: the hooks, the note window maker and
    // every opener, as a start fills them.
    RegisterProgram();
  }

  // |count| notes, spread over the four kinds in turn; their ids.
  std::vector<NoteIdInfoExType> StoreNotes(int count) {
    // Emptying the four tables first lets a later call use the ids n0, n1 and so on again, and
    // leaves exactly the new notes stored.
    for (const char* table :
         {"user_normal_notes", "user_todo_notes", "user_remind_notes", "user_timeaxis_notes"}) {
      Exec(std::string("DELETE FROM ") + table);
    }
    std::vector<NoteIdInfoExType> notes;
    // One write scope spans all the inserts; the notes count as stored only when Commit succeeds.
    DataDB::WholeWriteScope scope(Db());
    for (int n = 0; n < count; ++n) {
      const std::u16string id = u"n" + nbase::Utf8ToWide(std::to_string(n));
      NoteIdInfoExType note;
      note.note.local_note_id = id;
      switch (n % 4) {
        case 0:
          Insert(UserNormalNoteTable(), id, &UserNormalNoteRecord::content,
                 &DataDB::InsertUserNormalNote);
          note.note.note_type = u"normal_note";
          break;
        case 1:
          Insert(UserTodoNoteTable(), id, nullptr, &DataDB::InsertUserTodoNote);
          note.note.note_type = u"todo_note";
          break;
        case 2:
          Insert(UserRemindNoteTable(), id, nullptr, &DataDB::InsertUserRemindNote);
          note.note.note_type = u"remind_note";
          break;
        default:
          Insert(UserTimeAxisNoteTable(), id, nullptr, &DataDB::InsertUserTimeAxisNote);
          note.note.note_type = u"timeline_note";
          break;
      }
      notes.push_back(note);
    }
    if (!scope.Commit()) Fail("notes not stored");
    return notes;
  }

  // Content is either a pointer to the record's content member or nullptr for a kind stored
  // without one.
  template <class R, class Content, class Writer>
  void Insert(const TableLayout<R>& layout, const std::u16string& id, Content content,
              Writer writer) {
    R row;
    // Fills the row from the layout first; the assignments below then overwrite the fields that
    // need a set value, so they must stay after it.
    test::FillDistinct(layout, row, id);
    row.local_note_id = id;
    row.remote_note_id.clear();
    row.local_folder_id.clear();
    row.title = u"便签 " + id;
    row.delete_at = 0;
    row.visibility = u"on";
    row.single_show = u"off";
    row.privacy = u"off";
    row.top_at = 0;
    // Decided at compile time, since row.*content would not compile with a nullptr.
    if constexpr (!std::is_same_v<Content, std::nullptr_t>) {
      row.*content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"正文\"}]}";
    }
    if (!(Db().*writer)(row)) Fail("note not stored");
  }

  // With no WHERE, it sets every row of the table. Call it before ShowStartWindows, which opens
  // the windows by this setting.
  void SetSuperCombined(bool on) {
    Exec(std::string("UPDATE super_combined_v1 SET enable='") + (on ? "on" : "off") + "'");
  }

  void CloseAll() {
    for (nim_comp::WindowEx* window : nim_comp::WindowsManager::GetInstance()->GetAllWindows()) {
      window->DestroyWindow();
    }
    // Runs what the closing left queued, so that it neither meets the next notes nor falls into a
    // timed stretch.
    loop.RunUntilIdle();
  }

  ndb::test::ScratchDir dir;
  DataDBOptions options;
  nbase::MessageLoop loop;
  WorkerThreads workers;
};

Desktop& Shared() {
  // Never deleted, so no window, worker or loop is torn down during static destruction at exit.
  static Desktop* desktop = new Desktop();
  return *desktop;
}

std::vector<NoteIdInfoExType>& ChangedNotes() {
  static std::vector<NoteIdInfoExType> notes = [] {
    Desktop& desktop = Shared();
    desktop.CloseAll();
    auto made = desktop.StoreNotes(kChangedNotes);
    desktop.SetSuperCombined(false);
    ShowStartWindows();
    desktop.loop.RunUntilIdle();
    // Checks the stage before timing: with the super-combined window off, each of the four kinds
    // has notes and so a window.
    if (nim_comp::WindowsManager::GetInstance()->GetAllWindows().size() != 4) {
      Fail("the four type-combined windows did not open");
    }
    return made;
  }();
  return notes;
}

void BM_DispatchNotesChanged(benchmark::State& state) {
  // Taken before the loop, so that the first call's setup is not timed.
  const auto& notes = ChangedNotes();
  for (auto _ : state) {
    DispatchNotesChanged(notes);
    // Part of the timed work: it includes what the dispatch queues on the UI loop.
    Shared().loop.RunUntilIdle();
  }
}
BENCHMARK(BM_DispatchNotesChanged)->Unit(benchmark::kMillisecond);

void BM_GetNoteData1000(benchmark::State& state) {
  const auto& notes = ChangedNotes();
  for (auto _ : state) {
    for (const NoteIdInfoExType& note : notes) {
      NoteDataRecord record;
      if (!GetNoteData(note.note, &record)) Fail("note not read");
      // Keeps the compiler from dropping a read whose result is not used.
      benchmark::DoNotOptimize(record);
    }
  }
}
BENCHMARK(BM_GetNoteData1000)->Unit(benchmark::kMillisecond);

void StartNotes() {
  // The static is there for its initialiser, which runs once however often the benchmark functions
  // are entered.
  static const bool stored = [] {
    Desktop& desktop = Shared();
    desktop.CloseAll();
    desktop.StoreNotes(kStartNotes);
    desktop.SetSuperCombined(true);
    return true;
  }();
  (void)stored;
}

void BM_ShowStartWindows(benchmark::State& state) {
  StartNotes();
  Desktop& desktop = Shared();
  for (auto _ : state) {
    ShowStartWindows();
    desktop.loop.RunUntilIdle();
    // The check and the closing stay out of the time. Closing is still needed, so that the next
    // iteration opens the window anew.
    state.PauseTiming();
    if (!NoteFormManager::GetInstance().FindCombinedForm()) Fail("no super-combined window");
    desktop.CloseAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShowStartWindows)->Unit(benchmark::kMillisecond);

void BM_GetSuperCombinedNotes(benchmark::State& state) {
  StartNotes();
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  for (auto _ : state) {
    // Declared inside the loop, so that each iteration fills an empty list.
    std::vector<NoteIdInfoExType> notes;
    if (!CollectSuperCombinedTabIds(all, u"all", true, false, &notes)) Fail("notes not read");
    benchmark::DoNotOptimize(notes);
  }
}
BENCHMARK(BM_GetSuperCombinedNotes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
