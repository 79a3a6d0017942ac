/*
 * Finds windows by the pair of class name and id. WindowEx adds itself on creation and removes
 * itself on destruction; the map holds plain pointers and owns no window.
 */
#include "kit/ui/window/windows_manager.h"

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"

namespace nim_comp {

WindowsManager* WindowsManager::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static WindowsManager manager;
  return &manager;
}

bool WindowsManager::RegisterWindow(const std::u16string& class_name, const std::u16string& id,
                                    WindowEx* wnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (class_name.empty() || !wnd || stop_register_) return false;
  auto key = std::make_pair(class_name, id);
  if (windows_.count(key)) {
    ZLOG_WAR(u"The window <class name: {0}, id: {1}> has already registered !") << class_name << id;
  }
  // The newest window wins a duplicate key: after A and then B register under the same pair,
  // GetWindow answers B and no longer finds A.
  windows_[key] = wnd;
  return true;
}

void WindowsManager::UnRegisterWindow(const std::u16string& class_name, const std::u16string& id,
                                      WindowEx* wnd) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = windows_.find(std::make_pair(class_name, id));
  // The pointer check keeps B's entry when the replaced A unregisters later.
  if (it != windows_.end() && it->second == wnd) windows_.erase(it);
}

WindowEx* WindowsManager::GetWindow(const std::u16string& class_name,
                                    const std::u16string& id) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = windows_.find(std::make_pair(class_name, id));
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<WindowEx*> WindowsManager::GetAllWindows() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A copy, so closing windows while walking it does not disturb the walk; the pointers do not
  // keep their windows alive.
  std::vector<WindowEx*> out;
  for (const auto& [key, wnd] : windows_) out.push_back(wnd);
  return out;
}

}  // namespace nim_comp
