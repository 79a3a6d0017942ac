// The confirmation dialogs the window operations open over their owner.
//
// Each is a small window of the skin folder "reconfirm" that reports what the
// user did only through the closures its opener hands in: on_shown once it
// is shown (posted to the UI thread), on_closed when it closes by any path,
// and the answer closure after it has closed (posted, so that a dialog opened
// from the answer is not re-enabled-over by this one's closing). "btn_cancel"
// and "btn_close" only close. Empty closures are skipped.
//
// The opener creates the object with new and does not keep it; the kit
// deletes it after its window is gone. Thread: UI thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/callback.h"
#include "src/gui/base/scale_form_base.h"

namespace ui {
class CheckBox;
}

namespace zettrapad {

using SelectionCallback = std::function<void(int selection)>;

class ReconfirmDialogBase : public ScaleFormBase {
 public:
  ReconfirmDialogBase(std::u16string skin_file, std::u16string window_id);

  std::u16string GetSkinFolder() override { return u"reconfirm"; }
  std::u16string GetSkinFile() override { return skin_file_; }
  std::u16string GetWindowId() const override { return window_id_; }
  void InitWindow() override;
  void ApplyTheme() override {}
  LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

  void SetShownClosed(nbase::StdClosure on_shown, nbase::StdClosure on_closed);
  // Sets a label's or a button's text; false when the layout has no such control.
  bool SetControlText(const std::u16string& name, const std::u16string& text);
  bool IsNeverShowChecked() const;

 protected:
  // "btn_confirm", or Enter.
  virtual void OnConfirm() {}
  // Binds |name|'s click to closing the window and then running |answer|.
  void BindAnswer(const std::u16string& name, nbase::StdClosure answer);
  void PostShown();
  // Sets |label| to |tips|, binds each (button, answer), keeps the closures
  // and posts on_shown: the filling of a dialog filled after creation.
  void FillAnswers(const std::u16string& label, const std::u16string& tips,
                   nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                   std::vector<std::pair<std::u16string, nbase::StdClosure>> answers);
  // |on_selected| with |selection|; empty when |on_selected| is.
  static nbase::StdClosure Select(const SelectionCallback& on_selected, int selection);

 private:
  std::u16string skin_file_;
  std::u16string window_id_;
  nbase::StdClosure on_shown_;
  nbase::StdClosure on_closed_;
  bool shown_posted_ = false;
};

// A question whose texts the caller fills after creating the window; one
// window id for every instance.
class CommonReconfirmForm : public ReconfirmDialogBase {
 public:
  CommonReconfirmForm();
  // The texts, the cancel button's visibility and the closures.
  void ShowReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                     bool show_cancel, nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                     nbase::StdClosure on_confirmed);

 protected:
  void OnConfirm() override;

 private:
  nbase::StdClosure on_confirmed_;
};

using NeverShowConfirmed = std::function<void(bool never_show, const std::u16string& value)>;

// A question with the box "cb_never_show"; the answer gets the box's state
// and "on".
class CommonReconfirmExForm : public ReconfirmDialogBase {
 public:
  CommonReconfirmExForm(std::u16string tips, nbase::StdClosure on_shown,
                        nbase::StdClosure on_closed, NeverShowConfirmed on_confirmed);
  void InitWindow() override;

 protected:
  // The layout this dialog is built from; the hide-note question has its own.
  CommonReconfirmExForm(std::u16string skin_file, std::u16string window_id, std::u16string tips,
                        nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                        NeverShowConfirmed on_confirmed);
  void OnConfirm() override;

 private:
  std::u16string tips_;
  NeverShowConfirmed on_confirmed_;
};

// "隐藏便签" with the never-show box.
class HideNoteReconfirmForm : public CommonReconfirmExForm {
 public:
  HideNoteReconfirmForm(NeverShowConfirmed on_confirmed, nbase::StdClosure on_shown,
                        nbase::StdClosure on_closed);
};

// The delete-note question with its fixed text.
class RemoveNoteReconfirmForm : public ReconfirmDialogBase {
 public:
  RemoveNoteReconfirmForm(nbase::StdClosure on_confirmed, nbase::StdClosure on_shown,
                          nbase::StdClosure on_closed);
  void InitWindow() override;

 protected:
  RemoveNoteReconfirmForm(std::u16string skin_file, const char16_t* id_prefix,
                          nbase::StdClosure on_confirmed, nbase::StdClosure on_shown,
                          nbase::StdClosure on_closed);

 private:
  nbase::StdClosure confirmed_;
};

// The delete-items question with its fixed text.
class RemoveItemReconfirmForm : public RemoveNoteReconfirmForm {
 public:
  RemoveItemReconfirmForm(nbase::StdClosure on_confirmed, nbase::StdClosure on_shown,
                          nbase::StdClosure on_closed);
};

// A question with two answers: "btn_confirm" and "btn_no"; closing answers
// neither.
class ReconfirmForm : public ReconfirmDialogBase {
 public:
  ReconfirmForm();
  void Fill(const std::u16string& tips, const std::u16string& confirm_text,
            const std::u16string& no_text, nbase::StdClosure on_shown,
            nbase::StdClosure on_closed, nbase::StdClosure on_confirmed,
            nbase::StdClosure on_no);
};

// Completing (or abandoning) an occurrence while |count| earlier ones are
// open: "ob_skip" skips them, "ob_do_all" completes them too. The answer
// gets whether to skip.
class TodoItemDoReconfirmForm : public ReconfirmDialogBase {
 public:
  TodoItemDoReconfirmForm(bool abandon, int count, std::function<void(bool skip)> on_chosen,
                          nbase::StdClosure on_shown, nbase::StdClosure on_closed);
  void InitWindow() override;

 protected:
  void OnConfirm() override;

 private:
  bool abandon_;
  int count_;
  std::function<void(bool skip)> on_chosen_;
};

// Two lines of text for a to-do note that loses done items.
class TodoNoteOprReconfirmForm : public ReconfirmDialogBase {
 public:
  TodoNoteOprReconfirmForm();
  void Fill(const std::u16string& first_line, const std::u16string& second_line,
            nbase::StdClosure on_shown, nbase::StdClosure on_closed,
            nbase::StdClosure on_confirmed);
};

// Delete or disband a folder that holds notes: "btn_delete" answers 1,
// "btn_disband" 2.
class DeleteFolderReconfirmForm : public ReconfirmDialogBase {
 public:
  enum eSelection { kDelete = 1, kDisband = 2 };
  DeleteFolderReconfirmForm();
  void Fill(const std::u16string& tips, nbase::StdClosure on_shown, nbase::StdClosure on_closed,
            SelectionCallback on_selected);
};

// Disband a folder that holds notes: "btn_disband" answers 1.
class DisbandFolderReconfirmForm : public ReconfirmDialogBase {
 public:
  enum eSelection { kDisband = 1 };
  DisbandFolderReconfirmForm();
  void Fill(const std::u16string& tips, nbase::StdClosure on_shown, nbase::StdClosure on_closed,
            SelectionCallback on_selected);
};

// A choice whose tips are its layout's own; each answer button reports its
// selection.
class SelectionReconfirmForm : public ReconfirmDialogBase {
 public:
  void InitWindow() override;

 protected:
  SelectionReconfirmForm(std::u16string skin_file, const char16_t* id_prefix,
                         std::vector<std::pair<std::u16string, int>> buttons,
                         nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                         SelectionCallback on_selected);

 private:
  std::vector<std::pair<std::u16string, int>> buttons_;
  nbase::StdClosure on_shown_;
  nbase::StdClosure on_closed_;
  SelectionCallback on_selected_;
};

// Delete or disband a team that holds data: "btn_delete" answers 1,
// "btn_disband" 2.
class DeleteTeamReconfirmForm : public SelectionReconfirmForm {
 public:
  enum eSelection { kDelete = 1, kDisband = 2 };
  DeleteTeamReconfirmForm(nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                          SelectionCallback on_selected);
};

// Disband a team that holds notes: "btn_disband" answers 1.
class DisbandTeamReconfirmForm : public SelectionReconfirmForm {
 public:
  enum eSelection { kDisband = 1 };
  DisbandTeamReconfirmForm(nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                           SelectionCallback on_selected);
};

}  // namespace zettrapad
