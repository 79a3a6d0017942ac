// The confirmation dialogs the windows open over themselves (owned,
// fake-modal) and the business core opens alone (one instance, found by its
// id). Each reports the user's answer only through the closures it is given;
// reconfirm_base.h has what they share and the order the closures run in.
#pragma once

#include <functional>
#include <string>

#include "src/gui/base/reconfirm/reconfirm_base.h"

namespace zettrapad {

using NeverShowConfirmed = std::function<void(bool never_show, const std::u16string& value)>;

// A question whose three texts the caller chooses; both answers go on, in
// different ways. Closing otherwise answers neither. Posted closures.
class ReconfirmForm : public ReconfirmFormBase {
 public:
  ReconfirmForm(std::u16string tips, std::u16string confirm_text, std::u16string cancel_text,
                nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                nbase::StdClosure on_confirmed, nbase::StdClosure on_cancelled);
  // The same in a layout and under a window id of the opener's.
  ReconfirmForm(std::u16string skin_file, std::u16string window_id, std::u16string tips,
                std::u16string confirm_text, std::u16string cancel_text, nbase::StdClosure on_shown,
                nbase::StdClosure on_closed, nbase::StdClosure on_confirmed,
                nbase::StdClosure on_cancelled);
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

 protected:
  void BindControls() override;
  void AfterBind() override;

 private:
  std::u16string tips_;
  std::u16string confirm_text_;
  std::u16string cancel_text_;
  nbase::StdClosure on_shown_;
  nbase::StdClosure on_closed_;
  nbase::StdClosure on_confirmed_;
  nbase::StdClosure on_cancelled_;
};

// The general question, one window id for all: created empty and filled
// (again, when the unowned opener finds it open). Posted closures.
class CommonReconfirmForm : public ReconfirmFormBase {
 public:
  CommonReconfirmForm();
  // SetReconfirmInfo with the cancel text "取消".
  void ShowReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                     bool show_cancel, nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                     nbase::StdClosure on_confirmed);
  // New texts and closures (the old ones dropped unrun); on_shown is posted
  // at every fill.
  void SetReconfirmInfo(const std::u16string& tips, const std::u16string& confirm_text,
                        bool show_cancel, const std::u16string& cancel_text,
                        nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                        nbase::StdClosure on_confirmed);
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

 protected:
  void BindControls() override;

 private:
  nbase::StdClosure on_shown_;
  nbase::StdClosure on_closed_;
  nbase::StdClosure on_confirmed_;
};

// A question with the box "cb_never_show", whose state the answer gets with
// the value "on". Closures at once.
class CommonReconfirmExForm : public ReconfirmFormBase {
 public:
  CommonReconfirmExForm(std::u16string tips, nbase::StdClosure on_shown,
                        nbase::StdClosure on_closed, NeverShowConfirmed on_confirmed);
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

 protected:
  CommonReconfirmExForm(std::u16string skin_file, std::u16string window_id, std::u16string tips,
                        nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                        NeverShowConfirmed on_confirmed);
  void BindControls() override;
  void AfterBind() override;
  void ConfirmWithNeverShow();

  std::u16string tips_;
  nbase::StdClosure on_shown_;
  nbase::StdClosure on_closed_;
  NeverShowConfirmed on_confirmed_;
};

// Before a note is hidden, with the never-show box (kind "hide_note").
class HideNoteReconfirmForm : public CommonReconfirmExForm {
 public:
  HideNoteReconfirmForm(nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                        NeverShowConfirmed on_confirmed);
  void ApplyTheme() override { ApplyNeverShowTheme(); }
};

// The notice after a note window refused a close from outside: one instance;
// "btn_go" opens the help index and leaves it open. No close notification.
class NoteFormKilledReconfirmForm : public CommonReconfirmExForm {
 public:
  explicit NoteFormKilledReconfirmForm(NeverShowConfirmed on_confirmed);
  void ApplyTheme() override { ApplyNeverShowTheme(); }
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

 protected:
  void BindControls() override;
};

// The twin questions before a note is deleted or items are removed; texts of
// their layouts. Closures at once.
class RemoveNoteReconfirmForm : public ReconfirmFormBase {
 public:
  RemoveNoteReconfirmForm(nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                          nbase::StdClosure on_confirmed);
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

 protected:
  RemoveNoteReconfirmForm(std::u16string skin_file, const char16_t* id_prefix,
                          nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                          nbase::StdClosure on_confirmed);
  void BindControls() override;
  void AfterBind() override;

 private:
  nbase::StdClosure on_shown_;
  nbase::StdClosure on_closed_;
  nbase::StdClosure on_confirmed_;
};

class RemoveItemReconfirmForm : public RemoveNoteReconfirmForm {
 public:
  RemoveItemReconfirmForm(nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                          nbase::StdClosure on_confirmed);
};

// The folder and team questions: each answer button closes and posts its
// value; "btn_close", "btn_cancel", Escape and the system close answer
// nothing. No Enter rule. Posted closures.
class SelectionReconfirmForm : public ReconfirmFormBase {
 public:
  using Answer = std::function<void(int selection)>;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  void ApplyTheme() override;

 protected:
  SelectionReconfirmForm(std::u16string skin_file, std::u16string window_id,
                         std::vector<std::pair<std::u16string, int>> buttons);
  void BindControls() override;
  // The text label (empty for none), then the closures; on_shown posted.
  void Fill(const std::u16string& label, const std::u16string& tips, nbase::StdClosure on_shown,
            nbase::StdClosure on_closed, Answer on_selected);

 private:
  std::vector<std::pair<std::u16string, int>> buttons_;
  nbase::StdClosure on_closed_;
  Answer on_selected_;
};

class DeleteFolderReconfirmForm : public SelectionReconfirmForm {
 public:
  enum eSelection { kDelete = 1, kDisband = 2 };
  DeleteFolderReconfirmForm();
  void ShowReconfirm(const std::u16string& tips, nbase::StdClosure on_shown,
                     nbase::StdClosure on_closed,
                     std::function<void(const eSelection&)> on_selected);
};

class DisbandFolderReconfirmForm : public SelectionReconfirmForm {
 public:
  enum eSelection { kDisband = 1 };
  DisbandFolderReconfirmForm();
  void ShowReconfirm(const std::u16string& tips, nbase::StdClosure on_shown,
                     nbase::StdClosure on_closed,
                     std::function<void(const eSelection&)> on_selected);
};

class DeleteTeamReconfirmForm : public SelectionReconfirmForm {
 public:
  enum eSelection { kDelete = 1, kDisband = 2 };
  DeleteTeamReconfirmForm();
  void ShowReconfirm(nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                     std::function<void(const eSelection&)> on_selected);
};

class DisbandTeamReconfirmForm : public SelectionReconfirmForm {
 public:
  enum eSelection { kDisband = 1 };
  DisbandTeamReconfirmForm();
  void ShowReconfirm(nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                     std::function<void(const eSelection&)> on_selected);
};

// Completing or abandoning a repeated to-do item with |count| repetitions
// before it: the answer gets whether "ob_skip" is selected. Posted closures.
class TodoItemDoReconfirmForm : public ReconfirmFormBase {
 public:
  TodoItemDoReconfirmForm(bool abandon, int count, nbase::StdClosure on_shown,
                          nbase::StdClosure on_closed, std::function<void(bool skip)> on_confirmed);
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  void OnConfirmClicked();

 protected:
  void BindControls() override;
  void AfterBind() override;

 private:
  void ShowOptionWording(const std::u16string& option);

  bool abandon_;
  int count_;
  nbase::StdClosure on_shown_;
  nbase::StdClosure on_closed_;
  std::function<void(bool skip)> on_confirmed_;
};

// Before a to-do note with many finished items is moved or copied: two lines.
// Posted closures; Enter means nothing here.
class TodoNoteOprReconfirmForm : public ReconfirmFormBase {
 public:
  TodoNoteOprReconfirmForm();
  void ShowReconfirm(const std::u16string& first_line, const std::u16string& second_line,
                     nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                     nbase::StdClosure on_confirmed);
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  void ApplyTheme() override;

 protected:
  void BindControls() override;

 private:
  nbase::StdClosure on_closed_;
  nbase::StdClosure on_confirmed_;
};

// A question with two answers whose captions the caller chooses; any close
// but "btn_yes" (or Enter) answers No. Posted closures: the answer, then
// on_closed.
class YesOrNoReconfirmForm : public ReconfirmFormBase {
 public:
  YesOrNoReconfirmForm(std::u16string tips, std::u16string yes_text, std::u16string no_text,
                       nbase::StdClosure on_shown, nbase::StdClosure on_closed,
                       nbase::StdClosure on_yes, nbase::StdClosure on_no);
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  void OnYesClicked();
  void OnNoClicked();

 protected:
  void BindControls() override;
  void AfterBind() override;

 private:
  std::u16string tips_;
  std::u16string yes_text_;
  std::u16string no_text_;
  nbase::StdClosure on_shown_;
  nbase::StdClosure on_closed_;
  nbase::StdClosure on_yes_;
  nbase::StdClosure on_no_;
  bool answer_ = false;
};

}  // namespace zettrapad
