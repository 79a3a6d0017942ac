#include "setup/uninstall/main_form.h"

#include <memory>
#include <utility>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/window/monitor.h"
#include "platform/launch/default_app_launcher.h"
#include "setup/uninstall/uninstall_task.h"

namespace zettrapad::uninstall {
namespace {

constexpr int kProgressWidth = 540;
constexpr char16_t kClosingText[] = u"正在关闭ZettraPad...";

std::u16string ProgressImage(int width) {
  return u"file='../public/bk/progress_bk_color.png' dest='0,0," +
         nbase::Utf8ToWide(std::to_string(width)) + u",48'";
}

}  // namespace

MainForm::MainForm(MainFormContext context)
    : SetupMainFormBase(u"正在卸载中，请稍候"), context_(std::move(context)) {}

void MainForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  tb_main_ = dynamic_cast<ui::TabBox*>(FindControl(u"tb_main"));
  ckb_retain_data_ = dynamic_cast<ui::CheckBox*>(FindControl(u"ckb_retain_data"));
  label_progress_ = dynamic_cast<ui::Label*>(FindControl(u"label_progress"));
  if (!InitFrame() || !tb_main_ || !ckb_retain_data_ || !label_progress_) return;
  const std::string website = context_.info.website_url;
  auto click = [this](const char16_t* name, std::function<void()> handler) {
    OnClick(name, std::move(handler));
  };
  auto open_website = [website] {
    nbase::PostTaskToThread(install::kGlobalMiscThread,
                            [website] { platform::OpenWebPage(website); });
  };
  for (const char16_t* name : {u"btn_cancel", u"btn_bye"}) {
    click(name, [this] { Close(1); });
  }
  click(u"btn_uninstall", [this] { OnUninstallClick(); });
  click(u"btn_hongbao", open_website);
  click(u"btn_hi", [this, open_website] {
    open_website();
    Close(1);
  });
  tb_main_->SelectItem(0);
  // Started from the menu while the program runs, it would open behind the
  // program's windows (some kept above the others, a focused one keeping
  // the focus): kept above from its map on, as the task it runs asks.
  SetTopMost(true);
}

void MainForm::OnUninstallClick() {
  tb_main_->SelectItem(u"box_progress");
  label_progress_->SetBkImage(ProgressImage(0));
  guard_ = std::make_unique<setup::RunningProgramGuard>(
      context_.paths, context_.info.manual_quit_url,
      setup::RunningProgramTexts{
          u"卸载提示",
          u"ZettraPad正在运行，卸载程序无法继续。请手动退出ZettraPad，单击 [强制关闭] "
          u"继续卸载，或者单击 [取消] 退出卸载程序。",
          u"ZettraPad还在运行，卸载程序无法继续。你可以选择单击 [强制关闭] 继续卸载，或者单击 "
          u"[取消] 退出卸载程序。"});
  guard_->Start(GetHWND(), ToWeakCallback([this] { ShowClosing(); }), ToWeakCallback([this] {
                  ShowClosing();
                  StartUninstall();
                }),
                ToWeakCallback([this] { Close(1); }));
}

void MainForm::ShowClosing() {
  label_progress_->SetText(kClosingText);
  label_progress_->SetStateTextColor(ui::kControlStateNormal, u"theme_main_color");
}

void MainForm::StartUninstall() {
  label_progress_->SetStateTextColor(ui::kControlStateNormal, u"white");
  set_busy(true);
  auto task = std::make_shared<setup::UninstallTask>();
  task->record = context_.record;
  task->keep_user_data = ckb_retain_data_->IsSelected();
  task->paths = context_.paths;
  task->pause = context_.pause;
  RouteReports(
      task.get(),
      [this](const std::string& text) { label_progress_->SetText(nbase::Utf8ToWide(text)); },
      [this](int done, int total) {
        if (total > 0) label_progress_->SetBkImage(ProgressImage(kProgressWidth * done / total));
      },
      [this](bool, const std::string&) {
        set_busy(false);
        tb_main_->SelectItem(u"box_result");
      });
  nbase::PostTaskToThread(install::kGlobalMiscThread, [task] { task->Run(); });
}

MainForm* ShowMainForm(MainFormContext context) {
  return install::ShowSetupWindow<MainForm>(install::kMainWindowId, std::move(context));
}

}  // namespace zettrapad::uninstall
