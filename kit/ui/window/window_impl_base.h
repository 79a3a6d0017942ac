// ui::WindowImplBase: a window built from a layout of the skin archive. At
// WM_CREATE it builds GetSkinFolder()/GetSkinFile() at the window's scale,
// attaches the tree and calls InitWindow. Messages are dispatched to the
// On... handlers; a handler that sets |bHandled| ends the message, otherwise
// the kit's handling continues. The object deletes itself after its native
// window is destroyed (on the next loop turn), so windows are made with new.
//
// Thread: UI thread.
#pragma once

#include <string>

#include "kit/ui/builder/builder.h"
#include "kit/ui/window/window.h"

namespace ui {

class WindowImplBase : public Window, public IUIMessageFilter {
 public:
  WindowImplBase();
  ~WindowImplBase() override;

  // Called once the layout is attached, before the window is shown.
  virtual void InitWindow() {}
  std::u16string GetSkinFolder() override = 0;
  virtual std::u16string GetSkinFile() = 0;
  // Makes controls for tags the kit and the factory do not know.
  virtual Control* CreateControl(const std::u16string& tag);

  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  // IUIMessageFilter: handles nothing.
  LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

  virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnMouseActivate(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnDpiChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  virtual LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
  // Messages no other handler takes.
  virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);

 protected:
  void OnFinalMessage(HWND hwnd) override;
};

}  // namespace ui
