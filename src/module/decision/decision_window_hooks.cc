/*
 * Keeps the registered hooks pointer, which it does not own, and hands it out on the UI thread;
 * while none is set, callers get one static base object, whose OpenWebPage posts the open to
 * another thread.
 */
#include "src/module/decision/decision_window_hooks.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "platform/launch/default_app_launcher.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

DecisionWindowHooks* g_hooks = nullptr;

}  // namespace

void DecisionWindowHooks::OpenWebPage(const std::string& url) {
  nbase::PostTaskToThread(kGlobalMiscThreadNumber, [url] { platform::OpenWebPage(url); });
}

void SetDecisionWindowHooks(DecisionWindowHooks* hooks) { g_hooks = hooks; }

DecisionWindowHooks& GetDecisionWindowHooks() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionWindowHooks base;
  return g_hooks != nullptr ? *g_hooks : base;
}

}  // namespace zettrapad
