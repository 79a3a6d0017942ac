// The headless desktop the main window's benchmarks open it on: the UI loop
// bound to this thread, the program's controls and its skin; the inbox row
// off, as the lists measured have none.
#pragma once

#include <memory>
#include <string_view>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "resources/skin_archive.h"
#include "src/app/config/global_config.h"
#include "src/app/runtime/thread_numbers.h"
#include "src/gui/controls/program_controls.h"

namespace zettrapad::bench {

inline bool StartMainWindowDesktop(nbase::MessageLoop* loop) {
  loop->BindToCurrentThread();
  nbase::ThreadManager::RegisterThread(kUiThreadNumber);
  ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
  ui::RegisterRichEditControls();
  ui::RegisterProgramControls();
  std::string_view zip = GetSkinArchive();
  const bool ok =
      ui::GlobalManager::OpenResZip(zip.data(), zip.size(), "") &&
      ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true);
  GlobalConfig::GetInstance().todo_box_show_onoff = u"off";
  return ok;
}

}  // namespace zettrapad::bench
