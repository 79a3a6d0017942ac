// Writes and reads 100,000 to-do item payloads of the operation log: the whole
// item before and after a change (98 fields), and a completion with one new item.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "src/module/db/records/user_todo_item_define.h"

namespace zettrapad {
namespace {

// Times turning to-do item payloads into JSON text and back, with the fixture items built outside
// the timed loops. One benchmark only writes, one only reads texts prepared beforehand, and one
// does both for each payload. Each pass of a timed loop handles kPayloads payloads, and the item
// count reported is scaled to match.
constexpr int kPayloads = 100000;

// Only the last digit of the id, the sort and the two times depend on i, so ids repeat every ten
// items: 3 and 13 both end in 3, but their sort values differ.
UserTodoItemRecord MakeItem(int i) {
  UserTodoItemRecord item;
  const std::u16string n = std::u16string(u"0000000") + char16_t(u'0' + i % 10);
  item.local_item_id = u"5f0c3b1e-8d2a-4c6e-9b7a-1d2e3f40" + n;
  item.local_note_id = u"a1b2c3d4-e5f6-4789-9abc-def012345678";
  item.user_id = u"0123456789abcdef0123456789abcdef";
  item.content = u"{\"content\":[{\"type\":0,\"text\":\"买牛奶和面包，记得带购物袋\"}]}";
  item.priority = u"nuni";
  item.done = u"off";
  item.closed = u"off";
  item.notify_sms = u"off";
  item.notify_desktop_popup = u"on";
  item.notify_mobile_popup = u"on";
  item.notify_year = 2026;
  item.notify_month = 12;
  item.notify_day = 17;
  item.notify_hour = 9;
  item.notify_predefined_aheads = u"right 1h";
  item.constant_pattern = u"every_week";
  item.constant_days_of_week = 31;
  item.constant_over_pattern = u"never";
  item.constant_at = u"2026-12-17";
  item.sort = i;
  item.create_at = 1797465600000000 + i;
  item.update_at = item.create_at + 1000;
  item.next_remind_at = 1797498000;
  return item;
}

// Holds all the texts in memory at once, so that the read benchmark times parsing alone.
std::vector<std::u16string> ModifyAllTexts() {
  std::vector<std::u16string> texts;
  texts.reserve(kPayloads);
  for (int i = 0; i < kPayloads; ++i) {
    UserTodoItemModifyAllDetails payload;
    payload.update_at = 1797465600000000 + i;
    payload.pre_modify_info = MakeItem(i);
    payload.modify_info = MakeItem(i);
    // Both sides come from the same i, so the content is their only difference.
    payload.modify_info.content = u"{\"content\":[{\"type\":0,\"text\":\"买牛奶\"}]}";
    texts.push_back(payload.ToJson());
  }
  return texts;
}

void BM_WriteTodoItemModifyAll(benchmark::State& state) {
  UserTodoItemModifyAllDetails payload;
  payload.pre_modify_info = MakeItem(1);
  payload.modify_info = MakeItem(2);
  for (auto _ : state) {
    for (int i = 0; i < kPayloads; ++i) {
      // Gives each write a different value while the two large items are reused.
      payload.update_at = i;
      benchmark::DoNotOptimize(payload.ToJson());
    }
  }
  // Counts payloads, not passes: 3 iterations report 300,000 items.
  state.SetItemsProcessed(state.iterations() * kPayloads);
}
BENCHMARK(BM_WriteTodoItemModifyAll)->Unit(benchmark::kMillisecond);

void BM_ReadTodoItemModifyAll(benchmark::State& state) {
  const std::vector<std::u16string> texts = ModifyAllTexts();
  for (auto _ : state) {
    for (const std::u16string& text : texts) {
      // A fresh object for each text keeps fields of the previous one from hiding a value that was
      // not read; its construction is timed too.
      UserTodoItemModifyAllDetails payload;
      if (!payload.FromJson(text)) state.SkipWithError("payload did not read back");
      benchmark::DoNotOptimize(payload);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPayloads);
}
BENCHMARK(BM_ReadTodoItemModifyAll)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadTodoItemDo(benchmark::State& state) {
  UserTodoItemDoDetails payload;
  payload.local_item_id = MakeItem(0).local_item_id;
  payload.pre_modify_info.done = u"off";
  payload.modify_info.has_do_info = true;
  payload.modify_info.done = u"on";
  payload.modify_info.doer_nickname = u"小明";
  // Item 3 has a different id from the completed item 0.
  payload.done_item_infos = {MakeItem(3)};
  for (auto _ : state) {
    for (int i = 0; i < kPayloads; ++i) {
      payload.update_at = i;
      UserTodoItemDoDetails read;
      // The time covers both directions, and a failed parse is reported as an error.
      if (!read.FromJson(payload.ToJson())) state.SkipWithError("payload did not read back");
      benchmark::DoNotOptimize(read);
    }
  }
  state.SetItemsProcessed(state.iterations() * kPayloads);
}
BENCHMARK(BM_WriteAndReadTodoItemDo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
