#include "src/module/decision/decision_window_hooks.h"

namespace zettrapad {
namespace {

DecisionWindowHooks* g_hooks = nullptr;

}  // namespace

void SetDecisionWindowHooks(DecisionWindowHooks* hooks) { g_hooks = hooks; }

DecisionWindowHooks& GetDecisionWindowHooks() {
  static DecisionWindowHooks base;
  return g_hooks != nullptr ? *g_hooks : base;
}

}  // namespace zettrapad
