// What the installer's and the uninstaller's main windows share: the setup
// window class, the tip layer, the minimise and close buttons, and a close
// that is refused with a tip while the window's task runs (a close of the
// desktop's own included, which would end the program in the middle of it).
// The program ends with its last window.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/window/window_ex.h"
#include "setup/common/msgbox_form.h"
#include "setup/common/setup_system.h"

namespace ui {
class Box;
class Label;
}  // namespace ui

namespace zettrapad::install {

inline constexpr char16_t kMainWindowId[] = u"install_main_window_id";

class SetupMainFormBase : public nim_comp::WindowEx {
 public:
  // |busy_tip|: what a refused close says.
  explicit SetupMainFormBase(std::u16string busy_tip);
  ~SetupMainFormBase() override;

  std::u16string GetWindowClassName() const override { return kSetupWindowClassName; }
  UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
  std::u16string GetSkinFolder() override { return u"main"; }
  std::u16string GetSkinFile() override { return u"main.xml"; }
  std::u16string GetWindowId() const override { return kMainWindowId; }
  void Close(UINT ret = IDOK) override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

  void ShowTip(const std::u16string& text);

 protected:
  // The title, the tip layer and the caption buttons; false when the layout
  // lacks one of them.
  bool InitFrame();
  // |handler| for clicks on the control |name|, bound weakly.
  void OnClick(const char16_t* name, std::function<void()> handler);
  // The task's reports, posted to the UI thread and dropped once the window
  // is gone; empty handlers are left out.
  void RouteReports(setup::SetupTaskReports* task, std::function<void(const std::string&)> step,
                    std::function<void(int, int)> progress,
                    std::function<void(bool, const std::string&)> done);
  void set_busy(bool busy) { busy_ = busy; }
  bool busy() const { return busy_; }

 private:
  std::u16string busy_tip_;
  bool busy_ = false;
  ui::Box* hbox_tip_ = nullptr;
  ui::Label* label_tip_ = nullptr;
  ui::Box* hbox_mask_ = nullptr;
  ui::Label* label_mask_tip_ = nullptr;
};

}  // namespace zettrapad::install
