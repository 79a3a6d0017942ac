// The setup programs' one dialog: a title, a message, up to two answers and a
// link that opens a web page (on the Global Misc thread). |buttons|: 1 the
// yes button, 2 the no button, 4 the link.
//
// An answer button calls |on_result| (true for yes, false for no) and closes
// the box. A box closed any other way (Escape, the window's close) counts as
// the no answer, so that no box ever leaves the program without a window;
// a program whose last window closes ends.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "kit/ui/window/window_ex.h"

namespace ui {
class Box;
class Button;
class Label;
}  // namespace ui

namespace zettrapad::install {

inline constexpr char16_t kSetupWindowClassName[] = u"install_window_class_name";
inline constexpr char16_t kMsgBoxWindowId[] = u"install_msgbox_window_id";
inline constexpr int kGlobalMiscThread = 2;

struct MsgBoxRequest {
  std::u16string title;
  std::u16string content;
  int buttons = 1;
  std::u16string yes_text;
  std::u16string no_text;
  std::u16string link_text;
  std::string link_url;
  std::function<void(bool)> on_result;
  // After the box is gone (its owner enabled again).
  std::function<void()> on_closed;
};

// The setup programs end with their last window: each window's destructor
// calls this.
void QuitWhenNoSetupWindow();

class MsgBoxForm : public nim_comp::WindowEx {
 public:
  explicit MsgBoxForm(MsgBoxRequest request);
  ~MsgBoxForm() override;

  std::u16string GetWindowClassName() const override { return kSetupWindowClassName; }
  UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
  std::u16string GetSkinFolder() override { return u"msgbox"; }
  std::u16string GetSkinFile() override { return u"msgbox.xml"; }
  std::u16string GetWindowId() const override { return kMsgBoxWindowId; }
  void InitWindow() override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

 private:
  void Answer(bool yes);

  MsgBoxRequest request_;
  bool answered_ = false;
  ui::Label* label_title_ = nullptr;
  ui::Label* label_content_ = nullptr;
  ui::Button* btn_link_ = nullptr;
  ui::Button* btn_no_ = nullptr;
  ui::Button* btn_yes_ = nullptr;
};

// Creates a setup window without owner, centred and shown; the open one of
// |id| is brought forward instead.
nim_comp::WindowEx* FindSetupWindow(const std::u16string& id);
bool CreateSetupWindow(nim_comp::WindowEx* form, HWND owner);
template <class Form, class... Args>
Form* ShowSetupWindow(const std::u16string& id, Args&&... args) {
  if (auto* open = dynamic_cast<Form*>(FindSetupWindow(id))) {
    open->ActiveWindow();
    return open;
  }
  auto* form = new Form(std::forward<Args>(args)...);
  if (!CreateSetupWindow(form, nullptr)) return nullptr;
  form->ShowWindow(true, true);
  return form;
}

// A modeless box without owner; an open box is brought forward instead and
// the new request dropped.
MsgBoxForm* ShowMsgBox(MsgBoxRequest request);
// The box over |owner|, which stays disabled until the box closes.
MsgBoxForm* ShowMsgBoxOver(HWND owner, MsgBoxRequest request);

}  // namespace zettrapad::install

namespace zettrapad::uninstall {
using install::MsgBoxForm;
using install::ShowMsgBox;
using install::ShowMsgBoxOver;
}  // namespace zettrapad::uninstall
