// ui::CMenuWnd: a popup menu window built from a layout, and
// ui::CMenuElementUI, its entry.
//
// Life of a menu: construct it with new (shown and closed callbacks, either
// may be empty, and an owner), Init it with a layout, an anchor point in
// screen coordinates, a popup position type and the no-focus flag (this
// creates the window at the point, hidden, and runs InitWindow), set entries
// up and the title, then Show, which measures the menu with its visible
// entries, places it inside the work area of the monitor nearest the anchor
// and shows it topmost. The menu closes on a click of an entry, Escape, the
// loss of the focus (menus that take it), a press outside every open menu
// (told by the backend's popup grab, so also without a window manager), the
// close of the menu that owns it, or Close from code; the closed callback runs once, the window is
// destroyed and the object deletes itself on the next loop turn. An entry that opens a child menu
// when pointed at (a button with mouse-enter handlers and no click handler when the menu shows)
// opens it when clicked or activated by a key as well.
//
// A no-focus menu never takes the activation: the window under it keeps the
// keyboard focus, and presses on its entries do not move the focus.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/controls/list_box.h"
#include "kit/ui/window/window_impl_base.h"

namespace ui {

class CMenuWnd : public WindowImplBase {
 public:
  using MenuCallback = std::function<void()>;

  // Popup position types: open below the anchor (flipped above when it does
  // not fit), or above it (below when that does not fit).
  static constexpr int kPopupDown = 0;
  static constexpr int kPopupUp = 1;

  explicit CMenuWnd(MenuCallback on_shown = nullptr, MenuCallback on_closed = nullptr,
                    HWND parent = nullptr);
  ~CMenuWnd() override;

  // Creates the window for |xml| (a layout path relative to the theme folder,
  // e.g. "tray/vqx_tray_menu.xml"; its first folder is the window's resource
  // folder) at |point|. False when the window cannot
  // be made (no backend, missing layout); the object then deletes itself on
  // the next loop turn, like a closed menu.
  bool Init(const std::u16string& xml, UiPoint point, int popup_type = kPopupDown,
            bool no_focus = false);
  // Sizes, places and shows the menu, activates it unless no-focus, then runs
  // the shown callback.
  void Show();
  // Runs the closed callback the first time, closes the menus it owns, then
  // closes the window with |code|.
  void Close(UINT code = IDOK) override;

  std::u16string GetWindowClassName() const override { return u"MenuWnd"; }
  std::u16string GetSkinFolder() override { return skin_folder_; }
  std::u16string GetSkinFile() override { return skin_file_; }

  HWND GetParentHWND() const { return parent_; }
  UiPoint GetAnchorPoint() const { return point_; }
  bool IsNoFocus() const { return no_focus_; }
  // The size of the menu's content (its root box, without the shadow
  // around it) from its layout within |available|, limited by the root's
  // maximum size.
  UiSize MeasureMenu(UiSize available);

  // The title, by which code finds an open menu.
  void SetText(const std::u16string& title);
  const std::u16string& GetText() const { return title_; }
  // The visible menu titled |title|, or nullptr.
  static CMenuWnd* FindVisibleMenu(const std::u16string& title);
  // At the program's end: no window owns a menu opened from the tray or a
  // list, so the windows' destruction alone would leave it.
  static void DestroyAll();

  // Where a menu of |size| opens for |anchor| inside |work|: the top-left
  // corner at the anchor, flipped vertically as |popup_type| says, then
  // moved left and down to stay inside |work|.
  static UiRect PlaceMenu(UiSize size, UiPoint anchor, int popup_type, const UiRect& work);
  // Where a menu of |size| opens beside the screen rectangle |line| that
  // opened it inside |work|, leaving the line in view: below it, above it
  // where there is no room below (the roomier side when neither has room),
  // its left edge at |x|, moved left to stay inside |work|.
  static UiRect PlaceBesideLine(UiSize size, int x, const UiRect& line, const UiRect& work);
  // Shows a menu made by Init beside |line| (screen coordinates), placed by
  // PlaceBesideLine at the anchor's x on the work area of the anchor.
  void ShowBesideLine(const UiRect& line);
  // Where a child menu of |size| opens beside its parent's rectangle
  // |parent| inside the monitor rectangle |monitor|: flipped up or down by
  // |popup_type| (|anchor| gets the flipped y) and clamped to the monitor's
  // top; sideways it keeps going the way its parent went, as desktop menus
  // cascade: |leftward| says the parent's way and gets the child's. Right of
  // the parent (at the anchor's x) unless that passes the monitor's right
  // edge, left of it (2 pixels away) unless that passes the left edge; a
  // menu that fits on neither side keeps the parent's way.
  static UiRect PlaceChildMenu(UiSize size, UiPoint* anchor, int popup_type, const UiRect& parent,
                               const UiRect& monitor, bool* leftward);
  // Shows a menu made by Init beside |parent|, the visible rectangle of the
  // menu that owns it in screen coordinates, placed by PlaceChildMenu on the
  // monitor of its owner.
  void ShowBesideParent(const UiRect& parent);
  // Whether the menu opened left of the menu that owns it.
  bool OpensLeftward() const { return opens_leftward_; }

  LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

 protected:
  // The end of showing a placed menu: it takes the popup grab, paints (its
  // entries get their rectangles) and runs the shown callback.
  void FinishShow();
  void OnFinalMessage(HWND hwnd) override;
  LRESULT OnNativeMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;

 private:
  void NotifyClosed();
  // Shows the menu with its content at |rc| (the shadow around it), topmost.
  void ShowPlaced(const UiRect& rc);
  // Gives the popup grab to the newest open menu other than |leaving|, or
  // ends it when none is left.
  static void PassPopupGrab(const CMenuWnd* leaving);

  MenuCallback on_shown_;
  MenuCallback on_closed_;
  HWND parent_ = nullptr;
  UiPoint point_;
  int popup_type_ = kPopupDown;
  bool no_focus_ = false;
  bool opens_leftward_ = false;
  bool closed_notified_ = false;
  bool child_openers_set_ = false;
  bool final_message_ = false;
  std::u16string skin_folder_;
  std::u16string skin_file_;
  std::u16string title_;
};

// An entry of a menu ("MenuElement"). A click, Enter or Space raises
// kEventClick and then closes the menu that holds it, when its window still
// exists. Tab and the arrows step through a menu's own entries.
class CMenuElementUI : public ListContainerElement {
 public:
  CMenuElementUI();
  std::u16string GetType() const override { return u"MenuElement"; }
  // An entry of a list inside the menu leaves the stop to its list.
  bool IsTabStop() const override { return GetOwner() == nullptr; }
  void HandleMessage(EventArgs& args) override;
  bool Activate() override;
};

}  // namespace ui
