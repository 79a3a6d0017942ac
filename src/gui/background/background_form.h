// The hidden background window of a session: it owns hot keys 1 and 2,
// watches for another program's full-screen window (the note windows step
// aside while the account's setting asks for it, except those the user hid)
// and logs the account out on the service when the desktop session ends.
//
// Thread: UI thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/fullscreen/full_screen_watcher.h"
#include "src/gui/base/hidden_form_base.h"

namespace zettrapad {

inline constexpr char16_t kBackgroundWindowId[] = u"zettrapad_background_window_id";
// The application-bar callback message and its full-screen notice.
inline constexpr UINT kAppBarCallbackMessage = 2025;
inline constexpr WPARAM kAppBarFullScreenApp = 2;

class BackgroundForm : public HiddenFormBase {
 public:
  BackgroundForm();
  ~BackgroundForm() override;

  std::u16string GetSkinFolder() override { return u"background"; }
  std::u16string GetSkinFile() override { return u"vqx_background.xml"; }
  std::u16string GetWindowId() const override { return kBackgroundWindowId; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

 private:
  void OnFullScreen(bool full_screen);

  std::unique_ptr<platform::FullScreenWatcher> full_screen_watcher_;
};

// Made once and hidden at once; later calls find it.
void EnsureBackgroundForm();
// Shown without focus, activated and hidden again; false when there is none.
bool ActivateBackgroundForm();

}  // namespace zettrapad
