#include "src/gui/base/web_pages.h"

#include <functional>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "platform/launch/default_app_launcher.h"
#include "src/gui/base/window_openers.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// |open| on the misc thread; when it fails, the log names |target| and the
// notice tells |tip| followed by it.
void OpenOrTell(bool (*open)(const std::string&), const std::string& target, const char16_t* tip) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::PostTaskToThread(kGlobalMiscThreadNumber, [open, target, tip] {
    if (open(target)) return;
    const std::u16string shown = nbase::Utf8ToWide(target);
    ZLOG_APP(u"未能打开: {0}") << shown;
    nbase::PostTaskToThread(kUiThreadNumber, [shown, tip] {
      ZP_OPEN(ShowCommonNotice, tip + shown, std::function<void()>());
    });
  });
}

}  // namespace

void OpenWebPageOrTell(const std::string& url) {
  OpenOrTell(&platform::OpenWebPage, url,
             u"没有找到可以打开网页的浏览器，网页未能打开。请在浏览器中打开：\n");
}

void OpenFolderOrTell(const std::string& folder) {
  OpenOrTell(&platform::OpenFolder, folder,
             u"没有找到可以打开文件夹的文件管理器，文件夹未能打开。请在文件管理器中打开：\n");
}

}  // namespace zettrapad
