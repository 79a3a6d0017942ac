// The update window: whether a newer client exists, its notes, the download
// of its installer into the update folder and the start of it.
//
// An installer is offered and started only when the version answer gave an
// https address and the file's SHA-256: the file is checked after the
// download, when it is already in the folder, and right before it starts; a
// file that does not match is deleted. Without an address or a digest that
// can be trusted only the home page is offered. The download runs on a thread
// of its own, so the service calls of the rest of the program do not wait
// for it. A check that answers no version counts as up to date.
//
// Thread: UI thread; the download on its own thread, its result posted back
// and dropped once the window is gone.
#pragma once

#include <functional>
#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"
#include "src/module/client/file_download.h"
#include "src/module/decision/decision_manager_for_other.h"

namespace zettrapad {

inline constexpr char16_t kUpdateWindowId[] = u"zettrapad_update_window_id";
inline constexpr char16_t kInstallerCheckFailedText[] = u"安装程序校验失败，请前往官网下载最新版本";
inline constexpr char16_t kInstallerMissingText[] =
    u"无法找到下载的安装程序，请前往官网下载最新版本";
inline constexpr char16_t kInstallerStartFailedText[] = u"启动安装程序失败，请前往官网下载最新版本";

using UpdateInfo = DecisionManagerForOther::UpdateInfo;

// The installer's name from its address: after the last "\" or else "/",
// when that is a plain file name; empty otherwise.
std::u16string InstallerNameFromUrl(const std::u16string& url);
// True when |path| holds a file whose SHA-256 is |digest| (64 hex digits,
// either case).
bool FileMatchesSha256(const std::string& path, const std::u16string& digest);
bool IsSha256Text(const std::u16string& digest);

// Runs a download and hands its response on (from any thread). The real one
// starts a thread of its own; tests put theirs.
using UpdateDownloader =
    std::function<void(DownloadFileRequest, std::function<void(DownloadFileResponse)> done)>;
void SetUpdateDownloaderForTesting(UpdateDownloader downloader);
// What ends the program once the window closes with its quit flag; tests put theirs.
void SetUpdateQuitForTesting(std::function<void()> quit);

class UpdateForm : public PopupFormBase {
 public:
  UpdateForm(UpdateInfo info, bool quit_on_close)
      : info_(std::move(info)), quit_on_close_(quit_on_close) {}
  std::u16string GetSkinFolder() override { return u"update"; }
  std::u16string GetSkinFile() override { return u"vqx_update.xml"; }
  std::u16string GetWindowId() const override { return kUpdateWindowId; }
  void InitWindow() override;
  void ApplyTheme() override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

  void ShowUpdateInfo(const UpdateInfo& info);
  void OnCheckVersionResult(bool ok, const std::u16string& message, const UpdateInfo& info);
  void OnDownloadResult(const DownloadFileResponse& response);
  void OnDownloadClicked();
  void OnInstallClicked();
  void OnIndexClicked();

  bool quit_on_close() const { return quit_on_close_; }
  std::u16string GetTipText() const;

 private:
  void ShowTip(const std::u16string& text);
  void ShowLoading(bool show);
  // The result controls hidden and the check-failed text; |message| in the
  // message bar when there is one.
  void ShowCheckFailed(const std::u16string& message);
  void Show(const char16_t* name, bool visible);
  // Offers the installer at |path| when it matches the digest; a file that
  // does not is deleted. False when it was not offered.
  bool OfferInstall(const std::string& path);
  bool CanTrustDownload() const;

  UpdateInfo info_;
  bool quit_on_close_ = false;
  bool checked_ = false;  // a check of this window's own has answered
  std::string install_path_;
};

// From the menus and the settings: an open window comes forward as it is; a
// new one asks the service. Moved onto |monitor|, topmost.
UpdateForm* ShowUpdateFormOnMonitor(HMONITOR monitor);
// With the business core's own answer, centred, topmost; |quit_on_close|
// ends the program when the window closes.
UpdateForm* ShowUpdateFormWithInfo(const UpdateInfo& info, bool quit_on_close);

}  // namespace zettrapad
