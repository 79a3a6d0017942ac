// The notice centre's list over 1,000 read notices: a load of the read tab
// (rows refilled in place, the newest selected and its page shown).
#include <benchmark/benchmark.h>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/module/data/bench_account.h"
#include "kit/base/message_loop.h"
#include "src/gui/notice_center/notice_center_form.h"

namespace zettrapad {
namespace {

constexpr int kNotices = 1000;

struct Desktop {
  Desktop() {
    ok = account.opened;
    std::vector<NoticeV1Record> notices;
    for (int i = 0; i < kNotices; ++i) {
      NoticeV1Record notice;
      notice.data_version = u"101";
      notice.notice_type = u"team_deleted";
      notice.notice_briefs = u"团队解散通知";
      notice.object_details = uR"({"data_version":"101","content":"团队已解散"})";
      notice.read = u"on";
      // Each notice is one later than the one before, so the last one inserted is the newest.
      notice.create_at = 1700000000 + i;
      notices.push_back(notice);
    }
    // The order matters: the desktop is started only once the account is open and the notices are
    // stored. A failure at any step leaves ok false, and the benchmark is skipped.
    ok = ok && bench::Db().InsertNotices(notices) && bench::StartHeadlessDesktop(&loop);
  }
  bench::BenchAccount account;
  nbase::MessageLoop loop;
  bool ok = false;
};

void BM_NoticeListLoad(benchmark::State& state) {
  static Desktop desktop;
  if (!desktop.ok) return state.SkipWithError("setup failed");
  NoticeCenterForm* form = OpenNoticeCenterForm(nullptr);
  if (!form) return state.SkipWithError("no window");
  // This first load is left outside the loop, so the timed loads go over a list that has been
  // filled before. The paint inside the loop adds the drawing to each measurement.
  form->LoadNoticeList(true);
  for (auto _ : state) {
    form->LoadNoticeList(true);
    form->PaintNow();
  }
}
BENCHMARK(BM_NoticeListLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
