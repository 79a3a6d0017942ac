// The DecisionManager's tray slots and menu, and the HTTP proxy.
#include <regex>
#include <utility>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/client/api_client.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_other.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

constexpr char16_t kLoadingText[] = u"数据加载中，请稍等";
constexpr char16_t kSettingWindowId[] = u"zettrapad_setting_window_id";

// The tray menu's choices (TrayMenuItemOpr).
enum TrayMenuItemOpr {
  // The window layer gives the choice back as a plain int, so the order is part of the agreement:
  // kLogin is 0, kSync is 1 and kExit is 15, and a name put in the middle shifts those after it.
  kLogin = 0,
  kSync,
  kNoticeCenter,
  kHideBox,
  kMyShares,
  kRecycleBin,
  kUseGuide,
  kUsage,
  kAppDownload,
  kLoginDevices,
  kUpdate,
  kAbout,
  kContactUs,
  kSettings,
  kLogout,
  kExit,
};

void OpenTrayWebPage(const std::u16string& path) {
  GetDecisionWindowHooks().OpenWebPage(nbase::WideToUtf8(gAppConstants->website_host + path));
}

void PostEach(const std::vector<DecisionManager::ResultCallback>& callbacks, bool ok,
              const std::u16string& message) {
  for (const auto& callback : callbacks) {
    // Each callback is posted as its own task with copies, so none runs inside the caller, even
    // when SetProxy refuses its input at once. Empty callbacks are skipped.
    if (callback)
      nbase::PostTaskToThread(kUiThreadNumber, [callback, ok, message] { callback(ok, message); });
  }
}

}  // namespace

void DecisionManager::OnTrayLButtonUp() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Before the session is up there is no account to show, so a click only raises the loading
  // notice.
  if (session_up_) return GetDecisionWindowHooks().ShowMainWindowOrNotes();
  ShowTrayBalloon(kLoadingText);
}

void DecisionManager::OnTrayLButtonDblClk() { OnTrayLButtonUp(); }

void DecisionManager::OnTrayRButtonUp() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!session_up_) return ShowTrayBalloon(kLoadingText);
  const TrayIcon& tray = TrayIcon::GetInstance();
  ShowTrayMenu(tray.last_x(), tray.last_y());
}

void DecisionManager::OnTrayRButtonDblClk() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Once the session is up this does nothing; the menu belongs to the single right click.
  if (!session_up_) ShowTrayBalloon(kLoadingText);
}

void DecisionManager::ShowTrayMenu(int x, int y) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  GetDecisionWindowHooks().ShowTrayMenu(
      x, y, ToWeakCallback([this](int choice) { OnTrayMenuItem(choice); }));
}

void DecisionManager::OnTrayMenuItem(int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DecisionWindowHooks& windows = GetDecisionWindowHooks();
  const AppConstants& c = *gAppConstants;
  switch (choice) {
    case kLogin:
      return windows.ShowWindowById(u"zettrapad_login_window_id", u"");
    case kSync:
      return StartFullSync(true);
    case kNoticeCenter:
      return windows.ShowWindowById(u"zettrapad_notice_center_window_id", u"");
    case kHideBox:
      return windows.ShowWindowById(u"zettrapad_note_manage_window_id", u"");
    case kMyShares:
      return windows.ShowWindowById(u"zettrapad_note_share_manage_window_id", u"");
    case kRecycleBin:
      return windows.ShowWindowById(u"zettrapad_recycle_window_id", u"");
    case kUseGuide:
      return windows.ShowUseGuideWindow();
    case kUsage:
      return OpenTrayWebPage(c.web_page_user_help_all);
    case kAppDownload:
      return OpenTrayWebPage(c.web_page_download_center1);
    case kLoginDevices:
      return windows.ShowWindowById(kSettingWindowId, u"login_devices");
    case kUpdate:
      return windows.ShowWindowById(u"zettrapad_update_window_id", u"");
    case kAbout:
      return windows.ShowWindowById(u"zettrapad_aboutme_window_id", u"");
    case kContactUs:
      return windows.ShowWindowById(kSettingWindowId, u"opt_contact_us");
    case kSettings:
      return windows.ShowWindowById(kSettingWindowId, u"");
    case kLogout:
      // Logout and exit are posted instead of called, so this handler returns to the tray menu
      // before either begins.
      nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] { LogoutByUser(); }));
      return;
    case kExit:
      nbase::PostTaskToThread(kUiThreadNumber, ToWeakCallback([this] { Quit(); }));
      return;
    default:
      // A number outside the enum is ignored.
      return;
  }
}

void DecisionManager::SetProxy(bool on, const std::u16string& address, const std::u16string& port,
                               std::vector<ResultCallback> callbacks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ApiClient& client = ApiClient::GetInstance();
  // Taken before any change, for OnProxyTested to put back if the new proxy fails.
  const std::string previous = client.proxy_uri();
  if (!on) {
    client.SetProxyUri({});
    // Turning the proxy off needs no test request, so success is reported directly.
    return OnProxyTested(true, u"", previous, callbacks);
  }
  const std::u16string host = NormalizeAndTrim(address);
  // This check and the port check return before the client is changed, so refused input leaves the
  // current proxy in use.
  if (host.empty()) return PostEach(callbacks, false, u"地址格式错误");
  static const std::regex kPortPattern("^[0-9]{1,5}$");
  // One to five digits: "8080" passes, while an empty port or "123456" is refused.
  if (!std::regex_match(nbase::WideToUtf8(port), kPortPattern)) {
    return PostEach(callbacks, false, u"端口格式错误");
  }
  client.SetProxyUri(nbase::WideToUtf8(u"http://" + host + u":" + port));
  // The request is the test, so the new proxy has to be set before it. Only whether it succeeds
  // matters here; the contact data it asks for is not used.
  DecisionManagerForOther::GetInstance().GetContactUs(
      {ToWeakCallback([this, previous, callbacks](bool ok, const std::u16string& message) {
        OnProxyTested(ok, message, previous, callbacks);
      })});
}

// previous_proxy is empty when none was set, and restoring it then means going back to no proxy.
// The callbacks are posted after the restore, so they find the client in its final state.
void DecisionManager::OnProxyTested(bool ok, const std::u16string& message,
                                    const std::string& previous_proxy,
                                    const std::vector<ResultCallback>& callbacks) {
  // A proxy that fails its test gives way to the one that worked before it.
  if (!ok) ApiClient::GetInstance().SetProxyUri(previous_proxy);
  PostEach(callbacks, ok, message);
}

}  // namespace zettrapad
