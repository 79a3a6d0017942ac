// The assign-users menu over 1,000 members: opening it (goal 100 ms) and one
// keystroke of its search, pinyin letters too, relisting the rows (goal 16 ms).
// The done list's date menu: one click on a month arrow, its month drawn
// anew (goal 16 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/src/gui/menu/member_menus.h"
#include "bench/src/gui/menu/menu_opening.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/menu/assign_users_menu.h"
#include "src/gui/menu/done_todo_date_menu.h"
#include "src/gui/menu/todo_item_menus.h"

namespace zettrapad {
namespace {

// Each benchmark takes the one headless desktop of SharedMenuDesktop, so they all run on the same
// message loop. The opening benchmark hands its builder to TimeMenuOpening, which shows and closes
// a menu in every pass. The search and month benchmarks open one menu before the loop, time just
// the text or click sent to it, then close it and run the loop until idle, so its leftover work
// does not fall into a later benchmark.
constexpr int kMembers = 1000;

AssignUsersData Members() {
  AssignUsersData data;
  data.my_team_role = u"team_creater";
  for (int i = 0; i < kMembers; ++i) {
    const std::u16string n = nbase::Utf8ToWide(std::to_string(i));
    TeamData::MemberSelection member;
    member.user_id = u"user" + n;
    member.nickname = bench::MemberNickname(i);
    member.username = u"1380000" + n;
    member.raw_username = member.username;
    // Members 0, 3, 6 up to 999 are selected, 334 of the 1,000.
    member.selected = i % 3 == 0;
    data.members.push_back(member);
  }
  return data;
}

void BM_AssignUsersMenuOpen(benchmark::State& state) {
  bench::MenuDesktop& desktop = bench::SharedMenuDesktop();
  // Built once outside the timed builder, so making 1,000 records is not counted.
  const AssignUsersData data = Members();
  bench::TimeMenuOpening(state, desktop.ok, desktop.loop, [&] {
    return ShowAssignUsersMenu({10, 10}, data, nullptr) != nullptr;
  });
}
BENCHMARK(BM_AssignUsersMenuOpen)->Unit(benchmark::kMillisecond);

void BM_AssignUsersMenuSearch(benchmark::State& state) {
  bench::MenuDesktop& desktop = bench::SharedMenuDesktop();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  AssignUsersMenu* menu = ShowAssignUsersMenu({10, 10}, Members(), nullptr);
  // Null when the menu did not open, lacks the control, or has a control of another type under
  // that name; each case ends as "no menu".
  auto* search = menu ? dynamic_cast<ui::RichEdit*>(menu->FindControl(u"re_search")) : nullptr;
  if (!search) return state.SkipWithError("no menu");
  const std::u16string keys[] = {u"z", u"zw", u"wang", u""};
  size_t k = 0;
  // k picks the texts in rotation, so the fifth pass sets "z" again.
  for (auto _ : state) search->SetText(keys[k++ % 4]);
  menu->Close();
  desktop.loop.RunUntilIdle();
}
BENCHMARK(BM_AssignUsersMenuSearch)->Unit(benchmark::kMillisecond);

void BM_DoneDateMonthStep(benchmark::State& state) {
  bench::MenuDesktop& desktop = bench::SharedMenuDesktop();
  if (!desktop.ok) return state.SkipWithError("setup failed");
  ShowDoneTodoNoteDateOperationMenu({10, 10}, nullptr, nullptr, nullptr);
  ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(kAutoCloseMenuTitle);
  ui::Control* next = menu ? menu->FindControl(u"btn_next_month") : nullptr;
  ui::Control* back = menu ? menu->FindControl(u"btn_prev_month") : nullptr;
  if (!next || !back) return state.SkipWithError("no menu");
  size_t k = 0;
  // Pass 0 clicks next, pass 1 back, and so on, so the calendar swings between two neighbouring
  // months however many passes run.
  for (auto _ : state) (k++ % 2 ? back : next)->SendEvent(ui::kEventClick);
  menu->Close();
  desktop.loop.RunUntilIdle();
}
BENCHMARK(BM_DoneDateMonthStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
