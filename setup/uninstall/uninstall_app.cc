// uninstall: removes what the installer's record names (lib/zettrapad/ of
// the install folder). It works in place: a running file can be removed.
#include <string>
#include <string_view>

#include "setup/common/msgbox_form.h"
#include "setup/common/setup_program.h"
#include "setup/uninstall/main_form.h"

namespace zettrapad::uninstall {
std::string_view GetSetupSkinArchive();
}  // namespace zettrapad::uninstall

int main() {
  using namespace zettrapad;
  setup::SetupStartup startup = setup::MakeSetupStartup(false, uninstall::GetSetupSkinArchive());
  startup.open = [info = startup.info, paths = startup.paths] {
    uninstall::MainFormContext context;
    if (!setup::ReadUninstallEntry(paths.record_path(), &context.record)) {
      install::MsgBoxRequest box;
      box.title = u"卸载提示";
      box.content = u"在您的电脑未发现安装了ZettraPad，或安装未成功，打开官网可以下载最新的版本。";
      box.buttons = 5;
      box.yes_text = u"好的";
      box.link_text = u"打开官网";
      box.link_url = info.website_url;
      if (!install::ShowMsgBox(std::move(box))) install::QuitWhenNoSetupWindow();
      return;
    }
    context.info = info;
    context.paths = paths;
    context.pause = setup::SetupPauses();
    if (!uninstall::ShowMainForm(std::move(context))) install::QuitWhenNoSetupWindow();
  };
  return setup::RunSetupProgram(std::move(startup));
}
