/*
 * Shows whether a newer client exists and takes the user from download to installation.
 * ShowUpdateInfo either asks the service for the version, whose answer comes back through
 * OnCheckVersionResult, or fills the window from the info it has. An installer found on disk or
 * just downloaded is offered only after OfferInstall has matched its SHA-256 digest, and
 * OnInstallClicked matches it again before starting it. Failures along the way lead to a tip, the
 * home page button or both. Downloads run on another thread, while the form itself is touched only
 * on the UI thread.
 */
#include "src/gui/update/update_form.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <thread>

#include "kit/base/crypto_library.h"
#include "kit/base/file_util.h"
#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/richedit/rich_edit.h"
#include "platform/launch/default_app_launcher.h"
#include "platform/process/process_launcher.h"
#include "src/core/app_constants.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/web_pages.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/versions.h"
#include "src/runtime/app_info.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

// Empty unless a test sets it. It has no lock, so it is set and read on the UI thread.
UpdateDownloader& Downloader() {
  static UpdateDownloader downloader;
  return downloader;
}

// Done may run on the worker thread, so the caller must post back before touching the form. The
// thread is detached and owns the request and the callback, so it can outlive the window.
void RunDownload(DownloadFileRequest request, std::function<void(DownloadFileResponse)> done) {
  if (Downloader()) return Downloader()(std::move(request), std::move(done));
  std::thread([request = std::move(request), done = std::move(done)] {
    done(DownloadFileNow(request));
  }).detach();
}

std::function<void()>& QuitForTesting() {
  static std::function<void()> quit;
  return quit;
}

// The scheme prefix takes 8 characters and something must follow it. The test is case-sensitive,
// so a scheme in capitals is refused.
bool IsHttpsUrl(const std::u16string& url) {
  return url.rfind(u"https://", 0) == 0 && url.size() > 8;
}

}  // namespace

void SetUpdateDownloaderForTesting(UpdateDownloader downloader) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Downloader() = std::move(downloader);
}

void SetUpdateQuitForTesting(std::function<void()> quit) { QuitForTesting() = std::move(quit); }

// Returns the last part of the address, or an empty string if that is not a plain file name:
// "a/b/setup.bin" gives "setup.bin", and an address ending in a slash gives an empty result.
std::u16string InstallerNameFromUrl(const std::u16string& url) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A backslash takes precedence over a slash: "a/b\c" is cut to "c".
  size_t cut = url.rfind(u'\\');
  if (cut == std::u16string::npos) cut = url.rfind(u'/');
  const std::u16string name = cut == std::u16string::npos ? url : url.substr(cut + 1);
  return nbase::IsPlainFileName(name) ? name : std::u16string();
}

// Accepts exactly 64 hex digits in either case, the text form of 32 bytes. FileMatchesSha256
// relies on the length when it indexes the digest.
bool IsSha256Text(const std::u16string& digest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (digest.size() != 64) return false;
  for (char16_t c : digest) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) {
      return false;
    }
  }
  return true;
}

// Hashes the file and compares it with the digest text, two characters per byte. A malformed
// digest or a file that cannot be hashed counts as no match.
bool FileMatchesSha256(const std::string& path, const std::u16string& digest) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsSha256Text(digest)) return false;
  std::string sum;
  if (!nbase::libcrypto::DigestFile(nbase::libcrypto::Digest::kSha256, path, &sum) ||
      sum.size() != 32) {
    return false;
  }
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < sum.size(); ++i) {
    // Without the unsigned cast a byte of 0x80 or more could be negative and index outside kHex.
    const auto byte = static_cast<unsigned char>(sum[i]);
    // Setting bit 0x20 turns "A" (0x41) into "a" (0x61) and leaves digits as they are, since 0x30
    // to 0x39 already have it. For a byte 0xAF the text "AF" and the text "af" both match.
    const char16_t high = digest[2 * i] | 0x20;  // lower case
    const char16_t low = digest[2 * i + 1] | 0x20;
    if (high != kHex[byte >> 4] || low != kHex[byte & 15]) return false;
  }
  return true;
}

void UpdateForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_next_time", [this] { Close(1); });
  OnWindowControlClick(this, u"btn_download", [this] { OnDownloadClicked(); });
  OnWindowControlClick(this, u"btn_install", [this] { OnInstallClicked(); });
  OnWindowControlClick(this, u"btn_index", [this] { OnIndexClicked(); });
  for (const char16_t* name : {u"hbox_tip", u"hbox_mask", u"label_mask_tip", u"btn_index"}) {
    Show(name, false);
  }
  ApplyTheme();
  // Comes last, because it decides the visibility of controls that the lines above have set to
  // their starting state.
  ShowUpdateInfo(info_);
}

void UpdateForm::Show(const char16_t* name, bool visible) {
  if (ui::Control* control = FindControl(name)) control->SetVisible(visible);
}

void UpdateForm::ShowTip(const std::u16string& text) {
  Show(u"hbox_mask", false);
  Show(u"label_mask_tip", false);
  Show(u"hbox_tip", true);
  SetWindowControlText(this, u"label_tip", text);
}

// Returns text only while the bar is visible, so the text of a tip since hidden is not reported.
std::u16string UpdateForm::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* bar = FindControl(u"hbox_tip");
  return bar && bar->IsVisible() ? GetWindowControlText(this, u"label_tip") : std::u16string();
}

void UpdateForm::ShowLoading(bool show) {
  ShowLoadingOverlayWithRandomTip(this, show);
  if (show) {
    SetWindowControlText(this, u"label_loading",
                         ui::LanguageTable::GetText(u"STRID_UPDATE_FORM_DOWNLOADING"));
  }
}

// The conditions for offering a download at all: an https address, a digest to check the file
// against and a usable file name. It reads info_ and not an argument, so info_ must be current.
bool UpdateForm::CanTrustDownload() const {
  return IsHttpsUrl(info_.download_url) && IsSha256Text(info_.sha256) &&
         !InstallerNameFromUrl(info_.download_url).empty();
}

// Fills the window from info. Callers pass info_ itself, and must, because CanTrustDownload and
// OfferInstall read the member. An empty version starts a check the first time; after that check
// it means there is nothing newer.
void UpdateForm::ShowUpdateInfo(const UpdateInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A check of our own that answered no version would start another without end.
  if (info.version.empty() && !checked_) {
    for (const char16_t* name : {u"label_old", u"label_new", u"re_update_info", u"vbox_operation",
                                 u"btn_download", u"btn_install", u"btn_next_time"}) {
      Show(name, false);
    }
    ShowLoading(true);
    // The window may close before the answer arrives, so the callback is a weak one.
    DecisionManagerForOther::GetInstance().GetClientVersion(
        {ToWeakCallback([this](bool ok, const std::u16string& message, const UpdateInfo& answer) {
          OnCheckVersionResult(ok, message, answer);
        })});
    return;
  }
  // Text that is not a dotted version is treated as a failed check and never reaches the
  // comparison. The empty message means that no tip is shown.
  if (!info.version.empty() && !IsDottedVersion(info.version)) return ShowCheckFailed(u"");
  const std::u16string& client = gAppConstants->client_version;
  // True only if the offered version is greater than the client's. An equal, lower or empty
  // version shows the client's own version as the current one.
  const bool older = !info.version.empty() && CompareVersionTexts(client, info.version) < 0;
  Show(u"label_old", older);
  Show(u"label_new", !older);
  SetWindowControlText(this, u"label_version", older ? info.version : client);
  SetWindowControlText(this, u"label_update_brief", info.header);
  if (auto* notes = dynamic_cast<ui::RichEdit*>(FindControl(u"re_update_info"))) {
    notes->SetVisible(true);
    std::u16string text;
    // Every line gets a line break, the last one too: "a" and "b" become "a\nb\n".
    for (const std::u16string& line : info.descriptions) text += line + u"\n";
    // Plain text: the notes are the service's words, never markup.
    notes->SetText(text);
  }
  // Without a newer version the buttons are hidden as a group, and no installer is looked for.
  if (!older) return Show(u"vbox_operation", false);
  const std::u16string name = InstallerNameFromUrl(info.download_url);
  Show(u"vbox_operation", true);
  Show(u"btn_install", false);
  Show(u"btn_next_time", true);
  if (!CanTrustDownload()) {
    // Nothing that could be checked is started: the home page instead.
    Show(u"btn_download", false);
    Show(u"btn_index", true);
  } else {
    const std::string path = GetAppInfo().update_folder + nbase::WideToUtf8(name);
    std::error_code error;
    // OfferInstall runs only if the file exists. A matching file makes the expression false and
    // hides the download button; a missing file, or one that failed the check and was deleted,
    // leaves it visible.
    Show(u"btn_download", !(std::filesystem::exists(path, error) && OfferInstall(path)));
  }
  // A forced update takes away the choice to postpone. This has to follow the line above that
  // shows the button.
  if (IsSettingOn(info.force)) Show(u"btn_next_time", false);
}

// Checks the file and, if it matches, swaps the download button for the install button. A file
// that does not match is deleted, so it is not found again at the next start, and false tells the
// caller to offer another way.
bool UpdateForm::OfferInstall(const std::string& path) {
  if (!FileMatchesSha256(path, info_.sha256)) {
    std::error_code error;
    std::filesystem::remove(path, error);
    ZLOG_WAR(u"安装程序校验失败，已删除: {0}") << nbase::Utf8ToWide(path);
    return false;
  }
  install_path_ = path;
  if (ui::Control* install = FindControl(u"btn_install")) {
    // OnInstallClicked takes the path from this button's data id.
    install->SetDataID(nbase::Utf8ToWide(path));
    install->SetVisible(true);
  }
  Show(u"btn_download", false);
  return true;
}

void UpdateForm::OnCheckVersionResult(bool ok, const std::u16string& message,
                                      const UpdateInfo& info) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  // Must be set before ShowUpdateInfo is called below, since it stops an answer without a version
  // from starting another check.
  checked_ = true;
  if (!ok) return ShowCheckFailed(message);
  // Stored first, because the download and install steps work from the member.
  info_ = info;
  ShowUpdateInfo(info_);
}

// Hides the version labels, the notes and the buttons, and puts the failure text where the version
// would be. The tip row appears only if there is a message.
void UpdateForm::ShowCheckFailed(const std::u16string& message) {
  for (const char16_t* name : {u"label_old", u"label_new", u"re_update_info", u"vbox_operation"}) {
    Show(name, false);
  }
  if (!message.empty()) ShowTip(message);
  SetWindowControlText(this, u"label_version",
                       ui::LanguageTable::GetText(u"STRID_UPDATE_FORM_CHECK_UPDATE_FAILED"));
}

// Repeats the conditions checked when the button was shown, so no request is sent for info that
// does not meet them.
void UpdateForm::OnDownloadClicked() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CanTrustDownload()) return;
  ShowLoading(true);
  DownloadFileRequest request;
  request.timeout = gAppConstants->request_timeout_seconds;
  request.url = info_.download_url;
  const std::string folder = GetAppInfo().update_folder;
  std::error_code error;
  // A folder that already exists is no error, and other failures go to the error code instead of
  // throwing. Mode 0700 then leaves access to the owner only.
  std::filesystem::create_directories(folder, error);
  ::chmod(folder.c_str(), 0700);
  request.folder = nbase::Utf8ToWide(folder);
  // The current time starts the name, so downloads in different seconds get different names: a
  // clock of 1000 gives a name beginning with "1000_".
  request.file_name = nbase::FormatWideString(
      u"%d_ZettraPadSetup", static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr))));
  // The weak flag is taken here on the UI thread and tested again there. Until that test passes,
  // the captured this is only a value and must not be used, because the window may have closed
  // during the download.
  RunDownload(std::move(request), [weak = GetWeakFlag(), this](DownloadFileResponse response) {
    nbase::PostTaskToThread(kUiThreadNumber, [weak, this, response = std::move(response)] {
      if (!weak.expired()) OnDownloadResult(response);
    });
  });
}

// A failed download and a file that fails its check both end with a tip and the home page button.
// The path comes from the response and is not rebuilt from the request.
void UpdateForm::OnDownloadResult(const DownloadFileResponse& response) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(false);
  if (response.code != kCodeOperationSuccess) {
    ShowTip(response.msg);
    return Show(u"btn_index", true);
  }
  if (!OfferInstall(nbase::WideToUtf8(response.file_path))) {
    ShowTip(kInstallerCheckFailedText);
    return Show(u"btn_index", true);
  }
  ShowTip(response.msg);
}

// Starts the installer and closes the window. On each failure the window stays open with a tip and
// the home page button.
void UpdateForm::OnInstallClicked() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* install = FindControl(u"btn_install");
  const std::string path = install ? nbase::WideToUtf8(install->GetDataID()) : std::string();
  std::error_code error;
  // The file can have been removed since it was offered. A path that is a folder is refused here
  // too.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    ShowTip(kInstallerMissingText);
    return Show(u"btn_index", true);
  }
  // Checked again: the file may have changed since it was offered.
  if (!FileMatchesSha256(path, info_.sha256)) {
    // Deletes the changed file and goes back to offering the download, so that the user can fetch
    // it again.
    std::filesystem::remove(path, error);
    Show(u"btn_install", false);
    Show(u"btn_download", true);
    ShowTip(kInstallerCheckFailedText);
    return Show(u"btn_index", true);
  }
  ::chmod(path.c_str(), 0700);
  // The file needs the execute permission set just above before it can be started.
  if (!platform::GetProcessLauncher().Start({path})) {
    ShowTip(kInstallerStartFailedText);
    return Show(u"btn_index", true);
  }
  // Set before Close, because OnClose reads it. It is set only once the installer has started, so
  // a failed start does not quit the application.
  quit_on_close_ = true;
  Close(1);
}

void UpdateForm::OnIndexClicked() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::string url = nbase::WideToUtf8(gAppConstants->website_host);
  OpenWebPageOrTell(url);
}

// Every way of closing passes through here, so one flag decides whether the application quits with
// the window.
LRESULT UpdateForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (quit_on_close_) {
    // Quitting is posted so that the close can finish first. The task captures nothing, as the
    // form may be gone when it runs.
    nbase::PostTaskToThread(kUiThreadNumber, [] {
      if (QuitForTesting()) return QuitForTesting()();
      DecisionManager::GetInstance().Quit();
    });
  }
  return PopupFormBase::OnClose(msg, wparam, lparam, handled);
}

void UpdateForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const std::u16string folder = GetThemeFreeFolder() + u"update/";
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_white_close_");
  SetWindowControlBkImage(this, u"vbox_header", scale, folder, u"bk_header");
  SetWindowControlBkImage(this, u"control_icon_logo", scale, folder, u"icon_logo");
  SetWindowControlBkImage(this, u"box_version", scale, folder, u"bk_version");
  SetWindowButtonStateImages(this, u"btn_download", scale, common, u"btn_blue_round_");
  SetWindowButtonStateImages(this, u"btn_install", scale, common, u"btn_blue_round_");
}

// Opens the window with empty info, so it makes its own version check.
UpdateForm* ShowUpdateFormOnMonitor(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<UpdateForm>(monitor, kUpdateWindowId, UpdateInfo(), false);
  if (form) MakeFormTopMost(form);
  return form;
}

// For a caller that already has an answer; with a version in the info, no further check is made.
UpdateForm* ShowUpdateFormWithInfo(const UpdateInfo& info, bool quit_on_close) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = ShowFormOnMonitor<UpdateForm>(nullptr, kUpdateWindowId, info, quit_on_close);
  if (form) MakeFormTopMost(form);
  return form;
}

}  // namespace zettrapad
