/*
 * Fills the account header of a menu and sets the red points of its entries from the state at the
 * time of the call. The header is settled in two steps: FillAccountHeader chooses between the
 * anonymous and the user boxes and writes the texts at once, while the picture follows in
 * OnAvatarLoaded when the avatar data arrives. Controls are looked up by name, and a missing one
 * ends the step that needs it.
 */
#include "src/gui/menu/account_menu_parts.h"

#include <filesystem>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/data/notice_data/notice_data.h"
#include "src/module/decision/decision_manager.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {
namespace {

// Answers null for a null parent or one that is no box, so lookups can be nested, as with the
// header's inner boxes, and checked once at the end.
ui::Control* Inside(ui::Control* parent, const std::u16string& name) {
  auto* box = dynamic_cast<ui::Box*>(parent);
  return box ? box->FindSubControl(name) : nullptr;
}

// Only a regular file is drawn; anything else keeps the default picture.
void OnAvatarLoaded(ui::CMenuWnd* menu, bool ok, const AvatarData::AvatarDataInfo& avatar) {
  if (!ok) return;
  ui::Control* entry = FindMenuItem(menu, u"me_account");
  ui::Control* builtin = Inside(entry, u"control_default_header");
  ui::Control* custom = Inside(entry, u"control_custom_header");
  if (!builtin || !custom) return;
  std::error_code error;
  // The path is tested only when it is not empty, and the overload with an error code makes a
  // failed test count as not usable instead of throwing.
  const bool usable = !avatar.is_default && !avatar.thumbnail_path.empty() &&
                      std::filesystem::is_regular_file(
                          std::filesystem::path(nbase::WideToUtf8(avatar.thumbnail_path)), error);
  builtin->SetVisible(!usable);
  custom->SetVisible(usable);
  if (usable) custom->SetBkImage(u"file='" + avatar.thumbnail_path + u"'");
}

void ShowRedPoint(MenuEntries* entries, const std::u16string& name, bool shown) {
  entries->SetIcon(name, u"control_icon_red_point", u"icon_red_point");
  if (ui::Control* point = Inside(FindMenuItem(entries->menu(), name), u"control_icon_red_point")) {
    point->SetVisible(shown);
  }
}

}  // namespace

bool IsLoggedOut() { return Runtime::GetInstance().IsGuest(); }

void SetAccountTooltip(ui::Window* menu) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* account = FindMenuItem(menu, u"me_account")) {
    account->SetToolTipText(IsLoggedOut() ? u"登录" : u"账号管理");
  }
}

void FillAccountHeader(ui::CMenuWnd* menu, MenuEntries* entries) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* entry = FindMenuItem(menu, u"me_account");
  if (!entry) return;
  entries->SetIcon(u"me_account", u"control_icon_account_more", u"icon_account_more");
  ui::Control* anonymous_text = Inside(entry, u"vbox_anonymous");
  ui::Control* user_text = Inside(entry, u"vbox_user_info");
  ui::Control* header = Inside(entry, u"bb_header");
  ui::Control* anonymous_box = Inside(header, u"box_anonymous");
  ui::Control* user_box = Inside(header, u"box_user");
  if (!anonymous_text || !user_text || !anonymous_box || !user_box) return;
  entries->SetIcon(u"me_account", u"control_anonymous_header", u"icon_header_anonymous");
  entries->SetIcon(u"me_account", u"control_default_header", u"icon_header_default");
  entries->SetIcon(u"me_account", u"control_mask", u"icon_header_mask");
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  // The guest flag alone is not enough. A session with the flag set but an account id other than
  // the anonymous one gets the user boxes, with its nickname and name, and label_offline is shown
  // beside them; with the flag clear the same boxes appear without that label.
  const bool guest = session->guest && session->account_id == gAppConstants->anonymous_account_id;
  anonymous_box->SetVisible(guest);
  user_box->SetVisible(!guest);
  if (!guest) {
    AvatarData::GetUserAvatar(menu->ToWeakCallback(
        [menu](bool ok, const std::u16string&, const AvatarData::AvatarDataInfo& avatar) {
          OnAvatarLoaded(menu, ok, avatar);
        }));
  }
  anonymous_text->SetVisible(guest);
  user_text->SetVisible(!guest);
  if (guest) return;
  auto* nickname = dynamic_cast<ui::Label*>(Inside(user_text, u"label_nickname"));
  ui::Control* offline = Inside(user_text, u"label_offline");
  auto* username = dynamic_cast<ui::Label*>(Inside(user_text, u"label_username"));
  if (!nickname || !offline || !username) return;
  nickname->SetText(session->nickname);
  offline->SetVisible(session->guest);
  username->SetText(session->account_name);
}

void SetNoticeRedPoint(MenuEntries* entries, const std::u16string& entry) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowRedPoint(entries, entry, HasUnreadNotices());
}

void SetUpdateRedPoint(MenuEntries* entries, const std::u16string& entry) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DecisionManager& decisions = DecisionManager::GetInstance();
  // The answer is read once, so the point and the decision to ask agree. The check is started only
  // while no update is known, and its result is not awaited: the point set here stays as it is
  // until a later call reads the state again.
  const bool known = decisions.IsUpdateAvailable();
  ShowRedPoint(entries, entry, known);
  if (!known) decisions.CheckVersionForWindow();
}

}  // namespace zettrapad
