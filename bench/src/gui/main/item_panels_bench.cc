// The main window's item panels over to-do notes of 2,000 open items (and a
// second one to switch to) and of 10,000, the today list over 10,000 items,
// and a remind note of 2,000 rows: the to-do note (and the today list) shown
// to its first presented picture with its rows made and with them reused, a check-box click to the
// repainted list, the once-a-second check of the remind rows' time state, and
// one edited row of notes of 1,000, 10,000 and 50,000 items saved.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>

#include "bench/src/gui/main/main_window_desktop.h"
#include "bench/src/module/data/five_thousand_calendar_items.h"
#include "bench/src/process_status.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/ui/controls/check_box.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/main/items/item_note_panels.h"
#include "src/gui/main/items/todo_note_panel.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_lists.h"
#include "src/gui/main/note_bars.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/decision/personal_managers.h"
#include "src/tool/time/time_format.h"
#include "src/tool/time/time_ranges.h"

namespace zettrapad {
namespace {

constexpr int kRows = 2000;
constexpr int kLongRows = 10000;
constexpr int kSaveSizes[] = {1'000, kLongRows, 50'000};
using bench::kPriorities;
using bench::MakeNote;
using bench::Number;

std::u16string Content(int i) {
  return uR"({"version":"101","content":[{"type":0,"text":"待办事项 )" + Number(i) +
         uR"( words to show"}]})";
}

// With |due| each item is due then (a date and time text).
bool StoreTodoNote(const std::u16string& note, int rows, const std::u16string& due = u"") {
  if (!bench::Db().InsertUserTodoNote(MakeNote<UserTodoNoteRecord>(note))) return false;
  for (int i = 0; i < rows; ++i) {
    UserTodoItemRecord item;
    item.local_item_id = note + u"-" + Number(i);
    item.local_note_id = note;
    item.user_id = u"me";
    item.content = Content(i);
    item.priority = kPriorities[i % 4];
    item.done = item.closed = u"off";
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
    item.create_at = item.update_at = 1700000000000000 + i;
    item.sort = i;
    item.constant_at = due;
    if (!bench::Db().InsertUserTodoItem(item)) return false;
  }
  return true;
}

// Half once reminders far ahead, half daily: none turns stale while measured,
// so the check walks every row.
bool StoreRemindNote(const std::u16string& note) {
  if (!bench::Db().InsertUserRemindNote(MakeNote<UserRemindNoteRecord>(note))) return false;
  for (int i = 0; i < kRows; ++i) {
    UserRemindItemRecord item;
    item.local_item_id = note + u"-" + Number(i);
    item.local_note_id = note;
    item.user_id = u"me";
    item.content = Content(i);
    item.remind_pattern = i % 2 ? u"every_day" : u"once";
    item.remind_year = 2099;
    item.remind_month = 1 + i % 12;
    item.remind_day = 1 + i % 28;
    item.remind_hour = i % 24;
    item.remind_minute = i % 60;
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
    item.create_at = item.update_at = 1700000000000000 + i;
    if (!bench::Db().InsertUserRemindItem(item)) return false;
  }
  return true;
}

// The note of |items| items the save is measured in.
std::u16string SavedNote(int items) {
  return items == kLongRows ? u"todo-long" : u"todo-" + Number(items);
}

NoteIdInfoExType Note(const std::u16string& kind, const std::u16string& id) {
  NoteIdInfoExType note;
  MakeUserNoteIdInfo(kind, id, &note.note);
  return note;
}

struct Desktop {
  Desktop() {
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
    {
      DataDB::WriteScope scope(bench::Db());
      ok = account.opened && StoreTodoNote(u"todo-a", kRows) && StoreTodoNote(u"todo-b", kRows) &&
           StoreTodoNote(u"todo-long", kLongRows) &&
           StoreTodoNote(u"todo-today", kLongRows,
                         FormatSecondsAsDateTime(GetTodayStartSeconds() + 10 * 3600)) &&
           StoreRemindNote(u"remind-a") && StoreTodoNote(SavedNote(kSaveSizes[0]), kSaveSizes[0]) &&
           StoreTodoNote(SavedNote(kSaveSizes[2]), kSaveSizes[2]) && scope.Commit();
    }
    ok = ok && bench::StartMainWindowDesktop(&loop);
    AppConfig& config = Runtime::GetInstance().app_config();
    config.select_todo_item_with_sound = u"off";
    GlobalConfig::GetInstance().note_form_mode = u"pro";
    RegisterPersonalManagers();
    InstallWindowHooks();
    InstallMainFormListAreas();
    InstallNoteBars();
    InstallMainItemPanels();
    Open();
  }
  void Open() {
    form = ok ? ShowMainFormOnMonitor(nullptr, kMainWindowId) : nullptr;
    if (form) Settle();
  }
  void Close() {
    form->DestroyWindow();
    loop.RunUntilIdle();
    form = nullptr;
  }
  void Settle() {
    loop.RunUntilIdle();
    form->PaintNow();
  }
  // The note selected, up to its first picture.
  void Show(const NoteIdInfoExType& note) {
    form->ShowNoteInPanel(NoteRefInfoType{false, note});
    Settle();
  }

  bench::BenchAccount account;
  nbase::MessageLoop loop;
  MainForm* form = nullptr;
  bool ok = false;
};

Desktop& Shared() {
  static Desktop desktop;
  return desktop;
}

int ShownTodoRows() {
  int rows = 0;
  ItemsTreeView* tree = TodoNotePanel::FindItemsTree();
  ui::MultiSelectTreeNode* root = tree ? tree->GetRootNode() : nullptr;
  for (int g = 1; root && g < root->GetChildNodeCount(); ++g) {
    ui::MultiSelectTreeNode* group = root->GetChildNode(g);
    for (int r = 0; r < group->GetChildNodeCount(); ++r) {
      rows += group->GetChildNode(r)->IsOwnVisible() ? 1 : 0;
    }
  }
  return rows;
}

// |note| shown in a window just made, to its first picture.
void ShowInNewWindow(benchmark::State& state, const NoteIdInfoExType& note) {
  Desktop& d = Shared();
  if (!d.ok || !d.form) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    state.PauseTiming();
    d.Close();
    d.Open();
    state.ResumeTiming();
    if (!d.form) return state.SkipWithError("no window");
    d.Show(note);
  }
  state.counters["rows"] = ShownTodoRows();
}

// The argument is the note's items.
void BM_TodoNoteShownRowsMade(benchmark::State& state) {
  ShowInNewWindow(state, Note(gAppConstants->note_type_todo,
                              state.range(0) == kRows ? u"todo-a" : u"todo-long"));
}
BENCHMARK(BM_TodoNoteShownRowsMade)->Arg(kRows)->Arg(kLongRows)->Unit(benchmark::kMillisecond);

// The today list, gathering a note's 10,000 items due today.
void BM_TodayListShownRowsMade(benchmark::State& state) {
  NoteIdInfoExType today;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  ShowInNewWindow(state, today);
}
BENCHMARK(BM_TodayListShownRowsMade)->Unit(benchmark::kMillisecond);

void BM_TodoNoteShownRowsReused(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok || !d.form) return state.SkipWithError("setup failed");
  const NoteIdInfoExType notes[] = {Note(gAppConstants->note_type_todo, u"todo-a"),
                                    Note(gAppConstants->note_type_todo, u"todo-b")};
  d.Show(notes[1]);
  int round = 0;
  for (auto _ : state) d.Show(notes[++round % 2]);
  state.counters["rows"] = ShownTodoRows();
}
BENCHMARK(BM_TodoNoteShownRowsReused)->Unit(benchmark::kMillisecond);

// Completes the first open item, click by click; the finished one moves to
// the finished group, so the list keeps its 2,000 rows.
void BM_TodoCheckBoxClickToPicture(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok || !d.form) return state.SkipWithError("setup failed");
  Runtime::GetInstance().app_config().auto_arrange_todo_item = u"on";
  d.Show(Note(gAppConstants->note_type_todo, u"todo-a"));
  for (auto _ : state) {
    state.PauseTiming();
    ItemsTreeView* tree = TodoNotePanel::FindItemsTree();
    ui::MultiSelectTreeNode* open = tree ? tree->GetRootNode()->GetChildNode(1) : nullptr;
    ui::MultiSelectTreeNode* row = open ? open->GetChildNode(0) : nullptr;
    auto* check = row ? dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_complete")) : nullptr;
    if (!check || check->IsChecked()) return state.SkipWithError("no open row");
    state.ResumeTiming();
    check->Activate();
    d.Settle();
  }
  state.counters["rows"] = ShownTodoRows();
}
BENCHMARK(BM_TodoCheckBoxClickToPicture)->Unit(benchmark::kMillisecond);

// The database's page cache, MiB.
double PageCacheMib() {
  int used = 0;
  int highest = 0;
  sqlite3_db_status(bench::Db().db().handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
  return static_cast<double>(used) / (1024 * 1024);
}

// The 10,000-item note wheeled from its top to its end, a notch of three rows
// at a time, painted at each: the process's peak resident size over its size
// before the wheel (the peak reset there), the resident size after, and the
// rows the list holds at the end (those of its window, not of every item
// passed).
void BM_TodoPanelWheelPeak(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok || !d.form) return state.SkipWithError("setup failed");
  const NoteIdInfoExType note = Note(gAppConstants->note_type_todo, u"todo-long");
  double peak_over = 0;
  double resident_over = 0;
  double cache_over = 0;
  int notches = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.Show(note);
    ItemsTreeView* tree = TodoNotePanel::FindItemsTree();
    if (!tree) return state.SkipWithError("no list");
    tree->SetScrollPosY(0);
    d.Settle();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const int64_t start_kb = bench::StatusKb("VmRSS");
    const double cache_start = PageCacheMib();
    state.ResumeTiming();
    const int notch = 3 * 33 * d.form->GetScalePercent() / 100;
    notches = 0;
    while (tree->GetScrollPos().cy < tree->GetScrollRange().cy && notches < 100000) {
      tree->SetScrollPosY(tree->GetScrollPos().cy + notch);
      d.Settle();
      ++notches;
    }
    state.PauseTiming();
    peak_over = static_cast<double>(bench::StatusKb("VmHWM") - start_kb) / 1024;
    resident_over = static_cast<double>(bench::StatusKb("VmRSS") - start_kb) / 1024;
    cache_over = PageCacheMib() - cache_start;
    state.ResumeTiming();
  }
  state.counters["notches"] = notches;
  state.counters["peak_over_start_mib"] = peak_over;
  state.counters["resident_over_start_mib"] = resident_over;
  // Of which SQLite's page cache of the items read.
  state.counters["page_cache_over_start_mib"] = cache_over;
  state.counters["rows"] = ShownTodoRows();
}
BENCHMARK(BM_TodoPanelWheelPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

// The keys typed into the first item of |note| that were stored.
int64_t KeysStored(const std::u16string& note) {
  TodoItemData::ItemCommonExData item;
  if (!GetTodoItemData({false, note + u"-0", u"", u""}, &item)) return -1;
  return std::count(item.content.begin(), item.content.end(), u'x');
}

// A row of the panel double-clicked, typed on (one key at its end), and
// Escape: the row's save and the window drawn. The peak is the process's
// over its resident size before the Escape (the peak reset there). Time is
// the process's processor time.
void BM_TodoPanelRowSaved(benchmark::State& state) {
  Desktop& d = Shared();
  auto* backend = dynamic_cast<ui::HeadlessBackend*>(ui::Backend::Get());
  if (!d.ok || !d.form || !backend) return state.SkipWithError("setup failed");
  const int items = static_cast<int>(state.range(0));
  const std::u16string id = SavedNote(items);
  d.Show(Note(gAppConstants->note_type_todo, id));
  ItemsTreeView* tree = TodoNotePanel::FindItemsTree();
  if (!tree) return state.SkipWithError("no list");
  tree->SetScrollPosY(0);
  d.Settle();
  ui::MultiSelectTreeNode* open = tree->GetRootNode()->GetChildNode(1);
  ui::MultiSelectTreeNode* row = open ? open->GetChildNode(0) : nullptr;
  if (!row) return state.SkipWithError("no row");
  const int64_t keys_before = KeysStored(id);
  double peak_over = 0;
  for (auto _ : state) {
    state.PauseTiming();
    d.form->SendNotify(row, ui::kEventMouseDoubleClick);
    d.Settle();
    backend->KeyPress(d.form->GetHWND(), VK_END);
    backend->SendMessageTo(d.form->GetHWND(), WM_CHAR, u'x', 0);
    d.Settle();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const int64_t start_kb = bench::StatusKb("VmRSS");
    state.ResumeTiming();
    backend->KeyPress(d.form->GetHWND(), VK_ESCAPE);
    d.Settle();
    state.PauseTiming();
    peak_over =
        std::max(peak_over, static_cast<double>(bench::StatusKb("VmHWM") - start_kb) / 1024);
    state.ResumeTiming();
  }
  if (KeysStored(id) != keys_before + static_cast<int64_t>(state.iterations())) {
    return state.SkipWithError("the row was not saved");
  }
  state.counters["items"] = items;
  state.counters["peak_over_start_mib"] = peak_over;
}
BENCHMARK(BM_TodoPanelRowSaved)
    ->Arg(kSaveSizes[0])
    ->Arg(kSaveSizes[1])
    ->Arg(kSaveSizes[2])
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_RemindRowsStateCheck(benchmark::State& state) {
  Desktop& d = Shared();
  if (!d.ok || !d.form) return state.SkipWithError("setup failed");
  d.Show(Note(gAppConstants->note_type_remind, u"remind-a"));
  bool changed = false;
  for (auto _ : state) changed = RemindNotePanel::HasRowStateChanged() || changed;
  if (changed) state.SkipWithError("a row turned stale");
  ItemsTreeView* tree = RemindNotePanel::FindItemsTree();
  ui::MultiSelectTreeNode* group = tree ? tree->GetRootNode()->GetChildNode(0) : nullptr;
  state.counters["rows"] = group ? group->GetChildNodeCount() : 0;
}
BENCHMARK(BM_RemindRowsStateCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
