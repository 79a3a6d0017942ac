/*
 * Moves an account database open that has search indexes to fill off the UI thread.
 * FillSearchIndexesThen posts the open to the database thread, where OpenAndFill sends progress to
 * the window, and a last task on the UI thread closes that window and runs the continuation. With
 * nothing to fill, the continuation runs inside the call.
 */
#include "src/module/decision/search_index_fill.h"

#include <memory>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "src/app/runtime/account_database_files.h"
#include "src/app/runtime/thread_numbers.h"
#include "src/module/db/data_db.h"
#include "src/module/db/search_fill_pace.h"
#include "src/module/decision/decision_window_hooks.h"

namespace zettrapad {
namespace {

// On the database thread: the open that fills, its reports posted to the
// window as they become worth showing.
void OpenAndFill(const std::u16string& account_id, int fills) {
  // Held by shared_ptr so that copies of the progress callback share one pace; its clock starts
  // before the open does.
  auto pace = std::make_shared<SearchFillPace>(fills, SearchFillPace::Clock::now());
  DataDBOptions options = AccountDatabaseOptions();
  options.search_rebuild_progress = [pace](int64_t done, int64_t total) {
    const std::optional<int> percent = pace->Report(done, total, SearchFillPace::Clock::now());
    if (!percent) return;
    nbase::PostTaskToThread(kUiThreadNumber, [shown = *percent] {
      GetDecisionWindowHooks().ShowSearchIndexProgress(shown);
    });
  };
  DataDB db(std::move(options));
  int32_t code = 0;
  std::u16string message;
  if (db.Open(nbase::Utf8ToWide(MakeAccountDatabasePath(account_id)), &code, &message)) {
    ZLOG_APP(u"搜索索引已重建");
  } else {
    ZLOG_ERR(u"重建搜索索引时打开数据库失败，错误码{0}") << code;
  }
  // Closed before the continuation is posted, so the open that follows does not overlap this one.
  db.db().Close();
}

}  // namespace

void FillSearchIndexesThen(const std::u16string& account_id, int fills,
                           std::function<void()> then) {
  if (fills == 0) return then();
  ZLOG_APP(u"打开数据库将重建搜索索引：{0}张表") << fills;
  // Shared between the posted task and the fallback below, which still needs it when posting
  // fails.
  auto shared_then = std::make_shared<std::function<void()>>(std::move(then));
  const bool posted =
      nbase::PostTaskToThread(kDatabaseThreadNumber, [account_id, fills, shared_then] {
        OpenAndFill(account_id, fills);
        nbase::PostTaskToThread(kUiThreadNumber, [shared_then] {
          GetDecisionWindowHooks().CloseSearchIndexProgress();
          (*shared_then)();
        });
      });
  // Without a database thread the open that follows fills the index itself.
  if (!posted) (*shared_then)();
}

}  // namespace zettrapad
