// ZettraPadSetup: the installer. Its payload is the zip behind the program
// file, checked against the digest the build compiled in.
#include <string>
#include <string_view>

#include "setup/common/setup_program.h"
#include "setup/install/install_task.h"
#include "setup/install/main_form.h"

namespace zettrapad::install {
std::string_view GetSetupSkinArchive();
extern const char kPayloadSha256[];  // payload_digest.cc
}  // namespace zettrapad::install

int main() {
  using namespace zettrapad;
  // Static because the open callback runs later, inside RunSetupProgram, and hands the window a
  // bare pointer to this string.
  static std::string payload;
  // A failed read may leave the string already sized, so it is cleared; InstallTask then refuses
  // the empty payload with a load error.
  if (!setup::ReadAppendedPayload("/proc/self/exe", &payload)) payload.clear();
  setup::SetupStartup startup = setup::MakeSetupStartup(true, install::GetSetupSkinArchive());
  startup.open = [info = startup.info, paths = startup.paths] {
    install::MainFormContext context;
    context.info = info;
    context.paths = paths;
    context.payload = &payload;
    context.payload_sha256 = install::kPayloadSha256;
    context.pause = setup::SetupPauses();
    install::MainForm* form = install::ShowMainForm(context);
    if (!form) install::QuitWhenNoSetupWindow();
    std::string location;
    // The record keeps the location without its final '/', so one is added: "/opt/zp" becomes
    // "/opt/zp/".
    if (form && setup::ReadInstalledLocation(paths.record_path(), &location)) {
      form->SetInstallDir(location + "/");
    }
  };
  return setup::RunSetupProgram(std::move(startup));
}
