// DragTabForm: a copy of a note tab that follows the pointer while the user
// drags the tab out of a combined note window. It takes the pointer's capture
// from the note window, which keeps the focus. The release of the left
// button reports the screen point and the tab's note to the note window
// (posted, so it runs after the drag window began to close) and closes the
// window. The window lives for one drag; it has no theme of its own.
//
// Thread: UI thread only. The window is made with new; the kit deletes it.
#pragma once

#include <string>

#include "kit/backend/geometry.h"
#include "kit/ui/window/window_ex.h"
#include "src/gui/base/window_openers.h"

namespace ui {
class Box;
class Label;
}  // namespace ui

namespace zettrapad {

inline constexpr char16_t kDragTabFormId[] = u"zettrapad_drag_tab_window_id";

// Where a window of |width| x |height| goes to be centred on |cursor|: half
// the size back from the cursor, truncated toward zero.
ui::UiPoint DragTabOrigin(ui::UiPoint cursor, int width, int height);

class DragTabForm : public nim_comp::WindowEx {
 public:
  explicit DragTabForm(DragTabRequest request);

  std::u16string GetWindowClassName() const override;
  UINT GetClassStyle() const override;
  std::u16string GetSkinFolder() override { return u"drag_tab"; }
  std::u16string GetSkinFile() override { return u"drag_tab.xml"; }
  std::u16string GetWindowId() const override { return kDragTabFormId; }
  void InitWindow() override;
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  // Escape does not end a drag: only the release does, so the note window
  // always hears how its drag ended.
  bool OnEscapeKey() override { return true; }

  const DragTabRequest& request() const { return request_; }

 private:
  // Moves the window so that it is centred on the cursor.
  void FollowCursor();
  void Drop();
  void Capture(bool on);

  DragTabRequest request_;
  ui::Box* content_ = nullptr;
  ui::Label* name_ = nullptr;
  bool capturing_ = false;
  bool dropped_ = false;
};

// Opens the drag window of |request| under the pointer, topmost; false when
// it could not be made.
bool OpenDragTabForm(const DragTabRequest& request);
// The drag window's opener, added to those set so far.
void InstallDragTabWindow();

}  // namespace zettrapad
