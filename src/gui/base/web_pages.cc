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

void OpenWebPageOrTell(const std::string& url) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::PostTaskToThread(kGlobalMiscThreadNumber, [url] {
    if (platform::OpenWebPage(url)) return;
    const std::u16string address = nbase::Utf8ToWide(url);
    ZLOG_APP(u"网页未打开: {0}") << address;
    nbase::PostTaskToThread(kUiThreadNumber, [address] {
      ZP_OPEN(ShowCommonNotice,
              u"没有找到可以打开网页的浏览器，网页未能打开。请在浏览器中打开：\n" + address,
              std::function<void()>());
    });
  });
}

}  // namespace zettrapad
