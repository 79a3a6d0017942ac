#include "setup/uninstall/main_form.h"

#include <memory>
#include <utility>

#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/window/monitor.h"
#include "platform/launch/default_app_launcher.h"
#include "setup/uninstall/uninstall_task.h"

namespace zettrapad::uninstall {
namespace {

constexpr int kUiThread = 0;
constexpr int kProgressWidth = 540;
constexpr char16_t kClosingText[] = u"正在关闭ZettraPad...";

std::u16string ProgressImage(int width) {
  return u"file='../public/bk/progress_bk_color.png' dest='0,0," +
         nbase::Utf8ToWide(std::to_string(width)) + u",48'";
}

}  // namespace

MainForm::MainForm(MainFormContext context) : context_(std::move(context)) {}

MainForm::~MainForm() { install::QuitWhenNoSetupWindow(); }

void MainForm::InitWindow() {
  SetText(ui::LanguageTable::GetText(u"STRID_MAIN_FORM_TITLE"));
  tb_main_ = dynamic_cast<ui::TabBox*>(FindControl(u"tb_main"));
  ckb_retain_data_ = dynamic_cast<ui::CheckBox*>(FindControl(u"ckb_retain_data"));
  label_progress_ = dynamic_cast<ui::Label*>(FindControl(u"label_progress"));
  hbox_tip_ = dynamic_cast<ui::Box*>(FindControl(u"hbox_tip"));
  label_tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_tip"));
  hbox_mask_ = dynamic_cast<ui::Box*>(FindControl(u"hbox_mask"));
  label_mask_tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_mask_tip"));
  if (!tb_main_ || !ckb_retain_data_ || !label_progress_ || !hbox_tip_ || !label_tip_ ||
      !hbox_mask_ || !label_mask_tip_) {
    return;
  }
  const std::string website = context_.info.website_url;
  auto click = [this](const char16_t* name, std::function<void()> handler) {
    if (ui::Control* control = FindControl(name)) {
      control->AttachClick(ToWeakCallback([handler = std::move(handler)](ui::EventArgs*) {
        handler();
        return true;
      }));
    }
  };
  auto open_website = [website] {
    nbase::PostTaskToThread(install::kGlobalMiscThread,
                            [website] { platform::OpenWebPage(website); });
  };
  click(u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  for (const char16_t* name : {u"btn_close", u"btn_cancel", u"btn_bye"}) {
    click(name, [this] { Close(1); });
  }
  click(u"btn_uninstall", [this] { OnUninstallClick(); });
  click(u"btn_hongbao", open_website);
  click(u"btn_hi", [this, open_website] {
    open_website();
    Close(1);
  });
  hbox_tip_->AttachKillFocus(ToWeakCallback([this](ui::EventArgs*) {
    hbox_tip_->SetVisible(false);
    return true;
  }));
  hbox_tip_->SetVisible(false);
  hbox_mask_->SetVisible(false);
  label_mask_tip_->SetVisible(false);
  tb_main_->SelectItem(0);
}

void MainForm::Close(UINT ret) {
  if (uninstalling_) {
    ShowTip(u"正在卸载中，请稍候");
    return;
  }
  nim_comp::WindowEx::Close(ret);
}

LRESULT MainForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  if (uninstalling_) {
    ShowTip(u"正在卸载中，请稍候");
    handled = true;
    return 0;
  }
  return nim_comp::WindowEx::OnClose(msg, wparam, lparam, handled);
}

void MainForm::ShowTip(const std::u16string& text) {
  install::ShowSetupTip(hbox_tip_, label_tip_, hbox_mask_, label_mask_tip_, text);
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
  guard_->Start(
      GetHWND(), ToWeakCallback([this] { ShowClosing(); }),
      ToWeakCallback([this] {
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
  uninstalling_ = true;
  auto task = std::make_shared<setup::UninstallTask>();
  task->record = context_.record;
  task->keep_user_data = ckb_retain_data_->IsSelected();
  task->paths = context_.paths;
  task->pause = context_.pause;
  auto step = ToWeakCallback([this](const std::string& text) {
    label_progress_->SetText(nbase::Utf8ToWide(text));
  });
  auto progress = ToWeakCallback([this](int done, int total) {
    if (total > 0) label_progress_->SetBkImage(ProgressImage(kProgressWidth * done / total));
  });
  auto finished = ToWeakCallback([this](bool, const std::string&) {
    uninstalling_ = false;
    tb_main_->SelectItem(u"box_result");
  });
  task->on_step = [step](const std::string& text) {
    nbase::PostTaskToThread(kUiThread, [step, text] { step(text); });
  };
  task->on_progress = [progress](int done, int total) {
    nbase::PostTaskToThread(kUiThread, [progress, done, total] { progress(done, total); });
  };
  task->on_done = [finished](bool ok, const std::string& message) {
    nbase::PostTaskToThread(kUiThread, [finished, ok, message] { finished(ok, message); });
  };
  nbase::PostTaskToThread(install::kGlobalMiscThread, [task] { task->Run(); });
}

MainForm* ShowMainForm(MainFormContext context) {
  return install::ShowSetupWindow<MainForm>(kMainWindowId, std::move(context));
}

}  // namespace zettrapad::uninstall
