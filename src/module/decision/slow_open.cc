/*
 * Takes an account database open with slow work, a search index fill or an upgrade of older data,
 * off the UI thread. RunSlowOpenThen posts it to the database thread; OpenSlowly opens, reports
 * and closes there. A last UI task then closes the progress window and runs the continuation,
 * whether or not the open succeeded.
 */
#include "src/module/decision/slow_open.h"

#include <memory>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/module/db/data_db.h"
#include "src/module/db/open_progress_pace.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// On the database thread: the open that does the slow work, its reports
// posted to the window as they become worth showing.
void OpenSlowly(const std::u16string& account_id, const SlowOpenWork& work) {
  // One pace serves both kinds of work, so it sees their reports as a single sequence counted from
  // one start time.
  auto pace = std::make_shared<OpenProgressPace>(work.search_fills, OpenProgressPace::Clock::now());
  // Makes a progress callback bound to one step; the two callbacks set below differ only in that
  // step.
  auto reporter = [pace](OpenProgressStep step) {
    return [pace, step](int64_t done, int64_t total) {
      const std::optional<int> percent =
          pace->Report(step, done, total, OpenProgressPace::Clock::now());
      if (!percent) return;
      nbase::PostTaskToThread(kUiThreadNumber, [step, shown = *percent] {
        GetDecisionWindowHooks().ShowOpenProgress(step, shown);
      });
    };
  };
  DataDBOptions options = AccountDatabaseOptions();
  options.search_rebuild_progress = reporter(OpenProgressStep::kSearchIndexFill);
  options.legacy_upgrade_progress = reporter(OpenProgressStep::kLegacyDataUpgrade);
  DataDB db(std::move(options));
  int32_t code = 0;
  std::u16string message;
  if (db.Open(nbase::Utf8ToWide(MakeAccountDatabasePath(account_id)), &code, &message)) {
    if (work.search_fills > 0) ZLOG_APP(u"搜索索引已重建");
    if (work.legacy_rows > 0) ZLOG_APP(u"旧版本数据已升级");
  } else {
    ZLOG_ERR(u"数据库线程打开数据库失败，错误码{0}") << code;
  }
  // This connection ends before the continuation is posted, so the next open starts after it.
  db.db().Close();
}

}  // namespace

void RunSlowOpenThen(const std::u16string& account_id, const SlowOpenWork& work,
                     std::function<void()> then) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Here the continuation runs before this function returns, so callers must not count on a later
  // task.
  if (!work.any()) return then();
  if (work.search_fills > 0) ZLOG_APP(u"打开数据库将重建搜索索引：{0}张表") << work.search_fills;
  if (work.legacy_rows > 0) ZLOG_APP(u"打开数据库将升级旧版本数据：{0}行") << work.legacy_rows;
  // Moving the continuation straight into the task would leave nothing to run below if the post is
  // refused.
  auto shared_then = std::make_shared<std::function<void()>>(std::move(then));
  const bool posted =
      nbase::PostTaskToThread(kDatabaseThreadNumber, [account_id, work, shared_then] {
        OpenSlowly(account_id, work);
        nbase::PostTaskToThread(kUiThreadNumber, [shared_then] {
          GetDecisionWindowHooks().CloseOpenProgress();
          (*shared_then)();
        });
      });
  // Without a database thread the open that follows does the work itself.
  if (!posted) (*shared_then)();
}

}  // namespace zettrapad
