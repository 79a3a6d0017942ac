// What the small account dialogs (login, password reset, sign-up, account
// name, nickname, device rename) share: the frame buttons, the tip line, the
// loading overlay with a random tip, the one-second confirm lock, Enter in an
// edit as a click on its confirm button, clear-text buttons, edit looks that
// follow hover and focus, the verification-code button with its countdown,
// and the fixed input checks with their messages.
//
// The confirm lock is the button's keyboard flag: a click that finds it off
// does nothing; one that finds it on switches it off and a task 1000 ms later
// switches it on again. The countdown itself lives in the Runtime, so a
// dialog opened again shows the seconds left.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/gui/base/scale_form_base.h"

namespace ui {
class Control;
class RichEdit;
class Window;
}  // namespace ui

namespace zettrapad {

// The checks' messages; empty when the text passes. Lengths count UTF-16
// units of the text as given (callers trim first).
std::u16string CheckAccountNameText(std::u16string_view account);
std::u16string CheckCodeTargetText(std::u16string_view target);
// A new password: 6 to 20 printable ASCII characters, no space.
std::u16string CheckNewPasswordText(std::u16string_view password);
// Device names and nicknames count the bytes of their UTF-8 form.
std::u16string CheckDeviceNameText(std::u16string_view name);
std::u16string CheckNicknameText(std::u16string_view nickname);

// The service's text, or the network text for a transport failure.
std::u16string AccountServiceMessage(const std::u16string& message, bool network_failed);

// Shows or hides |window|'s "vbox_loading"; shown, "label_loading_tip" gets
// one of the loading tips at random.
void ShowLoadingOverlayWithRandomTip(ui::Window* window, bool show);

class AccountDialogBase : public PopupFormBase {
 public:
  // The tip line with |text|, focused; it stays until the next tip.
  void ShowTip(const std::u16string& text);
  std::u16string GetTipText() const;
  void ShowLoadingWithRandomTip(bool show);
  bool IsLoading() const;
  // A refused sign-in's message, where the login window shows it; other
  // dialogs have none.
  virtual void ShowSignInMessage(const std::u16string&) {}

  // A label's or button's text by control name; false when it is missing.
  bool SetControlText(const std::u16string& name, const std::u16string& text);
  // A code was asked for: the countdown of |key| runs from now and |button|
  // waits for it.
  void StartCodeCountdown(const std::u16string& key, const std::u16string& button);
  std::u16string GetControlText(const std::u16string& name) const;
  // The rich edit |name|'s text, or empty.
  std::u16string GetEditText(const std::u16string& name) const;
  ui::RichEdit* FindEdit(const std::u16string& name) const;

  // The one-second countdown refresh; public for the repeated task.
  void RefreshCodeCountdown();

  bool IsChecked(const std::u16string& check_box) const;
  int CurrentPage() const;
  // |text| into the edit |name|, the focus with it.
  void SetEditText(const std::u16string& name, const std::u16string& text);
  void FocusEdit(const std::u16string& name);

 protected:
  // The frame: minimise, close (result 1), the root box accepting clicks, the
  // tip line and masks hidden.
  void BindFrame();
  // Takes the lock of |button|: false while it is held (the click does nothing).
  bool TakeConfirmLock(const std::u16string& button);
  // Enter in each edit clicks its button (a synthetic click, through the lock).
  void BindReturnKeys(std::map<std::u16string, std::u16string> edit_to_button);
  // Tab in each edit focuses its partner.
  void BindTabKeys(std::map<std::u16string, std::u16string> edit_to_edit);
  // Shows |button| while |edit| holds text; a click empties the edit and
  // focuses it.
  void BindClearButton(const std::u16string& edit, const std::u16string& button);
  void BindEditLooks(const std::u16string& edit);
  // Each edit with its clear button and its looks.
  void BindEdits(const std::vector<std::pair<const char16_t*, const char16_t*>>& edit_and_clear);
  // Refreshes "btn_get_code" and "hbox_get_code_again" from |key| now and
  // every second while the dialog lives.
  // |suffix| names a second set of those controls ("btn_get_code2"...).
  void StartCodeCountdownRefresh(const std::u16string& key, const std::u16string& suffix = u"");
  // Page |page| of "tb_content".
  void SelectPage(int page);
  void SetControlVisible(const std::u16string& name, bool visible);
  // A synthetic click on |name|.
  void ClickControl(const std::u16string& name);
  void OnClick(const std::u16string& name, std::function<void()> action);
  // The frame buttons' images from the common theme folder.
  void ApplyFrameTheme();
  struct ThemeImage {
    const char16_t* control;
    const char16_t* image;
  };
  struct AccountTheme {
    std::vector<const char16_t*> edits;            // "re_content_default", 8-pixel corners
    std::vector<const char16_t*> clear_buttons;    // "btn_clear_text_" states
    std::vector<ThemeImage> account_images;        // from the common "account/" folder
    std::vector<const char16_t*> code_suffixes;    // get-code button and countdown box sets
    std::vector<const char16_t*> confirm_buttons;  // "btn_confirm_" states, 8-pixel corners
  };
  // The frame and the account dialogs' common looks.
  void ApplyAccountTheme(const AccountTheme& theme);
  HMONITOR NearestMonitor() const;

 private:
  void RefreshCountdownControls(const std::u16string& key, const std::u16string& suffix);

  std::map<std::u16string, std::u16string> return_buttons_;
  std::map<std::u16string, std::u16string> tab_edits_;
  // Countdown key and control suffix.
  std::vector<std::pair<std::u16string, std::u16string>> countdowns_;
};

}  // namespace zettrapad
