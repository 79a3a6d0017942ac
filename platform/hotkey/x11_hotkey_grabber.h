// Hotkeys as passive key grabs on the X11 root window, through GDK.
#pragma once

#include <memory>
#include <vector>

#include "platform/hotkey/hotkey_grabber.h"

typedef struct _GdkDisplay GdkDisplay;
typedef struct _GdkWindow GdkWindow;

namespace zettrapad::platform {

// Grabs each combination on the root window, also with Caps Lock and Num Lock
// on, and hears the key presses through a GDK event filter, so the handler
// runs from the GLib main loop of the UI thread. Another X client's grab of
// the same combination makes Register fail (the server answers BadAccess).
// UI thread only; destroying the grabber releases every grab.
class X11HotkeyGrabber : public HotkeyGrabber {
 public:
  // nullptr when |display| (GDK's default display when null) is missing or not X11.
  static std::unique_ptr<X11HotkeyGrabber> Create(GdkDisplay* display = nullptr);
  ~X11HotkeyGrabber() override;

  bool Register(uint32_t modifiers, uint32_t virtual_key) override;
  void Unregister(uint32_t modifiers, uint32_t virtual_key) override;
  void SetHandler(Handler handler) override { handler_ = std::move(handler); }

 private:
  struct Grab {
    uint32_t modifiers;
    uint32_t virtual_key;
    unsigned int keycode;
    unsigned int x_modifiers;
  };

  X11HotkeyGrabber(GdkDisplay* display, GdkWindow* root);
  // Grabs or releases every lock variant of one combination.
  bool GrabVariants(unsigned int keycode, unsigned int x_modifiers);
  void UngrabVariants(unsigned int keycode, unsigned int x_modifiers);
  // The handler of a key press the filter saw; true when it was one of ours.
  bool OnKeyPress(unsigned int keycode, unsigned int state, unsigned long time);
  static int FilterEvent(void* xevent, void* event, void* self);

  GdkDisplay* display_;
  GdkWindow* root_;
  std::vector<Grab> grabs_;
  Handler handler_;
};

}  // namespace zettrapad::platform
