// ui::Window: one native window of the kit. Owns its root control and its
// picture, keeps the focus, hover and pressed controls, turns the messages
// the backend delivers into control events, and paints dirty regions once per
// loop turn.
//
// Messages reach HandleMessage (virtual; subclasses handle what they need and
// pass the rest on). The kit's own handling then runs the message filters,
// turns mouse and key messages into events, and finally the default handling
// (WM_CLOSE destroys the window unless it is disabled, caption drags, system
// commands).
//
// Lifetime: Create makes the native window; DestroyWindow (or a WM_CLOSE that
// is not refused) tears it down, enables a fake-modal owner again, stops
// every weak callback bound to the window and then calls OnFinalMessage.
//
// Thread: UI thread (thread 0) only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/backend/backend.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/event.h"

namespace ui {

class Box;
class Control;
class RenderContext;
class ToolTip;

// The shadow's width at scale 100.
inline constexpr int kShadowSize = 12;

// A hook that sees a window's messages before the kit handles them.
class IUIMessageFilter {
 public:
  virtual ~IUIMessageFilter() = default;
  virtual LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) = 0;
};

class Window : public virtual nbase::SupportWeakCallback, public NativeWindowDelegate {
 public:
  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window whose native handle is |hwnd|, or nullptr.
  static Window* FromHWND(HWND hwnd);
  // Every window that has a native window, in no particular order.
  static std::vector<Window*> GetAllWindows();

  HWND GetHWND() const { return hwnd_; }
  virtual std::u16string GetWindowClassName() const { return u"ui_window"; }
  virtual UINT GetClassStyle() const { return CS_DBLCLKS; }
  // The skin folder of the window's layout, relative to the theme folder.
  virtual std::u16string GetSkinFolder() { return std::u16string(); }
  // Theme folder + skin folder: where the window's images are looked up.
  std::u16string GetResourceFolder();

  // Creates the native window at |scale_percent| (100, 115, ... 200) owned by
  // |parent|. An empty |rc| lets the layout decide the size. Returns nullptr
  // when no backend is installed, the backend refuses or WM_CREATE answers -1
  // (the window is then destroyed at once).
  virtual HWND Create(int scale_percent, HWND parent, const std::u16string& name, UINT style,
                      UINT ex_style, bool is_layered_window = true, const UiRect& rc = UiRect());
  // Destroys now: WM_DESTROY, owner re-enabled, native window gone, then
  // OnFinalMessage. Safe to call twice.
  void DestroyWindow();
  // Asks the window to close with |ret| (posted as WM_CLOSE to the UI loop).
  virtual void Close(UINT ret = IDOK);
  UINT GetCloseCode() const { return close_code_; }
  bool IsClosing() const { return closing_; }

  virtual void ShowWindow(bool show = true, bool take_focus = true);
  // Shows the window and disables |parent| until this window is destroyed;
  // then |parent| is enabled again and activated.
  void ShowModalFake(HWND parent);
  // Restores a minimised window, shows a hidden one and brings it forward.
  virtual void ActiveWindow();
  bool IsFakeModal() const { return fake_modal_owner_ != nullptr; }
  // Centres on the owner when there is one, else on the work area of the
  // window's monitor.
  void CenterWindow();
  void SetTopMost(bool topmost);
  bool IsTopMost() const;
  // SetWindowPos-style move: HWND_TOPMOST / HWND_NOTOPMOST as insert-after,
  // SWP_* flags.
  void SetWindowPos(HWND insert_after, int x, int y, int cx, int cy, UINT flags);
  void MoveWindow(int x, int y, int cx, int cy, bool repaint = true);
  // The window follows the pointer while the left button pressed last stays
  // down, as when dragged by a title bar: the window manager moves it, and
  // GetPos answers the place it reports.
  void BeginMoveDrag();
  // Without a compositor transparent pixels show black: the screen shows
  // only |visible| (client pixels) of the window then, what lies below
  // elsewhere. Empty, or with a compositor: the whole window.
  void SetVisibleRect(const UiRect& visible);
  // Screen rectangle of the window.
  UiRect GetPos() const;
  UiRect GetClientRect() const;
  // The title the desktop shows for the window (task bar, switcher). A
  // window given none, or only its class name, is named after its caption's
  // text, else after the application; menus and tips keep what they get.
  void SetText(const std::u16string& title);
  // The name of a window with neither a title nor a caption text.
  static void SetApplicationName(const std::u16string& name);
  bool IsWindowVisible() const;
  bool IsWindowEnabled() const;
  void EnableWindow(bool enable);
  void Minimize();
  void Maximize();
  void Restore();
  bool IsMinimized() const;
  bool IsMaximized() const;

  int GetScalePercent() const { return scale_percent_; }
  void SetScalePercent(int percent) { scale_percent_ = percent; }
  // Device pixels per client pixel of the window's picture (the desktop's
  // integer scaling); pictures are picked for scale percent times this.
  int GetDeviceScale() const;

  // Window attributes a layout's <Window> element gives: size, mininfo,
  // maxinfo, caption, sizebox, roundcorner, title, shadowattached.
  void SetWindowAttribute(const std::u16string& name, const std::u16string& value);
  // The window's first size; |contain_shadow| counts the shadow's padding in.
  UiSize GetInitSize(bool contain_shadow = false) const;
  void SetInitSize(int cx, int cy, bool contain_shadow = false, bool need_dpi_scale = true);
  UiSize GetMinInfo() const { return min_info_; }
  void SetMinInfo(int cx, int cy, bool need_dpi_scale = true);
  UiSize GetMaxInfo() const { return max_info_; }
  void SetMaxInfo(int cx, int cy, bool need_dpi_scale = true);
  // Caption: left/right insets and top/bottom band in which a press drags
  // the window (bottom is the band's height).
  const UiRect& GetCaptionRect() const { return caption_; }
  void SetCaptionRect(const UiRect& rc, bool need_dpi_scale = true);
  // Resize borders, kept unscaled.
  const UiRect& GetSizeBox() const { return size_box_; }
  void SetSizeBox(const UiRect& rc) { size_box_ = rc; }
  UiSize GetRoundCorner() const { return round_corner_; }
  void SetRoundCorner(int cx, int cy, bool need_dpi_scale = true);
  // Where the window goes when maximised; empty means the monitor's work area.
  const UiRect& GetMaximizeInfo() const { return maximize_info_; }
  void SetMaximizeInfo(const UiRect& rc, bool need_dpi_scale = true);
  // The corners whose alpha the window repairs after painting.
  const UiRect& GetAlphaFixCorner() const { return alpha_fix_corner_; }
  void SetAlphaFixCorner(const UiRect& rc, bool need_dpi_scale = true);
  // A soft shadow drawn around the content of a layered window, where a
  // compositor shows it (never while maximised).
  bool IsShadowAttached() const { return shadow_attached_; }
  void SetShadowAttached(bool attached);
  // The shadow's padding around the content at |scale_percent| (0: the
  // window's scale); zero without a shadow.
  UiRect GetShadowCorner(int scale_percent = 0) const;
  // The client rectangle less the shadow: where the root box lies.
  UiRect GetContentRect() const;

  // The control tree. The window owns the root.
  bool AttachDialog(Box* root);
  Box* GetRoot() const { return root_; }
  // By name, depth first from the root; nullptr when absent.
  Control* FindControl(const std::u16string& name) const;
  // The control under |pt| (client coordinates).
  Control* FindControl(UiPoint pt) const;
  // The control the pointer at |pt| works: the one under it, or its nearest
  // mouse-enabled ancestor that handles the pointer when it does not itself
  // (Control::HandlesPointer); the one under it when none does.
  Control* FindPointerTarget(UiPoint pt) const;
  // The control at |pt| or its nearest ancestor that takes drops.
  Control* DropTargetAt(UiPoint pt) const;
  Control* FindSubControlByName(Box* parent, const std::u16string& name) const;

  // Focus, hover and the pressed (captured) control.
  Control* GetFocus() const { return focus_; }
  void SetFocus(Control* control);
  void KillFocus() { SetFocus(nullptr); }
  // Moves the focus to the next (or previous) control that takes Tab, in
  // layout order, wrapping around; false when no control takes it.
  bool MoveFocusToNextTabStop(bool forward = true);
  // Whether the focus shows its mark: set by a key press, cleared by a press
  // of the pointer, as desktops show focus only to keyboard users.
  void SetFocusVisible(bool visible);
  // The control that draws the focus mark now (Control::GetFocusMarkTarget
  // of the focus), or nullptr when none shows.
  Control* GetFocusMarkTarget() const;
  Control* GetHoverControl() const { return hover_; }
  // The popup that shows tooltips, or nullptr when none was shown yet.
  ToolTip* GetToolTipWindow() const { return tooltip_.get(); }
  void DestroyToolTipWindow();
  UiPoint GetLastMousePos() const { return last_mouse_; }

  // Synthetic events: |type| raised from |control| with the last mouse point
  // and the current tick count.
  bool SendNotify(Control* control, EventType type, WPARAM wParam = 0, LPARAM lParam = 0);

  void AddMessageFilter(IUIMessageFilter* filter);
  void RemoveMessageFilter(IUIMessageFilter* filter);

  // Keys typed while what they are meant for is still being made (a list's
  // next row) wait, in the order typed, and are handled when released; a key
  // handled then that holds again keeps the rest waiting. A hold ends by
  // itself after |max_ms|, its keys going where the focus is then.
  void HoldKeys(int max_ms);
  void ReleaseKeys();
  // What they were meant for failed: the keys held go nowhere, and so do the
  // keys typed on until the typing pauses for |pause_ms| or a press of the
  // pointer.
  void DropHeldKeys(int pause_ms);
  bool IsHoldingKeys() const { return holding_keys_; }

  // Layout and painting.
  // While a hold on the window lasts, NeedLayout asks for nothing: a control
  // that keeps its size lays out what it gains itself.
  class LayoutHold {
   public:
    explicit LayoutHold(Window* window) : window_(window) {
      ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
      if (window_) ++window_->layout_holds_;
    }
    ~LayoutHold() {
      if (window_) --window_->layout_holds_;
    }
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

   private:
    Window* window_;
  };
  // Lays the whole window out again and repaints it whole at the next paint.
  void NeedLayout();
  // Lays the window out again at the next paint, repainting only what that
  // changes: each control that moves or changes size repaints where it was and
  // where it goes (a control's arrange request repaints the control itself).
  void NeedArrange();
  void Invalidate(const UiRect& rc);
  // Lays out and paints what is dirty now, then presents it.
  void PaintNow();
  // The painted picture: device scale times the client size, with that
  // cairo device scale.
  cairo_surface_t* GetSurface() const { return surface_; }

  // Hooks the control tree calls.
  void OnControlRemoved(Control* control);
  // A control joined the window, or was named: listed under its name.
  void ListName(Control* control);
  // A control left the window, or lost |name|: no longer listed under it.
  void UnlistName(Control* control, const std::u16string& name);
  void OnControlHidden(Control* control);

  // The window's message procedure; override to handle messages, then call
  // the base for the rest.
  virtual LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // Delivers a message as the backend would.
  LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queues a message on the UI loop; dropped when the window is gone.
  void PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

 protected:
  // Off for windows that must not take the focus from the window under them
  // (no-focus menus): a press still reaches its control and captures.
  void SetFocusOnPress(bool on) { focus_on_press_ = on; }
  // Before Create: what the desktop is told the window is.
  void SetNativeRole(NativeWindowRole role) { native_role_ = role; }

  // The kit's handling: filters, then events; |handled| when consumed.
  LRESULT DoHandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& handled);
  // What a message does when nobody handled it.
  LRESULT CallDefaultProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // Runs after the native window is gone. Nothing here; WindowImplBase
  // deletes the object.
  virtual void OnFinalMessage(HWND hwnd);

  // NativeWindowDelegate.
  LRESULT OnNativeMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  cairo_surface_t* GetSurfaceForPresent() override;

 private:
  // Whether |control|'s ancestors end at the root.
  bool IsUnderRoot(const Control* control) const;
  void OnMouseMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  void OnKeyMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
  // True when a Tab key-down moved the focus; its character and key-up are
  // then dropped.
  bool HandleTabKey(UINT uMsg, WPARAM wParam);
  void SetHover(Control* control, UiPoint pt);
  void ScheduleToolTip();
  void DeliverEvent(Control* control, EventType type, WPARAM wParam, LPARAM lParam, UiPoint pt);
  void Layout();
  void PaintShadow(RenderContext& render);
  void SchedulePaint();
  void EnsureSurface();
  // The text of the first shown label in the caption area, or empty.
  std::u16string CaptionText() const;
  // A window without a title of its own takes its caption's text.
  void NameAfterCaption();

  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  UINT style_ = 0;
  UINT ex_style_ = 0;
  NativeWindowRole native_role_ = NativeWindowRole::kNormal;
  int scale_percent_ = 100;
  bool own_title_ = false;
  std::u16string shown_title_;
  Box* root_ = nullptr;
  // Every named control of the window by its name, in no order: FindControl
  // answers from it without walking a tree of thousands of rows.
  std::unordered_map<std::u16string, std::vector<Control*>> named_;
  // FindControl's answers at the tree generation they were found at, for a
  // name that more than one control under the root carries.
  mutable std::unordered_map<std::u16string, Control*> name_cache_;
  mutable uint64_t name_cache_generation_ = UINT64_MAX;
  Control* focus_ = nullptr;
  Control* hover_ = nullptr;
  Control* pressed_ = nullptr;
  UiPoint last_mouse_;
  std::vector<IUIMessageFilter*> filters_;
  struct HeldKey {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
  };
  bool holding_keys_ = false;
  uint64_t key_hold_ = 0;
  std::deque<HeldKey> held_keys_;
  uint64_t drop_keys_until_ = 0;  // tick count
  int drop_keys_pause_ = 0;
  UINT close_code_ = 0;
  bool closing_ = false;
  bool destroyed_ = false;
  HWND fake_modal_owner_ = nullptr;

  UiSize init_size_;
  UiSize min_info_;
  UiSize max_info_;
  UiRect caption_;
  UiRect size_box_;
  UiSize round_corner_;
  UiRect maximize_info_;
  UiRect alpha_fix_corner_;
  bool shadow_attached_ = false;
  bool focus_on_press_ = true;
  bool tab_moved_focus_ = false;
  bool focus_visible_ = false;

  std::unique_ptr<ToolTip> tooltip_;
  uint64_t tooltip_serial_ = 0;
  cairo_surface_t* surface_ = nullptr;
  UiRect dirty_;
  bool need_layout_ = true;
  int layout_holds_ = 0;
  bool paint_posted_ = false;
};

}  // namespace ui
