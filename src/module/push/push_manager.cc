#include "src/module/push/push_manager.h"

#include "src/app/runtime/app_info.h"

namespace zettrapad {

PushManager& PushManager::GetInstance() {
  static PushManager manager;
  return manager;
}

PushManager::PushManager() = default;
PushManager::~PushManager() = default;

void PushManager::Init() {
  const AppInfo& app = GetAppInfo();
  host_ = app.push_host;
  port_ = app.push_port;
  stopping_ = false;
  initialised_ = true;
}

void PushManager::Stop() { stopping_ = true; }

}  // namespace zettrapad
