// The contract between the window kit and a desktop: native windows, their
// input, presenting painted surfaces, monitors, cursor and key state.
//
// The kit's core (kit/ui) only talks to the desktop through this interface, so
// every window behaves the same on a real display (gtk/) and off-screen in
// tests (headless/). A backend turns native input and window events into the
// messages of win_types.h and delivers them to the window's delegate; it never
// calls into controls.
//
// Thread: every call, and every delegate call a backend makes, happens on the
// UI thread (thread 0). Failure: creating a window returns nullptr; every other
// call on an unknown handle does nothing and returns the empty value.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/backend/win_types.h"
#include "kit/base/message_loop.h"

namespace ui {

// What a native window reports to; the kit's ui::Window implements it.
class NativeWindowDelegate {
 public:
  virtual ~NativeWindowDelegate() = default;
  // Input and window events as messages: mouse coordinates in client pixels
  // packed with MAKELPARAM, keys as virtual-key codes, WM_SIZE with the client
  // size, WM_CLOSE when the user or desktop asks to close, WM_SETFOCUS and
  // WM_KILLFOCUS, WM_ACTIVATE, WM_ENTERSIZEMOVE/WM_EXITSIZEMOVE, and
  // WM_DPICHANGED (wParam: the new DPI in both words; lParam: a UiRect* with
  // the suggested screen rectangle, valid during the call) when the window
  // lands on a monitor of another DPI.
  // Input methods: WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION (lParam: an
  // ImePreedit* valid during the call), WM_IME_ENDCOMPOSITION; committed text
  // arrives as WM_CHAR, one per UTF-16 unit.
  virtual LRESULT OnNativeMessage(UINT msg, WPARAM wparam, LPARAM lparam) = 0;
  // Asks the window for its current picture (owned by the window, valid until
  // the next delegate call); the backend copies from it. May be nullptr.
  virtual cairo_surface_t* GetSurfaceForPresent() = 0;
};

// Data another program drags over a window and drops on it (or this one,
// through the desktop). WM_NATIVE_DRAGOVER asks, at every move of the drag
// (lParam: the client point, packed), whether a drop there would be taken:
// 1 yes, 0 no. WM_NATIVE_DROP hands over the drop (lParam: a NativeDrop*
// valid during the call) and answers 1 when the window took it. A drop is
// always a copy: the source is never told to delete what it dragged.
inline constexpr UINT WM_NATIVE_DRAGOVER = WM_USER + 0x700;
inline constexpr UINT WM_NATIVE_DROP = WM_USER + 0x701;
struct NativeDrop {
  UiPoint point;                  // client pixels
  std::string text;               // UTF-8, when it carries text
  std::vector<std::string> uris;  // a file list ("file:///..."), when it carries one
};

// The text an input method is composing, not yet part of the document.
struct ImePreedit {
  std::u16string text;
  int cursor = 0;  // UTF-16 offset of the caret inside |text|
};

// What the desktop is told a window is. A menu or a tip is a pop-up that
// the window manager neither decorates nor lists, and its title is never
// shown: on X it names the window's WM_CLASS class instead, so a test can
// still find it. A drag image, the copy of what is being dragged, follows
// the pointer: the program places it at every move, past the window manager
// (which may keep a window it manages where it is, as XWayland's under weston
// does), and it never takes the focus.
enum class NativeWindowRole { kNormal, kMenu, kTooltip, kDragImage };

struct NativeWindowParams {
  HWND owner = nullptr;  // an owned window stays above its owner
  NativeWindowRole role = NativeWindowRole::kNormal;
  std::u16string title;
  UINT style = 0;        // WS_* bits
  UINT ex_style = 0;     // WS_EX_* bits: tool window, topmost, no-activate
  bool layered = false;  // per-pixel alpha wanted (needs a compositor)
  UiRect rect;           // screen rectangle; empty means "size it later"
};

struct MonitorInfo {
  HMONITOR handle = nullptr;
  UiRect rect;  // screen coordinates
  UiRect work;  // rect less panels and docks
  // Logical DPI: what the kit's scale percent follows (120 for 125 %).
  int dpi = 96;
  // Device pixels per logical pixel: the desktop's integer scaling (GTK's
  // GDK_SCALE). Window rectangles and input stay in logical pixels.
  int device_scale = 1;
  bool primary = false;
};

// Of |monitors|, the one that holds the largest part of |rect|; nullptr where
// none holds any of it.
const MonitorInfo* MonitorHoldingMost(const std::vector<MonitorInfo>& monitors, const UiRect& rect);

// A top-level window as the desktop stacks it.
struct StackedWindow {
  HWND handle = nullptr;  // nullptr for another program's window
  HWND owner = nullptr;
  UiRect rect;  // screen coordinates
  bool valid = true;
  bool visible = true;
  bool enabled = true;
  bool tool_window = false;
  bool topmost = false;
};

// The desktop theme's colours (ARGB) for what the kit draws itself where a
// skin gives no picture: check boxes, options, slider thumbs, combo arrows.
// The defaults are a light theme's.
struct ThemeColors {
  uint32_t accent = 0xFF3584E4;       // a checked box, an option's dot ring
  uint32_t accent_text = 0xFFFFFFFF;  // the mark drawn on the accent
  uint32_t base = 0xFFFFFFFF;         // the inside of an unchecked box
  uint32_t border = 0xFF9A9996;       // outlines
  uint32_t text = 0xFF2E3436;         // arrows
};

enum class CursorType { kArrow, kHand, kIBeam, kSizeWE, kSizeNS, kSizeNWSE, kSizeNESW, kWait };

enum class NativeShowState { kNormal, kMinimized, kMaximized };

// What a file or folder picker shows.
struct FilePickerRequest {
  HWND owner = nullptr;  // the picker stays above it, modal to it
  std::u16string title;
  // (description, patterns) in order, patterns separated by ';' ("*.png;*.jpg").
  // Empty: every file.
  std::vector<std::pair<std::u16string, std::u16string>> filters;
  bool pick_folder = false;
  bool multiple = false;       // files only
  std::string initial_folder;  // UTF-8; empty: the picker's own choice
};

using FilePickerCallback = std::function<void(bool ok, std::vector<std::string> paths)>;

class Backend {
 public:
  virtual ~Backend() = default;

  // The backend in force; nullptr until Install. Install replaces any earlier
  // one (tests install a fresh headless backend per fixture).
  static Backend* Get();
  static void Install(std::unique_ptr<Backend> backend);

  // Windows. |delegate| must outlive the native window.
  virtual HWND CreateNativeWindow(const NativeWindowParams& params,
                                  NativeWindowDelegate* delegate) = 0;
  virtual void DestroyNativeWindow(HWND hwnd) = 0;
  virtual bool IsNativeWindow(HWND hwnd) const = 0;
  virtual void ShowNativeWindow(HWND hwnd, bool show, bool activate) = 0;
  virtual bool IsNativeWindowVisible(HWND hwnd) const = 0;
  virtual void SetShowState(HWND hwnd, NativeShowState state) = 0;
  virtual NativeShowState GetShowState(HWND hwnd) const = 0;
  // Screen rectangle of the whole window (the kit draws its own frame). A
  // shown window's place is the one the desktop reports: a window manager
  // may move it later than asked, elsewhere or not at all; its size is the
  // asked one at once.
  virtual void MoveNativeWindow(HWND hwnd, const UiRect& rect) = 0;
  virtual UiRect GetNativeWindowRect(HWND hwnd) const = 0;
  // Smallest and largest size the user may give the window; a zero
  // dimension means no limit.
  virtual void SetSizeLimits(HWND hwnd, UiSize min_size, UiSize max_size) = 0;
  virtual void SetTopmost(HWND hwnd, bool topmost) = 0;
  // Tells the desktop that |hwnd| belongs to |opener| (a dialog to the
  // window it was opened from), so a window manager keeps it above; a menu
  // or tip as |opener| stands for the window it belongs to, and none for the
  // window active last. The base and a
  // desktop without a window manager change nothing.
  virtual void SetTransientFor(HWND /*hwnd*/, HWND /*opener*/) {}
  // Asks a window manager to keep |hwnd| above the window it belongs to as a
  // modal dialog; the program itself keeps the owner disabled, so no input grab.
  virtual void SetModalHint(HWND /*hwnd*/, bool /*modal*/) {}
  virtual bool IsTopmost(HWND hwnd) const = 0;
  // Raises and gives the keyboard focus.
  virtual void ActivateNativeWindow(HWND hwnd) = 0;
  virtual HWND GetActiveNativeWindow() const = 0;
  virtual void EnableNativeWindow(HWND hwnd, bool enable) = 0;
  virtual bool IsNativeWindowEnabled(HWND hwnd) const = 0;
  virtual void SetTitle(HWND hwnd, const std::u16string& title) = 0;
  virtual void SetCursor(HWND hwnd, CursorType cursor) = 0;
  // The window that hears the pointer's moves and release until the release
  // (a capture lasts one press). A window that had it and loses it to
  // another hears WM_CAPTURECHANGED (lParam: the new one), so it lets its
  // press go.
  virtual void SetCapture(HWND hwnd) = 0;
  virtual void ReleaseCapture() = 0;
  // Starts a user move (|hit_test| HTCAPTION) or resize (HTLEFT ...
  // HTBOTTOMRIGHT) of the window from the last press, which the window
  // manager carries on while the button stays down; WM_ENTERSIZEMOVE comes
  // first and WM_EXITSIZEMOVE once the button is up.
  virtual void BeginSizeMoveDrag(HWND hwnd, LRESULT hit_test) = 0;
  // The part of the window (client pixels) that takes pointer input; the
  // rest lets presses through to what lies below. Empty: the whole window.
  virtual void SetInputRegion(HWND hwnd, const UiRect& region) = 0;
  // The part of the window (client pixels) the screen shows, and that takes
  // input; elsewhere what lies below shows. Empty: the whole window.
  virtual void SetShapeRegion(HWND hwnd, const UiRect& region) = 0;
  // While a popup (a menu) is open: a press anywhere outside |hwnd|, on
  // another program's window, the desktop or another window of this program,
  // is first reported to |hwnd| as a button-down message with client
  // coordinates outside its client area, even where no window manager tells
  // of a focus change; a press on a window of this program then reaches that
  // window too. nullptr ends it; destroying |hwnd| ends it as well. The base
  // keeps no grab.
  virtual void SetPopupGrab(HWND hwnd);
  virtual HWND GetPopupGrab() const { return nullptr; }
  // Where the caret is (client pixels), so the input method places its
  // candidate window beside it.
  virtual void SetImeCursorRect(HWND hwnd, const UiRect& caret) = 0;
  // Device pixels per client pixel of the window's picture: the delegate
  // paints a surface this many times the client size, with the matching
  // cairo device scale, so that text and pictures are sharp instead of
  // blown up. 1 without integer scaling or for an unknown handle.
  virtual int GetDeviceScale(HWND /*hwnd*/) const { return 1; }
  // The window's picture changed inside |dirty| (client pixels): fetch it from
  // the delegate and show it.
  virtual void Present(HWND hwnd, const UiRect& dirty) = 0;

  // Desktop.
  // True when a compositor shows per-pixel alpha (shadows, round corners).
  virtual bool IsCompositing() const = 0;
  // The windows stacked above |hwnd|, the one directly above first, other
  // programs' windows included where the desktop tells their order. Empty
  // when |hwnd| is unknown or the desktop keeps no stacking order.
  virtual std::vector<StackedWindow> GetWindowsAbove(HWND hwnd) const = 0;
  virtual std::vector<MonitorInfo> GetMonitors() const = 0;
  virtual UiPoint GetCursorPos() const = 0;
  // True while the key (virtual-key code, VK_LBUTTON for the mouse) is down.
  virtual bool IsKeyDown(int vk) const = 0;

  // The theme's colours; the base answers the defaults.
  virtual ThemeColors GetThemeColors() const { return ThemeColors(); }

  // The pump for thread 0's loop; nullptr keeps the base library's default.
  virtual std::unique_ptr<nbase::MessagePump> CreateUiPump() = 0;

  // Runs |task| on the UI thread once every window shown so far has drawn its
  // first picture, behind that drawing: work the first look of the windows
  // need not wait for (a task posted meanwhile runs before their drawing).
  // The base runs it at once.
  virtual void RunAfterFirstFrames(std::function<void()> task) { task(); }
  // The installed backend's RunAfterFirstFrames; at once with none (no
  // window kit: nothing will draw).
  static void AfterFirstFrames(std::function<void()> task);
  // Runs |task| on the UI thread behind the drawing and the input already
  // waiting: an answer whose rows cost more than a frame lets the key that
  // asked for it show first. The base runs it at once.
  virtual void RunBehindDrawing(std::function<void()> task) { task(); }
  // The installed backend's RunBehindDrawing; at once with none.
  static void BehindDrawing(std::function<void()> task);
  // Runs |warm_up| on the UI thread once its loop has nothing else to do,
  // behind the backend's own making of what its first window needs (a window
  // made and dropped unseen): a start that waits for its data does there what
  // its first window would otherwise wait for. Nothing waits for either. The
  // base, with no toolkit to warm, drops |warm_up|.
  virtual void WarmUpWhenIdle(std::function<void()> warm_up) { (void)warm_up; }

  // File and folder pickers. |done| runs once, on the UI thread, after this
  // call has returned: with false when the user cancelled, else with the
  // chosen paths (UTF-8; one for a single choice; an empty path for a folder
  // that has no file-system path). The base answers every request with a
  // cancel, so a backend without pickers still lets callers go on.
  virtual void ShowFilePicker(const FilePickerRequest& request, FilePickerCallback done);
};

}  // namespace ui
