#include "setup/install/main_form.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "kit/backend/backend.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "platform/launch/default_app_launcher.h"
#include "setup/install/install_task.h"

namespace zettrapad::install {

using setup::CheckInstallFolder;

namespace {

constexpr int kUiThread = 0;
constexpr int kProgressWidth = 540;
constexpr char16_t kRunningText[] =
    u"ZettraPad还在运行，安装程序无法继续。你可以选择单击 [强制关闭] 继续安装，或者单击 [取消] "
    u"退出安装程序。";

std::u16string W(const std::string& text) { return nbase::Utf8ToWide(text); }

std::u16string ProgressImage(int width) {
  return u"file='../public/bk/progress_bk_color.png' dest='0,0," + W(std::to_string(width)) +
         u",48'";
}

template <class T>
T* Find(nim_comp::WindowEx* window, const char16_t* name) {
  return dynamic_cast<T*>(window->FindControl(name));
}

}  // namespace

MainForm::MainForm(MainFormContext context)
    : SetupMainFormBase(u"正在安装中，请稍候"), context_(std::move(context)) {}

void MainForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  tb_main_ = Find<ui::TabBox>(this, u"tb_main");
  box_progress_ = Find<ui::Box>(this, u"box_progress");
  box_result_ = Find<ui::Box>(this, u"box_result");
  re_dir_ = Find<ui::RichEdit>(this, u"re_dir");
  btn_change_dir_ = FindControl(u"btn_change_dir");
  ckb_agreement_ = Find<ui::CheckBox>(this, u"ckb_agreement");
  ckb_start_menu_ = Find<ui::CheckBox>(this, u"ckb_start_menu");
  ckb_shortcut_ = Find<ui::CheckBox>(this, u"ckb_shortcut");
  ckb_autorun_ = Find<ui::CheckBox>(this, u"ckb_autorun");
  label_progress_ = Find<ui::Label>(this, u"label_progress");
  label_current_progress_ = Find<ui::Label>(this, u"label_current_progress");
  btn_prev_ = Find<ui::Button>(this, u"btn_prev");
  btn_next_ = Find<ui::Button>(this, u"btn_next");
  if (!InitFrame() || !tb_main_ || !box_progress_ || !box_result_ || !re_dir_ || !btn_change_dir_ ||
      !ckb_agreement_ || !ckb_start_menu_ || !ckb_shortcut_ || !ckb_autorun_ || !label_progress_ ||
      !label_current_progress_ || !btn_prev_ || !btn_next_) {
    return;
  }
  auto click = [this](const char16_t* name, std::function<void()> handler) {
    OnClick(name, std::move(handler));
  };
  click(u"btn_change_dir", [this] { OnChangeDirClick(); });
  click(u"btn_install", [this] { OnInstallClick(); });
  click(u"btn_agreement", [this] {
    nbase::PostTaskToThread(kGlobalMiscThread,
                            [url = context_.info.agreement_url] { platform::OpenWebPage(url); });
  });
  click(u"btn_prev", [this] { ShowResultSlide(GetResultSlide() == 1 ? 5 : GetResultSlide() - 1); });
  click(u"btn_next", [this] { ShowResultSlide(GetResultSlide() == 5 ? 1 : GetResultSlide() + 1); });
  click(u"btn_finish", [this] { OnRunClick(); });
  click(u"btn_run", [this] { OnRunClick(); });
  // The tooltip holds the whole path, also while the field shows a part.
  re_dir_->AttachTextChange(ToWeakCallback([this](ui::EventArgs*) {
    re_dir_->SetToolTipText(re_dir_->GetText());
    return true;
  }));
  tb_main_->SelectItem(0);
  ShowDir(W(context_.paths.default_install_dir()));
  for (ui::CheckBox* box : {ckb_agreement_, ckb_shortcut_, ckb_autorun_, ckb_start_menu_}) {
    box->Selected(true, false);
  }
}

void MainForm::SetInstallDir(const std::string& dir) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!re_dir_) return;
  ShowDir(W(dir));
  re_dir_->SetEnabled(true);
  btn_change_dir_->SetEnabled(true);
  previous_dir_ = dir;
}

// A path longer than the field shows its end, the folder it names, with the
// caret there as after typing it.
void MainForm::ShowDir(const std::u16string& dir) {
  re_dir_->SetText(dir);
  const LONG end = static_cast<LONG>(dir.size());
  re_dir_->SetSel(end, end);
  re_dir_->ScrollCaret();
  re_dir_->SetToolTipText(dir);
}

void MainForm::OnChangeDirClick() {
  ui::FilePickerRequest request;
  request.owner = GetHWND();
  request.title = u"请选择安装目录";
  request.pick_folder = true;
  ui::Backend::Get()->ShowFilePicker(
      request, ToWeakCallback([this](bool ok, std::vector<std::string> paths) {
        std::string folder = ok && !paths.empty() ? paths.front() : std::string();
        if (!folder.empty() && folder.back() != '/') folder += '/';
        OnFolderSelected(ok, folder);
      }));
}

void MainForm::OnFolderSelected(bool selected, const std::string& folder) {
  if (!selected) return;
  if (!folder.empty() && std::filesystem::is_directory(folder)) {
    ShowDir(W(folder + context_.info.folder_name + "/"));
  } else {
    ShowTip(u"请选择有效的安装目录");
  }
}

void MainForm::OnInstallClick() {
  if (!ckb_agreement_->IsSelected()) return ShowTip(u"请同意用户协议");
  const std::string dir = nbase::WideToUtf8(re_dir_->GetText());
  const std::string tip = CheckInstallFolder(context_.paths, dir, &folders_made_by_check_);
  if (!tip.empty()) return ShowTip(W(tip));
  tb_main_->SelectItem(1);
  ShowProgressSlide(1);
  label_progress_->SetBkImage(ProgressImage(0));
  guard_ = std::make_unique<setup::RunningProgramGuard>(
      context_.paths, context_.info.manual_quit_url,
      setup::RunningProgramTexts{u"安装提示", kRunningText, kRunningText});
  guard_->Start(GetHWND(), nullptr, ToWeakCallback([this] { StartInstall(); }),
                ToWeakCallback([this] { Close(1); }));
}

void MainForm::ShowProgressSlide(int n) {
  if (tb_main_->GetCurSel() != 1) return;
  for (int i = 1; i <= 5; ++i) {
    ui::Control* slide = box_progress_->FindSubControl(u"control_slice" + W(std::to_string(i)));
    if (!slide) break;
    slide->SetVisible(i == n);
  }
  if (n + 1 <= 5) {
    nbase::PostDelayedTaskToThread(kUiThread,
                                   ToWeakCallback([this, n] { ShowProgressSlide(n + 1); }),
                                   nbase::TimeDelta::FromSeconds(3));
  }
}

void MainForm::StartInstall() {
  auto task = std::make_shared<setup::InstallTask>();
  task->previous_dir = previous_dir_;
  task->install_dir = nbase::WideToUtf8(re_dir_->GetText());
  task->folders_made_by_check = folders_made_by_check_;
  task->autorun = ckb_autorun_->IsSelected();
  task->desktop_shortcut = ckb_shortcut_->IsSelected();
  task->start_menu = ckb_start_menu_->IsSelected();
  task->paths = context_.paths;
  task->info = context_.info;
  task->payload = context_.payload;
  task->payload_sha256 = context_.payload_sha256;
  task->pause = context_.pause;
  RouteReports(
      task.get(), nullptr, [this](int done, int total) { OnInstallProgress(done, total); },
      [this](bool ok, const std::string& message) { OnInstallDone(ok, message); });
  set_busy(true);
  nbase::PostTaskToThread(kGlobalMiscThread, [task] { task->Run(); });
}

void MainForm::OnInstallProgress(int done, int total) {
  if (total <= 0) return;
  label_progress_->SetBkImage(ProgressImage(done * kProgressWidth / total));
  label_current_progress_->SetText(W(std::to_string(done * 100 / total)));
}

void MainForm::OnInstallDone(bool ok, const std::string& message) {
  set_busy(false);
  if (ok) {
    tb_main_->SelectItem(2);
    btn_prev_->SetVisible(true);
    btn_next_->SetVisible(true);
    return;
  }
  tb_main_->SelectItem(0);
  ShowTip(W(message));
}

int MainForm::GetResultSlide() {
  for (int i = 1; i <= 5; ++i) {
    ui::Control* slide = box_result_->FindSubControl(u"control_slice" + W(std::to_string(i)));
    if (!slide) return 1;
    if (slide->IsVisible()) return i;
  }
  return 1;
}

void MainForm::ShowResultSlide(int n) {
  for (int i = 1; i <= 5; ++i) {
    ui::Control* slide = box_result_->FindSubControl(u"control_slice" + W(std::to_string(i)));
    if (!slide) break;
    slide->SetVisible(i == n);
  }
}

void MainForm::OnRunClick() {
  const std::string program = nbase::WideToUtf8(re_dir_->GetText()) + context_.info.main_program;
  setup::SpawnDetached({program});  // a program that cannot start changes nothing here
  Close(1);
}

MainForm* ShowMainForm(MainFormContext context) {
  return ShowSetupWindow<MainForm>(kMainWindowId, std::move(context));
}

}  // namespace zettrapad::install
