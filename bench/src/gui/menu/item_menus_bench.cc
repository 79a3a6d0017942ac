// An open to-do item's menu of a real note, from the request to the menu
// shown: the item and its note read, the move targets of 20 folders with 50
// to-do notes each read, the rights asked and the entries set up. Closing is
// not timed. Goal: 30 ms.
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "src/app/openers/item_menu_openers.h"
#include "src/core/app_constants.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/menu/todo_item_menus.h"

namespace zettrapad {
namespace {

constexpr int kFolders = 20;
constexpr int kNotesPerFolder = 50;

std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

struct Desktop {
  // The steps run left to right and stop at the first failure; Store comes last because it needs
  // the opened account's id and database.
  Desktop() { ok = account.opened && bench::StartHeadlessDesktop(&loop) && Store(); }
  bool Store() {
    // One write scope spans all 1,021 inserts.
    DataDB::WriteScope scope(bench::Db());
    const std::u16string user = Runtime::GetInstance().GetAccountId();
    for (int f = 0; f < kFolders; ++f) {
      UserFolderRecord folder;
      folder.local_folder_id = u"folder-" + Number(f);
      folder.folder_name = u"文件夹 " + Number(f);
      folder.fold_at = f;
      folder.expand_onoff = u"on";
      if (!bench::Db().InsertUserFolder(folder)) return false;
      for (int n = 0; n < kNotesPerFolder; ++n) {
        UserTodoNoteRecord note;
        note.local_note_id = u"todo-" + Number(f * kNotesPerFolder + n);
        note.local_folder_id = folder.local_folder_id;
        note.user_id = user;
        note.title = u"待办 " + Number(f * kNotesPerFolder + n);
        note.privacy = u"off";
        note.visibility = u"on";
        if (!bench::Db().InsertUserTodoNote(note)) return false;
      }
    }
    UserTodoItemRecord item;
    item.local_item_id = u"item";
    item.local_note_id = u"todo-0";
    item.user_id = user;
    item.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"item\"}]}";
    item.priority = u"uni";
    // Neither done nor closed, to match the kUndoneItem asked for below.
    item.done = item.closed = u"off";
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
    item.sort = 1;
    item.create_at = 1700000000;
    return bench::Db().InsertUserTodoItem(item);
  }
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  bool ok = false;
};

void BM_UndoneTodoItemMenuOpen(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the number
  // of passes; the rows are inserted just once.
  static Desktop desktop;
  if (!desktop.ok) return state.SkipWithError("setup failed");
  TodoItemMenuRequest request;
  request.kind = TodoItemMenuRequest::Kind::kUndoneItem;
  request.point = {100, 100};
  request.note.note.note_type = gAppConstants->note_type_todo;
  request.note.note.local_note_id = u"todo-0";
  request.items = {{false, u"item", u"", u""}};
  request.on_choice = [](int) {};
  for (auto _ : state) {
    std::function<void()> closer;
    if (OpenTodoItemMenu(request, &closer) != TodoItemMenuResult::kShown) {
      return state.SkipWithError("not shown");
    }
    state.PauseTiming();
    closer();
    // Work queued by closing is run here, while the clock stands, and not inside the next timed
    // opening.
    desktop.loop.RunUntilIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoneTodoItemMenuOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
