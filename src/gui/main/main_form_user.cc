// The user button "bb_user" of the main window: who is signed in, by name
// and avatar, and the user menu's choices.
#include <filesystem>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "src/core/app_constants.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/web_pages.h"
#include "src/gui/main/main_form.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// Added to the button's left edge for the menu's position: a button at 10 in a window at 100 opens
// its menu at x = 150.
constexpr int kUserMenuLeft = 40;
using gui_shortcuts::kMenuDrop;

ui::Box* UserButton(MainForm* form) {
  return dynamic_cast<ui::Box*>(form->FindControl(u"bb_user"));
}

// A signed-in account whose session the service has not opened (the program
// started without the network).
bool IsSessionOffline(const RuntimeSession& session) {
  // Both parts count: a guest is not called offline here, even with an empty session id.
  return !session.guest && session.session_id.empty();
}

// The page is a path that is appended to website_host; the whole address is then converted to
// UTF-8.
void OpenWebPageLater(const std::u16string& page) {
  const std::string url = nbase::WideToUtf8(gAppConstants->website_host + page);
  OpenWebPageOrTell(url);
}

}  // namespace

// Sets the name at once and asks for the avatar, whose answer comes back through
// OnUserAvatarLoaded. A window without the name label ends at the first check, so neither the
// avatar nor the quadrant view is refreshed then.
void MainForm::FillUserHeader() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* name = dynamic_cast<ui::Label*>(FindSubControlByName(UserButton(this), u"label_username"));
  if (!name) return;
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  if (session->account_id == gAppConstants->anonymous_account_id) {
    name->SetText(u"未登录");
  } else {
    // An account without a nickname is shown by its account name.
    name->SetText(session->nickname.empty() ? session->account_name : session->nickname);
  }
  // Offline, no avatar is requested and the picture already shown stays.
  if (!IsSessionOffline(*session)) {
    AvatarData::GetUserAvatar(ToWeakCallback(
        [this](bool ok, const std::u16string& message, const AvatarData::AvatarDataInfo& avatar) {
          OnUserAvatarLoaded(ok, message, avatar);
        }));
  }
  if (!IsNoteListShown() && !IsCalendarViewShown() && IsQuadrantViewShown()) ReloadQuadrantView();
}

void MainForm::OnUserAvatarLoaded(bool ok, const std::u16string& message,
                                  const AvatarData::AvatarDataInfo& avatar) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A failed request tells the user and leaves both pictures as they are.
  if (!ok) {
    ShowTip(message);
    return;
  }
  ui::Box* user = UserButton(this);
  ui::Control* builtin = user ? user->FindSubControl(u"control_icon_default_header") : nullptr;
  ui::Control* custom = user ? user->FindSubControl(u"control_icon_custom_header") : nullptr;
  if (!builtin || !custom) return;
  // Only a regular file is drawn; anything else keeps the built-in picture.
  std::error_code error;
  // The cheap checks come first, so the disk is asked only for a custom avatar that has a path.
  // The overload with an error code returns false for a missing or unreadable file where the other
  // one would throw.
  const bool usable = !avatar.is_default && !avatar.thumbnail_path.empty() &&
                      std::filesystem::is_regular_file(
                          std::filesystem::path(nbase::WideToUtf8(avatar.thumbnail_path)), error);
  // Exactly one of the two pictures is visible afterwards.
  builtin->SetVisible(!usable);
  custom->SetVisible(usable);
  if (usable) custom->SetBkImage(u"file='" + avatar.thumbnail_path + u"'");
}

bool MainForm::OnUserButtonClick(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!args || !args->pSender) return true;
  ui::Control* button = FindControl(u"bb_user");
  if (!button) return true;
  // The button's place is relative to the window and takes no account of scrolling, so the scroll
  // position is taken off and the window's corner added. A button whose bottom is at 480 in a
  // column scrolled by 30 counts as 450; with the window's top at 100 the menu opens at y = 550
  // plus kMenuDrop.
  const ui::UiRect window = GetPos();
  ui::UiRect rc = button->GetPos();
  if (auto* scroll = dynamic_cast<ui::ScrollableBox*>(button->GetParent())) {
    rc.Offset(-scroll->GetScrollPos().cx, -scroll->GetScrollPos().cy);
  }
  const ui::UiPoint at{window.left + rc.left + kUserMenuLeft, window.top + rc.bottom + kMenuDrop};
  ZP_OPEN(ShowMainFormUserMenu, at, GetScalePercent(),
          std::function<void(int)>(ToWeakCallback([this](int choice) { OnUserMenuItem(choice); })));
  return true;
}

void MainForm::OnUserMenuItem(int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const HMONITOR monitor = GetOwnerMonitor();
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  switch (choice) {
    case kUserMenuLogin:
      ZP_OPEN(ShowLoginForm, monitor);
      break;
    case kUserMenuAccount:
      ZP_OPEN(ShowSettingForm, monitor, std::u16string(u"opt_account"));
      break;
    case kUserMenuAvatar:
      SelectImageFiles();
      break;
    case kUserMenuSync:
      StartManualSync();
      break;
    case kUserMenuClassicMode:
      SwitchToClassicModeAndOpenNote(GetCurrentNoteRef());
      break;
    case kUserMenuNoticeCenter:
      ShowNoticeCenterWindow();
      break;
    case kUserMenuLoginDevices:
      // Offline, the settings open without naming a page, because the device page is asked for
      // only with an open session.
      ZP_OPEN(ShowSettingForm, monitor,
              std::u16string(IsSessionOffline(*session) ? u"" : u"opt_login_device_manage"));
      break;
    case kUserMenuUseGuide:
      ZP_OPEN(ShowUseGuideForm, monitor);
      break;
    case kUserMenuUsageHelp:
      OpenWebPageLater(gAppConstants->web_page_user_help_all);
      break;
    case kUserMenuSettings:
      ShowSettingWindow();
      break;
    case kUserMenuAppDownload:
      OpenWebPageLater(gAppConstants->web_page_download_center1);
      break;
    case kUserMenuUpdate:
      ShowUpdateWindow();
      break;
    case kUserMenuContactUs:
      ZP_OPEN(ShowSettingForm, monitor, std::u16string(u"opt_contact_us"));
      break;
    case kUserMenuAbout:
      ShowAboutWindow();
      break;
    case kUserMenuLogout:
      // A guest has no account to leave, so the choice does nothing.
      if (!session->guest) RequestLogout();
      break;
    case kUserMenuExit:
      RequestQuit();
      break;
    default:
      break;
  }
}

}  // namespace zettrapad
