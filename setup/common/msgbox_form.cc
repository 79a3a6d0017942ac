/*
 * Shows a message box from a request and reports one yes-or-no answer. InitWindow fills the
 * controls and ties the yes and no buttons to Answer; a close without either reaches OnClose,
 * which reports no. Both share answered_, so on_result runs at most once, and on_closed follows
 * from the destructor.
 */
#include "setup/common/msgbox_form.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/windows_manager.h"
#include "platform/launch/default_app_launcher.h"

namespace zettrapad::install {
namespace {

constexpr UINT kSetupWindowStyle = 0xCE0000;

}  // namespace

MsgBoxForm::MsgBoxForm(MsgBoxRequest request) : request_(std::move(request)) {}

MsgBoxForm::~MsgBoxForm() {
  // on_closed runs before the check, so a window it opens and registers is counted and keeps the
  // message loop going.
  if (request_.on_closed) request_.on_closed();
  QuitWhenNoSetupWindow();
}

void QuitWhenNoSetupWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (nim_comp::WindowsManager::GetInstance()->GetAllWindows().empty()) ui::PostQuitMessage(0);
}

void MsgBoxForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetText(ui::LanguageTable::GetText(u"STRID_MSGBOX_FORM_TITLE"));
  label_title_ = dynamic_cast<ui::Label*>(FindControl(u"label_title"));
  label_content_ = dynamic_cast<ui::Label*>(FindControl(u"label_content"));
  btn_link_ = dynamic_cast<ui::Button*>(FindControl(u"btn_link"));
  btn_no_ = dynamic_cast<ui::Button*>(FindControl(u"btn_no"));
  btn_yes_ = dynamic_cast<ui::Button*>(FindControl(u"btn_yes"));
  if (!label_title_ || !label_content_ || !btn_link_ || !btn_no_ || !btn_yes_) return;
  label_title_->SetText(request_.title);
  label_content_->SetText(request_.content);
  btn_link_->SetText(request_.link_text);
  btn_yes_->SetText(request_.yes_text);
  btn_no_->SetText(request_.no_text);
  // |buttons| is a set of bits: 3 shows yes and no without the link, 5 shows yes and the link.
  btn_yes_->SetVisible((request_.buttons & 1) != 0);
  btn_no_->SetVisible((request_.buttons & 2) != 0);
  btn_link_->SetVisible((request_.buttons & 4) != 0);
  btn_yes_->AttachClick(ToWeakCallback([this](ui::EventArgs*) {
    Answer(true);
    return true;
  }));
  btn_no_->AttachClick(ToWeakCallback([this](ui::EventArgs*) {
    Answer(false);
    return true;
  }));
  btn_link_->AttachClick(ToWeakCallback([this](ui::EventArgs*) {
    // The task holds its own copy of the address, since the form may be gone before it runs.
    // Following the link is not an answer, so Answer is not called.
    nbase::PostTaskToThread(kGlobalMiscThread,
                            [url = request_.link_url] { platform::OpenWebPage(url); });
    return true;
  }));
}

void MsgBoxForm::Answer(bool yes) {
  if (answered_) return;
  // Set before the callback, so that a close triggered inside it finds the question answered and
  // OnClose does not report again.
  answered_ = true;
  if (request_.on_result) request_.on_result(yes);
  Close(1);
}

LRESULT MsgBoxForm::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!answered_) {
    answered_ = true;
    if (request_.on_result) request_.on_result(false);
  }
  return nim_comp::WindowEx::OnClose(msg, wparam, lparam, handled);
}

nim_comp::WindowEx* FindSetupWindow(const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return nim_comp::WindowsManager::GetInstance()->GetWindow(kSetupWindowClassName, id);
}

bool CreateSetupWindow(nim_comp::WindowEx* form, HWND owner) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!form->Create(100, owner, kSetupWindowClassName, kSetupWindowStyle, 0, true)) return false;
  form->CenterWindow();
  return true;
}

MsgBoxForm* ShowMsgBox(MsgBoxRequest request) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowSetupWindow<MsgBoxForm>(kMsgBoxWindowId, std::move(request));
}

// Makes a new form on each call and passes no window id. |owner| becomes the window's owner and is
// also handed to ShowModalFake; a null result means the window could not be created.
MsgBoxForm* ShowMsgBoxOver(HWND owner, MsgBoxRequest request) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* form = new MsgBoxForm(std::move(request));
  if (!CreateSetupWindow(form, owner)) return nullptr;
  form->ShowModalFake(owner);
  return form;
}

}  // namespace zettrapad::install
