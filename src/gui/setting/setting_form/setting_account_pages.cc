// The pages of the account and the service: account, login devices, about
// and contact us.
#include <cstdio>
#include <ctime>
#include <set>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/todo_item_detail_panes.h"
#include "src/gui/base/web_pages.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/setting/setting_form/setting_form.h"
#include "src/module/data/avatar_data/avatar_data.h"
#include "src/module/decision/decision_manager.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

std::u16string SettingFolder() { return GetThemeFreeFolder() + u"setting/"; }

void OpenLater(const std::u16string& address) {
  const std::string url = nbase::WideToUtf8(address);
  // Links may come from the service: only http and https pages open.
  OpenWebPageOrTell(url);
}

ui::Control* Sub(ui::Control* row, const std::u16string& name) {
  auto* box = dynamic_cast<ui::Box*>(row);
  return box ? box->FindSubControl(name) : nullptr;
}

void SetSubText(ui::Control* row, const std::u16string& name, const std::u16string& text) {
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(Sub(row, name))) {
    label->SetText(text);
  }
}

// "%04d.%02d.%02d %02d:%02d" in local time; 0 shows zeros in every field.
std::u16string LoginTimeText(int64_t seconds) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  const time_t when = static_cast<time_t>(seconds);
  struct tm local = {};
  if (seconds != 0 && localtime_r(&when, &local) != nullptr) {
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d %02d:%02d", year, month, day, hour, minute);
  return nbase::Utf8ToWide(text);
}

}  // namespace

// Account page.

void SettingForm::BuildAccountPage() {
  OnClick(u"bb_login", [this] { ZP_OPEN(ShowLoginForm, GetOwnerMonitor()); });
  OnClick(u"bb_password_unlogined", [this] { ZP_OPEN(ShowPasswordWindow, GetOwnerMonitor()); });
  OnClick(u"bb_recycle_unlogined", [this] { ShowRecycleWindow(); });
  OnClick(u"bb_note_share_manage_unlogined", [this] { ShowNoteShareManageWindow(); });
  OnClick(u"bb_header_logined", [this] { SelectImageFiles(); });
  OnClick(u"btn_modify_nickname_logined", [this] { ZP_OPEN(ShowNicknameForm, GetOwnerMonitor()); });
  const auto rename = [this] {
    ZP_OPEN(ShowUsernameForm, GetOwnerMonitor(), Runtime::GetInstance().GetSession()->account_name);
  };
  OnClick(u"btn_modify_username_logined", rename);
  OnClick(u"bb_rename_logined", rename);
  OnClick(u"bb_switch_account_logined", [this] { ZP_OPEN(ShowLoginForm, GetOwnerMonitor()); });
  OnClick(u"btn_modify_remind_phonenumber_logined",
          [this] { ZP_OPEN(ShowRemindPhoneForm, GetOwnerMonitor()); });
  OnClick(u"bb_password_logined", [this] { ZP_OPEN(ShowPasswordWindow, GetOwnerMonitor()); });
  OnClick(u"bb_recycle_logined", [this] { ShowRecycleWindow(); });
  OnClick(u"bb_note_share_manage_logined", [this] { ShowNoteShareManageWindow(); });
  RefreshAccountPage();
  ApplyAccountPageTheme();
}

void SettingForm::RefreshAccountPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"vbox_account")) return;
  const std::shared_ptr<const RuntimeSession> session = Runtime::GetInstance().GetSession();
  ui::Control* guest_box = Find(u"vbox_unlogin");
  ui::Control* signed_box = Find(u"vbox_logined");
  if (session->guest) {
    if (signed_box) signed_box->SetVisible(false);
    if (guest_box) guest_box->SetVisible(true);
    return;
  }
  SetNicknameLabel(session->nickname);
  SetWindowControlText(this, u"label_username_logined", session->account_name);
  if (signed_box) signed_box->SetVisible(true);
  if (guest_box) guest_box->SetVisible(false);
  AvatarData::GetUserAvatar(ToWeakCallback(
      [this](bool ok, const std::u16string&, const AvatarData::AvatarDataInfo& avatar) {
        if (ok) ShowAvatarInHeader(dynamic_cast<ui::Box*>(Find(u"bb_header_logined")), avatar);
      }));
  SetRemindPhoneLabel(session->phone_number);
}

void SettingForm::SetNicknameLabel(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Find(u"vbox_account")) SetWindowControlText(this, u"label_nickname_logined", text);
}

void SettingForm::SetRemindPhoneLabel(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (Find(u"vbox_account")) SetWindowControlText(this, u"label_remind_phonenumber_logined", text);
}

void SettingForm::ApplyAccountPageTheme() {
  if (!Find(u"vbox_account")) return;
  const int scale = GetScalePercent();
  const std::u16string folder = SettingFolder();
  if (auto* header = dynamic_cast<ui::Box*>(Find(u"bb_header_logined"))) {
    SetSubControlBkImage(header, u"control_default_header", scale, folder, u"icon_default_header");
    SetSubControlBkImage(header, u"control_mask", scale, folder, u"icon_header_mask");
  }
  const struct {
    const char16_t* control;
    const char16_t* image;
    bool states;
  } looks[] = {
      {u"control_icon_account_logined", u"icon_account", false},
      {u"btn_modify_nickname_logined", u"btn_modify_", true},
      {u"control_icon_switch_logined", u"icon_switch", false},
      {u"btn_modify_username_logined", u"btn_modify_username_", true},
      {u"btn_modify_remind_phonenumber_logined", u"btn_modify_", true},
      {u"bb_password_logined", u"btn_password_", true},
      {u"bb_rename_logined", u"btn_invalid_", true},
      {u"bb_recycle_logined", u"btn_recycle_", true},
      {u"bb_note_share_manage_logined", u"btn_note_share_manage_", true},
      {u"bb_login", u"btn_login_", true},
      {u"control_icon_account_unlogined", u"icon_account", false},
      {u"bb_password_unlogined", u"btn_invalid_", true},
      {u"bb_rename_unlogined", u"btn_invalid_", true},
      {u"bb_recycle_unlogined", u"btn_recycle_", true},
      {u"bb_note_share_manage_unlogined", u"btn_note_share_manage_", true},
  };
  for (const auto& look : looks) {
    if (look.states) {
      SetWindowButtonStateImages(this, look.control, scale, folder, look.image, false,
                                 {6, 6, 6, 6});
    } else {
      SetWindowControlBkImage(this, look.control, scale, folder, look.image);
    }
  }
}

// About and contact-us pages.

void SettingForm::BuildAboutPage() {
  OnClick(u"bb_update", [this] { ShowUpdateWindow(); });
  if (auto* update = dynamic_cast<ui::Box*>(Find(u"bb_update"))) {
    if (ui::Control* tip = update->FindSubControl(u"hbox_update_tip")) {
      tip->SetVisible(DecisionManager::GetInstance().IsVersionCheckDone());
    }
  }
  const struct {
    const char16_t* button;
    const std::u16string AppConstants::*page;
  } downloads[] = {
      {u"bb_download_win", &AppConstants::web_page_download_center2},
      {u"bb_download_android", &AppConstants::web_page_download_center3},
      {u"bb_download_ios", &AppConstants::web_page_download_center4},
      {u"bb_download_mac", &AppConstants::web_page_download_center5},
  };
  for (const auto& download : downloads) {
    const auto page = download.page;
    OnClick(download.button,
            [page] { OpenLater(gAppConstants->website_host + (*gAppConstants).*page); });
  }
  OnClick(u"bb_about_me", [this] { ShowAboutWindow(); });
  SetWindowControlText(this, u"label_version", gAppConstants->client_version);
  ApplyAboutPageTheme();
}

void SettingForm::ApplyAboutPageTheme() {
  if (!Find(u"vbox_about")) return;
  const int scale = GetScalePercent();
  const std::u16string folder = SettingFolder();
  for (const char16_t* name : {u"bb_update", u"bb_download_win", u"bb_download_android",
                               u"bb_download_ios", u"bb_download_mac", u"bb_about_me"}) {
    SetWindowButtonStateImages(this, name, scale, folder, u"btn_common_", false, {6, 6, 6, 6});
  }
  if (auto* update = dynamic_cast<ui::Box*>(Find(u"bb_update"))) {
    SetSubControlBkImage(update, u"control_update_tip", scale, GetThemeFreeCommonFolder(),
                         u"icon_red_point");
  }
  SetWindowControlBkImage(this, u"control_icon_about", scale, folder, u"icon_about");
}

void SettingForm::BuildContactUsPage() {
  OnClick(u"btn_wechat_app_link", [this] { OpenLinkOfLabel(u"label_wechat_app_link"); });
  OnClick(u"btn_website", [this] { OpenLinkOfLabel(u"label_website"); });
  OnClick(u"btn_telephone", [this] { CopyLabelText(u"label_telephone"); });
  OnClick(u"btn_qq", [this] { CopyLabelText(u"label_qq"); });
  LoadContactUsPage();
  ApplyContactUsPageTheme();
}

void SettingForm::OpenLinkOfLabel(const std::u16string& label) {
  OpenLater(GetWindowControlText(this, label));
}

void SettingForm::CopyLabelText(const std::u16string& label) {
  const std::u16string text = GetWindowControlText(this, label);
  if (!text.empty() && SetClipboardText(text)) ShowTip(u"复制成功");
}

void SettingForm::LoadContactUsPage() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"vbox_contact_us")) return;
  const ContactInfo& contact = Runtime::GetInstance().contact_info();
  if (ui::Control* qrcode = Find(u"control_qrcode")) {
    const std::u16string& image =
        contact.qrcode_path.empty() ? gAppConstants->contact_window_icon : contact.qrcode_path;
    qrcode->SetBkImage(u"file='" + image + u"'");
  }
  SetWindowControlText(this, u"label_wechat_app_link", contact.weixin_app_link);
  SetWindowControlText(this, u"label_website", contact.index_url);
  SetWindowControlText(this, u"label_telephone", contact.phonenumber);
  SetWindowControlText(this, u"label_qq", contact.qq);
}

void SettingForm::ApplyContactUsPageTheme() {
  if (!Find(u"vbox_contact_us")) return;
  const int scale = GetScalePercent();
  const std::u16string folder = SettingFolder();
  const ui::UiRect icon{4, 4, 20, 20};
  SetWindowButtonStateImages(this, u"btn_wechat_app_link", scale, folder, u"btn_wechat_app_link_",
                             false, {}, icon);
  SetWindowButtonStateImages(this, u"btn_website", scale, folder, u"btn_website_", false, {}, icon);
  SetWindowButtonStateImages(this, u"btn_telephone", scale, folder, u"btn_copy_", false, {}, icon);
  SetWindowButtonStateImages(this, u"btn_qq", scale, folder, u"btn_copy_", false, {}, icon);
}

// Login-device page.

void SettingForm::BuildLoginDevicePage() {}

void SettingForm::LoadLoginDevices() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Find(u"vbox_login_device_manage")) return;
  ShowLoading(true);
  UserData::GetLoginDevices(
      ToWeakCallback([this](bool ok, const std::u16string& message,
                            const std::vector<UserData::LoginDeviceData>& devices) {
        OnLoginDevicesLoaded(ok, message, devices);
      }));
}

void SettingForm::OnLoginDevicesLoaded(bool ok, const std::u16string& message,
                                       const std::vector<UserData::LoginDeviceData>& devices) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  if (!ok) return ShowTip(message);
  auto* list = dynamic_cast<ui::ListBox*>(Find(u"lb_login_device"));
  if (!list) {
    ZLOG_ERR(u"内部错误");
    return;
  }
  size_t next = 0;
  int index = 1;
  bool filling = true;
  for (; index < list->GetCount() && next < devices.size(); ++index) {
    ui::Control* row = list->GetItemAt(index);
    if (!dynamic_cast<ui::ListContainerElement*>(row)) {
      filling = false;
      break;
    }
    FillLoginDeviceRow(row, devices[next]);
    row->SetVisible(true);
    row->SetDataID(devices[next].device_id);
    ++next;
  }
  for (; filling && next < devices.size(); ++next) {
    auto* row = dynamic_cast<ui::ListContainerElement*>(
        ui::CreateBoxFromLayout(u"setting/vqx_login_device_item.xml", {}, GetScalePercent()));
    if (!row) {
      ZLOG_ERR(u"内部错误");
      break;
    }
    ApplyLoginDeviceRowTheme(row, GetScalePercent());
    list->Add(row);
    FillLoginDeviceRow(row, devices[next]);
    row->SetVisible(true);
    row->SetDataID(devices[next].device_id);
    index = list->GetCount();
  }
  for (; filling && index < list->GetCount(); ++index) {
    ui::Control* row = list->GetItemAt(index);
    if (!dynamic_cast<ui::ListContainerElement*>(row)) break;
    row->SetVisible(false);
    row->SetDataID(u"");
  }
  list->HomeUp();
}

void SettingForm::FillLoginDeviceRow(ui::Control* row, const UserData::LoginDeviceData& device) {
  const struct {
    const char16_t* icon;
    const std::u16string AppConstants::*first;
    const std::u16string AppConstants::*second;
  } icons[] = {
      {u"control_icon_windows", &AppConstants::device_platform_windows, nullptr},
      {u"control_icon_android", &AppConstants::device_platform_android,
       &AppConstants::device_platform_apad},
      {u"control_icon_ios", &AppConstants::device_platform_ios,
       &AppConstants::device_platform_ipad},
      {u"control_icon_mac", &AppConstants::device_platform_macos, nullptr},
  };
  bool all = true;
  for (const auto& icon : icons) all = all && Sub(row, icon.icon);
  if (all) {
    for (const auto& icon : icons) {
      const bool match = device.device_type == (*gAppConstants).*icon.first ||
                         (icon.second && device.device_type == (*gAppConstants).*icon.second);
      Sub(row, icon.icon)->SetVisible(match);
    }
  }
  SetSubText(row, u"label_device_name", device.device_name);
  SetSubText(row, u"label_login_at", LoginTimeText(device.login_at));
  const std::u16string id = device.device_id;
  if (ui::Control* rename = Sub(row, u"btn_rename")) {
    rename->DetachEvent(ui::kEventClick);
    const std::u16string name = device.device_name;
    rename->AttachClick(ToWeakCallback([this, id, name](ui::EventArgs*) {
      RenameLoginDevice(id, name);
      return true;
    }));
  }
  ui::Control* remove = Sub(row, u"btn_delete");
  ui::Control* self = Sub(row, u"btn_self");
  if (remove && self) {
    remove->SetVisible(!device.is_host);
    self->SetVisible(device.is_host);
    remove->DetachEvent(ui::kEventClick);
    const std::u16string type = device.device_type;
    remove->AttachClick(ToWeakCallback([this, id, type](ui::EventArgs*) {
      ConfirmDeleteLoginDevice(id, type);
      return true;
    }));
  }
}

void SettingForm::RenameLoginDevice(const std::u16string& device_id, const std::u16string& name) {
  ZP_OPEN(ShowLoginDeviceRenameForm, GetOwnerMonitor(), device_id, name,
          std::function<void(const std::u16string&)>(
              ToWeakCallback([this, device_id](const std::u16string& renamed) {
                OnLoginDeviceNameChanged(renamed, device_id);
              })));
}

void SettingForm::OnLoginDeviceNameChanged(const std::u16string& name,
                                           const std::u16string& device_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* list = dynamic_cast<ui::ListBox*>(Find(u"lb_login_device"));
  if (!list) return;
  for (int i = 1; i < list->GetCount(); ++i) {
    ui::Control* row = list->GetItemAt(i);
    if (!dynamic_cast<ui::ListContainerElement*>(row)) return;
    if (!row->IsVisible() || row->GetDataID() != device_id) continue;
    SetSubText(row, u"label_device_name", name);
    if (ui::Control* rename = Sub(row, u"btn_rename")) {
      rename->DetachEvent(ui::kEventClick);
      rename->AttachClick(ToWeakCallback([this, device_id, name](ui::EventArgs*) {
        RenameLoginDevice(device_id, name);
        return true;
      }));
    }
    return;
  }
}

void SettingForm::ConfirmDeleteLoginDevice(const std::u16string& device_id,
                                           const std::u16string& device_type) {
  ShowCommonReconfirm(
      u"确定删除吗？删除后登录需安全验证。", u"确定", true,
      [this, device_id, device_type] { DeleteLoginDevice(device_id, device_type); });
}

void SettingForm::DeleteLoginDevice(const std::u16string& device_id,
                                    const std::u16string& device_type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(true);
  UserData::DeleteLoginDevices(
      {{device_id, device_type}},
      ToWeakCallback([this, device_id](bool ok, const std::u16string& message) {
        OnLoginDevicesDeleted(ok, message, {device_id});
      }));
}

void SettingForm::OnLoginDevicesDeleted(bool ok, const std::u16string& message,
                                        const std::vector<std::u16string>& device_ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  if (!ok) return ShowTip(message);
  const std::set<std::u16string> gone(device_ids.begin(), device_ids.end());
  auto* list = dynamic_cast<ui::ListBox*>(Find(u"lb_login_device"));
  if (!list) return;
  for (int i = list->GetCount() - 1; i >= 1; --i) {
    ui::Control* row = list->GetItemAt(i);
    if (!dynamic_cast<ui::ListContainerElement*>(row)) break;
    if (row->IsVisible() && gone.count(row->GetDataID()) != 0) list->RemoveAt(i);
  }
}

void SettingForm::ApplyLoginDeviceRowTheme(ui::Control* row, int scale) {
  const std::u16string folder = SettingFolder();
  for (const char16_t* icon : {u"windows", u"android", u"ios", u"mac"}) {
    SetSubControlBkImage(row, std::u16string(u"control_icon_") + icon, scale, folder,
                         std::u16string(u"icon_") + icon);
  }
}

}  // namespace zettrapad
