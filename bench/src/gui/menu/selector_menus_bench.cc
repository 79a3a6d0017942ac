// The team transfer menu's search over 1,000 members (one keystroke: the
// search, the rows refilled; goal 30 ms), and the date range picker drawing
// both months for a new range (goal 20 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/src/gui/menu/member_menus.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/team_menus.h"
#include "src/gui/menu/time_date_operation_menu.h"

namespace zettrapad {
namespace {

// Both benchmarks open one menu on the shared desktop before the loop and feed it a value in each
// pass, so opening and closing stay untimed. The transfer menu is driven through its search box,
// found by name, the date picker through SetDateRange. After the loop each closes its menu and
// drains the message loop for the benchmark that follows.
constexpr int kMembers = 1000;

std::vector<TeamCrewData> Members() {
  std::vector<TeamCrewData> members;
  for (int i = 0; i < kMembers; ++i) {
    TeamCrewData member;
    const std::u16string n = nbase::Utf8ToWide(std::to_string(i));
    member.user_id = u"user" + n;
    member.crew_id = u"crew" + n;
    member.nickname = bench::MemberNickname(i);
    member.raw_username = u"1380000" + n;
    member.team_role = u"team_member";
    members.push_back(member);
  }
  return members;
}

void BM_TeamTransferSearch(benchmark::State& state) {
  bench::MenuDesktop& desktop = bench::SharedMenuDesktop();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  ShowTeamTransferMenu(Members(), nullptr);
  ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(kAutoCloseMenuTitle);
  auto* search = menu ? dynamic_cast<ui::RichEdit*>(menu->FindControl(u"re_search")) : nullptr;
  if (!search) return state.SkipWithError("no menu");
  // "13800001" begins 111 of the raw usernames: those of members 1, 10 to 19 and 100 to 199.
  const std::u16string keys[] = {u"zh", u"wang", u"13800001", u""};
  size_t k = 0;
  for (auto _ : state) {
    search->SetText(keys[k++ % 4]);
  }
  menu->Close();
  desktop.loop.RunUntilIdle();
}
BENCHMARK(BM_TeamTransferSearch)->Unit(benchmark::kMillisecond);

void BM_DateRangeMenuRender(benchmark::State& state) {
  bench::MenuDesktop& desktop = bench::SharedMenuDesktop();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  TimeDateOperationMenu* menu = ShowTimeDateOperationMenu({10, 10}, {}, nullptr);
  if (!menu) return state.SkipWithError("no menu");
  int month = 0;
  for (auto _ : state) {
    DateRangeSelection range;
    // The month runs from 1 to 12 and starts over: pass 0 gives 1 January 2024 to 15 January 2025,
    // and pass 12 the same again. Begin and end both change from one pass to the next, so both
    // sides have a new date to draw.
    range.begin = {2024, month % 12 + 1, 1};
    range.end = {2025, month % 12 + 1, 15};
    ++month;
    menu->SetDateRange(range);
  }
  menu->Close();
  desktop.loop.RunUntilIdle();
}
BENCHMARK(BM_DateRangeMenuRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
