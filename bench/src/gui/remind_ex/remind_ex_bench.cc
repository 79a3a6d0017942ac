// The reminder pop-up and the item sort window on the headless desktop: a
// round over 10,000 remind items of which one is due, to its pop-up; the
// refresh of an open pop-up; the sort window of 500 items, and one drop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/string_util.h"
#include "kit/base/time.h"
#include "kit/ui/window/windows_manager.h"
#include "src/config/global_config.h"
#include "src/gui/base/remind_ex_data.h"
#include "src/gui/base/remind_form_manager.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/item_sort/item_sort_form.h"
#include "src/gui/remind_ex/remind_ex_form.h"
#include "src/gui/remind_ex/remind_ex_openers.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/remind/remind_manager.h"
#include "tests/kit/db/db_test_util.h"

namespace zettrapad {
namespace {

// The first kSortItems of these go to note "rn" and the other 9,500 to note "other", so a round
// scans all 10,000 while the sort window gets 500.
constexpr int kRemindItems = 10000;
constexpr int kSortItems = 500;
// Seconds, like next_remind_at. It is handed to the due check and written into r0's row, so the
// two must stay the same value.
constexpr int64_t kNow = 1'800'000'000;

int64_t Now() { return kNow; }

std::u16string Number(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

std::u16string Content(const std::u16string& text) {
  return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
}

// The members are built before the constructor body runs, so account.opened is already known
// there. They go in reverse order: the loop first, then the account, and the clock last.
struct RemindDesktop {
  RemindDesktop() {
    nbase::SetClockForTesting(&clock);
    // Each later step is joined with &&, so after one failure the desktop is not started and no
    // rows are inserted; the benchmarks then see ok == false and skip.
    ok = account.opened && bench::StartHeadlessDesktop(&loop);
    GlobalConfig::ResetToDefaults(&GlobalConfig::GetInstance());
    InstallWindowHooks();
    InstallReminderPopups();
    // A constant time keeps the data valid however long the run takes: r0 stays exactly due, and
    // the other items never come due.
    SetRemindWallSourceForTesting(&Now);
    const std::u16string user = Runtime::GetInstance().GetAccountId();
    UserRemindNoteRecord note;
    note.local_note_id = u"rn";
    note.user_id = user;
    note.title = u"提醒";
    note.theme = u"theme1";
    note.custom_theme = u"off";
    note.display = u"on";
    note.visibility = u"on";
    note.privacy = u"off";
    ok = ok && bench::Db().InsertUserRemindNote(note);
    std::vector<UserRemindItemRecord> items;
    for (int i = 0; i < kRemindItems; ++i) {
      UserRemindItemRecord item;
      item.local_item_id = u"r" + Number(i);
      item.local_note_id = i < kSortItems ? u"rn" : u"other";
      item.user_id = user;
      item.content = Content(u"reminder " + Number(i));
      item.remind_sms = item.remind_mobile_popup = u"off";
      item.remind_desktop_popup = u"on";
      item.remind_pattern = u"once";
      // Item 0 gets 1,800,000,000 and is due at once; item 1 gets 1,800,003,601 and item 9,999
      // gets 1,800,013,599, all more than an hour ahead.
      item.next_remind_at = i == 0 ? kNow : kNow + 3600 + i;
      item.sort = i + 1;
      item.create_at = 1'700'000'000'000'000;
      items.push_back(item);
    }
    ok = ok && bench::Db().InsertUserRemindItems(items);
  }
  // The loop is drained after the closes so that work they posted is finished here and doesn't run
  // inside the next timed round.
  void CloseAll() {
    for (nim_comp::WindowEx* window : nim_comp::WindowsManager::GetInstance()->GetAllWindows()) {
      window->Close(1);
    }
    loop.RunUntilIdle();
  }
  // Puts r0 back to its starting state for another round: its row is due at kNow again, and the
  // form manager's record of shown times is dropped. Both halves belong together, one in the
  // database and one in memory.
  void MakeDue() {
    ndb::test::Exec(bench::Db().db().handle(),
                    "UPDATE user_remind_items SET next_remind_at=" + std::to_string(kNow) +
                        " WHERE local_item_id='r0'");
    RemindFormManager::GetInstance().ForgetShownTimes();
  }

  nbase::ManualClock clock;
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  bool ok = false;
};

// Built by whichever benchmark runs first and then used by all four, so the 10,000 inserts happen
// once and outside the timed loops. Each benchmark has to close its windows at the end, because
// the pop-up round expects a count of exactly one.
RemindDesktop& Shared() {
  static RemindDesktop desktop;
  return desktop;
}

// What a reminder tick does on the UI thread and its calculation thread, in
// one turn: the snapshot, the due check, and the due handler to the pop-up.
void BM_RemindRoundToPopup(benchmark::State& state) {
  RemindDesktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  for (auto _ : state) {
    std::vector<RemindItemData::ItemCommonData> items;
    CollectRemindItemsForReminder(&items);
    const std::vector<ItemIdInfoType> due = RemindManager::DueItems(items, kNow);
    DecisionManager::GetInstance().HandleDueRemindItems(due);
    desktop.loop.RunUntilIdle();
    // Exactly one is expected because r0 is the single due item; zero means the chain broke
    // somewhere, and more means a window was left over or a wrong item came due.
    if (RemindFormManager::GetInstance().Count() != 1) return state.SkipWithError("no pop-up");
    // Closing the pop-up and resetting r0 are needed for the next round but are not part of what a
    // tick costs, so they stay off the clock.
    state.PauseTiming();
    desktop.CloseAll();
    desktop.MakeDue();
    state.ResumeTiming();
  }
  state.counters["items"] = kRemindItems;
}
BENCHMARK(BM_RemindRoundToPopup)->Unit(benchmark::kMillisecond);

void BM_RemindPopupRefresh(benchmark::State& state) {
  RemindDesktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  RemindExFormData data;
  // r1 is not due, which doesn't matter here: the form data is built directly from the record,
  // without the due check.
  const ItemIdInfoExType item{u"remind_note", {false, u"r1", u"", u""}};
  if (!BuildRemindExFormData(item, &data)) return state.SkipWithError("no record");
  RemindFormManager::GetInstance().ShowRemindForm(data);
  // The cast gives null both when there is no pop-up and when it is of another type, so one check
  // covers both. The pointer is taken once and painted in every round, so it relies on
  // ShowRemindForm keeping the same window for this item.
  auto* popup = dynamic_cast<RemindExForm*>(RemindFormManager::GetInstance().FindPopup(item));
  if (!popup) return state.SkipWithError("no pop-up");
  for (auto _ : state) {
    RemindFormManager::GetInstance().ShowRemindForm(data);
    popup->PaintNow();
  }
  desktop.CloseAll();
}
BENCHMARK(BM_RemindPopupRefresh)->Unit(benchmark::kMillisecond);

void BM_ItemSortWindowOpened(benchmark::State& state) {
  RemindDesktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteIdInfoExType note;
  note.note = {false, u"remind_note", u"rn", u"", u""};
  for (auto _ : state) {
    std::vector<SortItemInfo> items;
    // Collecting the rows is inside the timed part, so the figure covers the query as well as the
    // window and its first paint.
    if (!CollectSortableItems(note, &items)) return state.SkipWithError("no items");
    ItemSortForm* form = OpenItemSortForm(nullptr, note, items);
    if (!form) return state.SkipWithError("no window");
    form->PaintNow();
    state.PauseTiming();
    desktop.CloseAll();
    state.ResumeTiming();
  }
  state.counters["items"] = kSortItems;
}
BENCHMARK(BM_ItemSortWindowOpened)->Unit(benchmark::kMillisecond);

void BM_ItemSortDrop(benchmark::State& state) {
  RemindDesktop& desktop = Shared();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoteIdInfoExType note;
  note.note = {false, u"remind_note", u"rn", u"", u""};
  std::vector<SortItemInfo> items;
  if (!CollectSortableItems(note, &items)) return state.SkipWithError("no items");
  ItemSortForm* form = OpenItemSortForm(nullptr, note, items);
  if (!form) return state.SkipWithError("no window");
  // Alternating the direction keeps the order from drifting over many rounds. The arguments of
  // both moves lie RowCount() - 2 apart, so neither direction is the shorter one.
  bool down = true;
  for (auto _ : state) {
    // The first item to the bottom, then back to the top.
    if (down) {
      form->MoveItem(1, form->RowCount() - 1);
    } else {
      form->MoveItem(form->RowCount() - 2, 0);
    }
    down = !down;
    form->PaintNow();
  }
  desktop.CloseAll();
}
BENCHMARK(BM_ItemSortDrop)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
