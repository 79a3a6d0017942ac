// Reading one 5 MB page of team to-do items (49 keys each, with assignment
// progress) against a bare RapidJSON parse of the same text. Run in a release
// build; the ratio of the two is the figure (the reader should stay within 3x).
#include <benchmark/benchmark.h>

#include <string>

#include "kit/base/string_util.h"
#include "src/module/client/item_calls.h"

namespace zettrapad {
namespace {

constexpr size_t kPageBytes = 5 * 1024 * 1024;

// An answer of the team to-do item list, written by the answer's own table.
const std::u16string& PageText() {
  static const std::u16string text = [] {
    GetTeamTodoChunksResponse page;
    page.limit = 1000;
    page.more = u"on";
    page.team_id = u"team-0001";
    APIResponseAssignmentExtraDataInfo extra;
    extra.default_constant_at = u"2026-12-17 09:30:00";
    for (int i = 0; i < 3; ++i) {
      const std::u16string digit(1, static_cast<char16_t>(u'0' + i));
      extra.progress.push_back({u"user-" + digit, u"2026-12-2" + digit});
    }
    APIResponseTeamTodoItemInfo item;
    item.team_id = page.team_id;
    item.note_id = u"note-0001";
    item.content =
        u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":"
        u"\"每周一提交周报，附上本周完成的事项\"}]}";
    item.priority = u"ui";
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"on";
    item.notify_user_ids = u"user-0,user-1,user-2";
    item.notify_predefined_aheads = u"right 10m 1h";
    item.constant_pattern = u"every_week";
    item.constant_days_of_week = 1;
    item.constant_at = u"2026-12-21 09:30:00";
    item.constant_over_pattern = u"never";
    item.creater_id = item.doer_id = u"user-0";
    item.creater_username = item.doer_username = u"13900000001";
    item.creater_fuzzy_username = item.doer_fuzzy_username = u"139****0001";
    item.done = item.closed = u"off";
    item.assignment_extra_data = AssignmentExtraDataText(extra);
    item.create_at = item.update_at = 1765963800000000;
    // About 5 MB as the service sends it (UTF-8, nearly all ASCII).
    const size_t count = kPageBytes / WriteJsonText(item).size() + 1;
    for (size_t n = 0; n < count; ++n) {
      item.chunk_id = u"chunk-" + nbase::Utf8ToWide(std::to_string(n));
      item.sort = static_cast<int64_t>(n);
      page.chunks.push_back(item);
    }
    JsonDocument data;
    data.SetObject();
    WriteJsonFields(page, data, data.GetAllocator());
    return u"{\"code\":\"OperationSuccess\",\"msg\":\"\",\"data\":" + SerializeJson(data) + u"}";
  }();
  return text;
}

void BM_ReadTeamTodoPage(benchmark::State& state) {
  const std::u16string& text = PageText();
  for (auto _ : state) {
    GetTeamTodoChunksResponse response;
    if (!response.FromJson(text) || response.chunks.empty()) state.SkipWithError("not read");
    benchmark::DoNotOptimize(response.chunks.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_ReadTeamTodoPage)->Unit(benchmark::kMillisecond);

void BM_BareParseOfTheSamePage(benchmark::State& state) {
  const std::u16string& text = PageText();
  for (auto _ : state) {
    JsonDocument document;
    document.Parse(text.c_str());
    if (document.HasParseError()) state.SkipWithError("not parsed");
    benchmark::DoNotOptimize(document.MemberCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_BareParseOfTheSamePage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
