// The note window of a to-do note of 1,000 and of 10,000 items on the
// headless desktop: the window opened with its list built and drawn (rows
// for its view, a long list's records read for them alone), and the list
// filled again over the rows it has.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "bench/src/module/data/desktop_todo_note.h"
#include "kit/base/time.h"
#include "src/config/global_config.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_todo_list.h"

namespace zettrapad {
namespace {

// The notes, each of as many items as its number.
constexpr int kSizes[] = {1'000, 10'000};

std::u16string NoteOf(int items) { return u"todo" + nbase::Utf8ToWide(std::to_string(items)); }

struct TodoDesktop {
  TodoDesktop() {
    nbase::SetClockForTesting(&clock);
    ok = account.opened && bench::StartHeadlessDesktop(&loop);
    GlobalConfig::ResetToDefaults(&GlobalConfig::GetInstance());
    InstallWindowHooks();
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

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
