// The bases of the program's menus, over the kit's ui::CMenuWnd.
//
// - MultiMenuWnd: a top-level menu whose entries open sub-menus; closing it,
//   or pointing at one of its plain entries, closes the open sub-menu.
// - ChildMenuWnd: a sub-menu placed beside its parent menu, inside the
//   parent's monitor (the whole monitor, not its work area); it hides at
//   once when it closes, closing its own open sub-menu first.
// - NofocusMultiMenuWnd, NoFocusChildMenuWnd, NoFocusMenuWnd: the same two
//   roles and a plain menu, for menus used while another window keeps the
//   keyboard focus (the note editor's content menus, the move pickers): a
//   press on an entry still reaches it, but neither the menu nor the entry
//   takes the focus.
//
// None of them is ever activated by a click: each answers WM_MOUSEACTIVATE
// with MA_NOACTIVATE. A menu that has the focus closes on Escape and when it
// loses the focus.
//
// A sub-menu closer is what a concrete menu stores while one of its
// sub-menus is open (MakeMenuCloser of that sub-menu); it is run with 1 and
// emptied when used, and does nothing once the sub-menu closed by itself.
//
// Thread: UI thread. Menus are made with new and delete themselves after
// they close, like every kit menu.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "kit/ui/menu/menu_wnd.h"

namespace zettrapad {

using SubMenuCloser = std::function<void(unsigned int)>;

// A closer of |menu| that is dropped once the menu is gone.
SubMenuCloser MakeMenuCloser(ui::CMenuWnd* menu);

// Keeps the activation away from the window it is registered with.
class FocusAndMouseMessageFilter : public ui::IUIMessageFilter {
 public:
  LRESULT MessageHandler(UINT message, WPARAM wparam, LPARAM lparam, bool& handled) override;
};

// The message steps the five bases share, and the sub-menu closer.
class MenuWndSteps : public ui::CMenuWnd {
 public:
  void SetSubMenuCloser(SubMenuCloser closer) { sub_menu_closer_ = std::move(closer); }
  bool HasSubMenuCloser() const { return static_cast<bool>(sub_menu_closer_); }
  // The menu's rectangle on the screen without its shadow.
  ui::UiRect GetRectWithoutShadow();
  // Runs |closer| with 1 and empties it, when it is held.
  static void RunCloser(SubMenuCloser& closer);

 protected:
  using ui::CMenuWnd::CMenuWnd;
  ~MenuWndSteps() override { sub_menu_closer_ = nullptr; }
  // Close goes straight to the window's default procedure (unless
  // |close_case| is false), the loss of the focus closes the menu, Escape
  // closes it and goes on to the kit; the rest is the kit's.
  LRESULT MultiLevelMessage(UINT msg, WPARAM wparam, LPARAM lparam, bool close_case);
  // As MultiLevelMessage, and presses (double-clicks with |double_click|)
  // on the menu's own controls reach them without moving the focus.
  LRESULT NoFocusMessage(UINT msg, WPARAM wparam, LPARAM lparam, bool close_case,
                         bool double_click);
  // |closer| is a member of this menu.
  void AttachCloseOnHover(ui::Control* control, SubMenuCloser* closer);

  SubMenuCloser sub_menu_closer_;
};

// Where the child menu of |item| (an entry of |parent|) opens: 2 pixels right
// of the entry, its top at the entry's top, as the entry shows when scrolled.
ui::UiPoint ChildMenuAnchor(MenuWndSteps* parent, ui::Control* item);

// Where the child menu of |item| of a bar (a menu laid out in a row) opens:
// 2 pixels under the bar, its left at the item's left.
ui::UiPoint DropDownAnchor(MenuWndSteps* parent, ui::Control* item);

// Opens the child menu |Child| of |parent| (made with the parent's window as
// owner and |args|) from |layout| at |point|, without focus, titled
// |child_id|: beside the parent when |beside|, else dropped down from
// |point| as a bar's child; |closer| is the parent's closer of its one open
// child, run first. Nothing, and nullptr, while a child titled |child_id| is
// visible or when the window cannot be made.
template <class Child, class... Args>
Child* OpenChildMenuOf(bool beside, MenuWndSteps* parent, SubMenuCloser* closer,
                       const std::u16string& layout, const std::u16string& child_id,
                       ui::UiPoint point, Args&&... args) {
  if (ui::CMenuWnd::FindVisibleMenu(child_id)) return nullptr;
  MenuWndSteps::RunCloser(*closer);
  const ui::UiRect rect = parent->GetRectWithoutShadow();
  auto* child = new Child(parent->GetHWND(), std::forward<Args>(args)...);
  if (!child->Init(layout, point, ui::CMenuWnd::kPopupDown, true)) return nullptr;
  if (beside) {
    child->ShowBesideParent(rect);
  } else {
    child->Show();
  }
  child->SetText(child_id);
  *closer = MakeMenuCloser(child);
  return child;
}

// The child beside |parent| (OpenChildMenuOf).
template <class Child, class... Args>
Child* ShowChildMenuOf(MenuWndSteps* parent, SubMenuCloser* closer, const std::u16string& layout,
                       const std::u16string& child_id, ui::UiPoint point, Args&&... args) {
  return OpenChildMenuOf<Child>(true, parent, closer, layout, child_id, point,
                                std::forward<Args>(args)...);
}

class ChildMenuWnd : public MenuWndSteps {
 public:
  explicit ChildMenuWnd(HWND parent);

  void Close(UINT code = IDOK) override;
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void InitWindow() override;

 private:
  FocusAndMouseMessageFilter filter_;
};

class MultiMenuWnd : public MenuWndSteps {
 public:
  MultiMenuWnd(MenuCallback on_shown, MenuCallback on_closed, HWND parent);

  // Closes the open sub-menu first.
  void Close(UINT code = IDOK) override;
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void InitWindow() override;
  // Pointing at |control| (an entry without a sub-menu) closes the open
  // sub-menu. A null control is ignored.
  void RegisterItem(ui::Control* control);
  // Closes the open sub-menu; as an event handler it answers true.
  bool CloseOpenChildMenu();

  // Opens the child menu |Child| (made with this menu's window as owner and
  // |args|) from |layout| at |point|, without focus, beside this menu, titled
  // |child_id|; the previous child closes first. Nothing, and nullptr, while
  // a child titled |child_id| is visible or when the window cannot be made.
  template <class Child, class... Args>
  Child* ShowChildMenu(const std::u16string& layout, const std::u16string& child_id,
                       ui::UiPoint point, Args&&... args) {
    return ShowChildMenuOf<Child>(this, &sub_menu_closer_, layout, child_id, point,
                                  std::forward<Args>(args)...);
  }
  // The same child dropped down from |point| (DropDownAnchor), for a bar.
  template <class Child, class... Args>
  Child* ShowDropDownChild(const std::u16string& layout, const std::u16string& child_id,
                           ui::UiPoint point, Args&&... args) {
    return OpenChildMenuOf<Child>(false, this, &sub_menu_closer_, layout, child_id, point,
                                  std::forward<Args>(args)...);
  }

 private:
  FocusAndMouseMessageFilter filter_;
};

class NofocusMultiMenuWnd : public MultiMenuWnd {
 public:
  NofocusMultiMenuWnd(MenuCallback on_shown, MenuCallback on_closed, HWND parent);
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
};

class NoFocusChildMenuWnd : public ChildMenuWnd {
 public:
  explicit NoFocusChildMenuWnd(HWND parent);
  ~NoFocusChildMenuWnd() override;
  // Closes its own open child first.
  void Close(UINT code = IDOK) override;
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void InitWindow() override;
  // As MultiMenuWnd's, with this menu's own closer.
  void RegisterItem(ui::Control* control);

  void SetOwnSubMenuCloser(SubMenuCloser closer) { own_sub_menu_closer_ = std::move(closer); }
  bool HasOwnSubMenuCloser() const { return static_cast<bool>(own_sub_menu_closer_); }

 protected:
  SubMenuCloser own_sub_menu_closer_;

 private:
  FocusAndMouseMessageFilter second_filter_;
};

class NoFocusMenuWnd : public MenuWndSteps {
 public:
  NoFocusMenuWnd(MenuCallback on_shown, MenuCallback on_closed, HWND parent);
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  void InitWindow() override;

 private:
  FocusAndMouseMessageFilter filter_;
};

}  // namespace zettrapad
