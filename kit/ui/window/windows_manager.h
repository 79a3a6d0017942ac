// nim_comp::WindowsManager: the live windows by class name and window id.
// Registering a taken pair replaces the earlier window (with a log line); a
// window is forgotten when it is destroyed.
//
// Thread: UI thread. Does not own the windows.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace nim_comp {

class WindowEx;

class WindowsManager {
 public:
  static WindowsManager* GetInstance();

  // False for an empty class name or a null window.
  bool RegisterWindow(const std::u16string& class_name, const std::u16string& id, WindowEx* wnd);
  // Forgets the pair only while it still names |wnd|.
  void UnRegisterWindow(const std::u16string& class_name, const std::u16string& id, WindowEx* wnd);
  WindowEx* GetWindow(const std::u16string& class_name, const std::u16string& id) const;
  std::vector<WindowEx*> GetAllWindows() const;
  // Refuses new registrations (at shutdown).
  void SetStopRegister(bool stop = true) { stop_register_ = stop; }
  bool IsStopRegister() const { return stop_register_; }

 private:
  std::map<std::pair<std::u16string, std::u16string>, WindowEx*> windows_;
  bool stop_register_ = false;
};

}  // namespace nim_comp
