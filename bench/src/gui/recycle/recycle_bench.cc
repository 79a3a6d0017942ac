// The recycle bin over 10,000 entries (normal notes of 1,000 characters and
// to-do blocks of 20 items): a load read from the database to the first
// entry's page; and the selection of a 200-item remind block.
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "kit/ui/controls/tree_view.h"
#include "src/gui/recycle/recycle_form.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/note_snapshots.h"

namespace zettrapad {
namespace {

constexpr int kEntries = 10000;

// The text is placed between the JSON quotes as it is, without escaping, so callers must pass text
// free of quotes, backslashes and control characters.
std::u16string Content(const std::u16string& text) {
  return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
}

// Both the id and the removal time come from i, so a larger i means a later removal. Entry 9,999
// is the newest of the stored ones.
RecycleV1Record Entry(int i, const std::u16string& operation, const std::u16string& details) {
  RecycleV1Record record;
  record.operation = operation;
  record.object_details = details;
  record.state = u"wait_recover";
  record.recycle_id = u"r-" + nbase::Utf8ToWide(std::to_string(i));
  record.removed_at = 1700000000 + i;
  return record;
}

std::u16string RemindBlock(int items, const std::u16string& text) {
  UserRemindItemsSnapshot block;
  block.items.resize(items);
  for (auto& item : block.items) {
    item.remind_pattern = u"every_week";
    item.remind_days_of_week = 0x55;
    item.remind_desktop_popup = u"on";
    item.content = Content(text);
  }
  return block.ToJson();
}

struct Desktop {
  Desktop() {
    ok = account.opened;
    UserNormalNoteSnapshot note;
    note.title = u"周报";
    note.content = Content(std::u16string(1000, u'字'));
    UserTodoItemsSnapshot block;
    block.items.resize(20);
    for (auto& item : block.items) item.content = Content(u"买菜做饭");
    // Each snapshot is turned into JSON once and the text is reused for all entries of its kind;
    // only the id and the time differ between them.
    const std::u16string note_text = note.ToJson();
    const std::u16string block_text = block.ToJson();
    const AppConstants& c = *gAppConstants;
    std::vector<RecycleV1Record> records;
    for (int i = 0; i < kEntries; ++i) {
      // Odd numbers become to-do blocks and even ones normal notes, 5,000 of each, alternating
      // through the list.
      records.push_back(i % 2 ? Entry(i, c.recycle_user_todo_items, block_text)
                              : Entry(i, c.recycle_user_normal_note, note_text));
    }
    if (ok) {
      DataDB::WriteScope scope(bench::Db());
      // Commit is reached only if the insert succeeded, and the inner block ends the write scope
      // before the desktop is started.
      ok = bench::Db().InsertRecycleRecords(records) && scope.Commit();
    }
    ok = ok && bench::StartHeadlessDesktop(&loop);
    // These two entries aren't stored; BM_RecycleSelect passes them straight to the form. Entry 1
    // comes first because its removal time is one later, which puts the newer one on top.
    remind = {Entry(1, c.recycle_user_remind_items, RemindBlock(200, u"开会")),
              Entry(0, c.recycle_user_remind_items, RemindBlock(200, u"复盘"))};
  }
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  std::vector<RecycleV1Record> remind;
  bool ok = false;
};

Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

void BM_RecycleLoad(benchmark::State& state) {
  Desktop& desktop = TheDesktop();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    // The open call is inside the loop because the load it brings about is what gets measured,
    // together with the paint.
    RecycleForm* form = OpenRecycleForm(nullptr);
    if (!form) return state.SkipWithError("no window");
    form->PaintNow();
  }
}
BENCHMARK(BM_RecycleLoad)->Unit(benchmark::kMillisecond);

void BM_RecycleSelect(benchmark::State& state) {
  Desktop& desktop = TheDesktop();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  RecycleForm* form = OpenRecycleForm(nullptr);
  if (!form) return state.SkipWithError("no window");
  form->LoadRecords(desktop.remind);
  auto* tree = dynamic_cast<ui::TreeView*>(form->FindControl(u"tv_recycle"));
  int row = 0;
  for (auto _ : state) {
    // Swaps between rows 1 and 0, starting with 1, so each iteration selects a different row from
    // the one before and a 200-item block has to be shown anew. Selecting the same row twice could
    // leave nothing to measure.
    row = 1 - row;
    tree->SelectItem(row, false, true);
    form->PaintNow();
  }
}
BENCHMARK(BM_RecycleSelect)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
