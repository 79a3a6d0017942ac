// The contacts window over 1,000 contacts in 20 teams of 50, each contact in
// one team and the user in all: a reload from the database with a page of
// 30 rows drawn. Goal: 100 ms.
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "kit/ui/controls/combo.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/contacts_manage/contacts_manage_form.h"
#include "src/module/db/data_db.h"

namespace zettrapad {
namespace {

// Times a reload and repaint of one contacts window that stays open between runs. The static
// Desktop prepares it on first use, in an order that matters: session signed in, team and crew
// rows committed, headless desktop started, openers registered, window shown, page size chosen.
// The flag ok carries the outcome from step to step, and the benchmark skips itself with a message
// when it ends up false.
constexpr int kTeams = 20;
constexpr int kPerTeam = 50;

std::u16string N(int n) { return nbase::Utf8ToWide(std::to_string(n)); }

struct Desktop {
  Desktop() {
    ok = account.opened;
    // The window reads teams only for a signed-in account.
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
    const AppConstants& c = *gAppConstants;
    const std::u16string self = Runtime::GetInstance().GetAccountId();
    std::vector<TeamRecord> teams;
    std::vector<CrewRecord> crews;
    for (int t = 0; t < kTeams; ++t) {
      TeamRecord team;
      team.team_id = u"team" + N(t);
      team.team_name = u"团队" + N(t);
      team.my_team_role = c.team_role_creater;
      team.create_at = t;
      teams.push_back(team);
      // The user's own row. With it each team has 51 crew rows, 1,020 in all.
      CrewRecord own;
      own.crew_id = team.team_id + u"_self";
      own.team_id = team.team_id;
      own.team_role = c.team_role_creater;
      own.user_id = self;
      own.raw_username = u"13800000000";
      own.nickname = u"我";
      crews.push_back(own);
      for (int m = 0; m < kPerTeam; ++m) {
        CrewRecord row;
        // The number never repeats across teams, which gives 1,000 different users: member 7 of
        // team 3 is user157.
        row.user_id = u"user" + N(t * kPerTeam + m);
        row.crew_id = team.team_id + u"_" + row.user_id;
        row.team_id = team.team_id;
        // Members 0, 5, 10 and so on become managers, 10 of each team's 50.
        row.team_role = m % 5 ? c.team_role_member : c.team_role_manager;
        // Counting from 10000000 keeps the second part at eight digits, so each number has 11, up
        // to 13910000999.
        row.raw_username = u"139" + N(10000000 + t * kPerTeam + m);
        row.nickname = u"成员" + N(m);
        crews.push_back(row);
      }
    }
    if (ok) {
      DataDB::WriteScope scope(bench::Db());
      // The chain stops at the first failure, so the commit is reached only when both inserts
      // succeeded.
      ok = bench::Db().InsertTeam(teams) && bench::Db().InsertCrew(crews) && scope.Commit();
    }
    if (!ok) failure = "no data";
    ok = ok && bench::StartHeadlessDesktop(&loop);
    WindowOpeners openers;
    FillContactsManageOpeners(&openers);
    // Must precede the GetWindowOpeners call below, which shows the window through the openers
    // stored here.
    SetWindowOpeners(std::move(openers));
    if (!ok && !failure) failure = "no desktop";
    ok = ok && GetWindowOpeners().ShowContactsManageWindow(nullptr, u"");
    if (!ok && !failure) failure = "no window";
    form = FindForm<ContactsManageForm>(kContactsManageWindowId);
    ok = ok && form;
    if (ok) {
      auto* combo = dynamic_cast<ui::Combo*>(form->FindControl(u"combo_count_per_page"));
      // Index 2 is the third entry of the combo. A failure here leaves the failure text null, and
      // the benchmark then reports "no page size".
      ok = combo && combo->SelectItem(2, true);
    }
  }
  // Declared first, so the account is opened before the constructor body uses it and is destroyed
  // after the loop.
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  ContactsManageForm* form = nullptr;
  bool ok = false;
  const char* failure = nullptr;
};

Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

void BM_ContactsReload(benchmark::State& state) {
  Desktop& desktop = TheDesktop();
  if (!desktop.ok) return state.SkipWithError(desktop.failure ? desktop.failure : "no page size");
  for (auto _ : state) {
    desktop.form->ReloadData();
    desktop.form->PaintNow();
  }
  state.counters["contacts"] = static_cast<double>(desktop.form->GetViewState().total_count);
  state.counters["rows"] = static_cast<double>(desktop.form->GetViewState().page_rows.size());
}
BENCHMARK(BM_ContactsReload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
