/*
 * Runs the confirmation dialogs from button lookup to the opener's closures. A dialog gets its
 * closures either at construction, to be used when InitWindow runs, or through a fill call on a
 * window that already has its controls. Both ways end in SetShownClosed followed by PostShown, in
 * that order, because PostShown posts whatever on_shown is stored at that moment. Answers close
 * the window first and are then posted to the UI thread, while on_closed runs directly inside
 * OnDestroy. The derived classes mostly choose a layout, a window id and the buttons to bind.
 */
#include "src/gui/base/reconfirm_forms.h"

#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/base/format.h"
#include "src/app/runtime/thread_numbers.h"
#include "src/gui/base/window_names.h"
#include "src/tool/random_ids.h"

namespace zettrapad {
namespace {

// Queues the closure rather than calling it, so it runs after the handler that posted it has
// returned. An empty closure is dropped here, which lets callers pass on whatever the opener gave
// them without a check.
void PostToUi(nbase::StdClosure task) {
  if (task) nbase::PostTaskToThread(kUiThreadNumber, std::move(task));
}

// A fresh UUID behind the prefix gives each instance its own window id, so several dialogs of one
// kind do not share an id.
std::u16string NewDialogId(const char16_t* prefix) { return prefix + CreateUuidString(); }

}  // namespace

ReconfirmDialogBase::ReconfirmDialogBase(std::u16string skin_file, std::u16string window_id)
    : skin_file_(std::move(skin_file)), window_id_(std::move(window_id)) {}

// Looks up each button by name and skips the ones a layout lacks, since one base serves many
// layouts. Overrides call this first and then add their own texts and answers.
void ReconfirmDialogBase::InitWindow() {
  SetAppIcon();
  for (const char16_t* name : {u"btn_cancel", u"btn_close"}) {
    if (ui::Control* button = FindControl(name)) {
      button->AttachClick([this](ui::EventArgs*) {
        Close(1);
        return true;
      });
    }
  }
  // The click goes through the virtual OnConfirm, which is empty in the base. Dialogs that bind
  // "btn_confirm" through BindAnswer leave it empty, so closing and answering come from that
  // binding alone.
  if (ui::Control* confirm = FindControl(u"btn_confirm")) {
    confirm->AttachClick([this](ui::EventArgs*) {
      OnConfirm();
      return true;
    });
  }
}

// Takes the closure out of the field before calling it, so it runs at most once even if the call
// leads back here. Unlike the answers it is not posted: the opener hears of the closing while the
// window is still being destroyed, and the base class finishes the destruction afterwards.
LRESULT ReconfirmDialogBase::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  nbase::StdClosure on_closed = std::move(on_closed_);
  on_closed_ = nullptr;
  if (on_closed) on_closed();
  return ScaleFormBase::OnDestroy(uMsg, wParam, lParam, bHandled);
}

// Replaces both closures together. Call it before PostShown, which reads on_shown_ as it stands
// then; on_closed_ is read only at destruction and can be replaced until that time.
void ReconfirmDialogBase::SetShownClosed(nbase::StdClosure on_shown, nbase::StdClosure on_closed) {
  on_shown_ = std::move(on_shown);
  on_closed_ = std::move(on_closed);
}

void ReconfirmDialogBase::FillAnswers(
    const std::u16string& label, const std::u16string& tips, nbase::StdClosure on_shown,
    nbase::StdClosure on_closed,
    std::vector<std::pair<std::u16string, nbase::StdClosure>> answers) {
  SetControlText(label, tips);
  // An empty answer binds nothing, so this call gives its button no closing either. That is why
  // Select returns an empty closure for an empty callback instead of a wrapper around it.
  for (auto& [button, answer] : answers) {
    if (answer) BindAnswer(button, std::move(answer));
  }
  SetShownClosed(std::move(on_shown), std::move(on_closed));
  PostShown();
}

// Turns one selection callback into a closure for one button. The callback is copied, so several
// buttons can share it with different numbers: with 1 and 2 bound, a click on the second calls
// on_selected(2).
nbase::StdClosure ReconfirmDialogBase::Select(const SelectionCallback& on_selected,
                                              int selection) {
  if (!on_selected) return nullptr;
  return [on_selected, selection] { on_selected(selection); };
}

// Posts on_shown at most once in the dialog's life; the flag makes later fills of the same dialog
// skip it. Some dialogs call this from InitWindow, and posting keeps the opener's closure from
// running in the middle of that set-up.
void ReconfirmDialogBase::PostShown() {
  if (shown_posted_) return;
  shown_posted_ = true;
  PostToUi(on_shown_);
}

// A missing control and a control that is not a label template both end as a null cast and give
// false. Callers here ignore the result, so a layout may leave a text out.
bool ReconfirmDialogBase::SetControlText(const std::u16string& name, const std::u16string& text) {
  auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(FindControl(name));
  if (!label) return false;
  label->SetText(text);
  return true;
}

// A layout without the box counts as not checked.
bool ReconfirmDialogBase::IsNeverShowChecked() const {
  auto* box = dynamic_cast<ui::CheckBox*>(FindControl(u"cb_never_show"));
  return box && box->IsChecked();
}

// Close comes before the post, so the answer runs once the closing is under way and may open
// another dialog. The closure lives in the click handler and a copy of it is posted, so the posted
// task does not depend on the dialog. An empty answer still closes the window.
void ReconfirmDialogBase::BindAnswer(const std::u16string& name, nbase::StdClosure answer) {
  ui::Control* button = FindControl(name);
  if (!button) return;
  button->AttachClick([this, answer = std::move(answer)](ui::EventArgs*) {
    Close(1);
    PostToUi(answer);
    return true;
  });
}

CommonReconfirmForm::CommonReconfirmForm()
    : ReconfirmDialogBase(u"vqx_common_reconfirm.xml", kCommonReconfirmWindowId) {}

// Needs the window created already, as it writes straight into the controls. Hiding the cancel
// button leaves "btn_close" working as a way out. The answer is kept in a field that OnConfirm
// reads, so filling the dialog again replaces the earlier answer.
void CommonReconfirmForm::ShowReconfirm(const std::u16string& tips,
                                        const std::u16string& confirm_text, bool show_cancel,
                                        nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                                        nbase::StdClosure on_confirmed) {
  SetControlText(u"label_tips", tips);
  SetControlText(u"btn_confirm", confirm_text);
  SetControlText(u"btn_cancel", u"取消");
  if (ui::Control* cancel = FindControl(u"btn_cancel")) cancel->SetVisible(show_cancel);
  on_confirmed_ = std::move(on_confirmed);
  SetShownClosed(std::move(on_shown), std::move(on_closed));
  PostShown();
}

void CommonReconfirmForm::OnConfirm() {
  Close(1);
  PostToUi(on_confirmed_);
}

CommonReconfirmExForm::CommonReconfirmExForm(std::u16string tips, nbase::StdClosure on_shown,
                                             nbase::StdClosure on_closed,
                                             NeverShowConfirmed on_confirmed)
    : CommonReconfirmExForm(u"vqx_common_reconfirm_ex.xml",
                            NewDialogId(u"zettrapad_common_reconfirm_ex_window_id_"),
                            std::move(tips), std::move(on_shown), std::move(on_closed),
                            std::move(on_confirmed)) {}

// Only stores the texts and closures, since the controls are looked up later. InitWindow puts the
// text in and posts on_shown.
CommonReconfirmExForm::CommonReconfirmExForm(std::u16string skin_file, std::u16string window_id,
                                             std::u16string tips, nbase::StdClosure on_shown,
                                             nbase::StdClosure on_closed,
                                             NeverShowConfirmed on_confirmed)
    : ReconfirmDialogBase(std::move(skin_file), std::move(window_id)),
      tips_(std::move(tips)),
      on_confirmed_(std::move(on_confirmed)) {
  SetShownClosed(std::move(on_shown), std::move(on_closed));
}

void CommonReconfirmExForm::InitWindow() {
  ReconfirmDialogBase::InitWindow();
  // Empty tips leave the text that the layout brings.
  if (!tips_.empty()) SetControlText(u"label_tips", tips_);
  PostShown();
}

void CommonReconfirmExForm::OnConfirm() {
  // The box is read before Close, so the answer does not depend on controls of a closing window.
  const bool never_show = IsNeverShowChecked();
  Close(1);
  // The check has to be made here: the wrapping lambda is never empty, so PostToUi would post it,
  // and calling an empty std::function inside throws. The string is "on" whether or not the box is
  // checked; the flag carries the choice.
  if (on_confirmed_) {
    PostToUi([cb = on_confirmed_, never_show] { cb(never_show, u"on"); });
  }
}

HideNoteReconfirmForm::HideNoteReconfirmForm(NeverShowConfirmed on_confirmed,
                                             nbase::StdClosure on_shown,
                                             nbase::StdClosure on_closed)
    : CommonReconfirmExForm(u"vqx_hide_note_reconfirm.xml",
                            NewDialogId(u"zettrapad_hide_note_reconfirm_window_id_"), u"",
                            std::move(on_shown), std::move(on_closed), std::move(on_confirmed)) {}

RemoveNoteReconfirmForm::RemoveNoteReconfirmForm(nbase::StdClosure on_confirmed,
                                                 nbase::StdClosure on_shown,
                                                 nbase::StdClosure on_closed)
    : RemoveNoteReconfirmForm(u"vqx_remove_note_reconfirm.xml",
                              u"zettrapad_remove_note_reconfirm_window_id_",
                              std::move(on_confirmed), std::move(on_shown), std::move(on_closed)) {}

// Keeps the answer for InitWindow, which binds it once the button can be found. The answer comes
// first among the closures here, before on_shown and on_closed, unlike in the Fill methods; all
// three have the same type, so the compiler does not catch a swap.
RemoveNoteReconfirmForm::RemoveNoteReconfirmForm(std::u16string skin_file,
                                                 const char16_t* id_prefix,
                                                 nbase::StdClosure on_confirmed,
                                                 nbase::StdClosure on_shown,
                                                 nbase::StdClosure on_closed)
    : ReconfirmDialogBase(std::move(skin_file), NewDialogId(id_prefix)) {
  SetShownClosed(std::move(on_shown), std::move(on_closed));
  confirmed_ = std::move(on_confirmed);
}

RemoveItemReconfirmForm::RemoveItemReconfirmForm(nbase::StdClosure on_confirmed,
                                                 nbase::StdClosure on_shown,
                                                 nbase::StdClosure on_closed)
    : RemoveNoteReconfirmForm(u"vqx_remove_item_reconfirm.xml",
                              u"zettrapad_remove_item_reconfirm_window_id_",
                              std::move(on_confirmed), std::move(on_shown), std::move(on_closed)) {}

ReconfirmForm::ReconfirmForm()
    : ReconfirmDialogBase(u"vqx_reconfirm.xml", NewDialogId(u"zettrapad_reconfirm_window_id_")) {}

// Sets the button texts before FillAnswers, whose last step posts on_shown.
void ReconfirmForm::Fill(const std::u16string& tips, const std::u16string& confirm_text,
                         const std::u16string& no_text, nbase::StdClosure on_shown,
                         nbase::StdClosure on_closed, nbase::StdClosure on_confirmed,
                         nbase::StdClosure on_no) {
  SetControlText(u"btn_confirm", confirm_text);
  SetControlText(u"btn_no", no_text);
  FillAnswers(u"label_tips", tips, std::move(on_shown), std::move(on_closed),
              {{u"btn_confirm", std::move(on_confirmed)}, {u"btn_no", std::move(on_no)}});
}

TodoItemDoReconfirmForm::TodoItemDoReconfirmForm(bool abandon, int count,
                                                 std::function<void(bool skip)> on_chosen,
                                                 nbase::StdClosure on_shown,
                                                 nbase::StdClosure on_closed)
    : ReconfirmDialogBase(u"vqx_todo_item_do_reconfirm.xml",
                          u"zettrapad_todo_item_do_reconfirm_window_id"),
      abandon_(abandon),
      count_(count),
      on_chosen_(std::move(on_chosen)) {
  SetShownClosed(std::move(on_shown), std::move(on_closed));
}

// One verb goes into all three texts, so they agree. With count 3 and abandon false the tips read
// "该事项之前还有3次重复未处理，请选择本次完成的方式：", and "ob_skip" reads "跳过之前的3次，只完成本次".
void TodoItemDoReconfirmForm::InitWindow() {
  ReconfirmDialogBase::InitWindow();
  const char16_t* verb = abandon_ ? u"放弃" : u"完成";
  SetControlText(u"label_tips", nbase::FormatWideString(
                                    u"该事项之前还有%d次重复未处理，请选择本次%s的方式：",
                                    count_, verb));
  SetControlText(u"ob_skip",
                 nbase::FormatWideString(u"跳过之前的%d次，只%s本次", count_, verb));
  SetControlText(u"ob_do_all", nbase::FormatWideString(u"之前的也一并%s", verb));
  PostShown();
}

// The choice is read before the window closes. An unselected or missing "ob_skip" gives false,
// which means the earlier occurrences are handled along with this one.
void TodoItemDoReconfirmForm::OnConfirm() {
  auto* skip = dynamic_cast<ui::Option*>(FindControl(u"ob_skip"));
  const bool skipped = skip && skip->IsSelected();
  Close(1);
  if (on_chosen_) PostToUi([cb = on_chosen_, skipped] { cb(skipped); });
}

// Also serves the delete-items dialog, which differs in layout and id prefix alone.
void RemoveNoteReconfirmForm::InitWindow() {
  ReconfirmDialogBase::InitWindow();
  BindAnswer(u"btn_confirm", confirmed_);
  PostShown();
}

TodoNoteOprReconfirmForm::TodoNoteOprReconfirmForm()
    : ReconfirmDialogBase(u"vqx_todo_note_opr_reconfirm.xml",
                          NewDialogId(u"zettrapad_todo_note_opr_reconfirm_window_id_")) {}

void TodoNoteOprReconfirmForm::Fill(const std::u16string& first_line,
                                    const std::u16string& second_line,
                                    nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                                    nbase::StdClosure on_confirmed) {
  SetControlText(u"label_tips2", second_line);
  FillAnswers(u"label_tips", first_line, std::move(on_shown), std::move(on_closed),
              {{u"btn_confirm", std::move(on_confirmed)}});
}

DeleteFolderReconfirmForm::DeleteFolderReconfirmForm()
    : ReconfirmDialogBase(u"vqx_delete_folder_reconfirm.xml",
                          NewDialogId(u"zettrapad_delete_folder_reconfirm_window_id_")) {}

// Reports 1 for "btn_delete" and 2 for "btn_disband". DisbandFolderReconfirmForm has its own
// kDisband with the value 1, so a callback must read the number by the dialog it came from.
void DeleteFolderReconfirmForm::Fill(const std::u16string& tips, nbase::StdClosure on_shown,
                                     nbase::StdClosure on_closed, SelectionCallback on_selected) {
  FillAnswers(u"label_disband_tips", tips, std::move(on_shown), std::move(on_closed),
              {{u"btn_delete", Select(on_selected, kDelete)},
               {u"btn_disband", Select(on_selected, kDisband)}});
}

DisbandFolderReconfirmForm::DisbandFolderReconfirmForm()
    : ReconfirmDialogBase(u"vqx_disband_folder_reconfirm.xml",
                          NewDialogId(u"zettrapad_disband_folder_reconfirm_window_id_")) {}

void DisbandFolderReconfirmForm::Fill(const std::u16string& tips, nbase::StdClosure on_shown,
                                      nbase::StdClosure on_closed, SelectionCallback on_selected) {
  FillAnswers(u"label_tips", tips, std::move(on_shown), std::move(on_closed),
              {{u"btn_disband", Select(on_selected, kDisband)}});
}

// Holds on_shown and on_closed in fields of its own, separate from the private ones of the base,
// until InitWindow hands them over.
SelectionReconfirmForm::SelectionReconfirmForm(std::u16string skin_file, const char16_t* id_prefix,
                                               std::vector<std::pair<std::u16string, int>> buttons,
                                               nbase::StdClosure on_shown,
                                               nbase::StdClosure on_closed,
                                               SelectionCallback on_selected)
    : ReconfirmDialogBase(std::move(skin_file), NewDialogId(id_prefix)),
      buttons_(std::move(buttons)),
      on_shown_(std::move(on_shown)),
      on_closed_(std::move(on_closed)),
      on_selected_(std::move(on_selected)) {}

// Builds one closure per configured button. The shown and closed closures are moved to the base,
// so this is meant to run once per dialog; on_selected_ is copied into each answer.
void SelectionReconfirmForm::InitWindow() {
  ReconfirmDialogBase::InitWindow();
  std::vector<std::pair<std::u16string, nbase::StdClosure>> answers;
  for (const auto& [button, selection] : buttons_) {
    answers.emplace_back(button, Select(on_selected_, selection));
  }
  FillAnswers(u"", u"", std::move(on_shown_), std::move(on_closed_), std::move(answers));
}

DeleteTeamReconfirmForm::DeleteTeamReconfirmForm(nbase::StdClosure on_shown,
                                                 nbase::StdClosure on_closed,
                                                 SelectionCallback on_selected)
    : SelectionReconfirmForm(u"vqx_delete_team_reconfirm.xml",
                             u"zettrapad_delete_team_reconfirm_window_id_",
                             {{u"btn_delete", kDelete}, {u"btn_disband", kDisband}},
                             std::move(on_shown), std::move(on_closed), std::move(on_selected)) {}

// Here "btn_disband" reports 1, while the delete-team dialog reports 2 for the button of the same
// name.
DisbandTeamReconfirmForm::DisbandTeamReconfirmForm(nbase::StdClosure on_shown,
                                                   nbase::StdClosure on_closed,
                                                   SelectionCallback on_selected)
    : SelectionReconfirmForm(u"vqx_disband_team_reconfirm.xml",
                             u"zettrapad_disband_team_reconfirm_window_id_",
                             {{u"btn_disband", kDisband}}, std::move(on_shown),
                             std::move(on_closed), std::move(on_selected)) {}

}  // namespace zettrapad
