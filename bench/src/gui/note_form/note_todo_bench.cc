// The note window of a to-do note of 1,000 and of 10,000 items on the
// headless desktop: the window opened with its list built and drawn (rows
// for its view, a long list's records read for them alone), and the list
// filled again over the rows it has; and one edited row of notes of 1,000,
// 10,000 and 50,000 items saved as a click into the next row takes the caret.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "bench/src/module/data/desktop_todo_note.h"
#include "bench/src/process_status.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/base/time.h"
#include "src/config/global_config.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_todo_list.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/decision/personal_managers.h"

namespace zettrapad {
namespace {

// The notes, each of as many items as its number.
constexpr int kSizes[] = {1'000, 10'000, 50'000};

std::u16string NoteOf(int items) { return u"todo" + nbase::Utf8ToWide(std::to_string(items)); }

struct TodoDesktop {
  TodoDesktop() {
    nbase::SetClockForTesting(&clock);
    ok = account.opened && bench::StartHeadlessDesktop(&loop);
    GlobalConfig::ResetToDefaults(&GlobalConfig::GetInstance());
    InstallWindowHooks();
    RegisterPersonalManagers();
    NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
    const std::u16string user = Runtime::GetInstance().GetAccountId();
    for (int items : kSizes) {
      const std::u16string note = NoteOf(items);
      // Shown when opened only.
      UserTodoNoteRecord record = bench::DesktopTodoNote(note, user);
      record.visibility = u"off";
      ok = ok && bench::Db().InsertUserTodoNote(record);
      DataDB::WriteScope scope(bench::Db());
      for (int i = 0; i < items && ok; ++i) ok = StoreItem(note, user, i);
      ok = ok && scope.Commit();
    }
  }
  static bool StoreItem(const std::u16string& note, const std::u16string& user, int i) {
    {
      UserTodoItemRecord item;
      item.local_item_id = note + u"-" + nbase::Utf8ToWide(std::to_string(i));
      item.local_note_id = note;
      item.user_id = user;
      item.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"item " +
                     nbase::Utf8ToWide(std::to_string(i)) + u"\"}]}";
      item.priority = u"nuni";
      item.done = i % 5 == 4 ? u"on" : u"off";
      item.done_at = i % 5 == 4 ? 1700000000 : 0;
      item.closed = u"off";
      item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
      item.sort = i + 1;
      item.create_at = 1700000000;
      return bench::Db().InsertUserTodoItem(item);
    }
  }
  NoteForm* Open(int items) {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteIdInfoType id;
    id.note_type = u"todo_note";
    id.local_note_id = NoteOf(items);
    NoteFormManager::GetInstance().CreateSingleNoteForm(all, id);
    loop.RunUntilIdle();
    auto forms = NoteFormManager::GetInstance().GetForms();
    auto* form = forms.empty() ? nullptr : dynamic_cast<NoteForm*>(forms.back());
    if (form) form->PaintNow();
    return form;
  }
  void Close(NoteForm* form) {
    NoteFormManager::GetInstance().CloseNoteForm(form->GetWindowKey());
    loop.RunUntilIdle();
  }

  nbase::ManualClock clock;
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  bool ok = false;
};

// The item rows the window's open group holds.
int RowsMade(NoteForm* form) {
  ui::MultiSelectTreeNode* group = form->GetTodoRows()->OpenGroup();
  return group ? group->GetChildNodeCount() : 0;
}

TodoDesktop& Shared() {
  static TodoDesktop desktop;
  return desktop;
}

void BM_NoteWindowTodoListBuilt(benchmark::State& state) {
  TodoDesktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  const int items = static_cast<int>(state.range(0));
  int rows = 0;
  for (auto _ : state) {
    NoteForm* form = desktop.Open(items);
    if (!form) return state.SkipWithError("no window");
    state.PauseTiming();
    rows = RowsMade(form);
    desktop.Close(form);
    state.ResumeTiming();
  }
  state.counters["items"] = items;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_NoteWindowTodoListBuilt)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_NoteWindowTodoListRefilled(benchmark::State& state) {
  TodoDesktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  const int items = static_cast<int>(state.range(0));
  NoteForm* form = desktop.Open(items);
  if (!form) return state.SkipWithError("no window");
  for (auto _ : state) {
    form->GetTodoRows()->Load();
    form->PaintNow();
  }
  state.counters["items"] = items;
  state.counters["rows"] = RowsMade(form);
  desktop.Close(form);
}
BENCHMARK(BM_NoteWindowTodoListRefilled)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The keys typed into the first |rows| items of |note| that were stored.
int64_t KeysStored(const std::u16string& note, int rows) {
  int64_t keys = 0;
  for (int i = 0; i < rows; ++i) {
    TodoItemData::ItemCommonExData item;
    const ItemIdInfoType id{false, note + u"-" + nbase::Utf8ToWide(std::to_string(i)), u"", u""};
    if (GetTodoItemData(id, &item))
      keys += std::count(item.content.begin(), item.content.end(), u'x');
  }
  return keys;
}

// A row typed on (one key at its end) and a click into the row below it:
// the row's save, the caret's move and the window drawn. The peak is the
// process's over its resident size before the click (the peak reset there).
// Time is the process's processor time, the store's threads included.
void BM_NoteWindowTodoRowSaved(benchmark::State& state) {
  TodoDesktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  auto* backend = dynamic_cast<ui::HeadlessBackend*>(ui::Backend::Get());
  const int items = static_cast<int>(state.range(0));
  // A window the save's refresh keeps: its note shown, as a note opened on
  // the desktop is.
  const std::string shown = "UPDATE user_todo_notes SET visibility='on' WHERE local_note_id='todo" +
                            std::to_string(items) + "'";
  if (sqlite3_exec(bench::Db().db().handle(), shown.c_str(), nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    return state.SkipWithError("note not shown");
  }
  NoteForm* form = desktop.Open(items);
  ui::MultiSelectTreeNode* group = form ? form->GetTodoRows()->OpenGroup() : nullptr;
  if (!backend || !group || group->GetChildNodeCount() < 2) {
    return state.SkipWithError("no rows");
  }
  NoteTodoList* rows = form->GetTodoRows();
  const int64_t keys_before = KeysStored(NoteOf(items), 2);
  int edited = 0;
  rows->EnterEdit(group->GetChildNode(edited), false, {});
  desktop.loop.RunUntilIdle();
  double peak_over = 0;
  for (auto _ : state) {
    state.PauseTiming();
    backend->KeyPress(form->GetHWND(), VK_END);
    backend->SendMessageTo(form->GetHWND(), WM_CHAR, u'x', 0);
    desktop.loop.RunUntilIdle();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const int64_t start_kb = bench::StatusKb("VmRSS");
    state.ResumeTiming();
    edited = 1 - edited;
    rows->EnterEdit(group->GetChildNode(edited), false, {});
    desktop.loop.RunUntilIdle();
    form->PaintNow();
    state.PauseTiming();
    peak_over =
        std::max(peak_over, static_cast<double>(bench::StatusKb("VmHWM") - start_kb) / 1024);
    state.ResumeTiming();
  }
  desktop.Close(form);
  if (KeysStored(NoteOf(items), 2) != keys_before + static_cast<int64_t>(state.iterations())) {
    return state.SkipWithError("a row was not saved");
  }
  state.counters["items"] = items;
  state.counters["peak_over_start_mib"] = peak_over;
}
BENCHMARK(BM_NoteWindowTodoRowSaved)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(50'000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
