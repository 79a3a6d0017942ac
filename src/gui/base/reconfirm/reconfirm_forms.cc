#include "src/gui/base/reconfirm/reconfirm_forms.h"

#include "kit/base/format.h"
#include "kit/ui/core/box.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_names.h"

namespace zettrapad {
namespace {

void RunNow(const nbase::StdClosure& task) {
  if (task) task();
}

}  // namespace

// ---- ReconfirmForm ----

ReconfirmForm::ReconfirmForm(std::u16string tips, std::u16string confirm_text,
                             std::u16string cancel_text, nbase::StdClosure on_shown,
                             nbase::StdClosure on_closed, nbase::StdClosure on_confirmed,
                             nbase::StdClosure on_cancelled)
    : ReconfirmForm(u"vqx_reconfirm.xml", NewDialogId(u"zettrapad_reconfirm_window_id_"),
                    std::move(tips), std::move(confirm_text), std::move(cancel_text),
                    std::move(on_shown), std::move(on_closed), std::move(on_confirmed),
                    std::move(on_cancelled)) {}

ReconfirmForm::ReconfirmForm(std::u16string skin_file, std::u16string window_id,
                             std::u16string tips, std::u16string confirm_text,
                             std::u16string cancel_text, nbase::StdClosure on_shown,
                             nbase::StdClosure on_closed, nbase::StdClosure on_confirmed,
                             nbase::StdClosure on_cancelled)
    : ReconfirmFormBase(std::move(skin_file), std::move(window_id)),
      tips_(std::move(tips)),
      confirm_text_(std::move(confirm_text)),
      cancel_text_(std::move(cancel_text)),
      on_shown_(std::move(on_shown)),
      on_closed_(std::move(on_closed)),
      on_confirmed_(std::move(on_confirmed)),
      on_cancelled_(std::move(on_cancelled)) {
  SetEnterButton(u"btn_confirm");
}

void ReconfirmForm::BindControls() {
  OnClick(u"btn_cancel", [this] {
    Close(1);
    PostToUi(on_cancelled_);
  });
  OnClick(u"btn_confirm", [this] {
    Close(1);
    PostToUi(on_confirmed_);
  });
  CloseOnClick(u"btn_close");
  SetControlText(u"label_tips", tips_);
  SetControlText(u"btn_confirm", confirm_text_);
  SetControlText(u"btn_cancel", cancel_text_);
}

void ReconfirmForm::AfterBind() { PostToUi(on_shown_); }

LRESULT ReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  PostToUi(on_closed_);
  handled = false;
  return 0;
}

// ---- CommonReconfirmForm ----

CommonReconfirmForm::CommonReconfirmForm()
    : ReconfirmFormBase(u"vqx_common_reconfirm.xml", kCommonReconfirmWindowId) {
  SetEnterButton(u"btn_confirm");
}

void CommonReconfirmForm::BindControls() {
  CloseOnClick(u"btn_cancel");
  CloseOnClick(u"btn_close");
  OnClick(u"btn_confirm", [this] {
    Close(1);
    PostToUi(on_confirmed_);
  });
}

void CommonReconfirmForm::ShowReconfirm(const std::u16string& tips,
                                        const std::u16string& confirm_text, bool show_cancel,
                                        nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                                        nbase::StdClosure on_confirmed) {
  SetReconfirmInfo(tips, confirm_text, show_cancel, u"取消", std::move(on_shown),
                   std::move(on_closed), std::move(on_confirmed));
}

void CommonReconfirmForm::SetReconfirmInfo(const std::u16string& tips,
                                           const std::u16string& confirm_text, bool show_cancel,
                                           const std::u16string& cancel_text,
                                           nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                                           nbase::StdClosure on_confirmed) {
  SetControlText(u"label_tips", tips);
  SetControlText(u"btn_confirm", confirm_text);
  if (ui::Control* cancel = FindControl(u"btn_cancel")) cancel->SetFadeVisible(show_cancel);
  SetControlText(u"btn_cancel", cancel_text);
  on_shown_ = std::move(on_shown);
  on_closed_ = std::move(on_closed);
  on_confirmed_ = std::move(on_confirmed);
  PostToUi(on_shown_);
}

LRESULT CommonReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  PostToUi(on_closed_);
  handled = false;
  return 0;
}

// ---- CommonReconfirmExForm and its never-show kin ----

CommonReconfirmExForm::CommonReconfirmExForm(std::u16string tips, nbase::StdClosure on_shown,
                                             nbase::StdClosure on_closed,
                                             NeverShowConfirmed on_confirmed)
    : CommonReconfirmExForm(
          u"vqx_common_reconfirm_ex.xml", NewDialogId(u"zettrapad_common_reconfirm_ex_window_id_"),
          std::move(tips), std::move(on_shown), std::move(on_closed), std::move(on_confirmed)) {}

CommonReconfirmExForm::CommonReconfirmExForm(std::u16string skin_file, std::u16string window_id,
                                             std::u16string tips, nbase::StdClosure on_shown,
                                             nbase::StdClosure on_closed,
                                             NeverShowConfirmed on_confirmed)
    : ReconfirmFormBase(std::move(skin_file), std::move(window_id)),
      tips_(std::move(tips)),
      on_shown_(std::move(on_shown)),
      on_closed_(std::move(on_closed)),
      on_confirmed_(std::move(on_confirmed)) {
  SetEnterButton(u"btn_confirm");
}

void CommonReconfirmExForm::BindControls() {
  CloseOnClick(u"btn_cancel");
  CloseOnClick(u"btn_close");
  OnClick(u"btn_confirm", [this] { ConfirmWithNeverShow(); });
  if (!tips_.empty()) SetControlText(u"label_tips", tips_);
}

void CommonReconfirmExForm::AfterBind() { RunNow(on_shown_); }

void CommonReconfirmExForm::ConfirmWithNeverShow() {
  const bool never_show = IsControlSelected(u"cb_never_show");
  Close(1);
  if (on_confirmed_) on_confirmed_(never_show, gAppConstants->setting_on);
}

LRESULT CommonReconfirmExForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  RunNow(on_closed_);
  handled = false;
  return 0;
}

HideNoteReconfirmForm::HideNoteReconfirmForm(nbase::StdClosure on_shown,
                                             nbase::StdClosure on_closed,
                                             NeverShowConfirmed on_confirmed)
    : CommonReconfirmExForm(u"vqx_hide_note_reconfirm.xml",
                            NewDialogId(u"zettrapad_hide_note_reconfirm_window_id_"), u"",
                            std::move(on_shown), std::move(on_closed), std::move(on_confirmed)) {}

NoteFormKilledReconfirmForm::NoteFormKilledReconfirmForm(NeverShowConfirmed on_confirmed)
    : CommonReconfirmExForm(u"vqx_note_form_killed_reconfirm.xml",
                            u"zettrapad_note_form_killed_reconfirm_window_id", u"", nullptr,
                            nullptr, std::move(on_confirmed)) {}

void NoteFormKilledReconfirmForm::BindControls() {
  CommonReconfirmExForm::BindControls();
  OnClick(u"btn_go", [] { OpenSitePageAsync(gAppConstants->web_page_user_help_all); });
}

LRESULT NoteFormKilledReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  handled = false;
  return 0;
}

// ---- Removal of notes and items ----

RemoveNoteReconfirmForm::RemoveNoteReconfirmForm(nbase::StdClosure on_shown,
                                                 nbase::StdClosure on_closed,
                                                 nbase::StdClosure on_confirmed)
    : RemoveNoteReconfirmForm(u"vqx_remove_note_reconfirm.xml",
                              u"zettrapad_remove_note_reconfirm_window_id_", std::move(on_shown),
                              std::move(on_closed), std::move(on_confirmed)) {}

RemoveNoteReconfirmForm::RemoveNoteReconfirmForm(std::u16string skin_file,
                                                 const char16_t* id_prefix,
                                                 nbase::StdClosure on_shown,
                                                 nbase::StdClosure on_closed,
                                                 nbase::StdClosure on_confirmed)
    : ReconfirmFormBase(std::move(skin_file), NewDialogId(id_prefix)),
      on_shown_(std::move(on_shown)),
      on_closed_(std::move(on_closed)),
      on_confirmed_(std::move(on_confirmed)) {
  SetEnterButton(u"btn_confirm");
}

void RemoveNoteReconfirmForm::BindControls() {
  CloseOnClick(u"btn_cancel");
  CloseOnClick(u"btn_close");
  OnClick(u"btn_confirm", [this] {
    Close(1);
    RunNow(on_confirmed_);
  });
}

void RemoveNoteReconfirmForm::AfterBind() { RunNow(on_shown_); }

LRESULT RemoveNoteReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  RunNow(on_closed_);
  handled = false;
  return 0;
}

RemoveItemReconfirmForm::RemoveItemReconfirmForm(nbase::StdClosure on_shown,
                                                 nbase::StdClosure on_closed,
                                                 nbase::StdClosure on_confirmed)
    : RemoveNoteReconfirmForm(u"vqx_remove_item_reconfirm.xml",
                              u"zettrapad_remove_item_reconfirm_window_id_", std::move(on_shown),
                              std::move(on_closed), std::move(on_confirmed)) {}

// ---- Folders and teams ----

SelectionReconfirmForm::SelectionReconfirmForm(std::u16string skin_file, std::u16string window_id,
                                               std::vector<std::pair<std::u16string, int>> buttons)
    : ReconfirmFormBase(std::move(skin_file), std::move(window_id)), buttons_(std::move(buttons)) {}

void SelectionReconfirmForm::BindControls() {
  CloseOnClick(u"btn_close");
  CloseOnClick(u"btn_cancel");
  for (const auto& [name, selection] : buttons_) {
    OnClick(name, [this, selection = selection] {
      Close(1);
      if (on_selected_) PostToUi([answer = on_selected_, selection] { answer(selection); });
    });
  }
}

void SelectionReconfirmForm::Fill(const std::u16string& label, const std::u16string& tips,
                                  nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                                  Answer on_selected) {
  on_closed_ = std::move(on_closed);
  on_selected_ = std::move(on_selected);
  if (!label.empty()) SetControlText(label, tips);
  PostToUi(std::move(on_shown));
}

LRESULT SelectionReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  PostToUi(on_closed_);
  handled = false;
  return 0;
}

void SelectionReconfirmForm::ApplyTheme() { ApplyDeleteIconTheme(); }

namespace {

template <class Enum>
SelectionReconfirmForm::Answer AsAnswer(std::function<void(const Enum&)> on_selected) {
  if (!on_selected) return nullptr;
  return [on_selected = std::move(on_selected)](int selection) {
    const Enum value = static_cast<Enum>(selection);
    on_selected(value);
  };
}

}  // namespace

DeleteFolderReconfirmForm::DeleteFolderReconfirmForm()
    : SelectionReconfirmForm(u"vqx_delete_folder_reconfirm.xml",
                             u"zettrapad_delete_folder_reconfirm_window_id",
                             {{u"btn_delete", kDelete}, {u"btn_disband", kDisband}}) {}

void DeleteFolderReconfirmForm::ShowReconfirm(const std::u16string& tips,
                                              nbase::StdClosure on_shown,
                                              nbase::StdClosure on_closed,
                                              std::function<void(const eSelection&)> on_selected) {
  Fill(u"label_disband_tips", tips, std::move(on_shown), std::move(on_closed),
       AsAnswer(std::move(on_selected)));
}

DisbandFolderReconfirmForm::DisbandFolderReconfirmForm()
    : SelectionReconfirmForm(u"vqx_disband_folder_reconfirm.xml",
                             u"zettrapad_disband_folder_reconfirm_window_id",
                             {{u"btn_disband", kDisband}}) {}

void DisbandFolderReconfirmForm::ShowReconfirm(const std::u16string& tips,
                                               nbase::StdClosure on_shown,
                                               nbase::StdClosure on_closed,
                                               std::function<void(const eSelection&)> on_selected) {
  Fill(u"label_disband_tips", tips, std::move(on_shown), std::move(on_closed),
       AsAnswer(std::move(on_selected)));
}

DeleteTeamReconfirmForm::DeleteTeamReconfirmForm()
    : SelectionReconfirmForm(u"vqx_delete_team_reconfirm.xml",
                             u"zettrapad_delete_team_reconfirm_window_id",
                             {{u"btn_delete", kDelete}, {u"btn_disband", kDisband}}) {}

void DeleteTeamReconfirmForm::ShowReconfirm(nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                                            std::function<void(const eSelection&)> on_selected) {
  Fill(u"", u"", std::move(on_shown), std::move(on_closed), AsAnswer(std::move(on_selected)));
}

DisbandTeamReconfirmForm::DisbandTeamReconfirmForm()
    : SelectionReconfirmForm(u"vqx_disband_team_reconfirm.xml",
                             u"zettrapad_disband_team_reconfirm_window_id",
                             {{u"btn_disband", kDisband}}) {}

void DisbandTeamReconfirmForm::ShowReconfirm(nbase::StdClosure on_shown,
                                             nbase::StdClosure on_closed,
                                             std::function<void(const eSelection&)> on_selected) {
  Fill(u"", u"", std::move(on_shown), std::move(on_closed), AsAnswer(std::move(on_selected)));
}

// ---- To-do questions ----

TodoItemDoReconfirmForm::TodoItemDoReconfirmForm(bool abandon, int count,
                                                 nbase::StdClosure on_shown,
                                                 nbase::StdClosure on_closed,
                                                 std::function<void(bool skip)> on_confirmed)
    : ReconfirmFormBase(u"vqx_todo_item_do_reconfirm.xml",
                        u"zettrapad_todo_item_do_reconfirm_window_id"),
      abandon_(abandon),
      count_(count),
      on_shown_(std::move(on_shown)),
      on_closed_(std::move(on_closed)),
      on_confirmed_(std::move(on_confirmed)) {
  SetEnterButton(u"btn_confirm");
}

void TodoItemDoReconfirmForm::BindControls() {
  SwallowBubbledEvents();
  CloseOnClick(u"btn_close");
  CloseOnClick(u"btn_cancel");
  OnClick(u"btn_confirm", [this] { OnConfirmClicked(); });
}

void TodoItemDoReconfirmForm::AfterBind() {
  const std::u16string count = nbase::FormatWideString(u"%d", count_);
  SetControlText(u"label_count", count);
  SetControlText(u"label_count2", count);
  ShowOptionWording(u"ob_do_all");
  ShowOptionWording(u"ob_skip");
  PostToUi(on_shown_);
}

void TodoItemDoReconfirmForm::ShowOptionWording(const std::u16string& option) {
  auto* box = dynamic_cast<ui::Box*>(FindControl(option));
  if (!box) return;
  ui::Control* done = FindSubControlByName(box, u"label_done");
  ui::Control* abandon = FindSubControlByName(box, u"label_abandon");
  if (!done || !abandon) return;
  done->SetFadeVisible(!abandon_);
  abandon->SetFadeVisible(abandon_);
}

void TodoItemDoReconfirmForm::OnConfirmClicked() {
  const bool skip = IsControlSelected(u"ob_skip");
  if (on_confirmed_) PostToUi([answer = on_confirmed_, skip] { answer(skip); });
  Close(1);
}

LRESULT TodoItemDoReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  PostToUi(on_closed_);
  handled = false;
  return 0;
}

TodoNoteOprReconfirmForm::TodoNoteOprReconfirmForm()
    : ReconfirmFormBase(u"vqx_todo_note_opr_reconfirm.xml",
                        u"zettrapad_todo_note_opr_reconfirm_window_id") {}

void TodoNoteOprReconfirmForm::BindControls() {
  SwallowBubbledEvents();
  CloseOnClick(u"btn_close");
  CloseOnClick(u"btn_cancel");
  OnClick(u"btn_confirm", [this] {
    Close(1);
    PostToUi(on_confirmed_);
  });
}

void TodoNoteOprReconfirmForm::ShowReconfirm(const std::u16string& first_line,
                                             const std::u16string& second_line,
                                             nbase::StdClosure on_shown,
                                             nbase::StdClosure on_closed,
                                             nbase::StdClosure on_confirmed) {
  on_closed_ = std::move(on_closed);
  on_confirmed_ = std::move(on_confirmed);
  SetControlText(u"label_tips1", first_line);
  SetControlText(u"label_tips2", second_line);
  PostToUi(std::move(on_shown));
}

LRESULT TodoNoteOprReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  PostToUi(on_closed_);
  handled = false;
  return 0;
}

void TodoNoteOprReconfirmForm::ApplyTheme() { ApplyDeleteIconTheme(); }

// ---- Yes or no ----

YesOrNoReconfirmForm::YesOrNoReconfirmForm(std::u16string tips, std::u16string yes_text,
                                           std::u16string no_text, nbase::StdClosure on_shown,
                                           nbase::StdClosure on_closed, nbase::StdClosure on_yes,
                                           nbase::StdClosure on_no)
    : ReconfirmFormBase(u"vqx_yes_or_no_reconfirm.xml",
                        NewDialogId(u"zettrapad_yes_or_no_reconfirm_window_id_")),
      tips_(std::move(tips)),
      yes_text_(std::move(yes_text)),
      no_text_(std::move(no_text)),
      on_shown_(std::move(on_shown)),
      on_closed_(std::move(on_closed)),
      on_yes_(std::move(on_yes)),
      on_no_(std::move(on_no)) {
  SetEnterButton(u"btn_yes");
}

void YesOrNoReconfirmForm::BindControls() {
  SwallowBubbledEvents();
  OnClick(u"btn_no", [this] { OnNoClicked(); });
  OnClick(u"btn_yes", [this] { OnYesClicked(); });
  CloseOnClick(u"btn_close");
  SetControlText(u"label_tips", tips_);
  SetControlText(u"btn_yes", yes_text_);
  SetControlText(u"btn_no", no_text_);
}

void YesOrNoReconfirmForm::AfterBind() { PostToUi(on_shown_); }

void YesOrNoReconfirmForm::OnYesClicked() {
  answer_ = true;
  Close(1);
}

void YesOrNoReconfirmForm::OnNoClicked() {
  answer_ = false;
  Close(1);
}

LRESULT YesOrNoReconfirmForm::OnClose(UINT, WPARAM, LPARAM, bool& handled) {
  PostToUi(answer_ ? on_yes_ : on_no_);
  PostToUi(on_closed_);
  handled = false;
  return 0;
}

}  // namespace zettrapad
