// RemindExForm: the desktop pop-up of a due remind, time-axis or to-do item:
// the date line, a clock, the item's text and pictures, and what the user
// does with it (acknowledge, snooze, done, go to the note). Over a locked
// private note a mask stands in for the content, which is not even loaded
// until the password unlocks it.
//
// Made by the reminder registry only (RemindFormManager), which keeps one per
// item and refreshes it through SetData. Thread: UI thread; its clock's
// second waits on the global misc thread, every closure bound weakly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/gui/base/remind_form_manager.h"
#include "src/gui/base/scale_form_base.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace ui {
class Box;
class Combo;
class Control;
class Label;
class RichEdit;
}  // namespace ui

namespace zettrapad {

// The background attribute of |path| fitted into a |box| x |box| square,
// centred; empty when the file is missing or no picture.
std::u16string BuildImageThumbnailAttribute(const std::u16string& path, int box);

class RemindExForm : public PopupFormBase, public RemindPopupBase {
 public:
  // The password check the unlock button runs (tests replace it).
  using PasswordCheck = std::function<void(const std::u16string& typed, ResultCallback done)>;
  // The completion the done button runs.
  using TodoCompletion = std::function<void(const ItemIdInfoType& item, ResultCallback done)>;

  explicit RemindExForm(std::u16string window_id);
  ~RemindExForm() override;

  std::u16string GetSkinFolder() override { return u"remind"; }
  std::u16string GetSkinFile() override { return u"vqx_remind_ex.xml"; }
  std::u16string GetWindowId() const override { return window_id_; }
  void InitWindow() override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  LRESULT OnDestroy(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  void ApplyTheme() override;

  // RemindPopupBase.
  ui::Window* GetPopupWindow() override { return this; }
  void SetData(const RemindExFormData& data) override;
  void SetCloseCallback(std::function<void()> on_closed) override {
    on_closed_ = std::move(on_closed);
  }

  void ShowTip(const std::u16string& text);
  const RemindExFormData& data() const { return data_; }
  const std::vector<std::u16string>& image_paths() const { return image_paths_; }
  bool IsMaskShown() const;

  // The actions, as their controls run them.
  void OnSnoozeSelect(int index);
  void OnDoneClick();
  void OnGoToNoteClick();
  void OnUnlockClick();
  void OnUnlockResult(bool ok, const std::u16string& message);
  void OnImageItemDoubleClick(ui::Control* row);
  void UpdateClock();

  static void SetPasswordCheckForTesting(PasswordCheck check);
  static void SetTodoCompletionForTesting(TodoCompletion completion);

 private:
  void BindControls();
  void FillSnoozeChoices();
  // The text and thumbnails of the shown data (nothing while masked).
  void LoadContent();
  void BuildImageRows();
  void PostClockTick();
  // The registry hears of the closing once, whichever way the window went.
  void ReportClosed();
  void OnPasswordTextChanged();
  void SetPasswordBoxLook(bool hover);

  std::u16string window_id_;
  RemindExFormData data_;
  std::vector<std::u16string> image_paths_;
  std::function<void()> on_closed_;
  bool closed_ = false;
  bool content_loaded_ = false;
  ui::Label* date_line_ = nullptr;
  ui::RichEdit* content_ = nullptr;
  ui::Box* images_ = nullptr;
  ui::Box* mask_ = nullptr;
  ui::RichEdit* password_ = nullptr;
  ui::Combo* snooze_ = nullptr;
  ui::Control* done_ = nullptr;
  ui::Control* unlock_ = nullptr;
};

}  // namespace zettrapad
