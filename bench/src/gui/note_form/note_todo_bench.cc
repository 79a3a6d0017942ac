// The note window of a to-do note of 1,000 items on the headless desktop:
// the window opened with its list built (every row made), and the list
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

constexpr int kItems = 1000;

struct TodoDesktop {
  TodoDesktop() {
    nbase::SetClockForTesting(&clock);
    ok = account.opened && bench::StartHeadlessDesktop(&loop);
    GlobalConfig::ResetToDefaults(&GlobalConfig::GetInstance());
    InstallWindowHooks();
    NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
    const std::u16string user = Runtime::GetInstance().GetAccountId();
    ok = ok && bench::Db().InsertUserTodoNote(bench::DesktopTodoNote(u"todo", user));
    for (int i = 0; i < kItems && ok; ++i) {
      UserTodoItemRecord item;
      item.local_item_id = u"i" + nbase::Utf8ToWide(std::to_string(i));
      item.local_note_id = u"todo";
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
      ok = bench::Db().InsertUserTodoItem(item);
    }
  }
  NoteForm* Open() {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteIdInfoType id;
    id.note_type = u"todo_note";
    id.local_note_id = u"todo";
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

TodoDesktop& Shared() {
  static TodoDesktop desktop;
  return desktop;
}

void BM_NoteWindowTodoListBuilt(benchmark::State& state) {
  TodoDesktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    NoteForm* form = desktop.Open();
    if (!form) return state.SkipWithError("no window");
    state.PauseTiming();
    desktop.Close(form);
    state.ResumeTiming();
  }
  state.counters["items"] = kItems;
}
BENCHMARK(BM_NoteWindowTodoListBuilt)->Unit(benchmark::kMillisecond);

void BM_NoteWindowTodoListRefilled(benchmark::State& state) {
  TodoDesktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteForm* form = desktop.Open();
  if (!form) return state.SkipWithError("no window");
  for (auto _ : state) {
    form->GetTodoRows()->Load();
    form->PaintNow();
  }
  state.counters["items"] = kItems;
  desktop.Close(form);
}
BENCHMARK(BM_NoteWindowTodoListRefilled)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
