#include "src/module/decision/decision_manager.h"

#include <chrono>
#include <memory>
#include <utility>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/nested_wait.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/render/picture_decode.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/decision/account_managers.h"
#include "src/module/decision/personal_managers.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"
#include "src/runtime/cross_day_manager.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/local_time.h"
#include "src/utils/rich/late_insert.h"

namespace zettrapad {
namespace {

// The longest a quit waits for pastes whose pictures are being stored: a
// picture's check and its thumbnail's tool, each within its wall clock.
constexpr int kPastesWaitedAtQuitSeconds = 16;

}  // namespace

DecisionManager& DecisionManager::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManager manager;
  return manager;
}

DecisionManager::DecisionManager() = default;
DecisionManager::~DecisionManager() = default;

std::u16string DecisionManager::MakeNewNoteTitle(const std::u16string& note_kind,
                                                 const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const auto time_title = [] {
    LocalDateTime now;
    SplitUnixSecondsToLocal(GetCurrentSeconds(), &now);
    return nbase::Utf8ToWide(
        nbase::StringPrintf("%d/%d-%02d:%02d", now.month, now.day, now.hour, now.minute));
  };
  if (IsSettingOn(Runtime::GetInstance().app_config().auto_name)) return time_title();
  int32_t number = 0;
  if (!team_id.empty()) {
    number = Runtime::GetInstance().data_db().HighestNoteNumber(note_kind, team_id) + 1;
  } else if (!Runtime::GetInstance().data_db().TakeNextNoteNumber(note_kind, &number)) {
    return time_title();
  }
  return nbase::Utf8ToWide(nbase::StringPrintf(
      nbase::WideToUtf8(gAppConstants->default_note_title_format).c_str(), number));
}

void DecisionManager::SetDateViewsRefresher(std::function<void()> refresher) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  date_views_refresher_ = std::move(refresher);
}

void DecisionManager::WatchDayChange() {
  if (day_change_watched_) return;
  day_change_watched_ = true;
  CrossDayManager::GetInstance().AddListener([weak = GetWeakFlag(), this] {
    nbase::PostTaskToThread(kUiThreadNumber, [weak, this] {
      if (!weak.expired() && date_views_refresher_) date_views_refresher_();
    });
  });
  CrossDayManager::GetInstance().Start(nullptr);
}

void DecisionManager::QuitAfterFailure(int exit_status) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  exit_status_ = exit_status;
  Quit();
}

void DecisionManager::QuitOnSignal() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  quit_by_signal_ = true;
  if (!quitting_) Quit();
}

void DecisionManager::Quit() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  quitting_ = true;
  // A paste waiting on another program's answer ends before the windows do.
  nbase::StopNestedWaits();
  quit_deadline_ = std::chrono::steady_clock::now() +
                   std::chrono::seconds(gAppConstants->request_timeout_seconds);
  // A paste whose pictures the picture thread is storing goes into its note
  // first, and is saved with it as the windows close: that thread answers in
  // order, so the answer to a task queued after the pastes' comes after
  // theirs. A thread still busy past the bound is not waited for; with no
  // such paste the quit goes on at once.
  auto went_on = std::make_shared<bool>(false);
  auto go_on = [weak = GetWeakFlag(), this, went_on] {
    if (weak.expired() || std::exchange(*went_on, true)) return;
    CrossDayManager::GetInstance().Stop([weak, this](bool /*stopped*/) {
      nbase::PostTaskToThread(kUiThreadNumber, [weak, this] {
        if (!weak.expired()) OnDayChangeStoppedForQuit();
      });
    });
  };
  if (PendingLateInsert::Count() == 0 ||
      !ui::RunOnPictureThread<bool>([] { return true; }, [go_on](bool) { go_on(); })) {
    return go_on();
  }
  nbase::PostDelayedTaskToThread(kUiThreadNumber, go_on,
                                 nbase::TimeDelta::FromSeconds(kPastesWaitedAtQuitSeconds));
}

}  // namespace zettrapad
