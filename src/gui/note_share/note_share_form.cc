/*
 * Drives the share dialog of a note across three pages: 0 holds the settings for creating or
 * modifying a share, 1 the result of a public share, 2 the result of a private one with its
 * password. An opening fills page 0; a successful create or modify leads to page 1 or 2, from
 * where the share can be copied, edited again on page 0, or cancelled. Requests are posted to the
 * share manager and answer through weak callbacks of the window, so an answer after closing does
 * nothing. The loading overlay doubles as the busy flag that holds back a second request.
 */
#include "src/gui/note_share/note_share_form.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/content_menu.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/snapshot_window_parts.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_openers.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {
namespace {

using Share = DecisionManagerForShareNote;

using gui_shortcuts::kCorner8;

// |label| is more than a name: it is the period value sent with a create or modify, and a stored
// share's validity is matched against it. Changing a label changes both.
struct Period {
  const char16_t* option;
  const char16_t* label;
};
// In the order the choice is read.
constexpr Period kPeriods[] = {{u"opt_share_period_type_one_day1", u"1天"},
                               {u"opt_share_period_type_seven_day1", u"7天"},
                               {u"opt_share_period_type_thirty_day1", u"30天"},
                               {u"opt_share_period_type_forever1", u"永久有效"}};

std::u16string ShareFolder() { return GetThemeFreeFolder() + u"note_share/"; }

// Ranges are spelled out so that letters and digits outside ASCII, such as "é", are refused
// whatever the locale.
bool IsAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

// |call| runs in a later task, after the caller has returned, so it must hold copies of what it
// needs and no references to locals. The weak callback belongs to the manager, which drops the
// call if the manager is gone by then.
void PostToShareManager(std::function<void(DecisionManagerForShareNote&)> call) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Share& manager = Share::GetInstance();
  nbase::PostTaskToThread(
      kUiThreadNumber,
      manager.ToWeakCallback([&manager, call = std::move(call)] { call(manager); }));
}

bool NormalizeSharePassword(const std::u16string& typed, std::u16string* password) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Checks come after trimming: " aB3x " gives "aB3x", while "abc" fails on length and "ab-1" on
  // the dash. |password| is written on success alone.
  const std::u16string text = NormalizeAndTrim(typed);
  if (text.size() != 4) return false;
  for (char16_t c : text) {
    if (!IsAsciiAlnum(c)) return false;
  }
  *password = text;
  return true;
}

void NoteShareForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  AttachInertRootHandlers(this);
  // May stay null when the layout lacks the tab box; every use checks for it.
  pages_ = dynamic_cast<ui::TabBox*>(FindControl(u"tb_content"));
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  if (auto* option = FindControl(u"opt_share_mode_private1")) {
    // These two handlers tie the password box to the mode. They have to be attached before
    // InitNewShare or InitModifyShare runs, since those set the mode by selecting an option and
    // rely on the handlers to show or hide the box.
    option->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      if (ui::Control* box = FindControl(u"vbox_password1")) box->SetVisible(true);
      if (ui::Control* edit = FindControl(u"re_password1")) edit->SetFocus();
      return true;
    }));
  }
  if (auto* option = FindControl(u"opt_share_mode_public1")) {
    option->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      if (ui::Control* box = FindControl(u"vbox_password1")) box->SetVisible(false);
      return true;
    }));
  }
  OnWindowControlClick(this, u"btn_create1", [this] { OnCreateClick(); });
  OnWindowControlClick(this, u"btn_modify1", [this] { OnModifyClick(); });
  for (const char16_t* name : {u"re_url2", u"re_url3", u"re_password3"}) {
    // The box pointer is kept by the handler; the box is a control of this window, and the weak
    // callback does not outlive the window's use.
    if (auto* box = dynamic_cast<ui::RichEdit*>(FindControl(name))) {
      box->AttachMenu(ToWeakCallback([this, box](ui::EventArgs*) {
        ShowCopyMenu(box);
        return true;
      }));
    }
  }
  for (const char16_t* name : {u"btn_cancel_share2", u"btn_cancel_share3"}) {
    OnWindowControlClick(this, name, [this] { ConfirmCancelShare(); });
  }
  for (const char16_t* name : {u"btn_modify2", u"btn_modify3"}) {
    OnWindowControlClick(this, name, [this] { OnEditShareClick(); });
  }
  OnWindowControlClick(this, u"btn_copy2", [this] { OnCopyPublicClick(); });
  OnWindowControlClick(this, u"btn_copy3", [this] { OnCopyPrivateClick(); });
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  ApplyTheme();
}

// Sets images and nothing else, so it can run again without attaching handlers a second time. The
// option images are looped over kPeriods, so a new period gets its images by being added there.
void NoteShareForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string f = ShareFolder();
  const std::u16string c = GetThemeFreeCommonFolder();
  SetWindowControlBkImage(this, u"control_icon_share", scale, f, u"icon_share");
  SetWindowButtonStateImages(this, u"btn_close", scale, c, u"btn_white_close_");
  SetWindowControlBkImage(this, u"control_icon_note_name", scale, f, u"icon_note_name");
  SetWindowControlBkImage(this, u"hbox_note_name1", scale, f, u"bk_note_name");
  SetWindowControlBkImage(this, u"hbox_period1", scale, f, u"bk_setting", kCorner8);
  SetWindowControlBkImage(this, u"hbox_mode1", scale, f, u"bk_setting", kCorner8);
  for (const Period& period : kPeriods) {
    SetWindowOptionStateImages(this, period.option, scale, f, u"ob_option_", kCorner8);
  }
  SetWindowOptionStateImages(this, u"opt_share_mode_private1", scale, f, u"ob_option_", kCorner8);
  SetWindowOptionStateImages(this, u"opt_share_mode_public1", scale, f, u"ob_option_", kCorner8);
  SetWindowControlBkImage(this, u"hbox_password1", scale, f, u"bk_setting", kCorner8);
  for (const char16_t* name : {u"btn_create1", u"btn_modify1", u"btn_modify2", u"btn_copy2",
                               u"btn_modify3", u"btn_copy3"}) {
    SetWindowButtonStateImages(this, name, scale, f, u"btn_confirm_", false, kCorner8);
  }
  for (const char16_t* name :
       {u"control_icon_tips1", u"control_icon_tips2", u"control_icon_tips3"}) {
    SetWindowControlBkImage(this, name, scale, f, u"icon_tips");
  }
  SetWindowControlBkImage(this, u"control_icon_success2", scale, f, u"icon_success");
  SetWindowControlBkImage(this, u"control_icon_success3", scale, f, u"icon_success");
  for (const char16_t* name : {u"re_url2", u"re_url3", u"re_password3"}) {
    SetWindowControlBkImage(this, name, scale, c, u"re_content_default", kCorner8);
  }
  SetWindowButtonStateImages(this, u"btn_cancel_share2", scale, f, u"btn_cancel_");
  SetWindowButtonStateImages(this, u"btn_cancel_share3", scale, f, u"btn_cancel_", false, kCorner8);
}

void NoteShareForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* tip = FindControl(u"hbox_tip")) {
    tip->SetFadeVisible(true);
    tip->SetFocus();
  }
  SetWindowControlText(this, u"label_tip", text);
}

void NoteShareForm::ShowLoading(bool show) { ShowLoadingOverlayWithRandomTip(this, show); }

// There is no separate busy member: the visible overlay is the state. Handlers that test this rely
// on ShowLoading being switched off in every answer, also in a failed one.
bool NoteShareForm::IsLoading() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = FindControl(u"vbox_loading");
  return loading && loading->IsVisible();
}

std::u16string NoteShareForm::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  // The label keeps its last text after the tip hides, so a hidden tip has to be reported as empty
  // here.
  return tip && tip->IsVisible() ? GetWindowControlText(this, u"label_tip") : u"";
}

// -1 without a tab box.
int NoteShareForm::GetPage() const { return pages_ ? pages_->GetCurSel() : -1; }

// A missing box or one of another class reads as empty text.
std::u16string NoteShareForm::BoxText(const char16_t* name) const {
  auto* box = dynamic_cast<ui::RichEdit*>(FindControl(name));
  return box ? box->GetText() : u"";
}

void NoteShareForm::SetBoxText(const char16_t* name, const std::u16string& text) {
  if (auto* box = dynamic_cast<ui::RichEdit*>(FindControl(name))) box->SetText(text);
}

void NoteShareForm::SelectPeriodOption(const std::u16string& period) {
  // The first period is the fallback: "30天" selects the thirty-day option, while an empty or
  // unknown value ends up at one day.
  const char16_t* chosen = kPeriods[0].option;
  for (const Period& p : kPeriods) {
    if (period == p.label) chosen = p.option;
  }
  if (auto* option = dynamic_cast<ui::Option*>(FindControl(chosen))) option->Selected(true, true);
}

void NoteShareForm::SetModeAndPassword(bool private_mode, const std::u16string& password) {
  // The password goes into its box in public mode too, so a user who switches to private finds one
  // ready.
  SetBoxText(u"re_password1", password);
  const char16_t* name = private_mode ? u"opt_share_mode_private1" : u"opt_share_mode_public1";
  auto* option = dynamic_cast<ui::Option*>(FindControl(name));
  if (!option) return;
  if (option->IsSelected()) {
    // The mode handlers run for the same mode again too.
    option->Selected(false, false);
  }
  option->Selected(true, true);
}

// Create and modify share page 0; exactly one of the two buttons is wanted at a time.
void NoteShareForm::ShowCreateButton(bool create) {
  if (ui::Control* button = FindControl(u"btn_create1")) button->SetFadeVisible(create);
  if (ui::Control* button = FindControl(u"btn_modify1")) button->SetFadeVisible(!create);
}

void NoteShareForm::InitNewShare(const std::u16string& note_kind, const std::u16string& team_id,
                                 const std::u16string& remote_note_id,
                                 const std::u16string& title) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The form may stand on a result page, so it is brought back to the settings first.
  if (pages_ && pages_->GetCurSel() != 0) pages_->SelectItem(0);
  const std::u16string password = Share::GenerateAccessPassword();
  SetWindowControlText(this, u"label_note_name1", title);
  SelectPeriodOption(u"永久有效");
  // A new share starts as public and permanent; the generated password waits in the hidden box.
  SetModeAndPassword(false, password);
  ShowCreateButton(true);
  note_kind_ = note_kind;
  team_id_ = team_id;
  remote_note_id_ = remote_note_id;
  // The note fields and the share fields are set alternately: here the share is cleared, which
  // makes OnModifyClick refuse, and InitModifyShare does the reverse. Both kinds of field filled
  // at once would let either request through.
  share_id_.clear();
  share_link_.clear();
}

void NoteShareForm::InitModifyShare(const Share::NoteShareInfoType& share) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (pages_ && pages_->GetCurSel() != 0) pages_->SelectItem(0);
  // A share that was public may have no password; a generated one fills the box for a switch to
  // private.
  const std::u16string password =
      share.access_pwd.empty() ? Share::GenerateAccessPassword() : share.access_pwd;
  SetWindowControlText(this, u"label_note_name1", share.note_title);
  SelectPeriodOption(share.validity);
  SetModeAndPassword(IsSettingOn(share.privacy), password);
  ShowCreateButton(false);
  note_kind_.clear();
  team_id_.clear();
  remote_note_id_.clear();
  // The link is kept along with the id, because the answer to a modify brings no link and the
  // result page needs one.
  share_id_ = share.share_id;
  share_link_ = share.share_link;
}

// Reads the settings of page 0 and reports what is wrong itself: a tip when no period is selected,
// the error label and the focus for a bad password. Callers just return on false.
bool NoteShareForm::ReadChoices(std::u16string* period, bool* private_mode,
                                std::u16string* password) {
  period->clear();
  for (const Period& p : kPeriods) {
    auto* option = dynamic_cast<ui::Option*>(FindControl(p.option));
    if (option && option->IsSelected()) {
      *period = p.label;
      break;
    }
  }
  if (period->empty()) {
    ShowTip(u"参数错误");
    return false;
  }
  auto* mode = dynamic_cast<ui::Option*>(FindControl(u"opt_share_mode_private1"));
  *private_mode = mode && mode->IsSelected();
  password->clear();
  // A public share needs no password, so whatever the hidden box holds is not checked and
  // |password| stays empty.
  if (!*private_mode) return true;
  if (NormalizeSharePassword(BoxText(u"re_password1"), password)) return true;
  if (ui::Control* error = FindControl(u"label_password_err1")) error->SetVisible(true);
  if (ui::Control* edit = FindControl(u"re_password1")) edit->SetFocus();
  return false;
}

// The page follows the mode: 2 has boxes for link and password, 1 for the link alone.
void NoteShareForm::ShowResult(const std::u16string& link, bool private_mode,
                               const std::u16string& password) {
  if (private_mode) {
    if (pages_) pages_->SelectItem(2);
    SetBoxText(u"re_url3", link);
    SetBoxText(u"re_password3", password);
  } else {
    if (pages_) pages_->SelectItem(1);
    SetBoxText(u"re_url2", link);
  }
}

void NoteShareForm::OnCreateClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsLoading()) return;
  // An empty team id is let through. Both tested fields are cleared after a successful create, so
  // the same note is not shared twice from one opening.
  if (note_kind_.empty() || remote_note_id_.empty()) return ShowTip(u"当前没有要创建的便签");
  const std::u16string title = GetWindowControlText(this, u"label_note_name1");
  std::u16string period;
  bool private_mode = false;
  std::u16string password;
  // Ahead of ShowLoading, so refused input leaves no overlay behind.
  if (!ReadChoices(&period, &private_mode, &password)) return;
  ShowLoading(true);
  // Mode and password are copied at the click, so the result page shows what was sent, not what
  // the controls hold when the answer arrives.
  auto done = ToWeakCallback([this, private_mode, password](bool ok, const std::u16string& message,
                                                            const std::u16string& share_id,
                                                            const std::u16string& link) {
    ShowLoading(false);
    // The note fields stay as they are on failure, so the user can press create again.
    if (!ok) {
      share_id_.clear();
      share_link_.clear();
      return ShowTip(message);
    }
    note_kind_.clear();
    remote_note_id_.clear();
    share_id_ = share_id;
    share_link_ = link;
    ShowResult(link, private_mode, password);
  });
  // Members are copied into the request, since it runs in a later task and the answer clears some
  // of them.
  PostToShareManager([done, team = team_id_, kind = note_kind_, note = remote_note_id_, title,
                      period, private_mode, password](Share& manager) {
    manager.ShareNote({done}, team, kind, note, title, period, private_mode, password);
  });
}

void NoteShareForm::OnModifyClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsLoading()) return;
  // The link is needed as well as the id: it is what ShowResult puts on the result page.
  if (share_id_.empty() || share_link_.empty()) return ShowTip(u"当前没有要修改的分享");
  std::u16string period;
  bool private_mode = false;
  std::u16string password;
  if (!ReadChoices(&period, &private_mode, &password)) return;
  ShowLoading(true);
  ResultCallback done = ToWeakCallback(
      [this, link = share_link_, private_mode, password](bool ok, const std::u16string& message) {
        ShowLoading(false);
        if (!ok) return ShowTip(message);
        ShowResult(link, private_mode, password);
      });
  PostToShareManager([done, id = share_id_, period, private_mode, password](Share& manager) {
    manager.ModifyShare({done}, id, period, private_mode, password);
  });
}

void NoteShareForm::OnEditShareClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsLoading()) return;
  if (share_id_.empty()) return ShowTip(u"当前没有要修改的分享");
  ShowLoading(true);
  // The share is read from the manager and not rebuilt from the form, so page 0 opens with its
  // stored period, mode and password. A failed read leaves the result page up.
  auto done = ToWeakCallback(
      [this](bool ok, const std::u16string& message, const Share::NoteShareInfoType& share) {
        ShowLoading(false);
        if (!ok) return ShowTip(message);
        InitModifyShare(share);
      });
  PostToShareManager([done, id = share_id_](Share& manager) { manager.GetShare({done}, id); });
}

// Asks first; the deletion itself starts in OnCancelShareConfirmed, and not at all if the window
// has gone by the time of the answer.
void NoteShareForm::ConfirmCancelShare() {
  if (IsLoading()) return;
  AskOver(this, u"确定取消分享吗？取消后分享链接将被删除，下次分享需重新生成。", u"确定",
          ToWeakCallback([this] { OnCancelShareConfirmed(); }));
}

void NoteShareForm::OnCancelShareConfirmed() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Tested again here, because ConfirmCancelShare looks at the loading state but not at the id.
  if (share_id_.empty()) return ShowTip(u"当前没有要修改的分享");
  ShowLoading(true);
  ResultCallback done = ToWeakCallback([this](bool ok, const std::u16string& message) {
    ShowLoading(false);
    if (!ok) return ShowTip(message);
    ShowTip(u"取消成功");
    // The window stays up for 1000 ms so the success tip can be read. It is disabled meanwhile, as
    // share_id_ still holds the deleted share and a click could start a request on it.
    EnableWindow(false);
    nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                                     EnableWindow(true);
                                     Close(1);
                                   }),
                                   nbase::TimeDelta::FromMilliseconds(1000));
  });
  PostToShareManager(
      [done, id = share_id_](Share& manager) { manager.DeleteShares({done}, {id}); });
}

void NoteShareForm::OnCopyResult(bool ok, const std::u16string& message) {
  ShowTip(ok ? u"复制成功" : message);
}

// Copies what the box shows. The manager composes the text; false and the empty password mark a
// public share.
void NoteShareForm::OnCopyPublicClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done =
      ToWeakCallback([this](bool ok, const std::u16string& message) { OnCopyResult(ok, message); });
  PostToShareManager([done, link = BoxText(u"re_url2")](Share& manager) {
    manager.CopyShareText({done}, link, false, u"");
  });
}

void NoteShareForm::OnCopyPrivateClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResultCallback done =
      ToWeakCallback([this](bool ok, const std::u16string& message) { OnCopyResult(ok, message); });
  // The same path as for a public share, with the mode flag true and the password taken from its
  // box.
  PostToShareManager([done, link = BoxText(u"re_url3"), pwd = BoxText(u"re_password3")](
                         Share& manager) { manager.CopyShareText({done}, link, true, pwd); });
}

void NoteShareForm::OnContentMenuCopy(ui::RichEdit* box) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Puts the whole text of the one box on the clipboard as it is, unlike the copy buttons, which
  // go through the manager's CopyShareText.
  ShowTip(SetClipboardText(box->GetText()) ? u"复制成功" : u"复制失败");
}

void NoteShareForm::ShowCopyMenu(ui::RichEdit* box) {
  // Copy is the one action given; the two null handlers belong to entries that are hidden below.
  auto* menu = new ContentMenu(ToWeakCallback([this, box] { OnContentMenuCopy(box); }), nullptr,
                               nullptr, GetHWND());
  // After a failed open |menu| is not touched again.
  if (!OpenContentMenu(menu, false, ui::GetCursorPos(), u"NOTE_SHARE_CONTENT_MENU")) return;
  // Hidden before Show, so the menu comes up without them.
  for (const char16_t* name : {u"me_paste", u"me_all"}) {
    if (ui::Control* item = menu->FindControl(name)) item->SetVisible(false);
  }
  menu->Show();
}

NoteShareForm* ShowNoteShareFormOnMonitor(HMONITOR monitor, const std::u16string& id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ShowFormOnMonitor<NoteShareForm>(monitor, id);
}

void FillNoteShareOpeners(WindowOpeners* o) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  o->ShowNoteShareForm = [](HMONITOR monitor, const std::u16string& note_kind,
                            const std::u16string& team_id, const std::u16string& remote_note_id,
                            const std::u16string& title) {
    NoteShareForm* form = ShowNoteShareFormOnMonitor(monitor, kNoteShareWindowId);
    // No window, no share: the opener then ends without a message.
    if (!form) return;
    MakeFormTopMost(form);
    // Runs at every opening, so whatever note or share the form held before gives way to this
    // note.
    form->InitNewShare(note_kind, team_id, remote_note_id, title);
  };
}

}  // namespace zettrapad
