// The desktop backend: one GTK3 top-level per kit window on X11, painted from
// the window's cairo surface. GDK input becomes the kit's messages (mouse in
// client pixels, keys as virtual-key codes, WM_CHAR with UTF-16 units), GTK
// window events become WM_SIZE, WM_SETFOCUS/WM_KILLFOCUS, WM_ACTIVATE,
// WM_CLOSE and WM_DPICHANGED. Windows are undecorated: the kit draws frames
// and captions and starts moves and resizes through BeginSizeMoveDrag.
// Layered windows get an alpha visual where a compositor runs.
//
// Thread: UI thread, after gtk_init. Failure: creation returns nullptr when
// GTK has no display.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "kit/backend/backend.h"

namespace ui {

class GtkBackend : public Backend {
 public:
  GtkBackend();
  ~GtkBackend() override;

  // gtk_init_check on the process's display; false without one. On X11 it
  // also takes over the I/O error handler (see SetDisplayLostHook).
  static bool InitGtk();
  // The display alone (gdk_init_check), ahead of InitGtk: the screens can be
  // read from here on (GetMonitors' rectangles), and what needs only them
  // runs beside the rest of GTK's start. GTK then leaves the locale as it
  // finds it, since its start would set it beside those threads: set it
  // before the first thread. An X display (XWayland's too) comes before a
  // Wayland one: there windows keep their places, stay on top and hot keys
  // can be grabbed. On X11 with no accessibility bus to find
  // (AccessibilityBusFindable), InitGtk starts GTK without its accessibility
  // bridge. False without a display. |beside| runs on a thread of its own
  // while GDK opens the display, which mostly waits for the server (and so
  // does fontconfig's set-up, which the first text needs); it is over when
  // this returns, before the environment is written again, so it may read
  // the environment but must leave no thread behind.
  static bool OpenDisplay(const std::function<void()>& beside = {});
  // Whether the open display is X11; false on Wayland alone or with none.
  static bool OnX11();

  // Called on the thread that found the X connection gone (the server ended or
  // the connection broke), in place of GDK's own handler, which ends the
  // process at once. The GLib loop is dead by then (it needs the display) and
  // Xlib must not be called again: the hook runs what has to happen before the
  // end and ends the process itself. Without a hook, or if it returns, the
  // process ends with code 1. A second error while the hook runs ends the
  // process with code 1 too, so the hook never runs twice.
  using DisplayLostHook = void (*)();
  static void SetDisplayLostHook(DisplayLostHook hook);

  // Until a window has painted, GTK styles with a theme of nothing instead of
  // the user's. The kit's windows draw themselves; the user's theme is for
  // GTK's own widgets, which no first window shows, and its CSS (Adwaita's)
  // takes 15-25 ms to parse, inside the first window's making. It loads behind
  // the first paint. Sets GTK_THEME: call before any thread starts and before
  // InitGtk.
  static void DeferThemeToFirstPaint();
  // The user's theme now, for a GTK widget shown before any window painted (a
  // message box of a failed start). Does nothing once it is back.
  static void RestoreThemeNow();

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
  void SetTransientFor(HWND hwnd, HWND opener) override;
  void SetModalHint(HWND hwnd, bool modal) override;
  bool IsTopmost(HWND hwnd) const override;
  void ActivateNativeWindow(HWND hwnd) override;
  HWND GetActiveNativeWindow() const override { return active_; }
  void EnableNativeWindow(HWND hwnd, bool enable) override;
  bool IsNativeWindowEnabled(HWND hwnd) const override;
  void SetTitle(HWND hwnd, const std::u16string& title) override;
  void SetCursor(HWND hwnd, CursorType cursor) override;
  // While the left button is held, pointer moves and its release go to the
  // capturing window, wherever GDK delivered them (a press grabs the pointer
  // for the pressed window, so a window opened during a drag, like a dragged
  // tab, hears nothing otherwise).
  void SetCapture(HWND hwnd) override;
  void ReleaseCapture() override { capture_ = nullptr; }
  void BeginSizeMoveDrag(HWND hwnd, LRESULT hit_test) override;
  void SetInputRegion(HWND hwnd, const UiRect& region) override;
  void SetShapeRegion(HWND hwnd, const UiRect& region) override;
  // A pointer grab on the popup that lets the program's own windows keep
  // their events; taken once the popup is on the screen.
  void SetPopupGrab(HWND hwnd) override;
  HWND GetPopupGrab() const override { return popup_grab_; }
  void SetImeCursorRect(HWND hwnd, const UiRect& caret) override;
  void Present(HWND hwnd, const UiRect& dirty) override;
  // GTK's integer scale of the window (GDK_SCALE).
  int GetDeviceScale(HWND hwnd) const override;
  bool IsCompositing() const override;
  std::vector<StackedWindow> GetWindowsAbove(HWND hwnd) const override;
  std::vector<MonitorInfo> GetMonitors() const override;
  UiPoint GetCursorPos() const override;
  bool IsKeyDown(int vk) const override;
  std::unique_ptr<nbase::MessagePump> CreateUiPump() override;
  void RunAfterFirstFrames(std::function<void()> task) override;
  void WarmUpWhenIdle(std::function<void()> warm_up) override;
  void RunBehindDrawing(std::function<void()> task) override;
  // The named colours of the GTK theme in force (selected background and
  // text, base, borders, foreground); a colour the theme lacks keeps its
  // default.
  ThemeColors GetThemeColors() const override;
  // The GTK file chooser, modal to the owner, answered from its response.
  void ShowFilePicker(const FilePickerRequest& request, FilePickerCallback done) override;

 private:
  struct Record;
  Record* Find(HWND hwnd) const;
  static Record* FromWidget(GtkWidget* widget);
  LRESULT Deliver(Record* r, UINT msg, WPARAM wparam, LPARAM lparam);
  void CheckDpi(Record* r);
  // Sends WM_EXITSIZEMOVE once a user move or resize is over; false when the
  // window went away meanwhile.
  bool EndSizeMove(Record* r);
  // Ends a user move or resize whose button is up: the window manager that
  // held the pointer hands on no release.
  static gboolean OnSizeMovePoll(gpointer self);
  // The capturing window when it is not |r|, with (|x|, |y|) turned into
  // its client pixels; nullptr otherwise.
  Record* CaptureTarget(Record* r, double x_root, double y_root, int* x, int* y) const;
  Record* Heir(HWND leaving, HWND owner) const;
  void Present(Record* r);
  // A dialog that holds the keyboard's focus is closing (the kit's windows
  // and GTK's file dialog alike): |to|, the window that opened it, takes the
  // focus now, before the dialog's window goes. Where the focus of a closed
  // window falls no key is read: on the root, or on the window manager's
  // (openbox gives none back to a utility window, as note windows are).
  // |held|: the dialog, gone now, held the focus.
  void HandFocusBack(Record* to, bool held = false);
  void KeysOfClosedPicker(GtkWidget* dialog, HWND owner);
  void EndClosedPicker();
  static void OnAnyEvent(GdkEvent* event, gpointer self);
  // A menu that takes the keys of the focused window (XWayland) stands for
  // its taking of the focus, as on X: the window is told it lost the focus
  // as the menu shows, and got it back as the menu goes while it still holds
  // it.
  void LendFocus(Record* menu);
  void ReturnFocus(Record* menu);
  // The visible top-most windows raised over |r|, which was just put on top,
  // keeping their own order: a window manager keeps them above itself, but
  // without one a window shown or activated would cover them.
  void KeepTopmostAbove(Record* r);
  // Whether the window manager keeps windows above others itself; true, too,
  // where the screen is no X screen, as the kit has nothing to keep there.
  bool ManagerKeepsAbove() const;
  // A menu's or tip's title as its WM_CLASS class: it has no title a
  // desktop shows.
  void NamePopUp(Record* r);
  void TakePopupGrab();
  void DropPopupGrab();
  // gtk_widget_show at the window's rectangle, which a window manager keeps.
  void ShowAtItsPlace(Record* r);
  // Whether the window manager handles the window's requests (its
  // override-redirect off).
  static void SetManaged(Record* r, bool managed);
  // Whether the window is where it is asked to be as soon as it is asked:
  // no window manager places it (an override-redirect pop-up).
  static bool PlacedAtOnce(const Record* r);
  static void OnMapping(GtkWidget* widget);
  void WatchFrame(Record* r);
  // The rectangle's place read again from the screen, inside a watched frame.
  void TakeFramePlace(Record* r);
  static GdkFilterReturn OnFrameEvent(GdkXEvent* xevent, GdkEvent* event, gpointer self);
  // The monitors as GDK and the X server say them now.
  std::vector<MonitorInfo> ReadMonitors() const;
  void WatchMonitors() const;
  void StopWatchingMonitors();
  static void ForgetMonitors(GtkBackend* self);
  static GdkFilterReturn OnRootEvent(GdkXEvent* xevent, GdkEvent* event, gpointer self);

  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  // Queues the tasks after first frames once no shown window waits for its own.
  void FlushAfterFirstFrames();
  bool AnyShownWindowUndrawn() const;
  static gboolean RunAfterFirstFramesNow(gpointer self);
  static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static gboolean OnLeave(GtkWidget* widget, GdkEventCrossing* event, gpointer self);
  static gboolean OnScroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);
  static gboolean OnKey(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static gboolean OnFocus(GtkWidget* widget, GdkEventFocus* event, gpointer self);
  static gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer self);
  static gboolean OnDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnWindowState(GtkWidget* widget, GdkEventWindowState* event, gpointer self);
  static void OnRealize(GtkWidget* widget, gpointer self);
  static gboolean OnMap(GtkWidget* widget, GdkEvent* event, gpointer self);
  // Drops from other programs (WM_NATIVE_DRAGOVER, WM_NATIVE_DROP).
  static void AcceptDrops(GtkWidget* widget, GtkBackend* self);
  static gboolean OnDragMotion(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                               guint time, gpointer self);
  static gboolean OnDragDrop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time,
                             gpointer self);
  static void OnDragDataReceived(GtkWidget* widget, GdkDragContext* context, gint x, gint y,
                                 GtkSelectionData* data, guint info, guint time, gpointer self);
  static void OnImeCommit(GtkIMContext* im, gchar* text, gpointer record);
  static void OnImePreeditStart(GtkIMContext* im, gpointer record);
  static void OnImePreeditChanged(GtkIMContext* im, gpointer record);
  static void OnImePreeditEnd(GtkIMContext* im, gpointer record);

  std::map<HWND, std::unique_ptr<Record>> windows_;
  bool watching_frames_ = false;
  guint size_move_poll_ = 0;
  // The file dialog just answered, hidden a moment for the keys it still gets.
  GtkWidget* closed_picker_ = nullptr;
  HWND closed_picker_owner_ = nullptr;
  guint closed_picker_timer_ = 0;
  std::set<int> keys_down_;
  HWND active_ = nullptr;
  // Windows in the order they last took the focus, the latest last.
  std::vector<HWND> activated_;
  HWND last_presented_ = nullptr;
  HWND popup_grab_ = nullptr;
  bool popup_grabbed_ = false;
  HWND capture_ = nullptr;
  // Looked up once per theme: a style context per painted control is dear.
  mutable std::optional<ThemeColors> theme_colors_;
  mutable gulong theme_watch_ = 0;
  // Each read of the monitors asks the X server for the work area and the
  // DPI, a few round trips a monitor, and a start reads them for every
  // window it places: kept until the screen, a monitor, the work area or the
  // DPI says it changed.
  mutable std::optional<std::vector<MonitorInfo>> monitors_;
  mutable bool watching_monitors_ = false;
  mutable std::vector<std::pair<GObject*, gulong>> monitor_watches_;
  mutable std::vector<unsigned long> monitor_atoms_;  // X atoms
  // GDK keeps a window manager it found, but without one asks the X server
  // again at each question: the answer is kept a second.
  mutable int64_t keeps_above_asked_ = 0;  // monotonic, µs; 0: never
  mutable bool keeps_above_ = false;
  uintptr_t next_id_ = 16;
  std::vector<std::function<void()>> after_first_frames_;
  bool drawn_once_ = false;
  guint after_first_frames_idle_ = 0;
  guint after_first_frames_timeout_ = 0;
};

// GDK key value to virtual-key code; 0 when the key has none.
int KeyvalToVirtualKey(guint keyval);

}  // namespace ui
