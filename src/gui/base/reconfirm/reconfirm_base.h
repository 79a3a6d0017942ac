// What every confirmation dialog shares: the skin folder "reconfirm", a
// layout and an id of its own, the program icon, top-most from creation, the
// Enter rule on its default button, and the icon looks.
//
// Closures reach the opener only as the dialog says: "posted" ones run in a
// later turn of the UI loop, "at once" ones inside the handler. Either way an
// answer runs before on_closed, because the close a button asks for is itself
// posted (WM_CLOSE) and on_closed runs from its handling. An empty closure is
// skipped. A dialog whose window cannot be created runs none.
//
// The opener creates the object with new and lets go; the kit deletes it
// once its window is gone. Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "kit/base/callback.h"
#include "src/gui/base/scale_form_base.h"

namespace zettrapad {

// Enter confirms at most once per two whole seconds of the monotonic clock:
// readings 10.9 s and 12.0 s differ by two and both pass, 10.1 s and 11.9 s
// differ by one and the second is ignored. The first Enter always passes, and
// a wall clock set back changes nothing.
class EnterSecondsGuard {
 public:
  bool TryConfirm(int64_t now_micros);

 private:
  bool confirmed_ = false;
  int64_t last_seconds_ = 0;
};

// Runs |task| in a later turn of the UI loop; nothing for an empty one.
void PostToUi(nbase::StdClosure task);
// Opens |path| of the service's web site in the user's browser, from the
// global misc thread so that the UI does not wait.
void OpenSitePageAsync(const std::u16string& path);

class ReconfirmFormBase : public ScaleFormBase {
 public:
  ReconfirmFormBase(std::u16string skin_file, std::u16string window_id);

  std::u16string GetSkinFolder() override { return u"reconfirm"; }
  std::u16string GetSkinFile() override { return skin_file_; }
  std::u16string GetWindowId() const override { return window_id_; }
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void InitWindow() override;
  void ApplyTheme() override;

  // A label's or button's text; false when the layout has no such control.
  bool SetControlText(const std::u16string& name, const std::u16string& text);
  std::u16string GetControlText(const std::u16string& name) const;
  // Whether the check box or option |name| is selected (false when absent).
  bool IsControlSelected(const std::u16string& name) const;

 protected:
  // Finds the controls and binds the clicks (InitWindow's second step).
  virtual void BindControls() {}
  // After top-most, before the theme.
  virtual void AfterBind() {}
  // Binds |name|'s click to |action|; the click counts as handled.
  void OnClick(const std::u16string& name, std::function<void()> action);
  // Binds |name|'s click to closing the window.
  void CloseOnClick(const std::u16string& name);
  // The button Enter clicks (empty: Enter means nothing to the dialog).
  void SetEnterButton(std::u16string name) { enter_button_ = std::move(name); }
  // The root box swallows every bubbled event and click, so nothing of the
  // dialog reaches a handler outside it.
  void SwallowBubbledEvents();
  // "control_icon_inform" gets "icon_inform" of the prompt folder.
  void ApplyInformIconTheme();
  // The inform icon, then "cb_never_show"'s box images.
  void ApplyNeverShowTheme();
  // "control_icon" gets "icon_delete" of the reconfirm folder.
  void ApplyDeleteIconTheme();

 private:
  std::u16string skin_file_;
  std::u16string window_id_;
  std::u16string enter_button_;
  EnterSecondsGuard enter_guard_;
};

// A label's (or button's) text by control name; false when the layout has no
// such control.
bool SetWindowControlText(ui::Window* window, const std::u16string& name,
                          const std::u16string& text);
std::u16string GetWindowControlText(const ui::Window* window, const std::u16string& name);
// Binds |name|'s click to |action|, dropped with |window|; the click counts
// as handled.
void OnWindowControlClick(ui::Window* window, const std::u16string& name,
                          std::function<void()> action);

// "prefix" + a new UUID: the id of a dialog that may be open several times.
std::u16string NewDialogId(const char16_t* prefix);

}  // namespace zettrapad
