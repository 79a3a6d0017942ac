// The small rename dialogs of a note and of a quadrant priority: a name box
// with a clear button, a confirm button that Enter in the box also presses,
// a tip row for refusals and a loading overlay while the rename runs. Names
// are limited in bytes of their UTF-8 form and sent as typed, untrimmed.
//
// The confirm button's keyboard flag is a latch: a press switches it off and
// a task one second later on again. While the overlay shows (a rename
// running) presses do nothing, so two renames answered out of order cannot
// leave the older name.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

class RenameFormBase : public PopupFormBase {
 public:
  using Done = std::function<void(bool ok, const std::u16string& message)>;
  struct Names {
    std::u16string skin_folder;
    std::u16string skin_file;
    std::u16string window_id;
    std::u16string edit;
    std::u16string clear_button;
    std::u16string empty_message;
    std::u16string too_long_message;
    size_t max_bytes = 300;
    std::u16string content_menu_title;  // the name box's context menu
  };
  explicit RenameFormBase(Names names);

  std::u16string GetSkinFolder() override { return names_.skin_folder; }
  std::u16string GetSkinFile() override { return names_.skin_file; }
  std::u16string GetWindowId() const override { return names_.window_id; }
  void InitWindow() override;
  void ApplyTheme() override;

  // The name box's text, the focus in it.
  void SetName(const std::u16string& name);
  // The confirm button's press (also Enter in the name box).
  void Confirm();
  bool IsLoading() const;
  std::u16string GetTipText() const;

 protected:
  // The rename itself; |done| comes back on the UI thread.
  virtual void Rename(const std::u16string& name, Done done) = 0;
  // The typed text as the name the checks and the rename see.
  virtual std::u16string CleanName(std::u16string typed) const { return typed; }

 private:
  void ShowTip(const std::u16string& text);
  void ShowLoading(bool on);
  void OnRenamed(bool ok, const std::u16string& message);

  Names names_;
  ui::RichEdit* edit_ = nullptr;
};

}  // namespace zettrapad
