// The off-screen backend: native windows are records in memory, presenting
// copies the window's picture, input is injected by tests, and the monitor set,
// cursor position and key state are whatever the test configured.
//
// Thread: UI thread only, like every backend. Presented pictures are owned by
// the backend and stay valid until the window is destroyed or presents again.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "kit/backend/backend.h"

namespace ui {

class HeadlessBackend : public Backend {
 public:
  // Starts with one 1920x1080 primary monitor at 96 DPI, work area less a
  // 40-pixel panel at the bottom.
  HeadlessBackend();
  ~HeadlessBackend() override;

  // Backend.
  HWND CreateNativeWindow(const NativeWindowParams& params,
                          NativeWindowDelegate* delegate) override;
  void DestroyNativeWindow(HWND hwnd) override;
  bool IsNativeWindow(HWND hwnd) const override;
  void ShowNativeWindow(HWND hwnd, bool show, bool activate) override;
  bool IsNativeWindowVisible(HWND hwnd) const override;
  void SetShowState(HWND hwnd, NativeShowState state) override;
  NativeShowState GetShowState(HWND hwnd) const override;
  void MoveNativeWindow(HWND hwnd, const UiRect& rect) override;
  UiRect GetNativeWindowRect(HWND hwnd) const override;
  void SetSizeLimits(HWND hwnd, UiSize min_size, UiSize max_size) override;
  void SetTopmost(HWND hwnd, bool topmost) override;
  bool IsTopmost(HWND hwnd) const override;
  void ActivateNativeWindow(HWND hwnd) override;
  HWND GetActiveNativeWindow() const override { return active_; }
  void EnableNativeWindow(HWND hwnd, bool enable) override;
  bool IsNativeWindowEnabled(HWND hwnd) const override;
  void SetTitle(HWND hwnd, const std::u16string& title) override;
  void SetCursor(HWND hwnd, CursorType cursor) override;
  void SetCapture(HWND hwnd) override;
  void ReleaseCapture() override { capture_ = nullptr; }
  void BeginSizeMoveDrag(HWND hwnd, LRESULT hit_test) override;
  void SetInputRegion(HWND hwnd, const UiRect& region) override;
  void SetShapeRegion(HWND hwnd, const UiRect& region) override;
  void SetPopupGrab(HWND hwnd) override { popup_grab_ = IsNativeWindow(hwnd) ? hwnd : nullptr; }
  HWND GetPopupGrab() const override { return popup_grab_; }
  void SetImeCursorRect(HWND hwnd, const UiRect& caret) override;
  void Present(HWND hwnd, const UiRect& dirty) override;
  // The device scale of the monitor that holds most of the window.
  int GetDeviceScale(HWND hwnd) const override;
  bool IsCompositing() const override { return compositing_; }
  std::vector<StackedWindow> GetWindowsAbove(HWND hwnd) const override;
  std::vector<MonitorInfo> GetMonitors() const override;
  UiPoint GetCursorPos() const override { return cursor_; }
  bool IsKeyDown(int vk) const override { return keys_down_.count(vk) != 0; }
  std::unique_ptr<nbase::MessagePump> CreateUiPump() override { return nullptr; }
  ThemeColors GetThemeColors() const override { return theme_colors_; }
  // Answers with the next scripted answer (a cancel when none is left),
  // posted to the UI loop.
  void ShowFilePicker(const FilePickerRequest& request, FilePickerCallback done) override;

  // Scripted pickers: answers in order, and the requests seen so far.
  void PushFilePickerAnswer(bool ok, std::vector<std::string> paths);
  const std::vector<FilePickerRequest>& GetFilePickerRequests() const { return picker_requests_; }

  // Test controls. Monitors get their handles here; the first primary one
  // (or the first) is the primary monitor.
  void SetMonitors(std::vector<MonitorInfo> monitors);
  void SetCursorPos(UiPoint p) { cursor_ = p; }
  // Whether a compositor is running (default yes).
  void SetCompositing(bool compositing) { compositing_ = compositing; }
  void SetKeyDown(int vk, bool down);
  void SetThemeColors(const ThemeColors& colors) { theme_colors_ = colors; }

  // Synthetic input, in client coordinates; each returns the delegate's result.
  // During a move drag (BeginSizeMoveDrag with HTCAPTION) a move with the
  // left button down moves the window so that the pointer keeps the place
  // it was pressed on, and reaches no window, as a window manager holds the
  // pointer; the button's release ends the drag.
  LRESULT SendMessageTo(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  void MouseMove(HWND hwnd, int x, int y);
  // Button down and up at (x, y) after moving there. Clicks tell the popup
  // grab of the press first, as the desktop does.
  void Click(HWND hwnd, int x, int y);
  void DoubleClick(HWND hwnd, int x, int y);
  void RightClick(HWND hwnd, int x, int y);
  // What windows answered to WM_MOUSEACTIVATE, which a press on a window
  // that is not active delivers first, in order.
  const std::vector<LRESULT>& GetMouseActivateAnswers() const { return mouse_activate_answers_; }
  void KeyPress(HWND hwnd, int vk);
  // A left click at |screen| on no window of the program (the desktop or
  // another program): only the popup grab hears of it.
  void ClickOutside(UiPoint screen);
  // An input method composing |text| (empty ends the composition), and
  // committing |text|.
  void ImeCompose(HWND hwnd, const std::u16string& text, int cursor);
  void ImeCommit(HWND hwnd, const std::u16string& text);
  UiRect GetImeCursorRect(HWND hwnd) const;
  UiRect GetInputRegion(HWND hwnd) const;
  UiRect GetShapeRegion(HWND hwnd) const;
  // The desktop asks the window to close (title-bar button, task bar).
  void RequestClose(HWND hwnd);
  // The user resized or moved the window to |rect| (screen coordinates),
  // within its size limits.
  void UserResize(HWND hwnd, const UiRect& rect);

  // Inspection.
  std::u16string GetTitle(HWND hwnd) const;
  CursorType GetCursor(HWND hwnd) const;
  HWND GetCapture() const { return capture_; }
  HWND GetOwner(HWND hwnd) const;
  // Windows from bottom to top.
  std::vector<HWND> GetZOrder() const { return z_order_; }
  // What the screen shows of the window: each present copies only its dirty
  // rectangle from the window's picture, as a desktop redraws only the area
  // it is told of (the whole picture when its size changed or it is painted
  // at a device scale). nullptr before
  // the first present. Owned here.
  cairo_surface_t* GetPresentedSurface(HWND hwnd) const;
  int GetPresentCount(HWND hwnd) const;
  // The dirty rectangle of the last present (client pixels), empty before.
  UiRect GetLastPresentedRect(HWND hwnd) const;
  // The hit-test code of the last size/move drag, HTNOWHERE before any.
  LRESULT GetLastDrag(HWND hwnd) const;

 private:
  struct Record {
    NativeWindowDelegate* delegate = nullptr;
    NativeWindowParams params;
    UiRect rect;
    bool visible = false;
    bool enabled = true;
    bool topmost = false;
    NativeShowState state = NativeShowState::kNormal;
    CursorType cursor = CursorType::kArrow;
    cairo_surface_t* picture = nullptr;
    int presents = 0;
    UiRect presented;
    LRESULT last_drag = HTNOWHERE;
    // A move drag follows the pointer from the last press (client pixels).
    bool moving = false;
    UiPoint press;
    // The pointer's last place (client pixels) and whether the left button
    // was down there.
    UiPoint pointer;
    bool held = false;
    UiSize min_size;
    UiSize max_size;
    int dpi = 0;
    UiRect ime_caret;
    UiRect input_region;
    UiRect shape_region;
    bool composing = false;
  };
  Record* Find(HWND hwnd);
  const Record* Find(HWND hwnd) const;
  void Raise(HWND hwnd);
  int DpiAt(const UiRect& rect) const;
  const MonitorInfo* MonitorAt(const UiRect& rect) const;
  // Tells the popup grab of a press at (x, y) in |hwnd| (client pixels).
  void TellPopupGrab(HWND hwnd, UINT msg, int x, int y);
  LRESULT AskMouseActivate(HWND hwnd, UINT press);
  // Moves a window being dragged so that the pointer at |at| (client pixels)
  // lies on its pressed place again.
  void FollowPointer(HWND hwnd, UiPoint at);

  std::deque<std::pair<bool, std::vector<std::string>>> picker_answers_;
  std::vector<FilePickerRequest> picker_requests_;
  std::vector<LRESULT> mouse_activate_answers_;
  std::map<HWND, Record> windows_;
  std::vector<HWND> z_order_;
  std::vector<MonitorInfo> monitors_;
  std::set<int> keys_down_;
  UiPoint cursor_;
  HWND active_ = nullptr;
  HWND capture_ = nullptr;
  HWND popup_grab_ = nullptr;
  bool compositing_ = true;
  ThemeColors theme_colors_;
  uintptr_t next_id_ = 16;
};

}  // namespace ui
