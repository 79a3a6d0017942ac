/*
 * Gives the settings code one place to reach the windows: the registered hooks, or a shared
 * do-nothing base object when none are registered, so callers never have to test for null.
 */
#include "src/config/config_window_hooks.h"

#include <algorithm>
#include <array>

#include "kit/base/thread_checker.h"

namespace zettrapad {
namespace {

ConfigWindowHooks* g_hooks = nullptr;

ConfigWindowHooks& BaseHooks() {
  static ConfigWindowHooks hooks;
  return hooks;
}

}  // namespace

bool ConfigWindowHooks::IsBuiltInTheme(std::u16string_view name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Matching is exact and case-sensitive, so "Theme_lv" is not a built-in name.
  static constexpr std::array<std::u16string_view, 9> kNames = {
      u"theme_default", u"theme_ruolv", u"theme_shenhuang", u"theme_fen", u"theme_qianhuang",
      u"theme_qianzi",  u"theme_lv",    u"theme_qing",      u"theme_hui"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

void SetConfigWindowHooks(ConfigWindowHooks* hooks) { g_hooks = hooks; }

ConfigWindowHooks& GetConfigWindowHooks() { return g_hooks != nullptr ? *g_hooks : BaseHooks(); }

}  // namespace zettrapad
