// What the window benchmarks share: the UI thread on the caller's loop, the
// headless desktop, the program's controls and its skin.
#pragma once

#include <memory>
#include <string_view>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "resources/skin_archive.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad::bench {

// False when the skin could not be opened.
inline bool StartHeadlessDesktop(nbase::MessageLoop* loop) {
  loop->BindToCurrentThread();
  nbase::ThreadManager::RegisterThread(kUiThreadNumber);
  ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
  ui::RegisterRichEditControls();
  ui::RegisterProgramControls();
  std::string_view zip = GetSkinArchive();
  return ui::GlobalManager::OpenResZip(zip.data(), zip.size(), "") &&
         ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true);
}

}  // namespace zettrapad::bench
